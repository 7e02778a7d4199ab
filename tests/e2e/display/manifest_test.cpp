// The manifest each program carries (RT_MANIFEST 1), as Windows reads it at
// start: system DPI awareness, no elevation, the systems it was made for,
// and no visual-styles dependency (the controls keep their classic look).

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/display/resource_bytes.h"
#include "tests/e2e/support/process.h"

namespace e2e {
namespace {

bool Has(const std::string& text, const char* pattern) { return std::regex_search(text, std::regex(pattern)); }

TEST(Manifest, EveryProgramDeclaresSystemDpiAwarenessAndRunsAsInvoker) {
  for (const char* program : {"Zumbrel.exe", "Quorla.exe", "ddecmd.exe"}) {
    SCOPED_TRACE(program);
    const std::string manifest = ResourceOf(BesideTests(program), 24, 1);  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty()) << "no RT_MANIFEST 1";
    EXPECT_TRUE(Has(manifest, R"(<dpiAware[^>]*>\s*true\s*</dpiAware>)"));
    EXPECT_TRUE(Has(manifest, R"(<dpiAwareness[^>]*>\s*system\s*</dpiAwareness>)"));
    EXPECT_TRUE(Has(manifest, R"(<requestedExecutionLevel\s+level="asInvoker")"));
    for (const char* os : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a",    // Windows 7
                           "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {  // Windows 10 and 11
      EXPECT_TRUE(Has(manifest, (std::string("<supportedOS\\s+Id=\"\\{") + os + "\\}\"").c_str())) << os;
    }
    EXPECT_FALSE(Has(manifest, "Common-Controls")) << "no visual styles";
  }
}

}  // namespace
}  // namespace e2e
