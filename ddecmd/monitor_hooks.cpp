#include "ddecmd/monitor_hooks.h"

#include <set>
#include <string_view>

#include "core/display_timing.h"
#include "monitor/hook_exports.h"

namespace ddecmd {
namespace {

// The DLL beside ddecmd.exe.
std::string DllPath() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length < MAX_PATH ? length : 0);
  directory.erase(directory.find_last_of("\\/") + 1);
  return directory + monitor::kHookDllName;
}

struct DdeWindows {
  std::vector<HWND> windows;  // one of each thread
  std::set<DWORD> threads;
};

void Consider(HWND window, DdeWindows& found) {
  char name[64];
  const int length = GetClassNameA(window, name, sizeof(name));
  if (length <= 0 || !core::IsDdeLibraryClass(std::string_view(name, static_cast<std::size_t>(length)))) return;
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId() || !found.threads.insert(thread).second) return;
  found.windows.push_back(window);
}

BOOL CALLBACK ConsiderTopLevel(HWND window, LPARAM found) {
  Consider(window, *reinterpret_cast<DdeWindows*>(found));
  return TRUE;
}

}  // namespace

OwnedHook MonitorHooks::Hook(int type, const char* procName, DWORD thread) const {
  const auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, procName)));
  return OwnedHook(proc == nullptr ? nullptr : SetWindowsHookExA(type, proc, module_, thread));
}

bool MonitorHooks::AddGlobal(MonitorRing& ring, int type, const char* procName) {
  OwnedHook hook = Hook(type, procName, 0);
  if (!hook) return false;
  ring.ListHook(reinterpret_cast<UINT_PTR>(hook.get()));
  hooks_.push_back(std::move(hook));
  return true;
}

bool MonitorHooks::BootstrapDdeThreads(MonitorRing& ring) {
  DdeWindows found;
  EnumWindows(&ConsiderTopLevel, reinterpret_cast<LPARAM>(&found));
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
    Consider(window, found);
  for (HWND window : found.windows) {
    // A thread that ended since is no failure.
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    OwnedHook hook = Hook(WH_GETMESSAGE, monitor::kBootstrapProc, thread);
    if (!hook) continue;
    if (!ring.ListBootstrap(thread, reinterpret_cast<UINT_PTR>(hook.get()))) break;  // hook goes with `hook`
    hook.release();
    ++threadsFound_;
    PostMessageA(window, WM_NULL, 0, 0);
  }
  return true;
}

std::unique_ptr<MonitorHooks> MonitorHooks::Set(MonitorRing& ring, bool global, std::string& why) {
  std::unique_ptr<MonitorHooks> hooks(new MonitorHooks);
  const std::string path = DllPath();
  hooks->module_ = LoadLibraryA(path.c_str());
  if (hooks->module_ == nullptr) {
    why = "monitor needs " + std::string(monitor::kHookDllName) + " beside ddecmd.exe (error " +
          std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  const bool set = global ? hooks->AddGlobal(ring, WH_GETMESSAGE, monitor::kGlobalGetMessageProc) &&
                                hooks->AddGlobal(ring, WH_CALLWNDPROC, monitor::kGlobalCallWndProc)
                          : hooks->AddGlobal(ring, WH_CBT, monitor::kCbtProc) && hooks->BootstrapDdeThreads(ring);
  if (!set) {
    why = "monitor could not set its hooks (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return hooks;
}

}  // namespace ddecmd
