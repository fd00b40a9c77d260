// Every written form of an amount, in one place. They share one grouping
// rule (two decimals, halves away from zero, digits grouped by three, "-"
// before the digits) and differ only in their separators:
//   preference separators  TNumberFormat::FormatAmount (grids, labels, editors)
//   system separators      FormatSystemAmount (HTML documents, budget export)
//   calculator form        FormatCalcAmount (the calculators' amount boxes)
//   plain                  PlainAmountText (machine output, typed and pasted amounts)
#pragma once

#include <string>
#include <string_view>

#include "store/Currency.h"

namespace tf {

// Exact from the ten-thousandths: 1234567.8 gives "1,234,567.80" with "," and ".".
std::string FormatGroupedAmount(TCurrency amount, std::string_view thousand,
                                std::string_view decimal);
// The same for a total in ten-thousandths beyond the range of one amount.
std::string FormatGroupedTotal(__int128 raw, std::string_view thousand, std::string_view decimal);
// The same for any finite double, whose whole digits are never cut off.
// Raises std::domain_error for NaN or an infinity, which no amount can be.
std::string FormatGroupedAmount(double amount, std::string_view thousand, std::string_view decimal);

// With SystemNumberFormat(): the operating system's separators, not the
// preferences ("###,###,###,###,###,##0.00").
std::string FormatSystemAmount(double amount);
std::string FormatSystemAmount(TCurrency amount);
std::string FormatSystemTotal(__int128 raw);

// The separators the calculators write amounts with: the ones chosen in the
// preferences, handed in by the window so the arithmetic stays testable.
struct TCalcNumberFormat {
  std::string ThousandSeparator = ",";
  std::string DecimalSeparator = ".";
};

// Through four decimals first, as every amount box is; beyond that range
// the double's own digits. Blanks and no-break spaces become the thousand
// separator, so a box always reads back the way it was written.
std::string FormatCalcAmount(double amount, const TCalcNumberFormat& format);

// The shortest decimal form without grouping, `decimal` as the decimal
// separator: 12.5, -0.25, 100.
std::string PlainAmountText(TCurrency value, std::string_view decimal = ".");
std::string PlainTotalText(__int128 raw, std::string_view decimal = ".");
// A double amount the same way: through four decimals within the range of
// one amount, the double's own whole digits beyond it; never held at the
// range's ends.
std::string PlainDoubleText(double value, std::string_view decimal = ".");

}  // namespace tf
