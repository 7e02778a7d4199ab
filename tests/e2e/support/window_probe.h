#pragma once
// Looking at other processes' windows, and bounded waits that keep this
// thread's messages (its DDE conversations) flowing.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Long enough for a loaded machine; a wait that runs out is a failure.
inline constexpr DWORD kPatienceMs = 20000;

// Handles this thread's messages for about `ms` milliseconds; 0: those
// waiting now.
void Pump(DWORD ms);

// Handles messages until `done` holds or the time is up; returns `done()`.
// `done` is checked again at least every `recheckMs`.
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = kPatienceMs, DWORD recheckMs = 10);

// True once the thread of `edit` (an edit control of another process) has
// handled everything posted to it so far.  A read-only flag set and cleared
// through its queue marks the place; nothing else may read that flag.
bool WaitForQueue(HWND edit, DWORD timeoutMs, DWORD recheckMs = 10);

std::vector<HWND> TopWindows(DWORD processId);
std::string ClassOf(HWND window);
HWND FindTopWindow(DWORD processId, const char* className);
HWND WaitForTopWindow(DWORD processId, const char* className, DWORD timeoutMs = kPatienceMs);

// A message box of the process (dialog class) with this caption, or null.
HWND FindMessageBox(DWORD processId, const char* caption);
// The text of a message box and whether it shows an icon.
std::string MessageBoxText(HWND box);
bool MessageBoxHasIcon(HWND box);
// Presses a message box's OK button.
void PressOk(HWND box);

std::string TextOf(HWND window);
// Sends a message to another process's window and waits at most `timeoutMs`
// for it to be handled; nothing when it was not handled by then.
std::optional<LRESULT> SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs);
// TextOf with a bound, for a window that might not answer.
std::optional<std::string> TextWithin(HWND window, DWORD timeoutMs);
// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

}  // namespace e2e
