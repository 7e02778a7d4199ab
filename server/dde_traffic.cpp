#include "server/dde_traffic.h"

#include <dde.h>

#include "core/display_timing.h"

namespace server {

static_assert(core::kDdeFirstMessage == WM_DDE_FIRST && core::kDdeLastMessage == WM_DDE_LAST);

bool DdeTraffic::Is(const MSG& message) {
  // A DDE message needs no look-up.
  if (core::IsDdeTraffic(message.message, false)) return true;
  return message.hwnd != nullptr && IsLibraryWindow(message.hwnd);
}

bool DdeTraffic::IsLibraryWindow(HWND window) {
  for (const Known& known : known_) {
    if (known.window == window) return known.library;
  }
  // The queue holds messages for this thread's own windows, whose class
  // the process knows itself.
  char name[64];
  const int length = GetClassNameA(window, name, static_cast<int>(sizeof name));
  const bool library = length > 0 && core::IsDdeLibraryClass(std::string_view(name, static_cast<std::size_t>(length)));
  known_[next_] = {window, library};
  next_ = (next_ + 1) % known_.size();
  return library;
}

}  // namespace server
