// The names of undo steps as the window shows them after "Undo" and
// "Redo", one function per command that changes the data. Counts agree
// with their noun ("1 row", "2 rows").
#pragma once

#include <string>
#include <vector>

namespace tf {

// "Edit transaction Fuel", "Paste transaction Fuel".
std::string EditTransactionStepName(const std::string& description);
std::string PasteTransactionStepName(const std::string& description);
// "Duplicate 2 transactions to 05 Mar 2010".
std::string DuplicateTransactionsStepName(int rows, const std::string& dateText);
// "Copy 2 transactions to Savings": a drop on another account.
std::string CopyToAccountStepName(int rows, const std::string& account);
// "Remove 3 duplicates".
std::string RemoveDuplicatesStepName(int removed);
// "Lock 2 rows", "Unlock 1 row", or "Lock or unlock 3 rows" when some of
// the rows become locked and the others unlocked.
std::string LockStepName(int locking, int unlocking);
// "Import 22 rows into Cheque"; rows that went into several accounts (a QIF
// book) name them: "Import 58 rows into 3 accounts: Checking, Savings and
// Visa", the first four and how many more when there are over five.
std::string ImportIntoStepName(int rows, const std::vector<std::string>& accounts);
// "Recognise 12 transactions": those that got another category.
std::string RecognitionStepName(int transactions);
std::string AddTestDataStepName(int rows);
std::string EditAccountStepName(const std::string& account);
std::string EditCategoriesStepName();
// A recognition pattern as its list shows it: "Add pattern SHELL(Contains)".
std::string AddPatternStepName(const std::string& pattern);
std::string ChangePatternStepName(const std::string& pattern);
std::string DeletePatternStepName(const std::string& pattern);

// The budget page's month as its picker shows it: "Mar 2026".
std::string BudgetMonthText(int year, int month);
// "Create budget for Mar 2026", or "Copy budget of Feb 2026 to Mar 2026".
std::string CreateBudgetStepName(const std::string& monthText, const std::string& sourceText);
std::string SynchroniseBudgetStepName(const std::string& monthText);
// "Budget for Mar 2026: add Food - groceries".
std::string AddBudgetLineStepName(const std::string& monthText, const std::string& category);
// "Budget for Mar 2026: Food - groceries to Income" (or "to Expenses").
std::string ChangeBudgetTypeStepName(const std::string& monthText, const std::string& category,
                                     bool income);

}  // namespace tf
