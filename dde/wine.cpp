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

using VersionFunction = const char*(__cdecl*)();

const char* DetectVersion() {
  if (!RunningUnderWine()) return "";
  const auto version = reinterpret_cast<VersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
  const char* text = version != nullptr ? version() : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace

const char* WineVersion() {
  static const char* const version = DetectVersion();
  return version;
}

bool RunningUnderWine() {
  static const bool underWine = DetectWine();
  return underWine;
}

}  // namespace dde
