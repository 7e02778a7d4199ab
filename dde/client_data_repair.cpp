// Which blocks are freed, and when (what Wine leaves undone: WINE.md, "Data
// blocks a client receives").
//
// Under Wine only, a WH_GETMESSAGE hook of the thread sees each message
// after Wine has unpacked it and records each block of WM_DDE_DATA whose
// fRelease bit is clear, with its size and header.  The transaction or
// dispatch that received it runs inside a ReceivedDataScope; when the scope
// ends, the library has finished with the block (its bytes are in a data
// handle by then), and the block is freed if it is still live, unlocked, and
// of the size and header it arrived with.  A block the library freed itself
// (an advise callback that did not answer DDE_FACK) is no longer live, or its
// handle now holds another block: that one is left alone, as is a handle
// recorded twice.  A scope frees only the blocks that arrived while it was
// open (and the one of the message it dispatches), so a transaction run from
// inside a callback never frees the block whose handling is still under way.
// Freeing allocates nothing, so the repair needs nothing of other threads.
// What it freed, left alone and skipped is counted (dde/repair_counts.h).
#include "dde/client_data_repair.h"

#include <dde.h>

#include <cstring>

#include "core/received_blocks.h"
#include "dde/repair_counts.h"
#include "dde/wine.h"

namespace dde {
namespace {

constexpr const char* kFreedCount = "client.freed";
constexpr const char* kLeftAloneCount = "client.left_alone";
constexpr const char* kSkippedCount = "client.skipped";
constexpr const char* kUnsweptCount = "client.unswept";

struct ThreadRepair {
  HHOOK hook = nullptr;
  int users = 0;
  core::ReceivedBlockLedger ledger;
};

// One per thread, made by the first ClientDataRepair on it.
thread_local ThreadRepair* t_repair = nullptr;

// Reading a block's state may set the thread's last error; the caller of the
// transaction or the dispatch must not see that.
class KeepLastError {
 public:
  KeepLastError() : error_(GetLastError()) {}
  ~KeepLastError() { SetLastError(error_); }

 private:
  DWORD error_;
};

core::BlockFacts FactsOf(HGLOBAL block) {
  core::BlockFacts facts;
  facts.handle = reinterpret_cast<std::uintptr_t>(block);
  const UINT flags = GlobalFlags(block);
  if (flags == GMEM_INVALID_HANDLE) return facts;
  facts.lockCount = flags & GMEM_LOCKCOUNT;
  facts.size = GlobalSize(block);
  if (facts.size < sizeof(facts.header)) {
    facts.valid = true;
    return facts;
  }
  if (const void* bytes = GlobalLock(block)) {
    std::memcpy(&facts.header, bytes, sizeof(facts.header));
    GlobalUnlock(block);
    facts.valid = true;
  }
  return facts;
}

UINT_PTR DataBlockOf(const MSG& message) {
  if (message.message != WM_DDE_DATA) return 0;
  UINT_PTR block = 0;
  UINT_PTR item = 0;
  if (!UnpackDDElParam(WM_DDE_DATA, message.lParam, &block, &item)) return 0;
  return block;
}

void RecordArrival(ThreadRepair& repair, const MSG& message) {
  const UINT_PTR block = DataBlockOf(message);
  if (block == 0) return;  // a warm link's notice carries no data
  KeepLastError keep;
  switch (repair.ledger.Record(FactsOf(reinterpret_cast<HGLOBAL>(block)))) {
    case core::Arrival::Recorded: break;
    case core::Arrival::Skipped: AddRepairCount(kSkippedCount); break;
    case core::Arrival::Duplicate: AddRepairCount(kLeftAloneCount); break;
  }
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM removal, LPARAM lParam) {
  if (code == HC_ACTION && (removal & PM_REMOVE) != 0 && t_repair != nullptr) {
    RecordArrival(*t_repair, *reinterpret_cast<const MSG*>(lParam));
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

void FreeUnchanged(ThreadRepair& repair, unsigned long long mark, UINT_PTR alsoBlock) {
  if (repair.ledger.Pending() == 0) return;
  KeepLastError keep;
  for (const auto& entry : repair.ledger.TakeSince(mark, alsoBlock)) {
    auto* block = reinterpret_cast<HGLOBAL>(entry.arrived.handle);
    if (!entry.duplicate && core::MayFree(entry.arrived, FactsOf(block)) && GlobalFree(block) == nullptr) {
      AddRepairCount(kFreedCount);
    } else {
      AddRepairCount(kLeftAloneCount);
    }
  }
}

}  // namespace

ClientDataRepair::ClientDataRepair() {
  if (!RunningUnderWine()) return;
  if (t_repair == nullptr) {
    for (const char* name : {kFreedCount, kLeftAloneCount, kSkippedCount, kUnsweptCount}) AddRepairCount(name, 0);
    auto* repair = new ThreadRepair;
    repair->hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
    if (repair->hook == nullptr) {
      delete repair;
      return;
    }
    t_repair = repair;
  }
  ++t_repair->users;
}

ClientDataRepair::~ClientDataRepair() {
  if (!RunningUnderWine() || t_repair == nullptr || --t_repair->users > 0) return;
  UnhookWindowsHookEx(t_repair->hook);
  AddRepairCount(kUnsweptCount, t_repair->ledger.Pending());
  delete t_repair;
  t_repair = nullptr;
}

ReceivedDataScope::ReceivedDataScope() {
  if (t_repair != nullptr) mark_ = t_repair->ledger.Mark();
}

ReceivedDataScope::ReceivedDataScope(const MSG& retrieved) : ReceivedDataScope() {
  if (t_repair != nullptr) alsoBlock_ = DataBlockOf(retrieved);
}

ReceivedDataScope::~ReceivedDataScope() {
  if (t_repair != nullptr) FreeUnchanged(*t_repair, mark_, alsoBlock_);
}

HDDEDATA ClientTransaction(LPBYTE data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                           DWORD timeoutMs, LPDWORD result) {
  ReceivedDataScope scope;
  return DdeClientTransaction(data, size, conversation, item, format, type, timeoutMs, result);
}

LRESULT DispatchReceived(const MSG& message) {
  ReceivedDataScope scope(message);
  return DispatchMessageA(&message);
}

}  // namespace dde
