/*
 * Decides which of a profile's two amount columns is money in and which money out, first from the
 * heading captions and then from the running balance. CheckAgainstBalance scores consecutive
 * balance rows in both listing orders, and SettleInAndOut swaps the columns when the turned
 * reading fits better, returning the sentence that names them. Both swapping functions change the
 * profile in place.
 */
#include "import/AmountSigns.h"

#include <array>
#include <string_view>

#include "import/ProfileCSVParser.h"
#include "import/StatementText.h"
#include "model/MoneySum.h"

namespace tf {
namespace {

constexpr std::array<std::string_view, 9> kOutCaptions = {
    "debit",    "debits",  "withdrawal", "withdrawals", "money out",
    "paid out", "outflow", "out",        "debit amount"};
constexpr std::array<std::string_view, 9> kInCaptions = {"credit",   "credits",  "deposit",
                                                         "deposits", "money in", "paid in",
                                                         "inflow",   "in",       "credit amount"};

template <std::size_t N>
bool Names(const std::array<std::string_view, N>& captions, const std::string& field) {
  const std::string text = std::string(Trimmed(field));
  for (std::string_view caption : captions)
    if (text.size() == caption.size() && FindNoCase(text, caption) == 0) return true;
  return false;
}

std::string Caption(const std::vector<std::string>& fields, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > fields.size()) return {};
  return std::string(Trimmed(fields[static_cast<std::size_t>(column - 1)]));
}

// "column 4" or "column 4 (Debit)".
std::string ColumnName(const std::vector<std::string>& heading, int column) {
  const std::string caption = Caption(heading, column);
  return "column " + std::to_string(column) + (caption.empty() ? "" : " (" + caption + ")");
}

}  // namespace

void NameInAndOut(TCsvProfile& profile, const std::vector<std::string>& headingFields) {
  if (!profile.TwoAmountColumns()) return;
  const auto is = [&headingFields](const auto& captions, int column) {
    return column >= 1 && static_cast<std::size_t>(column) <= headingFields.size() &&
           Names(captions, headingFields[static_cast<std::size_t>(column - 1)]);
  };
  // A swap needs captions that point only the wrong way: if both columns are named "debit", turned
  // and right both hold and the columns stay as they are.
  const bool turned = is(kOutCaptions, profile.InColumn) || is(kInCaptions, profile.OutColumn);
  const bool right = is(kInCaptions, profile.InColumn) || is(kOutCaptions, profile.OutColumn);
  if (turned && !right) std::swap(profile.InColumn, profile.OutColumn);
}

TBalanceSigns CheckAgainstBalance(const TCsvProfile& profile,
                                  const std::vector<std::string>& lines) {
  std::vector<TCSVLineData> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TProfileRow read = ReadProfileLine(profile, lines[i], static_cast<int>(i));
    // Skipped lines drop out of rows, so two neighbours in rows may stand apart in the file.
    if (read.Heading || read.Blank || !read.Problem.empty() || !read.Row.HasBalance) continue;
    rows.push_back(std::move(read.Row));
  }
  // Oldest first, each balance is the one before plus the row's amount;
  // newest first, the one after plus this row's amount.
  int forward = 0, forwardTurned = 0, backward = 0, backwardTurned = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const TCSVLineData& before = rows[i - 1];
    const TCSVLineData& after = rows[i];
    // Exact in 128 bits: balances far apart never wrap round.
    const TMoneySum rise = TMoneySum(after.Balance) - TMoneySum(before.Balance);
    // A zero amount would fit both as read and turned, so such rows count on neither side.
    if (after.Amount != TCurrency{}) {
      // Example, oldest first: balances 100.00 then 80.00 with the later row's amount -20.00 give
      // a rise of -20.00 and one forward fit; had the amount read 20.00, it would count as
      // forwardTurned.
      forward += rise == TMoneySum(after.Amount) ? 1 : 0;
      forwardTurned += rise == TMoneySum(-after.Amount) ? 1 : 0;
    }
    if (before.Amount != TCurrency{}) {
      // Newest first, the earlier-listed row is the later entry, so the rise is minus its own
      // amount.
      backward += rise == TMoneySum(-before.Amount) ? 1 : 0;
      backwardTurned += rise == TMoneySum(before.Amount) ? 1 : 0;
    }
  }
  return {std::max(forward, backward), std::max(forwardTurned, backwardTurned)};
}

std::string SettleInAndOut(TCsvProfile& profile, const std::vector<std::string>& lines) {
  if (!profile.TwoAmountColumns() || profile.BalanceColumn == 0) return {};
  const TBalanceSigns signs = CheckAgainstBalance(profile, lines);
  if (!signs.Turned()) return {};
  std::swap(profile.InColumn, profile.OutColumn);
  std::vector<std::string> heading;
  if (profile.SkipLines > 0 && lines.size() >= static_cast<std::size_t>(profile.SkipLines))
    heading =
        SplitCsvLine(lines[static_cast<std::size_t>(profile.SkipLines - 1)], profile.Separator);
  return "The running balance shows money in and money out the other way round, so they were "
         "swapped: money in is " +
         ColumnName(heading, profile.InColumn) + ", money out " +
         ColumnName(heading, profile.OutColumn) + ".";
}

}  // namespace tf
