/*
 * Keeps the file's budget lines and derives their figures from the accounts' transactions.
 * CreateMonth adds one line per category of the root's category list, choosing income or expense
 * from the month's sums or, failing that, the month before's, and may copy plan figures from
 * another month. FindBudget locates a line by year, month and exact category name. ActualExact
 * reads the stored Actual or, when it is blank, sums it anew through the root account, and
 * Remaining builds on it.
 */
#include "model/Budget.h"

#include <cmath>

#include "base/CategoryList.h"
#include "base/Guid.h"
#include "model/Account.h"
#include "model/ModelText.h"
#include "model/MoneySum.h"
#include "model/Transactions.h"

namespace tf {
namespace {

const std::vector<const TFieldDefNode*>& Columns() {
  // Built once and shared by every line; the order must match the fBudgetID..fIncome enum, since
  // fields are reached by those indexes.
  static const auto schema = BuildSchema({
      {"BudgetID", TBoneFieldKind::String, TVariant::String("")},
      {"CategoryName", TBoneFieldKind::String, TVariant::String("")},
      {"Year", TBoneFieldKind::Integer, TVariant::ShortInt(0)},
      {"Month", TBoneFieldKind::Integer, TVariant::ShortInt(0)},
      {"Min", TBoneFieldKind::Money, TVariant::ShortInt(0)},
      {"Max", TBoneFieldKind::Money, TVariant::ShortInt(0)},
      {"Actual", TBoneFieldKind::Money, TVariant::ShortInt(0)},
      {"Income", TBoneFieldKind::Bool, TVariant::Bool(false)},
  });
  return schema;
}

}  // namespace

TBudget::TBudget(TBone* owner, TBoneKind kind) : TBone(owner, kind) {
  SetClassTag(kClassTag);
  static const TAtom name("Budget");
  SetName(name);
  static const TAtom display("CategoryName ( Year Month )");
  SetDisplayTemplate(display);
  AddDefinedFields(Fields(), Columns());
}

TBone* TBudget::NewRow(TBoneKind kind) {
  return AddRow(std::make_unique<TBudget>(this, kind));
}

TBudget* TBudget::NewBudget(TBoneKind kind) {
  return static_cast<TBudget*>(NewRow(kind));
}

TBudget* TBudget::BudgetAt(int index) const {
  return BoneAs<TBudget>(RowAt(index));
}

void TBudget::AssignNewId() {
  TBoneField* id = FieldAt(fBudgetID);
  if (id->AsString().empty()) id->SetValue(TVariant::String(NewGuid()));
}

// Year, month, income lines before expense lines, then the category.
int TBudget::CompareBudgets(const TBone* a, const TBone* b) {
  const auto* x = BoneAs<TBudget>(a);
  const auto* y = BoneAs<TBudget>(b);
  if (x == nullptr || y == nullptr) return 0;
  // Example: in the same month an income line for "Wages" sorts before an expense line for
  // "Bills", although "Bills" comes first by name.
  for (int field : {fYear, fMonth}) {
    const int p = FieldInteger(x->FieldAt(field)), q = FieldInteger(y->FieldAt(field));
    if (p != q) return p < q ? -1 : 1;
  }
  const bool incomeX = x->FieldAt(fIncome)->AsBool(), incomeY = y->FieldAt(fIncome)->AsBool();
  if (incomeX != incomeY) return incomeX ? -1 : 1;
  // Two scratch strings, because FieldText may return the scratch itself and a shared one would be
  // overwritten by the second call.
  std::string scratchX, scratchY;
  return CompareIgnoringCase(FieldText(x->FieldAt(fCategoryName), scratchX),
                             FieldText(y->FieldAt(fCategoryName), scratchY));
}

void TBudget::SortBudgets() {
  SortRows(CompareBudgets);
}

namespace {

// Per category, whether its transactions of the month are income by their
// type: Income and Deposit outweigh Expense and Transfer.
std::vector<bool> IncomeByType(const TAccount& root, int year, int month,
                               const std::vector<std::string>& categories) {
  std::vector<double> in(categories.size()), out(categories.size());
  for (int i = 0; i < root.RowCount(); ++i) {
    const TAccount* account = root.AccountAt(i);
    const TTransactions* table =
        account != nullptr && !account->Deleted ? account->TransactionsTable() : nullptr;
    if (table == nullptr) continue;
    for (int type : {ttIncome, ttExpense, ttTransfer, ttDeposit}) {
      const std::vector<TMoneySum> sums =
          table->SumCategoriesExact(year, month, 0, type, categories, false);
      std::vector<double>& side = type == ttIncome || type == ttDeposit ? in : out;
      // Each type's sum counts as a magnitude, so the sign the amounts carry does not matter.
      // Example: Income 300 against Expense 500 gives false for that category; equal sides also
      // give false.
      for (std::size_t k = 0; k < sums.size(); ++k) side[k] += std::abs(sums[k].ToDouble());
    }
  }
  std::vector<bool> income(categories.size());
  for (std::size_t k = 0; k < categories.size(); ++k) income[k] = in[k] > out[k];
  return income;
}

}  // namespace

int TBudget::CreateMonth(TDateTime target, TDateTime copyFrom) {
  int year, month, day, fromYear = 0, fromMonth = 0;
  DecodeDate(target, year, month, day);
  if (copyFrom != 0) DecodeDate(copyFrom, fromYear, fromMonth, day);
  // The budget table's owner is taken as the root account; when it is no account, or has no
  // category list attached, no line is made and 0 is returned.
  const auto* root = BoneAs<TAccount>(OwnerBone());
  // A copy: new lines must not change the list being walked.
  const TCategoryList* list = root != nullptr ? root->Categories() : nullptr;
  const std::vector<std::string> categories = list ? list->Entries() : std::vector<std::string>();
  // A month not yet lived has no transactions: the month before says which
  // categories bring money in.
  const int beforeYear = month == 1 ? year - 1 : year, beforeMonth = month == 1 ? 12 : month - 1;
  const std::vector<bool> incomeBefore =
      root != nullptr ? IncomeByType(*root, beforeYear, beforeMonth, categories)
                      : std::vector<bool>(categories.size());
  for (std::size_t k = 0; k < categories.size(); ++k) {
    const std::string& category = categories[k];
    TBudget* line = NewBudget(TBoneKind::Single);
    line->AssignNewId();
    line->FieldAt(fCategoryName)->SetValue(TVariant::String(category));
    line->FieldAt(fYear)->SetValue(TVariant::Integer(year));
    line->FieldAt(fMonth)->SetValue(TVariant::Integer(month));
    const double sum = root != nullptr ? root->SumCategory(year, month, 0, category, false) : 0;
    // A positive month sum makes the line income; a zero sum, as in a month with no transactions
    // yet, falls back to the month before; a negative sum leaves it expense.
    if (sum > 0 || (sum == 0 && incomeBefore[k]))
      line->FieldAt(fIncome)->SetValue(TVariant::Bool(true));
    const TBudget* source = copyFrom != 0 ? FindBudget(fromYear, fromMonth, category) : nullptr;
    if (source != nullptr) {
      // Min, Max and Income of copyFrom's matching line replace what was set above, so a copied
      // line keeps that line's income choice.
      for (int field : {fMin, fMax, fIncome})
        line->FieldAt(field)->SetValue(source->FieldAt(field)->GetValue());
    }
  }
  return static_cast<int>(categories.size());
}

TBudget* TBudget::FindBudget(int year, int month, const std::string& category) const {
  std::string scratch;
  for (int i = 0; i < RowCount(); ++i) {
    TBudget* line = BudgetAt(i);
    // Deleted lines are passed over; the category must match exactly, case included, and the first
    // live match wins.
    if (line == nullptr || line->Deleted) continue;
    if (FieldInteger(line->FieldAt(fYear)) == year &&
        FieldInteger(line->FieldAt(fMonth)) == month &&
        FieldText(line->FieldAt(fCategoryName), scratch) == category)
      return line;
  }
  return nullptr;
}

TMoneySum TBudget::ActualExact() const {
  const TBoneField* actual = FieldAt(fActual);
  // Only a blank Actual is recounted, for the line's year and month over all days; without a root
  // the result is 0.
  if (!actual->HeldValue().IsNull()) return actual->AsCurrency();
  const TAccount* root = TAccount::RootOf(this);
  if (root == nullptr) return {};
  return root->SumCategoryExact(FieldInteger(FieldAt(fYear)), FieldInteger(FieldAt(fMonth)), 0,
                                FieldAt(fCategoryName)->AsString(), false);
}

TMoneySum TBudget::RemainingExact() const {
  const TCurrency max = FieldAt(fMax)->AsCurrency();
  const TMoneySum actual = ActualExact();
  // Example: income Max 1000 with Actual 1200 leaves 200; expense Max 200 with Actual -150 leaves
  // 50, with Actual 30 leaves 170.
  if (FieldAt(fIncome)->AsBool()) return actual - max;
  // Expenses are negative: adding them to the plan leaves what is unspent.
  return TMoneySum(max) + (TMoneySum{} < actual ? -actual : actual);
}

double TBudget::Remaining() const {
  return RemainingExact().ToDouble();
}

}  // namespace tf
