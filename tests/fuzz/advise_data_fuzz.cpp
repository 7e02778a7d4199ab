// Any bytes as an advise block: the data box shows the block less its last
// three bytes, up to the first zero byte; an empty block shows nothing new.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/client_data.h"
#include "core/contract.h"
#include "core/server_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view block(reinterpret_cast<const char*>(data), size);

  const auto length = core::AdviseShownLength(block.size());
  const auto shown = core::AdviseText(block);
  if (block.empty() != !length || block.empty() != !shown) std::abort();
  if (block.empty()) return 0;

  const std::size_t kept = block.size() > core::kAdviseTrailerBytes ? block.size() - core::kAdviseTrailerBytes : 0;
  if (*length != kept) std::abort();
  if (shown->size() > kept || block.substr(0, shown->size()) != *shown) std::abort();
  if (shown->find('\0') != std::string_view::npos) std::abort();
  if (shown->size() < kept && block[shown->size()] != '\0') std::abort();

  // Whatever the server's window holds, its update shows as the request's
  // reply shows, so a client sees the same text both ways.
  const std::string update = core::AdviseUpdate(block);
  if (core::AdviseText(update) != core::ShownText(core::ReplyText(block))) std::abort();
  return 0;
}
