#include "ddecmd/wildcard_initiate.h"

#include <windows.h>
#include <dde.h>

#include <algorithm>

#include "core/byte_display.h"
#include "dde/message_wait.h"

namespace ddecmd {
namespace {

constexpr const char* kWindowClass = "ddecmdInitiate";

struct Answers {
  std::vector<std::string> pairs;
  std::vector<HWND> servers;  // still to terminate
};

std::string AtomName(ATOM atom) {
  char name[256];
  const UINT length = GlobalGetAtomNameA(atom, name, sizeof name);
  return std::string(name, length);
}

LRESULT CALLBACK InitiateProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* answers = reinterpret_cast<Answers*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_DDE_ACK && answers != nullptr) {
    // The acknowledgement of an initiate is sent, not posted, so its lParam
    // holds the two atoms unpacked; they are ours to delete.
    const ATOM service = LOWORD(lParam);
    const ATOM topic = HIWORD(lParam);
    answers->pairs.push_back(core::ShowPair(AtomName(service), AtomName(topic)));
    answers->servers.push_back(reinterpret_cast<HWND>(wParam));
    if (service != 0) GlobalDeleteAtom(service);
    if (topic != 0) GlobalDeleteAtom(topic);
    return 0;
  }
  if (message == WM_DDE_TERMINATE && answers != nullptr) {
    auto& servers = answers->servers;
    servers.erase(std::remove(servers.begin(), servers.end(), reinterpret_cast<HWND>(wParam)), servers.end());
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateInitiateWindow(Answers& answers) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = InitiateProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA(kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answers));
  return window;
}

ATOM AddAtom(const std::string& name) { return name.empty() ? 0 : GlobalAddAtomA(name.c_str()); }

// Each server answers our terminate with its own; wait for them, bounded.
void AwaitTerminations(Answers& answers, DWORD timeoutMs, HANDLE stop) {
  auto& servers = answers.servers;
  auto allGone = [&servers] {
    servers.erase(std::remove_if(servers.begin(), servers.end(), [](HWND server) { return !IsWindow(server); }),
                  servers.end());
    return servers.empty();
  };
  dde::WaitLimits limits;
  limits.timeoutMs = timeoutMs;
  limits.stop = stop;
  dde::HandleMessagesUntil(allGone, limits);
}

}  // namespace

std::vector<std::string> BroadcastInitiate(const std::string& service, const std::string& topic,
                                           std::uint32_t timeoutMs, HANDLE stop) {
  Answers answers;
  HWND window = CreateInitiateWindow(answers);
  if (window == nullptr) return {};
  const ATOM serviceAtom = AddAtom(service);
  const ATOM topicAtom = AddAtom(topic);
  SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(window),
                      MAKELPARAM(serviceAtom, topicAtom), SMTO_ABORTIFHUNG, timeoutMs, nullptr);
  if (serviceAtom != 0) GlobalDeleteAtom(serviceAtom);
  if (topicAtom != 0) GlobalDeleteAtom(topicAtom);

  for (HWND server : answers.servers) PostMessageA(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window), 0);
  AwaitTerminations(answers, timeoutMs, stop);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  return answers.pairs;
}

}  // namespace ddecmd
