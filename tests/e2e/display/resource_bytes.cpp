#include "tests/e2e/display/resource_bytes.h"

#include <windows.h>

namespace e2e {

std::string ResourceOf(const std::string& path, int type, int id) {
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return {};
  std::string bytes;
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type))) {
    HGLOBAL loaded = LoadResource(module, found);
    if (const void* data = loaded != nullptr ? LockResource(loaded) : nullptr) {
      bytes.assign(static_cast<const char*>(data), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return bytes;
}

}  // namespace e2e
