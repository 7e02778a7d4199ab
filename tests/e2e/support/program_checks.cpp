#include "tests/e2e/support/program_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/support/process.h"
#include "tests/e2e/support/version_info.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {

void ExpectVersionResourceNames(const char* exeName, const char* product) {
  const VersionInfo info(BesideTests(exeName));
  ASSERT_TRUE(info.Loaded()) << exeName;
  auto value = [&](const char* name) { return info.String(name); };
  EXPECT_EQ(value("ProductName"), product);
  EXPECT_EQ(value("InternalName"), product);
  EXPECT_EQ(value("OriginalFilename"), exeName);
  EXPECT_EQ(value("FileVersion"), "1.00") << exeName;
  EXPECT_EQ(value("ProductVersion"), "1.00") << exeName;
  EXPECT_EQ(value("CompanyName"), "Example Software") << exeName;

  const auto fixed = info.Fixed();
  ASSERT_TRUE(fixed.has_value()) << exeName;
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u) << exeName;
  EXPECT_EQ(fixed->dwFileVersionLS, 0u) << exeName;
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32)) << exeName;
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP)) << exeName;
}

std::string LayoutFiguresDoNotApply() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  if (dpi == 96) return {};
  return "the figures are for 96 DPI, the display has " + std::to_string(dpi);
}

void ExpectPlaced(const std::vector<PlacedControl>& table) {
  for (const PlacedControl& p : table) {
    HWND control = GetDlgItem(p.parent, p.id);
    ASSERT_NE(control, nullptr) << "control " << p.id;
    const RECT r = RectInParent(control);
    EXPECT_EQ(r.left, p.pixels.left) << "control " << p.id;
    EXPECT_EQ(r.top, p.pixels.top) << "control " << p.id;
    EXPECT_EQ(r.right, p.pixels.right) << "control " << p.id;
    EXPECT_EQ(r.bottom, p.pixels.bottom) << "control " << p.id;
  }
}

void ExpectTabWalk(HWND form, const std::vector<int>& order) {
  HWND at = GetDlgItem(form, order[0]);
  for (std::size_t step = 1; step <= order.size(); ++step) {
    at = GetNextDlgTabItem(form, at, FALSE);
    EXPECT_EQ(GetDlgCtrlID(at), order[step % order.size()]) << "step " << step;
  }
}

namespace {

GUITHREADINFO GuiOf(HWND form) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info)) info = GUITHREADINFO{};
  return info;
}

BOOL CALLBACK KeepIfEdit(HWND child, LPARAM found) {
  char name[8] = {};
  GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

HWND AnyEditIn(HWND form) {
  HWND found = nullptr;
  EnumChildWindows(form, KeepIfEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

HWND FocusIn(HWND form) { return GuiOf(form).hwndFocus; }

bool PressTab(HWND form) {
  HWND from = FocusIn(form);
  HWND target = from != nullptr ? from : form;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(VK_TAB, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(target, WM_KEYDOWN, VK_TAB, scan | 1);
  PostMessageA(target, WM_KEYUP, VK_TAB, scan | 1 | (1 << 30) | (1u << 31));
  // The focus is read once the key has been handled, not at its first
  // change: a change of another cause would leave the key still queued.
  return WaitForQueue(AnyEditIn(form), kPatienceMs) && FocusIn(form) != from;
}

namespace {

int FocusedControlId(HWND form) {
  HWND focus = FocusIn(form);
  char parentClass[16] = {};
  GetClassNameA(GetParent(focus), parentClass, sizeof parentClass);
  return GetDlgCtrlID(lstrcmpiA(parentClass, "ComboBox") == 0 ? GetParent(focus) : focus);
}

}  // namespace

void ExpectTabKeyWalk(HWND form, const std::vector<int>& order, std::size_t steps) {
  if (steps == 0) steps = order.size();
  // Where the focus starts depends on what went before (the form itself may
  // hold it): Tab until a control has it.
  auto placeOf = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  // Showing a window activates it, and activation moves the focus: a Tab
  // pressed before that would be counted from the wrong place.
  WaitFor([&] { return GuiOf(form).hwndActive == form; });
  std::size_t at = order.size();
  for (int press = 0; press < 3 && at == order.size(); ++press) {
    ASSERT_TRUE(PressTab(form)) << "Tab moved no focus";
    at = static_cast<std::size_t>(placeOf(FocusedControlId(form)));
  }
  ASSERT_LT(at, order.size()) << "Tab went to control " << FocusedControlId(form);
  for (std::size_t step = 1; step <= steps; ++step) {
    ASSERT_TRUE(PressTab(form)) << "step " << step << ": Tab moved no focus";
    EXPECT_EQ(FocusedControlId(form), order[(at + step) % order.size()]) << "step " << step;
  }
}

}  // namespace e2e
