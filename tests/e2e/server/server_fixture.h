#pragma once
// A running Zumbrel and one connected test client; the server is closed as
// a user would close it when the test ends.

#include <gtest/gtest.h>

#include <string>

#include "core/contract.h"
#include "server/server_ids.h"
#include "tests/e2e/support/dde_client.h"
#include "tests/e2e/support/large_text.h"
#include "tests/e2e/support/process.h"
#include "tests/e2e/support/window_probe.h"
#include "tests/e2e/support/zumbrel_start.h"

namespace e2e {

inline const char* Service() { return core::kServiceName.data(); }
inline const char* Topic() { return core::kTopicName.data(); }

// Printable text with line breaks, so the data window holds it as it came.
inline std::string LargeText(std::size_t bytes) { return LargeText(bytes, TextShape::Lines); }

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartServer()) << "Zumbrel did not come up serving";
    ASSERT_TRUE(client_.ConnectWithin(Service(), Topic(), kPatienceMs));
  }

  void TearDown() override {
    client_.Disconnect();
    server_.Close(kPatienceMs);
  }

  // Starts the server and waits until its window shows, minimized.
  bool StartServer() { return (form_ = StartZumbrel(server_)) != nullptr; }


 public:
  HWND Control(int id) const { return GetDlgItem(form_, id); }
  std::string DataWindow() const { return TextOf(Control(server::kText1Id)); }
  bool AdviceEnabled() const { return IsWindowEnabled(Control(server::kCommand1Id)) != FALSE; }
  bool Minimized() const { return IsIconic(form_) != FALSE; }
  bool Maximized() const { return IsZoomed(form_) != FALSE; }
  bool Normal() const { return !Minimized() && !Maximized(); }

 protected:
  // Presses a button as a user would; the press is posted, so this process
  // keeps handling its own DDE messages meanwhile.
  void Press(int id) const { PostMessageA(Control(id), BM_CLICK, 0, 0); }

  // Puts text into the data window through the service itself.
  void Poke(const std::string& text) {
    ASSERT_EQ(client_.Poke(core::kPokeItem.data(), text), static_cast<DWORD>(DDE_FACK));
  }

  Process server_;
  HWND form_ = nullptr;
  DdeClient client_;
};

}  // namespace e2e
