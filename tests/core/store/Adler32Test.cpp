#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "store/Adler32.h"

namespace tf {
namespace {

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::uint32_t ZlibAdler(std::uint32_t start, const std::string& bytes, std::size_t from,
                        std::size_t size) {
  return static_cast<std::uint32_t>(
      adler32_z(start, reinterpret_cast<const Bytef*>(bytes.data() + from), size));
}

// Lengths around the 32-byte steps and the longest run between reductions,
// over random bytes and over bytes that are all 0xFF (the largest sums).
TEST(Adler32Test, AgreesWithZlib) {
  const std::string random = RandomBytes(70000, 7);
  const std::string ones(70000, '\xFF');
  for (const std::string* bytes : {&random, &ones})
    for (std::size_t size : {0, 1, 31, 32, 33, 63, 64, 100, 5535, 5536, 5552, 5553, 11104, 70000})
      for (std::uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u % 65521u})
        EXPECT_EQ(Adler32(start, bytes->data(), size), ZlibAdler(start, *bytes, 0, size))
            << "size " << size << ", start " << start;
}

// The inflater adds whatever piece it produced to the sum so far.
TEST(Adler32Test, PiecesAddUpToTheWhole) {
  const std::string bytes = RandomBytes(200000, 11);
  std::uint32_t sum = 1;
  std::size_t at = 0;
  for (std::size_t piece = 1; at < bytes.size(); piece = piece * 3 + 7) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    sum = Adler32(sum, bytes.data() + at, size);
    at += size;
  }
  EXPECT_EQ(sum, ZlibAdler(1, bytes, 0, bytes.size()));
}

}  // namespace
}  // namespace tf
