#pragma once
// The buffers of large texts, kept for the next text of about their size.
// A fresh buffer of a megabyte or more is new memory, and the process pays
// for every page of it as the text is first written (WINE.md, "What a
// transaction costs"); a kept buffer has its pages already.  One buffer is
// kept, the one let go last, and only one of at least half a megabyte;
// it is reused only for a text of at least half its capacity, so a small
// text never holds a large buffer.  Single-threaded, like all the server's
// window and DDE work.

#include <memory>
#include <string>
#include <string_view>

namespace server {

// `bytes` as a string of its own, in the kept buffer when it fits.
std::string KeptBufferCopy(std::string_view bytes);

// Shares `text` as the model's text; its buffer is kept once the last
// holder lets go of it.
std::shared_ptr<const std::string> ShareKeepingBuffer(std::string text);

// At shut-down: frees the kept buffer, and keeps none from now on.
void StopKeepingBuffers();

}  // namespace server
