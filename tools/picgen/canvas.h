#pragma once
// A grid of palette indices and the few drawing primitives the pictures need.
// Integer arithmetic only, so every run writes the same bytes.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace picgen {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Off-canvas reads give `outside`; off-canvas writes are dropped.
  std::uint8_t At(int x, int y, std::uint8_t outside = 0) const;
  void Set(int x, int y, std::uint8_t index);

  // Inclusive corners.
  void FillRect(int left, int top, int right, int bottom, std::uint8_t index);
  void Line(Point from, Point to, std::uint8_t index);
  // Pixels whose centres lie inside the polygon (even-odd rule).
  void FillPolygon(std::span<const Point> corners, std::uint8_t index);

  // Every `from` pixel that touches (left, right, up, down) a pixel for which
  // `inside` holds becomes `to`: an outline around a shape.
  void Outline(const std::function<bool(std::uint8_t)>& inside, std::uint8_t from, std::uint8_t to);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

// A 5 x 7 capital font for the few letters the pictures spell.  Calls
// `plot(x, y)` for each set cell of each glyph, scaled by `scale`; letters
// sit `(5 + 1) * scale` apart.
void DrawText(std::string_view text, int left, int top, int scale,
              const std::function<void(int, int)>& plot);
int TextWidth(std::string_view text, int scale);

}  // namespace picgen
