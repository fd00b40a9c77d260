/*
 * Decides whether a category brings money in, and from that the type a new row takes and the note
 * shown when a type disagrees. A category counts as income by its main name or by the newest
 * budget month that lists it. Only Income and Expense follow or are checked against the category;
 * any other type passes through unchanged.
 */
#include "workspace/CategoryType.h"

#include <algorithm>
#include <cctype>

#include "base/CategoryList.h"
#include "base/Text.h"
#include "model/Account.h"
#include "model/Budget.h"
#include "model/ModelText.h"
#include "model/Transactions.h"

namespace tf {
namespace {

// Keys compare trimmed and lower-cased, so " Food " matches "food"; tolower gets an unsigned char
// so bytes above 127 stay valid input.
std::string LowerTrimmed(std::string_view text) {
  std::string key(Trimmed(text));
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

// The budget's word on the category: its line of the latest month, if any.
bool BudgetedAsIncome(const TAccount& root, const std::string& category) {
  const TBudget* budget = root.BudgetTable();
  if (budget == nullptr) return false;
  const std::string key = LowerTrimmed(category);
  std::string scratch;
  int newest = -1;
  bool income = false;
  for (int i = 0; i < budget->RowCount(); ++i) {
    const TBudget* line = budget->BudgetAt(i);
    if (line == nullptr || line->Deleted) continue;
    if (LowerTrimmed(FieldText(line->FieldAt(TBudget::fCategoryName), scratch)) != key) continue;
    // Year times 12 plus month orders months across years: 2024 month 12 gives 24300, 2025 month 1
    // gives 24301.
    const int month = FieldInteger(line->FieldAt(TBudget::fYear)) * 12 +
                      FieldInteger(line->FieldAt(TBudget::fMonth));
    // Only strictly older months are skipped, so among lines of the same month the later one
    // decides.
    if (month < newest) continue;
    newest = month;
    income = line->FieldAt(TBudget::fIncome)->AsBool();
  }
  return income;
}

}  // namespace

bool IsIncomeCategory(const TAccount& root, const std::string& category) {
  if (Trimmed(category).empty()) return false;
  return LowerTrimmed(MainCategoryOf(category)) == "income" || BudgetedAsIncome(root, category);
}

bool TypeFollowsCategory(const TTransactions& row) {
  return Trimmed(row.FieldAt(TTransactions::fDescription)->AsString()).empty() &&
         row.FieldAt(TTransactions::fAmount)->AsCurrency() == TCurrency{};
}

int TypeForCategory(const TAccount& root, const std::string& category, int startType) {
  if (startType != ttIncome && startType != ttExpense) return startType;
  // A non-income category leaves the start type as it is, so a row started as Income stays Income.
  return IsIncomeCategory(root, category) ? ttIncome : startType;
}

std::string CategoryTypeNote(const TAccount& root, const std::string& category, int type) {
  if (Trimmed(category).empty() || (type != ttIncome && type != ttExpense)) return {};
  const bool income = IsIncomeCategory(root, category);
  if (type == ttIncome && !income) return "Money in, filed under a spending category: a refund?";
  if (type == ttExpense && income) return "Money out, filed under an income category.";
  return {};
}

}  // namespace tf
