#pragma once
// What the probe DLL and the tests exchange, in memory the process under
// test shares with them: the call, and what the probe looks at of its
// windows from inside (GDI and cursor handles are the process's own).

#include <windows.h>

#include <cstdio>

#include "core/unique_handle.h"

namespace e2e {

using KernelHandle = core::UniqueHandle<core::FreedBy<HANDLE, &CloseHandle>>;
using MappedView = core::UniqueHandle<core::FreedBy<LPCVOID, &UnmapViewOfFile>>;

// A call into the probe.  The meter hooks the process's GUI thread
// (WH_GETMESSAGE), so the probe runs on that thread as it takes the
// meter's posted message: no thread is ever started in the process, which
// under Wine could leave it stuck.  The call itself sits in a file mapping
// the meter names; the probe opens it only for the time of the call, so a
// message left over from a meter that gave up or went away finds nothing.
struct ProbeCall {
  static constexpr int kFunctionChars = 32;
  static constexpr int kPayloadBytes = 4096;
  LONG asked;     // the number of the call the meter waits for
  LONG answered;  // the number of the last call answered
  LONG answer;
  char function[kFunctionChars];
  alignas(8) unsigned char payload[kPayloadBytes];  // an exchange, below
};

// Posted to the hooked thread: wParam, the meter's process id; lParam, the
// meter's number for the channel.
constexpr const char* kProbeCallMessage = "e2e.ProbeCall";

// The name of the call's mapping (`what` "call") or of the event set once
// it is answered ("answered").
inline void ProbeCallName(char (&name)[64], DWORD meter, DWORD channel, const char* what) {
  std::snprintf(name, sizeof name, "e2e-probe-%lu-%lu-%s", static_cast<unsigned long>(meter),
                static_cast<unsigned long>(channel), what);
}

// The test writes the windows, the probe the LOGFONT of each one's font
// and whether it could read it, all in one call.
struct FontExchange {
  static constexpr int kMaxWindows = 32;
  int count;
  HWND windows[kMaxWindows];
  LOGFONTA fonts[kMaxWindows];
  BOOL read[kMaxWindows];
};

// The test writes the window and the child the mouse is over; the probe
// answers whether the window then shows the hand cursor.
struct CursorExchange {
  HWND window;
  HWND child;
};

// The test writes the names of a service, topic and request item; the
// probe asks that request from inside the process.
struct RequestExchange {
  char service[64];
  char topic[64];
  char item[64];
};

// A message loop of the probe's own inside the process under test, as a
// modal loop or a message box would run one: it sets the event named below
// once it runs, and ends when it takes the thread message named below.
constexpr const char* kEndProbeLoopMessage = "e2e.EndProbeLoop";
inline void ProbeLoopEventName(char (&name)[64], DWORD process) {
  std::snprintf(name, sizeof name, "e2e-probe-loop-%lu", static_cast<unsigned long>(process));
}

}  // namespace e2e
