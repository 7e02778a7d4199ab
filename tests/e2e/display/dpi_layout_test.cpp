// Both windows at 96, 120 and 144 DPI (Wine's LogPixels, read once when a
// program starts): every control at its twips times DPI / 1440, the logo at
// its natural size showing the GIF's own pixels, every label in its font at
// its point size and in its colour, and every label's text inside its label.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "client/client_ids.h"
#include "server/server_ids.h"
#include "tests/e2e/display/resource_bytes.h"
#include "tests/e2e/display/screen_pixels.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"
#include "ui/gdi.h"
#include "ui/ui_ids.h"

namespace e2e {
namespace {

constexpr int kLogoResourceId = 3;  // RCDATA of both programs
constexpr int kLogoWidth = 276;
constexpr int kLogoHeight = 33;

enum class Font { None, Heading, Mono, Link };

struct Placed {
  int parentId;  // 0: the form itself
  int id;
  int left, top, width, height;  // twips
  Font font = Font::None;        // labels only: their text is checked too
};

struct Layout {
  const char* program;
  const char* formClass;
  bool startsMinimized;
  int clientWidth, clientHeight;  // twips
  std::vector<Placed> controls;
};

using ui::kFrame1Id, ui::kImage1Id, ui::kL4Id, ui::kL5Id, ui::kL6Id, ui::kL7Id, ui::kL8Id, ui::kP1Id;

// The banner, alike in both windows, then the window's own controls.
std::vector<Placed> WithBanner(std::initializer_list<Placed> rest) {
  std::vector<Placed> rows{
      {0, kFrame1Id, 0, 0, 10000, 735},
      {kFrame1Id, kImage1Id, 120, 120, 4140, 495},
      {kFrame1Id, kL8Id, 5040, 60, 2565, 285, Font::Link},
  };
  rows.insert(rows.end(), rest);
  return rows;
}

// Frame1 is wider than either window and l7 of Zumbrel starts left of l5:
// the tables are kept as given.
const Layout kZumbrel{"Zumbrel.exe", server::kFormClass, true, 7665, 5250, WithBanner({
    {0, server::kLabel1Id, 60, 1020, 1830, 255, Font::Heading},
    {0, server::kText1Id, 45, 1320, 5505, 945},
    {0, server::kCommand1Id, 5685, 1320, 1905, 405},
    {0, server::kCommand2Id, 5685, 1875, 1905, 405},
    {0, kP1Id, 30, 3120, 7605, 2100},
    {kP1Id, kL4Id, 60, 45, 1830, 255, Font::Heading},
    {kP1Id, kL5Id, 60, 270, 7470, 630, Font::Mono},
    {kP1Id, kL6Id, 60, 930, 1830, 255, Font::Heading},
    {kP1Id, kL7Id, 45, 1170, 7470, 855, Font::Mono},
})};

const Layout kQuorla{"Quorla.exe", client::kFormClass, false, 7665, 5310, WithBanner({
    {0, client::kLabel1Id, 75, 975, 780, 240, Font::Heading},
    {0, client::kLabel2Id, 75, 1455, 780, 240, Font::Heading},
    {0, client::kLabel3Id, 75, 1905, 780, 240, Font::Heading},
    {0, client::kLabel4Id, 75, 2415, 780, 240, Font::Heading},
    {0, client::kText1Id, 930, 915, 2340, 315},
    {0, client::kText2Id, 930, 1425, 2340, 315},
    {0, client::kCombo1Id, 930, 1875, 2340, 330},
    {0, client::kText3Id, 930, 2385, 2340, 555},
    {0, client::kCommand1Id, 3510, 840, 1905, 405},
    {0, client::kCommand2Id, 3510, 1410, 1905, 405},
    {0, client::kCommand3Id, 3510, 1980, 1905, 405},
    {0, client::kCommand4Id, 3510, 2550, 1905, 405},
    {0, client::kCommand5Id, 5715, 840, 1905, 405},
    {0, client::kCommand6Id, 5715, 1410, 1905, 405},
    {0, client::kCommand7Id, 5715, 1980, 1905, 405},
    {0, client::kCommand8Id, 5715, 2550, 1905, 405},
    {0, kP1Id, 30, 3105, 7605, 2160},
    {kP1Id, kL4Id, 60, 45, 1830, 255, Font::Heading},
    {kP1Id, kL5Id, 60, 315, 7470, 555, Font::Mono},
    {kP1Id, kL6Id, 60, 795, 1830, 255, Font::Heading},
    {kP1Id, kL7Id, 60, 1020, 7470, 1065, Font::Mono},
})};

// The font a label is to be drawn in, made here for the DPI under test.
ui::Font MakeFont(Font font, int dpi) {
  struct Face {
    const char* name;
    int centipoints;
    int weight;
    bool underline;
  };
  const Face face = font == Font::Heading ? Face{"Tahoma", 825, FW_BOLD, false}
                    : font == Font::Mono  ? Face{"Courier New", 825, FW_NORMAL, false}
                                          : Face{"Courier New", 1125, FW_BOLD, true};
  LOGFONTA logFont{};
  logFont.lfHeight = -MulDiv(face.centipoints, dpi, 7200);
  logFont.lfWeight = face.weight;
  logFont.lfUnderline = face.underline ? TRUE : FALSE;
  logFont.lfCharSet = ANSI_CHARSET;
  lstrcpynA(logFont.lfFaceName, face.name, LF_FACESIZE);
  return ui::Font(CreateFontIndirectA(&logFont));
}

// The label's ground: the colour of the piece it sits on.
COLORREF GroundOf(int parentId) {
  if (parentId == kFrame1Id) return RGB(0, 0, 0);
  if (parentId == kP1Id) return RGB(255, 255, 255);
  return GetSysColor(COLOR_BTNFACE);
}

// Sets the DPI that programs started from now on read, and puts back what
// was there before (nothing, or a value) however the test ends.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(DWORD dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof old_;
    hadValue_ = RegQueryValueExA(key_, kName, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) ==
                ERROR_SUCCESS;
    set_ = RegSetValueExA(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  ~ScopedLogPixels() {
    if (key_ == nullptr) return;
    if (hadValue_) {
      RegSetValueExA(key_, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    } else {
      RegDeleteValueA(key_, kName);
    }
    RegCloseKey(key_);
  }
  ScopedLogPixels(const ScopedLogPixels&) = delete;
  ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;
  bool set() const { return set_; }

 private:
  static constexpr const char* kName = "LogPixels";
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

BOOL CALLBACK FindUnpainted(HWND child, LPARAM unpainted) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(unpainted) = true;
    return FALSE;
  }
  return TRUE;
}

bool Painted(HWND form) {
  if (!IsWindowVisible(form) || IsIconic(form) || GetUpdateRect(form, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(form, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

// The parts of `control` (in its own coordinates) that a sibling covers.
std::vector<RECT> OverlapsOf(HWND control) {
  std::vector<RECT> covered;
  const RECT self = RectInParent(control);
  for (HWND sibling = GetWindow(GetParent(control), GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    const RECT other = RectInParent(sibling);
    RECT common{};
    if (sibling == control || !IntersectRect(&common, &self, &other)) continue;
    OffsetRect(&common, -self.left, -self.top);
    covered.push_back(common);
  }
  return covered;
}

// The colour each label's text is drawn in.
COLORREF InkOf(int labelId) {
  if (labelId == kL5Id) return RGB(0, 0, 255);
  if (labelId == kL7Id) return RGB(128, 0, 0);
  if (labelId == kL8Id) return RGB(255, 255, 0);
  return GetSysColor(COLOR_WINDOWTEXT);
}

void Blank(Pixels& pixels, const RECT& area, COLORREF ground) {
  const COLORREF rgb = ToRgb(ground);
  for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, pixels.height); ++y) {
    for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, pixels.width); ++x) {
      pixels.rgb[static_cast<std::size_t>(y) * pixels.width + x] = rgb;
    }
  }
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class DpiLayoutTest : public ::testing::TestWithParam<std::tuple<int, const Layout*>> {
 protected:
  int dpi() const { return std::get<0>(GetParam()); }
  const Layout& layout() const { return *std::get<1>(GetParam()); }
  int Scale(int twips) const { return MulDiv(twips, dpi(), 1440); }

  // Started at the DPI under test, shown normal and fully painted.
  HWND StartShown() {
    program_ = Process::Start(BesideTests(layout().program));
    HWND form = WaitForTopWindow(program_.id(), layout().formClass);
    if (form == nullptr) return nullptr;
    if (layout().startsMinimized) {
      if (!WaitFor([&] { return IsWindowVisible(form) && IsIconic(form); })) return nullptr;
      ShowWindow(form, SW_RESTORE);
    }
    return WaitFor([&] { return Painted(form); }) ? form : nullptr;
  }

  void TearDown() override { program_.Close(kPatienceMs); }

  Process program_;
};

TEST_P(DpiLayoutTest, ControlsLogoAndLabelsFollowTheDpi) {
  const ScopedLogPixels logPixels(static_cast<DWORD>(dpi()));
  ASSERT_TRUE(logPixels.set());
  HWND form = StartShown();
  ASSERT_NE(form, nullptr) << layout().program << " did not show its window";

  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, Scale(layout().clientWidth));
  EXPECT_EQ(client.bottom, Scale(layout().clientHeight));

  const Pixels gif = DecodeIndexedGif(ResourceOf(BesideTests(layout().program), 10, kLogoResourceId));  // RT_RCDATA
  ASSERT_EQ(gif.width, kLogoWidth);
  ASSERT_EQ(gif.height, kLogoHeight);

  for (const Placed& p : layout().controls) {
    SCOPED_TRACE("control " + std::to_string(p.id));
    HWND parent = p.parentId == 0 ? form : GetDlgItem(form, p.parentId);
    HWND control = GetDlgItem(parent, p.id);
    ASSERT_NE(control, nullptr);
    const RECT got = RectInParent(control);
    RECT want{Scale(p.left), Scale(p.top), Scale(p.left) + Scale(p.width), Scale(p.top) + Scale(p.height)};
    if (p.id == kImage1Id) {
      want.right = want.left + kLogoWidth;  // the picture's own size, at every DPI
      want.bottom = want.top + kLogoHeight;
    }
    EXPECT_TRUE(got == want) << "at " << Describe(got) << ", expected " << Describe(want);

    if (p.id == kImage1Id) {
      const Pixels shown = CaptureClient(control);
      ASSERT_EQ(shown.width, gif.width);
      ASSERT_EQ(shown.height, gif.height);
      int differing = 0;
      for (std::size_t i = 0; i < gif.rgb.size(); ++i) differing += shown.rgb[i] != gif.rgb[i];
      EXPECT_EQ(differing, 0) << "pixels of Image1 that differ from the GIF's";
    }
    if (p.font == Font::None) continue;

    // Drawn here in the font the label should have, its text must leave the
    // same ink as the label on screen (where no other control overlaps it),
    // and none outside the label.
    const std::string text = TextOf(control);
    ASSERT_FALSE(text.empty());
    const ui::Font font = MakeFont(p.font, dpi());
    const int width = got.right - got.left, height = got.bottom - got.top;
    const COLORREF ground = GroundOf(p.parentId);
    Pixels shown = CaptureClient(control);
    Pixels drawn = DrawLabel(width, height, text, font.get(), ground, RGB(1, 2, 3));
    for (const RECT& covered : OverlapsOf(control)) {
      Blank(shown, covered, ground);
      Blank(drawn, covered, ground);
    }
    const RECT shownInk = InkBounds(shown, ground);
    const RECT drawnInk = InkBounds(drawn, ground);
    EXPECT_TRUE(shownInk == drawnInk) << "ink on screen " << Describe(shownInk) << ", in the expected font "
                                      << Describe(drawnInk);
    EXPECT_EQ(CommonestInk(shown, ground), ToRgb(InkOf(p.id))) << "the colour of \"" << text << "\"";

    ui::ScopedGetDC screen(nullptr);
    HGDIOBJ old = SelectObject(screen.get(), font.get());
    RECT needed{0, 0, width, 0};
    DrawTextA(screen.get(), text.c_str(), -1, &needed, DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
    SelectObject(screen.get(), old);
    EXPECT_LE(needed.right, width) << "\"" << text << "\" is wider than its label";
    // The lines may need a pixel or two more than the label has, as long as
    // that is empty space below the letters: no ink may fall outside.
    const RECT allInk = InkBounds(DrawLabel(width, std::max<int>(needed.bottom, height), text, font.get(), ground,
                                            RGB(1, 2, 3)), ground);
    EXPECT_LE(allInk.bottom, height) << "\"" << text << "\" is cut at the foot of its label (its lines take "
                                     << needed.bottom << " pixels)";
  }
}

std::string CaseName(const ::testing::TestParamInfo<DpiLayoutTest::ParamType>& info) {
  const std::string program = std::get<1>(info.param)->program;
  return program.substr(0, program.find('.')) + "At" + std::to_string(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Dpi, DpiLayoutTest,
                         ::testing::Combine(::testing::Values(96, 120, 144), ::testing::Values(&kZumbrel, &kQuorla)),
                         CaseName);

}  // namespace
}  // namespace e2e
