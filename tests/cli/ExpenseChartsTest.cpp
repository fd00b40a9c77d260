// chart expense-bars, expense-lines and compare-months on a small data
// file: one case per chart, the account choice and the refused period.
#include <gtest/gtest.h>

#include "CliFixture.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

// One transaction to store. Cents is signed, so expenses are negative, and Type defaults to an
// expense, so only income rows need to name it.
struct TRow {
  const char* Date;
  const char* Category;
  std::int64_t Cents;
  int Type = ttExpense;
};

struct ExpenseChartsTest : CliFixture {
  std::string data;

  // Appends an account with the given id and name under root, then its rows in the order listed.
  // Nothing here sorts them, which is why 15 Mar can precede 01 Mar.
  static void Add(TAccount& root, const char* id, const char* name,
                  std::initializer_list<TRow> rows) {
    TAccount* account = root.NewAccount();
    account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String(id));
    account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
    for (const TRow& r : rows) {
      TTransactions* t = account->TransactionsTable()->NewTransaction();
      t->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(r.Date));
      t->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(r.Category));
      // The TCurrency value is Cents times 100; the charts show -10000 as 100 and -2550 as 25.5.
      t->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{r.Cents * 100}));
      t->SetTransactionType(r.Type);
    }
  }

  void SetUp() override {
    CliFixture::SetUp();
    data = Path("data.tfold");
    TAccount root;
    // Cheque holds March groceries of 100, two salaries, April transport of 25.50 and an
    // uncategorised 7.00. Card holds 50 of dining out in March.
    Add(root, "{0A}", "Cheque",
        {{"15 Mar 2026", "Food - groceries", -10000},
         {"01 Mar 2026", "Salary", 100000, ttIncome},
         {"01 Apr 2026", "Salary", 120000, ttIncome},
         {"10 Apr 2026", "Transport", -2550},
         {"11 Apr 2026", "", -700}});
    Add(root, "{0B}", "Card", {{"20 Mar 2026", "Food - dining out", -5000}});
    root.SaveToFile(data, true);
  }

  // Runs one chart subcommand against the saved file and returns its standard output. A nonzero
  // status fails the test, but the output is still returned for the comparison.
  std::string Lines(const std::string& arguments) {
    const TRun run = Run("chart " + arguments + " --data " + Quoted(data));
    EXPECT_EQ(run.Status, 0) << arguments << ": " << run.Err;
    return run.Out;
  }
};

// For March, each sub-category after " - " comes before its parent's total (Food 150 = 50 + 100),
// and a row with an empty label and 0 closes the group. The April rows fall outside the period.
TEST_F(ExpenseChartsTest, ExpenseBarsInDrawingOrderWithSpacers) {
  EXPECT_EQ(Lines("expense-bars --from '01 Mar 2026' --to '31 Mar 2026'"),
            "Expenses\tdining out\t50\nExpenses\tgroceries\t100\nExpenses\tFood\t150\n"
            "Expenses\t\t0\n");
  // With --accounts Card, only Card's 50 of dining out counts, so Food is 50 as well. Card has no
  // April rows to add.
  EXPECT_EQ(Lines("expense-bars --from '01 Mar 2026' --to '30 Apr 2026' --accounts Card"),
            "Expenses\tdining out\t50\nExpenses\tFood\t50\nExpenses\t\t0\n");
}

TEST_F(ExpenseChartsTest, ExpenseLinesOverWholeMonths) {
  // The period widens to whole months. The 15 Mar groceries and the 10 and 11 Apr rows count
  // although they lie outside 16 Mar to 02 Apr. The uncategorised 7.00 shows as n/a, and each
  // series gets a 0 for a month it lacks.
  EXPECT_EQ(Lines("expense-lines --from '16 Mar 2026' --to '02 Apr 2026'"),
            "n/a\tMar 2026\t0\nn/a\tApr 2026\t7\n"
            "Food\tMar 2026\t150\nFood\tApr 2026\t0\n"
            "Transport\tMar 2026\t0\nTransport\tApr 2026\t25.5\n");
}

TEST_F(ExpenseChartsTest, CompareMonthsNamesTheRowOfEachBar) {
  // Rows run from 0 All Income to 5 Transport, and each month leaves out rows with nothing in
  // them. The middle group holds the size of each change, e.g. 150 - 32.5 = 117.5 for all expenses
  // and 0 to 7 giving 7 for n/a.
  EXPECT_EQ(Lines("compare-months --month1 'Mar 2026' --month2 'Apr 2026'"),
            "Mar 2026\t0:All Income\t1000\nMar 2026\t1:Salary\t1000\n"
            "Mar 2026\t2:All Expenses\t150\nMar 2026\t4:Food\t150\n"
            "Diffrence\t0:Diff\t200\nDiffrence\t1:Diff\t200\nDiffrence\t2:Diff\t117.5\n"
            "Diffrence\t3:Diff\t7\nDiffrence\t4:Diff\t150\nDiffrence\t5:Diff\t25.5\n"
            "Apr 2026\t0:All Income\t1200\nApr 2026\t1:Salary\t1200\n"
            "Apr 2026\t2:All Expenses\t32.5\nApr 2026\t3:n/a\t7\nApr 2026\t5:Transport\t25.5\n");
}

TEST_F(ExpenseChartsTest, MistakenOptionsEndWithStatusTwo) {
  // Each of these is refused with status 2: a start after the end, a missing --to, and a month
  // without a year. Each also writes a message to standard error and nothing to standard output.
  for (const char* arguments : {"expense-bars --from '01 Apr 2026' --to '01 Mar 2026'",
                                "expense-lines --from '01 Mar 2026'",
                                "compare-months --month1 'March' --month2 'Apr 2026'"}) {
    const TRun run = Run(std::string("chart ") + arguments + " --data " + Quoted(data));
    EXPECT_EQ(run.Status, 2) << arguments;
    EXPECT_FALSE(run.Err.empty()) << arguments;
    EXPECT_TRUE(run.Out.empty()) << arguments;
  }
}

}  // namespace
}  // namespace tf::testing
