// One press of "Advice" feeds every live advise loop exactly once, however
// the loops are spread over items, topics, conversations and processes, and
// gives back every reference it takes on the items' atoms.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/atom_references.h"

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
    process_.Kill();
    if (!resultFile_.empty()) DeleteFileA(resultFile_.c_str());
  }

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

}  // namespace
}  // namespace e2e
