// Dates of QIF files. The format never says in which order a file writes
// day, month and year, so the order is decided over the whole file: the
// one that reads every date, or a question to the user when several do and
// mean different days.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/DateTime.h"

namespace tf {

enum class TQifDateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The three orders, in the order they are preferred when a file allows more.
inline constexpr TQifDateOrder kQifDateOrders[] = {
    TQifDateOrder::MonthDayYear, TQifDateOrder::DayMonthYear, TQifDateOrder::YearMonthDay};

// "mdy", "dmy", "ymd": the names the command line takes.
std::string QifDateOrderName(TQifDateOrder order);
// The order a name stands for, letter case ignored; nothing for another word.
std::optional<TQifDateOrder> QifDateOrderFromName(std::string_view name);

// The day the text means in that order, or 0. Parts are separated by "/",
// "-", "." or "'" (the year follows a "'"); a blank stands for a zero
// (" 1/ 1' 0"); a year of one or two digits is 20xx below 50, else 19xx;
// one of three digits is 1900 and that ("099" is 1999, "105" 2005);
// year-month-day needs a year of two to four digits. Eight digits without
// separators are read as yyyymmdd, ddmmyyyy or mmddyyyy.
TDateTime ReadQifDate(std::string_view text, TQifDateOrder order);

// One date as the file writes it, read in each of the decision's orders.
struct TQifDateExample {
  std::string Text;
  std::vector<TDateTime> Dates;  // one per entry of TQifDateDecision::Orders
};

struct TQifDateDecision {
  // The orders that read every date (failing that, the most dates), in the
  // order of kQifDateOrders. Empty for a file without a readable date.
  std::vector<TQifDateOrder> Orders;
  // The order used until the user chooses: the first of Orders.
  TQifDateOrder Order = TQifDateOrder::MonthDayYear;
  // Orders mean different days for some date: the user has to choose.
  bool Ambiguous = false;
  // Up to two dates of the file that Orders read differently, for the question.
  std::vector<TQifDateExample> Examples;
};

// An order that reads some date as a day more than a year after `today`
// ("31/01/24" read year first is 2031) is not the file's while another
// reads as many dates without one.
TQifDateDecision DecideQifDateOrder(const std::vector<std::string>& dates,
                                    TDateTime today = Today());

}  // namespace tf
