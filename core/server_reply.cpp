#include "core/server_reply.h"

#include "core/contract.h"

namespace core {

std::string_view ReplyText(std::string_view windowText) {
  return windowText.empty() ? kEmptyWindowReply : windowText;
}

std::string_view RequestReply(std::string_view windowText) { return ReplyText(windowText); }

std::string AdviseUpdate(std::string_view windowText) {
  std::string bytes(ReplyText(windowText));
  bytes.append(kAdviseTrailerBytes, '\0');
  return bytes;
}

std::string_view PokeText(std::string_view data) {
  return data.substr(0, data.find('\0'));
}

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
