/*
 * Account data is held as a tree of bones. The list-kind node holds account rows, and each row
 * owns three child tables known only by position: transactions, budget and import settings. Most
 * methods branch on IsRow: the list recurses into its accounts, while a row works on its own
 * transactions table. The category list and month index are attached to the root and reached from
 * any node through RootOf. AfterRead refuses files whose tables are misplaced and restores any
 * missing tables.
 */
#include "model/Account.h"

#include <algorithm>
#include <deque>
#include <typeinfo>

#include "base/CategoryList.h"
#include "base/Guid.h"
#include "model/Budget.h"
#include "model/ImportSettings.h"
#include "model/ModelText.h"
#include "model/MoneySum.h"
#include "model/OfxStatement.h"
#include "model/Transactions.h"
#include "store/DataFile.h"
#include "store/StoreError.h"

namespace tf {
namespace {

const std::vector<const TFieldDefNode*>& Columns() {
  // Built once on first call and shared by every account.
  static const auto schema = BuildSchema({
      {"AccountID", TBoneFieldKind::String, TVariant::String(""), true, true},
      {"AccountName", TBoneFieldKind::String, TVariant::String("")},
      {"AccountType", TBoneFieldKind::String, TVariant::String("")},
      {"StartingBalance", TBoneFieldKind::Money, TVariant::ShortInt(0)},
      {"Overdraft", TBoneFieldKind::Money, TVariant::ShortInt(0)},
      {"Notes", TBoneFieldKind::String, TVariant::String("")},
      {"Balance", TBoneFieldKind::Money, TVariant::ShortInt(0)},
  });
  return schema;
}

const std::vector<const TFieldDefNode*>& ListColumns() {
  // Fields of the list node rather than of each account; RebuildCategoryList reads
  // CustomCategories from here.
  static const auto schema = BuildSchema({
      {"Password", TBoneFieldKind::String, TVariant::String("")},
      {"Categories", TBoneFieldKind::String, TVariant::String("")},
      {"StartDate", TBoneFieldKind::String, TVariant::String("")},
      {"EndDate", TBoneFieldKind::String, TVariant::String("")},
      {"IgnoreDates", TBoneFieldKind::Bool, TVariant::Bool(false)},
      {"AccountColour", TBoneFieldKind::Integer, TVariant::ShortInt(0)},
      {"CustomCategories", TBoneFieldKind::String, TVariant::String("")},
  });
  return schema;
}

template <class T>
int FirstChildOfClass(const TBone& bone) {
  // Returns the position of the first child of class T, or -1 when there is none.
  for (int i = 0; i < bone.ChildCount(); ++i)
    if (BoneAs<T>(bone.ChildAt(i)) != nullptr) return i;
  return -1;
}

std::string TableName(const TBone& table) {
  return table.Name().empty() ? std::string("a table without a name")
                              : "the table \"" + table.Name() + "\"";
}

// The three tables are read into the classes their positions give, so a
// table in the wrong place would be read as another one (budget lines as
// patterns) and the next save would write that into the file. Such a file is
// refused before anything of it is used.
void CheckStoredTables(const TBone& account) {
  static const char* const kKnown[3] = {"Transactions", "Budget", "ImportSettings"};
  // Only the first three children are checked; a file with fewer tables passes and gets the rest
  // added afterwards.
  for (int i = 0; i < std::min(account.ChildCount(), 3); ++i) {
    const TBone& table = *account.ChildAt(i);
    std::string wrong;
    if (table.Name() != kKnown[i])
      wrong = TableName(table) + " stands where \"" + kKnown[i] + "\" belongs";
    else if (table.Kind() != TBoneKind::List)
      wrong = TableName(table) + " is stored as a row, not as a table";
    else
      continue;
    const TBone* owner = account.OwnerBone();
    const std::string whose =
        owner == nullptr ? std::string("Its tables")
                         : "The tables of its account " + std::to_string(owner->RowCount());
    // Thrown before AfterRead creates or moves anything, so the refused file's tree is left as
    // read.
    throw EReadError(whose + " are not in the order this version knows: " + wrong +
                     ". The file was not opened and will not be changed.");
  }
}

template <class T>
void PutChildAt(TBone& bone, int index) {
  const int at = FirstChildOfClass<T>(bone);
  // Does nothing when T is absent, already in place, or when `index` is past the last child.
  if (at >= 0 && at != index && index < bone.ChildCount()) bone.MoveChild(at, index);
}

// AccountTypeIndex returns positions in this table, and OfxAccountType maps positions 0 and 2.
const char* const kAccountTypes[5] = {"Current Account", "Credit Card", "Saving Account",
                                      "Home Loan", "Vehicle Loan"};

bool IsRow(const TBone& bone) {
  // A Single bone is one account; the other kind is the list of accounts.
  return bone.Kind() == TBoneKind::Single;
}

// Adds the category of a row in use; blank ones mean uncategorised.
void AddCategoryInUse(TCategoryList& list, const TBoneField* field) {
  std::string scratch;
  const std::string& text = FieldText(field, scratch);
  // A category of only blanks counts as uncategorised and is not added.
  if (!Trimmed(text).empty()) list.Add(text);
}

template <class Table>
void AddLiveCategories(TCategoryList& list, const Table* table, int field) {
  if (table == nullptr) return;
  for (int i = 0; i < table->RowCount(); ++i) {
    const TBone* row = table->RowAt(i);
    if (row != nullptr && !row->Deleted) AddCategoryInUse(list, row->FieldAt(field));
  }
}

}  // namespace

TAccount::TEditor& TAccount::Editor() {
  // One editor is shared by every account; until one is assigned, Edit returns false.
  static TEditor editor;
  return editor;
}

TAccount::TAccount(TBone* owner, TBoneKind kind) : TBone(owner, kind) {
  SetClassTag(kClassTag);
  static const TAtom name("Account");
  SetName(name);
  static const TAtom display("AccountName ( AccountType )");
  SetDisplayTemplate(display);
  AddDefinedFields(Fields(), Columns());
  AddDefinedFields(ListFields(), ListColumns());
  // Each NewChild call sees the child count 0, 1 and then 2, so this creates the transactions,
  // budget and import-settings tables in that order.
  for (int i = 0; i < 3; ++i) NewChild(TBoneKind::List);
}

TBone* TAccount::NewRow(TBoneKind kind) {
  return AddRow(std::make_unique<TAccount>(this, kind));
}

TBone* TAccount::NewChild(TBoneKind kind) {
  // The three tables are known by their position.
  switch (ChildCount()) {
    case 0:
      return AddChild(std::make_unique<TTransactions>(this, TBoneKind::List));
    case 1:
      return AddChild(std::make_unique<TBudget>(this, TBoneKind::List));
    case 2:
      return AddChild(std::make_unique<TImportSettings>(this, TBoneKind::List));
    default:
      return TBone::NewChild(kind);
  }
}

void TAccount::AfterRead() {
  // The check comes first, so a file with misplaced tables throws before missing tables are added.
  CheckStoredTables(*this);
  // A file holding only the transactions table gets the budget table and then the import-settings
  // table appended, because NewChild dispatches on the child count.
  for (int i = 0; i < 3 && ChildCount() < 3; ++i) NewChild(TBoneKind::List);
  PutChildAt<TTransactions>(*this, 0);
  PutChildAt<TBudget>(*this, 1);
  PutChildAt<TImportSettings>(*this, 2);
}

bool TAccount::Edit(void* ownerWindow) {
  // The account is marked modified only when an editor exists and reports success.
  if (!Editor() || !Editor()(*this, ownerWindow)) return false;
  SetModified(true);
  return true;
}

TAccount* TAccount::NewAccount(TBoneKind kind) {
  // NewRow always builds a TAccount, so the cast matches.
  return static_cast<TAccount*>(NewRow(kind));
}

TAccount* TAccount::AccountAt(int index) const {
  return BoneAs<TAccount>(RowAt(index));
}

TTransactions* TAccount::TransactionsTable(int index) const {
  return BoneAs<TTransactions>(ChildAt(index));
}

TBudget* TAccount::BudgetTable(int index) const {
  return BoneAs<TBudget>(ChildAt(index));
}

TImportSettings* TAccount::PatternTable(int index) const {
  return BoneAs<TImportSettings>(ChildAt(index));
}

const TAccount* TAccount::RootOf(const TBone* bone) {
  const TAccount* root = nullptr;
  // The walk keeps the last TAccount seen on the way up, so the topmost account bone wins.
  for (; bone != nullptr; bone = bone->OwnerBone())
    if (const auto* account = BoneAs<TAccount>(bone)) root = account;
  return root;
}

void TAccount::AssignNewId() {
  FieldAt(fAccountID)->SetValue(TVariant::String(NewGuid()));
}

void TAccount::RecalculateBalances() {
  if (!IsRow(*this)) {
    // The cache is tied to the content change count: an unchanged tree skips walking every account
    // and row.
    if (Balanced_ && BalancedAt_ == ContentChangeCount()) return;
    for (int i = 0; i < RowCount(); ++i)
      if (TAccount* account = AccountAt(i)) account->RecalculateBalances();
    Balanced_ = true;
    BalancedAt_ = ContentChangeCount();
    return;
  }
  // Exact in 128 bits. Nothing the program lets in takes a balance past the
  // range of one amount; one that a file brings anyway is left blank rather
  // than shown as the range's end.
  TMoneySum balance;
  // The starting balance seeds the sum. For a start of 100 and rows of +50 and -30, the rows get
  // 150 and 120, and the account balance is 120.
  balance.Add(FieldAt(fStartingBalance)->AsCurrency());
  const auto balanceValue = [&balance] {
    const std::optional<TCurrency> fits = balance.AsCurrency();
    // A sum that does not fit one amount is stored as null, so that balance shows blank.
    return fits ? TVariant::Currency(*fits) : TVariant::Null();
  };
  if (const TTransactions* table = TransactionsTable()) {
    for (int i = 0; i < table->RowCount(); ++i) {
      TTransactions* row = table->TransactionAt(i);
      // Deleted rows neither add to the running sum nor get their balance field updated.
      if (row == nullptr || row->Deleted) continue;
      balance.Add(row->FieldAt(TTransactions::fAmount)->AsCurrency());
      row->FieldAt(TTransactions::fBalance)->SetValue(balanceValue());
    }
  }
  FieldAt(fBalance)->SetValue(balanceValue());
}

TMoneySum TAccount::TotalAmountExact() const {
  TMoneySum sum;
  if (!IsRow(*this)) {
    // The list total is the sum of every account's row amounts; starting balances are not
    // included.
    for (int i = 0; i < RowCount(); ++i)
      if (const TAccount* account = AccountAt(i)) sum.Add(account->TotalAmountExact());
    return sum;
  }
  if (const TTransactions* table = TransactionsTable()) {
    for (int i = 0; i < table->RowCount(); ++i) {
      const TTransactions* row = table->TransactionAt(i);
      if (row != nullptr && !row->Deleted)
        sum.Add(row->FieldAt(TTransactions::fAmount)->AsCurrency());
    }
  }
  return sum;
}

double TAccount::TotalAmount() const {
  return TotalAmountExact().ToDouble();
}

TMoneySum TAccount::SumCategoryExact(int year, int month, int day, const std::string& selector,
                                     bool mainCategory) const {
  TMoneySum sum;
  // At list level deleted accounts are skipped; at row level only income and expense rows count,
  // so transfer and deposit halves add nothing.
  if (!IsRow(*this)) {
    for (int i = 0; i < RowCount(); ++i) {
      const TAccount* account = AccountAt(i);
      if (account != nullptr && !account->Deleted)
        sum.Add(account->SumCategoryExact(year, month, day, selector, mainCategory));
    }
    return sum;
  }
  if (const TTransactions* table = TransactionsTable()) {
    for (int type : {ttIncome, ttExpense})
      sum.Add(table->SumCategoryExact(year, month, day, type, selector, mainCategory));
  }
  return sum;
}

std::vector<TMoneySum> TAccount::SumCategoriesExact(int year, int month, int day,
                                                    const std::vector<std::string>& selectors,
                                                    bool mainCategory) const {
  std::vector<TMoneySum> sums(selectors.size());
  // Each result is assumed to have one sum per selector, in selector order.
  auto addAll = [&sums](const std::vector<TMoneySum>& more) {
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i].Add(more[i]);
  };
  if (!IsRow(*this)) {
    for (int i = 0; i < RowCount(); ++i) {
      const TAccount* account = AccountAt(i);
      if (account != nullptr && !account->Deleted)
        addAll(account->SumCategoriesExact(year, month, day, selectors, mainCategory));
    }
    return sums;
  }
  if (const TTransactions* table = TransactionsTable()) {
    for (int type : {ttIncome, ttExpense})
      addAll(table->SumCategoriesExact(year, month, day, type, selectors, mainCategory));
  }
  return sums;
}

double TAccount::SumCategory(int year, int month, int day, const std::string& selector,
                             bool mainCategory) const {
  return SumCategoryExact(year, month, day, selector, mainCategory).ToDouble();
}

TAccount* TAccount::FindAccount(const std::string& accountId) const {
  if (IsRow(*this)) {
    std::string scratch;
    // An account row answers only for itself; const_cast lets a const search hand back a pointer
    // the caller may change.
    return FieldText(FieldAt(fAccountID), scratch) == accountId ? const_cast<TAccount*>(this)
                                                                : nullptr;
  }
  for (int i = 0; i < RowCount(); ++i) {
    const TAccount* account = AccountAt(i);
    // Searching is depth-first, and the first account with a matching ID is returned.
    if (TAccount* found = account ? account->FindAccount(accountId) : nullptr) return found;
  }
  return nullptr;
}

std::string TAccount::AccountNameOf(const std::string& accountId) const {
  const TAccount* account = FindAccount(accountId);
  // An unknown ID gives an empty name.
  return account ? account->FieldAt(fAccountName)->AsString() : std::string();
}

int TAccount::CompareAccounts(const TBone* a, const TBone* b) {
  const auto* x = BoneAs<TAccount>(a);
  const auto* y = BoneAs<TAccount>(b);
  if (x == nullptr || y == nullptr) return 0;
  std::string scratchX, scratchY;
  // Sorts by type first and then by name, both ignoring case; bones that are not accounts compare
  // as equal.
  for (int field : {fAccountType, fAccountName}) {
    const int order = CompareIgnoringCase(FieldText(x->FieldAt(field), scratchX),
                                          FieldText(y->FieldAt(field), scratchY));
    if (order != 0) return order;
  }
  return 0;
}

void TAccount::SortAccounts() {
  SortRows(CompareAccounts);
}

int TAccount::AccountTypeIndex() const {
  std::string scratch;
  const std::string& type = FieldText(FieldAt(fAccountType), scratch);
  for (int index = 0; index < 5; ++index)
    if (type == kAccountTypes[index]) return index;
  // Any type text not in kAccountTypes, including an empty one, gives 5.
  return 5;
}

std::string TAccount::OfxAccountType() const {
  // "Credit Card" (1), both loans and any unknown type (5) all become CREDITLINE.
  switch (AccountTypeIndex()) {
    case 0:
      return "CHECKING";
    case 2:
      return "SAVINGS";
    default:
      return "CREDITLINE";
  }
}

std::string TAccount::CompactId() const {
  std::string scratch;
  return WithoutIdPunctuation(FieldText(FieldAt(fAccountID), scratch));
}

void TAccount::ApplyRecognition() {
  if (!IsRow(*this)) {
    for (int i = 0; i < RowCount(); ++i)
      if (TAccount* account = AccountAt(i)) account->ApplyRecognition();
    return;
  }
  if (TTransactions* table = TransactionsTable()) table->ApplyRecognition(this);
}

void TAccount::AttachLists(TCategoryList* categories, TMonthIndex* monthIndex) {
  // The getters read these pointers from the root, so they only take effect when set on the root.
  Categories_ = categories;
  MonthIndex_ = monthIndex;
}

TCategoryList* TAccount::Categories() const {
  return RootOf(this)->Categories_;
}

TMonthIndex* TAccount::MonthIndex() const {
  return RootOf(this)->MonthIndex_;
}

void TAccount::RebuildCategoryList() {
  // Without an attached list there is nothing to rebuild.
  if (Categories() == nullptr) return;
  TCategoryList& list = *Categories();
  list.Clear();
  const std::string custom = ListFieldAt(lfCustomCategories)->AsString();
  // Custom category text replaces the defaults entirely. Categories still in use by live
  // transactions, patterns and budget lines are then added, so none in use can disappear.
  if (!custom.empty())
    list.SetLinesText(custom);
  else
    list.LoadDefaultCategories();
  for (int a = 0; a < RowCount(); ++a) {
    const TAccount* account = AccountAt(a);
    if (account != nullptr && !account->Deleted)
      AddLiveCategories(list, account->TransactionsTable(), TTransactions::fCategory);
  }
  AddLiveCategories(list, PatternTable(), TImportSettings::fCategoryName);
  AddLiveCategories(list, BudgetTable(), TBudget::fCategoryName);
}

std::string TAccount::AllDescriptions() const {
  std::vector<std::string_view> descriptions;
  // A deque keeps earlier strings in place as more are added, so the string_views pointing into
  // them stay valid; a vector could reallocate and leave them dangling.
  std::deque<std::string> converted;  // rows whose description holds no text value
  for (int a = 0; a < RowCount(); ++a) {
    const TAccount* account = AccountAt(a);
    if (account == nullptr || account->Deleted) continue;
    const TTransactions* table = account->TransactionsTable();
    for (int i = 0; table != nullptr && i < table->RowCount(); ++i) {
      const TTransactions* row = table->TransactionAt(i);
      if (row == nullptr || row->Deleted) continue;
      const TBoneField* field = row->FieldAt(TTransactions::fDescription);
      const std::string* text = field->TextOrNull();
      // Rows whose description holds no text value are converted to a string and kept alive in
      // `converted`.
      if (text == nullptr) text = &converted.emplace_back(field->AsString());
      descriptions.push_back(*text);
    }
  }
  return SortedUniqueLines(descriptions);
}

std::vector<std::string> TAccount::ExportOfx(const std::string& folder) const {
  std::vector<std::string> written;
  if (!IsRow(*this)) {
    for (int i = 0; i < RowCount(); ++i) {
      const TAccount* account = AccountAt(i);
      if (account == nullptr || account->Deleted) continue;
      for (std::string& path : account->ExportOfx(folder)) written.push_back(std::move(path));
    }
    return written;
  }
  // One timestamp serves both the file name and its content, so the two agree.
  const TDateTime now = Now();
  const std::string path = OfxFileName(folder, *this, now);
  // The file is written atomically; its path is reported only after the write has returned.
  WriteFileAtomically(path, OfxStatementText(*this, now));
  written.push_back(path);
  return written;
}

std::vector<TAccount*> LiveAccounts(const TAccount& root) {
  std::vector<TAccount*> accounts;
  for (int i = 0; i < root.RowCount(); ++i) {
    TAccount* account = root.AccountAt(i);
    // Deleted accounts and non-account rows are left out, and the order of the list is kept.
    if (account != nullptr && !account->Deleted) accounts.push_back(account);
  }
  return accounts;
}

}  // namespace tf
