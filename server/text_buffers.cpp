#include "server/text_buffers.h"

#include <cstddef>
#include <utility>

namespace server {
namespace {

// Below this Wine's heap reuses its own memory; from here on each block is a
// mapping of its own.
constexpr std::size_t kWorthKeepingBytes = 512 * 1024;

struct KeptBuffer {
  std::string buffer;
  bool stopped = false;
};

// Never destroyed, as a text may be let go after the static objects have
// gone; emptied at shut-down.
KeptBuffer& Kept() {
  static auto* kept = new KeptBuffer();
  return *kept;
}

bool Fits(const std::string& buffer, std::size_t bytes) {
  return bytes >= kWorthKeepingBytes && buffer.capacity() >= bytes && buffer.capacity() / 2 <= bytes;
}

}  // namespace

std::string KeptBufferCopy(std::string_view bytes) {
  std::string& kept = Kept().buffer;
  if (!Fits(kept, bytes.size())) return std::string(bytes);
  std::string text = std::exchange(kept, std::string());
  text.assign(bytes.data(), bytes.size());
  return text;
}

std::shared_ptr<const std::string> ShareKeepingBuffer(std::string text) {
  return std::shared_ptr<const std::string>(new std::string(std::move(text)), [](const std::string* done) {
    auto* text = const_cast<std::string*>(done);
    KeptBuffer& kept = Kept();
    if (!kept.stopped && text->capacity() >= kWorthKeepingBytes) kept.buffer = std::move(*text);  // frees the one kept before
    delete text;
  });
}

void StopKeepingBuffers() {
  KeptBuffer& kept = Kept();
  kept.stopped = true;
  kept.buffer = std::string();
}

}  // namespace server
