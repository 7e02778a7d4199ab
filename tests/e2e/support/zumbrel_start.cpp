#include "tests/e2e/support/zumbrel_start.h"

#include <memory>

#include "server/server_ids.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

HWND ShownMinimized(const Process& process) {
  HWND form = WaitForTopWindow(process.id(), server::kFormClass);
  if (form == nullptr) return nullptr;
  return WaitFor([&] { return IsWindowVisible(form) && IsIconic(form); }) ? form : nullptr;
}

// The Unix name of a Windows path, from Wine's kernel32; empty when there
// is none (not under Wine).
std::string UnixName(const std::string& path) {
  using Convert = char*(__cdecl*)(const WCHAR*);
  const auto convert = reinterpret_cast<Convert>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return {};
  WCHAR wide[MAX_PATH] = {};
  if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) == 0) return {};
  char* unix = convert(wide);
  if (unix == nullptr) return {};
  std::string name(unix);
  HeapFree(GetProcessHeap(), 0, unix);
  return name;
}

}  // namespace

HWND StartZumbrel(Process& process, const std::string& path) {
  process = Process::Start(path);
  if (!process) return nullptr;
  return ShownMinimized(process);
}

HWND StartZumbrelWithWineLog(Process& process, const std::string& logPath, const char* channels) {
  const std::string program = UnixName(BesideTests("Zumbrel.exe"));
  // The log must exist for its Unix name to be found.
  const HANDLE created = CreateFileA(logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created != INVALID_HANDLE_VALUE) CloseHandle(created);
  const std::string log = UnixName(logPath);
  if (program.empty() || log.empty()) return nullptr;
  std::string commandLine = "/bin/sh -c \"PATH=/usr/local/bin:/usr/bin:/bin:$PATH WINEDEBUG=" + std::string(channels) +
                            " exec wine '" + program + "' 2>'" + log + "'\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // A Unix program gets no process handle: Zumbrel is found by its window.
  if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    return nullptr;
  }
  if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  if (info.hThread != nullptr) CloseHandle(info.hThread);
  HWND form = nullptr;
  if (!WaitFor([&] { return (form = FindWindowA(server::kFormClass, nullptr)) != nullptr; })) return nullptr;
  DWORD processId = 0;
  GetWindowThreadProcessId(form, &processId);
  process = Process::Adopt(processId);
  if (!process) return nullptr;
  return ShownMinimized(process);
}

}  // namespace e2e
