#include "dde/wine.h"

#include <windows.h>

#include <cstring>

namespace dde {
namespace {

bool DetectWine() {
  char hidden[4] = {};
  const DWORD length = GetEnvironmentVariableA(kHideWineVariable, hidden, sizeof(hidden));
  if (length == 1 && std::strcmp(hidden, "1") == 0) return false;
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool RunningUnderWine() {
  static const bool underWine = DetectWine();
  return underWine;
}

}  // namespace dde
