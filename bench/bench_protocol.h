#pragma once
// What the benchmark's own programs and its harness agree on: the reference
// server's names and window, the bare client's messages, and the board the
// advise sinks write their deliveries on.

#include <windows.h>

#include <cstddef>

#include "core/contract.h"

namespace bench {

// The reference server serves the contract's topic and items under a
// service name of its own, so that it and Zumbrel can run at once.
inline constexpr const char* kReferenceService = "BenchRef";
inline constexpr const char* kTopic = core::kTopicName.data();
inline constexpr const char* kRequestItem = core::kRequestItem.data();
inline constexpr const char* kPokeItem = core::kPokeItem.data();
inline constexpr const char* kAdviseItem = core::kAdviseItem.data();

inline constexpr const char* kReferenceFormClass = "BenchReferenceForm";
inline constexpr int kReferenceAdviceId = 1;  // the reference server's "Advice" button

// The start-up floors: the servers' window under a service of its own, and
// the client's window.
inline constexpr const char* kFloorService = "BenchFloor";
inline constexpr const char* kFloorServerFormClass = "BenchFloorServerForm";
inline constexpr const char* kFloorClientFormClass = "BenchFloorClientForm";

inline constexpr const char* kBareFormClass = "BenchBareForm";
inline constexpr int kBareRequestId = 1;  // the bare client's "Request" button
// Sent to the bare client's form: answers the number of requests that
// returned data so far.
inline constexpr UINT kBareSucceeded = WM_APP + 1;

// The bare edit controls the data window is measured against: one in each
// of the data window's two styles (wrapping words up to 64 KB, not above).
inline constexpr const char* kBareEditFormClass = "BenchBareEditForm";
inline constexpr int kBareEditWrappingId = 1;
inline constexpr int kBareEditUnwrappedId = 2;
inline constexpr std::size_t kWrapLimitBytes = 64 * 1024;

// One advise loop's deliveries, written by the sink that holds the loop.
struct SinkSlot {
  volatile LONG updates;
  volatile LONGLONG lastDeliveryTicks;  // QueryPerformanceCounter at the last XTYP_ADVDATA
};

inline constexpr int kMaxSinkSlots = 256;

struct SinkBoard {
  volatile LONG ready;  // loops started
  SinkSlot slots[kMaxSinkSlots];
};

}  // namespace bench
