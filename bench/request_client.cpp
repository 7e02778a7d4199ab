// One client process of the long life: COUNT requests to the service's
// topic, one after another, until three in a row fail.  Its exit code is
// the number answered with exactly the TEXT expected.  Each process makes
// fewer requests than a client without the repair may receive replies
// under Wine (about 65,500 per process).
//   bench_request_client SERVICE COUNT TEXT

#include <cstdlib>
#include <string>

#include "bench/bench_protocol.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/window_probe.h"

int main(int argc, char** argv) {
  if (argc < 4) return 0;
  const std::string expected = argv[3];
  const long count = std::atol(argv[2]);
  e2e::DdeClient client;
  if (!client.ConnectWithin(argv[1], bench::kTopic, e2e::kPatienceMs)) return 0;
  client.SetTimeout(5000);
  long answered = 0;
  int failedInARow = 0;
  for (long i = 0; i < count && failedInARow < 3; ++i) {
    if (client.Request(bench::kRequestItem) == expected) {
      ++answered;
      failedInARow = 0;
    } else {
      ++failedInARow;
    }
  }
  return static_cast<int>(answered);
}
