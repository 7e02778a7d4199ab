#pragma once
// The request reply and the advise update, each made once per version of the
// data window's text and per encoding, as application-owned data handles
// that every request or loop gets until the text changes.  A Unicode reply
// is made only when a client first asks for one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/server_reply.h"
#include "dde/ddeml.h"
#include "dde/owned_replies.h"
#include "dde/wine_server_repair.h"

namespace server {

enum class ReplyKind { Request, Advise };

using Reply = dde::OwnedReply;

class ReplyCache {
 public:
  explicit ReplyCache(const dde::WineServerRepair& repair) : replies_(repair) {}
  ReplyCache(const ReplyCache&) = delete;
  ReplyCache& operator=(const ReplyCache&) = delete;

  // The reply of `kind` in the encoding `askedFormat` calls for, to the text
  // of `version`, naming `item`; made when missing.  Null handle when the
  // library made none.
  const Reply& Get(DWORD instance, ReplyKind kind, UINT askedFormat, HSZ item,
                   const std::shared_ptr<const std::string>& text, std::uint64_t version);
  // Frees every reply still intact and forgets the rest.
  void Clear();

 private:
  static std::size_t Slot(ReplyKind kind, core::ReplyEncoding encoding);

  dde::OwnedReplies replies_;
  std::uint64_t version_ = 0;
};

}  // namespace server
