/*
 * Finds the balance a bank statement gives and compares an account with it. StatementBalance takes
 * a balance the parser states or else the last entry of the latest day among dated balance rows.
 * BalanceOn sums the starting balance and live transactions up to a day in a TMoneySum, and the
 * check, expected and opening balance functions build on it.
 */
#include "import/BankBalance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/AmountFormat.h"
#include "import/CSVParser.h"
#include "import/StatementImport.h"
#include "model/Account.h"
#include "model/MoneySum.h"
#include "model/Transactions.h"

namespace tf {
namespace {

double DayOf(TDateTime date) {
  // Floors a date to its whole day, so comparisons by day ignore any time of day.
  return std::floor(date);
}

bool HasBalance(const TCSVLineData& row) {
  // A date of 0 means none was recognised, so such a row gives no day even when it holds a
  // balance.
  return row.Date != 0 && row.HasBalance;
}

// Among the rows of one day, the one no other row of that day follows: its
// balance less its amount is no other row's balance. When that does not
// single one out, the statement's own order decides.
const TCSVLineData* LastOfDay(const std::vector<const TCSVLineData*>& day, bool ascending) {
  std::vector<const TCSVLineData*> last;
  for (const TCSVLineData* row : day) {
    bool followed = false;
    for (const TCSVLineData* other : day)
      if (other != row && TMoneySum(other->Balance) == TMoneySum(row->Balance) + other->Amount)
        followed = true;
    if (!followed) last.push_back(row);
  }
  if (last.size() == 1) return last.front();
  // With no candidate or several, as when amounts repeat or the day's rows do not chain, position
  // decides: the day's last row in an oldest-first file, its first in a newest-first one.
  return ascending ? day.back() : day.front();
}

}  // namespace

std::optional<TBankBalance> StatementBalance(const std::vector<TCSVLineData>& rows) {
  const TCSVLineData* first = nullptr;
  const TCSVLineData* final = nullptr;
  double lastDay = 0;
  for (const TCSVLineData& row : rows) {
    if (!HasBalance(row)) continue;
    if (first == nullptr) first = &row;
    final = &row;
    // lastDay only grows, so it ends at the latest day among balance rows wherever that row sits
    // in the list.
    lastDay = std::max(lastDay, DayOf(row.Date));
  }
  if (first == nullptr) return std::nullopt;
  std::vector<const TCSVLineData*> day;
  for (const TCSVLineData& row : rows)
    if (HasBalance(row) && DayOf(row.Date) == lastDay) day.push_back(&row);
  const bool ascending = DayOf(first->Date) <= DayOf(final->Date);
  return TBankBalance{lastDay, LastOfDay(day, ascending)->Balance};
}

std::optional<TBankBalance> StatementBalance(const TCSVParser& parser) {
  if (parser.StatedBalance) return parser.StatedBalance;
  if (!parser.RowBalancesAreTheBanks()) return std::nullopt;
  return StatementBalance(parser.Lines);
}

TMoneySum BalanceOn(const TAccount& account, TDateTime day) {
  TMoneySum balance = account.FieldAt(TAccount::fStartingBalance)->AsCurrency();
  const TTransactions* table = account.TransactionsTable();
  if (table == nullptr) return balance;
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    // The comparison is by whole day, so a transaction later on the bank's day still counts.
    if (row == nullptr || row->Deleted || DayOf(row->DateValue()) > DayOf(day)) continue;
    balance.Add(row->FieldAt(TTransactions::fAmount)->AsCurrency());
  }
  return balance;
}

TMoneySum TBalanceCheck::Difference() const {
  TMoneySum difference = Ours;
  difference.Subtract(Bank.Amount);
  return difference;
}

TBalanceCheck CheckBalance(const TAccount& account, const TBankBalance& bank) {
  return {bank, BalanceOn(account, bank.Day)};
}

std::string BalanceCheckSentence(const TBalanceCheck& check, std::string_view thousand,
                                 std::string_view decimal) {
  const std::string day = FormatDayMonthYear(check.Bank.Day);
  if (check.Matches())
    return "Matches the bank: " + FormatGroupedAmount(check.Bank.Amount, thousand, decimal) +
           " on " + day + ".";
  TMoneySum difference = check.Difference();
  if (difference < TMoneySum()) difference = -difference;
  return "Differs from the bank by " + FormatGroupedTotal(difference.Raw(), thousand, decimal) +
         " on " + day + ": a transaction may be missing or imported twice.";
}

TMoneySum ExpectedBalance(const TAccount& account, const TBankBalance& bank,
                          const std::vector<TCSVLineData>& rows, const std::vector<bool>& chosen) {
  TMoneySum balance = BalanceOn(account, bank.Day);
  // A row the account holds already is in its balance once; the import
  // passes it over.
  const std::vector<bool> before = ImportedBefore(rows, account);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // With an empty chosen every row counts; with a non-empty one, rows past its end count as not
    // chosen.
    if (!chosen.empty() && (i >= chosen.size() || !chosen[i])) continue;
    if (before[i]) continue;
    // Rows dated after the bank's day are not in the bank's figure for that day, so they are left
    // out.
    if (DayOf(rows[i].Date) <= DayOf(bank.Day)) balance.Add(rows[i].Amount);
  }
  return balance;
}

std::string ExpectedBalanceSentence(const TMoneySum& expected, const TBankBalance& bank,
                                    std::string_view thousand, std::string_view decimal) {
  std::string sentence =
      "After the import: " + FormatGroupedTotal(expected.Raw(), thousand, decimal) + " on " +
      FormatDayMonthYear(bank.Day);
  if (expected == bank.Amount) return sentence + ", as the bank says.";
  return sentence + "; the bank says " + FormatGroupedAmount(bank.Amount, thousand, decimal) + ".";
}

bool HoldsNoTransactions(const TAccount& account) {
  const TTransactions* table = account.TransactionsTable();
  for (int i = 0; table != nullptr && i < table->RowCount(); ++i)
    if (const TTransactions* row = table->TransactionAt(i); row != nullptr && !row->Deleted)
      return false;
  return true;
}

TCurrency OpeningBalanceFor(const TBankBalance& bank, const std::vector<TCSVLineData>& rows,
                            const std::vector<bool>& imported) {
  TMoneySum opening = bank.Amount;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!imported.empty() && (i >= imported.size() || !imported[i])) continue;
    // Example: bank 1,000.00, rows +200.00 and -50.00 up to its day: the opening is 1,000.00 -
    // 200.00 + 50.00 = 850.00.
    if (DayOf(rows[i].Date) <= DayOf(bank.Day)) opening.Subtract(rows[i].Amount);
  }
  // The sum is kept in TMoneySum so it may pass one amount's range; AsCurrency gives nothing then,
  // and the error shows the full figure.
  if (const std::optional<TCurrency> fits = opening.AsCurrency()) return *fits;
  throw std::range_error("The opening balance that would match the bank, " +
                         FormatGroupedTotal(opening.Raw(), ",", ".") + ", lies past " +
                         FormatGroupedAmount(kMoneyMax, ",", ".") +
                         ", the most an amount can hold.");
}

}  // namespace tf
