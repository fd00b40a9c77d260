#include "import/StatementImport.h"

#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/CategoryList.h"
#include "base/Formats.h"
#include "import/QifSplitKey.h"
#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf {
namespace {

constexpr const char* kCRLF = "\r\n";

std::string PositionCaption(const char* lead, int position, int count) {
  return lead + std::to_string(position) + " of " + std::to_string(count);
}

std::string ExplanationLines(const char* firstLine) {
  return std::string(kCRLF) + kCRLF + "\t" + firstLine + kCRLF +
         "\timported because they already exist as transactions from" + kCRLF +
         "\tprevious imports";
}

void ReportProgress(const TImportCallbacks& callbacks, const std::string& caption, int position,
                    int count) {
  if (callbacks.Progress) callbacks.Progress(caption, position, count);
}

// The bank's ID of an imported entry lives in a column of its own, added to
// the rows that have one: RawLineData stays the key earlier versions
// compare, and rows without an ID are written exactly as before. Earlier
// versions keep a column they do not know and write it back.
constexpr std::string_view kBankIdColumn = "BankTransactionID";

const TFieldDefNode* BankIdColumn() {
  static const TFieldDefNode* const column =
      BuildSchema({{kBankIdColumn.data(), TBoneFieldKind::String, TVariant::String("")}}).front();
  return column;
}

// The column sits behind the class's own, where the file reader puts it.
const TBoneField* BankIdField(const TBone& row) {
  for (int i = TTransactions::fLockedForAutoMatching + 1; i < row.Fields().Count(); ++i) {
    const TBoneField* field = row.FieldAt(i);
    if (field->FieldName() == kBankIdColumn) return field;
  }
  return nullptr;
}

void SetBankId(TTransactions& transaction, std::string id) {
  if (id.empty()) return;
  TBoneField* field = transaction.Fields().AddField();
  field->SetDefNode(BankIdColumn());
  field->SetValue(TVariant::String(std::move(id)));
}

// The entries the account already holds. An entry the bank gave an ID is
// known by that ID, whatever became of its text; by its statement line it
// is known only against rows imported without one (before IDs were kept, or
// from a layout that has none), so two equal entries of different IDs are
// two entries. A row without an ID is matched by its line against all.
// The views point into the live rows, which nothing changes while the set
// is in use; the few values that are not held as text are kept in `owned`.
class TKnownLines {
 public:
  explicit TKnownLines(const TTransactions& table) {
    lines_.reserve(static_cast<std::size_t>(table.RowCount()));
    for (int i = 0; i < table.RowCount(); ++i) {
      const TBone* row = table.RowAt(i);
      if (row->Deleted) continue;
      const TBoneField* id = BankIdField(*row);
      const bool withoutId = id == nullptr || id->AsString().empty();
      if (!withoutId) ids_.insert(View(*id));
      const std::string_view line = View(*row->FieldAt(TTransactions::fRawLineData));
      bool& anyWithoutId = lines_[line];
      anyWithoutId = anyWithoutId || withoutId;
      std::string split = QifSplitIdentityOfLongKey(line);
      if (!split.empty()) longSplits_.insert(std::move(split));
    }
  }
  bool Contains(const TCSVLineData& row) const {
    const auto line = lines_.find(row.RawLine);
    if (row.BankId.empty()) return line != lines_.end() || ImportedInLongForm(row);
    return ids_.contains(row.BankId) || (line != lines_.end() && line->second);
  }

 private:
  std::string_view View(const TBoneField& field) {
    if (const std::string* text = field.TextOrNull()) return *text;
    return owned_.emplace_back(field.AsString());
  }

  // A QIF split line imported when its key held the whole record.
  bool ImportedInLongForm(const TCSVLineData& row) const {
    if (longSplits_.empty()) return false;
    const std::string_view identity = QifSplitIdentity(row.RawLine);
    return !identity.empty() && longSplits_.contains(std::string(identity));
  }

  // Each line with whether a row holding it has no bank ID.
  std::unordered_map<std::string_view, bool> lines_;
  std::unordered_set<std::string> longSplits_;
  std::unordered_set<std::string_view> ids_;
  std::deque<std::string> owned_;
};

TTransactions& TransactionsOf(const TAccount& account) {
  TTransactions* table =
      account.Kind() == TBoneKind::Single ? account.TransactionsTable() : nullptr;
  if (table == nullptr) throw TImportError("The statement can only be imported into an account.");
  return *table;
}

void CheckTarget(const TAccount& account) {
  TransactionsOf(account);
  if (account.Deleted) {
    throw TImportError("The account \"" + account.FieldAt(TAccount::fAccountName)->AsString() +
                       "\" has been deleted; choose another account to import into.");
  }
}

bool Skipped(const TCSVLineData& row, bool ignoreZero) {
  return row.Duplicate || (ignoreZero && row.Amount == TCurrency{});
}

bool Unticked(const std::vector<bool>& chosen, int position) {
  const auto at = static_cast<std::size_t>(position);
  return at < chosen.size() && !chosen[at];
}

}  // namespace

namespace {

void FillAllButKey(TTransactions& transaction, const TCSVLineData& row, int position) {
  transaction.FieldAt(TTransactions::fDate)
      ->SetValue(TVariant::String(FormatDisplayDate(row.Date)));
  transaction.ClearDateCache();
  transaction.FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(row.Description));
  transaction.FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(row.Amount));
  transaction.FieldAt(TTransactions::fSortOrder)->SetValue(TVariant::Integer(position));
  transaction.SetTransactionType(row.Amount > TCurrency{} ? ttIncome : ttExpense);
}

}  // namespace

void FillStatementTransaction(TTransactions& transaction, const TCSVLineData& row, int position) {
  FillAllButKey(transaction, row, position);
  transaction.FieldAt(TTransactions::fRawLineData)->SetValue(TVariant::String(row.RawLine));
  SetBankId(transaction, row.BankId);
}

void ApplyOwnLayoutValues(TTransactions& transaction, const TCSVLineData& row) {
  if (!row.TypeText.empty()) {
    transaction.SetTransactionType(TTransactions::TransactionTypeFromName(row.TypeText));
  }
  if (!row.MainCategoryText.empty() && !row.SubCategoryText.empty()) {
    transaction.FieldAt(TTransactions::fCategory)
        ->SetValue(TVariant::String(JoinCategory(row.MainCategoryText, row.SubCategoryText)));
  }
}

namespace {

TTransactions* ImportRow(const TAccount& root, TAccount& account, TCSVLineData& row, int position) {
  TTransactions* transaction = TransactionsOf(account).NewTransaction();
  transaction->AssignNewId();
  FillAllButKey(*transaction, row, position);
  // The key is only read by the duplicate pass, which is over: the row's
  // copy is freed at once, for the rows still to come to use.
  transaction->FieldAt(TTransactions::fRawLineData)->SetValue(TVariant::String(row.RawLine));
  row.RawLine.clear();
  SetBankId(*transaction, row.BankId);
  if (const TImportSettings* patterns = root.PatternTable()) {
    patterns->Recognise(transaction, &account);
  }
  ApplyOwnLayoutValues(*transaction, row);
  return transaction;
}

// Room for the rows the import will create, so that the table's list of
// rows is not copied as it grows through a large statement.
void ReserveRows(TAccount& account, const std::vector<TCSVLineData>& rows, bool ignoreZero) {
  std::size_t coming = 0;
  for (const TCSVLineData& row : rows) coming += Skipped(row, ignoreZero) ? 0 : 1;
  TTransactions& table = TransactionsOf(account);
  table.Rows().Reserve(static_cast<std::size_t>(table.RowCount()) + coming);
}

}  // namespace

void CheckBalanceRange(const TAccount& account, TCurrency opening,
                       const std::vector<TCSVLineData>& rows,
                       const std::function<bool(std::size_t)>& taken) {
  std::vector<TBalanceStep> steps = AccountBalanceSteps(account);
  // Each row's "SortOrder" is its place in the statement.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (taken(i)) steps.push_back({rows[i].Date, static_cast<int>(i), rows[i].Amount, i});
  const std::optional<std::size_t> past = ComingRowPastMoneyRange(opening, std::move(steps));
  if (!past) return;
  const TCSVLineData& row = rows[*past];
  throw TImportError(PastMoneyRangeMessage(row.Date, row.Description.str(), row.Amount,
                                           account.FieldAt(TAccount::fAccountName)->AsString()) +
                     " Nothing was imported.");
}

std::string ImportButtonCaption(int rowCount) {
  return "Import " + std::to_string(rowCount) + " transactions";
}

std::string DuplicateCheckCaption(int position, int count) {
  return PositionCaption("Checking for duplicate imports...", position, count);
}

std::string ImportingCaption(int position, int count) {
  return PositionCaption("Importing...", position, count);
}

std::string DuplicatesMessage(int duplicates, int total) {
  if (duplicates <= 0) return {};
  if (duplicates == total) {
    // Every row is there already: nothing is imported, which the line says
    // plainly rather than with a double negative.
    return "No records will be imported (Total records " + std::to_string(total) + ")" +
           ExplanationLines("All entries in this import will not be ");
  }
  return std::to_string(duplicates) + " Record(s) will not be imported (Total records " +
         std::to_string(total) + ")" +
         ExplanationLines("There are entries in this import that will not be ");
}

int MarkDuplicates(std::vector<TCSVLineData>& rows, const TAccount& account,
                   const TImportCallbacks& callbacks) {
  const TKnownLines known(TransactionsOf(account));
  const int count = static_cast<int>(rows.size());
  int duplicates = 0;
  for (int i = 0; i < count; ++i) {
    ReportProgress(callbacks, DuplicateCheckCaption(i + 1, count), i + 1, count);
    TCSVLineData& row = rows[static_cast<std::size_t>(i)];
    row.Duplicate = known.Contains(row);
    if (row.Duplicate) ++duplicates;
  }
  return duplicates;
}

std::vector<bool> ImportedBefore(const std::vector<TCSVLineData>& rows, const TAccount& account) {
  const TKnownLines known(TransactionsOf(account));
  std::vector<bool> before;
  before.reserve(rows.size());
  for (const TCSVLineData& row : rows) before.push_back(known.Contains(row));
  return before;
}

TImportResult ImportLines(const TAccount& root, TAccount& account, std::vector<TCSVLineData>& rows,
                          bool ignoreZero, const TImportCallbacks& callbacks,
                          const std::vector<bool>& chosen,
                          const std::vector<std::optional<TTransferMatch>>& transfers) {
  CheckTarget(account);
  TImportResult result;
  result.Rows = static_cast<int>(rows.size());
  result.Duplicates = MarkDuplicates(rows, account, callbacks);
  const std::string message = DuplicatesMessage(result.Duplicates, result.Rows);
  if (!message.empty() && callbacks.Message) callbacks.Message(message);

  CheckBalanceRange(account, account.FieldAt(TAccount::fStartingBalance)->AsCurrency(), rows,
                    [&rows, &chosen, ignoreZero](std::size_t i) {
                      return !Skipped(rows[i], ignoreZero) &&
                             !Unticked(chosen, static_cast<int>(i));
                    });
  ReserveRows(account, rows, ignoreZero);
  for (int i = 0; i < result.Rows; ++i) {
    ReportProgress(callbacks, ImportingCaption(i + 1, result.Rows), i + 1, result.Rows);
    TCSVLineData& row = rows[static_cast<std::size_t>(i)];
    if (Skipped(row, ignoreZero)) {
      if (!row.Duplicate) ++result.SkippedZero;
      continue;
    }
    if (Unticked(chosen, i)) {
      ++result.Unticked;
      continue;
    }
    TTransactions* transaction = ImportRow(root, account, row, i);
    ++result.Imported;
    // After recognition: a row the patterns gave a type of its own stays it.
    const std::size_t at = static_cast<std::size_t>(i);
    if (at < transfers.size() && transfers[at] && MakeTransfer(*transaction, *transfers[at]->Other))
      ++result.Transfers;
  }
  return result;
}

void FinishImport(TAccount& root, TAccount& account, const std::function<void()>& save) {
  // Sorting comes first: running balances follow the row order.
  TransactionsOf(account).SortTransactions();
  root.RecalculateBalances();
  // Recognition may have given rows a category the list does not hold yet.
  root.RebuildCategoryList();
  if (save) save();
}

}  // namespace tf
