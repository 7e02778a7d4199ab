// Copies of Zumbrel set off at the same moment: however their start-ups
// interleave, exactly one ends up serving and the other warns and exits.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

constexpr int kRounds = 25;

enum class Outcome { Serving, Warned, Undecided };

// The start-up ends either with the window shown or with the warning.
Outcome WaitForOutcome(const Process& copy) {
  Outcome outcome = Outcome::Undecided;
  WaitFor([&] {
    if (FindMessageBox(copy.id(), server::kAppTitle) != nullptr) {
      outcome = Outcome::Warned;
    } else if (HWND form = FindTopWindow(copy.id(), server::kFormClass); form != nullptr && IsWindowVisible(form)) {
      outcome = Outcome::Serving;
    }
    return outcome != Outcome::Undecided;
  });
  return outcome;
}

TEST(StartRaceTest, TwoCopiesStartedTogetherEndWithExactlyOneServing) {
  int bothServed = 0;
  for (int round = 1; round <= kRounds; ++round) {
    Process copies[2] = {Process::StartSuspended(BesideTests("Zumbrel.exe")),
                         Process::StartSuspended(BesideTests("Zumbrel.exe"))};
    ASSERT_TRUE(copies[0] && copies[1]);
    for (Process& copy : copies) copy.Resume();

    int serving = 0;
    for (Process& copy : copies) {
      const Outcome outcome = WaitForOutcome(copy);
      ASSERT_NE(outcome, Outcome::Undecided) << "round " << round << ": a copy neither serves nor warns";
      if (outcome == Outcome::Serving) ++serving;
    }
    if (serving == 2) ++bothServed;
    EXPECT_EQ(serving, 1) << "round " << round;

    // The warned copy exits once its box is closed; the other one answers.
    for (Process& copy : copies) {
      if (HWND box = FindMessageBox(copy.id(), server::kAppTitle)) {
        PressOk(box);
        EXPECT_TRUE(copy.WaitForExit(kPatienceMs)) << "round " << round;
      }
    }
    {
      DdeClient client;
      ASSERT_TRUE(client.ConnectWithin(Service(), Topic(), kPatienceMs)) << "round " << round;
      EXPECT_EQ(client.Request("MyRequest"), std::string(core::kEmptyWindowReply)) << "round " << round;
    }
    for (Process& copy : copies) copy.Close(kPatienceMs);
  }
  std::printf("simultaneous starts: both copies served in %d of %d rounds\n", bothServed, kRounds);
}

}  // namespace
}  // namespace e2e
