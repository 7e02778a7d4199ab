#pragma once
// Programs the tests start, ended by the tests themselves.

#include <windows.h>

#include <string>

namespace e2e {

// Full path of a file in the directory of the running test executable, where
// the build puts the programs too.
std::string BesideTests(const char* fileName);

class Process {
 public:
  Process() = default;
  static Process Start(const std::string& path, const std::string& arguments = "");
  // Created, but its first thread waits for Resume(): several programs can
  // then be set off as close together as possible.
  static Process StartSuspended(const std::string& path, const std::string& arguments = "");
  // A process started by other means, by its id; empty when it cannot be
  // opened.
  static Process Adopt(DWORD processId);
  void Resume();
  ~Process() { Kill(); }
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  DWORD id() const { return id_; }
  bool Running() const;
  // Waits for the process to end, handling this thread's messages meanwhile.
  bool WaitForExit(DWORD timeoutMs);
  DWORD ExitCode() const;
  // Closes its top-level windows as a user would and waits for the exit;
  // ends it by force if that takes longer than the time-out.
  bool Close(DWORD timeoutMs);
  void Kill();

 private:
  static Process Create(const std::string& path, const std::string& arguments, DWORD flags);

  HANDLE handle_ = nullptr;
  HANDLE suspendedThread_ = nullptr;
  DWORD id_ = 0;
};

}  // namespace e2e
