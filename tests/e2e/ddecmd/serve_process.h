#pragma once
// `ddecmd serve` run as a script runs it: the test writes its standard
// input through a pipe, line by line, while it serves; its standard output
// and error go to files read back at any time, or its output to a pipe
// nobody reads (a script that stopped reading).

#include <windows.h>

#include <string>

#include "tests/e2e/ddecmd/ddecmd_runner.h"

namespace e2e {

class ServeProcess {
 public:
  enum class OutputTo { kFile, kUnreadPipe };
  // `arguments` follow "serve" on the command line.  With `input` (the
  // reading end of a pipe, say) its standard input is that, not ours.
  explicit ServeProcess(const std::wstring& arguments, OutputTo output = OutputTo::kFile, HANDLE input = nullptr);
  ~ServeProcess();
  ServeProcess(const ServeProcess&) = delete;
  ServeProcess& operator=(const ServeProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD processId() const { return processId_; }
  // Every byte, or false.
  bool Write(const std::string& bytes);
  // The end of its input: with --exit-on-eof it then ends.
  void CloseInput();
  std::string Output() const { return out_.Read(); }
  std::string Errors() const { return err_.Read(); }
  bool WaitForOutput(const std::string& part, DWORD timeoutMs = 20000) const;
  bool WaitForErrors(const std::string& part, DWORD timeoutMs = 20000) const;
  // Its exit status once it has ended within the time; STILL_ACTIVE (and
  // ended by force) when it had not.
  DWORD Finish(DWORD timeoutMs);

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HANDLE input_ = nullptr;
  HANDLE unreadOutput_ = nullptr;  // the pipe's reading end, never read
  TemporaryFile out_{""};
  TemporaryFile err_{""};
};

}  // namespace e2e
