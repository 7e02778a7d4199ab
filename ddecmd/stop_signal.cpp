#include "ddecmd/stop_signal.h"

namespace ddecmd {
namespace {

// The handler runs on a thread of the system's: it sees only these.
HANDLE g_stop = nullptr;
HANDLE g_finished = nullptr;

// Windows ends the process about 5 s after a close event's handler began.
constexpr DWORD kCloseGraceMs = 4500;

BOOL WINAPI OnConsoleControl(DWORD event) {
  SetEvent(g_stop);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    // Returning lets the system end the process: first let the loops end.
    WaitForSingleObject(g_finished, kCloseGraceMs);
  }
  return TRUE;
}

}  // namespace

StopSignal::StopSignal() {
  g_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  g_finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
}

StopSignal::~StopSignal() {
  Finished();
  SetConsoleCtrlHandler(&OnConsoleControl, FALSE);
  CloseHandle(g_stop);
  CloseHandle(g_finished);
  g_stop = g_finished = nullptr;
}

HANDLE StopSignal::event() const { return g_stop; }

bool StopSignal::Raised() const { return WaitForSingleObject(g_stop, 0) == WAIT_OBJECT_0; }

void StopSignal::Finished() const { SetEvent(g_finished); }

}  // namespace ddecmd
