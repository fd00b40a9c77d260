/*
 * Sums the amounts of transaction rows per type and builds the strip's items from those sums.
 * TotalOf is the one map from a type code to a total; both summing and OfType go through it, so a
 * code it does not know is skipped when summing and reads as 0. ActivityItems walks a fixed order
 * and keeps only the non-zero totals.
 */
#include "workspace/ActivityTotals.h"

#include <array>

#include "model/MoneySum.h"
#include "model/Transactions.h"

namespace tf {
namespace {

constexpr TColor kBlue = 0x0000FF;
constexpr TColor kRed = 0xFF0000;

// Null for any code other than the four known ones, which callers take as "no such total".
TMoneySum* TotalOf(TActivityTotals& totals, int type) {
  switch (type) {
    case ttIncome:
      return &totals.Income;
    case ttExpense:
      return &totals.Expense;
    case ttTransfer:
      return &totals.Transfer;
    case ttDeposit:
      return &totals.Deposit;
    default:
      return nullptr;
  }
}

}  // namespace

TMoneySum TActivityTotals::OfType(int type) const {
  // TotalOf needs a mutable object, so this const method reads the field from a copy.
  TActivityTotals copy = *this;
  const TMoneySum* total = TotalOf(copy, type);
  return total != nullptr ? *total : TMoneySum{};
}

TActivityTotals ActivityTotals(const std::vector<const TTransactions*>& rows) {
  TActivityTotals totals;
  for (const TTransactions* row : rows) {
    if (row == nullptr) continue;
    TMoneySum* total = TotalOf(totals, row->GetTransactionType());
    if (total == nullptr) continue;
    total->Add(row->FieldAt(TTransactions::fAmount)->AsCurrency());
  }
  return totals;
}

std::vector<TActivityItem> ActivityItems(const TActivityTotals& totals) {
  static constexpr std::array<std::pair<int, TColor>, 4> kOrder = {
      {{ttIncome, kBlue}, {ttDeposit, kBlue}, {ttExpense, kRed}, {ttTransfer, kRed}}};
  std::vector<TActivityItem> items;
  for (const auto& [type, colour] : kOrder) {
    const TMoneySum total = totals.OfType(type);
    if (total != TMoneySum{}) items.push_back({type, total, colour});
  }
  return items;
}

}  // namespace tf
