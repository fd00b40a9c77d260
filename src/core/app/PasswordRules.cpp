/*
 * Decides whether a password holds anything besides blanks and control characters. The text is
 * walked as UTF-8 one code point at a time, and the first code point that is not blank makes the
 * password usable. NewPasswordProblem runs that test before it compares the two entries.
 */
#include "app/PasswordRules.h"

#include <cstdint>

namespace tf {
namespace {

// The code point at `at` (moving `at` past it); a byte that starts no valid
// sequence counts as itself, so it is never taken for a blank.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 1;
  std::uint32_t code = lead;
  // Lead bytes choose the sequence length as UTF-8 does and keep their payload bits. Any other
  // byte, including a stray continuation byte, stays a sequence of one.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  }
  // A sequence cut short by the end of the text moves on by one byte only; for example, a
  // three-byte lead with a single byte after it. A byte of 0x80 or above then yields 0xFFFFFFFF,
  // which is above every blank range and counts as usable.
  if (length == 1 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return lead < 0x80 ? lead : 0xFFFFFFFFu;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    // A byte that does not continue the sequence ends it after the lead, so that byte is read
    // again as a start of its own.
    if ((next & 0xC0u) != 0x80u) {
      ++at;
      return 0xFFFFFFFFu;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

bool IsBlankOrControl(std::uint32_t code) {
  if (code <= 0x20 || (code >= 0x7F && code <= 0xA0)) return true;
  switch (code) {
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return code >= 0x2000 && code <= 0x200B;
  }
}

}  // namespace

bool IsUsablePassword(std::string_view password) {
  for (std::size_t at = 0; at < password.size();)
    if (!IsBlankOrControl(NextCodePoint(password, at))) return true;
  return false;
}

std::string UnusablePasswordMessage() {
  return "A password of only blanks or control characters protects nothing: type at least "
         "one letter, digit or sign.";
}

// Usability is tested first, so two equal entries of only blanks get the blank refusal rather than
// an empty answer.
std::string NewPasswordProblem(std::string_view password, std::string_view confirmation) {
  if (!IsUsablePassword(password)) return UnusablePasswordMessage();
  if (password != confirmation)
    return "The two passwords differ: type the same password in both boxes.";
  return {};
}

}  // namespace tf
