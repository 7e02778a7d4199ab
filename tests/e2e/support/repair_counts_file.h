#pragma once
// A file that one program started by a test writes its Wine repair counts
// to at exit (dde/repair_counts.h): named for this test process and a tag,
// so several programs of one test each have their own.

#include <cstdint>
#include <memory>
#include <string>

#include "core/repair_counts.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {

class RepairCountsFile {
 public:
  explicit RepairCountsFile(const std::string& tag);
  ~RepairCountsFile();
  RepairCountsFile(const RepairCountsFile&) = delete;
  RepairCountsFile& operator=(const RepairCountsFile&) = delete;

  // Programs started while the returned object lives write here.
  std::unique_ptr<ScopedEnvironment> NameForChildren() const;
  // Reads what the program wrote (once it has exited); the text stays for
  // failure messages.
  void Read();
  std::uint64_t Count(const std::string& name) const;
  const std::string& text() const { return text_; }

 private:
  std::string path_;
  std::string text_;
  core::RepairCounts counts_;
};

}  // namespace e2e
