#pragma once
// The run of transactions that the long-run test has Quorla and a bare DDE
// client make alike: poke a text, request it back, execute a command, and
// again.

#include <windows.h>

#include <cstdio>
#include <string>

namespace e2e {

enum class MixStep { Poke, Request, Execute };

inline MixStep StepOf(int transaction) { return static_cast<MixStep>(transaction % 3); }
inline int RoundOf(int transaction) { return transaction / 3; }

// What the poke of a round sends and its request gets back; of a length that
// changes from round to round, so a text cut short or run together shows.
inline std::string MixText(int round) {
  char head[32];
  std::snprintf(head, sizeof head, "round %06d ", round);
  std::string text(head);
  text.append(static_cast<std::size_t>(round * 37 % 400), static_cast<char>('a' + round % 26));
  return text + " end";
}

// The execute command of a round: mostly one that leaves the server's window
// as it is, now and then one that minimizes it, which the next poke undoes.
// Changes of window state are slow under Wine.
inline bool MinimizesIn(int round) { return round % 50 == 0; }
inline const char* MixCommand(int round) { return MinimizesIn(round) ? "MIN" : "NORMAL"; }

// The bare client's hidden window: this class; posted kRunTransactions with
// wParam = a count runs that many more; its caption is "done=N failed=F";
// WM_CLOSE ends the client.
inline constexpr const char* kBareClientClass = "BareDdeClient";
inline constexpr UINT kRunTransactions = WM_APP + 1;

}  // namespace e2e
