#include "ddecmd/serve_output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/ddecmd_serve_events.h"
#include "core/ddecmd_serve_outbox.h"
#include "ddecmd/standard_streams.h"

namespace ddecmd {
namespace {

// Enough for any burst of events a script reads a moment late; a 16 MiB
// poke's line (up to 64 MiB escaped) passes alone.
constexpr std::size_t kMostLines = 65536;
constexpr std::size_t kMostBytes = std::size_t{32} << 20;

}  // namespace

// Shared with the writer thread, which may outlive the object when it is
// stuck in a write at exit.
struct ServeOutput::Shared {
  explicit Shared(HANDLE out) : handle(out) {}
  HANDLE handle;
  std::mutex lock;
  std::condition_variable changed;
  core::ddecmd::Outbox outbox{kMostLines, kMostBytes};
  bool writing = false;
  bool ending = false;
  bool failed = false;

  void Run() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      changed.wait(held, [&] { return ending || !outbox.Empty(); });
      std::optional<std::string> line = outbox.Pop();
      if (!line) return;  // ending, and nothing left
      writing = true;
      held.unlock();
      const bool written = failed || WriteAll(handle, *line);
      held.lock();
      writing = false;
      if (!written) failed = true;
      changed.notify_all();
    }
  }
};

ServeOutput::ServeOutput(HANDLE handle, ServeOutput* drops)
    : shared_(std::make_shared<Shared>(handle)), drops_(drops) {
  std::thread([shared = shared_] { shared->Run(); }).detach();
}

ServeOutput::~ServeOutput() {
  std::lock_guard<std::mutex> held(shared_->lock);
  shared_->ending = true;
  shared_->changed.notify_all();
}

void ServeOutput::Write(std::string line) {
  bool dropped = false;
  std::uint64_t count = 0;
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    dropped = !shared_->outbox.Push(std::move(line));
    count = shared_->outbox.Dropped();
    if (!dropped) shared_->changed.notify_all();
  }
  // Said at the first drop and at every thousandth after it: a reader that
  // stops for good hears of it without being flooded.
  if (dropped && drops_ != nullptr && (count == 1 || count % 1000 == 0)) {
    drops_->Write(core::ddecmd::DroppedEventsMessage(count));
  }
}

std::uint64_t ServeOutput::Dropped() const {
  std::lock_guard<std::mutex> held(shared_->lock);
  return shared_->outbox.Dropped();
}

bool ServeOutput::Drain(DWORD waitMs) {
  std::unique_lock<std::mutex> held(shared_->lock);
  const bool done = shared_->changed.wait_for(held, std::chrono::milliseconds(waitMs), [&] {
    return shared_->failed || (shared_->outbox.Empty() && !shared_->writing);
  });
  return done && !shared_->failed;
}

}  // namespace ddecmd
