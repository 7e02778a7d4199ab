// Stands in for "explorer" beside a copy of a program under test: the
// program's link then starts this instead of a browser, and this writes the
// command line and the window it was asked for into command_line.txt beside
// itself.

#include <windows.h>

#include <cstdio>
#include <string>

int main() {
  char path[MAX_PATH] = {};
  std::string file(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  file.resize(file.find_last_of("\\/") + 1);
  file += "command_line.txt";

  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    const bool shown = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0;
    std::fprintf(out, "%s\n%d\n", GetCommandLineA(), shown ? startup.wShowWindow : -1);
    std::fclose(out);
  }
  return 0;
}
