// A DDE client nobody here wrote: the system shell, opening a file whose type
// is associated with the service through "ddeexec".

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/server/server_fixture.h"

namespace e2e {
namespace {

constexpr const char* kExtension = ".zumbrel-shell-test";
constexpr const char* kFileType = "ZumbrelShellTest";

// Under HKEY_CLASSES_ROOT: Wine's shell reads associations only from there.
void SetKey(const std::string& path, const char* value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(std::char_traits<char>::length(value) + 1));
    RegCloseKey(key);
  }
}

class ShellClientTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    const std::string open = std::string(kFileType) + "\\shell\\open\\";
    SetKey(kExtension, kFileType);
    // Used only if the conversation cannot be made; it does nothing.
    SetKey(open + "command", "cmd.exe /c exit");
    SetKey(open + "ddeexec", "MAX");
    SetKey(open + "ddeexec\\Application", "MyServer");
    SetKey(open + "ddeexec\\Topic", "MyTopic");

    char directory[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    file_ = std::string(directory) + "document" + kExtension;
    HANDLE f = CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }

  void TearDown() override {
    DeleteFileA(file_.c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kFileType);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kExtension);
    ServerTest::TearDown();
  }

  std::string file_;
};

TEST_F(ShellClientTest, ShellExecuteWithDdeexecMaximizesTheServer) {
  ASSERT_TRUE(WaitFor([&] { return Normal(); }));
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", file_.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_GT(result, 32);
  EXPECT_TRUE(WaitFor([&] { return Maximized(); }));
}

}  // namespace
}  // namespace e2e
