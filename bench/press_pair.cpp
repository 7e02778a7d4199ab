#include "bench/press_pair.h"

#include "bench/bench_protocol.h"
#include "client/client_ids.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {

std::string StartPressPair(PressPair& pair) {
  if (!StartReference(pair.reference) || !pair.quorla.Start()) return "the reference server or Quorla did not come up";
  e2e::QuorlaDriver& quorla = pair.quorla;
  quorla.Press(client::kCommand1Id);
  quorla.WaitIdle(e2e::kPatienceMs);
  quorla.SetText(client::kText1Id, kReferenceService);
  quorla.SetText(client::kText2Id, kTopic);
  quorla.Pick(kRequestItem);
  quorla.WaitIdle(e2e::kPatienceMs);
  pair.bare = e2e::Process::Start(e2e::BesideTests("bench_bare_client.exe"),
                                  std::string(kReferenceService) + " " + kTopic + " " + kRequestItem);
  pair.bareForm = e2e::WaitForTopWindow(pair.bare.id(), kBareFormClass);
  pair.buttons[0] = quorla.Control(client::kCommand4Id);
  pair.buttons[1] = pair.bareForm != nullptr ? GetDlgItem(pair.bareForm, kBareRequestId) : nullptr;
  if (pair.buttons[1] == nullptr || !quorla.Enabled(client::kCommand4Id)) {
    return "Quorla's Request button or the bare client is not ready";
  }
  return {};
}

void StopPressPair(PressPair& pair) {
  pair.quorla.Close();
  pair.bare.Close(e2e::kPatienceMs);
  pair.reference.process.Close(e2e::kPatienceMs);
}

}  // namespace bench
