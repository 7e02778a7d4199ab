#pragma once
// Writes single-frame GIF89a files.  The pictures generator uses it for the
// logo; the decoder's tests use it to build their inputs.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/gif.h"

namespace picgen {

struct GifEncodeInput {
  int width = 0;
  int height = 0;
  std::vector<core::Rgb> palette;    // 1..256 entries; written padded to a power of two
  std::vector<std::uint8_t> pixels;  // width * height indices, top row first
  std::optional<std::uint8_t> transparentIndex;
  bool interlaced = false;
};

// LZW image data as it follows the minimum code size byte, before it is cut
// into sub-blocks: starts with a clear code, widens codes up to 12 bits,
// clears when the table is full and closes with the end code.
std::vector<std::uint8_t> LzwCompress(std::span<const std::uint8_t> indices, int minCodeSize);

// The whole file, or an empty vector if the input is inconsistent (sizes,
// palette length, an index past the palette).
std::vector<std::uint8_t> EncodeGif(const GifEncodeInput& input);

}  // namespace picgen
