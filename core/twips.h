#pragma once

namespace core {

inline constexpr int kTwipsPerInch = 1440;

// Twips to device pixels at the given dots per inch, rounded to nearest like
// MulDiv(twips, dpi, 1440): 15 twips are one pixel at 96 DPI.
constexpr int TwipsToPixels(int twips, int dpi) {
  const long long product = static_cast<long long>(twips) * dpi;
  const long long half = kTwipsPerInch / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kTwipsPerInch
                                       : -((-product + half) / kTwipsPerInch));
}

// Font height in device pixels for a size in points (negative: character
// height, as LOGFONT expects), e.g. 8.25 pt at 96 DPI gives -11.
constexpr int PointsToFontHeight(double points, int dpi) {
  const double pixels = points * dpi / 72.0;
  return -static_cast<int>(pixels + 0.5);
}

}  // namespace core
