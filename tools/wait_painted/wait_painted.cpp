// Waits until the top-level windows with these exact titles have painted,
// for a script that takes a screenshot:
//   wait_painted.exe TIMEOUT_MS TITLE...
// A window has painted once it shows, and neither it nor any window inside
// it has a part left to paint, before and after its thread has handled a
// message of ours (a paint under way ends before the thread takes another
// message; a thread that then finds its queue empty puts what it painted on
// the screen before it waits).  A minimized window is only its title.
// Exit status 0 when every window has painted in time, 1 when the time ran
// out (the titles still unpainted are named), 2 for bad arguments.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRecheckMs = 20;
constexpr DWORD kReplyBoundMs = 1000;

bool HasPartToPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

BOOL CALLBACK NoteUnpainted(HWND child, LPARAM unpainted) {
  if (IsWindowVisible(child) && HasPartToPaint(child)) *reinterpret_cast<bool*>(unpainted) = true;
  return TRUE;
}

bool NothingLeftToPaint(HWND window) {
  if (HasPartToPaint(window)) return false;
  if (IsIconic(window)) return true;
  bool unpainted = false;
  EnumChildWindows(window, NoteUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

bool Painted(const std::string& title) {
  HWND window = FindWindowA(nullptr, title.c_str());
  if (window == nullptr || !IsWindowVisible(window) || !NothingLeftToPaint(window)) return false;
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kReplyBoundMs, &ignored)) return false;
  return NothingLeftToPaint(window);
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long timeoutMs = argc >= 3 ? std::strtoul(argv[1], &end, 10) : 0;
  if (argc < 3 || end == argv[1] || *end != '\0') {
    std::fprintf(stderr, "usage: wait_painted TIMEOUT_MS TITLE...\n");
    return 2;
  }
  std::vector<std::string> waiting(argv + 2, argv + argc);
  const DWORD start = GetTickCount();
  for (;;) {
    std::erase_if(waiting, Painted);
    if (waiting.empty()) return 0;
    if (GetTickCount() - start >= timeoutMs) break;
    Sleep(kRecheckMs);
  }
  for (const std::string& title : waiting) std::fprintf(stderr, "wait_painted: \"%s\" has not painted\n", title.c_str());
  return 1;
}
