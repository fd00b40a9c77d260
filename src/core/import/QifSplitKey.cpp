/*
 * Builds and reads the short duplicate keys of QIF split rows. QifRecordDigest hashes a record's
 * key into 32 lowercase hexadecimal digits. QifSplitKey puts "split N of <digest>" in front of one
 * line's own fields. QifSplitIdentity takes that prefix back out of a stored key.
 * QifSplitIdentityOfLongKey rebuilds the same prefix from a long key by hashing everything before
 * its last "|split ", so a row keyed either way can be matched by identity.
 */
#include "import/QifSplitKey.h"

#include <sodium.h>

#include <algorithm>
#include <array>

namespace tf {
namespace {

constexpr std::string_view kSplit = "split ";
constexpr std::string_view kOf = " of ";
constexpr std::string_view kLongMark = "|split ";
// 16 bytes give the 32 hexadecimal digits that QifSplitIdentity expects after " of ".
constexpr std::size_t kDigestBytes = 16;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Only lowercase letters count, matching what QifRecordDigest writes, so a digest in uppercase is
// not recognised.
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f');
}

std::string Identity(std::string_view digest, std::string_view number) {
  std::string identity(kSplit);
  identity.append(number).append(kOf).append(digest);
  return identity;
}

}  // namespace

std::string QifRecordDigest(std::string_view recordKey) {
  std::array<unsigned char, kDigestBytes> sum{};
  // The hash is unkeyed (nullptr, 0), so the same record key always gives the same digest.
  crypto_generichash(sum.data(), sum.size(),
                     reinterpret_cast<const unsigned char*>(recordKey.data()), recordKey.size(),
                     nullptr, 0);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(sum.size() * 2);
  for (unsigned char byte : sum) {
    // The high half of each byte comes first: byte 0x3c gives "3c".
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

std::string QifSplitKey(std::string_view recordDigest, std::size_t split, const TQifSplit& line) {
  std::string key = Identity(recordDigest, std::to_string(split));
  key.append("|S").append(line.Category);
  // The memo is written only when present, so a line without one has no "|E" part.
  if (!line.Memo.empty()) key.append("|E").append(line.Memo);
  key.append("|$").append(line.Amount);
  return key;
}

std::string_view QifSplitIdentity(std::string_view key) {
  if (!key.starts_with(kSplit)) return {};
  const std::size_t of = key.find(kOf);
  if (of == std::string_view::npos || !AllDigits(key.substr(kSplit.size(), of - kSplit.size())))
    return {};
  // The digest must end the key or be followed by '|'. Example: in "split 3 of <digest>", `of` is
  // 7, so `end` is 7 + 4 + 32 = 43.
  const std::size_t end = of + kOf.size() + kDigestBytes * 2;
  if (end > key.size() || (end < key.size() && key[end] != '|')) return {};
  const std::string_view digest = key.substr(of + kOf.size(), kDigestBytes * 2);
  if (!std::all_of(digest.begin(), digest.end(), IsHexDigit)) return {};
  return key.substr(0, end);
}

std::string QifSplitIdentityOfLongKey(std::string_view key) {
  const std::size_t mark = key.rfind(kLongMark);
  // A mark at 0 leaves nothing before it to hash.
  if (mark == std::string_view::npos || mark == 0) return {};
  const std::string_view number = key.substr(mark + kLongMark.size());
  if (!AllDigits(number)) return {};
  // Only the text before the last mark is hashed, so a long key gives the identity of the record
  // whose key is that text.
  return Identity(QifRecordDigest(key.substr(0, mark)), number);
}

}  // namespace tf
