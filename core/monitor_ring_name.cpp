#include "core/monitor_layout.h"

namespace core::monitor {

void RingName(std::uint32_t slot, char (&out)[kRingNameBytes]) {
  constexpr char kPrefix[] = "DdeMonitorRing1-";
  std::size_t at = 0;
  for (char c : kPrefix) {
    if (c == '\0') break;
    out[at++] = c;
  }
  char digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + slot % 10);
    slot /= 10;
  } while (slot != 0);
  while (count > 0) out[at++] = digits[--count];
  out[at] = '\0';
}

}  // namespace core::monitor
