#pragma once
// The memory blocks behind DDE data, read as bytes: what a block must hold
// to still be the one the program made, or the copy Wine's library made of
// it for a message.  The Wine repair frees a block only when these hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// Every block starts with two 16-bit words before the data.
inline constexpr std::size_t kBlockHeaderBytes = 4;

// First word of a message copy: the response bit for a request's reply,
// nothing for an advise update.
inline constexpr std::uint16_t kRequestCopyFlags = 0x1000;
inline constexpr std::uint16_t kAdviseCopyFlags = 0;

// A message copy of `data` in `format`: exactly the header and the data.
bool IsMessageCopy(std::string_view block, std::uint16_t flags, std::uint16_t format, std::string_view data);

// A data handle the library made itself for `data` in `format`: header
// {format, not owned}, then exactly the data.
bool IsLibraryDataBlock(std::string_view block, std::uint16_t format, std::string_view data);

// An application-owned data handle of `dataSize` bytes in `format`: its
// header is {format, owned} and its size the header plus the data.
bool IsAppOwnedDataBlock(std::size_t blockSize, std::string_view header, std::uint16_t format,
                         std::size_t dataSize);

}  // namespace core
