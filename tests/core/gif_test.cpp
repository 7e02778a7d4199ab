#include "core/gif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/picgen/gif_encode.h"
#include "tools/picgen/pictures.h"

namespace {

using core::DecodeGif;
using core::GifImage;
using core::Rgb;
using Bytes = std::vector<std::uint8_t>;

// What every decoded image must satisfy, whatever the input was.
void ExpectWellFormed(const GifImage& image) {
  ASSERT_GT(image.width, 0);
  ASSERT_GT(image.height, 0);
  ASSERT_LE(image.width, core::kMaxGifSide);
  ASSERT_LE(image.height, core::kMaxGifSide);
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
  ASSERT_FALSE(image.palette.empty());
  ASSERT_LE(image.palette.size(), 256u);
  const std::uint8_t highest = *std::max_element(image.pixels.begin(), image.pixels.end());
  ASSERT_LT(highest, image.palette.size());
}

std::vector<Rgb> Ramp(int colors) {
  std::vector<Rgb> palette;
  for (int i = 0; i < colors; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 37)});
  }
  return palette;
}

// Builds files block by block, for inputs the encoder would never write.
class GifBuilder {
 public:
  GifBuilder& Raw(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  GifBuilder& Word(int value) {
    return Raw({static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
  }
  GifBuilder& Table(int colors) {
    for (const Rgb& c : Ramp(colors)) Raw({c.r, c.g, c.b});
    return *this;
  }
  // tableBits 0: no global table.
  GifBuilder& Screen(int width, int height, int tableBits, std::uint8_t background = 0) {
    Raw({'G', 'I', 'F', '8', '9', 'a'}).Word(width).Word(height);
    Raw({static_cast<std::uint8_t>(tableBits > 0 ? 0xF0 | (tableBits - 1) : 0x70), background, 0});
    if (tableBits > 0) Table(1 << tableBits);
    return *this;
  }
  GifBuilder& Transparent(std::uint8_t index) { return Raw({0x21, 0xF9, 4, 1, 0, 0, index, 0}); }
  GifBuilder& Frame(int left, int top, int width, int height, int localBits = 0,
                    bool interlaced = false) {
    Raw({0x2C}).Word(left).Word(top).Word(width).Word(height);
    std::uint8_t packed = interlaced ? 0x40 : 0;
    if (localBits > 0) packed |= 0x80 | (localBits - 1);
    Raw({packed});
    if (localBits > 0) {
      // Reversed ramp, so a test can tell it from the global table.
      std::vector<Rgb> local = Ramp(1 << localBits);
      std::reverse(local.begin(), local.end());
      for (const Rgb& c : local) Raw({c.r, c.g, c.b});
    }
    return *this;
  }
  // Code size byte plus the data as one or more sub-blocks and the terminator.
  GifBuilder& Data(int minCodeSize, const Bytes& lzw) {
    Raw({static_cast<std::uint8_t>(minCodeSize)});
    for (std::size_t pos = 0; pos < lzw.size(); pos += 255) {
      const std::size_t length = std::min<std::size_t>(255, lzw.size() - pos);
      bytes_.push_back(static_cast<std::uint8_t>(length));
      bytes_.insert(bytes_.end(), lzw.begin() + pos, lzw.begin() + pos + length);
    }
    return Raw({0});
  }
  GifBuilder& Pixels(int minCodeSize, const Bytes& indices) {
    return Data(minCodeSize, picgen::LzwCompress(indices, minCodeSize));
  }
  Bytes Done() { return Raw({0x3B}).bytes_; }
  Bytes Unfinished() const { return bytes_; }

 private:
  Bytes bytes_;
};

// Packs codes of the given widths, low bit first, as a GIF stream does.
Bytes PackCodes(std::initializer_list<std::pair<int, int>> codesAndWidths) {
  Bytes out;
  std::uint32_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codesAndWidths) {
    bits |= static_cast<std::uint32_t>(code) << count;
    for (count += width; count >= 8; count -= 8, bits >>= 8) out.push_back(bits & 0xFF);
  }
  if (count > 0) out.push_back(bits & 0xFF);
  return out;
}

TEST(GifLogo, IsTheBannerWithAFull256ColourTable) {
  const Bytes logo = picgen::MakeLogoGif();
  ASSERT_GE(logo.size(), 792u);
  EXPECT_EQ(std::string(logo.begin(), logo.begin() + 6), "GIF89a");
  EXPECT_EQ(logo[10] & 0x87, 0x87);  // global table of 256 entries
  EXPECT_EQ(logo[6 + 7 + 768], 0x2C);
  EXPECT_EQ(logo[6 + 7 + 768 + 10], 8);  // minimum code size

  const auto image = DecodeGif(logo);
  ASSERT_TRUE(image);
  ExpectWellFormed(*image);
  EXPECT_EQ(image->width, 276);
  EXPECT_EQ(image->height, 33);
  ASSERT_EQ(image->palette.size(), 256u);
  EXPECT_FALSE(image->transparentIndex);

  const std::set<std::tuple<int, int, int>> distinct = [&] {
    std::set<std::tuple<int, int, int>> colors;
    for (const Rgb& c : image->palette) colors.insert({c.r, c.g, c.b});
    return colors;
  }();
  EXPECT_EQ(distinct.size(), 256u) << "palette entries repeat";

  // Meant for a black strip: black border, and a gradient rather than one colour.
  for (int x : {0, 275}) {
    for (int y : {0, 32}) {
      EXPECT_EQ(image->palette[image->pixels[y * 276 + x]], (Rgb{0, 0, 0}));
    }
  }
  const std::set<std::uint8_t> used(image->pixels.begin(), image->pixels.end());
  EXPECT_GT(used.size(), 32u);
}

// A 10 x 10, four-colour image and its LZW data as an independent encoder
// writes them; both the code width change and the reuse of fresh codes occur.
const char* const kReferenceRows[] = {
    "1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
    "2220000111", "2220000111", "2222211111", "2222211111", "2222211111",
};
const Bytes kReferenceLzw = {0x8C, 0x2D, 0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75,
                             0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01};

Bytes ReferenceIndices() {
  Bytes indices;
  for (const char* row : kReferenceRows) {
    for (int x = 0; x < 10; ++x) indices.push_back(static_cast<std::uint8_t>(row[x] - '0'));
  }
  return indices;
}

TEST(GifReference, DecoderReadsAnIndependentStream) {
  const Bytes file = GifBuilder().Screen(10, 10, 2).Frame(0, 0, 10, 10).Data(2, kReferenceLzw).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, ReferenceIndices());
  EXPECT_EQ(image->palette, Ramp(4));
}

TEST(GifReference, EncoderWritesTheSameStream) {
  EXPECT_EQ(picgen::LzwCompress(ReferenceIndices(), 2), kReferenceLzw);
}

// Some encoders never clear: once the table holds 4096 entries the reader
// must go on with 12-bit codes and stop adding.  Literal codes only, so the
// widths follow from the count of codes read.
TEST(GifReference, FullTableWithoutClearKeepsDecoding) {
  std::mt19937 random(5);
  Bytes pixels;
  for (int i = 0; i < 6000; ++i) pixels.push_back(static_cast<std::uint8_t>(random()));
  Bytes lzw;
  std::uint32_t bits = 0;
  int count = 0, width = 9, next = 258;
  auto put = [&](int code) {
    bits |= static_cast<std::uint32_t>(code) << count;
    for (count += width; count >= 8; count -= 8, bits >>= 8) lzw.push_back(bits & 0xFF);
  };
  put(256);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    put(pixels[i]);
    if (i > 0 && next < 4096 && ++next == (1 << width) && width < 12) ++width;
  }
  put(257);
  if (count > 0) lzw.push_back(bits & 0xFF);

  const Bytes file = GifBuilder().Screen(100, 60, 8).Frame(0, 0, 100, 60).Data(8, lzw).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, pixels);
}

struct RoundTripCase {
  const char* name;
  int width;
  int height;
  int colors;
  bool interlaced;
  std::optional<std::uint8_t> transparent;
  enum { kNoise, kRuns, kDiagonal } pattern;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class GifRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(GifRoundTrip, DecodesWhatWasEncoded) {
  const RoundTripCase& c = GetParam();
  picgen::GifEncodeInput input;
  input.width = c.width;
  input.height = c.height;
  input.palette = Ramp(c.colors);
  input.interlaced = c.interlaced;
  input.transparentIndex = c.transparent;
  std::mt19937 random(c.width * 7919 + c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      int value = 0;
      switch (c.pattern) {
        case RoundTripCase::kNoise: value = static_cast<int>(random() % c.colors); break;
        case RoundTripCase::kRuns: value = (x / 13 + y) % c.colors; break;
        case RoundTripCase::kDiagonal: value = (x + 2 * y) % c.colors; break;
      }
      input.pixels.push_back(static_cast<std::uint8_t>(value));
    }
  }
  const Bytes file = picgen::EncodeGif(input);
  ASSERT_FALSE(file.empty());

  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  ExpectWellFormed(*image);
  EXPECT_EQ(image->width, c.width);
  EXPECT_EQ(image->height, c.height);
  EXPECT_EQ(image->pixels, input.pixels);
  EXPECT_EQ(image->transparentIndex, c.transparent);
  // The table is written padded to a power of two, with black.
  ASSERT_GE(image->palette.size(), input.palette.size());
  EXPECT_TRUE(std::equal(input.palette.begin(), input.palette.end(), image->palette.begin()));
  for (std::size_t i = input.palette.size(); i < image->palette.size(); ++i) {
    EXPECT_EQ(image->palette[i], (Rgb{0, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Images, GifRoundTrip,
    testing::Values(
        RoundTripCase{"SinglePixel", 1, 1, 2, false, std::nullopt, RoundTripCase::kNoise},
        RoundTripCase{"OddPaletteSize", 7, 5, 5, false, std::nullopt, RoundTripCase::kDiagonal},
        // Long runs of one index keep using the code just being defined.
        RoundTripCase{"LongRuns", 300, 6, 3, false, std::nullopt, RoundTripCase::kRuns},
        RoundTripCase{"Transparent", 9, 4, 16, false, std::uint8_t{6}, RoundTripCase::kDiagonal},
        // Enough noise to reach 12-bit codes and clear the full table repeatedly.
        RoundTripCase{"NoiseFillsTable", 160, 120, 256, false, std::nullopt, RoundTripCase::kNoise},
        RoundTripCase{"NoiseFourColours", 200, 90, 4, false, std::nullopt, RoundTripCase::kNoise},
        // Heights that end an interlace pass early or leave later passes empty.
        RoundTripCase{"Interlaced1", 3, 1, 4, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"Interlaced2", 3, 2, 4, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"Interlaced3", 3, 3, 4, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"Interlaced5", 4, 5, 8, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"Interlaced8", 4, 8, 8, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"Interlaced17", 5, 17, 16, true, std::nullopt, RoundTripCase::kDiagonal},
        RoundTripCase{"InterlacedNoise", 64, 61, 256, true, std::uint8_t{0}, RoundTripCase::kNoise}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(GifCompose, FrameSitsOnBackgroundOfScreen) {
  // 6 x 4 screen, background index 3, a 3 x 2 frame at (2, 1).
  const Bytes file =
      GifBuilder().Screen(6, 4, 2, 3).Frame(2, 1, 3, 2).Pixels(2, {0, 1, 2, 2, 1, 0}).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  const Bytes expected = {3, 3, 3, 3, 3, 3,
                          3, 3, 0, 1, 2, 3,
                          3, 3, 2, 1, 0, 3,
                          3, 3, 3, 3, 3, 3};
  EXPECT_EQ(image->pixels, expected);
  EXPECT_FALSE(image->transparentIndex);
}

TEST(GifCompose, TransparentIndexFillsAroundFrame) {
  const Bytes file = GifBuilder()
                         .Screen(4, 2, 2, 3)
                         .Raw({0x21, 0xFE, 2, 'h', 'i', 0})  // a comment on the way
                         .Transparent(1)
                         .Frame(1, 0, 2, 1)
                         .Pixels(2, {2, 0})
                         .Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{1, 2, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(image->transparentIndex, std::uint8_t{1});
}

TEST(GifCompose, LocalTableReplacesGlobal) {
  const Bytes file = GifBuilder().Screen(2, 1, 1).Frame(0, 0, 2, 1, 3).Pixels(3, {7, 5}).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  std::vector<Rgb> local = Ramp(8);
  std::reverse(local.begin(), local.end());
  EXPECT_EQ(image->palette, local);
  EXPECT_EQ(image->pixels, (Bytes{7, 5}));
}

TEST(GifCompose, FrameIsClippedToScreen) {
  const Bytes file =
      GifBuilder().Screen(3, 2, 2).Frame(1, 1, 4, 2).Pixels(2, {1, 2, 3, 1, 2, 3, 1, 2}).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{0, 0, 0, 0, 1, 2}));
}

TEST(GifCompose, IndicesPastShortTableGetBlackEntries) {
  const Bytes file = GifBuilder().Screen(2, 1, 1).Frame(0, 0, 2, 1).Pixels(2, {1, 3}).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  ExpectWellFormed(*image);
  ASSERT_EQ(image->palette.size(), 4u);
  EXPECT_EQ(image->palette[3], (Rgb{0, 0, 0}));
  EXPECT_EQ(image->pixels, (Bytes{1, 3}));
}

TEST(GifCompose, ScreenOfTheLargestSideIsAccepted) {
  const Bytes file = GifBuilder().Screen(4096, 1, 1).Frame(0, 0, 1, 1).Pixels(2, {1}).Done();
  const auto image = DecodeGif(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4096);
  EXPECT_EQ(image->pixels[0], 1);
}

struct MalformedCase {
  const char* name;
  Bytes bytes;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class GifMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(GifMalformed, IsRefused) { EXPECT_FALSE(DecodeGif(GetParam().bytes)); }

GifBuilder TwoByTwo() { return GifBuilder().Screen(2, 2, 2).Frame(0, 0, 2, 2); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, GifMalformed,
    testing::Values(
        MalformedCase{"Empty", {}},
        MalformedCase{"SignatureOnly", {'G', 'I', 'F', '8', '9', 'a'}},
        MalformedCase{"WrongVersion", [] {
                        Bytes b = TwoByTwo().Pixels(2, {0, 1, 2, 3}).Done();
                        b[4] = '8';
                        return b;
                      }()},
        MalformedCase{"ZeroWidth", GifBuilder().Screen(0, 2, 2).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"ZeroHeight", GifBuilder().Screen(2, 0, 2).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"TooWide", GifBuilder().Screen(4097, 1, 1).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"TooTall", GifBuilder().Screen(1, 4097, 1).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"HugeScreen", GifBuilder().Screen(65535, 65535, 1).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"NoColourTable", GifBuilder().Screen(1, 1, 0).Frame(0, 0, 1, 1).Pixels(2, {0}).Done()},
        MalformedCase{"TableCutShort",  // promises 256 entries, holds 4
                      GifBuilder().Raw({'G', 'I', 'F', '8', '9', 'a'}).Word(1).Word(1).Raw({0xF7, 0, 0}).Table(4).Unfinished()},
        MalformedCase{"NoImage", GifBuilder().Screen(2, 2, 2).Done()},
        MalformedCase{"OnlyExtensions", GifBuilder().Screen(2, 2, 2).Transparent(0).Raw({0x21, 0xFF, 0}).Done()},
        MalformedCase{"UnknownBlock", GifBuilder().Screen(2, 2, 2).Raw({0x2D}).Done()},
        MalformedCase{"ShortControlBlock", GifBuilder().Screen(2, 2, 2).Raw({0x21, 0xF9, 2, 1, 0, 0}).Done()},
        MalformedCase{"CodeSize0", TwoByTwo().Data(0, {0x01}).Done()},
        MalformedCase{"CodeSize1", TwoByTwo().Data(1, PackCodes({{2, 2}, {0, 2}, {1, 2}, {3, 2}})).Done()},
        MalformedCase{"CodeSize9", TwoByTwo().Data(9, PackCodes({{512, 10}, {0, 10}, {513, 10}})).Done()},
        MalformedCase{"CodeSize12", TwoByTwo().Data(12, {0x00, 0x10}).Done()},
        // Clear, a literal, then 7 while the next free code is 6 (6 would give 1 1 1 2).
        MalformedCase{"CodePastTable", TwoByTwo().Data(2, PackCodes({{4, 3}, {1, 3}, {7, 3}, {2, 3}, {5, 4}})).Done()},
        // Right after a clear only literals make sense (0 there would give 0 1 2 3).
        MalformedCase{"FreshCodeAfterClear",
                      TwoByTwo().Data(2, PackCodes({{4, 3}, {6, 3}, {1, 3}, {2, 3}, {3, 4}, {5, 4}})).Done()},
        MalformedCase{"EndBeforeFrameFilled", TwoByTwo().Data(2, PackCodes({{4, 3}, {1, 3}, {2, 3}, {5, 3}})).Done()},
        MalformedCase{"NoImageData", TwoByTwo().Data(2, {}).Done()},
        MalformedCase{"SubBlockCutShort", TwoByTwo().Raw({2, 5, 0x8C}).Unfinished()},
        MalformedCase{"HugeFrameLittleData",
                      GifBuilder().Screen(8, 8, 2).Frame(0, 0, 65535, 65535).Pixels(2, {1, 2, 3}).Done()}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

Bytes SmallInterlacedFile() {
  picgen::GifEncodeInput input;
  input.width = 11;
  input.height = 9;
  input.palette = Ramp(16);
  input.interlaced = true;
  input.transparentIndex = 4;
  for (int i = 0; i < 99; ++i) input.pixels.push_back(static_cast<std::uint8_t>((i * i) % 16));
  return picgen::EncodeGif(input);
}

// A cut-off file either fails or, when only the tail went, gives the same image.
TEST(GifDamage, TruncationNeverYieldsAnotherImage) {
  for (const Bytes& file : {picgen::MakeLogoGif(), SmallInterlacedFile()}) {
    const auto full = DecodeGif(file);
    ASSERT_TRUE(full);
    for (std::size_t length = 0; length < file.size(); ++length) {
      const auto image = DecodeGif(std::span(file.data(), length));
      if (!image) continue;
      EXPECT_EQ(image->pixels, full->pixels) << "cut at " << length;
      EXPECT_EQ(image->palette, full->palette) << "cut at " << length;
    }
  }
}

TEST(GifDamage, CorruptedBytesAreSafe) {
  const Bytes original = SmallInterlacedFile();
  std::mt19937 random(20240611);
  for (int round = 0; round < 4000; ++round) {
    Bytes file = original;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) file[random() % file.size()] = static_cast<std::uint8_t>(random());
    const auto image = DecodeGif(file);
    if (image) ExpectWellFormed(*image);
  }
}

}  // namespace
