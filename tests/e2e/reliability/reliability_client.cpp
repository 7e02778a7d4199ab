// A DDE client of Zumbrel that the reliability tests start as a separate
// process, many at once or to be killed half way.
//   reliability_client load ID TRANSACTIONS EVENTS FOLDER
//     holds an advise loop on a second conversation, signals EVENTS.ready.ID,
//     waits for EVENTS.go, runs TRANSACTIONS mixed requests, pokes and
//     executes, checks every answer and signals EVENTS.done.ID.  Once
//     EVENTS.pressed is set, FOLDER\presses.txt tells how often "Advice" was
//     pressed, and the loop must have had exactly that many updates.  Writes
//     its figures and failures to FOLDER\client-ID.txt; exit code 0 when
//     nothing failed.
//   reliability_client hold-loop EVENTS         an advise loop, then waits
//   reliability_client poke-loop BYTES EVENTS   pokes of BYTES, one after another
//   reliability_client request-loop EVENTS      requests, one after another
// The last three signal EVENTS.ready and run until they are killed (at most
// two minutes).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/contract.h"
#include "dde/data.h"
#include "tests/e2e/reliability/load_text.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/named_event.h"
#include "tests/e2e/support/window_probe.h"

namespace {

using namespace std::string_literals;
using e2e::DdeClient;

constexpr DWORD kRunLimitMs = 120000;
const char* const kService = core::kServiceName.data();
const char* const kTopic = core::kTopicName.data();

enum class Kind { Request, Poke, Execute, RefusedExecute, RequestOtherItem, PokeOtherItem };

struct Weighted {
  Kind kind;
  int weight;
  const char* name;
};

// Mostly what a client does all day, and now and then what the server must refuse.
constexpr Weighted kMix[] = {
    {Kind::Request, 8, "request"},         {Kind::Poke, 6, "poke"},
    {Kind::Execute, 3, "execute"},         {Kind::RefusedExecute, 1, "refused execute"},
    {Kind::RequestOtherItem, 1, "request of MyPoke"}, {Kind::PokeOtherItem, 1, "poke to MyRequest"},
};

// Mostly NORMAL, in any letter case: a change of window state costs Wine
// some 20 ms, so MAX and MIN come now and then, and every poke and
// NORMAL after them changes the state back.
const std::string kCommands[] = {"NORMAL", "normal", "Normal", "NORMAL", "nOrMaL", "NORMAL", "normal", "Normal",
                                 "MAX",    "min"};
const std::string kRefusedCommands[] = {"MAXIMIZE", " MIN", "NORMAL\r\n", "\0MAX"s, "MAXI"};

// Every 100th poke is large enough that the data window stops wrapping words.
constexpr std::size_t kLargeBody = 70000;

class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
  unsigned Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

 private:
  unsigned state_;
};

std::string Hex(UINT value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

// The start of a text that is not what it should be, for the report.
std::string Excerpt(const std::string& bytes) {
  std::string shown = bytes.substr(0, 40);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < ' ') c = '.';
  }
  return "\"" + shown + "\" (" + std::to_string(bytes.size()) + " bytes)";
}

class LoadRun {
 public:
  LoadRun(int id, int transactions) : id_(id), transactions_(transactions), random_(static_cast<unsigned>(id)) {}

  void Run(DdeClient& client) {
    const DWORD start = GetTickCount();
    // A poke first, so every request finds a text of some poke.
    Transaction(client, Kind::Poke, 0);
    for (int n = 1; n < transactions_; ++n) Transaction(client, Pick(), n);
    elapsedMs_ = GetTickCount() - start;
  }

  void Fail(const std::string& what) {
    ++failures_;
    if (notes_.size() < 10) notes_.push_back(what);
  }

  int failures() const { return failures_; }
  DWORD elapsedMs() const { return elapsedMs_; }
  DWORD slowestMs() const { return slowestMs_; }
  const std::map<std::string, int>& counts() const { return counts_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  Kind Pick() {
    int total = 0;
    for (const Weighted& w : kMix) total += w.weight;
    int roll = static_cast<int>(random_.Next() % static_cast<unsigned>(total));
    for (const Weighted& w : kMix) {
      if ((roll -= w.weight) < 0) return w.kind;
    }
    return Kind::Request;
  }

  std::string NextText() {
    ++sequence_;
    const std::size_t body = sequence_ % 100 == 0 ? kLargeBody : random_.Next() % 200;
    return e2e::LoadText(id_, sequence_, body);
  }

  void Transaction(DdeClient& client, Kind kind, int n) {
    const char* name = "";
    for (const Weighted& w : kMix) {
      if (w.kind == kind) name = w.name;
    }
    ++counts_[name];
    const std::string at = "transaction " + std::to_string(n) + " (" + name + "): ";
    const DWORD start = GetTickCount();
    const std::string problem = Check(client, kind);
    slowestMs_ = std::max<DWORD>(slowestMs_, GetTickCount() - start);
    if (!problem.empty()) Fail(at + problem);
  }

  // What went wrong, or nothing.
  std::string Check(DdeClient& client, Kind kind) {
    DWORD word = 0;
    switch (kind) {
      case Kind::Request:
        return CheckReply(client.Request("MyRequest"), client.LastError());
      case Kind::Poke: {
        const std::string text = NextText();
        if (client.Poke("MyPoke", text) != DDE_FACK) return "not taken, error " + Hex(client.LastError());
        lastTaken_ = sequence_;
        return {};
      }
      case Kind::Execute: {
        const std::string& command = kCommands[random_.Next() % std::size(kCommands)];
        if (client.Execute(command) != DDE_FACK) return command + " refused, error " + Hex(client.LastError());
        return {};
      }
      case Kind::RefusedExecute: {
        const std::string& command = kRefusedCommands[random_.Next() % std::size(kRefusedCommands)];
        if (client.Transact(XTYP_EXECUTE, nullptr, 0, command, &word) != nullptr) return "taken";
        return Refused(client.LastError());
      }
      case Kind::RequestOtherItem: {
        dde::DataHandle reply(client.Transact(XTYP_REQUEST, "MyPoke", CF_TEXT, {}, nullptr));
        if (reply) return "answered";
        return Refused(client.LastError());
      }
      case Kind::PokeOtherItem:
        // The library reports a refused poke as done; only the word tells.
        if (client.Transact(XTYP_POKE, "MyRequest", CF_TEXT, NextText(), &word) == nullptr) {
          return "no answer, error " + Hex(client.LastError());
        }
        return (word & DDE_FACK) != 0 ? "taken" : "";
    }
    return "unknown kind";
  }

  static std::string Refused(UINT error) {
    return error == DMLERR_NOTPROCESSED ? "" : "no answer, error " + Hex(error);
  }

  // The reply is a whole text of some poke: this client's own last one, or
  // another client's, never older than one seen before.
  std::string CheckReply(const std::optional<std::string>& reply, UINT error) {
    if (!reply) return "no reply, error " + Hex(error);
    const auto mark = e2e::ParseLoadText(*reply);
    if (!mark) return "not a whole text: " + Excerpt(*reply);
    if (mark->writer == id_ && mark->sequence != lastTaken_) {
      return "own text " + std::to_string(mark->sequence) + ", last taken " + std::to_string(lastTaken_);
    }
    int& seen = newestSeen_[mark->writer];
    if (mark->sequence < seen) {
      return "text " + std::to_string(mark->sequence) + " of writer " + std::to_string(mark->writer) +
             " after " + std::to_string(seen);
    }
    seen = mark->sequence;
    return {};
  }

  int id_;
  int transactions_;
  Random random_;
  int sequence_ = 0;
  int lastTaken_ = 0;
  std::map<int, int> newestSeen_;
  std::map<std::string, int> counts_;
  int failures_ = 0;
  std::vector<std::string> notes_;
  DWORD elapsedMs_ = 0;
  DWORD slowestMs_ = 0;
};

bool WaitForEvent(const e2e::NamedEvent& event, DWORD timeoutMs) {
  return e2e::WaitFor([&] { return event.IsSet(); }, timeoutMs);
}

// Every update carries the text of some poke (or, before the first poke,
// the empty-window notice) and the three zero bytes.
void CheckUpdates(const DdeClient& loop, std::size_t presses, LoadRun& run) {
  if (loop.Updates().size() != presses) {
    run.Fail(std::to_string(loop.Updates().size()) + " updates for " + std::to_string(presses) + " presses");
  }
  for (const e2e::AdviseUpdate& update : loop.Updates()) {
    const std::string& bytes = update.bytes;
    const bool closed = bytes.size() >= 3 && bytes.compare(bytes.size() - 3, 3, "\0\0\0"s) == 0;
    const std::string text = closed ? bytes.substr(0, bytes.size() - 3) : std::string();
    if (!closed || (text != core::kEmptyWindowReply && !e2e::ParseLoadText(text))) {
      run.Fail("update not a whole text: " + Excerpt(bytes));
    }
  }
}

int ReadCount(const std::string& file) {
  int count = -1;
  if (FILE* in = std::fopen(file.c_str(), "r")) {
    if (std::fscanf(in, "%d", &count) != 1) count = -1;
    std::fclose(in);
  }
  return count;
}

int Load(int id, int transactions, const std::string& events, const std::string& folder) {
  LoadRun run(id, transactions);
  DdeClient loop;
  DdeClient client;
  // Loops on two items, so both are fed by one press.
  const char* loopItem = id % 2 == 0 ? "MyAdvise" : "MyRequest";
  if (!loop.ConnectWithin(kService, kTopic, e2e::kPatienceMs) || !loop.StartAdvise(loopItem) ||
      !client.ConnectWithin(kService, kTopic, e2e::kPatienceMs)) {
    run.Fail("could not connect and start the loop, error " + Hex(loop.LastError()));
  } else {
    e2e::NamedEvent(events + ".ready." + std::to_string(id)).Set();
    if (!WaitForEvent(e2e::NamedEvent(events + ".go"), kRunLimitMs)) {
      run.Fail("no go");
    } else {
      run.Run(client);
      e2e::NamedEvent(events + ".done." + std::to_string(id)).Set();
      if (!WaitForEvent(e2e::NamedEvent(events + ".pressed"), kRunLimitMs)) run.Fail("presses never ended");
      const int presses = ReadCount(folder + "\\presses.txt");
      if (presses < 0) run.Fail("no count of presses");
      loop.WaitForUpdates(static_cast<std::size_t>(std::max(presses, 0)), e2e::kPatienceMs);
      e2e::Pump(300);  // a second update of one press would show by now
      CheckUpdates(loop, static_cast<std::size_t>(std::max(presses, 0)), run);
    }
  }

  const std::string resultFile = folder + "\\client-" + std::to_string(id) + ".txt";
  if (FILE* out = std::fopen(resultFile.c_str(), "w")) {
    std::fprintf(out, "client %d: %d transactions in %lu ms (slowest %lu ms), %zu updates, %d failures\n", id,
                 transactions, run.elapsedMs(), run.slowestMs(), loop.Updates().size(), run.failures());
    for (const auto& [name, count] : run.counts()) std::fprintf(out, "  %s: %d\n", name.c_str(), count);
    for (const std::string& note : run.notes()) std::fprintf(out, "  FAILED %s\n", note.c_str());
    std::fclose(out);
  }
  return run.failures() == 0 ? 0 : 1;
}

// The victims: they say they are under way, then keep going until killed.
int Victim(const std::string& mode, std::size_t bytes, const std::string& events) {
  DdeClient client;
  client.SetTimeout(kRunLimitMs);
  if (!client.ConnectWithin(kService, kTopic, e2e::kPatienceMs)) return 2;
  if (mode == "hold-loop" && !client.StartAdvise("MyAdvise")) return 2;
  e2e::NamedEvent(events + ".ready").Set();
  const DWORD start = GetTickCount();
  for (int n = 1; GetTickCount() - start < kRunLimitMs; ++n) {
    if (mode == "hold-loop") e2e::Pump(100);
    if (mode == "poke-loop") client.Poke("MyPoke", e2e::LoadText(90, n, bytes));
    if (mode == "request-loop") client.Request("MyRequest");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "load") {
    return Load(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), args[3], args[4]);
  }
  if (args.size() == 2 && (args[0] == "hold-loop" || args[0] == "request-loop")) return Victim(args[0], 0, args[1]);
  if (args.size() == 3 && args[0] == "poke-loop") {
    return Victim(args[0], std::strtoul(args[1].c_str(), nullptr, 10), args[2]);
  }
  std::fputs("usage: see reliability_client.cpp\n", stderr);
  return 2;
}
