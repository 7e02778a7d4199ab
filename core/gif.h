#pragma once
// Decodes the first frame of a GIF file into palette indices.  Pure and
// bounds-checked throughout: the input may be any bytes at all.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Larger logical screens are refused rather than allocated.
inline constexpr int kMaxGifSide = 4096;

// The first frame composed onto the logical screen.  Every entry of `pixels`
// is below palette.size(), and palette.size() is at most 256: a palette
// shorter than the indices the file uses is padded with black.
struct GifImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;           // the frame's local table, else the global one
  std::vector<std::uint8_t> pixels;   // width * height, row-major, top row first
  std::optional<std::uint8_t> transparentIndex;
};

// nullopt for anything malformed: bad signature, truncation, a code size or
// code the format does not allow, a screen of zero or over kMaxGifSide on a
// side, no colour table, or no image at all.  Never throws.
std::optional<GifImage> DecodeGif(std::span<const std::uint8_t> bytes) noexcept;

}  // namespace core
