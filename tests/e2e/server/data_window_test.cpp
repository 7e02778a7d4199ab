// The data window as other programs and people meet it: read right after a
// poke's acknowledgement it holds the poked text, and whatever is typed or
// set into it is what the next request returns, until the next poke.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/probe_exchange.h"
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

// Whether Zumbrel's edit control `box` itself comes to hold `text`, read
// by the control's own window procedure inside Zumbrel (reading it through
// the program would bring it up to date), once at the start and then after
// each `meanwhile`, which should take longer than a large text's quiet
// time, so that the reads cannot hold the display back under a loop that
// counts them as traffic; `seen` is the last read.
bool ShownByItself(ProcessMeter& probe, DWORD server, HWND box, const std::string& text,
                   const std::function<void()>& meanwhile, std::optional<ShownTextExchange>& seen) {
  const DWORD hash = ShownTextHash(text.data(), text.size());
  for (const DWORD start = GetTickCount();;) {
    seen = probe.ShownText(server, box);
    if (seen && seen->length == static_cast<LONG>(text.size()) && seen->hash == hash) return true;
    if (GetTickCount() - start >= kPatienceMs) return false;
    meanwhile();
  }
}

constexpr DWORD kBetweenReadsMs = 1500;

// The box has the focus, so the caret blinks on a timer the whole time.
TEST_F(ServerTest, WithTheFocusInTheBoxAPokedTextIsShownWithoutAnyoneReadingIt) {
  client_.SetTimeout(600000);
  ASSERT_TRUE(WaitFor([&] { return Normal(); })) << "connecting restores the window";
  ProcessMeter probe(BesideTests("handle_probe.dll"));
  for (const std::size_t bytes : {std::size_t{11}, std::size_t{32} << 10, std::size_t{200} << 10}) {
    Poke("abc");
    ASSERT_EQ(DataWindow(), "abc") << bytes;
    ASSERT_EQ(probe.WatchTimers(server_.id(), Control(server::kText1Id), true), true) << bytes;

    const std::string text = LargeText(bytes);
    Poke(text);
    // A large text comes in a box of its own, which takes the focus.
    HWND box = Control(server::kText1Id);
    ASSERT_EQ(probe.WatchTimers(server_.id(), box, false), true) << bytes << ": the box lost the focus";
    std::optional<ShownTextExchange> seen;
    EXPECT_TRUE(ShownByItself(probe, server_.id(), box, text, [] { Sleep(kBetweenReadsMs); }, seen))
        << bytes << " bytes never shown; the box shows " << (seen ? seen->length : -1) << " bytes";
    // Proof that the caret blinked in the focused box meanwhile.
    EXPECT_TRUE(WaitFor([&] {
      seen = probe.ShownText(server_.id(), box);
      return seen && seen->focused && seen->timerMessages >= 2;
    })) << bytes << ": no caret blinking in the focused box";
  }
}

// Nothing comes after the poke: no traffic, no caret blinking (the focus is
// on a button), no reader.  The one read, well after the text is due, is
// the first message the server gets since the poke, and the probe reads the
// box as that message arrives, so the text must have been shown before it.
// A stalled machine can miss that once; a server that waits for a message
// before showing misses it every time.
TEST_F(ServerTest, InAQuietServerAPokedTextIsShownBeforeAnythingWakesIt) {
  ProcessMeter probe(BesideTests("handle_probe.dll"));
  ASSERT_EQ(probe.WatchTimers(server_.id(), Control(server::kCommand2Id), true), true);
  constexpr DWORD kWellAfterDueMs = 2000;
  bool shownByItself = false;
  std::optional<ShownTextExchange> seen;
  for (int attempt = 0; attempt < 3 && !shownByItself; ++attempt) {
    const std::string text = "quiet " + std::to_string(attempt);
    ASSERT_EQ(client_.Poke("MyPoke", text), static_cast<DWORD>(DDE_FACK));
    Sleep(kWellAfterDueMs);
    seen = probe.ShownText(server_.id(), Control(server::kText1Id));
    shownByItself = seen && seen->length == static_cast<LONG>(text.size()) &&
                    seen->hash == ShownTextHash(text.data(), text.size());
  }
  EXPECT_TRUE(shownByItself) << "the box shows " << (seen ? seen->length : -1) << " bytes";
}

// A client that polls faster than a large text's quiet time: the display
// still comes, a bounded time behind.
TEST_F(ServerTest, UnderAClientPollingAPokedTextIsShownWithoutAnyoneReadingIt) {
  client_.SetTimeout(600000);
  ProcessMeter probe(BesideTests("handle_probe.dll"));
  const std::string text = LargeText(200 * 1024);
  Poke(text);
  HWND box = Control(server::kText1Id);
  std::size_t answered = 0;
  const auto poll = [&] {
    for (DWORD start = GetTickCount(); GetTickCount() - start < kBetweenReadsMs; Sleep(100)) {
      if (client_.Request("MyRequest") == text) ++answered;
    }
  };
  std::optional<ShownTextExchange> seen;
  EXPECT_TRUE(ShownByItself(probe, server_.id(), box, text, poll, seen))
      << "never shown; the box shows " << (seen ? seen->length : -1) << " bytes";
  EXPECT_GT(answered, 0u) << "the client's requests were not answered";
}

// An input method's composition changes the box's text (Wine's control
// deletes the selection first, with no input method present): sent right
// after a poke, while the box still shows the text before it, it must land
// in the poked text.
TEST_F(ServerTest, ACompositionRightAfterAPokeChangesThePokedTextNotTheOneShownBefore) {
  ProcessMeter probe(BesideTests("handle_probe.dll"));
  Poke("old text");
  HWND box = Control(server::kText1Id);
  ASSERT_EQ(DataWindow(), "old text");
  SendMessageA(box, EM_SETSEL, 0, 4);
  ASSERT_TRUE(probe.SendAfterNextPoke(server_.id(), box, WM_IME_COMPOSITION, 0, 0));

  const std::string poked = LargeText(32 * 1024);
  Poke(poked);
  std::optional<AfterPokeExchange> met;
  ASSERT_TRUE(WaitFor([&] { return (met = probe.AfterPoke(server_.id())).has_value(); }, kPatienceMs, 50));
  ASSERT_EQ(met->lengthBefore, 8) << "the poked text was shown before the composition came: nothing was tested";
  const std::optional<std::string> model = client_.Request("MyRequest");
  ASSERT_TRUE(model.has_value());
  EXPECT_EQ(model->size(), poked.size()) << "the model became: " << model->substr(0, 40);
  EXPECT_TRUE(*model == poked);
  EXPECT_TRUE(DataWindow() == *model);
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
