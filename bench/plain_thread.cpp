#include "bench/plain_thread.h"

#include <windows.h>

#include <initializer_list>

#include "bench/stats.h"

namespace bench {
namespace {

constexpr const char* kPlainClass = "BenchPlainThread";
constexpr ULONGLONG kInputPatienceMs = 2000;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYUP || message == WM_LBUTTONUP) {
    SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool PumpUntil(HWND window, LONG_PTR wanted) {
  const ULONGLONG deadline = GetTickCount64() + kInputPatienceMs;
  while (GetWindowLongPtrA(window, GWLP_USERDATA) < wanted) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  return true;
}

void Send(std::initializer_list<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.begin()), sizeof(INPUT));
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT Mouse(DWORD flags, LONG x, LONG y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Microseconds per input of `count`, each sent and waited for; -1 if one
// never arrived.
template <typename SendOne>
double InputTime(HWND window, int count, SendOne sendOne) {
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  const double start = Seconds();
  for (int i = 0; i < count; ++i) {
    sendOne();
    if (!PumpUntil(window, i + 1)) return -1;
  }
  return (Seconds() - start) * 1e6 / count;
}

}  // namespace

void RegisterPlainClass() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kPlainClass;
  RegisterClassA(&windowClass);
}

std::vector<double> PlainThreadTimes(int count) {
  std::vector<double> times{-1, -1, -1};
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const double start = Seconds();
  for (int i = 0; i < count; ++i) {
    HWND made = CreateWindowExA(0, kPlainClass, "made", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                instance, nullptr);
    DestroyWindow(made);
  }
  times[0] = (Seconds() - start) * 1e6 / count;
  HWND window = CreateWindowExA(WS_EX_TOPMOST, kPlainClass, "plain", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                nullptr, nullptr, instance, nullptr);
  SetForegroundWindow(window);
  SetFocus(window);
  MSG message;
  for (const double settle = Seconds() + 0.3; Seconds() < settle;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
  if (GetForegroundWindow() == window) {
    times[1] = InputTime(window, count, [] { Send({Key('A', false), Key('A', true)}); });
    // The window's middle, in the 0..65535 units of absolute input.
    const LONG x = 200 * 65535 / GetSystemMetrics(SM_CXSCREEN), y = 200 * 65535 / GetSystemMetrics(SM_CYSCREEN);
    times[2] = InputTime(window, count, [&] {
      Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, x, y), Mouse(MOUSEEVENTF_LEFTUP, x, y)});
    });
  }
  DestroyWindow(window);
  return times;
}

}  // namespace bench
