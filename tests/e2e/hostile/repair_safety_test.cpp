// Zumbrel's repair of Wine's leaks frees blocks Wine has forgotten, never
// one it still holds, whatever a client does around the copies it predicts:
// a reply whose post fails, then a message that looks exactly like the
// copy, in Zumbrel's own loop or in one it does not own (a modal loop, run
// by the test probe); a client gone in the middle of its requests; a client inside
// Zumbrel's own process; a warm link.  Each case runs in a Zumbrel of its
// own with Wine's warnings on memory handles written to a log, which must
// show no free of an invalid handle but the one the probe makes on purpose
// (proof that the log is on).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/repair_counts.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"
#include "tests/e2e/hostile/raw_dde_client.h"
#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/scoped_environment.h"

namespace e2e {
namespace {

constexpr const char* kText = "the text every reply carries";

std::string TempFile(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name + "-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Lines of Wine's log where a block was freed that was no block (any more).
int InvalidFrees(const std::string& log) {
  int count = 0;
  for (std::size_t at = log.find("Free invalid handle"); at != std::string::npos;
       at = log.find("Free invalid handle", at + 1)) {
    ++count;
  }
  return count;
}

ATOM Atom(const char* name) { return GlobalAddAtomA(name); }
UINT_PTR Handle(HGLOBAL block) { return reinterpret_cast<UINT_PTR>(block); }

struct Scene {
  RawDdeClient& raw;
  ProcessMeter& meter;
  DWORD server;
  HWND advice;
};

// The raw client's first request, answered; its reply's bytes are what the
// library's copy of the next reply holds after the header.
std::string FirstReply(RawDdeClient& raw) {
  EXPECT_TRUE(raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest")));
  EXPECT_TRUE(raw.WaitForReply(WM_DDE_DATA, kPatienceMs));
  for (const RawReply& reply : raw.Replies()) {
    if (reply.message == WM_DDE_DATA) return reply.data;
  }
  return {};
}

// The copy of a request's reply: the response bit, CF_TEXT, the bytes.
std::string LikeTheCopy(const std::string& reply) { return std::string("\x00\x10\x01\x00", 4) + reply; }

// The client's window goes after one request; its second request is then
// copied for a post that fails, and Wine frees that copy itself.  The next
// message received takes the copy's entry and holds what the copy held.
void FailedRequestThen(Scene& s, UINT message) {
  const std::string copy = LikeTheCopy(FirstReply(s.raw));
  s.raw.VanishLeavingPostsBehind();
  s.raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest"));
  if (message == WM_DDE_EXECUTE) {
    s.raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(BlockOf(copy))));
  } else {
    s.raw.PostPacked(message, Handle(BlockOf(copy)), Atom(message == WM_DDE_POKE ? "MyPoke" : "MyRequest"));
  }
}

struct SafetyCase {
  const char* name;
  void (*run)(Scene& scene);
  const char* counted;     // a count the case must raise; null when timing decides
  const char* notCounted;  // a count it must leave at 0
};

const SafetyCase kCases[] = {
    {"a failed request post, then an execute like its copy",
     [](Scene& s) { FailedRequestThen(s, WM_DDE_EXECUTE); }, "server.failed", "server.abandoned"},
    {"a failed request post, then a poke like its copy",
     [](Scene& s) { FailedRequestThen(s, WM_DDE_POKE); }, "server.failed", "server.abandoned"},
    {"a failed request post, then data like its copy",
     [](Scene& s) { FailedRequestThen(s, WM_DDE_DATA); }, "server.failed", "server.abandoned"},
    {"a failed request post and the next message, both taken by a loop Zumbrel does not own",
     [](Scene& s) {
       const std::string copy = LikeTheCopy(FirstReply(s.raw));
       s.raw.VanishLeavingPostsBehind();
       EXPECT_TRUE(s.meter.RunForeignLoopWhile(s.server, [&] {
         s.raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest"));
         s.raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(BlockOf(copy))));
       }));
     },
     "server.abandoned", "server.failed"},
    {"a client gone in the middle of its requests",
     [](Scene& s) {
       const std::string copy = LikeTheCopy(FirstReply(s.raw));
       for (int i = 0; i < 20; ++i) s.raw.PostPacked(WM_DDE_REQUEST, CF_TEXT, Atom("MyRequest"));
       s.raw.VanishLeavingPostsBehind();
       s.raw.Post(WM_DDE_EXECUTE, static_cast<LPARAM>(Handle(BlockOf(copy))));
     },
     nullptr, "server.abandoned"},
    {"a client in the server's own process",
     [](Scene& s) {
       EXPECT_EQ(s.meter.RequestsFromInside(s.server, Service(), Topic(), "MyRequest"), std::optional<bool>(true));
     },
     "server.skipped_own_process", "server.failed"},
    {"a warm link",
     [](Scene& s) {
       ASSERT_TRUE(s.raw.PostPacked(WM_DDE_ADVISE, Handle(AdviseOptions(CF_TEXT, false, true)), Atom("MyAdvise")));
       ASSERT_TRUE(s.raw.WaitForReply(WM_DDE_ACK, kPatienceMs));
       PostMessageA(s.advice, BM_CLICK, 0, 0);
       ASSERT_TRUE(s.raw.WaitForReply(WM_DDE_DATA, kPatienceMs));
     },
     "server.warm_link", "server.failed"},
};

TEST(RepairSafetyTest, NothingWineStillHoldsIsFreed) {
  if (!dde::RunningUnderWine()) GTEST_SKIP() << "the repair works only under Wine";
  const std::string countsPath = TempFile("zumbrel-safety-counts");
  const std::string logPath = TempFile("zumbrel-safety-log");
  for (const SafetyCase& c : kCases) {
    SCOPED_TRACE(c.name);
    DeleteFileA(countsPath.c_str());
    Process server;
    ProcessMeter meter(BesideTests("handle_probe.dll"));
    DdeClient client;
    HWND form = nullptr;
    {
      ScopedEnvironment counts(dde::kRepairCountsVariable, countsPath);
      form = StartZumbrelWithWineLog(server, logPath, "warn+globalmem");
    }
    ASSERT_NE(form, nullptr) << "Zumbrel did not come up serving";
    ASSERT_TRUE(client.ConnectWithin(Service(), Topic(), kPatienceMs));
    ASSERT_EQ(client.Poke("MyPoke", kText), static_cast<DWORD>(DDE_FACK));
    {
      RawDdeClient raw;
      ASSERT_TRUE(raw.Initiate(server.id(), Service(), Topic()));
      Scene scene{raw, meter, server.id(), GetDlgItem(form, server::kCommand1Id)};
      c.run(scene);
      // Handled after the case's messages: the server still answers.
      EXPECT_EQ(client.Request("MyRequest"), kText);
      Pump(100);
    }
    ASSERT_TRUE(meter.FreesABlockTwice(server.id()));
    client.Disconnect();
    EXPECT_TRUE(server.Close(kPatienceMs));
    const core::RepairCounts counts = core::ParseRepairCounts(ReadFile(countsPath));
    const std::string log = ReadFile(logPath);
    EXPECT_EQ(InvalidFrees(log), 1) << "only the probe's own double free:\n" << log.substr(0, 4000);
    if (c.counted != nullptr) {
      EXPECT_GE(counts.count(c.counted) ? counts.at(c.counted) : 0, 1u) << c.counted;
    }
    EXPECT_EQ(counts.count(c.notCounted) ? counts.at(c.notCounted) : 99, 0u) << c.notCounted;
    std::printf("%s:", c.name);
    for (const auto& [name, value] : counts) std::printf(" %s %llu", name.c_str(), static_cast<unsigned long long>(value));
    std::printf("\n");
  }
  DeleteFileA(countsPath.c_str());
  DeleteFileA(logPath.c_str());
}

}  // namespace
}  // namespace e2e
