#pragma once
// What a process holds, seen from outside: private bytes, moveable memory
// handles (counted inside it by the probe DLL), USER and GDI objects, and the
// system's global atoms.

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/unique_handle.h"

namespace e2e {

struct ProcessFigures {
  double privateKb = -1;      // committed private memory
  long heapKbInUse = -1;      // of it, what the heaps hold in blocks in use
  // As GetGuiResources answers; Wine answers 0 whatever the process holds,
  // so the window count stands in for USER objects there.
  long moveableHandles = -1;  // -1: could not be counted
  long userObjects = -1;
  long gdiObjects = -1;
  long windows = -1;          // top-level and child windows of the process
};

class ProcessMeter {
 public:
  explicit ProcessMeter(std::string probePath);
  ~ProcessMeter();
  ProcessMeter(const ProcessMeter&) = delete;
  ProcessMeter& operator=(const ProcessMeter&) = delete;

  ProcessFigures Measure(DWORD processId);
  // Whether the probe counts right inside that process: 100 handles more
  // count as 100 more, and freed, as none.
  bool ProbeValid(DWORD processId);
  // The font of a window of that process, read inside it.
  std::optional<LOGFONTA> FontOf(DWORD processId, HWND window);
  // The fonts of several windows, read in one call into the process.
  std::vector<std::optional<LOGFONTA>> FontsOf(DWORD processId, const std::vector<HWND>& windows);
  // Whether `window` of that process shows the hand cursor with the mouse
  // over its `child`; nothing when that could not be asked.
  std::optional<bool> ShowsHandCursorOver(DWORD processId, HWND window, HWND child);
  // Whether a DDE client on the GUI thread of that process itself got the
  // reply to one request; nothing when that could not be asked.
  std::optional<bool> RequestsFromInside(DWORD processId, const char* service, const char* topic, const char* item);
  // Runs a message loop of the probe's own in that process (as a modal loop
  // would) while `meanwhile` runs on a thread of this process; the loop ends
  // once `meanwhile` has returned and everything it posted to the process
  // was handled.  True when the loop ran and ended so.
  bool RunForeignLoopWhile(DWORD processId, const std::function<void()>& meanwhile);
  // Has that process free one block twice: a mark in its Wine log.
  bool FreesABlockTwice(DWORD processId);

 private:
  struct Channel;  // the hook on a process's GUI thread and the call block

  // The open channel to that process, or none when it has no window.
  Channel* ChannelTo(DWORD processId);
  // Runs the probe's `function` in that process on a copy of the `size`
  // bytes at `exchange`, and copies them back; the probe's answer, or -1.
  long CallProbe(DWORD processId, const char* function, void* exchange = nullptr, std::size_t size = 0);
  template <typename Exchange>
  long Exchanged(DWORD processId, const char* function, Exchange& exchange);

  // Loaded here too: the hook names its module and its procedure.
  core::UniqueHandle<core::FreedBy<HMODULE, &FreeLibrary>> probe_;
  std::map<DWORD, std::unique_ptr<Channel>> channels_;  // destroyed first: unhooked
};

// Global atoms in use, counted by asking every atom number for its name.
long GlobalAtomCount();

}  // namespace e2e
