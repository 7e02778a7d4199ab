// The data window as other programs and people meet it: read right after a
// poke's acknowledgement it holds the poked text, and whatever is typed or
// set into it is what the next request returns, until the next poke.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/program_checks.h"
#include "ui/ui_ids.h"

namespace e2e {
namespace {

TEST_F(ServerTest, DataWindowReadRightAfterAPokesAcknowledgementHoldsThePokedText) {
  client_.SetTimeout(600000);
  for (const std::size_t bytes : {std::size_t{11}, std::size_t{4} << 20, std::size_t{900}}) {
    const std::string text = LargeText(bytes);
    ASSERT_EQ(client_.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK)) << bytes;
    const std::string shown = DataWindow();
    EXPECT_EQ(shown.size(), text.size()) << bytes;
    EXPECT_TRUE(shown == text) << bytes;
  }
}

TEST_F(ServerTest, WhatIsTypedOrSetIntoTheDataWindowIsWhatTheNextRequestReturns) {
  struct Case {
    const char* what;
    std::function<void(HWND)> change;
    std::string expected;
  };
  auto typeChars = [](HWND edit, const std::string& keys) {
    for (char key : keys) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
  };
  const std::vector<Case> cases = {
      {"typed at the end",
       [&](HWND edit) {
         SendMessageA(edit, EM_SETSEL, 3, 3);
         typeChars(edit, "de");
       },
       "abcde"},
      // Typed before anything read the text: the box shows the poked text
      // first, and the key lands in it (at the start, where the caret is).
      {"typed at once", [&](HWND edit) { typeChars(edit, "Z"); }, "Zabc"},
      {"all selected and deleted",
       [&](HWND edit) {
         SendMessageA(edit, EM_SETSEL, 0, -1);
         typeChars(edit, "\b");
       },
       "The server input window is empty."},
      {"another program's WM_SETTEXT",
       [](HWND edit) { SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set by another program")); },
       "set by another program"},
      {"another program's EM_REPLACESEL",
       [](HWND edit) {
         SendMessageA(edit, EM_SETSEL, 1, 2);
         SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
       },
       "aXYc"},
  };
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  std::size_t updates = 0;
  for (const Case& c : cases) {
    Poke("abc");
    HWND edit = Control(server::kText1Id);
    c.change(edit);
    ASSERT_TRUE(WaitForQueue(edit, kPatienceMs)) << c.what;
    EXPECT_EQ(client_.Request("MyRequest"), c.expected) << c.what;
    Press(server::kCommand1Id);
    ASSERT_TRUE(client_.WaitForUpdates(++updates, kPatienceMs)) << c.what;
    EXPECT_EQ(client_.Updates().back().bytes, c.expected + std::string(3, '\0')) << c.what;

    // The last writer wins: a poke after the change replaces it.
    Poke("poked after");
    EXPECT_EQ(client_.Request("MyRequest"), "poked after") << c.what;
    EXPECT_EQ(DataWindow(), "poked after") << c.what;
  }
}

TEST_F(ServerTest, ClearEmptiesTheModelAndTheBoxAfterAnOutsideChange) {
  HWND edit = Control(server::kText1Id);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set from outside"));
  EXPECT_EQ(client_.Request("MyRequest"), "set from outside");
  Press(server::kCommand2Id);
  ASSERT_TRUE(WaitForQueue(edit, kPatienceMs));
  EXPECT_EQ(DataWindow(), "");
  EXPECT_EQ(client_.Request("MyRequest"), "The server input window is empty.");
}

// Past 64 KB the data window is replaced by one that does not wrap; the new
// one takes the old one's place for the user: the focus, the Tab position,
// the text limit and the font.
TEST_F(ServerTest, ReplacedDataWindowKeepsFocusTabPositionLimitAndFont) {
  ASSERT_TRUE(WaitFor([&] { return Normal(); })) << "connecting restores the window";
  for (int press = 0; press < 6 && FocusIn(form_) != Control(server::kText1Id); ++press) {
    ASSERT_TRUE(PressTab(form_));
  }
  HWND before = Control(server::kText1Id);
  ASSERT_EQ(FocusIn(form_), before) << "Tab never reached the data window";
  const LRESULT limit = SendMessageA(before, EM_GETLIMITTEXT, 0, 0);
  ProcessMeter probe(BesideTests("handle_probe.dll"));
  const std::optional<LOGFONTA> fontBefore = probe.FontOf(server_.id(), before);
  ASSERT_TRUE(fontBefore.has_value());

  client_.SetTimeout(600000);
  const std::string text = LargeText(100 * 1024);
  ASSERT_EQ(client_.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK));
  EXPECT_TRUE(DataWindow() == text);
  HWND after = Control(server::kText1Id);
  ASSERT_NE(after, before) << "the data window was not replaced";

  EXPECT_EQ(FocusIn(form_), after);
  ExpectTabWalk(form_, {ui::kP1Id, server::kCommand1Id, server::kCommand2Id, server::kText1Id});
  EXPECT_EQ(SendMessageA(after, EM_GETLIMITTEXT, 0, 0), limit);
  const std::optional<LOGFONTA> fontAfter = probe.FontOf(server_.id(), after);
  ASSERT_TRUE(fontAfter.has_value());
  EXPECT_STREQ(fontAfter->lfFaceName, fontBefore->lfFaceName);
  EXPECT_EQ(fontAfter->lfHeight, fontBefore->lfHeight);
  EXPECT_EQ(fontAfter->lfWeight, fontBefore->lfWeight);
}

}  // namespace
}  // namespace e2e
