// Figures for a single-line edit like Quorla's data box taking large texts
// under this system's edit control.

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  HWND box = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 156, 37,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (box == nullptr) {
    std::puts("edit_bench: no edit control");
    return 1;
  }
  SendMessageA(box, EM_SETLIMITTEXT, 0, 0);
  for (std::size_t size : {std::size_t{1} << 20, std::size_t{16} << 20}) {
    const std::string text(size, 'x');
    const DWORD start = GetTickCount();
    SetWindowTextA(box, text.c_str());
    const DWORD elapsed = GetTickCount() - start;
    std::printf("single-line edit: %5.1f MB set in %lu ms, %s\n", size / 1048576.0, elapsed,
                static_cast<std::size_t>(GetWindowTextLengthA(box)) == size ? "whole" : "NOT WHOLE");
  }
  DestroyWindow(box);
  return 0;
}
