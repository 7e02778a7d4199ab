#pragma once
// The command line of `ddecmd serve SERVICE TOPIC [ITEM[=VALUE]...]`, read
// into a plain record before anything is made.  Options may stand anywhere;
// "--" ends them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ddecmd_arguments.h"

namespace core::ddecmd {

// How a serving process ends, as its exit status.
enum class ServeExit : int {
  kStopped = 0,            // Ctrl+C, the console closing or --exit-on-eof while serving
  kDdeError = 5,
  kAlreadyServed = 6,      // SERVICE|TOPIC answered before we registered
  kBadArguments = 64,
  kStoppedBeforeServing = 130,
};

// An item named on the command line and where its first value comes from:
// ITEM (empty), ITEM=TEXT (the text) or ITEM=@PATH (the file's bytes).
struct ServedItemArgument {
  std::string name;
  bool fromFile = false;
  std::string text;       // the value, or the file's path
  std::size_t index = 0;  // its place among the arguments, for the wide form of a path
};

struct ServeOptions {
  std::string service;
  std::string topic;
  std::vector<ServedItemArgument> items;
  // --format: one more format, served as the value's bytes (a number or a
  // registered name; text and unicode are always served).
  std::optional<Format> extraFormat;
  bool anyItem = false;
  bool noTerminator = false;
  bool readOnly = false;
  bool noExecute = false;
  bool force = false;
  bool exitOnEof = false;
  bool verbose = false;
};

struct ServeParseResult {
  std::optional<ServeOptions> options;
  bool help = false;   // --help: print the help, nothing else
  std::string error;   // why the arguments were refused, when neither
};

// Whether the command line asks for serve: its first argument that is not
// an option (nor the value of one) is "serve".
bool IsServeCommand(const std::vector<std::string>& arguments);

// `arguments` without the program's own name.
ServeParseResult ParseServeArguments(const std::vector<std::string>& arguments);

}  // namespace core::ddecmd
