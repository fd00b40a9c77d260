/*
 * Checks the names that undo steps get from counts, account names and months. A count of one takes
 * the singular noun, an import lists the accounts its rows went into, and a budget step names its
 * month as the page's picker shows it.
 */
#include <gtest/gtest.h>

#include "workspace/StepNames.h"

namespace tf::testing {
namespace {

// The counts agree with their nouns, at one and above.
TEST(StepNamesTest, CountsAgreeWithTheirNouns) {
  // Each entry pairs a built name with the exact text it must equal.
  const struct {
    std::string name, expected;
  } cases[] = {
      {RemoveDuplicatesStepName(1), "Remove 1 duplicate"},
      {RemoveDuplicatesStepName(3), "Remove 3 duplicates"},
      {DuplicateTransactionsStepName(1, "05 Mar 2010"), "Duplicate 1 transaction to 05 Mar 2010"},
      {CopyToAccountStepName(2, "Savings"), "Copy 2 transactions to Savings"},
      {RecognitionStepName(12), "Recognise 12 transactions"},
      {AddTestDataStepName(1), "Add 1 test transaction"},
      {LockStepName(2, 0), "Lock 2 rows"},
      {LockStepName(0, 1), "Unlock 1 row"},
      {LockStepName(1, 2), "Lock or unlock 3 rows"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

// An import names every account that took rows, not only the first.
TEST(StepNamesTest, AnImportNamesTheAccountsItWentInto) {
  EXPECT_EQ(ImportIntoStepName(1, {"Cheque"}), "Import 1 row into Cheque");
  EXPECT_EQ(ImportIntoStepName(22, {"Cheque"}), "Import 22 rows into Cheque");
  // From two accounts on, the count of accounts comes first and the last name is joined with
  // "and".
  EXPECT_EQ(ImportIntoStepName(9, {"Cheque", "Visa"}),
            "Import 9 rows into 2 accounts: Cheque and Visa");
  EXPECT_EQ(ImportIntoStepName(58, {"Checking Account", "Savings", "Visa"}),
            "Import 58 rows into 3 accounts: Checking Account, Savings and Visa");
  EXPECT_EQ(ImportIntoStepName(60, {"A", "B", "C", "D", "E"}),
            "Import 60 rows into 5 accounts: A, B, C, D and E");
  // Past five accounts only four are named and the rest are counted: 6 accounts give A to D and "2
  // more".
  EXPECT_EQ(ImportIntoStepName(70, {"A", "B", "C", "D", "E", "F"}),
            "Import 70 rows into 6 accounts: A, B, C, D and 2 more");
}

// The month as the budget page's picker shows it, and the budget commands
// named after it.
TEST(StepNamesTest, BudgetStepsNameTheMonth) {
  EXPECT_EQ(BudgetMonthText(2026, 1), "Jan 2026");
  EXPECT_EQ(BudgetMonthText(2026, 12), "Dec 2026");
  // A month outside 1 to 12 gives the year alone.
  EXPECT_EQ(BudgetMonthText(2026, 13), "2026");
  EXPECT_EQ(CreateBudgetStepName("Mar 2026", ""), "Create budget for Mar 2026");
  // A non-empty source month turns creating the budget into copying it.
  EXPECT_EQ(CreateBudgetStepName("Mar 2026", "Feb 2026"), "Copy budget of Feb 2026 to Mar 2026");
  EXPECT_EQ(AddBudgetLineStepName("Mar 2026", "Food - groceries"),
            "Budget for Mar 2026: add Food - groceries");
  EXPECT_EQ(ChangeBudgetTypeStepName("Mar 2026", "Salary - main", true),
            "Budget for Mar 2026: Salary - main to Income");
  EXPECT_EQ(ChangeBudgetTypeStepName("Mar 2026", "Salary - main", false),
            "Budget for Mar 2026: Salary - main to Expenses");
}

}  // namespace
}  // namespace tf::testing
