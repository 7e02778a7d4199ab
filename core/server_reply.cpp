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

// Items are told apart by name, exactly and case-sensitively.
bool IsRequestItem(std::string_view itemName) { return itemName == kRequestItem; }
bool IsPokeItem(std::string_view itemName) { return itemName == kPokeItem; }

}  // namespace core
