#include "core/monitor_view.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace core::monitor;

constexpr std::uint64_t kClient = 0x100, kServer = 0x200, kOther = 0x300;

Message Of(Kind kind, Origin origin, std::uint64_t from, std::uint64_t to, const char* first = nullptr,
           const char* second = nullptr) {
  Message message;
  message.kind = kind;
  message.origin = origin;
  message.senderWindow = from;
  message.receiverWindow = to;
  const std::map<std::uint64_t, std::uint32_t> pids = {{kClient, 10}, {kServer, 20}, {kOther, 30}};
  message.senderPid = pids.at(from);
  message.receiverPid = pids.at(to);
  message.receiverProgram = to == kServer ? "server.exe" : to == kClient ? "client.exe" : "other.exe";
  // Each name its own atom.
  if (first) message.first = {0xC000u + static_cast<unsigned char>(first[0]), first};
  if (second) message.second = {0xC100u + static_cast<unsigned char>(second[0]), second};
  return message;
}

Message Initiate(std::uint64_t to, const char* service = "Svc") {
  return Of(Kind::kInitiate, Origin::kSent, kClient, to, service, "Top");
}
Message InitiateAck() { return Of(Kind::kAck, Origin::kSent, kServer, kClient, "Svc", "Top"); }
Message Posted(Kind kind, std::uint64_t from, std::uint64_t to, const char* item = nullptr) {
  return Of(kind, Origin::kPosted, from, to, item);
}

// The lines' kinds and conversation numbers, in the order they came out.
std::string Shape(const std::vector<std::string>& lines) {
  std::string shape;
  for (const std::string& line : lines) {
    const std::size_t kindStart = line.find(' ', line.find(' ') + 1) + 1;
    shape += line.substr(kindStart, line.find(' ', kindStart) - kindStart);
    const std::size_t hash = line.find(" #");
    if (hash != std::string::npos) shape += line.substr(hash + 1, line.find(' ', hash + 1) - hash - 1);
    const std::size_t reached = line.find("reached=");
    if (reached != std::string::npos) shape += "x" + line.substr(reached + 8);
    shape += ' ';
  }
  return shape;
}

struct Watch {
  explicit Watch(Filter filter = {}) : view(std::move(filter), false, [](std::uint32_t pid) {
    return pid == 10 ? std::string("client.exe") : std::string();
  }, {}) {}
  void Add(const Message& message, std::uint64_t nowMs = 0) {
    for (std::string& line : view.Add(message, 0, nowMs)) lines.push_back(std::move(line));
  }
  std::string Finish() {
    for (std::string& line : view.Flush()) lines.push_back(std::move(line));
    return Shape(lines);
  }
  MonitorView view;
  std::vector<std::string> lines;
};

// A broadcast reaching three windows, the server answering in between,
// then a request, its reply, Wine's late ACK and both TERMINATEs.
void Conversation(Watch& run) {
  run.Add(Initiate(kOther));
  run.Add(Initiate(kServer));
  run.Add(InitiateAck());
  run.Add(Initiate(kClient));
  run.Add(Posted(Kind::kRequest, kClient, kServer, "Item"));
  run.Add(Posted(Kind::kData, kServer, kClient, "Item"));
  run.Add(Posted(Kind::kAck, kServer, kClient, "Item"));
  run.Add(Posted(Kind::kTerminate, kClient, kServer));
  run.Add(Posted(Kind::kTerminate, kServer, kClient));
}

TEST(MonitorView, ABroadcastIsOneLineBeforeWhatCameDuringIt) {
  Watch run;
  Conversation(run);
  EXPECT_EQ(run.Finish(), "INITIATEx3 ACK#1 REQUEST#1 DATA#1 ACK#1 TERMINATE#1 TERMINATE#1 ");
  EXPECT_NE(run.lines[0].find(" client.exe:10:0x100 -> * app=Svc topic=Top reached=3"), std::string::npos);
  EXPECT_NE(run.lines[1].find(" server.exe:20:0x200 -> client.exe:10:0x100 #1"), std::string::npos)
      << "a sender's program learnt from what it received: " << run.lines[1];
}

TEST(MonitorView, ABroadcastEndsWhenQuietOrWhenAnotherBegins) {
  Watch run;
  run.Add(Initiate(kServer), 1000);
  EXPECT_TRUE(run.view.Tick(1000 + kInitiateQuietMs - 1).empty());
  EXPECT_EQ(Shape(run.view.Tick(1000 + kInitiateQuietMs)), "INITIATEx1 ");
  run.Add(Initiate(kServer, "A"));
  run.Add(Initiate(kServer, "B"));
  EXPECT_EQ(run.Finish(), "INITIATEx1 INITIATEx1 ");
}

TEST(MonitorView, ConversationsAreNumberedUntilBothSidesTerminate) {
  Watch run;
  Conversation(run);
  run.Add(Posted(Kind::kRequest, kClient, kServer, "Again"));  // begun before, seen anew
  run.Add(InitiateAck());
  run.Add(Posted(Kind::kPoke, kClient, kServer, "P"));
  EXPECT_EQ(run.Finish(), "INITIATEx3 ACK#1 REQUEST#1 DATA#1 ACK#1 TERMINATE#1 TERMINATE#1 REQUEST#2 ACK#3 POKE#3 ");
  EXPECT_NE(run.view.summary().Text().find("conversations 3\n"), std::string::npos);
}

TEST(MonitorView, FiltersPickConversationsItemsAndProcesses) {
  struct Case {
    Filter filter;
    std::string shape;
  };
  const Case cases[] = {
      {{"svc", std::nullopt, std::nullopt, std::nullopt},
       "INITIATEx3 ACK#1 REQUEST#1 DATA#1 ACK#1 TERMINATE#1 TERMINATE#1 "},
      {{"Other", std::nullopt, std::nullopt, std::nullopt}, ""},
      {{std::nullopt, "TOP", std::nullopt, std::nullopt},
       "INITIATEx3 ACK#1 REQUEST#1 DATA#1 ACK#1 TERMINATE#1 TERMINATE#1 "},
      {{std::nullopt, std::nullopt, "item", std::nullopt}, "REQUEST#1 DATA#1 ACK#1 "},
      {{std::nullopt, std::nullopt, std::nullopt, 30}, "INITIATEx3 "},
      {{std::nullopt, std::nullopt, std::nullopt, 99}, ""},
  };
  for (const Case& c : cases) {
    Watch run(c.filter);
    Conversation(run);
    EXPECT_EQ(run.Finish(), c.shape);
  }
}

TEST(MonitorView, SummaryCountsWhatWasShown) {
  Watch run;
  Conversation(run);
  Message poke = Posted(Kind::kPoke, kClient, kServer, "Item");  // after both TERMINATEs: a conversation anew
  poke.hasData = true;
  poke.wholeSize = 1000;
  run.Add(poke);
  run.Finish();
  run.view.summary().Lost(2);
  EXPECT_EQ(run.view.summary().Text(),
            "conversations 2\nmessages 8 (INITIATE 1, TERMINATE 2, ACK 2, DATA 1, REQUEST 1, POKE 1)\n"
            "bytes 1000\nrecords lost 2\n");
}

}  // namespace
