// The cursor and icon files as Windows reads them: directory entries, then
// each DIB's header, colour bits and mask.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/picgen/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned U16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

struct Entry {
  int width, height, colors;
  unsigned field1, field2;  // icon: planes, bit count; cursor: hot spot x, y
  std::uint32_t size, offset;
};

std::vector<Entry> Directory(const Bytes& file, unsigned type) {
  EXPECT_EQ(U16(file, 0), 0u);
  EXPECT_EQ(U16(file, 2), type);
  std::vector<Entry> entries;
  for (unsigned i = 0; i < U16(file, 4); ++i) {
    const std::size_t at = 6 + 16 * i;
    entries.push_back({file.at(at), file.at(at + 1), file.at(at + 2), U16(file, at + 4),
                       U16(file, at + 6), U32(file, at + 8), U32(file, at + 12)});
    EXPECT_EQ(file.at(at + 3), 0) << "reserved byte of entry " << i;
  }
  return entries;
}

// One image's DIB: a BITMAPINFOHEADER, palette, bottom-up colour rows, mask.
class Dib {
 public:
  Dib(const Bytes& file, const Entry& entry)
      : bytes_(file.begin() + entry.offset, file.begin() + entry.offset + entry.size) {}

  unsigned HeaderSize() const { return U32(bytes_, 0); }
  int Width() const { return static_cast<int>(U32(bytes_, 4)); }
  int Height() const { return static_cast<int>(U32(bytes_, 8)) / 2; }
  unsigned RawHeight() const { return U32(bytes_, 8); }
  unsigned Planes() const { return U16(bytes_, 12); }
  unsigned BitCount() const { return U16(bytes_, 14); }
  unsigned Compression() const { return U32(bytes_, 16); }

  std::size_t ExpectedSize() const {
    return 40 + 4 * (std::size_t{1} << BitCount()) + ColorStride() * Height() + MaskStride() * Height();
  }
  bool SeeThrough(int x, int y) const {
    const std::size_t row = MaskStart() + MaskStride() * (Height() - 1 - y);
    return (bytes_.at(row + x / 8) >> (7 - x % 8)) & 1;
  }
  int ColorIndex(int x, int y) const {
    const int perByte = 8 / static_cast<int>(BitCount());
    const std::size_t row = ColorStart() + ColorStride() * (Height() - 1 - y);
    const int shift = (perByte - 1 - x % perByte) * static_cast<int>(BitCount());
    return (bytes_.at(row + x / perByte) >> shift) & ((1 << BitCount()) - 1);
  }
  // Palette entry as 0xRRGGBB.
  std::uint32_t Color(int index) const {
    const std::size_t at = 40 + 4 * static_cast<std::size_t>(index);
    return (bytes_.at(at + 2) << 16) | (bytes_.at(at + 1) << 8) | bytes_.at(at);
  }
  std::uint32_t PixelColor(int x, int y) const { return Color(ColorIndex(x, y)); }

 private:
  std::size_t ColorStride() const { return ((Width() * BitCount() + 31) / 32) * 4; }
  std::size_t MaskStride() const { return ((Width() + 31) / 32) * 4; }
  std::size_t ColorStart() const { return 40 + 4 * (std::size_t{1} << BitCount()); }
  std::size_t MaskStart() const { return ColorStart() + ColorStride() * Height(); }

  Bytes bytes_;
};

void ExpectImagesFillFile(const Bytes& file, const std::vector<Entry>& entries) {
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
  for (const Entry& entry : entries) {
    EXPECT_EQ(entry.offset, offset);
    offset += entry.size;
  }
  EXPECT_EQ(offset, file.size());
}

void ExpectHeaderMatches(const Dib& dib, const Entry& entry, unsigned bitCount) {
  EXPECT_EQ(dib.HeaderSize(), 40u);
  EXPECT_EQ(dib.Width(), entry.width);
  EXPECT_EQ(dib.RawHeight(), 2u * entry.height) << "colour bitmap and mask stacked";
  EXPECT_EQ(dib.Planes(), 1u);
  EXPECT_EQ(dib.BitCount(), bitCount);
  EXPECT_EQ(dib.Compression(), 0u);
  EXPECT_EQ(dib.ExpectedSize(), entry.size);
}

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

TEST(HandCursor, DirectoryAndImage) {
  const Bytes file = picgen::MakeHandCursor();
  const std::vector<Entry> entries = Directory(file, 2);
  ASSERT_EQ(entries.size(), 1u);
  const Entry& entry = entries[0];
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.colors, 16);
  EXPECT_EQ(entry.field1, 12u) << "hot spot x";
  EXPECT_EQ(entry.field2, 1u) << "hot spot y";
  ExpectImagesFillFile(file, entries);
  ExpectHeaderMatches(Dib(file, entry), entry, 4);
}

TEST(HandCursor, HotSpotIsTheFingertip) {
  const Bytes file = picgen::MakeHandCursor();
  const Dib dib(file, Directory(file, 2).at(0));
  // The outline's top pixel is the hot spot, with nothing above it.
  EXPECT_FALSE(dib.SeeThrough(12, 1));
  EXPECT_EQ(dib.PixelColor(12, 1), kBlack);
  EXPECT_EQ(dib.PixelColor(12, 2), kWhite);
  for (int x = 0; x < 32; ++x) EXPECT_TRUE(dib.SeeThrough(x, 0)) << x;
  // See-through elsewhere, and black under the mask so the screen shows unchanged.
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {2, 2}}) {
    EXPECT_TRUE(dib.SeeThrough(x, y)) << x << "," << y;
    EXPECT_EQ(dib.ColorIndex(x, y), 0) << x << "," << y;
  }
}

TEST(AppIcon, ThreeImagesInOrder) {
  const Bytes file = picgen::MakeAppIcon();
  const std::vector<Entry> entries = Directory(file, 1);
  ASSERT_EQ(entries.size(), 3u);
  const struct {
    int size, colors;
    unsigned bitCount;
  } expected[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Entry& entry = entries[i];
    EXPECT_EQ(entry.width, expected[i].size);
    EXPECT_EQ(entry.height, expected[i].size);
    EXPECT_EQ(entry.colors, expected[i].colors);
    EXPECT_EQ(entry.field1, 1u) << "planes";
    EXPECT_EQ(entry.field2, expected[i].bitCount);
    const Dib dib(file, entry);
    ExpectHeaderMatches(dib, entry, expected[i].bitCount);

    // A glyph on a see-through ground, in both paper white and ink black.
    int seeThrough = 0, white = 0, black = 0;
    for (int y = 0; y < entry.height; ++y) {
      for (int x = 0; x < entry.width; ++x) {
        if (dib.SeeThrough(x, y)) {
          ++seeThrough;
          EXPECT_EQ(dib.ColorIndex(x, y), 0);
        } else if (dib.PixelColor(x, y) == kWhite) {
          ++white;
        } else if (dib.PixelColor(x, y) == kBlack) {
          ++black;
        }
      }
    }
    EXPECT_GT(seeThrough, 0);
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
  }
  ExpectImagesFillFile(file, entries);
}

}  // namespace
