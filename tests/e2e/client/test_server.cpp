// A DDE server for what Zumbrel never does, driven by the client tests.
//   test_server.exe SERVICE refuse-advise   refuses every advise loop
//   test_server.exe SERVICE accept-advise   accepts them
//   test_server.exe SERVICE slow-request    answers requests only after 5 s,
//                                           past the client's time-out
//   test_server.exe SERVICE never-answer    holds every request, poke and
//                                           execute in its callback until the
//                                           event SERVICE.release is set (at
//                                           most 10 s each)
//   test_server.exe SERVICE hold-connect    holds every connection in its
//                                           callback as never-answer holds a
//                                           request, then refuses it
//   test_server.exe SERVICE busy            answers every poke and execute
//                                           with DDE_FBUSY
//   test_server.exe SERVICE numbered-replies  answers the Nth request with
//                                           "reply N" and accepts advise loops
//   test_server.exe SERVICE flood-advise    once an advise loop starts, posts
//                                           its updates ("abc") as fast as it
//                                           can until the loop or the post ends
// Any topic is accepted.  Its hidden window (class kTestServerClass) takes:
//   kSetAdviseSize   wParam = byte count of the next advise update, then posts it
//   kSetReplySize    wParam = byte count of every later request reply
//   kSetBlockReplySize  the same, the reply in numbered blocks
// and its caption counts what happened (disconnect: conversations that ended),
// and shows the bytes of the last poke or execute that reached it in hex:
//   "advstart=N advstop=N posted=N answered=N held=N disconnect=N data=HEX".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dde/data.h"
#include "dde/string_handle.h"
#include "ui/message_loop.h"
#include "tests/e2e/client/test_server_protocol.h"
#include "tests/e2e/support/hidden_window.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/named_event.h"

namespace {

struct State {
  DWORD instance = 0;
  HWND window = nullptr;
  bool refuseAdvise = false;
  bool slowRequests = false;
  bool busy = false;
  bool numberedReplies = false;
  bool flood = false;
  bool flooding = false;
  bool holdConnects = false;
  std::vector<HGLOBAL> floodCopies;  // where the message copies of a round's updates went
  e2e::NamedEvent release;  // set: held transactions go on
  std::size_t adviseSize = 0;
  std::size_t replySize = 0;
  bool blockReplies = false;
  int adviseStarts = 0;
  int adviseStops = 0;
  int posted = 0;
  int answered = 0;
  int held = 0;
  int disconnects = 0;
  int replies = 0;
  std::string lastData;  // of the last poke or execute, in hex
} g;

// Posted from the callback, so it is handled once the reply has gone out.
constexpr UINT kRequestAnswered = WM_APP + 100;
constexpr DWORD kSlowReplyMs = 5000;
constexpr DWORD kLongestHoldMs = 10000;
constexpr UINT kFloodNext = WM_APP + 101;

// Up to six bytes: a prefix of "abc" and the three zero bytes that close an
// update.  More: that many bytes of 'x' before the three zero bytes.
std::string AdviseBlock(std::size_t size) {
  if (size <= 6) return std::string("abc\0\0\0", 6).substr(0, size);
  std::string block(size - 3, 'x');
  block.append(3, '\0');
  return block;
}

void ShowCounts() {
  char caption[160];
  std::snprintf(caption, sizeof caption,
                "advstart=%d advstop=%d posted=%d answered=%d held=%d disconnect=%d data=", g.adviseStarts,
                g.adviseStops, g.posted, g.answered, g.held, g.disconnects);
  SetWindowTextA(g.window, (caption + g.lastData).c_str());
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// A CF_TEXT data handle of exactly these bytes, passed to the library when
// the callback returns it.
HDDEDATA CreateTextData(DWORD instance, std::string_view bytes, HSZ item) {
  auto* source = reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data()));
  return DdeCreateDataHandle(instance, source, static_cast<DWORD>(bytes.size()), 0, item, CF_TEXT, 0);
}

std::string RequestReply() {
  if (g.numberedReplies) return "reply " + std::to_string(++g.replies);
  if (g.blockReplies) return e2e::LargeText(g.replySize, e2e::TextShape::OneLine, 'r');
  return std::string(g.replySize, 'r');
}

// A server that answers nothing: its thread stays in the callback, so no
// message of any client is handled meanwhile.  A client that connects
// meanwhile waits in its connection attempt.
void HoldIfNeverAnswering(UINT type) {
  const bool held = g.holdConnects ? type == XTYP_CONNECT
                                   : type == XTYP_REQUEST || type == XTYP_POKE || type == XTYP_EXECUTE;
  if (!g.release || !held) return;
  ++g.held;
  ShowCounts();
  WaitForSingleObject(g.release.get(), kLongestHoldMs);
}

// A flood of updates would exhaust the process's moveable handles within
// seconds, since Wine's DdePostAdvise leaves the copy it posts to nobody.
// That copy is the first moveable block allocated after the callback
// returns, and Wine hands out free entries last in, first out: so the
// callback's last step frees an entry of its own for the copy to take, and
// after a successful round each such entry is freed once it shows the
// copy's size and bytes.
constexpr char kFloodBytes[] = "abc";

HDDEDATA FloodUpdate(HSZ item) {
  HDDEDATA data = CreateTextData(g.instance, std::string(kFloodBytes, sizeof kFloodBytes), item);
  HGLOBAL entry = GlobalAlloc(GMEM_MOVEABLE, 0);
  if (entry != nullptr) {
    GlobalFree(entry);
    g.floodCopies.push_back(entry);
  }
  return data;
}

// A copy holds a four-byte header and the update's bytes.
void FreeFloodCopy(HGLOBAL copy) {
  constexpr std::size_t kCopySize = 4 + sizeof kFloodBytes;
  if (GlobalSize(copy) != kCopySize || (GlobalFlags(copy) & GMEM_LOCKCOUNT) != 0) return;
  const auto* bytes = static_cast<const char*>(GlobalLock(copy));
  const bool isCopy = bytes != nullptr && std::memcmp(bytes + 4, kFloodBytes, sizeof kFloodBytes) == 0;
  GlobalUnlock(copy);
  if (isCopy) GlobalFree(copy);
}

// One update, and the next one queued behind whatever came meanwhile.
void FloodOnce() {
  if (!g.flooding) return;
  dde::StringHandle item(g.instance, "MyAdvise");
  g.floodCopies.clear();
  const bool posted = DdePostAdvise(g.instance, nullptr, item.get()) != FALSE;
  if (posted) {
    for (HGLOBAL copy : g.floodCopies) FreeFloodCopy(copy);
  }
  g.floodCopies.clear();
  g.flooding = posted && PostMessageA(g.window, kFloodNext, 0, 0) != FALSE;
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ item, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  HoldIfNeverAnswering(type);
  switch (type) {
    case XTYP_POKE:
    case XTYP_EXECUTE:
      g.lastData = Hex(dde::GetData(data));
      ShowCounts();
      return g.busy ? dde::FlagResult(DDE_FBUSY) : dde::kNoResult;
    case XTYP_CONNECT:
      return dde::FlagResult(!g.holdConnects);
    case XTYP_ADVSTART:
      ++g.adviseStarts;
      ShowCounts();
      if (g.flood && !g.flooding) g.flooding = PostMessageA(g.window, kFloodNext, 0, 0) != FALSE;
      return dde::FlagResult(g.refuseAdvise ? FALSE : TRUE);
    case XTYP_ADVSTOP:
      g.flooding = false;
      ++g.adviseStops;
      ShowCounts();
      return dde::kNoResult;
    case XTYP_DISCONNECT:
      g.flooding = false;
      ++g.disconnects;
      ShowCounts();
      return dde::kNoResult;
    case XTYP_ADVREQ:
      if (g.flood) return FloodUpdate(item);
      return CreateTextData(g.instance, AdviseBlock(g.adviseSize), item);
    case XTYP_REQUEST:
      if (g.slowRequests) Sleep(kSlowReplyMs);
      PostMessageA(g.window, kRequestAnswered, 0, 0);
      return CreateTextData(g.instance, RequestReply(), item);
    default:
      return dde::kNoResult;
  }
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case e2e::kSetAdviseSize: {
      g.adviseSize = wParam;
      dde::StringHandle item(g.instance, "MyAdvise");
      DdePostAdvise(g.instance, nullptr, item.get());
      ++g.posted;
      ShowCounts();
      return 0;
    }
    case e2e::kSetReplySize:
    case e2e::kSetBlockReplySize:
      g.replySize = wParam;
      g.blockReplies = message == e2e::kSetBlockReplySize;
      return 0;
    case kFloodNext:
      FloodOnce();
      return 0;
    case kRequestAnswered:
      ++g.answered;
      ShowCounts();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  char service[128] = {};
  char mode[64] = {};
  if (std::sscanf(commandLine, "%127s %63s", service, mode) != 2) return 2;
  g.refuseAdvise = std::string(mode) == "refuse-advise";
  g.slowRequests = std::string(mode) == "slow-request";
  g.busy = std::string(mode) == "busy";
  g.numberedReplies = std::string(mode) == "numbered-replies";
  g.flood = std::string(mode) == "flood-advise";
  g.holdConnects = std::string(mode) == "hold-connect";
  if (std::string(mode) == "never-answer" || g.holdConnects) {
    g.release = e2e::NamedEvent(std::string(service) + ".release");
  }

  g.window = e2e::CreateHiddenWindow(e2e::kTestServerClass, WindowProcedure);
  if (g.window == nullptr) return 3;

  if (LOWORD(DdeInitializeA(&g.instance, Callback, APPCMD_FILTERINITS, 0)) != DMLERR_NO_ERROR) return 4;
  int code = 5;
  {
    dde::StringHandle name(g.instance, service);
    if (DdeNameService(g.instance, name.get(), nullptr, DNS_REGISTER) != nullptr) {
      ShowCounts();  // the caption tells the tests that the name is registered
      ui::RunMessageLoop(nullptr);
      DdeNameService(g.instance, name.get(), nullptr, DNS_UNREGISTER);
      code = 0;
    }
  }
  DdeUninitialize(g.instance);
  return code;
}
