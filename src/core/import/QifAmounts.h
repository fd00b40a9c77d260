// Amounts of QIF files. Programs write them in the user's number format, so
// "1.234,56" and "1,234.56" both occur; which mark is the decimal one is
// decided over the whole file, never amount by amount.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

struct TQifNumberStyle {
  char Decimal = '.';    // "," in a file written with a decimal comma
  char Thousands = ',';  // the other mark
};

// A decimal comma when amounts show one ("12,50", "1.234,56") and none
// shows a decimal point; otherwise a decimal point.
TQifNumberStyle DecideQifNumberStyle(const std::vector<std::string_view>& amounts);

// The amount with the thousands marks and blanks taken out and "." as the
// decimal point, ready for the money conversion: "-1.234,56" gives "-1234.56".
std::string PlainQifAmount(std::string_view text, const TQifNumberStyle& style);

}  // namespace tf
