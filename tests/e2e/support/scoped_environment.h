#pragma once
// A variable of this process's environment, set while the object lives, so
// that the programs started meanwhile inherit it; the old value comes back
// afterwards.  Header only.

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    char old[1024];
    const DWORD length = GetEnvironmentVariableA(name, old, sizeof(old));
    if (length > 0 && length < sizeof(old)) old_ = std::string(old, length);
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_, old_ ? old_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace e2e
