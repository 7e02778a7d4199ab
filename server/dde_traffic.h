#pragma once
// Tells the DDE traffic among the messages the serving loop takes from its
// queue (core/display_timing.h): by the message's number, or by the class
// of the window it is for, looked up once per window and kept for the few
// windows seen last.  No call here asks the window server anything.

#include <windows.h>

#include <array>
#include <cstddef>

namespace server {

class DdeTraffic {
 public:
  bool Is(const MSG& message);

 private:
  struct Known {
    HWND window = nullptr;
    bool library = false;
  };
  bool IsLibraryWindow(HWND window);

  std::array<Known, 8> known_{};
  std::size_t next_ = 0;
};

}  // namespace server
