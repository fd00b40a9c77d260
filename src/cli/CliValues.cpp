/*
 * Turns option text into days, months, numbers, whole numbers and name lists, and throws ECliValue
 * naming the option and the text when it cannot. Days use the typed-date parser and months the
 * statement-date parser; a zero from either counts as no date. JoinSentences ends an error text as
 * a sentence, and TabLine keeps listing lines to their columns.
 */
#include "CliValues.h"

#include <cctype>
#include <cmath>

#include "base/Formats.h"
#include "store/Variant.h"

namespace tf::cli {
namespace {

// A sign at most, then digits only.
bool AllDigits(const std::string& text) {
  // A lone sign gives start 1 with size 1, so "-" and "+" fail the size test, as the empty text
  // does with start 0.
  const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

}  // namespace

std::optional<TDateTime> ParseDayText(const std::string& text) {
  const TDateTime date = ParseTypedDate(text);
  if (date == 0) return std::nullopt;
  return date;
}

std::optional<std::pair<int, int>> ParseMonthText(const std::string& text) {
  // Only eight characters with a blank at index 3 and a month name MonthFromShortName knows are
  // tried; "Mar 2026" becomes "01 Mar 2026" for the statement-date parser.
  const bool shaped =
      text.size() == 8 && text[3] == ' ' && MonthFromShortName(text.substr(0, 3)) != 0;
  const TDateTime date = shaped ? ParseStatementDate("01 " + text) : 0;
  if (date == 0) return std::nullopt;
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  return std::pair(year, month);
}

TDateTime DayValue(const std::string& name, const std::string& text) {
  const std::optional<TDateTime> day = ParseDayText(text);
  if (!day)
    throw ECliValue("\"" + name + "\" must be a date like 01 Jan 2024, not \"" + text + "\"");
  return *day;
}

TDateTime MonthValue(const std::string& name, const std::string& text) {
  const std::optional<std::pair<int, int>> month = ParseMonthText(text);
  if (!month)
    throw ECliValue("\"" + name + "\" must be a month like Mar 2026, not \"" + text + "\"");
  // "Mar 2026" gives year 2026 and month 3, so the value is the first day of March 2026.
  return EncodeDate(month->first, month->second, 1);
}

double NumberValue(const std::string& name, const std::string& text) {
  double value = 0;
  if (!TryTextToDouble(text, value) || !std::isfinite(value))
    throw ECliValue("\"" + name + "\" must be a number like 10000 or 12.5, not \"" + text + "\"");
  return value;
}

int WholeNumberValue(const std::string& name, const std::string& text) {
  std::int32_t value = 0;
  if (TryTextToInt32(text, value)) return value;
  // Digits that only overflow are a whole number, just not one to work with.
  const char* wanted = !AllDigits(text) ? "a whole number"
                       : text[0] == '-' ? "a larger number"
                                        : "a smaller number";
  throw ECliValue("\"" + name + "\" must be " + wanted + ", not \"" + text + "\"");
}

std::vector<std::string> NameListValue(const std::string& name, const std::string& text) {
  // Starting with one empty part makes "" and text like "a,,b" or "a," each hold an empty name, so
  // the check below refuses them.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == ',')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  for (const std::string& part : parts)
    if (part.empty()) throw ECliValue("\"" + name + "\" holds an empty name: \"" + text + "\"");
  return parts;
}

std::string JoinSentences(const std::string& first, const std::string& second) {
  std::string joined = first;
  // Trailing blanks go first, so "Disk full.  " keeps its one stop; a first text of blanks only
  // returns `second` unchanged.
  while (!joined.empty() && std::isspace(static_cast<unsigned char>(joined.back())))
    joined.pop_back();
  if (joined.empty()) return second;
  const char last = joined.back();
  if (last != '.' && last != '!' && last != '?') joined += '.';
  return second.empty() ? joined : joined + ' ' + second;
}

std::string TabLine(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    // Comparing the field's address with begin() puts a tab before every field but the first.
    if (&field != fields.begin()) line += '\t';
    for (const char c : field) line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
  return line + '\n';
}

}  // namespace tf::cli
