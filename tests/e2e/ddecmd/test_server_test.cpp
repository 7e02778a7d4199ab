// ddecmd against the client tests' own server: a busy server, refusals, a
// server that never answers, and replies and updates of 0 to 6 bytes.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/client/test_server_protocol.h"
#include "tests/e2e/ddecmd/ddecmd_runner.h"
#include "tests/e2e/support/named_event.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

using namespace std::string_literals;

constexpr const char* kService = "DdecmdTestServer";

class DdecmdWithTestServer : public ::testing::Test {
 protected:
  // The server in that mode, once its caption says that its name is registered.
  void Start(const char* mode) {
    server_.Kill();
    server_ = Process::Start(BesideTests(kTestServerExe), std::string(kService) + " " + mode);
    window_ = WaitForTopWindow(server_.id(), kTestServerClass);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !TextOf(window_).empty(); }));
  }
  // It keeps nothing: ending it by force loses nothing (its window is hidden,
  // so it would not see a close as a user's).
  void TearDown() override { server_.Kill(); }

  // GetWindowText reads the caption without asking the server's thread,
  // which a held transaction keeps busy.
  bool CaptionHas(const std::string& part) const {
    char caption[512] = {};
    GetWindowTextA(window_, caption, sizeof caption);
    return std::string(caption).find(part) != std::string::npos;
  }

  Process server_;
  HWND window_ = nullptr;
};

TEST_F(DdecmdWithTestServer, StatusesTellBusyRefusedAndTimedOut) {
  struct Case {
    const char* mode;
    std::wstring arguments;
    DWORD status;
    std::string message;
  };
  const Case cases[] = {
      {"busy", L"DdecmdTestServer T poke I x", 4, "ddecmd: DdecmdTestServer is busy and did not take the poke of I (DDE_FBUSY)\n"},
      {"busy", L"DdecmdTestServer T execute X", 4, "ddecmd: DdecmdTestServer is busy and did not take the execute (DDE_FBUSY)\n"},
      {"accept-advise", L"DdecmdTestServer T poke I x", 1, "ddecmd: DdecmdTestServer refused the poke of I\n"},
      {"refuse-advise", L"DdecmdTestServer T advise MyAdvise", 1,
       "ddecmd: DdecmdTestServer refused the advise loop on MyAdvise (DMLERR_NOTPROCESSED)\n"},
      {"slow-request", L"DdecmdTestServer T request I --timeout 500", 3,
       "ddecmd: no reply within 500 ms to the request of I (DMLERR_DATAACKTIMEOUT)\n"},
  };
  for (const Case& c : cases) {
    Start(c.mode);
    const DdecmdResult result = RunDdecmd(c.arguments);
    EXPECT_EQ(result.exitCode, c.status) << c.mode << ": " << result.err;
    EXPECT_EQ(result.err, c.message) << c.mode;
    EXPECT_EQ(result.out, "") << c.mode;
  }
}

TEST_F(DdecmdWithTestServer, ServerThatNeverAnswersTimesOut) {
  Start("never-answer");
  NamedEvent release(std::string(kService) + ".release");
  DdecmdRun run(L"DdecmdTestServer T execute X --timeout 500");
  ASSERT_TRUE(WaitFor([&] { return CaptionHas("held=1"); }));
  // ddecmd says so before it ends the conversation, which waits for the
  // held server: only then let the server go.
  ASSERT_TRUE(WaitFor([&] { return !run.ErrorSoFar().empty(); }));
  const DWORD released = GetTickCount();
  release.Set();
  const DdecmdResult result = run.Finish(kPatienceMs);
  std::printf("ddecmd ended %lu ms after the server was let go\n", GetTickCount() - released);
  EXPECT_EQ(result.exitCode, 3u) << result.err;
  EXPECT_EQ(result.err, "ddecmd: no reply within 500 ms to the execute (DMLERR_EXECACKTIMEOUT)\n");
}

TEST_F(DdecmdWithTestServer, RepliesAndUpdatesOfEverySmallSize) {
  Start("accept-advise");
  // Under Wine 8 a reply of no bytes never reaches a client (the request
  // fails with DMLERR_NOTPROCESSED, with or without the repairs).
  for (WPARAM size = 1; size <= 6; ++size) {
    SendMessageA(window_, kSetReplySize, size, 0);
    const DdecmdResult reply = RunDdecmd(L"DdecmdTestServer T request I");
    EXPECT_EQ(reply.exitCode, 0u) << size << ": " << reply.err;
    EXPECT_EQ(reply.out, std::string(size, 'r')) << size;
  }

  DdecmdRun watch(L"DdecmdTestServer T advise MyAdvise --count 7");
  ASSERT_TRUE(WaitFor([&] { return CaptionHas("advstart=1"); }));
  for (WPARAM size = 0; size <= 6; ++size) PostMessageA(window_, kSetAdviseSize, size, 0);
  const DdecmdResult lines = watch.Finish(kPatienceMs);
  EXPECT_EQ(lines.exitCode, 0u) << lines.err;
  const char* expected[] = {" MyAdvise 0 \n", " MyAdvise 1 a\n", " MyAdvise 2 ab\n", " MyAdvise 3 abc\n",
                            " MyAdvise 4 abc\\0\n", " MyAdvise 5 abc\\0\\0\n", " MyAdvise 6 abc\\0\\0\\0\n"};
  std::size_t at = 0;
  for (const char* line : expected) {
    at = lines.out.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " in\n" << lines.out;
  }
  EXPECT_EQ(LineCount(lines.out), 7u);
  EXPECT_TRUE(WaitFor([&] { return CaptionHas("advstop=1"); })) << TextOf(window_);

  DdecmdRun raw(L"DdecmdTestServer T advise MyAdvise --count 2 --raw");
  ASSERT_TRUE(WaitFor([&] { return CaptionHas("advstart=2"); }));
  PostMessageA(window_, kSetAdviseSize, 6, 0);
  PostMessageA(window_, kSetAdviseSize, 4, 0);
  const DdecmdResult bytes = raw.Finish(kPatienceMs);
  EXPECT_EQ(bytes.exitCode, 0u) << bytes.err;
  EXPECT_EQ(bytes.out, "abc\0\0\0abc\0"s);
}

}  // namespace
}  // namespace e2e
