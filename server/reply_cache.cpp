#include "server/reply_cache.h"

#include "dde/data.h"

namespace server {
namespace {

UINT HandleFormat(core::ReplyEncoding encoding) {
  return encoding == core::ReplyEncoding::Utf16 ? CF_UNICODETEXT : dde::kTextFormat;
}

// The bytes of one reply, kept with their owner: the request in ANSI is the
// text itself (it may be megabytes), every other reply a string of its own.
Reply Bytes(ReplyKind kind, core::ReplyEncoding encoding, const std::shared_ptr<const std::string>& text) {
  if (kind == ReplyKind::Request && encoding == core::ReplyEncoding::Ansi) {
    return {nullptr, 0, text, core::ReplyText(*text)};
  }
  std::string made;
  if (encoding == core::ReplyEncoding::Ansi) {
    made = core::AdviseUpdate(*text);
  } else {
    const std::u16string wide = dde::WideText(core::ReplyText(*text));
    made = kind == ReplyKind::Request ? core::Utf16RequestReply(wide) : core::Utf16AdviseUpdate(wide);
  }
  auto owner = std::make_shared<const std::string>(std::move(made));
  const std::string_view bytes = *owner;
  return {nullptr, 0, std::move(owner), bytes};
}

}  // namespace

static_assert(core::kUnicodeTextFormat == CF_UNICODETEXT);

std::size_t ReplyCache::Slot(ReplyKind kind, core::ReplyEncoding encoding) {
  return (kind == ReplyKind::Advise ? 2 : 0) + (encoding == core::ReplyEncoding::Utf16 ? 1 : 0);
}

Reply ReplyCache::Make(DWORD instance, ReplyKind kind, core::ReplyEncoding encoding, HSZ item,
                       const std::shared_ptr<const std::string>& text) {
  Reply reply = Bytes(kind, encoding, text);
  reply.format = HandleFormat(encoding);
  reply.handle = dde::CreateOwnedData(instance, reply.bytes, item, reply.format);
  return reply;
}

// Under Wine, the failure path of a request's post frees even an owned
// handle, and its entry may since hold another block: such a reply is
// forgotten, never freed or returned again.
bool ReplyCache::Intact(std::size_t slot) const {
  const Reply& reply = replies_[slot];
  for (std::size_t other = 0; other < replies_.size(); ++other) {
    if (other != slot && replies_[other].handle == reply.handle) return false;
  }
  return repair_.OwnedDataIntact(reply.handle, reply.format, reply.bytes.size());
}

const Reply& ReplyCache::Get(DWORD instance, ReplyKind kind, UINT askedFormat, HSZ item,
                             const std::shared_ptr<const std::string>& text, std::uint64_t version) {
  if (version != version_) {
    Clear();
    version_ = version;
  }
  const core::ReplyEncoding encoding = core::ReplyEncodingFor(askedFormat);
  const std::size_t slot = Slot(kind, encoding);
  if (replies_[slot].handle != nullptr && !Intact(slot)) replies_[slot] = Reply{};
  if (replies_[slot].handle == nullptr) replies_[slot] = Make(instance, kind, encoding, item, text);
  return replies_[slot];
}

void ReplyCache::Clear() {
  std::array<bool, 4> intact{};
  for (std::size_t slot = 0; slot < replies_.size(); ++slot) {
    intact[slot] = replies_[slot].handle != nullptr && Intact(slot);
  }
  for (std::size_t slot = 0; slot < replies_.size(); ++slot) {
    if (intact[slot]) DdeFreeDataHandle(replies_[slot].handle);
    replies_[slot] = Reply{};
  }
}

}  // namespace server
