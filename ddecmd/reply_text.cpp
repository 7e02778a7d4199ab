#include "ddecmd/reply_text.h"

#include "core/ddecmd_payload.h"
#include "ddecmd/text_codes.h"

namespace ddecmd {

std::string AsReceived(const core::ddecmd::Options& options, std::string reply, bool& notText) {
  notText = false;
  const core::ddecmd::FormatKind kind = options.format.kind;
  if (options.strip) reply = core::ddecmd::StripTrailingZero(kind, std::move(reply));
  if (kind != core::ddecmd::FormatKind::kUnicode) return reply;
  if (reply.size() % 2 != 0) {
    notText = true;
    return reply;
  }
  return AnsiFromUtf16(reply);
}

}  // namespace ddecmd
