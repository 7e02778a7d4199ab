#include "tools/picgen/icon_file.h"

namespace picgen {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Bytes per row of a bitmap: rows are padded to whole 32-bit words.
std::uint32_t Stride(int width, int bitCount) {
  return ((static_cast<std::uint32_t>(width) * bitCount + 31) / 32) * 4;
}

std::vector<std::uint8_t> Dib(const IconImage& image) {
  const Canvas& canvas = *image.canvas;
  const int w = canvas.width(), h = canvas.height();
  const std::uint32_t colorStride = Stride(w, image.bitCount);
  const std::uint32_t maskStride = Stride(w, 1);
  const std::uint32_t colorBytes = colorStride * h;
  const std::uint32_t maskBytes = maskStride * h;

  std::vector<std::uint8_t> out;
  Put32(out, 40);             // BITMAPINFOHEADER
  Put32(out, w);
  Put32(out, 2 * h);          // colour bitmap and mask stacked
  Put16(out, 1);              // planes
  Put16(out, image.bitCount);
  Put32(out, 0);              // uncompressed
  Put32(out, colorBytes + maskBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);              // all 1 << bitCount colours
  Put32(out, 0);
  for (const Rgb& color : image.palette) {
    out.insert(out.end(), {color.b, color.g, color.r, 0});
  }

  const std::size_t colorStart = out.size();
  out.resize(colorStart + colorBytes + maskBytes, 0);
  const std::size_t maskStart = colorStart + colorBytes;
  const int perByte = 8 / image.bitCount;
  const unsigned valueMask = (1u << image.bitCount) - 1;
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(h - 1 - y);  // bottom-up
    for (int x = 0; x < w; ++x) {
      const std::uint8_t index = canvas.At(x, y);
      if (index == kSeeThrough) {
        out[maskStart + row * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        continue;
      }
      const int shift = (perByte - 1 - x % perByte) * image.bitCount;
      out[colorStart + row * colorStride + x / perByte] |=
          static_cast<std::uint8_t>((index & valueMask) << shift);
    }
  }
  return out;
}

// type 1: icon, fields are planes and bit count; type 2: cursor, hot spot.
std::vector<std::uint8_t> WriteDirectory(std::span<const IconImage> images, unsigned type,
                                         int hotX, int hotY) {
  std::vector<std::vector<std::uint8_t>> dibs;
  for (const IconImage& image : images) dibs.push_back(Dib(image));

  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& image = images[i];
    out.push_back(static_cast<std::uint8_t>(image.canvas->width() & 0xFF));   // 256 is written as 0
    out.push_back(static_cast<std::uint8_t>(image.canvas->height() & 0xFF));
    out.push_back(static_cast<std::uint8_t>(image.bitCount >= 8 ? 0 : 1 << image.bitCount));
    out.push_back(0);
    if (type == 2) {
      Put16(out, static_cast<unsigned>(hotX));
      Put16(out, static_cast<unsigned>(hotY));
    } else {
      Put16(out, 1);
      Put16(out, static_cast<unsigned>(image.bitCount));
    }
    Put32(out, static_cast<std::uint32_t>(dibs[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(dibs[i].size());
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

}  // namespace

std::vector<std::uint8_t> WriteIconFile(std::span<const IconImage> images) {
  return WriteDirectory(images, 1, 0, 0);
}

std::vector<std::uint8_t> WriteCursorFile(const IconImage& image, int hotX, int hotY) {
  return WriteDirectory(std::span<const IconImage>(&image, 1), 2, hotX, hotY);
}

}  // namespace picgen
