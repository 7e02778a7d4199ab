#include "core/client_data.h"

#include "core/contract.h"
#include "core/text_before_zero.h"

namespace core {

std::string_view ShownText(std::string_view bytes) { return TextBeforeZero(bytes); }

std::optional<std::size_t> AdviseShownLength(std::size_t size) {
  if (size == 0) return std::nullopt;
  return size > kAdviseTrailerBytes ? size - kAdviseTrailerBytes : 0;
}

std::optional<std::string_view> AdviseText(std::string_view block) {
  const auto shown = AdviseShownLength(block.size());
  if (!shown) return std::nullopt;
  return ShownText(block.substr(0, *shown));
}

}  // namespace core
