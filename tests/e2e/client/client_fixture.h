#pragma once
// Quorla running, with Zumbrel or the tests' own server beside it when a
// test needs one.  Everything started is closed when the test ends.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "client/client_ids.h"
#include "server/server_ids.h"
#include "tests/e2e/support/quorla_driver.h"
#include "tests/e2e/client/test_server_protocol.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"
#include "tests/e2e/support/zumbrel_start.h"

namespace e2e {

// The buttons once the Initialize sequence has run to its end (Command1 to
// Command8, 1 = enabled).  Waiting for less would read a state half way.
inline constexpr const char* kInitializedButtons = "01001001";

class QuorlaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(quorla_.Start()) << "Quorla's window did not show"; }
  void TearDown() override { quorla_.Close(); }

  // Initialize, then pick the entry.
  void InitializeWith(const char* entry) {
    ASSERT_TRUE(quorla_.Press(client::kCommand1Id));
    ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; }));
    ASSERT_TRUE(quorla_.Pick(entry)) << entry;
  }

  // Picks the item and presses the button of a transaction that must fail
  // silently: Quorla is back within the bound (its time-out is 2000 ms),
  // with its data box and buttons as they were and no message shown.
  void ExpectSilentFailure(const char* item, int button) {
    ASSERT_TRUE(quorla_.Pick(item));
    ASSERT_TRUE(quorla_.SetText(client::kText3Id, "unchanged"));
    const std::string buttons = quorla_.Buttons();
    const DWORD start = GetTickCount();
    ASSERT_TRUE(quorla_.Press(button)) << item;
    // The mark posted now is handled only once the transaction is over.
    ASSERT_TRUE(quorla_.WaitIdle(10000)) << "Quorla hangs (" << item << ")";
    std::printf("failed transaction on %s: Quorla back after %lu ms\n", item, GetTickCount() - start);
    EXPECT_EQ(quorla_.Text(client::kText3Id), "unchanged") << item;
    EXPECT_EQ(quorla_.Buttons(), buttons) << item;
    EXPECT_TRUE(FindMessageBox(quorla_.processId(), client::kAppTitle) == nullptr) << item;
  }

  QuorlaDriver quorla_;
};

class ZumbrelTest : public QuorlaTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartZumbrel()) << "Zumbrel did not come up serving";
    QuorlaTest::SetUp();
  }
  // A new Zumbrel in place of the old one, once it shows minimized.
  bool StartZumbrel() { return (server_ = e2e::StartZumbrel(zumbrel_)) != nullptr; }
  void TearDown() override {
    QuorlaTest::TearDown();
    zumbrel_.Close(kPatienceMs);
  }

  HWND ServerControl(int id) const { return GetDlgItem(server_, id); }
  std::string ServerData() const { return TextOf(ServerControl(server::kText1Id)); }
  void SetServerData(const std::string& text) const {
    SendMessageA(ServerControl(server::kText1Id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  bool ServerAdviceEnabled() const { return IsWindowEnabled(ServerControl(server::kCommand1Id)) != FALSE; }

  Process zumbrel_;
  HWND server_ = nullptr;
};

// The tests' own server under its own name, which Quorla is pointed at.
class TestServerTest : public QuorlaTest {
 protected:
  static constexpr const char* kService = "QuorlaTestService";

  void StartServer(const char* mode) {
    server_ = Process::Start(BesideTests(kTestServerExe), std::string(kService) + " " + mode);
    ASSERT_TRUE(server_);
    window_ = WaitForTopWindow(server_.id(), kTestServerClass);
    ASSERT_TRUE(window_ != nullptr);
    ASSERT_TRUE(WaitFor([&] { return !TextOf(window_).empty(); })) << "its name is not registered";
    ASSERT_TRUE(quorla_.SetText(client::kText1Id, kService));
  }
  void TearDown() override {
    QuorlaTest::TearDown();
    // Its window is hidden, so it is closed here rather than by Close.
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    server_.Close(kPatienceMs);
  }

  std::string Counts() const { return TextOf(window_); }
  // The caption as the window manager holds it, read without asking the
  // server, whose thread may be held in its callback.
  std::string CountsWhileHeld() const {
    char caption[512] = {};
    GetWindowTextA(window_, caption, sizeof caption);
    return caption;
  }

  Process server_;
  HWND window_ = nullptr;
};

}  // namespace e2e
