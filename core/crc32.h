#pragma once
// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320, all
// ones in and out), in pieces: Crc32Update(Crc32Update(kCrc32Start, a), b)
// then Crc32Finish is the CRC of a followed by b.  Allocates nothing, so
// the monitor's hooks compute it in the monitored program.

#include <cstddef>
#include <cstdint>

namespace core {

inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;

std::uint32_t Crc32Update(std::uint32_t state, const void* bytes, std::size_t size);
inline std::uint32_t Crc32Finish(std::uint32_t state) { return state ^ 0xFFFFFFFFu; }
inline std::uint32_t Crc32(const void* bytes, std::size_t size) {
  return Crc32Finish(Crc32Update(kCrc32Start, bytes, size));
}

}  // namespace core
