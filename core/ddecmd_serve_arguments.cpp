#include "core/ddecmd_serve_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/ddecmd_command_word.h"

namespace core::ddecmd {
namespace {

// Options of every command that take a value, so that their value is not
// taken for the command's name.
constexpr std::array<std::string_view, 5> kValueOptions = {"--format", "--timeout", "--wait", "--count", "--duration"};

struct FlagRule {
  std::string_view name;
  bool ServeOptions::*flag;
};

constexpr std::array kFlags = {
    FlagRule{"--any-item", &ServeOptions::anyItem},     FlagRule{"--no-terminator", &ServeOptions::noTerminator},
    FlagRule{"--read-only", &ServeOptions::readOnly},   FlagRule{"--no-execute", &ServeOptions::noExecute},
    FlagRule{"--force", &ServeOptions::force},          FlagRule{"--exit-on-eof", &ServeOptions::exitOnEof},
    FlagRule{"--verbose", &ServeOptions::verbose},
};

ServeParseResult Refuse(std::string why) { return {std::nullopt, false, std::move(why)}; }

std::string CheckName(std::string_view what, std::string_view name) {
  if (name.empty()) return std::string(what) + " is empty";
  if (name.size() > kLongestName) return std::string(what) + " is longer than 255 characters";
  return {};
}

// The extra format: text and unicode are served anyway.
std::string ParseExtraFormat(std::string_view value, std::optional<Format>& into) {
  // The format is read as every other command reads it; the request
  // around it is well formed, so only the format can be refused.
  const ParseResult parsed = ParseArguments({"--format", std::string(value), "A", "B", "request", "C"});
  if (!parsed.options) return parsed.error;
  const Format& format = parsed.options->format;
  // CF_TEXT is 1 and CF_UNICODETEXT 13, by number too.
  const bool textByNumber = format.kind == FormatKind::kNumber && (format.number == 1 || format.number == 13);
  if (format.kind == FormatKind::kText || format.kind == FormatKind::kUnicode || textByNumber) {
    return "--format names one more format: text and unicode are always served";
  }
  into = format;
  return {};
}

ServedItemArgument ReadItem(const std::string& argument, std::size_t index) {
  ServedItemArgument item;
  item.index = index;
  const std::size_t equals = argument.find('=');
  item.name = argument.substr(0, equals);
  if (equals == std::string::npos) return item;
  const std::string value = argument.substr(equals + 1);
  item.fromFile = value.size() > 1 && value[0] == '@';
  item.text = item.fromFile ? value.substr(1) : value;
  return item;
}

}  // namespace

bool IsServeCommand(const std::vector<std::string>& arguments) {
  return CommandWordIs(arguments, "serve", kValueOptions);
}

ServeParseResult ParseServeArguments(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h" || argument == "/?") return {std::nullopt, true, {}};
  }
  ServeOptions options;
  std::vector<std::pair<std::string, std::size_t>> positionals;
  bool literal = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (literal || argument.empty() || argument[0] != '-') {
      positionals.emplace_back(argument, i);
      continue;
    }
    if (argument == "--") {
      literal = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name == "--format") {
      std::string value;
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return Refuse("--format needs a value");
      }
      if (std::string why = ParseExtraFormat(value, options.extraFormat); !why.empty()) return Refuse(why);
      continue;
    }
    const auto flag = std::find_if(kFlags.begin(), kFlags.end(), [&](const FlagRule& r) { return r.name == name; });
    if (flag == kFlags.end()) return Refuse("unknown option " + name + " for serve");
    if (equals != std::string::npos) return Refuse(name + " takes no value");
    options.*(flag->flag) = true;
  }
  if (positionals.size() < 3 || positionals[0].first != "serve") {
    return Refuse("usage: ddecmd serve SERVICE TOPIC [ITEM[=VALUE]...]");
  }
  options.service = positionals[1].first;
  options.topic = positionals[2].first;
  for (const auto& [what, name] : {std::pair{"the service name", &options.service}, {"the topic name", &options.topic}}) {
    if (std::string why = CheckName(what, *name); !why.empty()) return Refuse(why);
  }
  for (std::size_t p = 3; p < positionals.size(); ++p) {
    ServedItemArgument item = ReadItem(positionals[p].first, positionals[p].second);
    if (std::string why = CheckName("an item name", item.name); !why.empty()) return Refuse(why);
    options.items.push_back(std::move(item));
  }
  return {std::move(options), false, {}};
}

}  // namespace core::ddecmd
