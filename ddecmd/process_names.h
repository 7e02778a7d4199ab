#pragma once
// The file name of a running program by its process id, from a snapshot
// of the system's processes, taken again when an id is not in the last
// one (at most every kSnapshotMs).

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

namespace ddecmd {

class ProcessNames {
 public:
  static constexpr DWORD kSnapshotMs = 200;
  // Empty when no such process runs (or ran at the last snapshot).
  std::string NameOf(std::uint32_t pid);

 private:
  void Snapshot();
  std::map<std::uint32_t, std::string> names_;
  ULONGLONG lastSnapshotMs_ = 0;
  bool taken_ = false;
};

}  // namespace ddecmd
