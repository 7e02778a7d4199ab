#include "core/ddecmd_monitor_arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "core/byte_display.h"
#include "core/ddecmd_arguments.h"
#include "core/ddecmd_command_word.h"

namespace core::ddecmd {
namespace {

using core::monitor::kLargestData;

std::optional<std::uint64_t> Decimal(std::string_view text, std::uint64_t low, std::uint64_t high) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::string Name(std::string_view option, std::string_view value, std::optional<std::string>& into) {
  if (value.empty() || value.size() > kLongestName) return std::string(option) + " takes a name of 1 to 255 characters";
  into = std::string(value);
  return {};
}

std::string Bounded(std::string_view option, std::string_view value, std::uint64_t low, std::uint64_t high,
                    const std::function<void(std::uint64_t)>& into) {
  const auto number = Decimal(value, low, high);
  if (!number) {
    return std::string(option) + " takes a number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not '" + ShowName(value) + "'";
  }
  into(*number);
  return {};
}

struct ValueRule {
  std::string_view name;
  std::function<std::string(std::string_view, MonitorOptions&)> read;
};

const std::array<ValueRule, 6> kValueRules = {{
    {"--data", [](std::string_view v, MonitorOptions& o) {
       return Bounded("--data", v, 0, kLargestData, [&](std::uint64_t n) { o.dataBytes = static_cast<std::uint32_t>(n); });
     }},
    {"--duration", [](std::string_view v, MonitorOptions& o) {
       return Bounded("--duration", v, 1, 0x7FFFFFFF, [&](std::uint64_t n) { o.durationMs = static_cast<std::uint32_t>(n); });
     }},
    {"--pid", [](std::string_view v, MonitorOptions& o) {
       return Bounded("--pid", v, 1, 0xFFFFFFFF, [&](std::uint64_t n) { o.filter.pid = static_cast<std::uint32_t>(n); });
     }},
    {"--service", [](std::string_view v, MonitorOptions& o) { return Name("--service", v, o.filter.service); }},
    {"--topic", [](std::string_view v, MonitorOptions& o) { return Name("--topic", v, o.filter.topic); }},
    {"--item", [](std::string_view v, MonitorOptions& o) { return Name("--item", v, o.filter.item); }},
}};

constexpr std::array<std::string_view, 6> kValueOptions = {"--data", "--duration", "--pid", "--service", "--topic", "--item"};

struct FlagRule {
  std::string_view name;
  bool MonitorOptions::*flag;
};

constexpr std::array<FlagRule, 4> kFlags = {{{"--hex", &MonitorOptions::hex},
                                             {"--global", &MonitorOptions::global},
                                             {"--verbose", &MonitorOptions::verbose},
                                             {"--record-nothing", &MonitorOptions::recordNothing}}};

MonitorParseResult Refuse(std::string why) { return {std::nullopt, false, std::move(why)}; }

}  // namespace

bool IsMonitorCommand(const std::vector<std::string>& arguments) {
  return CommandWordIs(arguments, "monitor", kValueOptions);
}

MonitorParseResult ParseMonitorArguments(const std::vector<std::string>& arguments) {
  MonitorOptions options;
  std::size_t words = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") return {std::nullopt, true, {}};
    if (argument.empty() || argument[0] != '-' || argument == "--") {
      if (argument != "--" && argument != "monitor") return Refuse("monitor takes no argument '" + ShowName(argument) + "'");
      words += argument == "monitor";
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const auto rule = std::find_if(kValueRules.begin(), kValueRules.end(), [&](const ValueRule& r) { return r.name == name; });
    if (rule != kValueRules.end()) {
      const std::optional<std::string> value = OptionValue(arguments, i, equals);
      if (!value) return Refuse(name + " needs a value");
      if (std::string why = rule->read(*value, options); !why.empty()) return Refuse(why);
      continue;
    }
    const auto flag = std::find_if(kFlags.begin(), kFlags.end(), [&](const FlagRule& r) { return r.name == name; });
    if (flag == kFlags.end()) return Refuse("unknown option " + name + " for monitor");
    if (equals != std::string::npos) return Refuse(name + " takes no value");
    options.*(flag->flag) = true;
  }
  if (words != 1) return Refuse("usage: ddecmd monitor [options]");
  return {std::move(options), false, {}};
}

}  // namespace core::ddecmd
