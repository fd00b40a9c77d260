/*
 * Builds the undo and redo step names from counts, account and category names, patterns and budget
 * months. Counted gives every count its noun, which is plural unless the count is exactly one.
 * Each function only joins text, so callers pass names and dates already in display form.
 */
#include "workspace/StepNames.h"

#include <array>

namespace tf {
namespace {

// Only 1 takes the singular: 0 gives "0 rows" and -1 gives "-1 rows".
std::string Counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string EditTransactionStepName(const std::string& description) {
  return "Edit transaction " + description;
}

std::string PasteTransactionStepName(const std::string& description) {
  return "Paste transaction " + description;
}

std::string DuplicateTransactionsStepName(int rows, const std::string& dateText) {
  return "Duplicate " + Counted(rows, "transaction") + " to " + dateText;
}

std::string CopyToAccountStepName(int rows, const std::string& account) {
  return "Copy " + Counted(rows, "transaction") + " to " + account;
}

std::string RemoveDuplicatesStepName(int removed) {
  return "Remove " + Counted(removed, "duplicate");
}

// The count is the sum of both kinds. When both are zero the first test wins, giving "Lock 0
// rows".
std::string LockStepName(int locking, int unlocking) {
  const std::string rows = Counted(locking + unlocking, "row");
  if (unlocking == 0) return "Lock " + rows;
  if (locking == 0) return "Unlock " + rows;
  return "Lock or unlock " + rows;
}

std::string ImportIntoStepName(int rows, const std::vector<std::string>& accounts) {
  std::string name = "Import " + Counted(rows, "row");
  if (accounts.empty()) return name;
  if (accounts.size() == 1) return name + " into " + accounts.front();
  constexpr std::size_t kNamed = 4;
  // Up to five accounts, every name is listed. From six on, only the first four are named, so "and
  // 1 more" never appears: six accounts give "A, B, C, D and 2 more".
  const std::size_t named = accounts.size() > kNamed + 1 ? kNamed : accounts.size();
  name += " into " + Counted(static_cast<int>(accounts.size()), "account") + ": ";
  for (std::size_t i = 0; i < named; ++i) {
    // The last name is joined by " and " only when every account is named. Otherwise all names are
    // joined by commas and the count of the rest follows.
    if (i > 0) name += i + 1 == named && named == accounts.size() ? " and " : ", ";
    name += accounts[i];
  }
  if (named < accounts.size()) name += " and " + std::to_string(accounts.size() - named) + " more";
  return name;
}

std::string RecognitionStepName(int transactions) {
  return "Recognise " + Counted(transactions, "transaction");
}

std::string AddTestDataStepName(int rows) {
  return "Add " + Counted(rows, "test transaction");
}

std::string EditAccountStepName(const std::string& account) {
  return "Edit account " + account;
}

std::string EditCategoriesStepName() {
  return "Edit categories";
}

std::string AddPatternStepName(const std::string& pattern) {
  return "Add pattern " + pattern;
}

std::string ChangePatternStepName(const std::string& pattern) {
  return "Change pattern " + pattern;
}

std::string DeletePatternStepName(const std::string& pattern) {
  return "Delete pattern " + pattern;
}

std::string BudgetMonthText(int year, int month) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 1 to 12 gives the year alone instead of reading past the table: month 13 of
  // 2026 gives "2026".
  if (month < 1 || month > 12) return std::to_string(year);
  return std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(year);
}

std::string CreateBudgetStepName(const std::string& monthText, const std::string& sourceText) {
  // An empty source text means a fresh budget; any other text names the month it was copied from.
  if (sourceText.empty()) return "Create budget for " + monthText;
  return "Copy budget of " + sourceText + " to " + monthText;
}

std::string SynchroniseBudgetStepName(const std::string& monthText) {
  return "Synchronise budget for " + monthText;
}

std::string AddBudgetLineStepName(const std::string& monthText, const std::string& category) {
  return "Budget for " + monthText + ": add " + category;
}

std::string ChangeBudgetTypeStepName(const std::string& monthText, const std::string& category,
                                     bool income) {
  return "Budget for " + monthText + ": " + category + (income ? " to Income" : " to Expenses");
}

}  // namespace tf
