#include "core/ddecmd_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/byte_display.h"
#include "core/ddecmd_command_word.h"

namespace core::ddecmd {
namespace {

// The commands an option means something to, as bits.
enum : unsigned {
  kServicesBit = 1u << 0,
  kRequestBit = 1u << 1,
  kPokeBit = 1u << 2,
  kExecuteBit = 1u << 3,
  kAdviseBit = 1u << 4,
  kTransactionBits = kRequestBit | kPokeBit | kExecuteBit | kAdviseBit,
  kEveryBit = kServicesBit | kTransactionBits,
};

unsigned BitOf(Command command) {
  switch (command) {
    case Command::kServices: return kServicesBit;
    case Command::kRequest: return kRequestBit;
    case Command::kPoke: return kPokeBit;
    case Command::kExecute: return kExecuteBit;
    case Command::kAdvise: return kAdviseBit;
    default: return 0;
  }
}

// Decimal digits only, within [low, high].
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t low, std::uint64_t high) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Milliseconds as the DDEML takes them; the all-ones value means "asynchronous" there.
constexpr std::uint64_t kLongestMs = 0x7FFFFFFF;

std::string Milliseconds(std::string_view option, std::string_view value, std::uint32_t& into) {
  const auto number = Number(value, 1, kLongestMs);
  if (!number) return std::string(option) + " takes milliseconds from 1 to 2147483647, not '" + ShowName(value) + "'";
  into = static_cast<std::uint32_t>(*number);
  return {};
}

std::string ParseFormat(std::string_view value, Format& into) {
  if (value == "text") {
    into = Format{};
  } else if (value == "unicode") {
    into = Format{FormatKind::kUnicode, 0, {}};
  } else if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) && !value.empty()) {
    const auto number = Number(value, 1, 0xFFFF);
    if (!number) return "a clipboard format number is 1 to 65535, not '" + ShowName(value) + "'";
    into = Format{FormatKind::kNumber, static_cast<std::uint32_t>(*number), {}};
  } else if (value.empty() || value.size() > kLongestName) {
    return "a clipboard format name has 1 to 255 characters";
  } else {
    into = Format{FormatKind::kName, 0, std::string(value)};
  }
  return {};
}

struct OptionRule {
  std::string_view name;
  bool takesValue;
  unsigned appliesTo;
  // Sets the option; returns why the value is refused, or nothing.
  std::string (*apply)(Options& options, std::string_view value);
};

constexpr std::array kOptionRules = {
    OptionRule{"--format", true, kRequestBit | kPokeBit | kAdviseBit,
               [](Options& o, std::string_view v) { return ParseFormat(v, o.format); }},
    OptionRule{"--timeout", true, kEveryBit,
               [](Options& o, std::string_view v) { return Milliseconds("--timeout", v, o.timeoutMs); }},
    OptionRule{"--wait", true, kEveryBit,
               [](Options& o, std::string_view v) {
                 std::uint32_t ms = 0;
                 std::string error = Milliseconds("--wait", v, ms);
                 if (error.empty()) o.waitMs = ms;
                 return error;
               }},
    OptionRule{"--count", true, kAdviseBit,
               [](Options& o, std::string_view v) {
                 const auto number = Number(v, 1, UINT64_MAX);
                 if (!number) return "--count takes a number of updates from 1, not '" + ShowName(v) + "'";
                 o.count = *number;
                 return std::string();
               }},
    OptionRule{"--duration", true, kAdviseBit,
               [](Options& o, std::string_view v) {
                 std::uint32_t ms = 0;
                 std::string error = Milliseconds("--duration", v, ms);
                 if (error.empty()) o.durationMs = ms;
                 return error;
               }},
    OptionRule{"--strip", false, kRequestBit | kAdviseBit,
               [](Options& o, std::string_view) { return o.strip = true, std::string(); }},
    OptionRule{"--no-terminator", false, kPokeBit | kExecuteBit,
               [](Options& o, std::string_view) { return o.noTerminator = true, std::string(); }},
    OptionRule{"--verbose", false, kEveryBit,
               [](Options& o, std::string_view) { return o.verbose = true, std::string(); }},
    OptionRule{"--warm", false, kAdviseBit,
               [](Options& o, std::string_view) { return o.warm = true, std::string(); }},
    OptionRule{"--show", false, kRequestBit | kAdviseBit,
               [](Options& o, std::string_view) { return o.output = Output::kShow, std::string(); }},
    OptionRule{"--hex", false, kRequestBit,
               [](Options& o, std::string_view) { return o.output = Output::kHex, std::string(); }},
    OptionRule{"--raw", false, kRequestBit | kAdviseBit,
               [](Options& o, std::string_view) { return o.output = Output::kRaw, std::string(); }},
    OptionRule{"--lines", false, kAdviseBit,
               [](Options& o, std::string_view) { return o.output = Output::kLines, std::string(); }},
};

const OptionRule* FindRule(std::string_view name) {
  for (const OptionRule& rule : kOptionRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

struct Positional {
  std::string text;
  std::size_t index;
  bool literal;  // came after "--"
};

DataArgument ReadDataArgument(const Positional& p) {
  if (!p.literal && p.text == "-") return {Source::kStandardInput, {}, p.index};
  if (!p.literal && p.text.size() > 1 && p.text[0] == '@') return {Source::kFile, p.text.substr(1), p.index};
  return {Source::kArgument, p.text, p.index};
}

ParseResult OnlyCommand(Command command) {
  Options options;
  options.command = command;
  return ParseResult{std::move(options), {}};
}

ParseResult Refuse(std::string why) { return ParseResult{std::nullopt, std::move(why)}; }

std::string CheckName(std::string_view what, std::string_view name) {
  if (name.empty()) return std::string(what) + " is empty";
  if (name.size() > kLongestName) return std::string(what) + " is longer than 255 characters";
  return {};
}

struct VerbRule {
  std::string_view verb;
  Command command;
  std::size_t fewest;  // arguments after the verb
  std::size_t most;
};

constexpr std::array kVerbRules = {
    VerbRule{"request", Command::kRequest, 1, 1},
    VerbRule{"poke", Command::kPoke, 2, 2},
    VerbRule{"execute", Command::kExecute, 1, 1},
    VerbRule{"advise", Command::kAdvise, 1, SIZE_MAX},
};

std::string_view VerbUsage(Command command) {
  switch (command) {
    case Command::kRequest: return "request ITEM";
    case Command::kPoke: return "poke ITEM DATA";
    case Command::kExecute: return "execute COMMAND";
    case Command::kAdvise: return "advise ITEM [ITEM...]";
    default: return "services [SERVICE [TOPIC]]";
  }
}

std::string_view CommandName(Command command) {
  const std::string_view usage = VerbUsage(command);
  return usage.substr(0, usage.find(' '));
}

ParseResult ReadPositionals(Options options, const std::vector<Positional>& p) {
  if (p.empty()) return Refuse("nothing to do (ddecmd --help lists the commands)");
  if (p[0].text == "services" && !p[0].literal && p.size() <= 3) {
    options.command = Command::kServices;
    if (p.size() > 1) options.service = p[1].text;
    if (p.size() > 2) options.topic = p[2].text;
    for (const std::string* name : {&options.service, &options.topic}) {
      if (name->size() > kLongestName) return Refuse("a name is longer than 255 characters");
    }
    return ParseResult{std::move(options), {}};
  }
  if (p.size() < 3) return Refuse("a transaction needs SERVICE TOPIC and request, poke, execute or advise");
  const auto verb = std::find_if(kVerbRules.begin(), kVerbRules.end(),
                                 [&](const VerbRule& rule) { return rule.verb == p[2].text; });
  if (verb == kVerbRules.end()) {
    return Refuse("unknown transaction '" + ShowName(p[2].text) + "' (request, poke, execute or advise)");
  }
  const std::size_t rest = p.size() - 3;
  if (rest < verb->fewest || rest > verb->most) {
    return Refuse("usage: ddecmd SERVICE TOPIC " + std::string(VerbUsage(verb->command)));
  }

  options.command = verb->command;
  options.service = p[0].text;
  options.topic = p[1].text;
  for (const auto& [what, name] : {std::pair{"the service name", &options.service}, {"the topic name", &options.topic}}) {
    if (std::string why = CheckName(what, *name); !why.empty()) return Refuse(why);
  }
  if (verb->command == Command::kExecute) {
    options.data = ReadDataArgument(p[3]);
    return ParseResult{std::move(options), {}};
  }
  const std::size_t itemCount = verb->command == Command::kPoke ? 1 : rest;
  for (std::size_t i = 0; i < itemCount; ++i) {
    if (std::string why = CheckName("an item name", p[3 + i].text); !why.empty()) return Refuse(why);
    options.items.push_back(p[3 + i].text);
  }
  if (verb->command == Command::kPoke) options.data = ReadDataArgument(p[4]);
  return ParseResult{std::move(options), {}};
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
  // Help and version win over everything else on the line.
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h" || argument == "/?") return OnlyCommand(Command::kHelp);
    if (argument == "--version") return OnlyCommand(Command::kVersion);
  }

  Options options;
  std::vector<Positional> positionals;
  std::vector<const OptionRule*> given;
  bool literal = false;
  int outputChoices = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (literal || argument == "-" || argument.empty() || argument[0] != '-') {
      positionals.push_back({argument, i, literal});
      continue;
    }
    if (argument == "--") {
      literal = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionRule* rule = FindRule(name);
    if (rule == nullptr) {
      return Refuse("unknown option " + ShowName(name) + " (data that begins with '-' goes after --)");
    }
    std::string value;
    if (rule->takesValue) {
      const std::optional<std::string> given = OptionValue(arguments, i, equals);
      if (!given) return Refuse(name + " needs a value");
      value = *given;
    } else if (equals != std::string::npos) {
      return Refuse(name + " takes no value");
    }
    if (std::string why = rule->apply(options, value); !why.empty()) return Refuse(why);
    if (rule->name == "--show" || rule->name == "--hex" || rule->name == "--raw" || rule->name == "--lines") {
      ++outputChoices;
    }
    given.push_back(rule);
  }
  if (outputChoices > 1) return Refuse("--show, --hex, --raw and --lines exclude each other");
  if (options.output == Output::kLines && options.warm) return Refuse("--lines relays values: not with --warm");

  ParseResult result = ReadPositionals(std::move(options), positionals);
  if (!result.options) return result;
  const Options& parsed = *result.options;
  for (const OptionRule* rule : given) {
    if ((rule->appliesTo & BitOf(parsed.command)) == 0) {
      return Refuse(std::string(rule->name) + " does not apply to " + std::string(CommandName(parsed.command)));
    }
  }
  if (parsed.command == Command::kAdvise && parsed.output == Output::kRaw && parsed.items.size() > 1) {
    return Refuse("--raw watches one item: its updates' bytes would run together");
  }
  return result;
}

}  // namespace core::ddecmd
