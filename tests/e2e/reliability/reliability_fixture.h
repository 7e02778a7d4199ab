#pragma once
// A serving Zumbrel with the test's own client (ServerTest), and the test
// clients of reliability_client.exe, started as processes of their own.

#include <string>

#include "tests/e2e/server/server_fixture.h"
#include "tests/e2e/support/named_event.h"

namespace e2e {

class ReliabilityTest : public ServerTest {
 protected:
  // The start of the event names of this test run alone; the clients add
  // ".ready" and the like.
  static std::string Events() { return "ZumbrelReliability." + std::to_string(GetCurrentProcessId()); }
  static std::string EventName(const std::string& what) { return Events() + "." + what; }

  static Process StartClient(const std::string& arguments) {
    return Process::Start(BesideTests("reliability_client.exe"), arguments);
  }

  // Presses a button of the server and waits, bounded, until it has been
  // handled; an "Advice" press has then posted every update.
  bool PressAndWait(int id) const { return SendWithin(Control(id), BM_CLICK, 0, 0, kPatienceMs).has_value(); }
};

}  // namespace e2e
