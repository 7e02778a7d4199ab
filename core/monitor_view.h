#pragma once
// From decoded messages, in the ring's order, to the monitor's lines: the
// conversation of each, the filters, program names, and one line for all
// the windows an INITIATE reached.  A broadcast INITIATE comes as one
// record from each window it reaches, with the ACKs of the servers that
// answer in between; so the lines after an INITIATE are held until its
// sender posts something, another INITIATE begins, or none has come for
// kInitiateQuietMs, and then come after the INITIATE's line, in order.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/monitor_conversations.h"
#include "core/monitor_filter.h"
#include "core/monitor_message.h"
#include "core/monitor_summary.h"

namespace core::monitor {

inline constexpr std::uint64_t kInitiateQuietMs = 250;
inline constexpr std::size_t kMostHeldLines = 4096;

class MonitorView {
 public:
  using ProgramOf = std::function<std::string(std::uint32_t pid)>;
  using FormatNameOf = std::function<std::string(std::uint32_t format)>;
  MonitorView(Filter filter, bool hex, ProgramOf programOf, FormatNameOf formatNameOf);

  // A message, `elapsedMs` after the monitor began, read at `nowMs`: the
  // lines now due (without newlines).
  std::vector<std::string> Add(const Message& message, std::uint64_t elapsedMs, std::uint64_t nowMs);
  // The lines due by the clock alone.
  std::vector<std::string> Tick(std::uint64_t nowMs);
  // Every line held, at the end.
  std::vector<std::string> Flush();
  Summary& summary() { return summary_; }

 private:
  struct Initiate {
    Message message;
    std::uint64_t elapsedMs = 0;
    std::uint32_t reached = 0;
    std::vector<std::uint32_t> receivers;
    std::uint64_t lastMs = 0;
  };
  std::string ProgramFor(std::uint32_t pid);
  std::string Line(const Message& message, std::uint64_t elapsedMs, std::uint32_t conversation, std::uint32_t reached);
  void Show(const Message& message, std::uint64_t elapsedMs, const Conversation& conversation);
  void EndInitiate();
  std::vector<std::string> TakeDue();

  Filter filter_;
  bool hex_;
  ProgramOf programOf_;
  FormatNameOf formatNameOf_;
  std::map<std::uint32_t, std::string> programs_;
  Conversations conversations_;
  Summary summary_;
  std::optional<Initiate> initiate_;
  std::vector<std::string> held_;  // lines after the open INITIATE
  std::vector<std::string> due_;
};

}  // namespace core::monitor
