#include "ddecmd/process_names.h"

#include <tlhelp32.h>

#include "ddecmd/owned_handle.h"

namespace ddecmd {

void ProcessNames::Snapshot() {
  OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  lastSnapshotMs_ = GetTickCount64();
  taken_ = true;
  if (!snapshot) return;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
    names_[entry.th32ProcessID] = entry.szExeFile;
}

std::string ProcessNames::NameOf(std::uint32_t pid) {
  auto found = names_.find(pid);
  if (found == names_.end() && (!taken_ || GetTickCount64() - lastSnapshotMs_ >= kSnapshotMs)) {
    Snapshot();
    found = names_.find(pid);
  }
  return found == names_.end() ? std::string() : found->second;
}

}  // namespace ddecmd
