// One press of "Advice" feeds every live advise loop exactly once, however
// the loops are spread over items, topics, conversations and processes, and
// gives back every reference it takes on the items' atoms.

#include <gtest/gtest.h>

#include <windows.h>
#include <dde.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/atom_references.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {
namespace {

using namespace std::string_literals;

// advise_listener.exe: loops of another client process, one conversation
// each, whose update counts it keeps in a file.
class Listener {
 public:
  bool Start(const char* topic, const std::vector<std::string>& items) {
    char directory[MAX_PATH] = {};
    char file[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    if (GetTempFileNameA(directory, "adv", 0, file) == 0) return false;
    resultFile_ = file;
    DeleteFileA(file);  // it appears again when the loops run
    std::string arguments = "\"" + resultFile_ + "\" " + topic;
    for (const std::string& item : items) arguments += " " + item;
    process_ = Process::Start(BesideTests("advise_listener.exe"), arguments);
    return process_ && WaitFor([&] { return Counts().size() == items.size(); });
  }

  ~Listener() {
    Kill();
    if (!resultFile_.empty()) DeleteFileA(resultFile_.c_str());
  }

  // Ends the process at once, as a crash would: its windows go with it.
  void Kill() { process_.Kill(); }

  // Updates per loop so far; empty until every loop runs.
  std::vector<std::size_t> Counts() const {
    std::ifstream in(resultFile_);
    std::vector<std::size_t> counts;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::size_t count = 0;
      if (!(fields >> count)) return {};
      counts.push_back(count);
    }
    return counts;
  }

 private:
  std::string resultFile_;
  Process process_;
};

class AdviseFanOutTest : public ServerTest {
 protected:
  // A further conversation with its own loop on `item`.
  DdeClient& AddLoop(const char* item, const char* topic = Topic()) {
    clients_.push_back(std::make_unique<DdeClient>());
    DdeClient& client = *clients_.back();
    EXPECT_TRUE(client.Connect(Service(), topic));
    EXPECT_TRUE(client.StartAdvise(item)) << item;
    return client;
  }

  // The global atom of an item lives while messages carry its name (string
  // handles themselves may be kept elsewhere), so at rest its count must be
  // what it was before the presses, usually none at all.
  static std::map<std::string, int> AtomReferences(const std::vector<std::string>& items) {
    std::map<std::string, int> references;
    for (const std::string& item : items) references[item] = GlobalAtomReferences(item.c_str());
    return references;
  }

  // Presses "Advice" and waits until each client has `expected` updates.
  void PressAndAwait(const std::vector<DdeClient*>& clients, std::size_t expected) {
    Press(server::kCommand1Id);
    for (DdeClient* client : clients) {
      ASSERT_TRUE(client->WaitForUpdates(expected, kPatienceMs)) << "updates " << expected;
    }
  }

  std::vector<std::unique_ptr<DdeClient>> clients_;
};

TEST_F(AdviseFanOutTest, EightConversationsOnOneItemEachGetOneUpdatePerPress) {
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  std::vector<DdeClient*> loops = {&client_};
  for (int i = 1; i < 8; ++i) loops.push_back(&AddLoop("MyAdvise"));
  Poke("to all");
  const auto before = AtomReferences({"MyAdvise"});

  // Every loop gets the text of its own press, never an earlier one.
  for (std::size_t press = 1; press <= 3; ++press) {
    const std::string text = "to all " + std::to_string(press);
    Poke(text);
    PressAndAwait(loops, press);
    for (DdeClient* loop : loops) EXPECT_EQ(loop->Updates().back().bytes, text + "\0\0\0"s) << "press " << press;
  }
  Pump(300);  // room for any update too many

  for (DdeClient* loop : loops) EXPECT_EQ(loop->Updates().size(), 3u);
  EXPECT_EQ(AtomReferences({"MyAdvise"}), before);
}

TEST_F(AdviseFanOutTest, LoopsOnSeveralItemsTopicsAndProcessesAreEachFedOnce) {
  const std::vector<std::string> items = {"MyAdvise", "MyRequest", "ChosenItem"};
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  std::vector<DdeClient*> loops = {&client_, &AddLoop("MyRequest"), &AddLoop("ChosenItem"),
                                   &AddLoop("ChosenItem"), &AddLoop("MyAdvise", "AnotherTopic")};
  Listener listener;
  ASSERT_TRUE(listener.Start(Topic(), items));
  Poke("everywhere");
  const auto before = AtomReferences(items);

  for (std::size_t press = 1; press <= 2; ++press) {
    PressAndAwait(loops, press);
    const std::vector<std::size_t> expected(items.size(), press);
    ASSERT_TRUE(WaitFor([&] { return listener.Counts() == expected; })) << "press " << press;
  }
  Pump(300);

  for (DdeClient* loop : loops) {
    ASSERT_EQ(loop->Updates().size(), 2u);
    EXPECT_EQ(loop->Updates().back().bytes, "everywhere\0\0\0"s);
  }
  EXPECT_EQ(listener.Counts(), std::vector<std::size_t>(items.size(), 2));
  EXPECT_EQ(AtomReferences(items), before);
}

TEST_F(AdviseFanOutTest, StoppedLoopsAndEndedConversationsAreNotFed) {
  // "ChosenItem" has one loop only: an update posted for it after the stop
  // would leave a reference on its atom.  An ended conversation still
  // counted on "MyAdvise" would leave one there.
  const std::vector<std::string> items = {"MyAdvise", "MyRequest", "ChosenItem"};
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  DdeClient& stopped = AddLoop("ChosenItem");
  DdeClient& ended = AddLoop("MyAdvise");
  Listener listener;
  ASSERT_TRUE(listener.Start(Topic(), {"MyAdvise", "MyRequest"}));

  PressAndAwait({&client_, &stopped, &ended}, 1);
  ASSERT_TRUE(WaitFor([&] { return listener.Counts() == std::vector<std::size_t>{1, 1}; }));

  ASSERT_TRUE(stopped.StopAdvise("ChosenItem"));
  ended.Disconnect();
  Pump(100);
  const auto before = AtomReferences(items);
  PressAndAwait({&client_}, 2);
  ASSERT_TRUE(WaitFor([&] { return listener.Counts() == std::vector<std::size_t>{2, 2}; }));
  Pump(300);

  EXPECT_EQ(client_.Updates().size(), 2u);
  EXPECT_EQ(stopped.Updates().size(), 1u);
  EXPECT_EQ(ended.Updates().size(), 1u);
  EXPECT_EQ(listener.Counts(), (std::vector<std::size_t>{2, 2}));
  EXPECT_EQ(AtomReferences(items), before);
}

// A client whose window vanishes while a press feeds the loops: the library
// stops its pass at the post that fails and would skip every loop behind it,
// on that press and on every later one.  Wine feeds the newest loop first,
// so the loops are made oldest first: one behind the victim, the victim (a
// process of its own), then loops in front of it that each carry a large
// text, so the pass takes a while before it reaches the victim.  Once the
// press's first post has come, the server's thread is held, the victim is
// killed, and the server goes on: its post to the victim then fails for
// certain, as long as the update of the loop just in front of the victim
// has not come yet (else the pass was too quick to catch, and is tried
// again, longer).
class VanishingClientTest : public AdviseFanOutTest {
 protected:
  // Zumbrel writes its repair's counts at exit.
  void SetUp() override {
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath_);
    AdviseFanOutTest::SetUp();
  }

  void Restart() {
    clients_.clear();
    client_.Disconnect();
    server_.Close(kPatienceMs);
    ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath_);
    ASSERT_TRUE(StartServer());
    ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  }

  core::RepairCounts CloseAndReadCounts() {
    clients_.clear();
    client_.Disconnect();
    EXPECT_TRUE(server_.Close(kPatienceMs));
    std::ifstream file(countsPath_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    file.close();
    DeleteFileA(countsPath_.c_str());
    return core::ParseRepairCounts(text.str());
  }

  struct Round {
    bool caught = false;
    std::vector<DdeClient*> healthy;
    std::map<std::string, int> atomsBefore;  // the item's atom before the press
  };

  const std::string countsPath_ = [] {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "zumbrel-vanishing-counts-" + std::to_string(GetCurrentProcessId()) + ".txt";
  }();

  static HWND ClientWindow(const DdeClient& client) {
    CONVINFO info{};
    info.cb = sizeof(info);
    return DdeQueryConvInfo(client.conversation(), QID_SYNC, &info) != 0 ? info.hwnd : nullptr;
  }

  // Whether the loop's update waits in this thread's queue; looked at
  // once, since each look unpacks the update's data anew.
  static bool UpdateWaiting(const DdeClient& client) {
    MSG message;
    return PeekMessageA(&message, ClientWindow(client), WM_DDE_DATA, WM_DDE_DATA, PM_NOREMOVE | PM_NOYIELD) != FALSE;
  }

  // One press with `inFront` loops in front of the victim; the victim is
  // killed once the first post of the press has reached this thread.
  Round PressKillingTheVictim(Listener& victim, int inFront) {
    Round round;
    round.healthy.push_back(&AddLoop("MyAdvise"));  // the oldest: fed after the victim
    if (!victim.Start(Topic(), {"MyAdvise"})) return round;
    for (int i = 0; i < inFront; ++i) round.healthy.push_back(&AddLoop("MyAdvise"));
    DdeClient& justInFront = *round.healthy[1];
    Poke(LargeText(4 * 1024 * 1024));
    DataWindow();  // shown now, so the display does not run inside the press
    // A press that feeds every loop, the victim's too: the server knows its
    // client and predicts the copies for it from then on.
    PressAndAwait(round.healthy, 1);
    EXPECT_TRUE(WaitFor([&] { return victim.Counts() == std::vector<std::size_t>{1}; }));
    Pump(100);  // nothing left in the queue: the next posted message is the press's first
    round.atomsBefore = AtomReferences({"MyAdvise"});

    const DWORD serverThreadId = GetWindowThreadProcessId(form_, nullptr);
    const HANDLE serverThread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, serverThreadId);
    EXPECT_NE(serverThread, nullptr);
    Press(server::kCommand1Id);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, kPatienceMs, QS_POSTMESSAGE, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0);
    SuspendThread(serverThread);
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(serverThread, &context);  // returns once the thread has really stopped
    round.caught = !UpdateWaiting(justInFront);
    victim.Kill();
    ResumeThread(serverThread);
    CloseHandle(serverThread);
    return round;
  }
};

// A client killed between presses is found before the next press posts
// anything: every other loop gets each update once, and no post fails.
// Enough conversations that the server looks at their windows all at once.
TEST_F(VanishingClientTest, AClientKilledBetweenPressesIsEndedBeforeAnyPost) {
  ASSERT_TRUE(client_.StartAdvise("MyAdvise"));
  std::vector<DdeClient*> healthy = {&client_, &AddLoop("MyAdvise"), &AddLoop("MyRequest")};
  Listener victim;
  ASSERT_TRUE(victim.Start(Topic(), {"MyAdvise", "MyRequest"}));
  healthy.push_back(&AddLoop("MyAdvise"));  // newer than the victim's: fed before them
  PressAndAwait(healthy, 1);
  ASSERT_TRUE(WaitFor([&] { return victim.Counts() == std::vector<std::size_t>{1, 1}; }));

  victim.Kill();
  for (std::size_t press = 2; press <= 3; ++press) PressAndAwait(healthy, press);
  Pump(300);  // room for any update too many

  for (DdeClient* loop : healthy) EXPECT_EQ(loop->Updates().size(), 3u);
  const core::RepairCounts counts = CloseAndReadCounts();
  if (dde::RunningUnderWine()) {
    EXPECT_EQ(counts.at("server.failed"), 0u);
  }
}

TEST_F(VanishingClientTest, EveryOtherLoopGetsEveryUpdateExactlyOnce) {
  for (const int inFront : {8, 16, 32}) {
    SCOPED_TRACE("loops in front of the victim: " + std::to_string(inFront));
    Listener victim;
    const Round round = PressKillingTheVictim(victim, inFront);
    if (!round.caught) {
      // The pass reached the victim before it could be killed: again, longer.
      Restart();
      continue;
    }
    std::printf("caught with %d loops in front of the victim\n", inFront);
    for (DdeClient* loop : round.healthy) ASSERT_TRUE(loop->WaitForUpdates(2, kPatienceMs)) << "the victim's press";
    PressAndAwait(round.healthy, 3);
    Pump(300);  // room for any update too many
    for (DdeClient* loop : round.healthy) EXPECT_EQ(loop->Updates().size(), 3u);
    // Every reference a post took for its receivers came back, however far
    // the post got.
    EXPECT_EQ(AtomReferences({"MyAdvise"}), round.atomsBefore);
    const std::string text = "still serving";
    Poke(text);
    EXPECT_EQ(client_.Request("MyRequest"), text);
    // The post that failed is counted so, not as a loop without data.
    const core::RepairCounts counts = CloseAndReadCounts();
    if (dde::RunningUnderWine()) {
      EXPECT_EQ(counts.at("server.failed"), 1u);
      EXPECT_EQ(counts.at("server.warm_link"), 0u);
    }
    return;
  }
  FAIL() << "no press was caught before its post to the victim";
}

}  // namespace
}  // namespace e2e
