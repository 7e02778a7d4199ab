// The client window's DDE steps: its one instance, the string handles of one
// transaction, and its one conversation.  Every failure is silent.
#include "client/client_window.h"
#include "client/module1.h"
#include "dde/conversation.h"

namespace client {

void ClientWindow::InitializeInstance() {
  Module1& m = Module();
  // Zero asks for a new instance; anything else would reinitialize that one.
  // ("Initialize" is disabled while an instance exists, so none is freed here.)
  if (LOWORD(DdeInitializeA(m.idInst.put(), DdeCallback, dde::kClientInitFlags, 0)) != DMLERR_NO_ERROR) {
    CheckDdeError();
  }
}

void ClientWindow::UninitializeInstance() {
  Module1& m = Module();
  if (m.hConv) DisconnectConversation();
  if (m.idInst) {
    // Ended here, so that a failure can still be read from the instance.
    if (!DdeUninitialize(m.idInst.get())) CheckDdeError();
    m.idInst.release();
  }
}

void ClientWindow::CreateStringHandles(const std::string& service, const std::string& topic,
                                       const std::string& item) {
  Module1& m = Module();
  m.hszService = dde::StringHandle(m.idInst.get(), service.c_str());
  m.hszTopic = dde::StringHandle(m.idInst.get(), topic.c_str());
  if (!item.empty()) m.hszItem = dde::StringHandle(m.idInst.get(), item.c_str());
}

void ClientWindow::FreeStringHandles() {
  Module1& m = Module();
  // Service, then topic, then item.  A topic without a service handle is
  // freed too rather than leaked.
  m.hszService.reset();
  m.hszTopic.reset();
  m.hszItem.reset();
}

HCONV ClientWindow::ConnectConversation() {
  Module1& m = Module();
  CONVCONTEXT context = dde::ClientConvContext();
  HCONV conversation = dde::Connect(m.idInst.get(), m.hszService.get(), m.hszTopic.get(), &context);
  if (conversation == nullptr) CheckDdeError();
  return conversation;
}

void ClientWindow::DisconnectConversation() {
  Module1& m = Module();
  if (!m.hConv) return;
  if (!DdeDisconnect(m.hConv.release())) CheckDdeError();
}

// Reading the error resets the instance's last error; the code itself is
// of no use to anyone here.
void ClientWindow::CheckDdeError() { DdeGetLastError(Module().idInst.get()); }

}  // namespace client
