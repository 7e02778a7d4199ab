#pragma once
// Writes .ico and .cur files: a directory, then per image a DIB with a
// palette, the colour (XOR) bitmap and the transparency (AND) mask.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/picgen/canvas.h"

namespace picgen {

// A canvas pixel of this value is see-through: AND mask set, colour 0.
inline constexpr std::uint8_t kSeeThrough = 0xFF;

struct IconImage {
  const Canvas* canvas = nullptr;  // width and height at most 256
  int bitCount = 4;                // 1 or 4
  std::span<const Rgb> palette;  // 1 << bitCount entries
};

std::vector<std::uint8_t> WriteIconFile(std::span<const IconImage> images);
std::vector<std::uint8_t> WriteCursorFile(const IconImage& image, int hotX, int hotY);

}  // namespace picgen
