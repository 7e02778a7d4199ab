#pragma once
// A thread that does no DDE, timed: a window created and destroyed, a key
// (down and up) and a click, each sent with SendInput to its own topmost
// window and waited for until the window has handled it.

#include <vector>

namespace bench {

// Registers the window class; once per process.
void RegisterPlainClass();
// Microseconds per window, per key and per click over `count` of each, on
// the calling thread; negative where it could not be measured (the window
// did not become foreground, or an input did not arrive within 2 s).
std::vector<double> PlainThreadTimes(int count);

}  // namespace bench
