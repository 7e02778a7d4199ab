#pragma once
// ddecmd.exe run as a script runs it: its standard input from bytes given,
// its standard output and error into files, read back whole.  The wide
// command line goes through CreateProcessW, as a shell passes it.

#include <windows.h>

#include <string>

namespace e2e {

struct DdecmdResult {
  DWORD exitCode = STILL_ACTIVE;  // STILL_ACTIVE: it was still running at the deadline
  std::string out;
  std::string err;
};

class DdecmdRun {
 public:
  // `arguments` as they follow the program's name on its command line.
  DdecmdRun(const std::wstring& arguments, const std::string& input = {});
  ~DdecmdRun();
  DdecmdRun(const DdecmdRun&) = delete;
  DdecmdRun& operator=(const DdecmdRun&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD processId() const { return processId_; }
  // Standard output so far.
  std::string OutputSoFar() const;
  std::string ErrorSoFar() const;
  // Waits, handling this thread's messages, then ends it by force if it
  // still runs.
  DdecmdResult Finish(DWORD timeoutMs);

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  std::wstring outPath_, errPath_, inPath_;
};

// Runs it to its end (or the deadline).
DdecmdResult RunDdecmd(const std::wstring& arguments, const std::string& input = {}, DWORD timeoutMs = 60000);

// Counts the lines of `text`.
std::size_t LineCount(const std::string& text);

// A file of the temporary directory with these bytes; removed with the object.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& path() const { return path_; }
  std::string Read() const;

 private:
  std::wstring path_;
};

}  // namespace e2e
