#pragma once
// The version resource of an executable, as Windows' version API reads it.

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

class VersionInfo {
 public:
  explicit VersionInfo(const std::string& path);
  bool Loaded() const { return !block_.empty(); }
  // A string of the US English, Unicode table; "<none>" when missing.
  std::string String(const char* name) const;
  std::optional<VS_FIXEDFILEINFO> Fixed() const;

 private:
  std::string block_;
};

}  // namespace e2e
