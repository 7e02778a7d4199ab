#include "ddecmd/monitor_hooks.h"

#include <atomic>

#include "monitor/dde_threads.h"
#include "monitor/hook_exports.h"

namespace ddecmd {

OwnedHook MonitorHooks::Hook(int type, const char* procName, DWORD thread) const {
  const auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, procName)));
  return OwnedHook(proc == nullptr ? nullptr : SetWindowsHookExA(type, proc, module_, thread));
}

bool MonitorHooks::AddGlobal(int type, const char* procName) {
  OwnedHook hook = Hook(type, procName, 0);
  if (!hook) return false;
  ring_.ListHook(reinterpret_cast<UINT_PTR>(hook.get()));
  hooks_.push_back(std::move(hook));
  return true;
}

// Not a CBT hook: a CBT hook also runs on every activation, key and click,
// and on a 64-bit system it reaches the 64-bit programs too, where Wine
// tries to load this 32-bit DLL at each of them and Windows runs it on
// this thread while they wait (WINE.md, "ddecmd monitor's hooks").  An
// event hook runs only as a window is made, and in a program of the other
// bitness Windows delivers it here without holding the program.
bool MonitorHooks::AddCreationHook() {
  const auto proc =
      reinterpret_cast<WINEVENTPROC>(reinterpret_cast<void*>(GetProcAddress(module_, monitor::kCreateEventProc)));
  if (proc == nullptr) return false;
  creations_ = OwnedEventHook(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, module_, proc, 0, 0,
                                              WINEVENT_INCONTEXT | WINEVENT_SKIPOWNPROCESS));
  if (!creations_) return false;
  ring_.ListHook(reinterpret_cast<UINT_PTR>(creations_.get()));
  return true;
}

void MonitorHooks::BootstrapDdeThreads() {
  for (HWND window : monitor::DdeWindowPerThread()) {
    // A thread that ended since is no failure.
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    OwnedHook hook = Hook(WH_GETMESSAGE, monitor::kBootstrapProc, thread);
    if (!hook) continue;
    if (!ring_.ListBootstrap(thread, reinterpret_cast<UINT_PTR>(hook.get()))) break;  // hook goes with `hook`
    hook.release();
    ++threadsFound_;
    PostMessageA(window, WM_NULL, 0, 0);
  }
}

bool MonitorHooks::SetAll() {
  const std::string path = monitor::BesideThisProgram(monitor::kHookDllName);
  module_ = LoadLibraryA(path.c_str());
  if (module_ == nullptr) {
    why_ = "monitor needs " + std::string(monitor::kHookDllName) + " beside ddecmd.exe (error " +
           std::to_string(GetLastError()) + ")";
    return false;
  }
  // Before any hook can run here: this process's hooks return at once,
  // whether the DLL has come across the ring yet or not.
  const auto isMonitor =
      reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module_, monitor::kIsMonitor)));
  if (isMonitor != nullptr) isMonitor();
  const bool set = global_ ? AddGlobal(WH_GETMESSAGE, monitor::kGlobalGetMessageProc) &&
                                 AddGlobal(WH_CALLWNDPROC, monitor::kGlobalCallWndProc)
                           : AddCreationHook();
  if (!set) {
    why_ = "monitor could not set its hooks (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  if (!global_) BootstrapDdeThreads();
  return true;
}

// Until the object goes or Ctrl+C: a hook run here for a program of the
// other bitness is handled inside MsgWaitForMultipleObjects and
// PeekMessage, as a sent message.
void MonitorHooks::HandleMessagesUntilEnd() const {
  const HANDLE ends[] = {quit_.get(), stop_};
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(2, ends, FALSE, INFINITE, QS_ALLINPUT);
    if (woken != WAIT_OBJECT_0 + 2) return;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      DispatchMessageA(&message);
    }
  }
}

void MonitorHooks::RemoveGlobalHooks() {
  // Taken off the ring's list first: once removed, their handles may be
  // given to other programs' hooks.  A count already zero means another
  // process found the monitor dead and claimed them.
  const std::uint64_t listed =
      std::atomic_ref<std::uint64_t>(ring_.view().header->monitorHookCount).exchange(0, std::memory_order_acq_rel);
  if (listed == 0) {
    for (OwnedHook& hook : hooks_) hook.release();
    creations_.release();
  }
  hooks_.clear();
  creations_.reset();
}

DWORD WINAPI MonitorHooks::Run(void* self) {
  auto& hooks = *static_cast<MonitorHooks*>(self);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // this thread's queue, before any hook is set
  hooks.set_ = hooks.SetAll();
  SetEvent(hooks.ready_.get());
  if (hooks.set_) hooks.HandleMessagesUntilEnd();
  hooks.RemoveGlobalHooks();
  return 0;
}

std::unique_ptr<MonitorHooks> MonitorHooks::Set(MonitorRing& ring, bool global, HANDLE stop, std::string& why) {
  std::unique_ptr<MonitorHooks> hooks(new MonitorHooks(ring, global, stop));
  hooks->ready_ = OwnedHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  hooks->quit_ = OwnedHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (hooks->ready_ && hooks->quit_) hooks->thread_ = OwnedHandle(CreateThread(nullptr, 0, &Run, hooks.get(), 0, nullptr));
  if (!hooks->thread_) {
    why = "monitor could not start its hook thread (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  // The thread only loads the DLL and sets hooks before it says so.
  const HANDLE started[] = {hooks->ready_.get(), hooks->thread_.get()};
  WaitForMultipleObjects(2, started, FALSE, INFINITE);
  if (!hooks->set_) {
    why = hooks->why_;
    return nullptr;  // the thread ends by itself, and `hooks` waits for it
  }
  return hooks;
}

MonitorHooks::~MonitorHooks() {
  if (!thread_) return;
  SetEvent(quit_.get());
  // The thread waits on nothing but `quit_`, `stop_` and its messages,
  // and the DLL's hooks never wait: it ends at once.
  WaitForSingleObject(thread_.get(), INFINITE);
}

}  // namespace ddecmd
