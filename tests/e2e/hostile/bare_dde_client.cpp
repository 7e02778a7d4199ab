// A DDE client that does nothing but the transactions of the long run, so
// that a test can tell what DDEML itself keeps of them from what Quorla
// keeps.  Started with no arguments; driven through its hidden window.

#include <windows.h>

#include <cstdio>

#include "core/contract.h"
#include "tests/e2e/hostile/transaction_mix.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/hidden_window.h"
#include "ui/message_loop.h"

namespace {

struct Run {
  e2e::DdeClient* client = nullptr;
  int done = 0;
  int failed = 0;
} g;

bool RunOne(e2e::DdeClient& client, int transaction) {
  const std::string text = e2e::MixText(e2e::RoundOf(transaction));
  switch (e2e::StepOf(transaction)) {
    case e2e::MixStep::Poke: return client.Poke(core::kPokeItem.data(), text) == DDE_FACK;
    case e2e::MixStep::Request: return client.Request(core::kRequestItem.data()) == text;
    case e2e::MixStep::Execute: return client.Execute(e2e::MixCommand(e2e::RoundOf(transaction))) == DDE_FACK;
  }
  return false;
}

void ShowProgress(HWND window) {
  char caption[64];
  std::snprintf(caption, sizeof caption, "done=%d failed=%d", g.done, g.failed);
  SetWindowTextA(window, caption);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == e2e::kRunTransactions) {
    for (WPARAM i = 0; i < wParam; ++i, ++g.done) g.failed += RunOne(*g.client, g.done) ? 0 : 1;
    ShowProgress(window);
    return 0;
  }
  // Hidden, it is closed by the test itself rather than as a user would.
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  e2e::DdeClient client;
  if (!client.ConnectWithin(core::kServiceName.data(), core::kTopicName.data(), 20000)) return 2;
  g.client = &client;

  HWND window = e2e::CreateHiddenWindow(e2e::kBareClientClass, Procedure);
  if (window == nullptr) return 3;
  ShowProgress(window);
  return ui::RunMessageLoop(nullptr);
}
