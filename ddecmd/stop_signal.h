#pragma once
// Ctrl+C, Ctrl+Break and the console closing end a watch cleanly: the
// console's handler thread only signals the main thread, which ends its
// loops and says when it is done.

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
  void Finished();
};

}  // namespace ddecmd
