#include "tests/e2e/support/version_info.h"

namespace e2e {

VersionInfo::VersionInfo(const std::string& path) {
  DWORD unused = 0;
  block_.resize(GetFileVersionInfoSizeA(path.c_str(), &unused));
  if (!block_.empty() &&
      !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(block_.size()), block_.data())) {
    block_.clear();
  }
}

std::string VersionInfo::String(const char* name) const {
  char* text = nullptr;
  UINT length = 0;
  const std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
  if (block_.empty() ||
      !VerQueryValueA(block_.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) {
    return "<none>";
  }
  return text;
}

std::optional<VS_FIXEDFILEINFO> VersionInfo::Fixed() const {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (block_.empty() || !VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
    return std::nullopt;
  }
  return *fixed;
}

}  // namespace e2e
