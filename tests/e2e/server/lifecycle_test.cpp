// Zumbrel's window and life: how it starts, what its buttons do, how a
// second copy is refused and how it ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/program_checks.h"
#include "ui/ui_ids.h"

namespace e2e {
namespace {

using namespace std::string_literals;

class ServerLifeTest : public ServerTest {
 protected:
  // No client connects by itself: connecting would restore the window.
  void SetUp() override { ASSERT_TRUE(StartServer()); }
};

TEST_F(ServerLifeTest, StartsMinimizedWithItsCaptionsAndAnEmptyDataWindow) {
  EXPECT_TRUE(Minimized());
  EXPECT_EQ(TextOf(form_), "Zumbrel");
  EXPECT_EQ(TextOf(Control(server::kCommand1Id)), "Advice");
  EXPECT_EQ(TextOf(Control(server::kCommand2Id)), "Clear");
  EXPECT_EQ(TextOf(Control(server::kLabel1Id)), "Data Window");
  EXPECT_EQ(DataWindow(), "");
  EXPECT_TRUE(AdviceEnabled());
}

TEST_F(ServerLifeTest, ControlsSitAtTheirTwipsDividedByFifteen) {
  if (const std::string why = LayoutFiguresDoNotApply(); !why.empty()) GTEST_SKIP() << why;
  HWND banner = Control(ui::kFrame1Id);
  HWND panel = Control(ui::kP1Id);
  auto at = [](int l, int t, int w, int h) { return RECT{l / 15, t / 15, (l + w) / 15, (t + h) / 15}; };
  // 10000 twips are 666.67 pixels: the banner rounds to 667.
  RECT frame = at(0, 0, 10000, 735);
  frame.right = 667;
  ExpectPlaced({
      {form_, ui::kFrame1Id, frame},
      {banner, ui::kImage1Id, at(120, 120, 4140, 495)},
      {banner, ui::kL8Id, at(5040, 60, 2565, 285)},
      {form_, server::kLabel1Id, at(60, 1020, 1830, 255)},
      {form_, server::kText1Id, at(45, 1320, 5505, 945)},
      {form_, server::kCommand1Id, at(5685, 1320, 1905, 405)},
      {form_, server::kCommand2Id, at(5685, 1875, 1905, 405)},
      {form_, ui::kP1Id, at(30, 3120, 7605, 2100)},
      {panel, ui::kL4Id, at(60, 45, 1830, 255)},
      {panel, ui::kL5Id, at(60, 270, 7470, 630)},
      {panel, ui::kL6Id, at(60, 930, 1830, 255)},
      {panel, ui::kL7Id, at(45, 1170, 7470, 855)},
  });

  // The client area is 7665 x 5250 twips, and resizing moves nothing.
  ShowWindow(form_, SW_SHOWNORMAL);
  ASSERT_TRUE(WaitFor([&] { return Normal(); }));
  RECT client;
  GetClientRect(form_, &client);
  EXPECT_EQ(client.right, 511);
  EXPECT_EQ(client.bottom, 350);
  SetWindowPos(form_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  Pump(100);
  EXPECT_EQ(RectInParent(Control(server::kCommand2Id)).left, 5685 / 15);
  EXPECT_EQ(RectInParent(Control(ui::kFrame1Id)).right, 667);
}

TEST_F(ServerLifeTest, TabWalksPanelAdviceClearAndDataWindow) {
  ExpectTabWalk(form_, {ui::kP1Id, server::kCommand1Id, server::kCommand2Id, server::kText1Id});
}

// The same walk with the Tab key itself, through the program's dialog
// manager, once the window is restored as a user would, round and out of
// the data window again: a multi-line edit box hands the key on to its
// parent, which must move the focus itself.
TEST_F(ServerLifeTest, TabKeyWalksTheSameOrder) {
  ShowWindow(form_, SW_RESTORE);
  ASSERT_TRUE(WaitFor([&] { return Normal(); }));
  const std::vector<int> order{ui::kP1Id, server::kCommand1Id, server::kCommand2Id, server::kText1Id};
  ExpectTabKeyWalk(form_, order, 2 * order.size());
}

TEST_F(ServerLifeTest, VersionResourceNamesTheProgram) { ExpectVersionResourceNames("Zumbrel.exe", "Zumbrel"); }

TEST(ServerLinkTest, ClickOnTheAddressStartsExplorerWithTheFullUrl) {
  // A copy of the server whose own folder holds a stand-in "explorer", which
  // a plain "explorer" command line finds first.
  const std::string folder = BesideTests("..\\link_test\\");
  const std::string record = folder + "command_line.txt";
  DeleteFileA(record.c_str());
  Process server = Process::Start(folder + "Zumbrel.exe");
  ASSERT_TRUE(server);
  HWND form = WaitForTopWindow(server.id(), server::kFormClass);
  ASSERT_NE(form, nullptr);
  // The form exists a moment before its controls do.
  HWND link = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (link = GetDlgItem(GetDlgItem(form, ui::kFrame1Id), ui::kL8Id)) != nullptr; }));
  EXPECT_EQ(TextOf(link), "www.example.com");

  PostMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  std::string recorded;
  EXPECT_TRUE(WaitFor([&] {
    HANDLE f = CreateFileA(record.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char buffer[512] = {};
    DWORD read = 0;
    ReadFile(f, buffer, sizeof buffer - 1, &read, nullptr);
    CloseHandle(f);
    recorded.assign(buffer, read);
    return recorded.find('\n') != recorded.rfind('\n');  // both lines written
  }));
  EXPECT_EQ(recorded, "explorer http://www.example.com\n1\n");  // SW_SHOWNORMAL
  server.Close(kPatienceMs);
}

TEST_F(ServerLifeTest, ClearEmptiesTheDataWindow) {
  ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  Poke("to be cleared");
  Press(server::kCommand2Id);
  EXPECT_TRUE(WaitFor([&] { return DataWindow().empty(); }));
  EXPECT_EQ(client_.Request("MyRequest"), "The server input window is empty.");
}

TEST_F(ServerLifeTest, SecondCopyWarnsOnceAndLeavesTheFirstServing) {
  Process second = Process::Start(BesideTests("Zumbrel.exe"));
  ASSERT_TRUE(second);
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = FindMessageBox(second.id(), "Zumbrel")) != nullptr; }));
  EXPECT_EQ(MessageBoxText(box),
            "A DDE server named \"MyServer\" with topic \"MyTopic\" is already running.");
  EXPECT_TRUE(MessageBoxHasIcon(box));
  // The second copy never shows its own window.
  HWND secondForm = FindTopWindow(second.id(), server::kFormClass);
  EXPECT_TRUE(secondForm == nullptr || !IsWindowVisible(secondForm));
  // Its probe connected to the first copy, which came back from minimized.
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));

  PressOk(box);
  ASSERT_TRUE(second.WaitForExit(kPatienceMs));
  EXPECT_EQ(FindMessageBox(second.id(), "Zumbrel"), nullptr);

  ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  Poke("still here");
  EXPECT_EQ(client_.Request("MyRequest"), "still here");
}

TEST_F(ServerLifeTest, AfterClosingNobodyCanConnectAndANewCopyServesAgain) {
  ASSERT_TRUE(server_.Close(kPatienceMs));
  EXPECT_FALSE(client_.Connect(Service(), Topic()));

  // A new start finds no running copy: no warning, the name is registered.
  ASSERT_TRUE(StartServer());
  EXPECT_EQ(FindMessageBox(server_.id(), "Zumbrel"), nullptr);
  ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  EXPECT_EQ(client_.Request("MyRequest"), "The server input window is empty.");
}

// Requests that meet the shut-down are answered with the text, or not at
// all, never with a text the window no longer holds.  The first is in the
// server's queue before the close, so at least one answer is compared.
TEST_F(ServerLifeTest, WhileClosingEveryAnswerIsTheTextOrNone) {
  ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  Poke("kept to the end");
  client_.SetTimeout(2000);
  ASSERT_TRUE(client_.StartRequest("MyRequest"));
  PostMessageA(form_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !client_.CompletedReplies().empty(); }))
      << "the request made before the close was never answered";
  std::vector<std::string> replies = client_.CompletedReplies();
  const DWORD start = GetTickCount();
  while (server_.Running() && GetTickCount() - start < kPatienceMs) {
    const auto reply = client_.Request("MyRequest");
    if (!reply) break;  // the service has ended
    replies.push_back(*reply);
  }
  EXPECT_TRUE(server_.WaitForExit(kPatienceMs));
  for (const std::string& reply : replies) EXPECT_EQ(reply, "kept to the end");
}

}  // namespace
}  // namespace e2e
