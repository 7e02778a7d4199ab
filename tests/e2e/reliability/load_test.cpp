// Sixteen client processes at once against one Zumbrel: every transaction
// answered as the contract says, every loop fed once per press of "Advice",
// and the server's own buttons answered all the while.  Figures go to the
// test's output; nothing depends on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/reliability/load_text.h"
#include "tests/e2e/reliability/reliability_fixture.h"

namespace e2e {
namespace {

constexpr int kClients = 16;
// 16 x 1,500 transactions and their updates stay well below the 32,768
// requests after which a server process under Wine runs out of handles.
constexpr int kTransactionsEach = 1500;
constexpr int kMostPresses = 300;
constexpr DWORD kLoadLimitMs = 200000;

// A folder of its own for the clients' result files.
class ResultFolder {
 public:
  ResultFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "zumbrel-load-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ResultFolder() {
    for (const std::string& file : written_) DeleteFileA(file.c_str());
    RemoveDirectoryA(path_.c_str());
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) {
    written_.push_back(path_ + "\\" + name);
    return written_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> written_;
};

std::string ReadAll(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Figures(std::vector<DWORD> ms) {
  if (ms.empty()) return "none";
  std::sort(ms.begin(), ms.end());
  return std::to_string(ms.size()) + " times, median " + std::to_string(ms[ms.size() / 2]) + " ms, longest " +
         std::to_string(ms.back()) + " ms";
}

class LoadTest : public ReliabilityTest {
 protected:
  // The data window's text, bounded.  A poke that changes whether the text
  // wraps replaces the control, so a handle that has just gone is looked up
  // again; one that is there and does not answer is a failure.
  std::optional<std::string> ReadDataWindow() const {
    for (int attempt = 0; attempt < 10; ++attempt) {
      HWND data = Control(server::kText1Id);
      if (auto text = TextWithin(data, kPatienceMs)) return text;
      if (IsWindow(data)) return std::nullopt;
    }
    return std::nullopt;
  }
};

TEST_F(LoadTest, SixteenClientsAreAllAnsweredAndEveryLoopIsFedOncePerPress) {
  ResultFolder folder;
  NamedEvent go(EventName("go"));
  NamedEvent pressed(EventName("pressed"));
  std::vector<NamedEvent> ready, done;
  std::vector<Process> clients;
  for (int id = 0; id < kClients; ++id) {
    ready.emplace_back(EventName("ready." + std::to_string(id)));
    done.emplace_back(EventName("done." + std::to_string(id)));
    folder.File("client-" + std::to_string(id) + ".txt");
    clients.push_back(StartClient("load " + std::to_string(id) + " " + std::to_string(kTransactionsEach) + " " +
                                  Events() + " " + folder.path()));
    ASSERT_TRUE(clients.back());
  }
  const std::string pressesFile = folder.File("presses.txt");
  auto all = [](const std::vector<NamedEvent>& events) {
    return std::all_of(events.begin(), events.end(), [](const NamedEvent& e) { return e.IsSet(); });
  };
  // Every client has set the event, or has ended without it.
  auto settled = [&](const std::vector<NamedEvent>& events) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (!events[i].IsSet() && clients[i].Running()) return false;
    }
    return true;
  };
  WaitFor([&] { return settled(ready); }, 60000);
  ASSERT_TRUE(all(ready)) << "not every client has its loop open";
  ASSERT_TRUE(AdviceEnabled());

  const DWORD start = GetTickCount();
  go.Set();
  // "Advice" is pressed, and the data window read, while the load runs;
  // both must be handled within the bound, every time.
  int presses = 0;
  std::vector<DWORD> pressMs, readMs;
  bool answering = true;
  auto press = [&] {
    const DWORD at = GetTickCount();
    answering = PressAndWait(server::kCommand1Id);
    EXPECT_TRUE(answering) << "press " << presses + 1 << " not handled, " << GetTickCount() - start << " ms in";
    pressMs.push_back(GetTickCount() - at);
    ++presses;
  };
  while (answering && !settled(done) && presses < kMostPresses && GetTickCount() - start < kLoadLimitMs) {
    Pump(200);
    press();
    const DWORD at = GetTickCount();
    const auto text = ReadDataWindow();
    answering = answering && text.has_value();
    EXPECT_TRUE(text.has_value()) << "the data window did not answer, " << GetTickCount() - start << " ms in";
    if (!text) break;
    readMs.push_back(GetTickCount() - at);
    EXPECT_TRUE(ParseLoadText(*text).has_value() || text->empty()) << "data window: " << text->substr(0, 40);
  }
  WaitFor([&] { return settled(done); }, kLoadLimitMs);
  const bool finished = all(done);
  const DWORD loadMs = GetTickCount() - start;
  press();  // one with every client idle
  {
    std::ofstream count(pressesFile);
    count << presses << "\n";
  }
  pressed.Set();
  EXPECT_TRUE(finished) << "not every client finished its transactions";

  int failed = 0;
  for (int id = 0; id < kClients; ++id) {
    Process& client = clients[static_cast<std::size_t>(id)];
    const bool ended = client.WaitForExit(kPatienceMs);
    EXPECT_TRUE(ended) << "client " << id << " hangs";
    const std::string report = ReadAll(folder.path() + "\\client-" + std::to_string(id) + ".txt");
    std::printf("%s", report.c_str());
    if (!ended || client.ExitCode() != 0) ++failed;
    EXPECT_EQ(client.ExitCode(), 0u) << report;
  }
  std::printf("load: %d clients x %d transactions in %lu ms; %d presses of Advice, each handled in %s; "
              "data window read %s\n",
              kClients, kTransactionsEach, loadMs, presses, Figures(pressMs).c_str(), Figures(readMs).c_str());
  EXPECT_EQ(failed, 0);

  // Still serving as before: a request, an execute and the window state.
  const auto reply = client_.Request("MyRequest");
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(ParseLoadText(*reply).has_value()) << reply->substr(0, 40);
  EXPECT_TRUE(IsWindowVisible(form_));
  EXPECT_EQ(client_.Execute("NORMAL"), static_cast<DWORD>(DDE_FACK));
  EXPECT_TRUE(WaitFor([&] { return Normal(); }));
}

}  // namespace
}  // namespace e2e
