// Any bytes into the GIF decoder: no crash, and a decoded image is whole.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/gif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = core::DecodeGif(std::span<const std::uint8_t>(data, size));
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0) std::abort();
  if (image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
    std::abort();
  }
  for (std::uint8_t index : image->pixels) {
    if (index >= image->palette.size()) std::abort();
  }
  return 0;
}
