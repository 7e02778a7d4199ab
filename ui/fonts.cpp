#include "ui/fonts.h"

#include <cstring>

#include "core/twips.h"

namespace ui {
namespace {

HFONT MakeFont(const char* face, double points, int weight, bool underline, Dpi dpi) {
  LOGFONTA font{};
  font.lfHeight = core::PointsToFontHeight(points, dpi.y);
  font.lfWeight = weight;
  font.lfUnderline = underline ? TRUE : FALSE;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&font);
}

}  // namespace

Fonts::Fonts(Dpi dpi)
    : heading_(MakeFont("Tahoma", 8.25, FW_BOLD, false, dpi)),
      mono_(MakeFont("Courier New", 8.25, FW_NORMAL, false, dpi)),
      link_(MakeFont("Courier New", 11.25, FW_BOLD, true, dpi)) {}

HFONT Fonts::Get(FontKind kind) const {
  switch (kind) {
    case FontKind::HeadingBold: return heading_.get();
    case FontKind::Mono: return mono_.get();
    case FontKind::Link: return link_.get();
    case FontKind::System: break;
  }
  return nullptr;
}

}  // namespace ui
