#pragma once
// Writes a single-frame GIF file with giflib.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/picgen/canvas.h"

namespace picgen {

// `palette` holds 2, 4, ... 256 entries; `pixels` width * height indices
// into it, top row first.  The whole file, or an empty vector when the
// input is inconsistent or giflib fails.
std::vector<std::uint8_t> WriteGifFile(int width, int height, std::span<const Rgb> palette,
                                       std::span<const std::uint8_t> pixels);

}  // namespace picgen
