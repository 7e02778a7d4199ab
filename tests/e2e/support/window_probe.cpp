#include <algorithm>

#include "tests/e2e/support/window_probe.h"

#include "dde/client_data_repair.h"
#include "dde/message_wait.h"

namespace e2e {

void Pump(DWORD ms) {
  if (ms != 0) {
    dde::PauseHandlingMessages(ms);
    return;
  }
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    dde::DispatchReceived(message);
  }
}

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs, DWORD recheckMs) {
  dde::WaitLimits limits;
  limits.timeoutMs = timeoutMs;
  // The cap re-checks conditions that no message of ours announces
  // (another process's window state).
  limits.recheckMs = recheckMs;
  return dde::HandleMessagesUntil(done, limits) == dde::WaitEnd::kDone || done();
}

bool WaitForQueue(HWND edit, DWORD timeoutMs, DWORD recheckMs) {
  auto readOnly = [edit] { return (GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0; };
  return PostMessageA(edit, EM_SETREADONLY, TRUE, 0) && WaitFor(readOnly, timeoutMs, recheckMs) &&
         PostMessageA(edit, EM_SETREADONLY, FALSE, 0) && WaitFor([&] { return !readOnly(); }, timeoutMs, recheckMs);
}

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->found.push_back(window);
  return TRUE;
}


}  // namespace

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> TopWindows(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindTopWindow(DWORD processId, const char* className) {
  for (HWND window : TopWindows(processId)) {
    if (ClassOf(window) == className) return window;
  }
  return nullptr;
}

HWND WaitForTopWindow(DWORD processId, const char* className, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindTopWindow(processId, className)) != nullptr; }, timeoutMs);
  return found;
}

HWND FindMessageBox(DWORD processId, const char* caption) {
  for (HWND window : TopWindows(processId)) {
    if (ClassOf(window) == "#32770" && TextOf(window) == caption && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

std::string MessageBoxText(HWND box) {
  // The message text is the static control with ID 0xFFFF.
  return TextOf(GetDlgItem(box, 0xFFFF));
}

bool MessageBoxHasIcon(HWND box) {
  // The icon is the static control stc1 (0x0440), showing an icon.
  HWND icon = GetDlgItem(box, 0x0440);
  return icon != nullptr && IsWindowVisible(icon) &&
         SendMessageA(icon, STM_GETICON, 0, 0) != 0;
}

void PressOk(HWND box) {
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

std::string TextOf(HWND window) {
  if (window == nullptr) return {};
  // WM_GETTEXT rather than GetWindowText: the latter does not ask windows of
  // other processes.
  const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return text;
}

std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result)) return std::nullopt;
  return static_cast<LRESULT>(result);
}

std::optional<std::string> TextWithin(HWND window, DWORD timeoutMs) {
  const auto length = SendWithin(window, WM_GETTEXTLENGTH, 0, 0, timeoutMs);
  if (!length) return std::nullopt;
  // The text may change between the two messages; a read that fills the
  // buffer may have been cut, so it is read again with more room.
  std::size_t room = static_cast<std::size_t>(*length) + 2;
  for (int attempt = 0; attempt < 16; ++attempt, room *= 2) {
    std::string text(room, '\0');
    const auto copied = SendWithin(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(text.data()), timeoutMs);
    if (!copied) return std::nullopt;
    if (static_cast<std::size_t>(*copied) + 1 < room) {
      text.resize(static_cast<std::size_t>(std::max<LRESULT>(*copied, 0)));
      return text;
    }
  }
  return std::nullopt;
}

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace e2e
