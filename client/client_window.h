#pragma once
// Form1 of the client: the service, topic, item and data boxes, the eight
// buttons, the banner and the description panel.  Which control is enabled
// is decided in core/ (client_sequences, client_item_rule); this window reads
// its controls into that model, and applies what comes back.

#include <array>
#include <string>
#include <string_view>

#include "core/client_controls.h"
#include "dde/ddeml.h"
#include "ui/form.h"

namespace client {

struct TransactionRow;

class ClientWindow : public ui::Form<ClientWindow> {
 public:
  explicit ClientWindow(HINSTANCE instance);
  ~ClientWindow();

  // Creates the window and its controls and runs the load sequence, hidden.
  bool Create();

  // What the DDE callback hands over: advise data for the data box.
  void ShowAdviseData(std::string_view text);

  // The form's handlers.
  void OnControlsCreated();
  void OnCommand(int id, UINT code);
  // Closing ends the conversation and the instance as UnInitialize would,
  // so the server learns that its client has gone.
  void OnShutDown();

 private:
  HWND ControlOf(core::Control control) const;
  core::ControlState Snapshot() const;
  // Applies the rule's operations, the keyboard focus kept on a control.
  void ApplyOperations(const core::Operations& operations);
  void ApplyEach(const core::Operations& operations);
  std::string TextOf(core::Control control) const;

  void OnItemPicked();
  void OnInitialize();
  void OnUnInitialize();
  void OnClear();

  // The transactions (transactions.cpp).  A press reads the service,
  // topic and item boxes once; the check and the transaction use that.
  struct Boxes {
    std::string service, topic, item;
  };
  Boxes ReadBoxes() const;
  void OnExecute();
  void OnPoke();
  void OnRequest();
  void OnStartAdvice();
  void OnStopAdvice();
  bool Press(std::string_view kind, const TransactionRow& row);
  bool ValidateInput(std::string_view kind, const Boxes& boxes) const;
  void RunTransaction(const TransactionRow& row, const Boxes& boxes);
  void ShowRequestReply(HDDEDATA reply);

  // The DDE steps (dde_session.cpp).
  void InitializeInstance();
  void UninitializeInstance();
  void CreateStringHandles(const std::string& service, const std::string& topic,
                           const std::string& item);
  void FreeStringHandles();
  HCONV ConnectConversation();
  void DisconnectConversation();
  void CheckDdeError();

  std::array<HWND, core::kControlCount> controls_{};
  bool adviseActive_ = false;
  // A synchronous transaction may run a modal loop; a button pressed meanwhile
  // must not start another DDE step inside it.
  bool inTransaction_ = false;
};

}  // namespace client
