// The five transaction buttons.  Each checks its boxes, makes the string
// handles, connects when there is no conversation yet, runs one synchronous
// transaction, reacts to its result and frees the handles again.
#include <string>

#include "client/client_ids.h"
#include "client/client_window.h"
#include "client/module1.h"
#include "core/client_data.h"
#include "core/client_input.h"
#include "core/client_sequences.h"
#include "dde/client_data_repair.h"
#include "dde/data.h"
#include "dde/request_ack.h"
#include "ui/window_text.h"

namespace client {

enum class OnResult { CheckErrorOnFailure, ShowReply, AdviseStarted, AdviseStopped };

struct TransactionRow {
  bool connects;   // the advise stop never opens a conversation
  bool namesItem;  // else the item is the empty text, and no handle is made
  bool sendsData;  // Text3's bytes and their terminating zero; else a null pointer and a count of 0
  UINT format;
  UINT type;
  OnResult onResult;
};

namespace {

constexpr TransactionRow kExecute{true, false, true, 0, XTYP_EXECUTE, OnResult::CheckErrorOnFailure};
constexpr TransactionRow kPoke{true, true, true, CF_TEXT, XTYP_POKE, OnResult::CheckErrorOnFailure};
constexpr TransactionRow kRequest{true, true, false, CF_TEXT, XTYP_REQUEST, OnResult::ShowReply};
constexpr TransactionRow kStartAdvise{true, true, false, CF_TEXT, XTYP_ADVSTART, OnResult::AdviseStarted};
constexpr TransactionRow kStopAdvise{false, true, false, CF_TEXT, XTYP_ADVSTOP, OnResult::AdviseStopped};

constexpr const char* kMissingInput = "Please enter the required data for the transaction.";

}  // namespace

ClientWindow::Boxes ClientWindow::ReadBoxes() const {
  return {TextOf(core::Control::Text1), TextOf(core::Control::Text2), TextOf(core::Control::Combo1)};
}

bool ClientWindow::ValidateInput(std::string_view kind, const Boxes& boxes) const {
  if (core::ValidateInput(kind, boxes.service, boxes.topic, boxes.item)) return true;
  MessageBoxA(hwnd(), kMissingInput, kAppTitle, MB_OK);
  return false;
}

void ClientWindow::RunTransaction(const TransactionRow& row, const Boxes& boxes) {
  Module1& m = Module();
  // The item's name is the selector's text; an empty one makes no handle.
  const std::string item = row.namesItem ? boxes.item : std::string();
  std::string data = row.sendsData ? TextOf(core::Control::Text3) : std::string();
  // An execute command is a zero-terminated string, and CF_TEXT ends at a
  // zero byte: a peer that does not stop at the count reads past it.
  if (row.sendsData) data.push_back('\0');

  CreateStringHandles(boxes.service, boxes.topic, item);
  if (!m.hConv) {
    if (row.connects) m.hConv.reset(ConnectConversation());
    if (!m.hConv) {
      FreeStringHandles();
      return;
    }
  }

  DWORD resultWord = 0;
  inTransaction_ = true;
  HDDEDATA result = dde::ClientTransaction(
      row.sendsData ? reinterpret_cast<LPBYTE>(data.data()) : nullptr,
      static_cast<DWORD>(data.size()), m.hConv.get(), m.hszItem.get(), row.format, row.type,
      dde::kTransactionTimeoutMs, &resultWord);
  // So that a request pressed right after this one is not refused.
  if (row.type == XTYP_REQUEST && result != nullptr) dde::AwaitRequestAck(m.hConv.get());
  inTransaction_ = false;

  switch (row.onResult) {
    case OnResult::CheckErrorOnFailure:
      if (result == nullptr) CheckDdeError();
      break;
    case OnResult::ShowReply:
      if (result == nullptr) {
        CheckDdeError();
      } else {
        ShowRequestReply(result);
      }
      break;
    case OnResult::AdviseStarted:
      if (result != nullptr) ApplyOperations(core::AdviseStarted());
      break;
    case OnResult::AdviseStopped:
      if (result != nullptr) ApplyOperations(core::AdviseStopped());
      break;
  }
  FreeStringHandles();
}

void ClientWindow::ShowRequestReply(HDDEDATA reply) {
  const dde::DataHandle owned(reply);
  const std::string bytes = dde::GetData(owned.get());
  ui::SetText(ControlOf(core::Control::Text3), core::ShownText(bytes));
}

// Whether the input was valid (then the transaction ran).
bool ClientWindow::Press(std::string_view kind, const TransactionRow& row) {
  const Boxes boxes = ReadBoxes();
  if (!ValidateInput(kind, boxes)) return false;
  RunTransaction(row, boxes);
  return true;
}

void ClientWindow::OnExecute() { Press(core::kExecuteKind, kExecute); }

void ClientWindow::OnPoke() { Press(core::kPokeKind, kPoke); }

void ClientWindow::OnRequest() { Press(core::kRequestKind, kRequest); }

// The flag records the last advise button pressed with valid input, whether
// or not the loop started or stopped.
void ClientWindow::OnStartAdvice() {
  if (Press(core::kAdviseKind, kStartAdvise)) adviseActive_ = true;
}

void ClientWindow::OnStopAdvice() {
  if (Press(core::kAdviseKind, kStopAdvise)) adviseActive_ = false;
}

}  // namespace client
