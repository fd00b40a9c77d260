#include "store/Adler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tf {
namespace {

constexpr std::uint32_t kBase = 65521;
// The most bytes after which the sums, started below kBase, still fit into
// 32 bits, rounded down to whole 32-byte steps.
constexpr std::size_t kMaxRun = 5552 / 32 * 32;

void AddBytes(std::uint32_t& s1, std::uint32_t& s2, const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    s1 += p[i];
    s2 += s1;
  }
}

#if defined(__SSE2__)
std::uint32_t SumLanes(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}

// One run of whole 32-byte steps. Each step adds its bytes to s1 and, to s2,
// 32 times the s1 it started with plus the bytes weighted 32 down to 1.
void AddSteps(std::uint32_t& s1, std::uint32_t& s2, const std::uint8_t* p, std::size_t steps) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i w1 = _mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25);
  const __m128i w2 = _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17);
  const __m128i w3 = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i w4 = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  __m128i before = _mm_cvtsi32_si128(static_cast<int>(s1 * steps));  // s1 of earlier steps
  __m128i sum1 = zero, sum2 = _mm_cvtsi32_si128(static_cast<int>(s2));
  for (std::size_t k = 0; k < steps; ++k, p += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    before = _mm_add_epi32(before, sum1);
    sum1 = _mm_add_epi32(sum1, _mm_add_epi32(_mm_sad_epu8(a, zero), _mm_sad_epu8(b, zero)));
    sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi8(a, zero), w1));
    sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpackhi_epi8(a, zero), w2));
    sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), w3));
    sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), w4));
  }
  sum2 = _mm_add_epi32(sum2, _mm_slli_epi32(before, 5));
  s1 += SumLanes(sum1);
  s2 = SumLanes(sum2);
}
#else
void AddSteps(std::uint32_t& s1, std::uint32_t& s2, const std::uint8_t* p, std::size_t steps) {
  AddBytes(s1, s2, p, steps * 32);
}
#endif

}  // namespace

std::uint32_t Adler32(std::uint32_t adler, const void* data, std::size_t size) {
  std::uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size >= 32) {
    const std::size_t run = size < kMaxRun ? size / 32 * 32 : kMaxRun;
    AddSteps(s1, s2, p, run / 32);
    s1 %= kBase;
    s2 %= kBase;
    p += run;
    size -= run;
  }
  AddBytes(s1, s2, p, size);
  return (s2 % kBase) << 16 | (s1 % kBase);
}

}  // namespace tf
