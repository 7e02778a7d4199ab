#pragma once
// Quorla and the bare client, each with its Request button ready to press
// against the reference server: Quorla initialized, its boxes filled and
// its item picked.  The first press of each, which connects, is still to
// come.

#include <windows.h>

#include <string>

#include "bench/harness.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/quorla_driver.h"

namespace bench {

struct PressPair {
  Server reference;
  e2e::QuorlaDriver quorla;
  e2e::Process bare;
  HWND bareForm = nullptr;
  HWND buttons[2] = {};  // Quorla's, the bare client's
};

// Empty when everything came up; else what did not.
std::string StartPressPair(PressPair& pair);
void StopPressPair(PressPair& pair);

}  // namespace bench
