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

const Reply& ReplyCache::Get(DWORD instance, ReplyKind kind, UINT askedFormat, HSZ item,
                             const std::shared_ptr<const std::string>& text, std::uint64_t version) {
  if (version != version_) {
    Clear();
    version_ = version;
  }
  const core::ReplyEncoding encoding = core::ReplyEncodingFor(askedFormat);
  const std::size_t slot = Slot(kind, encoding);
  if (const Reply* reply = replies_.Find(slot)) return *reply;
  Reply made = Bytes(kind, encoding, text);
  return replies_.Make(slot, instance, item, HandleFormat(encoding), std::move(made.owner), made.bytes);
}

void ReplyCache::Clear() { replies_.Clear(); }

}  // namespace server
