/*
 * Works out what an import added by comparing the live rows now with a snapshot of row pointers.
 * ForEachLiveRow walks live accounts in order and their undeleted rows; SnapshotRows records them,
 * and NewRowsSince counts those missing from the snapshot per account and tracks their first and
 * last day. SnapshotRows must run before the import and NewRowsSince after it; the range check and
 * message read only the result.
 */
#include "workspace/ImportOutcome.h"

#include <utility>
#include <vector>

#include "base/Formats.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "workspace/TransactionListing.h"

namespace tf {
namespace {

template <class TVisit>
void ForEachLiveRow(const TAccount& root, TVisit visit) {
  for (TAccount* account : LiveAccounts(root)) {
    const TTransactions* table = account->TransactionsTable();
    for (int i = 0; i < table->RowCount(); ++i) {
      const TTransactions* row = table->TransactionAt(i);
      if (row != nullptr && !row->Deleted) visit(*account, *row);
    }
  }
}

}  // namespace

TRowsSnapshot SnapshotRows(const TAccount& root) {
  TRowsSnapshot rows;
  ForEachLiveRow(root, [&rows](TAccount&, const TTransactions& row) { rows.insert(&row); });
  return rows;
}

TImportOutcome NewRowsSince(const TAccount& root, const TRowsSnapshot& before) {
  TImportOutcome outcome;
  std::vector<std::pair<TAccount*, int>>& perAccount = outcome.PerAccount;
  ForEachLiveRow(root, [&](TAccount& account, const TTransactions& row) {
    if (before.count(&row) != 0) return;
    ++outcome.Count;
    // Rows of one account come together in the walk, so a new pair starts only when the account
    // changes: 3 Cheque rows then 2 Visa rows give {Cheque, 3}, {Visa, 2}.
    if (perAccount.empty() || perAccount.back().first != &account)
      perAccount.emplace_back(&account, 0);
    ++perAccount.back().second;
    const TDateTime day = DateOf(row.DateValue());
    // A row without a readable day still counts but does not move First or Last; 0 marks both as
    // unset.
    if (day <= 0) return;
    if (outcome.First == 0 || day < outcome.First) outcome.First = day;
    if (outcome.Last == 0 || day > outcome.Last) outcome.Last = day;
  });
  int most = 0;
  for (const auto& [account, count] : perAccount)
    if (count > most) {
      most = count;
      outcome.Account = account;
    }
  return outcome;
}

bool OutsideRange(const TImportOutcome& outcome, const TDateRange& shown, bool ignoreDates) {
  if (ignoreDates || outcome.Count == 0) return false;
  // New rows with no readable date at all fit no range.
  if (outcome.First == 0) return true;
  return !DateInRange(outcome.First, shown.From, shown.To) ||
         !DateInRange(outcome.Last, shown.From, shown.To);
}

TDateRange RangeOfMonths(const TImportOutcome& outcome) {
  if (outcome.First == 0) return {};
  return {MonthRange(outcome.First).From, MonthRange(outcome.Last).To};
}

std::string ImportOutcomeMessage(const TImportOutcome& outcome) {
  if (outcome.Count == 0) return "No new transactions: the statement's rows were imported before.";
  std::string text = std::to_string(outcome.Count) +
                     (outcome.Count == 1 ? " transaction" : " transactions") + " imported";
  if (outcome.PerAccount.size() > 1) {
    text += ":";
    for (std::size_t i = 0; i < outcome.PerAccount.size(); ++i) {
      const auto& [account, count] = outcome.PerAccount[i];
      // A blank before the first, " and " before the last, commas between: " 5 into Cheque, 3 into
      // Visa and 1 into Cash".
      text += i == 0 ? " " : i + 1 == outcome.PerAccount.size() ? " and " : ", ";
      text +=
          std::to_string(count) + " into " + account->FieldAt(TAccount::fAccountName)->AsString();
    }
  } else if (outcome.Account != nullptr) {
    text += " into " + outcome.Account->FieldAt(TAccount::fAccountName)->AsString();
  }
  if (outcome.First != 0) {
    text += ", " + FormatDisplayDate(outcome.First);
    // A single day is shown once; a span shows both ends.
    if (outcome.Last != outcome.First) text += " to " + FormatDisplayDate(outcome.Last);
  }
  return text + ".";
}

}  // namespace tf
