// The relay: `ddecmd A T advise X --lines | ddecmd serve B T X` serves
// item X of server A as an item of B.  In text the relayed value is the
// text A sent up to its first zero byte (Zumbrel's trailer dropped), in
// another format exactly the bytes: a binary value and a 1 MB one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/server_ids.h"
#include "tests/e2e/ddecmd/serve_process.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"
#include "tests/e2e/support/zumbrel_start.h"

namespace e2e {
namespace {

using namespace std::string_literals;

// `ddecmd ARGUMENTS | ddecmd serve RELAY...`: the watch's standard output
// is the serve's standard input.
class Relay {
 public:
  Relay(const std::wstring& watch, const std::wstring& serve) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return;
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    serve_ = std::make_unique<ServeProcess>(serve, ServeProcess::OutputTo::kFile, read);
    CloseHandle(read);
    const std::string path = BesideTests("ddecmd.exe");
    const std::wstring program(path.begin(), path.end());
    std::wstring commandLine = L"\"" + program + L"\" " + watch;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &info)) {
      CloseHandle(info.hThread);
      watch_ = info.hProcess;
    }
    CloseHandle(write);
  }
  ~Relay() {
    if (watch_ != nullptr) {
      TerminateProcess(watch_, 99);
      WaitForSingleObject(watch_, 10000);
      CloseHandle(watch_);
    }
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  bool Started() const { return watch_ != nullptr && serve_ && serve_->Started(); }
  ServeProcess& serve() { return *serve_; }

 private:
  std::unique_ptr<ServeProcess> serve_;
  HANDLE watch_ = nullptr;
};

TEST(ServeRelay, ZumbrelsTextIsRelayedWithoutItsTrailer) {
  Process zumbrel;
  HWND form = StartZumbrel(zumbrel);
  ASSERT_NE(form, nullptr);
  Relay relay(L"--wait 20000 MyServer MyTopic advise MyAdvise --lines", L"RelayTest T MyAdvise");
  ASSERT_TRUE(relay.Started());
  DdeClient client;
  ASSERT_TRUE(client.ConnectWithin("RelayTest", "T", kPatienceMs));
  ASSERT_TRUE(client.StartAdvise("MyAdvise"));
  const HWND advice = GetDlgItem(form, server::kCommand1Id);
  const auto relayed = [&client](const std::string& text) {
    return [&client, text] { return !client.Updates().empty() && client.Updates().back().bytes == text + '\0'; };
  };
  // The watch may not have its loop on Zumbrel yet when serve answers: a
  // press before it feeds nobody, so the first text is pressed again until
  // it comes through.  Updates arrive in order, so a late repeat of it
  // cannot pass for the second.
  SendMessageA(GetDlgItem(form, server::kText1Id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("first text"));
  bool first = false;
  for (DWORD waited = 0; !first && waited < kPatienceMs; waited += 1000) {
    ASSERT_TRUE(PostMessageA(advice, BM_CLICK, 0, 0));
    first = WaitFor(relayed("first text"), 1000);
  }
  ASSERT_TRUE(first) << "first text never relayed";
  SendMessageA(GetDlgItem(form, server::kText1Id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("second\ttext"));
  ASSERT_TRUE(PostMessageA(advice, BM_CLICK, 0, 0));
  ASSERT_TRUE(WaitFor(relayed("second\ttext"), kPatienceMs)) << "second text never relayed";
  EXPECT_EQ(client.Request("MyAdvise"), "second\ttext\0"s);
  client.Disconnect();
  zumbrel.Close(kPatienceMs);
}

// A private numbered format: under Wine a client's loop in a registered
// format (0xC000 and up) gets no updates at all (WINE.md).
TEST(ServeRelay, OtherFormatsAreRelayedByteForByte) {
  const UINT raw = 512;
  ServeProcess source(L"RelaySource T X --format 512");
  DdeClient probe;
  ASSERT_TRUE(probe.ConnectWithin("RelaySource", "T", kPatienceMs));
  probe.Disconnect();
  Relay relay(L"RelaySource T advise X --format 512 --lines", L"RelayTest T X --format 512");
  ASSERT_TRUE(relay.Started());
  ASSERT_TRUE(source.WaitForOutput("advise-start X 512\n"));
  DdeClient client;
  client.SetTimeout(30000);
  ASSERT_TRUE(client.ConnectWithin("RelayTest", "T", kPatienceMs));
  ASSERT_TRUE(client.StartAdvise("X", raw));

  std::string large(1 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 256);
  const std::string values[] = {"\0\x01\xff\0"s, large};
  for (const std::string& value : values) {
    const std::size_t before = client.Updates().size();
    std::string line = "X ";
    for (unsigned char byte : value) {
      const char digits[] = "0123456789abcdef";
      line += "\\x";
      line += digits[byte >> 4];
      line += digits[byte & 15];
    }
    ASSERT_TRUE(source.Write(line + "\n"));
    ASSERT_TRUE(client.WaitForUpdates(before + 1, kPatienceMs)) << value.size();
    EXPECT_TRUE(client.Updates().back().bytes == value) << value.size();
  }
  EXPECT_TRUE(client.Request("X", raw) == large);
  client.Disconnect();
}

}  // namespace
}  // namespace e2e
