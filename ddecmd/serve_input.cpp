#include "ddecmd/serve_input.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/ddecmd_serve_line.h"

namespace ddecmd {
namespace {

constexpr DWORD kReadBytes = 64 * 1024;
// The reader waits while this much is read and not yet taken: two of the
// longest lines.
constexpr std::size_t kMostWaitingBytes = 2 * core::ddecmd::kLongestLineBytes;

}  // namespace

// Shared with the reader thread, which may still be blocked in ReadFile
// when serving ends.
struct ServeInput::Shared {
  HANDLE input = nullptr;
  HANDLE ready = nullptr;
  std::mutex lock;
  std::condition_variable taken;
  std::deque<core::ddecmd::InputPiece> pieces;
  std::size_t waitingBytes = 0;
  bool ended = false;
  bool closing = false;

  ~Shared() { CloseHandle(ready); }

  // Signals with the lock released: the DDE thread, woken, takes the lines
  // at once, and would otherwise wait for the lock, and this thread wake it.
  void Hand(std::vector<core::ddecmd::InputPiece>& cut, bool end) {
    std::unique_lock<std::mutex> held(lock);
    for (auto& piece : cut) {
      waitingBytes += piece.text.size();
      pieces.push_back(std::move(piece));
    }
    cut.clear();
    if (end) ended = true;
    const bool full = waitingBytes >= kMostWaitingBytes;
    held.unlock();
    SetEvent(ready);
    if (!full) return;
    held.lock();
    taken.wait(held, [&] { return closing || waitingBytes < kMostWaitingBytes; });
  }

  void Run() {
    core::ddecmd::LineSplitter splitter(core::ddecmd::kLongestLineBytes);
    std::vector<core::ddecmd::InputPiece> cut;
    std::unique_ptr<char[]> buffer(new char[kReadBytes]);
    for (;;) {
      DWORD read = 0;
      const bool more = input != nullptr && ReadFile(input, buffer.get(), kReadBytes, &read, nullptr) && read > 0;
      if (!more) break;
      LARGE_INTEGER readAt;
      QueryPerformanceCounter(&readAt);
      splitter.Feed(std::string_view(buffer.get(), read), cut);
      for (auto& piece : cut) piece.readAt = readAt.QuadPart;
      if (!cut.empty()) Hand(cut, false);
      std::lock_guard<std::mutex> held(lock);
      if (closing) return;
    }
    splitter.Finish(cut);
    Hand(cut, true);
  }
};

ServeInput::ServeInput(HANDLE input) : shared_(std::make_shared<Shared>()) {
  shared_->input = input == INVALID_HANDLE_VALUE ? nullptr : input;
  shared_->ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::thread([shared = shared_] { shared->Run(); }).detach();
}

ServeInput::~ServeInput() {
  std::lock_guard<std::mutex> held(shared_->lock);
  shared_->closing = true;
  shared_->taken.notify_all();
}

HANDLE ServeInput::ready() const { return shared_->ready; }

bool ServeInput::Take(std::vector<core::ddecmd::InputPiece>& into, std::size_t most) {
  std::lock_guard<std::mutex> held(shared_->lock);
  for (std::size_t n = 0; n < most && !shared_->pieces.empty(); ++n) {
    shared_->waitingBytes -= shared_->pieces.front().text.size();
    into.push_back(std::move(shared_->pieces.front()));
    shared_->pieces.pop_front();
  }
  shared_->taken.notify_all();
  return !shared_->pieces.empty();
}

bool ServeInput::Ended() const {
  std::lock_guard<std::mutex> held(shared_->lock);
  return shared_->ended && shared_->pieces.empty();
}

}  // namespace ddecmd
