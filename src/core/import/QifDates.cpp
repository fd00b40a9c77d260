/*
 * Reads QIF dates under one of three orders and chooses one order for a whole file. ReadQifDate
 * cuts a date into three parts, or takes an eight-digit run whole, and encodes it under the given
 * order; 0 means the date does not fit. DecideQifDateOrder keeps the orders that read the most of
 * the file's dates and drops those that put a date more than 366 days past today. When several
 * orders remain, it collects up to two dates they read differently, so the user can choose.
 */
#include "import/QifDates.h"

#include <algorithm>
#include <array>

#include "base/Text.h"
#include "model/ModelText.h"

namespace tf {
namespace {

// A date cut into its three parts as written, blanks before digits made zeros.
struct TDateParts {
  // A packed date keeps all eight digits in Parts[0], and the other two parts stay empty.
  std::array<std::string, 3> Parts;
  // The flag follows the second separator; a "'" as the first separator is rejected.
  bool YearMarked = false;  // a "'" put the year last
  bool Packed = false;      // eight digits without separators
};

bool IsDateSeparator(char c) {
  return c == '/' || c == '-' || c == '.' || c == '\'';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Leading blanks stand for zeros ("' 0" is '00); trailing ones mean nothing.
bool TidyPart(std::string& part) {
  while (!part.empty() && part.back() == ' ') part.pop_back();
  // Trailing blanks go first, then leading ones become zeros: " 5" gives "05". A blank inside, as
  // in "1 5", fails the digit check.
  for (char& c : part) {
    if (c != ' ') break;
    c = '0';
  }
  return !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
}

bool SplitPacked(std::string_view text, TDateParts& out) {
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  out.Packed = true;
  out.Parts[0] = std::string(text);
  return true;
}

// Exactly two separators are needed; every other character, letters included, goes into a part,
// and TidyPart rejects a part that is not all digits or is empty.
std::optional<TDateParts> SplitDate(std::string_view text) {
  TDateParts out;
  if (SplitPacked(text, out)) return out;
  std::size_t part = 0;
  for (char c : text) {
    if (!IsDateSeparator(c)) {
      out.Parts[part] += c;
      continue;
    }
    if (part == 2) return std::nullopt;
    out.YearMarked = c == '\'';
    // Only the year follows a "'".
    if (out.YearMarked && part != 1) return std::nullopt;
    ++part;
  }
  if (part != 2) return std::nullopt;
  for (std::string& piece : out.Parts) {
    if (!TidyPart(piece)) return std::nullopt;
  }
  return out;
}

// It is only given runs of at most four digits here, so the int cannot overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// 20xx below 50, else 19xx; three digits count from 1900, as old programs
// wrote the years after 1999 ("099" for 1999, "105" for 2005); four digits
// as they stand; other lengths are no year.
int YearOf(std::string_view digits) {
  // Two-digit years split at 50: "49" gives 2049 and "50" gives 1950.
  if (digits.size() == 4) return Number(digits);
  if (digits.size() == 3) return 1900 + Number(digits);
  if (digits.size() > 2) return 0;
  const int year = Number(digits);
  return year < 50 ? 2000 + year : 1900 + year;
}

int DayOrMonthOf(std::string_view digits) {
  // Three or more digits give 0, which no valid date has as a day or month.
  return digits.size() <= 2 ? Number(digits) : 0;
}

TDateTime Encode(int year, int month, int day) {
  TDateTime date = 0;
  // A year of 0 from YearOf, or a date TryEncodeDate rejects, gives 0, which every caller reads as
  // "not read".
  return year > 0 && TryEncodeDate(year, month, day, date) ? date : 0;
}

TDateTime ReadPacked(std::string_view digits, TQifDateOrder order) {
  // The year is always four digits here: ymd reads the first four, and mdy and dmy read the last
  // four.
  switch (order) {
    case TQifDateOrder::YearMonthDay:
      return Encode(Number(digits.substr(0, 4)), Number(digits.substr(4, 2)),
                    Number(digits.substr(6, 2)));
    case TQifDateOrder::MonthDayYear:
      return Encode(Number(digits.substr(4, 4)), Number(digits.substr(0, 2)),
                    Number(digits.substr(2, 2)));
    case TQifDateOrder::DayMonthYear:
      return Encode(Number(digits.substr(4, 4)), Number(digits.substr(2, 2)),
                    Number(digits.substr(0, 2)));
  }
  return 0;
}

TDateTime ReadParts(const TDateParts& date, TQifDateOrder order) {
  const auto& p = date.Parts;
  switch (order) {
    case TQifDateOrder::MonthDayYear:
      return Encode(YearOf(p[2]), DayOrMonthOf(p[0]), DayOrMonthOf(p[1]));
    case TQifDateOrder::DayMonthYear:
      return Encode(YearOf(p[2]), DayOrMonthOf(p[1]), DayOrMonthOf(p[0]));
    case TQifDateOrder::YearMonthDay:
      // A year of one digit first would make nearly every short date fit;
      // one of two ("13/08/12") is a year that files do write first.
      if (date.YearMarked || p[0].size() < 2) return 0;
      return Encode(YearOf(p[0]), DayOrMonthOf(p[1]), DayOrMonthOf(p[2]));
  }
  return 0;
}

std::vector<TDateTime> Readings(const std::string& text, const std::vector<TQifDateOrder>& orders) {
  std::vector<TDateTime> dates;
  for (TQifDateOrder order : orders) dates.push_back(ReadQifDate(text, order));
  return dates;
}

bool AllSame(const std::vector<TDateTime>& dates) {
  // Also true when every order fails, since every reading is then 0.
  return std::adjacent_find(dates.begin(), dates.end(), std::not_equal_to<>()) == dates.end();
}

// The orders that read the most dates, in the preferred order.
std::vector<TQifDateOrder> BestOrders(const std::vector<std::string>& dates) {
  // Orders are counted by their index in kQifDateOrders, so ties stay in that array's order, which
  // the decision takes as the preference.
  std::array<std::size_t, 3> read{};
  for (const std::string& text : dates) {
    for (std::size_t i = 0; i < read.size(); ++i)
      read[i] += ReadQifDate(text, kQifDateOrders[i]) != 0;
  }
  const std::size_t most = *std::max_element(read.begin(), read.end());
  std::vector<TQifDateOrder> orders;
  // With no date readable under any order, no order is returned.
  if (most == 0) return orders;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (read[i] == most) orders.push_back(kQifDateOrders[i]);
  }
  return orders;
}

// A statement holds no days years ahead: orders that read one are dropped,
// unless every order does.
void DropOrdersReadingFarAhead(std::vector<TQifDateOrder>& orders,
                               const std::vector<std::string>& dates, TDateTime today) {
  if (orders.size() < 2) return;
  // A date that could not be read is 0 and so never counts as far ahead.
  const TDateTime latest = today + 366;
  std::vector<TQifDateOrder> kept;
  for (TQifDateOrder order : orders) {
    const bool farAhead = std::any_of(dates.begin(), dates.end(), [&](const std::string& text) {
      return ReadQifDate(text, order) > latest;
    });
    if (!farAhead) kept.push_back(order);
  }
  // If every order reads some date far ahead, all of them are kept.
  if (!kept.empty()) orders = std::move(kept);
}

}  // namespace

std::string QifDateOrderName(TQifDateOrder order) {
  switch (order) {
    case TQifDateOrder::MonthDayYear:
      return "mdy";
    case TQifDateOrder::DayMonthYear:
      return "dmy";
    case TQifDateOrder::YearMonthDay:
      return "ymd";
  }
  return {};
}

std::optional<TQifDateOrder> QifDateOrderFromName(std::string_view name) {
  for (TQifDateOrder order : kQifDateOrders) {
    // The name is trimmed and compared ignoring case, so " DMY" gives DayMonthYear; an unknown
    // name gives nothing.
    if (SameIgnoringCase(QifDateOrderName(order), Trimmed(name))) return order;
  }
  return std::nullopt;
}

TDateTime ReadQifDate(std::string_view text, TQifDateOrder order) {
  const std::optional<TDateParts> parts = SplitDate(Trimmed(text));
  if (!parts) return 0;
  return parts->Packed ? ReadPacked(parts->Parts[0], order) : ReadParts(*parts, order);
}

TQifDateDecision DecideQifDateOrder(const std::vector<std::string>& dates, TDateTime today) {
  TQifDateDecision decision;
  decision.Orders = BestOrders(dates);
  DropOrdersReadingFarAhead(decision.Orders, dates, today);
  if (decision.Orders.empty()) return decision;
  decision.Order = decision.Orders.front();
  // A single surviving order is taken without asking the user.
  if (decision.Orders.size() == 1) return decision;
  for (const std::string& text : dates) {
    std::vector<TDateTime> read = Readings(text, decision.Orders);
    // "13/02/03" does not fit mdy, but dmy and ymd read it to different days, so it becomes an
    // example. A date that every remaining order reads to the same day, or that none of them
    // reads, tells them apart in no way.
    if (AllSame(read)) continue;
    const bool seen = std::any_of(decision.Examples.begin(), decision.Examples.end(),
                                  [&](const TQifDateExample& e) { return e.Text == text; });
    if (!seen) decision.Examples.push_back({text, std::move(read)});
    if (decision.Examples.size() == 2) break;
  }
  // Orders can tie while every date reads the same under each of them; the first order is then
  // taken, and the decision is not ambiguous.
  decision.Ambiguous = !decision.Examples.empty();
  return decision;
}

}  // namespace tf
