// What the commands share to read the values of their options (a day, a
// month, a number), to tell of what went wrong in whole sentences, and to
// print the tab-separated lines of their listings.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/DateTime.h"

namespace tf::cli {

// A value given on the command line that the command cannot accept, such as
// a date or a number that is none, or figures beyond what a calculator can
// show. Exit status 2, as for any mistake in the command line; the message
// names the option and the value, so the usage is not repeated.
class ECliValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "DD MMM YYYY" with an English month name, as the program shows dates, or
// with a one-digit day and the name in any letter case ("7 dec 2026"); no
// value for anything else.
std::optional<TDateTime> ParseDayText(const std::string& text);

// "MMM YYYY" with an English month name, for example Mar 2026, as year and
// month; no value for anything else.
std::optional<std::pair<int, int>> ParseMonthText(const std::string& text);

// The option's day; ECliValue naming the option when the text is none.
TDateTime DayValue(const std::string& name, const std::string& text);
// The first day of the option's month ("MMM YYYY"); ECliValue otherwise.
TDateTime MonthValue(const std::string& name, const std::string& text);
// A plain decimal number such as 10000, 12.5 or -3; ECliValue otherwise.
double NumberValue(const std::string& name, const std::string& text);
// A whole number; ECliValue otherwise.
int WholeNumberValue(const std::string& name, const std::string& text);
// Names joined by commas, such as Cheque,Card; ECliValue for an empty one.
std::vector<std::string> NameListValue(const std::string& name, const std::string& text);

// `first`, ended by one full stop unless it ends a sentence already, then
// `second`: an error text from the system ("No space left on device") and
// a sentence of ours never run together.
std::string JoinSentences(const std::string& first, const std::string& second);

// The fields joined by tabs and ended by a line break. A tab or line break
// inside a field becomes a blank, so every line keeps its columns.
std::string TabLine(std::initializer_list<std::string> fields);

}  // namespace tf::cli
