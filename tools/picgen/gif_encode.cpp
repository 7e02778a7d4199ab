#include "tools/picgen/gif_encode.h"

#include <algorithm>
#include <cstddef>

namespace picgen {
namespace {

constexpr int kMaxCodes = 4096;

class BitWriter {
 public:
  void Put(int code, int width) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
    bits_ = 0;
    count_ = 0;
    return std::move(out_);
  }

 private:
  std::vector<std::uint8_t> out_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Rows in the order an interlaced file stores them.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> LzwCompress(std::span<const std::uint8_t> indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  // children[code * 256 + byte]: the code for code's string plus byte; 0 for
  // none, which no string longer than one byte can have.
  std::vector<std::uint16_t> children(std::size_t{kMaxCodes} * 256, 0);
  int width = minCodeSize + 1;
  int next = clear + 2;
  BitWriter out;
  out.Put(clear, width);

  // The reader adds each entry one code late, so widen as soon as the entry
  // about to be made no longer fits; that also covers the end code.
  auto widen = [&] {
    if (next >= (1 << width) && width < 12) ++width;
  };
  if (!indices.empty()) {
    int current = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
      const std::uint8_t byte = indices[i];
      std::uint16_t& child = children[static_cast<std::size_t>(current) * 256 + byte];
      if (child != 0) {
        current = child;
        continue;
      }
      out.Put(current, width);
      widen();
      child = static_cast<std::uint16_t>(next++);
      if (next == kMaxCodes) {
        out.Put(clear, width);
        std::fill(children.begin(), children.end(), 0);
        width = minCodeSize + 1;
        next = clear + 2;
      }
      current = byte;
    }
    out.Put(current, width);
    widen();
  }
  out.Put(end, width);
  return out.Finish();
}

std::vector<std::uint8_t> EncodeGif(const GifEncodeInput& input) {
  if (input.width <= 0 || input.height <= 0 || input.width > 0xFFFF || input.height > 0xFFFF ||
      input.pixels.size() != static_cast<std::size_t>(input.width) * input.height ||
      input.palette.empty() || input.palette.size() > 256) {
    return {};
  }
  const std::size_t colors = input.palette.size();
  if (std::any_of(input.pixels.begin(), input.pixels.end(),
                  [&](std::uint8_t index) { return index >= colors; })) {
    return {};
  }
  if (input.transparentIndex && *input.transparentIndex >= colors) return {};

  int tableBits = 1;
  while ((std::size_t{1} << tableBits) < colors) ++tableBits;
  const int minCodeSize = std::max(2, tableBits);

  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(out, input.width);
  PutWord(out, input.height);
  out.push_back(static_cast<std::uint8_t>(0x80 | 0x70 | (tableBits - 1)));  // global table, 8-bit colour
  out.push_back(0);  // background index
  out.push_back(0);  // no aspect ratio
  for (std::size_t i = 0; i < (std::size_t{1} << tableBits); ++i) {
    const core::Rgb color = i < colors ? input.palette[i] : core::Rgb{};
    out.insert(out.end(), {color.r, color.g, color.b});
  }

  if (input.transparentIndex) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, *input.transparentIndex, 0x00});
  }

  out.push_back(0x2C);
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, input.width);
  PutWord(out, input.height);
  out.push_back(input.interlaced ? 0x40 : 0x00);

  std::vector<std::uint8_t> ordered;
  ordered.reserve(input.pixels.size());
  for (int y : RowOrder(input.height, input.interlaced)) {
    const auto row = input.pixels.begin() + static_cast<std::ptrdiff_t>(y) * input.width;
    ordered.insert(ordered.end(), row, row + input.width);
  }
  const std::vector<std::uint8_t> data = LzwCompress(ordered, minCodeSize);

  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  for (std::size_t pos = 0; pos < data.size(); pos += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - pos);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
               data.begin() + static_cast<std::ptrdiff_t>(pos + length));
  }
  out.push_back(0x00);
  out.push_back(0x3B);
  return out;
}

}  // namespace picgen
