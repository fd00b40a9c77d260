#include "import/QifAmounts.h"

#include <algorithm>

#include "base/Text.h"

namespace tf {
namespace {

// Which mark this amount shows as its decimal one: '.', ',' or 0 when it
// cannot tell ("1,234" may be either).
char DecimalMarkOf(std::string_view text) {
  const std::size_t last = text.find_last_of(".,");
  if (last == std::string_view::npos) return 0;
  const char mark = text[last];
  const char other = mark == '.' ? ',' : '.';
  // Both marks: the later one is the decimal one.
  if (text.find(other) != std::string_view::npos) return mark;
  // The same mark twice groups thousands.
  if (text.find(mark) != last) return other;
  const std::size_t digitsAfter = text.size() - last - 1;
  return digitsAfter == 3 ? 0 : mark;
}

}  // namespace

TQifNumberStyle DecideQifNumberStyle(const std::vector<std::string_view>& amounts) {
  int commas = 0, points = 0;
  for (std::string_view amount : amounts) {
    const char mark = DecimalMarkOf(Trimmed(amount));
    commas += mark == ',';
    points += mark == '.';
  }
  if (commas > 0 && points == 0) return {',', '.'};
  return {};
}

bool FollowsQifNumberStyle(std::string_view text, const TQifNumberStyle& style) {
  const std::string_view amount = Trimmed(text);
  const std::size_t decimal = amount.find(style.Decimal);
  if (decimal != std::string_view::npos &&
      amount.find(style.Decimal, decimal + 1) != std::string_view::npos)
    return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = amount.find(style.Thousands); i != std::string_view::npos;
       i = amount.find(style.Thousands, i + 1)) {
    // A group mark after the decimal one, or without a digit before it.
    if (i > decimal || i == 0 || !isDigit(amount[i - 1])) return false;
    std::size_t digits = 0;
    while (i + 1 + digits < amount.size() && isDigit(amount[i + 1 + digits])) ++digits;
    if (digits != 3) return false;
  }
  return true;
}

std::string PlainQifAmount(std::string_view text, const TQifNumberStyle& style) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : Trimmed(text)) {
    if (c == style.Thousands || c == ' ' || c == '\'') continue;
    plain += c == style.Decimal ? '.' : c;
  }
  return plain;
}

}  // namespace tf
