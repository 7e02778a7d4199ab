#pragma once
// A DDE client that speaks the window-message protocol itself, without the
// DDE Management Library, so a test can send what no library would: broken
// handles, stray atoms, messages out of order.

#include <windows.h>
#include <dde.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// What a server posted or sent to the raw client.
struct RawReply {
  UINT message;
  WORD status = 0;   // WM_DDE_ACK: the DDEACK word
  ATOM item = 0;
  std::string data;  // WM_DDE_DATA: the value bytes
};

class RawDdeClient {
 public:
  RawDdeClient();
  ~RawDdeClient();
  RawDdeClient(const RawDdeClient&) = delete;
  RawDdeClient& operator=(const RawDdeClient&) = delete;

  HWND window() const { return window_; }
  HWND server() const { return server_; }

  // Sends WM_DDE_INITIATE to each top-level window of the process, as a
  // broadcast would reach them; true once one of them answered.
  bool Initiate(DWORD processId, ATOM service, ATOM topic);
  bool Initiate(DWORD processId, const char* service, const char* topic);

  // Posts with this client's window as wParam.
  bool Post(HWND to, UINT message, LPARAM lParam) const;
  bool Post(UINT message, LPARAM lParam) const { return Post(server_, message, lParam); }
  bool PostPacked(UINT message, UINT_PTR low, UINT_PTR high) const;

  // Posts WM_DDE_TERMINATE and waits, bounded, for the server's.
  bool Terminate();
  // The window goes without a word, as when a client is killed.
  void Vanish();
  // The same, but later posts still name the gone window as their sender,
  // as a client's messages already in the server's queue do.
  void VanishLeavingPostsBehind();
  // Whether data that asks for an acknowledgement gets one (it does at first).
  void AcknowledgeData(bool acknowledge) { acknowledgeData_ = acknowledge; }

  const std::vector<RawReply>& Replies() const { return replies_; }
  bool WaitForReply(UINT message, DWORD timeoutMs);
  bool Got(UINT message) const;
  bool GotPositiveAck() const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND server_ = nullptr;
  bool initiating_ = false;
  bool terminated_ = false;
  bool acknowledgeData_ = true;
  std::vector<RawReply> replies_;
};

// Global memory blocks as the protocol carries them; GMEM_DDESHARE, moveable.
HGLOBAL PokeBlock(std::string_view value, short format = CF_TEXT, bool release = true);
HGLOBAL AdviseOptions(short format, bool ackRequested, bool deferUpdates);
HGLOBAL CommandBlock(std::string_view command);  // followed by a zero byte
HGLOBAL BlockOfSize(std::size_t bytes);          // zero-filled
HGLOBAL BlockOf(std::string_view bytes);         // exactly these bytes
HGLOBAL FreedBlock();                            // a handle that was freed again

}  // namespace e2e
