// A one-shot DDE client for the command line:
//   ddecmd SERVICE TOPIC request ITEM
//   ddecmd SERVICE TOPIC poke ITEM TEXT
//   ddecmd SERVICE TOPIC execute COMMAND
// Prints a request's reply; the exit code is 0 when the server took it.

#include <cstdio>
#include <cstring>
#include <string>

#include "dde/conversation.h"
#include "dde/data.h"
#include "dde/string_handle.h"

namespace {

HDDEDATA CALLBACK IgnoreEverything(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return dde::kNoResult;
}

int Usage() {
  std::fputs("usage: ddecmd SERVICE TOPIC request ITEM | poke ITEM TEXT | execute COMMAND\n", stderr);
  return 2;
}

int Run(DWORD instance, int argc, char** argv) {
  dde::StringHandle service(instance, argv[1]);
  dde::StringHandle topic(instance, argv[2]);
  CONVCONTEXT context = dde::ClientConvContext();
  HCONV conversation = DdeConnect(instance, service.get(), topic.get(), &context);
  if (conversation == nullptr) {
    std::fprintf(stderr, "ddecmd: no conversation with %s / %s\n", argv[1], argv[2]);
    return 1;
  }

  const std::string verb = argv[3];
  const bool hasItem = verb != "execute";
  dde::StringHandle item;
  if (hasItem) item = dde::StringHandle(instance, argv[4]);
  std::string data;
  if (verb == "poke" && argc == 6) data = argv[5];
  if (verb == "execute") data = argv[4];

  UINT type = 0;
  if (verb == "request" && argc == 5) type = XTYP_REQUEST;
  if (verb == "poke" && argc == 6) type = XTYP_POKE;
  if (verb == "execute" && argc == 5) type = XTYP_EXECUTE;
  if (type == 0) {
    DdeDisconnect(conversation);
    return Usage();
  }

  DWORD resultWord = 0;
  auto* bytes = data.empty() ? nullptr : reinterpret_cast<LPBYTE>(data.data());
  HDDEDATA answer = DdeClientTransaction(bytes, static_cast<DWORD>(data.size()), conversation, item.get(),
                                         hasItem ? dde::kTextFormat : 0, type, 10000, &resultWord);
  int code = 1;
  if (type == XTYP_REQUEST && answer != nullptr) {
    dde::DataHandle reply(answer);
    const std::string text = dde::GetData(reply.get());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    code = 0;
  } else if (type != XTYP_REQUEST && answer != nullptr && (resultWord & DDE_FACK)) {
    code = 0;
  }
  DdeDisconnect(conversation);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  DWORD instance = 0;
  if (LOWORD(DdeInitializeA(&instance, IgnoreEverything, dde::kClientInitFlags, 0)) != DMLERR_NO_ERROR) {
    std::fputs("ddecmd: DDEML did not initialize\n", stderr);
    return 1;
  }
  const int code = Run(instance, argc, argv);
  DdeUninitialize(instance);
  return code;
}
