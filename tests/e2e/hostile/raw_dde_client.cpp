#include "tests/e2e/hostile/raw_dde_client.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "tests/e2e/support/hidden_window.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

constexpr const char* kClass = "RawDdeClient";
constexpr DWORD kInitiateTimeoutMs = 5000;

HGLOBAL Allocate(std::size_t bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes); }

template <typename Header>
HGLOBAL BlockWith(const Header& header, std::string_view value, std::size_t valueOffset) {
  HGLOBAL block = Allocate(valueOffset + value.size());
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(bytes, &header, std::min(sizeof header, valueOffset + value.size()));
  if (!value.empty()) std::memcpy(bytes + valueOffset, value.data(), value.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace

RawDdeClient::RawDdeClient() : window_(CreateHiddenWindow(kClass, &RawDdeClient::Procedure, this)) {}

RawDdeClient::~RawDdeClient() {
  if (server_ != nullptr && !terminated_) Terminate();
  if (window_ != nullptr) DestroyWindow(window_);
}

bool RawDdeClient::Initiate(DWORD processId, ATOM service, ATOM topic) {
  initiating_ = true;
  for (HWND target : TopWindows(processId)) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(target, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(window_), MAKELPARAM(service, topic),
                        SMTO_NORMAL, kInitiateTimeoutMs, &ignored);
  }
  initiating_ = false;
  return server_ != nullptr;
}

bool RawDdeClient::Initiate(DWORD processId, const char* service, const char* topic) {
  const ATOM serviceAtom = GlobalAddAtomA(service);
  const ATOM topicAtom = GlobalAddAtomA(topic);
  const bool answered = Initiate(processId, serviceAtom, topicAtom);
  GlobalDeleteAtom(serviceAtom);
  GlobalDeleteAtom(topicAtom);
  return answered;
}

bool RawDdeClient::Post(HWND to, UINT message, LPARAM lParam) const {
  return PostMessageA(to, message, reinterpret_cast<WPARAM>(window_), lParam) != FALSE;
}

bool RawDdeClient::PostPacked(UINT message, UINT_PTR low, UINT_PTR high) const {
  const LPARAM packed = PackDDElParam(message, low, high);
  if (Post(message, packed)) return true;
  FreeDDElParam(message, packed);
  return false;
}

bool RawDdeClient::Terminate() {
  if (server_ == nullptr) return false;
  terminated_ = true;
  if (!Post(WM_DDE_TERMINATE, 0)) return false;
  return WaitForReply(WM_DDE_TERMINATE, kPatienceMs);
}

void RawDdeClient::Vanish() {
  if (window_ != nullptr) DestroyWindow(window_);
  window_ = nullptr;
  terminated_ = true;
}

void RawDdeClient::VanishLeavingPostsBehind() {
  DestroyWindow(window_);  // the handle stays, naming a window that is gone
  terminated_ = true;
}

bool RawDdeClient::WaitForReply(UINT message, DWORD timeoutMs) {
  return WaitFor([&] { return Got(message); }, timeoutMs);
}

bool RawDdeClient::Got(UINT message) const {
  for (const RawReply& reply : replies_) {
    if (reply.message == message) return true;
  }
  return false;
}

bool RawDdeClient::GotPositiveAck() const {
  for (const RawReply& reply : replies_) {
    if (reply.message == WM_DDE_ACK && (reply.status & 0x8000) != 0) return true;
  }
  return false;
}

LRESULT CALLBACK RawDdeClient::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<RawDdeClient*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr && message >= WM_DDE_FIRST && message <= WM_DDE_LAST) {
    self->OnMessage(message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RawDdeClient::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND from = reinterpret_cast<HWND>(wParam);
  RawReply reply;
  reply.message = message;
  if (message == WM_DDE_ACK && initiating_) {
    // The answer to an initiate: unpacked atoms, the conversation's window.
    if (server_ == nullptr) server_ = from;
    else Post(from, WM_DDE_TERMINATE, 0);  // one conversation is enough
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
    return;
  }
  if (message == WM_DDE_ACK) {
    UINT_PTR status = 0, item = 0;
    UnpackDDElParam(message, lParam, &status, &item);
    FreeDDElParam(message, lParam);
    reply.status = static_cast<WORD>(status);
    reply.item = static_cast<ATOM>(item);
    if (item != 0) GlobalDeleteAtom(static_cast<ATOM>(item));
  } else if (message == WM_DDE_DATA) {
    UINT_PTR handle = 0, item = 0;
    UnpackDDElParam(message, lParam, &handle, &item);
    FreeDDElParam(message, lParam);
    reply.item = static_cast<ATOM>(item);
    bool ackRequested = false;
    bool release = false;
    const HGLOBAL block = reinterpret_cast<HGLOBAL>(handle);
    if (const auto* data = static_cast<const DDEDATA*>(GlobalLock(block))) {
      const std::size_t size = GlobalSize(block);
      const std::size_t offset = offsetof(DDEDATA, Value);
      if (size > offset) reply.data.assign(reinterpret_cast<const char*>(data->Value), size - offset);
      ackRequested = data->fAckReq != 0;
      release = data->fRelease != 0;
      GlobalUnlock(block);
    }
    if (ackRequested && acknowledgeData_) {
      PostMessageA(from, WM_DDE_ACK, reinterpret_cast<WPARAM>(window_), PackDDElParam(WM_DDE_ACK, 0x8000, item));
    } else if (item != 0) {
      GlobalDeleteAtom(static_cast<ATOM>(item));
    }
    if (release && (!ackRequested || acknowledgeData_)) GlobalFree(block);  // acknowledged, or no ack asked
  } else if (message == WM_DDE_TERMINATE) {
    if (from == server_ && !terminated_) {
      terminated_ = true;
      Post(WM_DDE_TERMINATE, 0);
    }
  }
  replies_.push_back(std::move(reply));
}

HGLOBAL PokeBlock(std::string_view value, short format, bool release) {
  DDEPOKE header{};
  header.fRelease = release ? 1 : 0;
  header.cfFormat = format;
  return BlockWith(header, value, offsetof(DDEPOKE, Value));
}

HGLOBAL AdviseOptions(short format, bool ackRequested, bool deferUpdates) {
  DDEADVISE options{};
  options.fAckReq = ackRequested ? 1 : 0;
  options.fDeferUpd = deferUpdates ? 1 : 0;
  options.cfFormat = format;
  return BlockWith(options, {}, sizeof options);
}

HGLOBAL CommandBlock(std::string_view command) {
  HGLOBAL block = Allocate(command.size() + 1);
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), command.data(), command.size());
  GlobalUnlock(block);
  return block;
}

HGLOBAL BlockOfSize(std::size_t bytes) { return Allocate(bytes); }

HGLOBAL BlockOf(std::string_view bytes) {
  HGLOBAL block = Allocate(bytes.size());
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

HGLOBAL FreedBlock() {
  HGLOBAL block = PokeBlock("freed");
  GlobalFree(block);
  return block;
}

}  // namespace e2e
