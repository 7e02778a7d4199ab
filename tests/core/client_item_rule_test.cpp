#include "core/client_item_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

using enum Control;

constexpr Control kRuled[] = {Command2, Command3, Command4, Command6, Command7};

// The five buttons the rule sets, as '1' (enabled) and '0': Execute, Poke,
// Request, StartAdvice, StopAdvice.
std::string Ruled(const ControlState& s) {
  std::string out;
  for (Control c : kRuled) out += s.IsEnabled(c) ? '1' : '0';
  return out;
}

ControlState WithRuled(std::string_view bits, bool adviseActive) {
  ControlState s = CreatedState();
  s.enabled[static_cast<std::size_t>(Command5)] = false;  // the rule must not touch these
  s.enabled[static_cast<std::size_t>(Text2)] = false;
  for (std::size_t i = 0; i < std::size(kRuled); ++i) {
    s.enabled[static_cast<std::size_t>(kRuled[i])] = bits[i] == '1';
  }
  s.adviseActive = adviseActive;
  return s;
}

struct RuleCase {
  std::string_view text;
  bool adviseActive;
  std::string_view before;
  std::string_view after;
};

TEST(ItemSelectionRule, Table) {
  const RuleCase cases[] = {
      {"<None>", false, "11111", "10000"},
      {"<None>", true, "01111", "10000"},
      {"MyAdvise", false, "00000", "00010"},
      {"MyAdvise", false, "00001", "00011"},  // StopAdvice stays enabled
      {"MyAdvise", false, "11111", "00011"},
      {"MyAdvise", true, "00000", "00001"},
      {"MyAdvise", true, "00010", "00011"},   // StartAdvice stays enabled
      {"MyPoke", false, "10011", "01000"},
      {"MyPoke", true, "10011", "01000"},
      {"MyRequest", false, "11111", "00100"},
      {"MyRequest", true, "00000", "00100"},
      // Anything else, typed or differing in case or blanks, changes nothing.
      {"myrequest", false, "10101", "10101"},
      {"MyRequest ", true, "01010", "01010"},
      {"", false, "11111", "11111"},
      {"MyServer", false, "00000", "00000"},
  };
  for (const RuleCase& c : cases) {
    const ControlState before = WithRuled(c.before, c.adviseActive);
    const ControlState after = Apply(before, ItemSelectionRule(c.text, c.adviseActive));
    EXPECT_EQ(Ruled(after), c.after) << "'" << c.text << "' adviseActive " << c.adviseActive
                                     << " from " << c.before;
    EXPECT_EQ(WithRuled(Ruled(after), c.adviseActive), after) << "touched another control";
  }
}

TEST(ItemSelectionRule, SetsButtonsInTheGivenOrder) {
  const Operations none{{Op::Enable, Command2}, {Op::Disable, Command3}, {Op::Disable, Command4},
                        {Op::Disable, Command7}, {Op::Disable, Command6}};
  EXPECT_EQ(ItemSelectionRule("<None>", false), none);

  const Operations request{{Op::Disable, Command2}, {Op::Disable, Command3}, {Op::Enable, Command4},
                           {Op::Disable, Command7}, {Op::Disable, Command6}};
  EXPECT_EQ(ItemSelectionRule("MyRequest", true), request);

  const Operations adviseIdle{{Op::Enable, Command6}, {Op::Disable, Command2},
                              {Op::Disable, Command3}, {Op::Disable, Command4}};
  EXPECT_EQ(ItemSelectionRule("MyAdvise", false), adviseIdle);

  const Operations adviseActive{{Op::Enable, Command7}, {Op::Disable, Command2},
                                {Op::Disable, Command3}, {Op::Disable, Command4}};
  EXPECT_EQ(ItemSelectionRule("MyAdvise", true), adviseActive);
}

}  // namespace
}  // namespace core
