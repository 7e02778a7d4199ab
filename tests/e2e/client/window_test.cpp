// Quorla's window on its own: what it shows after start, its layout, the
// enable rules as its user meets them, and its input message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/support/program_checks.h"
#include "ui/ui_ids.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

std::vector<std::string> ListOf(HWND combo) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Wide: Wine hands the ANSI form across processes as UTF-16.
    wchar_t text[64] = {};
    if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(std::size(text))) {
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    }
    char ansi[64] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    entries.emplace_back(ansi);
  }
  return entries;
}

TEST_F(QuorlaTest, StartsWithItsTextsListAndOnlyInitializeEnabled) {
  EXPECT_EQ(TextOf(quorla_.form()), "Quorla");
  EXPECT_EQ(quorla_.Text(kText1Id), "MyServer");
  EXPECT_EQ(quorla_.Text(kText2Id), "MyTopic");
  EXPECT_EQ(quorla_.Text(kText3Id), "Hello Server...");
  EXPECT_EQ(quorla_.Text(kCombo1Id), "<None>");
  EXPECT_EQ(ListOf(quorla_.Control(kCombo1Id)),
            (std::vector<std::string>{"<None>", "MyAdvise", "MyPoke", "MyRequest"}));
  const std::vector<std::string> captions{"Initialize", "Execute",     "Poke",       "Request",
                                          "UnInitialize", "StartAdvice", "StopAdvice", "Clear"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(quorla_.Text(kCommand1Id + i), captions[i]);
  EXPECT_EQ(quorla_.Buttons(), "10000000");
  EXPECT_EQ(quorla_.Boxes(), "1111");
}

TEST_F(QuorlaTest, LayoutFollowsTheTwipsTable) {
  if (const std::string why = LayoutFiguresDoNotApply(); !why.empty()) GTEST_SKIP() << why;

  RECT client{};
  GetClientRect(quorla_.form(), &client);
  EXPECT_EQ(client.right, 511);
  EXPECT_EQ(client.bottom, 354);

  HWND form = quorla_.form();  // pixels: twips / 15
  ExpectPlaced({
      {form, kText1Id, {62, 61, 218, 82}},      {form, kText3Id, {62, 159, 218, 196}},
      {form, kCombo1Id, {62, 125, 218, 147}},   {form, kCommand1Id, {234, 56, 361, 83}},
      {form, kCommand8Id, {381, 170, 508, 197}}, {form, kLabel4Id, {5, 161, 57, 177}},
  });
  // The data box is single-line, however high, and keeps long texts whole.
  EXPECT_EQ(GetWindowLongA(quorla_.Control(kText3Id), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_GT(SendMessageA(quorla_.Control(kText3Id), EM_GETLIMITTEXT, 0, 0), 16 << 20);
  EXPECT_EQ(GetWindowLongA(quorla_.Control(kCombo1Id), GWL_STYLE) & 3, CBS_DROPDOWN);
}

// Only enabled controls take the focus: the panel, the selector, the
// buttons, then the boxes.
TEST_F(QuorlaTest, TabWalksPanelSelectorButtonsThenBoxes) {
  auto walk = [&](const std::vector<int>& order) { ExpectTabWalk(quorla_.form(), order); };
  walk({ui::kP1Id, kCombo1Id, kCommand1Id, kText1Id, kText2Id, kText3Id});
  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; }));
  walk({ui::kP1Id, kCombo1Id, kCommand2Id, kCommand5Id, kCommand8Id, kText1Id, kText2Id, kText3Id});
}

// The same walks with the Tab key itself, through the program's dialog
// manager.
TEST_F(QuorlaTest, TabKeyWalksTheSameOrder) {
  ExpectTabKeyWalk(quorla_.form(), {ui::kP1Id, kCombo1Id, kCommand1Id, kText1Id, kText2Id, kText3Id});
  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; }));
  ExpectTabKeyWalk(quorla_.form(),
                   {ui::kP1Id, kCombo1Id, kCommand2Id, kCommand5Id, kCommand8Id, kText1Id, kText2Id, kText3Id});
}

// As in a dialog: the first control has the focus once the window shows,
// and a control that had it when the user went to another window has it
// again when they come back.
TEST_F(QuorlaTest, FocusStartsOnTheFirstControlAndComesBackAfterAnotherWindow) {
  HWND form = quorla_.form();
  ASSERT_TRUE(WaitFor([&] { return FocusIn(form) != nullptr; }));
  EXPECT_EQ(GetDlgCtrlID(FocusIn(form)), ui::kP1Id);

  HWND text2 = quorla_.Control(kText2Id);
  SendMessageA(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(text2), TRUE);
  ASSERT_EQ(FocusIn(form), text2);
  HWND other = CreateWindowExA(0, "STATIC", "elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(WaitFor([&] { return FocusIn(form) == nullptr; })) << "Quorla stayed active";
  SetForegroundWindow(form);
  EXPECT_TRUE(WaitFor([&] { return FocusIn(form) == text2; }));
  DestroyWindow(other);
}

// Initialize disables its own button: the focus goes on to the next
// control that can take it instead of nowhere.
TEST_F(QuorlaTest, AButtonDisabledWithTheFocusPassesItOn) {
  HWND form = quorla_.form();
  ASSERT_TRUE(WaitFor([&] { return FocusIn(form) != nullptr; }));
  SendMessageA(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(quorla_.Control(kCommand1Id)), TRUE);
  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; }));
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_EQ(FocusIn(form), quorla_.Control(kCommand2Id));
}

TEST_F(QuorlaTest, VersionResourceNamesTheProgram) { ExpectVersionResourceNames("Quorla.exe", "Quorla"); }

TEST_F(QuorlaTest, PickBeforeInitializeEnablesTheTransactionButton) {
  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  EXPECT_EQ(quorla_.Buttons(), "10100000");
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "10000100");
}

TEST_F(QuorlaTest, InitializeUnInitializeAndClearFollowTheRules) {
  ASSERT_TRUE(quorla_.Pick("MyRequest"));
  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; })) << quorla_.Buttons();
  EXPECT_EQ(quorla_.Text(kCombo1Id), "<None>");

  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "00001101");
  ASSERT_TRUE(quorla_.Press(kCommand8Id));  // Clear
  ASSERT_TRUE(WaitFor([&] { return quorla_.Text(kText3Id).empty(); }));
  EXPECT_EQ(quorla_.Buttons(), "01001001");
  EXPECT_EQ(quorla_.Text(kCombo1Id), "<None>");
  EXPECT_EQ(quorla_.Text(kText1Id), "MyServer");

  ASSERT_TRUE(quorla_.SetText(kText3Id, "kept"));
  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  ASSERT_TRUE(quorla_.Press(kCommand5Id));  // UnInitialize
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; })) << quorla_.Buttons();
  EXPECT_EQ(quorla_.Boxes(), "0000");
  EXPECT_EQ(quorla_.Text(kCombo1Id), "MyPoke");
  EXPECT_EQ(quorla_.Text(kText3Id), "kept");

  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; })) << quorla_.Buttons();
  EXPECT_EQ(quorla_.Boxes(), "1111");
  EXPECT_EQ(quorla_.Text(kCombo1Id), "<None>");
}

TEST_F(QuorlaTest, TypedItemMatchingNoEntryChangesNothingAndInitializeReplacesIt) {
  ASSERT_TRUE(quorla_.Pick("MyPoke"));
  ASSERT_TRUE(quorla_.SetText(kCombo1Id, "Typed"));
  ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
  EXPECT_EQ(quorla_.Buttons(), "10100000");
  ASSERT_TRUE(quorla_.Press(kCommand1Id));
  ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; })) << quorla_.Buttons();
  EXPECT_EQ(quorla_.Text(kCombo1Id), "<None>");
}

TEST_F(QuorlaTest, IncompleteInputShowsTheMessageAndNothingElse) {
  struct Case {
    const char* entry;
    int button;
    int emptied;  // the box left empty
  };
  const Case cases[] = {
      {"<None>", kCommand2Id, kText1Id},  // Execute without a service
      {"MyPoke", kCommand3Id, kText2Id},  // Poke without a topic
      {"MyRequest", kCommand4Id, kText1Id},
      {"MyAdvise", kCommand6Id, kText2Id},
  };
  InitializeWith("<None>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(quorla_.SetText(kText1Id, "MyServer"));
    ASSERT_TRUE(quorla_.SetText(kText2Id, "MyTopic"));
    ASSERT_TRUE(quorla_.Pick(c.entry));
    const std::string before = quorla_.Buttons();
    ASSERT_TRUE(quorla_.SetText(c.emptied, ""));
    ASSERT_TRUE(quorla_.Press(c.button));

    HWND box = quorla_.WaitForMessageBox(kPatienceMs);
    ASSERT_TRUE(box != nullptr);
    EXPECT_EQ(MessageBoxText(box), kMissingInputText);
    EXPECT_FALSE(MessageBoxHasIcon(box));
    EXPECT_TRUE(GetDlgItem(box, IDOK) != nullptr);
    EXPECT_TRUE(GetDlgItem(box, IDCANCEL) == nullptr);
    PressOk(box);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    ASSERT_TRUE(quorla_.WaitIdle(kPatienceMs));
    EXPECT_EQ(quorla_.Buttons(), before);
  }

  // StartAdvice only showed the message, so adviseActive is still false:
  // picking "MyAdvise" enables StartAdvice, not StopAdvice.
  ASSERT_TRUE(quorla_.Pick("<None>"));
  ASSERT_TRUE(quorla_.Pick("MyAdvise"));
  EXPECT_EQ(quorla_.Buttons(), "00001101");
}

TEST_F(QuorlaTest, PokeAndAdviseRefuseTheNoneItem) {
  // The item "<None>" can only be typed once another entry enabled the button.
  InitializeWith("MyPoke");
  ASSERT_TRUE(quorla_.SetText(kCombo1Id, "<None>"));
  ASSERT_TRUE(quorla_.Press(kCommand3Id));
  HWND box = quorla_.WaitForMessageBox(kPatienceMs);
  ASSERT_TRUE(box != nullptr);
  EXPECT_EQ(MessageBoxText(box), kMissingInputText);
  PressOk(box);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Runs xdotool with these arguments on the test's X display and waits until
// it has ended (at most `timeoutMs`).  Wine starts Unix programs but cannot
// wait for them, so the shell around xdotool leaves a file when it is done.
bool RunXdotool(const std::string& arguments, DWORD timeoutMs = kPatienceMs) {
  static int run = 0;
  const std::string done = "/tmp/quorla-test-xdotool-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(++run);
  const std::string seen = "Z:" + done;
  std::string commandLine = "Z:\\bin\\sh -c \"timeout " + std::to_string(timeoutMs / 1000 + 1) +
                            " /usr/bin/xdotool " + arguments + " >/dev/null 2>&1; touch " + done + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  const bool ended = WaitFor([&] { return GetFileAttributesA(seen.c_str()) != INVALID_FILE_ATTRIBUTES; },
                             timeoutMs + 2000);
  DeleteFileA(seen.c_str());
  return ended;
}

std::string ClickAt(int x, int y) {
  return "mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1";
}

// A real pick with the mouse, through the X server: the list's notice comes
// before the selector's text part shows the entry.
TEST_F(QuorlaTest, RealMousePickRunsTheRule) {
  if (GetFileAttributesA("Z:\\usr\\bin\\xdotool") == INVALID_FILE_ATTRIBUTES ||
      GetEnvironmentVariableA("DISPLAY", nullptr, 0) == 0) {
    GTEST_SKIP() << "no xdotool or no X display";
  }
  HWND combo = quorla_.Control(kCombo1Id);
  RECT r{};
  GetWindowRect(combo, &r);
  ASSERT_EQ(quorla_.Buttons(), "10000000");
  // The window shows for Windows before the X server has mapped it.
  ASSERT_TRUE(RunXdotool("search --sync --onlyvisible --name '^Quorla$'"));

  // Open the list with a click on the arrow, and wait until it shows.
  ASSERT_TRUE(RunXdotool(ClickAt(r.right - 8, (r.top + r.bottom) / 2)));
  ASSERT_TRUE(WaitFor([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }))
      << "the list did not open";

  // Then click "MyPoke", the third entry, in the list that opens just below.
  const int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  const int pokeY = r.bottom + 2 + itemHeight * 2 + itemHeight / 2;
  ASSERT_TRUE(RunXdotool(ClickAt(r.left + 20, pokeY)));
  EXPECT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10100000"; })) << quorla_.Buttons();
  EXPECT_EQ(quorla_.Text(kCombo1Id), "MyPoke");
}

}  // namespace
}  // namespace e2e
