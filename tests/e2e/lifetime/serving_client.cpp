// A client of Zumbrel that the lifetime tests start as a separate process:
// one process of ours can take only so many replies under Wine, so a long
// run is spread over several of these.
//   serving_client REQUESTS EXECUTES TEXT
// Runs REQUESTS requests of "MyRequest", each of which must return TEXT,
// with EXECUTES executes of "NORMAL" spread among them; prints what failed
// and exits with the number of failures (0: every answer was right).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/contract.h"
#include "tests/e2e/support/dde_client.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: serving_client REQUESTS EXECUTES TEXT\n");
    return 2;
  }
  const long requests = std::atol(argv[1]);
  const long executes = std::atol(argv[2]);
  const std::string text = argv[3];

  e2e::DdeClient client;
  if (!client.ConnectWithin(core::kServiceName.data(), core::kTopicName.data(), 20000)) {
    std::fprintf(stderr, "no connection\n");
    return 1;
  }
  long failed = 0;
  long executed = 0;
  for (long i = 0; i < requests; ++i) {
    const auto reply = client.Request(core::kRequestItem.data());
    if (reply != text) {
      if (++failed <= 10) std::fprintf(stderr, "request %ld: %s\n", i, reply ? reply->c_str() : "(none)");
    }
    // Executes spread evenly over the requests.
    for (; executed < executes && executed * requests <= i * executes; ++executed) {
      if (client.Execute("NORMAL") != DDE_FACK && ++failed <= 10) std::fprintf(stderr, "execute %ld refused\n", executed);
    }
  }
  for (; executed < executes; ++executed) {
    if (client.Execute("NORMAL") != DDE_FACK) ++failed;
  }
  std::printf("%ld requests, %ld executes, %ld failed\n", requests, executes, failed);
  return static_cast<int>(failed > 100 ? 100 : failed);
}
