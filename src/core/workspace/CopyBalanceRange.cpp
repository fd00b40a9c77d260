/*
 * Checks, before a duplicate, copy or delete is done, whether the changed rows would carry an
 * account's running balance out of range. Each command adds its planned rows, or marks its leaving
 * rows, among the account's balance steps and asks the balance-range helpers which one first goes
 * past; the index returned points into the command's own list and names the row in the refusal.
 */
#include "workspace/CopyBalanceRange.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/Transactions.h"

namespace tf {
namespace {

// A planned copy: the row it comes from, and the date and amount it will have in the target.
struct TCopy {
  const TTransactions* Source;
  TDateTime Date;
  TCurrency Amount;
};

std::string Refusal(const TAccount& account, const std::vector<TCopy>& copies, const char* tail) {
  std::vector<TBalanceStep> steps = AccountBalanceSteps(account);
  for (std::size_t i = 0; i < copies.size(); ++i)
    steps.push_back(ComingStep(*copies[i].Source, copies[i].Date, copies[i].Amount, i));
  const std::optional<std::size_t> past = ComingRowPastMoneyRange(
      account.FieldAt(TAccount::fStartingBalance)->AsCurrency(), std::move(steps));
  if (!past) return {};
  const TCopy& copy = copies[*past];
  return PastMoneyRangeMessage(copy.Date,
                               copy.Source->FieldAt(TTransactions::fDescription)->AsString(),
                               copy.Amount, account.FieldAt(TAccount::fAccountName)->AsString()) +
         tail;
}

TCurrency AmountOf(const TTransactions& row) {
  return row.FieldAt(TTransactions::fAmount)->AsCurrency();
}

}  // namespace

std::string DuplicateBalanceRefusal(const TAccount& account,
                                    const std::vector<TTransactions*>& sources, TDateTime date) {
  std::vector<TCopy> copies;
  for (const TTransactions* source : sources)
    if (source != nullptr) copies.push_back({source, date, AmountOf(*source)});
  return Refusal(account, copies, " Nothing was duplicated.");
}

std::string CopyBalanceRefusal(const std::vector<TTransactions*>& sources, const TAccount& target) {
  const std::string targetId = target.FieldAt(TAccount::fAccountID)->AsString();
  std::vector<TCopy> copies;
  for (const TTransactions* source : sources) {
    if (source == nullptr || source->OwnerAccountId() == targetId) continue;
    // A transfer out arrives as the matching deposit, as CopyToAccount makes it.
    const TCurrency amount =
        source->GetTransactionType() == ttTransfer ? -AmountOf(*source) : AmountOf(*source);
    copies.push_back({source, source->DateValue(), amount});
  }
  return Refusal(target, copies, " Nothing was copied.");
}

std::string DeleteBalanceRefusal(const TAccount& account, const std::vector<TTransactions*>& rows) {
  const TTransactions* table = account.TransactionsTable();
  if (table == nullptr || rows.empty()) return {};
  std::unordered_map<const TTransactions*, std::size_t> leaving;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] != nullptr) leaving.emplace(rows[i], i);
  std::vector<TBalanceStep> steps;
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    // Only live rows of this account's own table are stepped, which is why rows of other accounts
    // never count.
    if (row == nullptr || row->Deleted) continue;
    TBalanceStep step = ComingStep(*row, row->DateValue(), AmountOf(*row), 0);
    const auto found = leaving.find(row);
    // Every step is first made with index 0, then marked as leaving with its real index, or as
    // staying.
    step.Coming = found != leaving.end() ? std::optional(found->second) : std::nullopt;
    steps.push_back(step);
  }
  const std::optional<std::size_t> past = LeavingRowPastMoneyRange(
      account.FieldAt(TAccount::fStartingBalance)->AsCurrency(), std::move(steps));
  if (!past) return {};
  const TTransactions& row = *rows[*past];
  return "Deleting the row" +
         PastMoneyRangeMessage(row.DateValue(),
                               row.FieldAt(TTransactions::fDescription)->AsString(), AmountOf(row),
                               account.FieldAt(TAccount::fAccountName)->AsString())
             .substr(std::string_view("The row").size()) +
         " Nothing was deleted.";
}

}  // namespace tf
