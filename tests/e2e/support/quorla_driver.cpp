#include "tests/e2e/support/quorla_driver.h"

#include "client/client_ids.h"
#include "tests/e2e/support/window_probe.h"

namespace e2e {
namespace {

constexpr DWORD kSendTimeoutMs = 5000;

}  // namespace

bool QuorlaDriver::Start() {
  process_ = Process::Start(BesideTests("Quorla.exe"));
  if (!process_) return false;
  form_ = WaitForTopWindow(process_.id(), client::kFormClass);
  return form_ != nullptr && WaitFor([&] { return IsWindowVisible(form_) != FALSE; });
}

void QuorlaDriver::Close() {
  // As a user closes it: the form only, not the library's hidden windows.
  if (form_ != nullptr) PostMessageA(form_, WM_CLOSE, 0, 0);
  if (!process_.WaitForExit(kPatienceMs)) process_.Kill();
}

std::string QuorlaDriver::Text(int id) const { return TextOf(Control(id)); }

bool QuorlaDriver::SetText(int id, const std::string& text) const { return SetText(id, text, kSendTimeoutMs); }

bool QuorlaDriver::SetText(int id, const std::string& text, DWORD timeoutMs) const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool QuorlaDriver::SetText(int id, const std::wstring& text) const {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_NORMAL, kSendTimeoutMs, &result) != 0;
}

std::wstring QuorlaDriver::WideText(int id) const {
  HWND control = Control(id);
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                      kSendTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

bool QuorlaDriver::Type(int id, std::wstring_view characters) {
  for (wchar_t c : characters) {
    if (!PostMessageW(Control(id), WM_CHAR, c, 1)) return false;
  }
  return WaitIdle(kPatienceMs);
}

std::string QuorlaDriver::Buttons() const {
  std::string bits;
  for (int id = client::kCommand1Id; id <= client::kCommand8Id; ++id) bits += Enabled(id) ? '1' : '0';
  return bits;
}

std::string QuorlaDriver::Boxes() const {
  std::string bits;
  for (int id : {client::kCombo1Id, client::kText1Id, client::kText2Id, client::kText3Id}) {
    bits += Enabled(id) ? '1' : '0';
  }
  return bits;
}

bool QuorlaDriver::Press(int id) const {
  if (!Enabled(id)) return false;
  return PostMessageA(Control(id), BM_CLICK, 0, 0) != FALSE;
}

bool QuorlaDriver::Pick(const char* entry) const {
  HWND combo = Control(client::kCombo1Id);
  DWORD_PTR index = 0;
  if (!SendMessageTimeoutA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(entry), SMTO_NORMAL, kSendTimeoutMs, &index) ||
      static_cast<LRESULT>(index) == CB_ERR) {
    return false;
  }
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(combo, CB_SETCURSEL, index, 0, SMTO_NORMAL, kSendTimeoutMs, &ignored) &&
         SendMessageTimeoutA(form_, WM_COMMAND, MAKEWPARAM(client::kCombo1Id, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(combo), SMTO_NORMAL, kSendTimeoutMs, &ignored);
}

HWND QuorlaDriver::WaitForMessageBox(DWORD timeoutMs) const {
  HWND box = nullptr;
  WaitFor([&] { return (box = FindMessageBox(process_.id(), client::kAppTitle)) != nullptr; }, timeoutMs);
  return box;
}

bool QuorlaDriver::WaitIdle(DWORD timeoutMs, DWORD recheckMs) {
  // Posted messages are handled in order, and Quorla reads no style.
  return WaitForQueue(Control(client::kText1Id), timeoutMs, recheckMs);
}

}  // namespace e2e
