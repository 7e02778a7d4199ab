// Every control of both windows in its font (face, size, weight and
// underline), and the hand cursor over the address: both read inside the
// program, whose font and cursor handles are its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client_ids.h"
#include "server/server_ids.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/process_meter.h"
#include "tests/e2e/support/window_probe.h"
#include "ui/ui_ids.h"

namespace e2e {
namespace {

struct Face {
  const char* name;
  int centipoints;
  int weight;
  bool underline;
};
constexpr Face kHeading{"Tahoma", 825, FW_BOLD, false};
constexpr Face kMono{"Courier New", 825, FW_NORMAL, false};
constexpr Face kLink{"Courier New", 1125, FW_BOLD, true};

struct Fonted {
  int parentId;  // 0: the form itself
  int id;
  Face face;
};

struct Program {
  const char* exe;
  const char* formClass;
  std::vector<Fonted> controls;
};

using ui::kFrame1Id, ui::kL4Id, ui::kL5Id, ui::kL6Id, ui::kL7Id, ui::kL8Id, ui::kP1Id;

std::vector<Fonted> WithBannerAndPanel(std::initializer_list<Fonted> own) {
  std::vector<Fonted> rows{
      {kFrame1Id, kL8Id, kLink}, {kP1Id, kL4Id, kHeading}, {kP1Id, kL5Id, kMono},
      {kP1Id, kL6Id, kHeading},  {kP1Id, kL7Id, kMono},
  };
  rows.insert(rows.end(), own);
  return rows;
}

const Program kPrograms[] = {
    {"Zumbrel.exe", server::kFormClass, WithBannerAndPanel({
         {0, server::kLabel1Id, kHeading},
         {0, server::kText1Id, kMono},
         {0, server::kCommand1Id, kMono},
         {0, server::kCommand2Id, kMono},
     })},
    {"Quorla.exe", client::kFormClass, WithBannerAndPanel({
         {0, client::kLabel1Id, kHeading}, {0, client::kLabel2Id, kHeading},
         {0, client::kLabel3Id, kHeading}, {0, client::kLabel4Id, kHeading},
         {0, client::kText1Id, kMono},     {0, client::kText2Id, kMono},
         {0, client::kText3Id, kMono},     {0, client::kCombo1Id, kMono},
         {0, client::kCommand1Id, kMono},  {0, client::kCommand2Id, kMono},
         {0, client::kCommand3Id, kMono},  {0, client::kCommand4Id, kMono},
         {0, client::kCommand5Id, kMono},  {0, client::kCommand6Id, kMono},
         {0, client::kCommand7Id, kMono},  {0, client::kCommand8Id, kMono},
     })},
};

// The program started, once its window has every control; the probe DLL
// asks inside it.
class InsideProgramTest : public ::testing::TestWithParam<const Program*> {
 protected:
  void SetUp() override {
    process_ = Process::Start(BesideTests(program().exe));
    form_ = WaitForTopWindow(process_.id(), program().formClass);
    ASSERT_NE(form_, nullptr);
    // The form exists a moment before its controls do, and is shown only
    // once its start-up has run (the logo's decoder thread has ended by
    // then): the probe is loaded into a program that is no longer starting.
    ASSERT_TRUE(WaitFor([&] { return Control(program().controls.back()) != nullptr && IsWindowVisible(form_); }));
  }
  void TearDown() override { process_.Close(kPatienceMs); }

  const Program& program() const { return *GetParam(); }
  HWND Control(const Fonted& c) const {
    return GetDlgItem(c.parentId == 0 ? form_ : GetDlgItem(form_, c.parentId), c.id);
  }

  ProcessMeter probe_{BesideTests("handle_probe.dll")};
  Process process_;
  HWND form_ = nullptr;
};

TEST_P(InsideProgramTest, EveryControlHasItsFont) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);  // the programs read the same setting
  ReleaseDC(nullptr, screen);
  std::vector<HWND> controls;
  for (const Fonted& c : program().controls) {
    controls.push_back(Control(c));
    ASSERT_NE(controls.back(), nullptr) << "control " << c.id;
  }
  const std::vector<std::optional<LOGFONTA>> fonts = probe_.FontsOf(process_.id(), controls);
  ASSERT_EQ(fonts.size(), controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Fonted& c = program().controls[i];
    SCOPED_TRACE("control " + std::to_string(c.id));
    const std::optional<LOGFONTA>& font = fonts[i];
    ASSERT_TRUE(font.has_value()) << "no font read";
    EXPECT_STREQ(font->lfFaceName, c.face.name);
    EXPECT_EQ(font->lfHeight, -MulDiv(c.face.centipoints, dpi, 7200));
    EXPECT_EQ(font->lfWeight, c.face.weight);
    EXPECT_EQ(font->lfUnderline != 0, c.face.underline);
    EXPECT_FALSE(font->lfItalic);
  }
}

// The address in the banner shows the hand over it, and only over it.
TEST_P(InsideProgramTest, HandCursorOverTheAddressOnly) {
  HWND banner = GetDlgItem(form_, kFrame1Id);
  HWND link = GetDlgItem(banner, kL8Id);
  HWND logo = GetDlgItem(banner, ui::kImage1Id);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(probe_.ShowsHandCursorOver(process_.id(), banner, link), std::optional<bool>(true));
  EXPECT_EQ(probe_.ShowsHandCursorOver(process_.id(), banner, logo), std::optional<bool>(false));
}

std::string ProgramName(const ::testing::TestParamInfo<const Program*>& info) {
  const std::string exe = info.param->exe;
  return exe.substr(0, exe.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Programs, InsideProgramTest, ::testing::Values(&kPrograms[0], &kPrograms[1]),
                         ProgramName);

}  // namespace
}  // namespace e2e
