// Quorla under Wine.  The DDE library keeps one moveable memory handle of
// every request reply and advise update it receives, and Quorla frees them:
// its count stays flat over tens of thousands.  With Wine hidden from it,
// that repair and the wait for a request's late acknowledgement are off,
// the count grows by one per reply as before, and all else is the same.
// Requests pressed back to back all succeed.  The tests' own client frees
// the same, counted in the test's own process.  Each phase talks to a server
// process of its own: the tests' server loses handles of its own per reply.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/client/client_fixture.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {
namespace {

using namespace client;  // the control IDs read best unqualified here

constexpr const char* kService = "QuorlaRepairService";
constexpr int kFlatRun = 20000;
constexpr int kWarmUp = 200;
// Growth allowed over a whole run: the library's and the window's caches.
constexpr long kFlatMargin = 100;
constexpr int kGatedRun = 300;
// Presses posted at once, far below what a message queue holds.
constexpr int kBurst = 50;

std::string TempFile(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(sizeof(directory), directory);
  return std::string(directory) + name + "_" + std::to_string(GetCurrentProcessId()) + ".txt";
}

class QuorlaRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Decided for this process now, before the environment of a child hides Wine.
    if (!dde::RunningUnderWine()) GTEST_SKIP() << "the repair and what it mends are Wine's";
    DeleteFileA(countsPath_.c_str());
  }
  void TearDown() override {
    quorla_.Close();
    StopServer();
    DeleteFileA(countsPath_.c_str());
  }

  // The probe is loaded only where handles are counted: elsewhere the
  // program runs with no hook of the tests' on its thread.
  void StartQuorla(bool hideWine, bool countsHandles = true) {
    const ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath_);
    std::optional<ScopedEnvironment> hidden;
    if (hideWine) hidden.emplace(dde::kHideWineVariable, "1");
    ASSERT_TRUE(quorla_.Start());
    if (countsHandles) {
      ASSERT_TRUE(meter_.ProbeValid(quorla_.processId())) << "the handle probe does not count right in Quorla";
    }
  }

  void StopServer() {
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
    window_ = nullptr;
    server_.Close(kPatienceMs);
  }

  // A new server process, and a new conversation of Quorla's with it: under
  // Wine a client cannot reconnect without a new instance.
  void ConnectToNewServer(const char* item) {
    StopServer();
    if (!quorla_.Enabled(kCommand1Id)) {
      ASSERT_TRUE(quorla_.Press(kCommand5Id));
      ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == "10000000"; }));
    }
    server_ = Process::Start(BesideTests(kTestServerExe), std::string(kService) + " numbered-replies");
    ASSERT_TRUE(server_);
    window_ = WaitForTopWindow(server_.id(), kTestServerClass);
    ASSERT_TRUE(window_ != nullptr);
    ASSERT_TRUE(WaitFor([&] { return !TextOf(window_).empty(); })) << "its name is not registered";
    ASSERT_TRUE(quorla_.SetText(kText1Id, kService));
    ASSERT_TRUE(quorla_.Press(kCommand1Id));
    ASSERT_TRUE(WaitFor([&] { return quorla_.Buttons() == kInitializedButtons; }));
    ASSERT_TRUE(quorla_.Pick(item));
    requests_ = 0;
    updates_ = 0;
  }

  bool ServerCounted(const char* what, int count) {
    const std::string mark = std::string(what) + "=" + std::to_string(count) + " ";
    return WaitFor([&] { return TextOf(window_).find(mark) != std::string::npos; });
  }

  // Presses Request `count` times, `burst` presses posted at once; after each
  // burst the data box must show the server's reply to the last of them.
  bool Requests(int count, int burst) {
    for (int done = 0; done < count; done += burst) {
      for (int i = 0; i < burst; ++i) {
        if (!quorla_.Press(kCommand4Id)) return false;
      }
      requests_ += burst;
      const std::string expected = "reply " + std::to_string(requests_);
      if (!quorla_.WaitIdle(kPatienceMs, 1) || quorla_.Text(kText3Id) != expected) {
        ADD_FAILURE() << "after request " << requests_ << " the data box shows \"" << quorla_.Text(kText3Id) << "\"";
        return false;
      }
    }
    return true;
  }

  // One request at a time, each next one only once the server's late
  // acknowledgement of the last has been handled, as nothing waits for it
  // when Wine is hidden.
  bool SettledRequests(int count) {
    for (int i = 0; i < count; ++i) {
      if (!quorla_.Press(kCommand4Id) || !ServerCounted("answered", ++requests_) ||
          !quorla_.WaitIdle(kPatienceMs, 1) || quorla_.Text(kText3Id) != "reply " + std::to_string(requests_)) {
        ADD_FAILURE() << "request " << requests_ << ": the data box shows \"" << quorla_.Text(kText3Id) << "\"";
        return false;
      }
    }
    return true;
  }

  bool StartAdvice() {
    return quorla_.Pick("MyAdvise") && quorla_.Press(kCommand6Id) &&
           WaitFor([&] { return quorla_.Buttons() == "00001011"; });
  }

  // `count` advise updates of the server, each of a length of its own; after
  // each burst the data box shows the last one.
  bool Updates(int count) {
    for (int done = 0; done < count; done += kBurst) {
      std::size_t size = 0;
      for (int i = 0; i < kBurst; ++i) {
        size = 7 + static_cast<std::size_t>(updates_++ % 40);  // shown: all but the three closing zeros
        if (!PostMessageA(window_, kSetAdviseSize, size, 0)) return false;
      }
      if (!ServerCounted("posted", updates_) || !quorla_.WaitIdle(kPatienceMs, 1) ||
          quorla_.Text(kText3Id) != std::string(size - 3, 'x')) {
        ADD_FAILURE() << "after update " << updates_ << " the data box shows \"" << quorla_.Text(kText3Id) << "\"";
        return false;
      }
    }
    return true;
  }

  long Handles() {
    EXPECT_TRUE(quorla_.WaitIdle(kPatienceMs));  // the probe counts right only while Quorla is idle
    return meter_.Measure(quorla_.processId()).moveableHandles;
  }

  // What Quorla's repair counted, written when it ended; nullopt: no file.
  std::optional<core::RepairCounts> RepairCountsAtExit() {
    quorla_.Close();
    std::ifstream file(countsPath_, std::ios::binary);
    if (!file) return std::nullopt;
    return core::ParseRepairCounts(std::string(std::istreambuf_iterator<char>(file), {}));
  }

  QuorlaDriver quorla_;
  Process server_;
  HWND window_ = nullptr;
  ProcessMeter meter_{BesideTests("handle_probe.dll")};
  const std::string countsPath_ = TempFile("quorla_repair_counts");
  int requests_ = 0;
  int updates_ = 0;
};

TEST_F(QuorlaRepairTest, MoveableHandlesStayFlatOverTwentyThousandRepliesAndUpdates) {
  StartQuorla(false);
  ConnectToNewServer("MyRequest");
  ASSERT_TRUE(Requests(kWarmUp, kBurst));
  const long beforeRequests = Handles();
  ASSERT_TRUE(Requests(kFlatRun, kBurst));
  const long afterRequests = Handles();

  ConnectToNewServer("MyAdvise");
  ASSERT_TRUE(StartAdvice());
  ASSERT_TRUE(Updates(kWarmUp));
  const long beforeUpdates = Handles();
  ASSERT_TRUE(Updates(kFlatRun));
  const long afterUpdates = Handles();
  std::printf("Quorla's moveable handles: %ld before %d requests, %ld after; %ld before %d updates, %ld after\n",
              beforeRequests, kFlatRun, afterRequests, beforeUpdates, kFlatRun, afterUpdates);
  ASSERT_GT(beforeRequests, 0);
  EXPECT_LE(afterRequests - beforeRequests, kFlatMargin);
  EXPECT_LE(afterUpdates - beforeUpdates, kFlatMargin);

  const auto counts = RepairCountsAtExit();
  ASSERT_TRUE(counts.has_value()) << "Quorla wrote no repair counts";
  for (const auto& [name, value] : *counts) std::printf("%s %llu\n", name.c_str(), static_cast<unsigned long long>(value));
  EXPECT_GE(counts->at("client.freed"), static_cast<std::uint64_t>(2 * (kWarmUp + kFlatRun)));
}

TEST_F(QuorlaRepairTest, WithWineHiddenTheHandlesGrowByOnePerReplyAndAllElseIsTheSame) {
  StartQuorla(true);
  ConnectToNewServer("MyRequest");
  ASSERT_TRUE(SettledRequests(kWarmUp / 10));
  const long beforeRequests = Handles();
  ASSERT_TRUE(SettledRequests(kGatedRun));
  const long afterRequests = Handles();

  ASSERT_TRUE(StartAdvice());
  ASSERT_TRUE(Updates(kBurst));
  const long beforeUpdates = Handles();
  ASSERT_TRUE(Updates(kGatedRun));
  const long afterUpdates = Handles();
  std::printf("Quorla's moveable handles, Wine hidden: %ld after %d requests, %ld after %d updates\n",
              afterRequests - beforeRequests, kGatedRun, afterUpdates - beforeUpdates, kGatedRun);
  EXPECT_GE(afterRequests - beforeRequests, kGatedRun - 10);
  EXPECT_LE(afterRequests - beforeRequests, kGatedRun + kFlatMargin);
  EXPECT_GE(afterUpdates - beforeUpdates, kGatedRun - 10);
  EXPECT_LE(afterUpdates - beforeUpdates, kGatedRun + kFlatMargin);
  EXPECT_FALSE(RepairCountsAtExit().has_value()) << "a repair ran with Wine hidden";
}

TEST_F(QuorlaRepairTest, RequestsPressedBackToBackAllSucceed) {
  StartQuorla(false, false);
  ConnectToNewServer("MyRequest");
  ASSERT_TRUE(Requests(400, 2));
}

TEST(TestClientRepair, TheTestsOwnClientKeepsItsHandlesFlat) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the repair and what it mends are Wine's";
  constexpr int kRun = 3000;
  constexpr const char* kOwnService = "TestClientRepairService";
  HMODULE probe = LoadLibraryA(BesideTests("handle_probe.dll").c_str());
  ASSERT_TRUE(probe != nullptr);
  using ProbeCall = DWORD(WINAPI*)(LPVOID);
  const auto countHandles = reinterpret_cast<ProbeCall>(reinterpret_cast<void*>(GetProcAddress(probe, "CountMoveableHandles")));
  const auto validateProbe = reinterpret_cast<ProbeCall>(reinterpret_cast<void*>(GetProcAddress(probe, "ValidateProbe")));
  ASSERT_TRUE(countHandles != nullptr && validateProbe != nullptr);
  ASSERT_EQ(validateProbe(nullptr), 1u) << "the handle probe does not count right here";
  Process server = Process::Start(BesideTests(kTestServerExe), std::string(kOwnService) + " numbered-replies");
  ASSERT_TRUE(server);
  HWND window = WaitForTopWindow(server.id(), kTestServerClass);
  ASSERT_TRUE(window != nullptr);
  struct CloseServer {
    HWND window;
    Process& server;
    ~CloseServer() {
      PostMessageA(window, WM_CLOSE, 0, 0);
      server.Close(kPatienceMs);
    }
  } closeServer{window, server};

  DdeClient client;
  ASSERT_TRUE(client.ConnectWithin(kOwnService, "AnyTopic", kPatienceMs));
  int replies = 0;
  auto request = [&] { return client.Request("MyRequest") == "reply " + std::to_string(++replies); };
  ASSERT_TRUE(request());
  const long before = static_cast<long>(countHandles(nullptr));
  for (int i = 0; i < kRun; ++i) ASSERT_TRUE(request()) << "request " << replies;
  ASSERT_TRUE(client.StartAdvise("MyAdvise"));
  for (int done = 0; done < kRun; done += kBurst) {
    for (int i = 0; i < kBurst; ++i) ASSERT_TRUE(PostMessageA(window, kSetAdviseSize, 6, 0));
    ASSERT_TRUE(client.WaitForUpdates(static_cast<std::size_t>(done + kBurst), kPatienceMs)) << client.Updates().size();
  }
  const long after = static_cast<long>(countHandles(nullptr));
  std::printf("the tests' client: %ld moveable handles before %d replies and %d updates, %ld after\n", before, kRun,
              kRun, after);
  EXPECT_LE(after - before, kFlatMargin);
  EXPECT_EQ(client.Updates().back().bytes, std::string("abc\0\0\0", 6));
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Wine's DdeConnect leaves a hidden client window behind for every call no
// server answers; the binding destroys it, so a client that polls for a
// server while it starts gathers none, and one that connects keeps its own
// window only while the conversation lasts.
TEST(TestClientRepair, FailedConnectsLeaveNoWindowBehind) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the library leaves these windows only under Wine";
  constexpr const char* kOwnService = "TestClientConnectService";
  auto ownWindows = [] {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
  };
  DdeClient client;
  const int before = ownWindows();
  for (int i = 0; i < 200; ++i) ASSERT_FALSE(client.Connect("NoServerAnswersThisName", "AnyTopic")) << i;
  EXPECT_EQ(ownWindows(), before);

  Process server = Process::Start(BesideTests(kTestServerExe), std::string(kOwnService) + " plain");
  ASSERT_TRUE(server);
  HWND window = WaitForTopWindow(server.id(), kTestServerClass);
  ASSERT_TRUE(window != nullptr);
  ASSERT_TRUE(client.ConnectWithin(kOwnService, "AnyTopic", kPatienceMs));
  EXPECT_EQ(ownWindows(), before + 1);
  client.Disconnect();
  EXPECT_TRUE(WaitFor([&] { return ownWindows() == before; })) << ownWindows() << " windows, " << before << " before";
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(server.Close(kPatienceMs));
}

}  // namespace
}  // namespace e2e
