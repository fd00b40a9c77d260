/*
 * Converts currency between text, doubles and a fixed-point 64-bit raw value scaled by kScale;
 * ScaleDigits aims for value times 10^4. Parsing collects the mantissa digits and a decimal
 * exponent, then ScaleDigits rescales them with round-half-to-even and overflow checks. FromDouble
 * rounds halves to even as well, through nearbyint. Formatting takes a 128-bit raw amount, so
 * totals beyond the 64-bit range still print, and it drops trailing zeros of the fraction.
 */
#include "store/Currency.h"

#include <cmath>
#include <limits>

namespace tf {
namespace {

// Space and the control characters 1 to 31 count as blank; the c > 0 test keeps NUL, and bytes
// above 127 where char is signed, from being trimmed.
bool IsBlank(char c) {
  return c == ' ' || (c > 0 && c < ' ');
}

// Rounds digits/10^drop half to even. Returns false on overflow.
bool ScaleDigits(const std::string& digits, int exponent10, bool negative, std::int64_t& out) {
  // `digits` is the whole mantissa without point; value = digits * 10^exponent10,
  // and we want value * 10^4.
  const int shift = exponent10 + 4;
  // The accumulator holds the magnitude; a limit of 2^63 lets the magnitude of INT64_MIN through,
  // and the sign is applied at the end.
  unsigned __int128 acc = 0;
  const unsigned __int128 limit =
      static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::size_t keep = digits.size();
  if (shift < 0) {
    const std::size_t drop = static_cast<std::size_t>(-shift);
    keep = drop >= digits.size() ? 0 : digits.size() - drop;
  }
  // Example: "12.345" arrives as digits 12345 with exponent -3, so the shift is 1 and the result
  // is 123450.
  for (std::size_t i = 0; i < keep; ++i) {
    acc = acc * 10 + static_cast<unsigned>(digits[i] - '0');
    if (acc > limit) return false;
  }
  if (shift > 0) {
    for (int i = 0; i < shift; ++i) {
      acc *= 10;
      if (acc > limit && acc != 0) return false;
    }
  } else if (shift < 0) {
    // Round on the dropped digits: first dropped digit decides, ties to even.
    const std::size_t drop = static_cast<std::size_t>(-shift);
    const std::size_t first = digits.size() >= drop ? digits.size() - drop : 0;
    // Dropped part as digits[first..]; when drop exceeds the digit count the
    // leading dropped digits are zeros.
    int firstDigit = 0;
    bool restNonZero = false;
    if (drop <= digits.size()) {
      firstDigit = digits[first] - '0';
      for (std::size_t i = first + 1; i < digits.size(); ++i) restNonZero |= digits[i] != '0';
    } else {
      for (char c : digits) restNonZero |= c != '0';
    }
    // Example: 0.00015 gives digits 15 and shift -1, so acc is 1 and the dropped 5, with nothing
    // after it, rounds odd 1 up to 2; 0.00025 stays at 2. When drop exceeds the digit count,
    // firstDigit stays 0 and the value rounds down.
    if (firstDigit > 5 || (firstDigit == 5 && (restNonZero || (acc & 1)))) ++acc;
  }
  // 2^63 is accepted only as a negative magnitude.
  if (acc > limit || (!negative && acc == limit)) return false;
  out = negative ? static_cast<std::int64_t>(-static_cast<__int128>(acc))
                 : static_cast<std::int64_t>(acc);
  return true;
}

}  // namespace

TCurrency TCurrency::FromDouble(double value) {
  const double scaled = std::nearbyint(value * kScale);  // default mode: halves to even
  // Values out of range saturate; NaN fails the first test and also gives the maximum.
  if (!(scaled < 9.2e18)) return {std::numeric_limits<std::int64_t>::max()};
  if (!(scaled > -9.2e18)) return {std::numeric_limits<std::int64_t>::min()};
  return {static_cast<std::int64_t>(scaled)};
}

std::string CurrencyToText(TCurrency value) {
  return CurrencyTotalToText(value.Raw);
}

std::string WholeNumberText(unsigned __int128 value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

std::string CurrencyTotalToText(__int128 raw) {
  const bool negative = raw < 0;
  const unsigned __int128 magnitude =
      negative ? 0 - static_cast<unsigned __int128>(raw) : static_cast<unsigned __int128>(raw);
  // 0 - raw in unsigned arithmetic gives the magnitude even for the most negative 128-bit value.
  std::string result = WholeNumberText(magnitude / TCurrency::kScale);
  unsigned frac = static_cast<unsigned>(magnitude % TCurrency::kScale);
  if (frac != 0) {
    // Adding kScale pads the fraction with leading zeros before the first digit is cut off: frac
    // 50 becomes "0050", trimmed to "005".
    std::string f = std::to_string(frac + TCurrency::kScale).substr(1);
    while (!f.empty() && f.back() == '0') f.pop_back();
    result += '.';
    result += f;
  }
  return negative ? "-" + result : result;
}

bool TryTextToCurrency(std::string_view text, TCurrency& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  bool negative = false;
  // At most one sign, and only before the digits.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  int exponent = 0;
  bool any = false;
  while (i < n && text[i] >= '0' && text[i] <= '9') digits += text[i++], any = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') digits += text[i++], --exponent, any = true;
  }
  // At least one digit is needed, before or after the point, so a lone point fails.
  if (!any) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (i >= n || text[i] < '0' || text[i] > '9') return false;
    int e = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      // Digits past the cap are still consumed but no longer added, which keeps e from
      // overflowing.
      if (e < 100000) e = e * 10 + (text[i] - '0');
      ++i;
    }
    exponent += expNegative ? -e : e;
  }
  // Anything left after the number, apart from trimmed blanks, rejects the text.
  if (i != n) return false;
  // Strip leading zeros so the exponent bound below means something.
  std::size_t lead = 0;
  while (lead + 1 < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  // Any nonzero mantissa scaled by more than 10^40 overflows, so only zero passes.
  if (exponent > 40) return digits == "0" ? (out = TCurrency{}, true) : false;
  if (exponent < -400) exponent = -400;
  std::int64_t raw = 0;
  if (!ScaleDigits(digits, exponent, negative, raw)) return false;
  out = TCurrency{raw};
  return true;
}

}  // namespace tf
