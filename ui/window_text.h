#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

// The whole text of a window of this process, however long.
std::string WindowText(HWND window);

// Sets a window's text; a text control ends it at its first zero byte.
void SetText(HWND window, std::string_view text);

// Lets an edit control hold a text of any length: what a poke or a reply
// brings is kept whole.
inline void RemoveTextLimit(HWND edit) { SendMessageA(edit, EM_SETLIMITTEXT, 0, 0); }

}  // namespace ui
