#pragma once
// ddecmd's command line, read into a plain record before anything is made or
// sent.  Options may stand anywhere; "--" ends them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::ddecmd {

enum class Command { kHelp, kVersion, kServices, kRequest, kPoke, kExecute, kAdvise };

// Where the bytes of a poke's DATA or an execute's COMMAND come from.
enum class Source { kArgument, kFile, kStandardInput };

struct DataArgument {
  Source source = Source::kArgument;
  std::string text;       // the argument itself, or the file's path
  std::size_t index = 0;  // its place among the arguments, for the wide form
};

enum class FormatKind { kText, kUnicode, kNumber, kName };

struct Format {
  FormatKind kind = FormatKind::kText;
  std::uint32_t number = 0;  // kNumber
  std::string name;          // kName: a registered clipboard format
};

// How a reply is written: kAuto is raw to a file or pipe, shown to a console.
// kLines (advise only): each update as the line `ddecmd serve` reads.
enum class Output { kAuto, kShow, kHex, kRaw, kLines };

inline constexpr std::uint32_t kDefaultTimeoutMs = 2000;
// DDE names are atoms: at most 255 bytes.
inline constexpr std::size_t kLongestName = 255;

struct Options {
  Command command = Command::kHelp;
  std::string service;             // services: may be empty (any)
  std::string topic;               // services: may be empty (any)
  std::vector<std::string> items;  // request and poke: one; advise: one or more
  DataArgument data;               // poke and execute
  Format format;
  std::uint32_t timeoutMs = kDefaultTimeoutMs;
  std::optional<std::uint32_t> waitMs;
  bool strip = false;
  bool noTerminator = false;
  bool verbose = false;
  Output output = Output::kAuto;
  std::optional<std::uint64_t> count;
  std::optional<std::uint32_t> durationMs;
  bool warm = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // why the arguments were refused, when options is empty
};

// `arguments` without the program's own name.
ParseResult ParseArguments(const std::vector<std::string>& arguments);

}  // namespace core::ddecmd
