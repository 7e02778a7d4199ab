#include "dde/owned_replies.h"

#include "dde/data.h"

namespace dde {

bool OwnedReplies::Intact(std::size_t slot) const {
  const OwnedReply& reply = replies_[slot];
  if (reply.handle == nullptr) return false;
  for (std::size_t other = 0; other < replies_.size(); ++other) {
    if (other != slot && replies_[other].handle == reply.handle) return false;
  }
  return repair_.OwnedDataIntact(reply.handle, reply.format, reply.bytes.size());
}

const OwnedReply* OwnedReplies::Find(std::size_t slot) {
  if (slot >= replies_.size() || replies_[slot].handle == nullptr) return nullptr;
  if (!Intact(slot)) {
    replies_[slot] = OwnedReply{};
    return nullptr;
  }
  return &replies_[slot];
}

const OwnedReply& OwnedReplies::Make(std::size_t slot, DWORD instance, HSZ item, UINT format,
                                     std::shared_ptr<const void> owner, std::string_view bytes) {
  Release(slot);
  if (slot >= replies_.size()) replies_.resize(slot + 1);
  OwnedReply& reply = replies_[slot];
  reply.handle = CreateOwnedData(instance, bytes, item, format);
  reply.format = format;
  reply.owner = std::move(owner);
  reply.bytes = bytes;
  return reply;
}

void OwnedReplies::Release(std::size_t slot) {
  if (slot >= replies_.size()) return;
  if (Intact(slot)) DdeFreeDataHandle(replies_[slot].handle);
  replies_[slot] = OwnedReply{};
}

void OwnedReplies::Clear() {
  std::vector<bool> intact(replies_.size());
  for (std::size_t slot = 0; slot < replies_.size(); ++slot) intact[slot] = Intact(slot);
  for (std::size_t slot = 0; slot < replies_.size(); ++slot) {
    if (intact[slot]) DdeFreeDataHandle(replies_[slot].handle);
    replies_[slot] = OwnedReply{};
  }
}

}  // namespace dde
