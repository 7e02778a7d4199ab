#include "core/client_input.h"

namespace core {

bool ValidateInput(std::string_view kind, std::string_view service, std::string_view topic,
                   std::string_view item) {
  const bool namesConversation = !service.empty() && !topic.empty();
  if (kind == kExecuteKind) return namesConversation;
  if (kind == kPokeKind || kind == kRequestKind || kind == kAdviseKind) {
    return namesConversation && item != kNoItem;
  }
  return false;
}

}  // namespace core
