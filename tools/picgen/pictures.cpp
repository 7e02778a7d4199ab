#include "tools/picgen/pictures.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/picgen/canvas.h"
#include "tools/picgen/gif_file.h"
#include "tools/picgen/icon_file.h"

namespace picgen {
namespace {

// ---- Logo -----------------------------------------------------------------

constexpr int kLogoWidth = 276;
constexpr int kLogoHeight = 33;
constexpr int kHues = 15;
constexpr int kLevels = 17;  // 1 + kHues * kLevels = 256 entries

// Entry 0 is the black background; the rest is a grid of hues (cyan to
// lavender, left to right) by brightness, all distinct.
std::uint8_t LogoIndex(int hue, int level) {
  hue = std::clamp(hue, 0, kHues - 1);
  level = std::clamp(level, 0, kLevels - 1);
  return static_cast<std::uint8_t>(1 + hue * kLevels + level);
}

std::vector<Rgb> LogoPalette() {
  constexpr Rgb kFrom = {60, 210, 230};
  constexpr Rgb kTo = {170, 120, 255};
  std::vector<Rgb> palette(256);
  for (int hue = 0; hue < kHues; ++hue) {
    auto mix = [&](int a, int b) { return a + (b - a) * hue / (kHues - 1); };
    const int r = mix(kFrom.r, kTo.r), g = mix(kFrom.g, kTo.g), b = mix(kFrom.b, kTo.b);
    for (int level = 0; level < kLevels; ++level) {
      const int scale = 64 + level * 12;  // out of 256: a quarter up to full
      palette[LogoIndex(hue, level)] = {static_cast<std::uint8_t>(r * scale / 256),
                                        static_cast<std::uint8_t>(g * scale / 256),
                                        static_cast<std::uint8_t>(b * scale / 256)};
    }
  }
  return palette;
}

std::vector<std::uint8_t> DrawLogo() {
  constexpr std::string_view kText = "DDE SAMPLES";
  constexpr int kScale = 3;
  constexpr int kMarkWidth = 48;
  constexpr int kGap = 12;
  constexpr int kTop = 6;
  const int textWidth = TextWidth(kText, kScale);
  const int left = (kLogoWidth - (kMarkWidth + kGap + textWidth)) / 2;
  const int textLeft = left + kMarkWidth + kGap;
  const int contentWidth = kMarkWidth + kGap + textWidth;

  // First the shapes as a mask, then colour by position.
  Canvas shape(kLogoWidth, kLogoHeight, 0);
  DrawText(kText, textLeft, kTop, kScale, [&](int x, int y) { shape.Set(x, y, 1); });

  // The mark: two 13-pixel blocks, with an arrow each way between them.
  const int markTop = kTop + 4;
  for (int block : {left, left + kMarkWidth - 13}) {
    shape.FillRect(block, markTop, block + 12, markTop + 12, 1);
    shape.FillRect(block + 3, markTop + 3, block + 9, markTop + 9, 0);
    shape.FillRect(block + 5, markTop + 5, block + 7, markTop + 7, 1);
  }
  const int from = left + 15, to = left + kMarkWidth - 16;  // arrow ends, clear of the blocks
  const int upper = markTop + 3, lower = markTop + 10;       // arrow axes, between two rows
  shape.FillRect(from, upper - 1, to - 4, upper, 1);
  const std::array<Point, 3> rightHead = {{{to - 4, upper - 3}, {to + 1, upper}, {to - 4, upper + 3}}};
  shape.FillPolygon(rightHead, 1);
  shape.FillRect(from + 4, lower - 1, to, lower, 1);
  const std::array<Point, 3> leftHead = {{{from + 4, lower - 3}, {from - 1, lower}, {from + 4, lower + 3}}};
  shape.FillPolygon(leftHead, 1);

  Canvas logo(kLogoWidth, kLogoHeight, 0);
  auto hueAt = [&](int x) { return (x - left) * kHues / contentWidth; };
  for (int y = 0; y < kLogoHeight; ++y) {
    for (int x = 0; x < kLogoWidth; ++x) {
      if (shape.At(x, y) == 1) {
        // Bright along the top, darker towards the foot of the letters.
        logo.Set(x, y, LogoIndex(hueAt(x), kLevels - 1 - (y - kTop) * 9 / 20));
      } else if (shape.At(x - 1, y - 1) == 1) {
        logo.Set(x, y, LogoIndex(hueAt(x), 1));  // faint drop shadow
      }
    }
  }
  // A thin rule under everything, brightest in the middle.
  for (int x = left; x < left + contentWidth; ++x) {
    const int fromEdge = std::min(x - left, left + contentWidth - 1 - x);
    logo.Set(x, kLogoHeight - 3, LogoIndex(hueAt(x), std::min(kLevels - 1, fromEdge / 8)));
  }
  return logo.pixels();
}

// ---- Cursor and icon --------------------------------------------------------

// The standard 16-colour table.
constexpr std::array<Rgb, 16> kVga = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};
constexpr std::uint8_t kBlack = 0, kSilver = 7, kGray = 8, kBlue = 12, kWhite = 15;
constexpr std::array<Rgb, 2> kMono = {{{0, 0, 0}, {255, 255, 255}}};

Canvas DrawHand() {
  Canvas hand(32, 32, kSeeThrough);
  // Fingers one pixel apart, so the gaps become the lines between them.
  hand.FillRect(11, 2, 13, 15, kWhite);   // index, tip at the hot spot
  hand.FillRect(15, 8, 17, 15, kWhite);   // middle
  hand.FillRect(19, 9, 21, 15, kWhite);   // ring
  hand.FillRect(23, 11, 24, 15, kWhite);  // little
  hand.FillRect(11, 14, 24, 24, kWhite);  // palm
  hand.FillRect(12, 25, 23, 28, kWhite);  // wrist
  // Thumb, slanting out to the left.
  constexpr std::array<std::array<int, 3>, 11> kThumb = {{
      {13, 5, 6}, {14, 5, 7}, {15, 6, 8}, {16, 6, 9}, {17, 7, 10}, {18, 7, 10},
      {19, 8, 10}, {20, 8, 10}, {21, 9, 10}, {22, 9, 10}, {23, 10, 10},
  }};
  for (const auto& [y, from, to] : kThumb) hand.FillRect(from, y, to, y, kWhite);
  hand.Outline([](std::uint8_t index) { return index == kWhite; }, kSeeThrough, kBlack);
  return hand;
}

// A page with a folded top-right corner; corners inclusive.
void DrawPage(Canvas& canvas, int left, int top, int right, int bottom, int fold,
              std::uint8_t paper, std::uint8_t ink, std::uint8_t shade) {
  for (int y = top; y <= bottom; ++y) {
    const int edge = y < top + fold ? right - fold + (y - top) : right;
    canvas.FillRect(left, y, edge, y, paper);
    if (y < top + fold) canvas.FillRect(right - fold, y, edge, y, shade);
  }
  const Point foldTop = {right - fold, top}, foldSide = {right, top + fold};
  canvas.Line({left, top}, foldTop, ink);
  canvas.Line(foldTop, foldSide, ink);
  canvas.Line(foldSide, {right, bottom}, ink);
  canvas.Line({right, bottom}, {left, bottom}, ink);
  canvas.Line({left, bottom}, {left, top}, ink);
  canvas.Line(foldTop, {right - fold, top + fold}, ink);
  canvas.Line({right - fold, top + fold}, foldSide, ink);
}

struct IconColors {
  std::uint8_t paper, ink, fold, text, arrow;
};

// Drawn per size rather than scaled, so the small one stays crisp.
Canvas DrawIcon32(const IconColors& c) {
  Canvas icon(32, 32, kSeeThrough);
  DrawPage(icon, 3, 1, 19, 21, 5, c.paper, c.ink, c.fold);
  for (int y : {6, 9, 12, 15}) icon.FillRect(6, y, 13 + (y == 6 ? 0 : 3), y, c.text);
  DrawPage(icon, 12, 9, 28, 30, 5, c.paper, c.ink, c.fold);
  for (int y : {16, 19, 22, 25}) icon.FillRect(15, y, y == 25 ? 21 : 25, y, c.text);
  // The arrow: out of the empty corner into the front page.
  icon.FillRect(1, 23, 7, 25, c.arrow);
  const std::array<Point, 3> head = {{{7, 19}, {13, 24}, {7, 29}}};
  icon.FillPolygon(head, c.arrow);
  return icon;
}

Canvas DrawIcon16(const IconColors& c) {
  Canvas icon(16, 16, kSeeThrough);
  DrawPage(icon, 1, 0, 9, 10, 3, c.paper, c.ink, c.fold);
  for (int y : {3, 5, 7}) icon.FillRect(3, y, y == 3 ? 5 : 6, y, c.text);
  DrawPage(icon, 6, 4, 14, 15, 3, c.paper, c.ink, c.fold);
  for (int y : {8, 10, 12}) icon.FillRect(8, y, 12, y, c.text);
  icon.FillRect(0, 11, 2, 12, c.arrow);
  const std::array<Point, 3> head = {{{3, 9}, {6, 12}, {3, 15}}};
  icon.FillPolygon(head, c.arrow);
  return icon;
}

}  // namespace

std::vector<std::uint8_t> MakeLogoGif() {
  return WriteGifFile(kLogoWidth, kLogoHeight, LogoPalette(), DrawLogo());
}

std::vector<std::uint8_t> MakeHandCursor() {
  const Canvas hand = DrawHand();
  return WriteCursorFile({&hand, 4, kVga}, 12, 1);
}

std::vector<std::uint8_t> MakeAppIcon() {
  const IconColors color = {kWhite, kBlack, kSilver, kGray, kBlue};
  const IconColors mono = {1, 0, 0, 0, 0};
  const Canvas large = DrawIcon32(color);
  const Canvas largeMono = DrawIcon32(mono);
  const Canvas small = DrawIcon16(color);
  const std::array<IconImage, 3> images = {{
      {&largeMono, 1, kMono},
      {&large, 4, kVga},
      {&small, 4, kVga},
  }};
  return WriteIconFile(images);
}

}  // namespace picgen
