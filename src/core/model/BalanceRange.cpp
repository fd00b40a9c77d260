/*
 * Replays an account's rows as dated, ordered amounts from an opening balance, in 128-bit sums, to
 * find where a change would push a running balance out of one amount's range. It also turns
 * balances and sums into display text. Callers build steps with AccountBalanceSteps and
 * ComingStep, then ask one of the three checks; each takes its steps by value and sorts its own
 * copy into table order.
 */
#include "model/BalanceRange.h"

#include <algorithm>

#include "base/AmountFormat.h"
#include "base/Formats.h"
#include "base/NumberFormat.h"
#include "model/Account.h"
#include "model/ModelText.h"
#include "model/MoneySum.h"
#include "model/Transactions.h"

namespace tf {

std::vector<TBalanceStep> AccountBalanceSteps(const TAccount& account,
                                              const TTransactions* leftOut) {
  std::vector<TBalanceStep> steps;
  const TTransactions* table = account.TransactionsTable();
  if (table == nullptr) return steps;
  steps.reserve(static_cast<std::size_t>(table->RowCount()));
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    // Deleted rows hold no balance, and `leftOut` is skipped so that a row being edited can come
    // back as a coming step with its new values.
    if (row == nullptr || row->Deleted || row == leftOut) continue;
    steps.push_back({DateOf(row->DateValue()),
                     FieldInteger(row->FieldAt(TTransactions::fSortOrder)),
                     row->FieldAt(TTransactions::fAmount)->AsCurrency(), std::nullopt});
  }
  return steps;
}

TBalanceStep ComingStep(const TTransactions& row, TDateTime date, TCurrency amount,
                        std::size_t coming) {
  // Date and amount are the ones the change would give the row; only the sort order is read from
  // the row as it stands.
  return {date, FieldInteger(row.FieldAt(TTransactions::fSortOrder)), amount, coming};
}

namespace {

void SortAsTheTable(std::vector<TBalanceStep>& steps) {
  // Stable, so steps with equal day and order keep their input order: the account's own rows,
  // passed first, stay ahead of coming rows that tie with them.
  std::stable_sort(steps.begin(), steps.end(), [](const TBalanceStep& a, const TBalanceStep& b) {
    return DateOf(a.Day) != DateOf(b.Day) ? DateOf(a.Day) < DateOf(b.Day) : a.Order < b.Order;
  });
}

}  // namespace

bool BalancesFit(TCurrency opening, std::vector<TBalanceStep> steps) {
  SortAsTheTable(steps);
  TMoneySum balance;
  balance.Add(opening);
  for (const TBalanceStep& step : steps) {
    balance.Add(step.Amount);
    if (!balance.Fits()) return false;
  }
  return true;
}

std::optional<std::size_t> ComingRowPastMoneyRange(TCurrency opening,
                                                   std::vector<TBalanceStep> steps) {
  SortAsTheTable(steps);
  TMoneySum balance;
  balance.Add(opening);
  std::optional<std::size_t> lastComing;
  for (const TBalanceStep& step : steps) {
    // While no coming row has been passed, lastComing is empty, so a balance the file already held
    // past the range refuses nothing. Example: coming row 0 lies between two held rows and the
    // second held row takes the balance out: 0 is returned.
    if (step.Coming) lastComing = step.Coming;
    balance.Add(step.Amount);
    if (!balance.Fits() && lastComing) return lastComing;
  }
  return std::nullopt;
}

std::optional<std::size_t> LeavingRowPastMoneyRange(TCurrency opening,
                                                    std::vector<TBalanceStep> steps) {
  SortAsTheTable(steps);
  TMoneySum now, after;
  now.Add(opening);
  after.Add(opening);
  std::optional<std::size_t> lastLeaving;
  for (const TBalanceStep& step : steps) {
    // `now` replays every row as it stands; `after` skips the rows to be deleted. Example, with M
    // the most one amount holds: held M-5, leaving row 2 of -10, held +12 give now M-5, M-15, M-3
    // and after M-5, M+7, so 2 is returned.
    now.Add(step.Amount);
    if (step.Coming) {
      lastLeaving = step.Coming;
      continue;
    }
    after.Add(step.Amount);
    // A balance a file brought past the range already is no reason to refuse.
    if (lastLeaving && !after.Fits() && now.Fits()) return lastLeaving;
  }
  return std::nullopt;
}

std::string BalanceText(const TBoneField& balance, TNumberFormat& format) {
  // RecalculateBalances leaves a balance past the range empty.
  if (balance.HeldValue().IsNull()) return kBalancePastRange;
  return format.FormatAmount(balance.AsCurrency());
}

std::string SumText(const TMoneySum& sum, TNumberFormat& format) {
  const std::optional<TCurrency> fits = sum.AsCurrency();
  return fits ? format.FormatAmount(*fits) : kBalancePastRange;
}

std::string PastMoneyRangeMessage(TDateTime date, const std::string& description, TCurrency amount,
                                  const std::string& accountName) {
  // A date of 0 or below, as a row whose date does not parse gets, is written as "no date".
  const std::string day = date > 0 ? FormatDisplayDate(date) : std::string("no date");
  return "The row " + day + ", \"" + description + "\", " + FormatGroupedAmount(amount, ",", ".") +
         " would take the balance of \"" + accountName + "\" past " +
         FormatGroupedAmount(kMoneyMax, ",", ".") + " either way, the most an amount can hold.";
}

}  // namespace tf
