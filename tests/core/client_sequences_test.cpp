#include "core/client_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// What the window shows once the operations are applied: the texts set and
// the selector's list, beside the model's enabled states.
struct Shown {
  std::array<std::string, kControlCount> texts;
  std::vector<std::string> entries;
};

Shown ShownAfter(const Operations& ops) {
  Shown shown;
  for (const Operation& o : ops) {
    if (o.op == Op::SetText) shown.texts[static_cast<std::size_t>(o.control)] = o.text;
    if (o.op == Op::AddEntry) shown.entries.emplace_back(o.text);
  }
  return shown;
}

TEST(ClientSequences, LoadShowsTextsListAndOnlyInitializeEnabled) {
  const Shown shown = ShownAfter(LoadSequence(CreatedState()));
  const std::pair<Control, const char*> texts[] = {
      {Form1, "Quorla"},           {Text1, "MyServer"},        {Text2, "MyTopic"},
      {Text3, "Hello Server..."},  {Command1, "Initialize"},   {Command2, "Execute"},
      {Command3, "Poke"},          {Command4, "Request"},      {Command5, "UnInitialize"},
      {Command6, "StartAdvice"},   {Command7, "StopAdvice"},   {Command8, "Clear"},
  };
  for (const auto& [control, text] : texts) {
    EXPECT_EQ(shown.texts[static_cast<std::size_t>(control)], text) << static_cast<int>(control);
  }
  EXPECT_EQ(shown.entries, (std::vector<std::string>{"<None>", "MyAdvise", "MyPoke", "MyRequest"}));

  // The item rule of the first entry runs in the middle; the buttons end
  // with only "Initialize" enabled all the same.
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

// A successful start leaves only "StopAdvice" of the two enabled, a stop
// only "StartAdvice", whatever they were; nothing else changes.
TEST(ClientSequences, AdviseResultsLeaveOneOfTheTwoAdviseButtonsEnabled) {
  const ControlState initialized = After(Loaded(), InitializeSequence);
  for (const char* entry : {"MyAdvise", "MyPoke", "<None>"}) {
    const ControlState s = Pick(initialized, entry);
    for (const ControlState& before : {s, Apply(s, AdviseStarted()), Apply(s, AdviseStopped())}) {
      ControlState started = Apply(before, AdviseStarted());
      EXPECT_TRUE(started.IsEnabled(Command7)) << entry;
      EXPECT_FALSE(started.IsEnabled(Command6)) << entry;
      ControlState stopped = Apply(before, AdviseStopped());
      EXPECT_FALSE(stopped.IsEnabled(Command7)) << entry;
      EXPECT_TRUE(stopped.IsEnabled(Command6)) << entry;
      // The rest as it was.
      for (ControlState* after : {&started, &stopped}) {
        for (Control c : {Command6, Command7}) {
          after->enabled[static_cast<std::size_t>(c)] = before.IsEnabled(c);
        }
        EXPECT_EQ(*after, before) << entry;
      }
    }
  }
}

}  // namespace
}  // namespace core
