#include "monitor/dde_threads.h"

#include <set>

#include "core/display_timing.h"

namespace monitor {
namespace {

struct Found {
  std::vector<HWND> windows;
  std::set<DWORD> threads;
  BOOL myWow64 = FALSE;
};

// A process that cannot be looked at is taken as ours: its thread's hook
// then fails to be set or is skipped, as before.
bool SameBitness(DWORD pid, const Found& found) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return true;
  BOOL wow64 = FALSE;
  const bool known = IsWow64Process(process, &wow64);
  CloseHandle(process);
  return !known || wow64 == found.myWow64;
}

void Consider(HWND window, Found& found) {
  char name[64];
  const int length = GetClassNameA(window, name, sizeof(name));
  if (length <= 0 || !core::IsDdeLibraryClass(std::string_view(name, static_cast<std::size_t>(length)))) return;
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId() || found.threads.count(thread) != 0 || !SameBitness(pid, found)) return;
  found.threads.insert(thread);
  found.windows.push_back(window);
}

BOOL CALLBACK ConsiderTopLevel(HWND window, LPARAM found) {
  Consider(window, *reinterpret_cast<Found*>(found));
  return TRUE;
}

}  // namespace

std::vector<HWND> DdeWindowPerThread() {
  Found found;
  IsWow64Process(GetCurrentProcess(), &found.myWow64);
  EnumWindows(&ConsiderTopLevel, reinterpret_cast<LPARAM>(&found));
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
    Consider(window, found);
  return found.windows;
}

std::string BesideThisProgram(std::string_view name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length < MAX_PATH ? length : 0);
  directory.erase(directory.find_last_of("\\/") + 1);
  return directory.append(name);
}

}  // namespace monitor
