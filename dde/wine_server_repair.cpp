#include "dde/wine_server_repair.h"

#include <algorithm>

#include "core/dde_blocks.h"
#include "dde/repair_counts.h"

namespace dde {
namespace {

// Open predictions at once: every callback entry settles or abandons those
// before it, so one is open at a time; the room is a margin.
constexpr std::size_t kMaxOpenPredictions = 16;

// The Wine versions whose execute handler was read: it forgets the
// command's data handle once the callback returns (WINE.md).
constexpr std::string_view kExecuteDataForgottenBy[] = {"8.0"};

constexpr const char* kVerified = "server.verified";
constexpr const char* kFailed = "server.failed";
constexpr const char* kWarmLink = "server.warm_link";
constexpr const char* kSkippedOwnProcess = "server.skipped_own_process";
constexpr const char* kSkippedUnknownPartner = "server.skipped_unknown_partner";
constexpr const char* kExecuteFreed = "server.execute_freed";
constexpr const char* kExecuteSkipped = "server.execute_skipped";
constexpr const char* kAbandoned = "server.abandoned";

// The bytes of a moveable block, while it is locked.
class LockedBlock {
 public:
  explicit LockedBlock(HGLOBAL block) : block_(block), bytes_(static_cast<const char*>(GlobalLock(block))) {}
  ~LockedBlock() {
    if (bytes_ != nullptr) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;

  std::string_view View(std::size_t size) const {
    return bytes_ != nullptr ? std::string_view(bytes_, size) : std::string_view();
  }

 private:
  HGLOBAL block_;
  const char* bytes_;
};

bool ValidUnlocked(HGLOBAL block) {
  const UINT flags = GlobalFlags(block);
  return flags != GMEM_INVALID_HANDLE && (flags & GMEM_LOCKCOUNT) == 0;
}

bool ForgetsExecuteData(std::string_view wineVersion) {
  for (std::string_view checked : kExecuteDataForgottenBy) {
    if (wineVersion == checked) return true;
  }
  return false;
}

}  // namespace

WineServerRepair::WineServerRepair(bool active, std::string_view wineVersion)
    : active_(active), freesExecuteData_(active && ForgetsExecuteData(wineVersion)) {
  open_.reserve(kMaxOpenPredictions);
  // Listed from the start, so a run that needed none shows them as 0.
  for (const char* name : {kVerified, kFailed, kWarmLink, kAbandoned, kSkippedOwnProcess, kSkippedUnknownPartner,
                           kExecuteFreed, kExecuteSkipped}) {
    AddRepairCount(name, 0);
  }
}

bool WineServerRepair::Matches(const Prediction& prediction) const {
  if (!ValidUnlocked(prediction.block)) return false;
  const std::size_t size = GlobalSize(prediction.block);
  if (size != core::kBlockHeaderBytes + prediction.expected.data.size()) return false;
  const LockedBlock locked(prediction.block);
  return core::IsMessageCopy(locked.View(size), prediction.expected.flags,
                             static_cast<std::uint16_t>(prediction.expected.format), prediction.expected.data);
}

void WineServerRepair::SettlePredictions() {
  if (open_.empty()) return;
  for (const Prediction& prediction : open_) {
    const auto same = std::count_if(open_.begin(), open_.end(),
                                    [&](const Prediction& other) { return other.block == prediction.block; });
    if (same == 1 && Matches(prediction)) {
      GlobalFree(prediction.block);
      AddRepairCount(kVerified);
    } else if (prediction.postFailed) {
      // Counted with the post.
    } else if (same == 1 && GlobalFlags(prediction.block) == GMEM_INVALID_HANDLE &&
               prediction.expected.flags == core::kAdviseCopyFlags) {
      // A loop that carries no data gets no copy: the entry stayed free.
      AddRepairCount(kWarmLink);
    } else {
      AddRepairCount(kFailed);
    }
  }
  open_.clear();
}

void WineServerRepair::EnterCallback() {
  if (inAdviseRound_) {
    SettlePredictions();
  } else {
    AbandonPredictions();
  }
}

void WineServerRepair::BeginAdviseRound() {
  AbandonPredictions();
  inAdviseRound_ = true;
}

void WineServerRepair::EndAdviseRound() {
  SettlePredictions();
  inAdviseRound_ = false;
}

void WineServerRepair::AdvisePostFailed() {
  if (!active_) return;
  AddRepairCount(kFailed);
  if (!open_.empty()) open_.back().postFailed = true;
}

void WineServerRepair::AbandonPredictions() {
  if (open_.empty()) return;
  AddRepairCount(kAbandoned, open_.size());
  open_.clear();
}

bool WineServerRepair::MayPredictFor(HCONV conversation) {
  if (!active_) return false;
  const auto known = inOwnProcess_.find(conversation);
  bool own = false;
  if (known != inOwnProcess_.end()) {
    own = known->second;
  } else {
    CONVINFO info{};
    info.cb = sizeof(info);
    DWORD partnerProcess = 0;
    if (DdeQueryConvInfo(conversation, QID_SYNC, &info) != 0 && info.hwndPartner != nullptr) {
      GetWindowThreadProcessId(info.hwndPartner, &partnerProcess);
    }
    if (partnerProcess == 0) {
      // A client that died has no window; asking again next time is cheap.
      AddRepairCount(kSkippedUnknownPartner);
      return false;
    }
    own = partnerProcess == GetCurrentProcessId();
    inOwnProcess_.emplace(conversation, own);
  }
  if (own) AddRepairCount(kSkippedOwnProcess);
  return !own;
}

void WineServerRepair::ForgetConversation(HCONV conversation) { inOwnProcess_.erase(conversation); }

bool WineServerRepair::ExpectMessageCopy(ExpectedCopy expected) {
  if (!active_ || expected.data.empty()) return false;  // an empty reply gets no copy
  if (open_.size() == open_.capacity()) {
    AddRepairCount(kFailed);
    return false;
  }
  open_.push_back({std::move(expected), nullptr});
  return true;
}

void WineServerRepair::PredictMessageCopy() {
  if (open_.empty() || open_.back().block != nullptr) return;
  // The entry this frees is the one the library's copy takes next.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
  GlobalFree(block);
  open_.back().block = block;
}

void WineServerRepair::FreeExecuteData(HDDEDATA data, std::string_view bytes) {
  if (!active_ || data == nullptr) return;
  // Under Wine a data handle is a moveable block: the library's own,
  // {CF_TEXT, not owned} before the command's bytes.
  auto* block = reinterpret_cast<HGLOBAL>(data);
  bool intact = freesExecuteData_ && ValidUnlocked(block);
  if (intact) {
    const std::size_t size = GlobalSize(block);
    const LockedBlock locked(block);
    intact = core::IsLibraryDataBlock(locked.View(size), CF_TEXT, bytes);
  }
  if (!intact) {
    AddRepairCount(kExecuteSkipped);
    return;
  }
  DdeFreeDataHandle(data);
  AddRepairCount(kExecuteFreed);
}

bool WineServerRepair::OwnedDataIntact(HDDEDATA handle, UINT format, std::size_t dataSize) const {
  if (!active_) return true;
  // Under Wine a data handle is a moveable block.
  auto* block = reinterpret_cast<HGLOBAL>(handle);
  if (GlobalFlags(block) == GMEM_INVALID_HANDLE) return false;
  const std::size_t size = GlobalSize(block);
  if (size < core::kBlockHeaderBytes) return false;
  const LockedBlock locked(block);
  return core::IsAppOwnedDataBlock(size, locked.View(core::kBlockHeaderBytes), static_cast<std::uint16_t>(format),
                                   dataSize);
}

}  // namespace dde
