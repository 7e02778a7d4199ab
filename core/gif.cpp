#include "core/gif.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace core {
namespace {

constexpr int kMaxCodes = 4096;  // 12-bit codes

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& out) {
    if (pos_ >= bytes_.size()) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool Word(int& out) {
    if (bytes_.size() - pos_ < 2) return false;
    out = bytes_[pos_] | (bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool Take(std::size_t count, std::span<const std::uint8_t>& out) {
    if (bytes_.size() - pos_ < count) return false;
    out = bytes_.subspan(pos_, count);
    pos_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool ReadColorTable(Reader& in, std::uint8_t packed, std::vector<Rgb>& table) {
  const std::size_t entries = std::size_t{2} << (packed & 7);
  std::span<const std::uint8_t> raw;
  if (!in.Take(entries * 3, raw)) return false;
  table.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) table[i] = {raw[3 * i], raw[3 * i + 1], raw[3 * i + 2]};
  return true;
}

// Data sub-blocks up to the zero-length terminator; `out` may be null to skip.
bool ReadSubBlocks(Reader& in, std::vector<std::uint8_t>* out) {
  for (;;) {
    std::uint8_t length = 0;
    if (!in.Byte(length)) return false;
    if (length == 0) return true;
    std::span<const std::uint8_t> block;
    if (!in.Take(length, block)) return false;
    if (out != nullptr) out->insert(out->end(), block.begin(), block.end());
  }
}

// Places the frame's pixels, in stream order, onto the screen: walks the
// interlace passes if asked and drops whatever falls outside the screen.
class FrameSink {
 public:
  FrameSink(GifImage& screen, int left, int top, int width, int height, bool interlaced)
      : screen_(screen), left_(left), top_(top), width_(width), height_(height),
        interlaced_(interlaced), done_(width == 0 || height == 0) {}

  bool Done() const { return done_; }

  void Put(std::uint8_t index) {
    if (done_) return;
    const int x = left_ + column_;
    const int y = top_ + row_;
    if (x < screen_.width && y < screen_.height) {
      screen_.pixels[static_cast<std::size_t>(y) * screen_.width + x] = index;
    }
    if (++column_ < width_) return;
    column_ = 0;
    if (!interlaced_) {
      done_ = ++row_ >= height_;
      return;
    }
    static constexpr std::array<int, 4> kStart = {0, 4, 2, 1};
    static constexpr std::array<int, 4> kStep = {8, 8, 4, 2};
    row_ += kStep[pass_];
    while (row_ >= height_) {
      if (++pass_ == 4) {
        done_ = true;
        return;
      }
      row_ = kStart[pass_];
    }
  }

 private:
  GifImage& screen_;
  int left_, top_, width_, height_;
  bool interlaced_;
  bool done_;
  int column_ = 0;
  int row_ = 0;
  int pass_ = 0;
};

// Returns false on a code the table cannot explain.  Running out of data is
// not an error here; the caller checks that the frame was filled.
bool DecodeLzw(std::span<const std::uint8_t> data, int minCodeSize, FrameSink& sink) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  std::array<std::uint8_t, kMaxCodes> first{};
  std::array<std::uint8_t, kMaxCodes> stack{};
  for (int i = 0; i < clear; ++i) {
    suffix[i] = first[i] = static_cast<std::uint8_t>(i);
  }

  int codeSize = minCodeSize + 1;
  int next = clear + 2;
  int prev = -1;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t pos = 0;

  while (!sink.Done()) {
    while (bitCount < codeSize && pos < data.size()) {
      bits |= static_cast<std::uint32_t>(data[pos++]) << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) return true;
    const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    bitCount -= codeSize;

    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) return true;

    int emit = code;   // the code whose string goes out
    int depth = 0;     // bytes pushed ahead of that string
    if (prev < 0) {
      if (code >= clear) return false;
    } else if (code < next) {
      if (next < kMaxCodes) {
        prefix[next] = static_cast<std::uint16_t>(prev);
        suffix[next] = first[code];
        first[next] = first[prev];
      }
    } else if (code == next && next < kMaxCodes) {
      // The string of prev plus its own first byte, defined by this very code.
      prefix[next] = static_cast<std::uint16_t>(prev);
      suffix[next] = first[prev];
      first[next] = first[prev];
    } else {
      return false;
    }
    if (prev >= 0 && next < kMaxCodes) {
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    prev = code;

    // Entries only point at smaller codes, so this walk ends within the table.
    while (emit >= clear) {
      stack[depth++] = suffix[emit];
      emit = prefix[emit];
    }
    sink.Put(static_cast<std::uint8_t>(emit));
    while (depth > 0) sink.Put(stack[--depth]);
  }
  return true;
}

std::optional<GifImage> Decode(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  std::span<const std::uint8_t> signature;
  if (!in.Take(6, signature)) return std::nullopt;
  const std::array<std::uint8_t, 6> gif87 = {'G', 'I', 'F', '8', '7', 'a'};
  const std::array<std::uint8_t, 6> gif89 = {'G', 'I', 'F', '8', '9', 'a'};
  if (!std::equal(signature.begin(), signature.end(), gif87.begin()) &&
      !std::equal(signature.begin(), signature.end(), gif89.begin())) {
    return std::nullopt;
  }

  GifImage image;
  std::uint8_t packed = 0, background = 0, aspect = 0;
  if (!in.Word(image.width) || !in.Word(image.height) || !in.Byte(packed) ||
      !in.Byte(background) || !in.Byte(aspect)) {
    return std::nullopt;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxGifSide ||
      image.height > kMaxGifSide) {
    return std::nullopt;
  }
  std::vector<Rgb> globalTable;
  if ((packed & 0x80) != 0 && !ReadColorTable(in, packed, globalTable)) return std::nullopt;

  std::optional<std::uint8_t> transparent;
  for (;;) {
    std::uint8_t introducer = 0;
    if (!in.Byte(introducer)) return std::nullopt;
    if (introducer == 0x21) {
      std::uint8_t label = 0;
      if (!in.Byte(label)) return std::nullopt;
      if (label == 0xF9) {
        std::vector<std::uint8_t> control;
        if (!ReadSubBlocks(in, &control) || control.size() < 4) return std::nullopt;
        transparent.reset();
        if ((control[0] & 1) != 0) transparent = control[3];
      } else {
        if (!ReadSubBlocks(in, nullptr)) return std::nullopt;
        // A control block before plain text belongs to that text, not the image.
        if (label == 0x01) transparent.reset();
      }
      continue;
    }
    if (introducer != 0x2C) return std::nullopt;  // the trailer, or garbage: no image

    int left = 0, top = 0, frameWidth = 0, frameHeight = 0;
    std::uint8_t framePacked = 0;
    if (!in.Word(left) || !in.Word(top) || !in.Word(frameWidth) || !in.Word(frameHeight) ||
        !in.Byte(framePacked)) {
      return std::nullopt;
    }
    if ((framePacked & 0x80) != 0) {
      if (!ReadColorTable(in, framePacked, image.palette)) return std::nullopt;
    } else {
      image.palette = globalTable;
    }
    if (image.palette.empty()) return std::nullopt;

    std::uint8_t minCodeSize = 0;
    if (!in.Byte(minCodeSize) || minCodeSize < 2 || minCodeSize > 8) return std::nullopt;
    std::vector<std::uint8_t> data;
    if (!ReadSubBlocks(in, &data)) return std::nullopt;

    // Outside the frame the screen shows through: transparent if the file
    // has a transparent index, else the background colour.
    std::uint8_t fill = 0;
    if (transparent) {
      fill = *transparent;
    } else if (!globalTable.empty()) {
      fill = background;
    }
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, fill);
    image.transparentIndex = transparent;

    FrameSink sink(image, left, top, frameWidth, frameHeight, (framePacked & 0x40) != 0);
    if (!DecodeLzw(data, minCodeSize, sink) || !sink.Done()) return std::nullopt;

    const std::uint8_t highest = *std::max_element(image.pixels.begin(), image.pixels.end());
    if (highest >= image.palette.size()) image.palette.resize(std::size_t{highest} + 1);
    return image;
  }
}

}  // namespace

std::optional<GifImage> DecodeGif(std::span<const std::uint8_t> bytes) noexcept {
  try {
    return Decode(bytes);
  } catch (...) {
    return std::nullopt;  // out of memory
  }
}

}  // namespace core
