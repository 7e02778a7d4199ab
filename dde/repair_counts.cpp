#include "dde/repair_counts.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "core/repair_counts.h"

namespace dde {
namespace {

struct Registry {
  std::mutex lock;
  core::RepairCounts counts;
  bool writesAtExit = false;
};

// Never destroyed: the write at exit runs after static destructors may have.
Registry& Counts() {
  static Registry* registry = new Registry;
  return *registry;
}

void WriteAtExit() { WriteRepairCounts(); }

}  // namespace

void AddRepairCount(std::string_view name, std::uint64_t amount) {
  Registry& r = Counts();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto found = r.counts.find(name);
  if (found != r.counts.end()) {
    found->second += amount;
  } else {
    r.counts.emplace(std::string(name), amount);
  }
  if (!r.writesAtExit) {
    r.writesAtExit = true;
    std::atexit(WriteAtExit);
  }
}

std::uint64_t RepairCount(std::string_view name) {
  Registry& r = Counts();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto found = r.counts.find(name);
  return found == r.counts.end() ? 0 : found->second;
}

bool WriteRepairCounts() {
  char path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(kRepairCountsVariable, path, sizeof(path));
  if (length == 0 || length >= sizeof(path)) return false;
  std::string text;
  {
    Registry& r = Counts();
    std::lock_guard<std::mutex> guard(r.lock);
    text = core::FormatRepairCounts(r.counts);
  }
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace dde
