#include "core/dde_blocks.h"

namespace core {
namespace {

std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

bool IsMessageCopy(std::string_view block, std::uint16_t flags, std::uint16_t format, std::string_view data) {
  if (block.size() != kBlockHeaderBytes + data.size()) return false;
  return WordAt(block, 0) == flags && WordAt(block, 2) == format && block.substr(kBlockHeaderBytes) == data;
}

bool IsLibraryDataBlock(std::string_view block, std::uint16_t format, std::string_view data) {
  return IsMessageCopy(block, format, 0, data);
}

bool IsAppOwnedDataBlock(std::size_t blockSize, std::string_view header, std::uint16_t format,
                         std::size_t dataSize) {
  if (header.size() < kBlockHeaderBytes || blockSize != kBlockHeaderBytes + dataSize) return false;
  return WordAt(header, 0) == format && WordAt(header, 2) != 0;
}

}  // namespace core
