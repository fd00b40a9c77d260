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

// Whether the amount writes its marks the file's way: one decimal mark at
// most, and every thousands mark before it, after a digit and followed by
// three digits. "-10,50" and ",5" do not in a file of "1,234.56"; read
// anyway, they would be -1,050.00 and 5.00.
bool FollowsQifNumberStyle(std::string_view text, const TQifNumberStyle& style);

// The amount with the thousands marks and blanks taken out and "." as the
// decimal point, ready for the money conversion: "-1.234,56" gives "-1234.56".
std::string PlainQifAmount(std::string_view text, const TQifNumberStyle& style);

}  // namespace tf
