// An encrypted file's header changed as anyone can change it: a field set to
// another value and the header's checksum computed anew to match, for the
// checksum is no secret. The offsets are those of the format on disk.
#pragma once

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tf::test {

inline constexpr std::size_t kEnvelopeVersionAt = 8;
inline constexpr std::size_t kEnvelopePassesAt = 12;
inline constexpr std::size_t kEnvelopeMemoryAt = 16;

// The sealed `file` with the 32-bit little-endian field at `at` set to
// `value` and the checksum after the header made to match it again.
inline std::string WithHeaderField(std::string file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  constexpr std::size_t kSlotsAt = 36, kSlotBytes = 73, kStreamHeaderBytes = 24;
  const std::size_t slotCount = static_cast<std::uint8_t>(file[11]);
  const std::size_t checksumAt = kSlotsAt + slotCount * kSlotBytes + kStreamHeaderBytes;
  crypto_generichash(reinterpret_cast<unsigned char*>(file.data()) + checksumAt, 16,
                     reinterpret_cast<const unsigned char*>(file.data()), checksumAt, nullptr, 0);
  return file;
}

// The sealed `file` asking `passes` over `memoryKiB` for its key.
inline std::string WithKeyCost(std::string file, std::uint32_t passes, std::uint32_t memoryKiB) {
  file = WithHeaderField(std::move(file), kEnvelopePassesAt, passes);
  return WithHeaderField(std::move(file), kEnvelopeMemoryAt, memoryKiB);
}

// The sealed `file` with its 16-bit format number set to `version`, the
// checksum matching, as a later writer would have it.
inline std::string WithFormatVersion(std::string file, std::uint16_t version) {
  const std::uint32_t word = static_cast<std::uint8_t>(file[10]) |
                             static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[11])) << 8;
  return WithHeaderField(std::move(file), kEnvelopeVersionAt, version | word << 16);
}

}  // namespace tf::test
