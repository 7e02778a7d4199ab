#pragma once
// Targeted mode: the recording hooks a thread sets on itself once it takes
// part in DDE, and takes off again once no targeted monitor is live.  One
// pair per thread, kept in a fixed table (the hooks allocate nothing).

#include <windows.h>

namespace monitor {

// At process attach: where each thread finds its entry.
bool StartThreadHooks();
// At thread detach: the thread's hooks went with it.
void ForgetThisThread();

bool ThisThreadHooked();
// Sets this thread's GETMESSAGE and CALLWNDPROC hooks, once.
void HookThisThread(HINSTANCE module, HOOKPROC getMessage, HOOKPROC callWnd);
void UnhookThisThread();

// Threads of this process hooked now.
unsigned HookedThreads();

}  // namespace monitor
