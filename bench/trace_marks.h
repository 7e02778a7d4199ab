#pragma once
// What a counting driver writes for bench/wineserver_counts.py: each mark
// reaches the wineserver's trace as a find_atom request of its name, and
// standard output; each process is announced with its id.

#include <windows.h>

#include <cstdio>
#include <string>

namespace bench {

inline void Mark(const std::string& what) {
  GlobalFindAtomA(("wineserver-count " + what).c_str());
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
}

inline void Announce(const char* name, DWORD id) {
  std::printf("process %s %04lx\n", name, static_cast<unsigned long>(id));
  std::fflush(stdout);
}

}  // namespace bench
