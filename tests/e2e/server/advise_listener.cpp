// A second client process for the advise tests.  It opens one conversation
// per item named on its command line, starts an advise loop on each, and
// keeps a file that shows how many updates each loop has had:
//   advise_listener RESULT_FILE TOPIC ITEM...
// The file appears once every loop runs, one line per loop: "COUNT BYTES",
// BYTES being the size of the last update.  It says "failed" when a loop
// could not be started.  The listener ends when the test ends it, or after
// two minutes at the latest.

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/contract.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/window_probe.h"

namespace {

constexpr DWORD kLifetimeMs = 120000;

// Written beside the file and moved over it, so a reader never sees half.
// The move fails while a reader has the file open (Wine replaces no open
// file): false then, and the caller publishes again on its next turn.
bool Publish(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  return MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

std::string Report(const std::vector<std::unique_ptr<e2e::DdeClient>>& clients) {
  std::string text;
  for (const auto& client : clients) {
    const auto& updates = client->Updates();
    text += std::to_string(updates.size()) + " " +
            std::to_string(updates.empty() ? 0 : updates.back().bytes.size()) + "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string resultFile = argv[1];
  const char* topic = argv[2];

  std::vector<std::unique_ptr<e2e::DdeClient>> clients;
  for (int i = 3; i < argc; ++i) {
    auto client = std::make_unique<e2e::DdeClient>();
    if (!client->ConnectWithin(core::kServiceName.data(), topic, e2e::kPatienceMs) ||
        !client->StartAdvise(argv[i])) {
      Publish(resultFile, "failed\n");
      return 1;
    }
    clients.push_back(std::move(client));
  }

  std::string published;
  const DWORD start = GetTickCount();
  for (;;) {
    std::string now = Report(clients);
    if (now != published && Publish(resultFile, now)) published = std::move(now);
    if (GetTickCount() - start >= kLifetimeMs) break;
    e2e::Pump(20);
  }
  return 0;
}
