#pragma once
// The request reply and the advise update, each made once per version of the
// data window's text and per encoding, as application-owned data handles
// that every request or loop gets until the text changes.  A Unicode reply
// is made only when a client first asks for one.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/server_reply.h"
#include "dde/ddeml.h"
#include "dde/wine_server_repair.h"

namespace server {

enum class ReplyKind { Request, Advise };

struct Reply {
  HDDEDATA handle = nullptr;
  UINT format = 0;
  std::shared_ptr<const void> owner;  // keeps `bytes` alive
  std::string_view bytes;
};

class ReplyCache {
 public:
  explicit ReplyCache(const dde::WineServerRepair& repair) : repair_(repair) {}
  ~ReplyCache() { Clear(); }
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
  bool Intact(std::size_t slot) const;
  static Reply Make(DWORD instance, ReplyKind kind, core::ReplyEncoding encoding, HSZ item,
                    const std::shared_ptr<const std::string>& text);

  const dde::WineServerRepair& repair_;
  std::array<Reply, 4> replies_{};
  std::uint64_t version_ = 0;
};

}  // namespace server
