#include "core/client_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/client_item_rule.h"

namespace core {
namespace {

using enum Control;

// Command1..Command8 as '1' (enabled) and '0'.
std::string Buttons(const ControlState& s) {
  std::string out;
  for (Control c : {Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8}) {
    out += s.IsEnabled(c) ? '1' : '0';
  }
  return out;
}

// Combo1, Text1, Text2, Text3.
std::string Boxes(const ControlState& s) {
  std::string out;
  for (Control c : {Combo1, Text1, Text2, Text3}) out += s.IsEnabled(c) ? '1' : '0';
  return out;
}

template <typename Sequence>
ControlState After(const ControlState& s, Sequence sequence) {
  return Apply(s, sequence(s));
}

ControlState Pick(ControlState s, std::string_view entry) {
  s = Apply(s, ItemSelectionRule(entry, s.adviseActive));
  s.selectorText = entry;
  return s;
}

ControlState Loaded() { return After(CreatedState(), LoadSequence); }

TEST(ClientSequences, LoadSetsTextsListAndButtonsInOrder) {
  const Operations expected{
      {Op::SetText, Text1, "MyServer"},
      {Op::SetText, Text2, "MyTopic"},
      {Op::SetText, Text3, "Hello Server..."},
      {Op::SetText, Form1, "Quorla"},
      {Op::AddEntry, Combo1, "<None>"},
      {Op::AddEntry, Combo1, "MyAdvise"},
      {Op::AddEntry, Combo1, "MyPoke"},
      {Op::AddEntry, Combo1, "MyRequest"},
      {Op::SelectFirstEntry, Combo1},
      {Op::Enable, Command2},
      {Op::Disable, Command3},
      {Op::Disable, Command4},
      {Op::Disable, Command7},
      {Op::Disable, Command6},
      {Op::SetText, Command1, "Initialize"},
      {Op::SetText, Command2, "Execute"},
      {Op::SetText, Command3, "Poke"},
      {Op::SetText, Command4, "Request"},
      {Op::SetText, Command5, "UnInitialize"},
      {Op::SetText, Command6, "StartAdvice"},
      {Op::SetText, Command7, "StopAdvice"},
      {Op::SetText, Command8, "Clear"},
      {Op::Enable, Command1},
      {Op::Disable, Command2},
      {Op::Disable, Command3},
      {Op::Disable, Command4},
      {Op::Disable, Command5},
      {Op::Disable, Command6},
      {Op::Disable, Command7},
      {Op::Disable, Command8},
  };
  EXPECT_EQ(LoadSequence(CreatedState()), expected);

  const ControlState loaded = Loaded();
  EXPECT_EQ(Buttons(loaded), "10000000");
  EXPECT_EQ(Boxes(loaded), "1111");
  EXPECT_EQ(loaded.selectorText, "<None>");
  EXPECT_FALSE(loaded.adviseActive);
}

// The three states of the window's controls, reached by the user's paths.
TEST(ClientSequences, StatesAlongUserPaths) {
  struct PathCase {
    const char* name;
    ControlState state;
    std::string_view buttons;
    std::string_view boxes;
  };
  const ControlState initialized = After(Loaded(), InitializeSequence);
  const ControlState uninitialized = After(initialized, UnInitializeSequence);
  const PathCase cases[] = {
      {"loaded", Loaded(), "10000000", "1111"},
      {"initialized", initialized, "01001001", "1111"},
      {"uninitialized", uninitialized, "10000000", "0000"},
      {"initialized again", After(uninitialized, InitializeSequence), "01001001", "1111"},
      {"uninitialized twice", After(uninitialized, UnInitializeSequence), "10000000", "0000"},
      {"picked MyPoke before Initialize", Pick(Loaded(), "MyPoke"), "10100000", "1111"},
      {"picked MyRequest, then Initialize", After(Pick(Loaded(), "MyRequest"), InitializeSequence),
       "01001001", "1111"},
      {"picked MyAdvise after Initialize", Pick(initialized, "MyAdvise"), "00001101", "1111"},
      {"picked MyRequest, then Clear", After(Pick(initialized, "MyRequest"), ClearSequence),
       "01001001", "1111"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(Buttons(c.state), c.buttons) << c.name;
    EXPECT_EQ(Boxes(c.state), c.boxes) << c.name;
  }
}

TEST(ClientSequences, InitializeRunsTheDdeStepFirstAndSweepsOnlyDisabledBoxes) {
  ControlState s = After(After(Loaded(), InitializeSequence), UnInitializeSequence);
  s.enabled[static_cast<std::size_t>(Text2)] = true;
  s.selectorText = "typed";
  const Operations expected{
      {Op::InitializeInstance, Form1},
      {Op::Enable, Combo1},
      {Op::Enable, Text1},
      {Op::Enable, Text3},
      {Op::Disable, Command1},
      {Op::Enable, Command5},
      {Op::Enable, Command8},
      {Op::SelectFirstEntry, Combo1},
      {Op::Enable, Command2},
      {Op::Disable, Command3},
      {Op::Disable, Command4},
      {Op::Disable, Command7},
      {Op::Disable, Command6},
  };
  EXPECT_EQ(InitializeSequence(s), expected);
  EXPECT_EQ(Apply(s, expected).selectorText, "<None>");
}

TEST(ClientSequences, UnInitializeRunsTheDdeStepFirstAndKeepsTextsAndAdviseFlag) {
  ControlState s = Pick(After(Loaded(), InitializeSequence), "MyPoke");
  s.adviseActive = true;
  const Operations ops = UnInitializeSequence(s);
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front(), (Operation{Op::UninitializeInstance, Form1}));
  EXPECT_EQ(ops.back(), (Operation{Op::Enable, Command1}));
  EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const Operation& o) {
    return o.op == Op::SetText || o.op == Op::SelectFirstEntry;
  }));
  // Only what was enabled is disabled: Command1 was not.
  EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const Operation& o) {
    return o.op == Op::Disable && o.control == Command1;
  }));
  const ControlState after = Apply(s, ops);
  EXPECT_EQ(after.selectorText, "MyPoke");
  EXPECT_TRUE(after.adviseActive);
}

TEST(ClientSequences, AdviseActiveSurvivesUnInitializeAndInitialize) {
  ControlState s = Pick(After(Loaded(), InitializeSequence), "MyAdvise");
  s = Apply(s, AdviseStarted());
  s.adviseActive = true;
  EXPECT_EQ(Buttons(s), "00001011");

  s = After(After(s, UnInitializeSequence), InitializeSequence);
  EXPECT_TRUE(s.adviseActive);
  EXPECT_EQ(Buttons(Pick(s, "MyAdvise")), "00001011");  // StopAdvice, not StartAdvice
}

TEST(ClientSequences, ClearWhileAdvisingDisablesBothAdviseButtonsAndEmptiesData) {
  ControlState s = Pick(After(Loaded(), InitializeSequence), "MyAdvise");
  s = Apply(s, AdviseStarted());
  s.adviseActive = true;
  s.enabled[static_cast<std::size_t>(Text1)] = false;  // Clear must leave the boxes alone

  const Operations ops = ClearSequence(s);
  EXPECT_EQ(ops.back(), (Operation{Op::SetText, Text3, ""}));
  EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const Operation& o) {
    return o.control == Text1 || o.control == Text2 || o.control == Command1 ||
           o.control == Command5 || o.control == Command8;
  }));
  const ControlState after = Apply(s, ops);
  EXPECT_EQ(Buttons(after), "01001001");
  EXPECT_EQ(Boxes(after), "1011");
  EXPECT_TRUE(after.adviseActive);
  EXPECT_EQ(after.selectorText, "<None>");
}

TEST(ClientSequences, AdviseResultsToggleTheTwoAdviseButtonsInOrder) {
  EXPECT_EQ(AdviseStarted(), (Operations{{Op::Enable, Command7}, {Op::Disable, Command6}}));
  EXPECT_EQ(AdviseStopped(), (Operations{{Op::Disable, Command7}, {Op::Enable, Command6}}));
}

}  // namespace
}  // namespace core
