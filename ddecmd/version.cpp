#include "ddecmd/version.h"

#include <windows.h>

namespace ddecmd {

std::string VersionLine() {
  const std::string none = "ddecmd (no version resource)";
  char path[MAX_PATH] = {};
  if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return none;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return none;
  std::string block(size, '\0');
  if (!GetFileVersionInfoA(path, 0, size, block.data())) return none;
  char* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileVersion", reinterpret_cast<void**>(&text),
                      &length) ||
      length == 0) {
    return none;
  }
  return "ddecmd " + std::string(text);
}

}  // namespace ddecmd
