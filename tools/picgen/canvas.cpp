#include "tools/picgen/canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace picgen {

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

std::uint8_t Canvas::At(int x, int y, std::uint8_t outside) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return outside;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, std::uint8_t index) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = index;
}

void Canvas::FillRect(int left, int top, int right, int bottom, std::uint8_t index) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Set(x, y, index);
  }
}

void Canvas::Line(Point from, Point to, std::uint8_t index) {
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(from.x, from.y, index);
    if (from.x == to.x && from.y == to.y) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      from.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      from.y += sy;
    }
  }
}

void Canvas::FillPolygon(std::span<const Point> corners, std::uint8_t index) {
  const std::size_t count = corners.size();
  if (count < 3) return;
  for (int y = 0; y < height_; ++y) {
    // Work in half-pixel units so the scan line runs through pixel centres.
    const int scanY = 2 * y + 1;
    std::vector<int> crossings;  // doubled x
    for (std::size_t i = 0; i < count; ++i) {
      const Point a = corners[i];
      const Point b = corners[(i + 1) % count];
      const int ay = 2 * a.y, by = 2 * b.y;
      if ((ay <= scanY) == (by <= scanY)) continue;
      // Round towards minus infinity so the fill does not depend on edge direction.
      const int num = (scanY - ay) * (2 * b.x - 2 * a.x);
      const int den = by - ay;
      int q = num / den;
      if ((num % den != 0) && ((num < 0) != (den < 0))) --q;
      crossings.push_back(2 * a.x + q);
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      for (int x = 0; x < width_; ++x) {
        const int centre = 2 * x + 1;
        if (centre >= crossings[i] && centre < crossings[i + 1]) Set(x, y, index);
      }
    }
  }
}

void Canvas::Outline(const std::function<bool(std::uint8_t)>& inside, std::uint8_t from,
                     std::uint8_t to) {
  const Canvas before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before.At(x, y) != from) continue;
      const bool touches = (x > 0 && inside(before.At(x - 1, y))) ||
                           (x + 1 < width_ && inside(before.At(x + 1, y))) ||
                           (y > 0 && inside(before.At(x, y - 1))) ||
                           (y + 1 < height_ && inside(before.At(x, y + 1)));
      if (touches) Set(x, y, to);
    }
  }
}

namespace {

struct Glyph {
  char letter;
  std::array<const char*, 7> rows;
};

constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
};

const Glyph* FindGlyph(char letter) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;  // spaces and anything unknown stay blank
}

}  // namespace

void DrawText(std::string_view text, int left, int top, int scale,
              const std::function<void(int, int)>& plot) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = FindGlyph(text[i]);
    if (glyph == nullptr) continue;
    const int originX = left + static_cast<int>(i) * 6 * scale;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph->rows[row][column] != '#') continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            plot(originX + column * scale + dx, top + row * scale + dy);
          }
        }
      }
    }
  }
}

int TextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) * 6 - 1) * scale;
}

}  // namespace picgen
