#pragma once
// Ctrl+C, Ctrl+Break and the console closing, for every command: the
// console's handler runs on a thread of its own and only signals an event,
// which every wait of the main thread ends on; the main thread ends its
// work and says when it is done.  One at a time, for the process's life.

#include <windows.h>

namespace ddecmd {

class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // Set once a stop was asked for; wait on it beside the message queue.
  HANDLE event() const;
  bool Raised() const;
  // The loops are ended: a closing console may now end the process.
  void Finished() const;
};

}  // namespace ddecmd
