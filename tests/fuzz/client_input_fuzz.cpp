// Any four texts as kind, service, topic and item: the input check holds to
// its rules, and the item matters to every kind but Execute.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/client_input.h"

namespace {

// Fields separated by 0x01 bytes; missing fields are empty.
std::array<std::string_view, 4> Fields(std::string_view bytes) {
  std::array<std::string_view, 4> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t end = i + 1 < fields.size() ? bytes.find('\x01') : std::string_view::npos;
    fields[i] = bytes.substr(0, end);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [kind, service, topic, item] = Fields(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool valid = core::ValidateInput(kind, service, topic, item);

  if (valid && (service.empty() || topic.empty())) std::abort();
  const bool known = kind == core::kExecuteKind || kind == core::kPokeKind || kind == core::kRequestKind ||
                     kind == core::kAdviseKind;
  if (valid && !known) std::abort();

  // Execute never looks at the item; the others refuse only "<None>".
  const bool execute = core::ValidateInput(core::kExecuteKind, service, topic, item);
  if (execute != core::ValidateInput(core::kExecuteKind, service, topic, core::kNoItem)) std::abort();
  for (std::string_view k : {core::kPokeKind, core::kRequestKind, core::kAdviseKind}) {
    if (core::ValidateInput(k, service, topic, item) != (execute && item != core::kNoItem)) std::abort();
  }
  return 0;
}
