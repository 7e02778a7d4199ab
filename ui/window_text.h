#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

// The whole text of a window of this process, however long.
std::string WindowText(HWND window);

// Sets a window's text; a text control ends it at its first zero byte.
void SetText(HWND window, std::string_view text);

}  // namespace ui
