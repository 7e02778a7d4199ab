#include "core/server_reply.h"

#include "core/contract.h"
#include "core/text_before_zero.h"

namespace core {
namespace {

// The advise trailer's zero bytes, rounded up to whole UTF-16 characters.
constexpr std::size_t kUtf16AdviseTrailerBytes = (kAdviseTrailerBytes + 1) / 2 * 2;
static_assert(kUtf16AdviseTrailerBytes == 4);

}  // namespace

std::string_view ReplyText(std::string_view windowText) {
  return windowText.empty() ? kEmptyWindowReply : windowText;
}

std::string AdviseUpdate(std::string_view windowText) {
  std::string bytes(ReplyText(windowText));
  bytes.append(kAdviseTrailerBytes, '\0');
  return bytes;
}

ReplyEncoding ReplyEncodingFor(unsigned format) {
  return format == kUnicodeTextFormat ? ReplyEncoding::Utf16 : ReplyEncoding::Ansi;
}

std::string Utf16RequestReply(std::u16string_view replyText) {
  std::string bytes;
  bytes.reserve(replyText.size() * 2 + kUtf16AdviseTrailerBytes);
  for (const char16_t unit : replyText) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string Utf16AdviseUpdate(std::u16string_view replyText) {
  std::string bytes = Utf16RequestReply(replyText);
  bytes.append(kUtf16AdviseTrailerBytes, '\0');
  return bytes;
}

std::string_view PokeText(std::string_view data) { return TextBeforeZero(data); }

std::u16string UnicodePokeText(std::string_view data) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                            static_cast<unsigned char>(data[i + 1]) << 8);
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

// Items are told apart by name, exactly and case-sensitively.
bool IsRequestItem(std::string_view itemName) { return itemName == kRequestItem; }
bool IsPokeItem(std::string_view itemName) { return itemName == kPokeItem; }

}  // namespace core
