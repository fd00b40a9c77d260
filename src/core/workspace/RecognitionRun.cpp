/*
 * Runs category recognition over the whole book and counts what it changed. The category of every
 * live row is taken before the run and compared after it, so a row counts when its category text
 * differs; the accounts holding such rows are counted once each.
 */
#include "workspace/RecognitionRun.h"

#include <set>
#include <string>
#include <vector>

#include "model/Account.h"
#include "model/Transactions.h"
#include "workspace/TransactionListing.h"

namespace tf {
namespace {

// The rows the count looks at, each with its account and its category
// before the run.
struct TWatched {
  const TAccount* Account;
  const TTransactions* Row;
  // Kept as text, so the later comparison sees the value from before the run.
  std::string Category;
};

std::vector<TWatched> LiveRows(const TAccount& root) {
  std::vector<TWatched> rows;
  for (const TAccount* account : LiveAccounts(root)) {
    const TTransactions* table = account->TransactionsTable();
    if (table == nullptr) continue;
    for (int i = 0; i < table->RowCount(); ++i) {
      const TTransactions* row = table->TransactionAt(i);
      if (row != nullptr && !row->Deleted)
        rows.push_back({account, row, row->FieldAt(TTransactions::fCategory)->AsString()});
    }
  }
  return rows;
}

std::string Counted(int count, const char* one, const char* many) {
  // Picks the word by count: 1 gives "1 transaction", while 0 and 2 take the plural.
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

TRecognitionCount CountedRecognition(TAccount& root) {
  const std::vector<TWatched> before = LiveRows(root);
  root.ApplyRecognition();
  TRecognitionCount count;
  std::set<const TAccount*> accounts;
  for (const TWatched& watched : before) {
    // Exact text comparison: a change of letter case alone counts as a change.
    if (watched.Row->FieldAt(TTransactions::fCategory)->AsString() == watched.Category) continue;
    ++count.Transactions;
    accounts.insert(watched.Account);
  }
  count.Accounts = static_cast<int>(accounts.size());
  return count;
}

int ApplyRecognitionCounted(TAccount& root) {
  return CountedRecognition(root).Transactions;
}

std::string RecognitionSentence(const TRecognitionCount& count) {
  if (count.Transactions == 0) return "Recognition done: no transaction got another category.";
  return "Recognition done: " + Counted(count.Transactions, "transaction", "transactions") +
         " got a category, in " + Counted(count.Accounts, "account", "accounts") + ".";
}

}  // namespace tf
