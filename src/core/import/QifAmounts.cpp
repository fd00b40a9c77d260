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
