#pragma once

namespace core {

// The three states of the server's window that transactions can set.
enum class WindowState { Normal, Minimized, Maximized };

}  // namespace core
