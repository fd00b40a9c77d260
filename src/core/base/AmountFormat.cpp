/*
 * Formats money amounts as text with chosen separators. Integer totals and TCurrency values are
 * rounded to cents with integer arithmetic, and doubles are rounded through a long double. Both
 * paths end in JoinCents, which pads, signs, groups and joins the digits. The System and Calc
 * variants differ only in where the separators come from, and the Plain ones add no grouping.
 */
#include "base/AmountFormat.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/SystemNumberFormat.h"
#include "base/Text.h"

namespace tf {
namespace {

std::string GroupDigits(const std::string& digits, std::string_view thousand) {
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A separator goes before each digit that leaves a multiple of three digits after it: with a
    // comma, "1234567" becomes "1,234,567".
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += thousand;
    grouped += digits[k];
  }
  return grouped;
}

// `cents` as whole digits, at least three so that the split leaves "0.0x".
std::string JoinCents(bool negative, std::string cents, std::string_view thousand,
                      std::string_view decimal) {
  // Padding "5" to "005" splits it into "0" and "05", which gives 0.05.
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  const std::size_t split = cents.size() - 2;
  // The minus appears only when some digit is not zero, so an amount that rounds to nothing shows
  // 0.00, never -0.00.
  std::string result = negative && cents.find_first_not_of('0') != std::string::npos ? "-" : "";
  result += GroupDigits(cents.substr(0, split), thousand);
  result += decimal;
  result += cents.substr(split);
  return result;
}

// The decimal digits of a non-negative whole number held in a long double.
std::string WholeDigits(long double value) {
  char buffer[400];  // a double times 100 has at most 311 digits
  std::snprintf(buffer, sizeof buffer, "%.0Lf", value);
  return buffer;
}

}  // namespace

std::string FormatGroupedAmount(TCurrency amount, std::string_view thousand,
                                std::string_view decimal) {
  return FormatGroupedTotal(amount.Raw, thousand, decimal);
}

std::string FormatGroupedTotal(__int128 raw, std::string_view thousand, std::string_view decimal) {
  // Raw counts hundredths of a cent: 12345 gives (12345 + 50) / 100 = 123 cents, and -150 gives 2
  // cents with the sign, -0.02.
  const bool negative = raw < 0;
  // Negating as unsigned keeps the most negative value from overflowing.
  const unsigned __int128 magnitude =
      negative ? 0 - static_cast<unsigned __int128>(raw) : static_cast<unsigned __int128>(raw);
  // To cents, halves away from zero.
  return JoinCents(negative, WholeNumberText((magnitude + 50) / 100), thousand, decimal);
}

std::string FormatGroupedAmount(double amount, std::string_view thousand,
                                std::string_view decimal) {
  // Infinities and NaN are refused with std::domain_error rather than printed.
  if (!std::isfinite(amount)) throw std::domain_error("An amount to format is not a number.");
  // A double times 100 fits the long double's mantissa exactly, so the
  // rounding sees the true value.
  const long double cents = std::roundl(std::fabs(static_cast<long double>(amount)) * 100.0L);
  // 1234.5 becomes 123450 cents and, with a comma and a period, "1,234.50".
  return JoinCents(amount < 0, WholeDigits(cents), thousand, decimal);
}

std::string FormatSystemAmount(double amount) {
  const TSystemNumberFormat& format = SystemNumberFormat();
  return FormatGroupedAmount(amount, format.ThousandSeparator, format.DecimalSeparator);
}

std::string FormatSystemAmount(TCurrency amount) {
  const TSystemNumberFormat& format = SystemNumberFormat();
  return FormatGroupedAmount(amount, format.ThousandSeparator, format.DecimalSeparator);
}

std::string FormatSystemTotal(__int128 raw) {
  const TSystemNumberFormat& format = SystemNumberFormat();
  return FormatGroupedTotal(raw, format.ThousandSeparator, format.DecimalSeparator);
}

std::string FormatCalcAmount(double amount, const TCalcNumberFormat& format) {
  const std::string& thousand = format.ThousandSeparator;
  const std::string& decimal = format.DecimalSeparator;
  // Amounts below 9.0e14 in magnitude go through TCurrency; larger ones keep the double path.
  const std::string text =
      std::fabs(amount) < 9.0e14
          ? FormatGroupedAmount(TCurrency::FromDouble(amount), thousand, decimal)
          : FormatGroupedAmount(amount, thousand, decimal);
  return ReplaceAll(ReplaceAll(text, "\xC2\xA0", thousand), " ", thousand);
}

std::string PlainAmountText(TCurrency value, std::string_view decimal) {
  return PlainTotalText(value.Raw, decimal);
}

std::string PlainDoubleText(double value, std::string_view decimal) {
  // At 9.2e14 or more the text is only the rounded whole number with its sign, without decimals:
  // 1e15 gives "1000000000000000".
  if (!std::isfinite(value) || std::fabs(value) < 9.2e14)
    return PlainAmountText(TCurrency::FromDouble(value), decimal);
  return (value < 0 ? "-" : "") +
         WholeDigits(std::roundl(std::fabs(static_cast<long double>(value))));
}

std::string PlainTotalText(__int128 raw, std::string_view decimal) {
  std::string text = CurrencyTotalToText(raw);
  const std::size_t point = text.find('.');
  // Only the first point is replaced, and no grouping is added.
  if (point != std::string::npos) text.replace(point, 1, decimal);
  return text;
}

}  // namespace tf
