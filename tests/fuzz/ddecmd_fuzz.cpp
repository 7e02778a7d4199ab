// Any bytes as ddecmd's arguments (split at 0x01) and as a reply: the parser
// refuses with a reason or gives names a DDEML can take, and the escaped
// form of the bytes is printable ASCII that reads back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_display.h"
#include "core/ddecmd_arguments.h"
#include "core/ddecmd_outcome.h"

namespace {

using namespace core::ddecmd;

std::vector<std::string> Split(std::string_view bytes) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t end = bytes.find('\x01');
    parts.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) return parts;
    bytes.remove_prefix(end + 1);
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  std::abort();
}

std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i >= text.size()) std::abort();
    switch (text[i]) {
      case '\\': bytes += '\\'; break;
      case '0': bytes += '\0'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      case 'x':
        if (i + 2 >= text.size()) std::abort();
        bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
        break;
      default: std::abort();
    }
  }
  return bytes;
}

void CheckNames(const Options& options) {
  const bool transaction = options.command != Command::kServices && options.command != Command::kHelp &&
                           options.command != Command::kVersion;
  if (!transaction) return;
  for (const std::string* name : {&options.service, &options.topic}) {
    if (name->empty() || name->size() > kLongestName) std::abort();
  }
  if (options.command != Command::kExecute && options.items.empty()) std::abort();
  for (const std::string& item : options.items) {
    if (item.empty() || item.size() > kLongestName) std::abort();
  }
  if (options.timeoutMs == 0 || options.timeoutMs > 0x7FFFFFFF) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const ParseResult result = ParseArguments(Split(bytes));
  if (result.options.has_value() == !result.error.empty()) std::abort();
  if (result.options) CheckNames(*result.options);

  const std::string shown = core::EscapeBytes(bytes);
  for (char c : shown) {
    if (c < 0x20 || c > 0x7E) std::abort();
  }
  if (Unescape(shown) != bytes) std::abort();
  if (core::NameField(bytes).find(' ') != std::string::npos) std::abort();

  // A line per sixteen bytes and the closing offset line.
  const std::string dump = core::HexDump(bytes);
  std::size_t lines = 0;
  for (char c : dump) lines += c == '\n';
  if (lines != (size + 15) / 16 + 1) std::abort();

  // Every answer of the DDEML maps to a status, and only success to no message.
  if (size >= 8) {
    const auto word = [&](std::size_t at) { return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8); };
    TransactionFacts facts{static_cast<Transaction>(data[0] % 4), "S", "I", (data[1] & 1) != 0, word(2), word(4), 2000};
    const Outcome outcome = JudgeTransaction(facts);
    if ((outcome.status == ExitStatus::kDone) != outcome.message.empty()) std::abort();
    if (outcome.status == ExitStatus::kBadArguments) std::abort();
  }
  return 0;
}
