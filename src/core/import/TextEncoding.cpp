/*
 * Turns statement bytes into UTF-8 text. UTF-16, found by its byte-order mark or by a zero-byte
 * pattern, is transcoded unit by unit. A UTF-8 mark is dropped, and bytes that are then valid
 * UTF-8 are returned as a view with no copy. Anything else goes through Windows1252ToUtf8.
 * StatementBytesToUtf8 wraps the view-returning StatementBytesAsUtf8, and SequenceLength drives
 * the validity check.
 */
#include "import/TextEncoding.h"

#include <algorithm>

#include "store/TextCodec.h"

namespace tf {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `i`, 0 when there is none.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned long cp = 0;
  // Lead bytes start at 0xC2 because 0xC0 and 0xC1 could only give overlong two-byte forms, and
  // above 0xF4 every value is past U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF)
    length = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF)
    length = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4)
    length = 4, cp = c & 0x07;
  else
    return 0;
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(d)) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Three-byte 0xE0 0x80 0x80 builds cp 0 and is rejected as overlong; 0xED 0xA0 0x80 builds
  // 0xD800 and is rejected as a surrogate.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return overlong || surrogate || cp > 0x10FFFF ? 0 : length;
}

enum class TUtf16 { None, LittleEndian, BigEndian };

// UTF-16 by its byte-order mark, or without one by text whose every other
// byte is zero, as the exports of some Windows programs are.
TUtf16 Utf16Kind(std::string_view bytes, std::size_t& skip) {
  skip = 2;
  if (bytes.starts_with("\xFF\xFE")) return TUtf16::LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return TUtf16::BigEndian;
  skip = 0;
  // The sample is at most 256 bytes, rounded down to even so pairs never run past it: 7 bytes
  // sample 6.
  const std::size_t sample = std::min<std::size_t>(bytes.size(), 256) & ~std::size_t{1};
  if (sample < 4) return TUtf16::None;
  bool evenZero = true, oddZero = true;
  for (std::size_t i = 0; i < sample; i += 2) {
    // Every pair in the sample must match, so "A\0B\0" is little-endian, but one pair with both
    // bytes non-zero gives None.
    evenZero = evenZero && bytes[i] == '\0' && bytes[i + 1] != '\0';
    oddZero = oddZero && bytes[i + 1] == '\0' && bytes[i] != '\0';
  }
  if (oddZero) return TUtf16::LittleEndian;
  return evenZero ? TUtf16::BigEndian : TUtf16::None;
}

// A lone surrogate or a last odd byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, TUtf16 kind) {
  const auto unitAt = [&](std::size_t i) -> unsigned long {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return kind == TUtf16::LittleEndian ? a | (b << 8) : (a << 8) | b;
  };
  std::string out;
  out.reserve(bytes.size() / 2 * 3 / 2 + 4);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    unsigned long unit = unitAt(i);
    // A high surrogate is paired only when a whole second unit follows. For example, D83D then
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra unit is skipped.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const unsigned long low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // An unpaired surrogate fails AppendUtf8, so U+FFFD is written in its place.
    if (!AppendUtf8(out, unit)) AppendUtf8(out, 0xFFFD);
  }
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool AppendUtf8(std::string& out, unsigned long cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  AppendCodePoint(out, static_cast<char32_t>(cp));
  return true;
}

std::string StatementBytesToUtf8(std::string_view bytes) {
  std::string converted;
  const std::string_view text = StatementBytesAsUtf8(bytes, converted);
  // When the view points into `converted`, that string is returned by value instead of making a
  // second copy.
  if (text.data() == converted.data()) return converted;
  return std::string(text);
}

std::string_view StatementBytesAsUtf8(std::string_view bytes, std::string& converted) {
  std::size_t mark = 0;
  if (const TUtf16 kind = Utf16Kind(bytes, mark); kind != TUtf16::None) {
    converted = Utf16ToUtf8(bytes.substr(mark), kind);
    return converted;
  }
  // The mark is removed before validation, so the returned view excludes it.
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  if (IsValidUtf8(bytes)) return bytes;
  converted = Windows1252ToUtf8(bytes);
  return converted;
}

bool IsUtf16Text(std::string_view bytes) {
  std::size_t skip = 0;
  return Utf16Kind(bytes, skip) != TUtf16::None;
}

}  // namespace tf
