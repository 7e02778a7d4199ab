#pragma once
// Works the real Quorla's controls as a user would and reads them back.

#include <windows.h>

#include <string>
#include <string_view>

#include "tests/e2e/support/process.h"

namespace e2e {

class QuorlaDriver {
 public:
  // Starts Quorla and waits for its window to show.
  bool Start();
  void Close();

  HWND form() const { return form_; }
  DWORD processId() const { return process_.id(); }
  HWND Control(int id) const { return GetDlgItem(form_, id); }
  bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  std::string Text(int id) const;
  bool SetText(int id, const std::string& text) const;
  // For megabytes, which the edit controls take seconds to lay out.
  bool SetText(int id, const std::string& text, DWORD timeoutMs) const;
  // Unicode text, as a Unicode program would set it; and the text read back
  // as Unicode.
  bool SetText(int id, const std::wstring& text) const;
  std::wstring WideText(int id) const;
  // Types the characters one by one, as the keyboard delivers them.
  bool Type(int id, std::wstring_view characters);

  // Command1..Command8 as '1' (enabled) and '0'.
  std::string Buttons() const;
  // Combo1, Text1, Text2, Text3.
  std::string Boxes() const;

  // Posts a click, as the click may open a modal box; false (and no click)
  // when the button is disabled, since a user could not press it then.
  bool Press(int id) const;
  // Selects the entry in the list and notifies the form as a user's pick does.
  bool Pick(const char* entry) const;

  // The input message box, once it shows.
  HWND WaitForMessageBox(DWORD timeoutMs) const;
  // True once Quorla has handled everything posted to it so far, so a
  // pressed button's handler has run to its end.
  bool WaitIdle(DWORD timeoutMs, DWORD recheckMs = 10);

 private:
  Process process_;
  HWND form_ = nullptr;
};

// The texts Quorla shows its user.
inline constexpr const char* kMissingInputText = "Please enter the required data for the transaction.";

}  // namespace e2e
