// From a poke to a program reading Zumbrel's data window (WM_GETTEXT right
// after the acknowledgement) getting the poked text, against a bare edit
// control of the data window's style taking the same text from another
// program (WM_SETTEXT) and giving it back the same way.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_protocol.h"
#include "bench/harness.h"
#include "tests/e2e/support/window_probe.h"

namespace bench {
namespace {

constexpr SizeCase kSizes[] = {
    {"1 KB", 1u << 10, 10, 10, 2, 3},  {"64 KB", 64u << 10, 8, 3, 2, 1}, {"1 MB", 1u << 20, 5, 1, 1, 1},
    {"4 MB", 4u << 20, 3, 1, 1, 1},    {"16 MB", 16u << 20, 3, 1, 1, 1},
};

constexpr DWORD kLargeTextMs = 180000;

}  // namespace

void TextShown(const Options& options, Report& report) {
  report.Section("7. poke until a program reading Text1 gets the text (against a bare edit control)");
  Server zumbrel;
  e2e::DdeClient client;
  e2e::Process bare = e2e::Process::Start(e2e::BesideTests("bench_bare_edit.exe"));
  HWND bareForm = e2e::WaitForTopWindow(bare.id(), kBareEditFormClass);
  if (!StartZumbrel(zumbrel) || !ConnectTo(client, zumbrel) || bareForm == nullptr) {
    report.Note("Zumbrel or the bare edit control did not come up");
    return;
  }
  client.SetTimeout(600000);
  for (const SizeCase& size : kSizes) {
    const std::string texts[2] = {Text(size.bytes, 0), Text(size.bytes, 1)};
    HWND bareEdit =
        GetDlgItem(bareForm, size.bytes <= kWrapLimitBytes ? kBareEditWrappingId : kBareEditUnwrappedId);
    std::vector<double> ms[2];
    int wrong[2] = {0, 0}, next[2] = {0, 0};
    const int perBurst = options.Scaled(size.perBurst, size.quickPerBurst);
    const Alternation alternation =
        Alternate(options.Scaled(size.bursts, size.quickBursts), 1, [&](int side, int) {
          double total = 0;
          for (int i = 0; i < perBurst; ++i) {
            const std::string& text = texts[next[side]++ % 2];
            // Both at rest, their last text painted.
            if (side == 0) {
              Rest(zumbrel);
            } else {
              Rest(bareEdit);
            }
            const double t = Seconds();
            std::optional<std::string> read;
            if (side == 0) {
              if (client.Poke(kPokeItem, text) == DDE_FACK) read = DataWindowText(zumbrel, kLargeTextMs);
            } else if (e2e::SendWithin(bareEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                       kLargeTextMs)) {
              read = e2e::TextWithin(bareEdit, kLargeTextMs);
            }
            const double elapsed = (Seconds() - t) * 1e3;
            if (read != text) ++wrong[side];
            ms[side].push_back(elapsed);
            total += elapsed;
          }
          return std::vector<double>{total};
        });
    char note[80];
    std::snprintf(note, sizeof(note), "read back not whole: %d / %d", wrong[0], wrong[1]);
    report.Add({"7", std::string("poke, then read ") + size.name, "time to text read", "ms", "Zumbrel",
                Summarize(ms[0]), "bare edit", Summarize(ms[1]), Summarize(alternation.ratios[0]), "<= 1.10",
                note});
  }
  client.Disconnect();
  StopServer(zumbrel, report);
  bare.Close(e2e::kPatienceMs);
}

}  // namespace bench
