/*
 * Tests TBudgetMonth, which collects one month's budget lines from the global context into rows
 * under Income and Expenses headings and fills each line's Actual from that month's transactions.
 * It also builds a three-by-three totals grid. Each test adds accounts, transactions and lines
 * through fixture helpers, calls TransactionsChanged, then constructs the month and calls Refresh
 * before reading Rows, Lines or Totals. Edits such as SetBudgeted, ChangeType,
 * CopyActualFromLastMonth, CreateBudget, Synchronise and AddLine are checked through the rows that
 * follow them. Shape and TotalsText flatten rows and grid to single strings, and the figures are
 * cross-checked against report sums and the export documents.
 */
#include <gtest/gtest.h>

#include "FinanceFixture.h"
#include "base/Formats.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "budgets/BudgetExport.h"
#include "budgets/BudgetMonth.h"
#include "model/BalanceRange.h"
#include "reports/ReportCharts.h"

namespace tf {
namespace {

using namespace tf::testing;

// Clearing on both sides keeps accounts, categories and lines from carrying between tests.
struct BudgetMonthTest : ::testing::Test {
  void SetUp() override { ClearContext(); }
  void TearDown() override { ClearContext(); }
};

// A section row prints as "[name]", a line as its category, an Empty row as "-" and an
// uncategorised row as "(name)", all joined by " | ". An example is "[Income] | Salary | -".
std::string Shape(const TBudgetMonth& month) {
  std::string shape;
  for (const TBudgetMonthRow& row : month.Rows()) {
    if (!shape.empty()) shape += " | ";
    switch (row.Kind) {
      case TBudgetRowKind::Section:
        shape += "[" + row.Section + "]";
        break;
      case TBudgetRowKind::Line:
        shape += row.Category;
        break;
      case TBudgetRowKind::Empty:
        shape += "-";
        break;
      case TBudgetRowKind::Uncategorised:
        shape += "(" + row.Category + ")";
        break;
    }
  }
  return shape;
}

// Cells go out row by row, three per row separated by spaces, with rows separated by " / ".
// Columns are income, expenses and balance; rows are actual, budgeted and difference, as the later
// tests show.
std::string TotalsText(const TBudgetTotals& totals) {
  std::string text;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      text += (c ? " " : (r ? " / " : "")) + CurrencyTotalToText(totals.Cell(r, c).Raw());
  }
  return text;
}

TEST_F(BudgetMonthTest, ListsTheMonthsLinesUnderTheirSections) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, bool>> Lines;  // category, income
    const char* Shape;
  };
  const TCase cases[] = {
      {"no lines", {}, "- | -"},
      {"only expenses", {{"Rent", false}, {"food", false}}, "[Expenses] | food | Rent | -"},
      {"only income", {{"Salary", true}}, "[Income] | Salary | -"},
      {"both, income first, names ignoring case",
       {{"Rent", false}, {"salary", true}, {"Bonus", true}, {"car", false}},
       "[Income] | Bonus | salary | [Expenses] | car | Rent"},
  };
  // Each case starts from a cleared context. Lines of April, of 2023 and a deleted line are added
  // every time, and Lines() must still count only the case's own lines.
  for (const TCase& c : cases) {
    ClearContext();
    // An empty section shows a "-" row, so "no lines" yields two of them and no headings.
    for (const auto& [category, income] : c.Lines) AddBudgetLine(category, 2024, 3, "0", income);
    AddBudgetLine("Other month", 2024, 4, "0", false);
    AddBudgetLine("Other year", 2023, 3, "0", true);
    AddBudgetLine("Gone", 2024, 3, "0", false).Deleted = true;
    TBudgetMonth month(Global().Accounts, 2024, 3);
    month.Refresh();
    EXPECT_EQ(Shape(month), c.Shape) << c.Name;
    EXPECT_EQ(month.Lines().size(), c.Lines.size()) << c.Name;
  }
}

// Only same-month transactions of exactly "Food" count: -400.10 - 249.90 + 20 = -630. February and
// April, the transfer and deposit, "food", "Food - snacks", the deleted transaction and the
// deleted account are all left out.
TEST_F(BudgetMonthTest, ActualIsTheMonthsSumOfTheExactCategory) {
  TAccount& cheque = AddAccount("Cheque");
  TAccount& card = AddAccount("Card");
  AddTransaction(cheque, "28 Feb 2024", "last month", "Food", "-99");
  AddTransaction(cheque, "02 Mar 2024", "shop", "Food", "-400.10");
  AddTransaction(card, "15 Mar 2024", "market", "Food", "-249.90");
  AddTransaction(card, "16 Mar 2024", "refund", "Food", "20.00", ttIncome);
  AddTransaction(cheque, "17 Mar 2024", "moved", "Food", "-100", ttTransfer);
  AddTransaction(cheque, "18 Mar 2024", "paid in", "Food", "-100", ttDeposit);
  AddTransaction(cheque, "19 Mar 2024", "other case", "food", "-5");
  AddTransaction(cheque, "20 Mar 2024", "sub category", "Food - snacks", "-7");
  AddTransaction(cheque, "21 Mar 2024", "deleted", "Food", "-1000").Deleted = true;
  AddTransaction(cheque, "01 Apr 2024", "next month", "Food", "-1");
  TAccount& closed = AddAccount("Closed");
  AddTransaction(closed, "05 Mar 2024", "closed account", "Food", "-3000");
  closed.Deleted = true;
  AddTransaction(cheque, "25 Mar 2024", "salary", "Salary", "1200", ttIncome);
  TransactionsChanged();
  // Refresh overwrites the stored Actual of 123 with the freshly summed -630.
  TBudget& food = AddBudgetLine("Food", 2024, 3, "500", false, "123");  // a stale Actual
  AddBudgetLine("Salary", 2024, 3, "1000", true);

  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  ASSERT_EQ(Shape(month), "[Income] | Salary | [Expenses] | Food");
  const TBudgetMonthRow& salary = month.Rows()[1];
  EXPECT_EQ(salary.Actual, Money("1200"));
  // Income difference is actual minus budget, 1200 - 1000 = 200. Expense difference is actual plus
  // budget, -630 + 500 = -130. The balance column adds income and expenses: 570, 500 and 70.
  EXPECT_EQ(salary.Difference, Money("200"));
  const TBudgetMonthRow& row = month.Rows()[3];
  EXPECT_EQ(row.Line, &food);
  EXPECT_EQ(row.Actual, Money("-630"));
  EXPECT_EQ(food.FieldAt(TBudget::fActual)->AsCurrency(), Money("-630"));
  EXPECT_EQ(row.Budgeted, Money("500"));
  EXPECT_EQ(row.Difference, Money("-130"));
  EXPECT_EQ(TotalsText(month.Totals()), "1200 -630 570 / 1000 -500 500 / 200 -130 70");
}

// Transactions without a category are the section's "n/a" line: the actual
// amount, nothing budgeted, and no line of the table behind it.
TEST_F(BudgetMonthTest, UncategorisedTransactionsAreTheirSectionsNaLine) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, bool>> Lines;  // category, income
    const char* Shape;
  };
  const TCase cases[] = {
      {"no lines", {}, "[Income] | (n/a) | [Expenses] | (n/a)"},
      {"after the lines",
       {{"Rent", false}, {"Salary", true}},
       "[Income] | Salary | (n/a) | [Expenses] | Rent | (n/a)"},
      // The empty category's own line holds them already.
      {"a line of the empty category", {{"", false}}, "[Expenses] |  | -"},
  };
  // Expenses without a category are -606.70 + 6.70 - 1 = -601 and income is 100. The transfer and
  // the April entry are excluded.
  for (const TCase& c : cases) {
    ClearContext();
    TAccount& cheque = AddAccount("Cheque");
    AddTransaction(cheque, "02 Mar 2024", "cash", "", "-606.70");
    AddTransaction(cheque, "03 Mar 2024", "refund", "", "6.70");
    AddTransaction(cheque, "04 Mar 2024", "gift", "", "100", ttIncome);
    AddTransaction(cheque, "05 Mar 2024", "moved", "", "-1000", ttTransfer);
    AddTransaction(cheque, "06 Mar 2024", "late", "", "-1");
    AddTransaction(cheque, "01 Apr 2024", "next month", "", "-1");
    TransactionsChanged();
    for (const auto& [category, income] : c.Lines) AddBudgetLine(category, 2024, 3, "0", income);
    TBudgetMonth month(Global().Accounts, 2024, 3);
    month.Refresh();
    EXPECT_EQ(Shape(month), c.Shape) << c.Name;
    EXPECT_EQ(month.Lines().size(), c.Lines.size()) << c.Name;
    // Only the empty-category case has one line. That expense line absorbs the income too, -601 +
    // 100 = -501, so the income column stays 0 and no n/a rows appear.
    if (c.Lines.size() == 1) {
      EXPECT_EQ(TotalsText(month.Totals()), "0 -501 -501 / 0 0 0 / 0 -501 -501") << c.Name;
      continue;
    }
    EXPECT_EQ(month.Uncategorised().Income, Money("100")) << c.Name;
    EXPECT_EQ(month.Uncategorised().Expenses, Money("-601")) << c.Name;
    // The expense n/a row is at index 3 with no lines ([Income], (n/a), [Expenses], (n/a)) and at
    // index 5 with the two lines.
    const TBudgetMonthRow& spending = month.Rows()[c.Lines.empty() ? 3 : 5];
    ASSERT_EQ(spending.Kind, TBudgetRowKind::Uncategorised) << c.Name;
    EXPECT_EQ(spending.Line, nullptr);
    EXPECT_FALSE(spending.Income);
    EXPECT_EQ(spending.Actual, Money("-601"));
    EXPECT_EQ(spending.Budgeted, TCurrency{});
    EXPECT_EQ(spending.Difference, Money("-601"));
    EXPECT_EQ(TotalsText(month.Totals()), "100 -601 -501 / 0 0 0 / 100 -601 -501") << c.Name;
  }
}

// Dec 2026: -350.25 in categories with lines and -606.70 without a category
// gave -350.25 on the budget page and 956.95 on the reports page. The month's
// expenses and income are now the same on both, for the same accounts.
TEST_F(BudgetMonthTest, MonthsTotalsAreTheReportsFigures) {
  // Expenses are -200.25 - 150 - 500 - 106.70 = -956.95 across both accounts. The transfer of -300
  // is excluded.
  TAccount& cheque = AddAccount("Cheque");
  TAccount& card = AddAccount("Card");
  AddTransaction(cheque, "01 Dec 2026", "shop", "Food - groceries", "-200.25");
  AddTransaction(card, "02 Dec 2026", "fuel", "Car - fuel", "-150");
  AddTransaction(card, "03 Dec 2026", "cash", "", "-500");
  AddTransaction(cheque, "04 Dec 2026", "market", "", "-106.70");
  AddTransaction(cheque, "05 Dec 2026", "salary", "Income - salary", "2000", ttIncome);
  AddTransaction(cheque, "06 Dec 2026", "interest", "", "1.25", ttIncome);
  AddTransaction(cheque, "07 Dec 2026", "to savings", "", "-300", ttTransfer);
  TransactionsChanged();
  // Setting the category list makes WholeScope cover these categories.
  Global().Categories.SetLinesText("Car - fuel\r\nFood - groceries\r\nIncome - salary\r\n");
  AddBudgetLine("Income - salary", 2026, 12, "2000", true);
  AddBudgetLine("Food - groceries", 2026, 12, "250", false);
  AddBudgetLine("Car - fuel", 2026, 12, "100", false);

  TBudgetMonth month(Global().Accounts, 2026, 12);
  month.Refresh();
  const TChartScope scope = WholeScope(Global().Accounts, Global().Categories.Entries());
  const TBudgetTotals totals = month.Totals();
  EXPECT_EQ(totals.ActualExpenses, Money("-956.95"));
  EXPECT_EQ(totals.ActualExpenses.ToDouble(),
            SumByTypeOver(scope.Accounts, 2026, 12, 0, ttExpense).ToDouble());
  EXPECT_EQ(totals.ActualIncome.ToDouble(),
            SumByTypeOver(scope.Accounts, 2026, 12, 0, ttIncome).ToDouble());
  // The spending pie of the reports page shows the same 956.95.
  double pie = 0;
  // at(0) throws if the chart has no series. The slices are positive spending, hence the negation
  // below.
  for (const TChartPoint& slice : SpendingByCategory(scope, {2026, 12}).Series.at(0).Points)
    pie += slice.Value;
  EXPECT_NEAR(-totals.ActualExpenses.ToDouble(), pie, 1e-9);
}

// Salary 1000.10 + 0.20 and Interest 0.10 give 1000.40 actual income against 1000 + 0.40 budgeted,
// while budgeted expenses are 500 + 300 = 800. The expense difference is -650 + 800 = 150.
TEST_F(BudgetMonthTest, TotalsGridFollowsTheNineFormulas) {
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Mar 2024", "a", "Groceries", "-650");
  AddTransaction(cheque, "02 Mar 2024", "b", "Salary", "1000.10", ttIncome);
  AddTransaction(cheque, "03 Mar 2024", "c", "Salary", "0.20", ttIncome);
  AddTransaction(cheque, "04 Mar 2024", "d", "Interest", "0.10", ttIncome);
  TransactionsChanged();
  AddBudgetLine("Groceries", 2024, 3, "500", false);
  AddBudgetLine("Salary", 2024, 3, "1000", true);
  AddBudgetLine("Interest", 2024, 3, "0.40", true);
  AddBudgetLine("Transport", 2024, 3, "300", false);
  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  // AI 1000.40, AE -650, BI 1000.40, BE 800: the income balances exactly.
  EXPECT_EQ(TotalsText(month.Totals()), "1000.4 -650 350.4 / 1000.4 -800 200.4 / 0 150 150");
  EXPECT_EQ(TBudgetTotals::kRowCaptions[2], std::string("Difference"));
  EXPECT_EQ(TBudgetTotals::kColumnCaptions[2], std::string("Balance"));
  // Cell checks its row index and throws out_of_range past row 2.
  EXPECT_THROW(month.Totals().Cell(3, 0), std::out_of_range);
}

TEST_F(BudgetMonthTest, EmptyMonthHasZeroTotals) {
  TBudgetMonth month(Global().Accounts, 2030, 1);
  month.Refresh();
  EXPECT_EQ(TotalsText(month.Totals()), "0 0 0 / 0 0 0 / 0 0 0");
  // The month is validated at construction, so month 13 throws before any Refresh.
  EXPECT_THROW(TBudgetMonth(Global().Accounts, 2024, 13), std::invalid_argument);
  EXPECT_EQ(TBudgetMonth(Global().Accounts, 2026, 3).MonthText(), "Mar 2026");
}

// Row 0 is the [Expenses] heading and row 1 is Food, so SetBudgeted(1, ...) edits Food's Max and
// recomputes its difference, -650 + Max, and the totals.
TEST_F(BudgetMonthTest, EditingTheBudgetedCellUpdatesDifferenceAndTotals) {
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Mar 2024", "a", "Food", "-650");
  TransactionsChanged();
  TBudget& food = AddBudgetLine("Food", 2024, 3, "0", false);
  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  struct TCase {
    const char* Typed;
    const char* Max;
    const char* Difference;
  };
  // Grouped text such as "1,000.5" parses to 1000.5, while text that does not parse sets 0, so the
  // difference falls back to -650.
  for (const TCase& c : {TCase{"5", "5", "-645"}, TCase{"50", "50", "-600"},
                         TCase{"1,000.5", "1000.5", "350.5"}, TCase{"abc", "0", "-650"}}) {
    month.SetBudgeted(1, c.Typed);
    EXPECT_EQ(food.FieldAt(TBudget::fMax)->AsCurrency(), Money(c.Max)) << c.Typed;
    EXPECT_EQ(month.Rows()[1].Difference, Money(c.Difference)) << c.Typed;
    EXPECT_EQ(month.Totals().Cell(2, 1), Money(c.Difference)) << c.Typed;
  }
  // Indices of a section row or past the end change nothing. Max stays 0 from the "abc" case.
  month.SetBudgeted(0, "99");  // the section row: nothing to edit
  month.SetBudgeted(7, "99");
  EXPECT_EQ(food.FieldAt(TBudget::fMax)->AsCurrency(), TCurrency{});
}

// February's Actual is recomputed from its transactions, -300 - 20.50 = -320.50, despite the stale
// -99. The copy then sets March's budget to the positive 320.50.
TEST_F(BudgetMonthTest, CopiesLastMonthsActualAsAPositiveBudget) {
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "10 Dec 2023", "shop", "Food", "-75");
  AddTransaction(cheque, "03 Feb 2024", "shop", "Food", "-300");
  AddTransaction(cheque, "04 Feb 2024", "market", "Food", "-20.50");
  TransactionsChanged();
  // Stale figures from when those months were last shown.
  TBudget& february = AddBudgetLine("Food", 2024, 2, "0", false, "-99");
  AddBudgetLine("Food", 2023, 12, "0", false, "0");
  AddBudgetLine("Food", 2024, 3, "0", false);
  AddBudgetLine("Food", 2024, 1, "0", false);
  AddBudgetLine("Fuel", 2024, 3, "10", false);
  TBudgetMonth march(Global().Accounts, 2024, 3);
  march.Refresh();
  ASSERT_EQ(Shape(march), "[Expenses] | Food | Fuel | -");
  EXPECT_TRUE(march.CopyActualFromLastMonth(1));
  EXPECT_EQ(march.Rows()[1].Budgeted, Money("320.50"));
  EXPECT_EQ(february.FieldAt(TBudget::fActual)->AsCurrency(), Money("-320.50"));
  // The copy fails without a line of the same category in the previous month, and also on a
  // section row.
  EXPECT_FALSE(march.CopyActualFromLastMonth(2));  // no Fuel line in February
  EXPECT_EQ(march.Rows()[2].Budgeted, Money("10"));
  EXPECT_FALSE(march.CopyActualFromLastMonth(0));

  // January copies December 2023, crossing the year, and again ignores a stale stored 0 in favour
  // of 75.
  TBudgetMonth january(Global().Accounts, 2024, 1);
  january.Refresh();
  EXPECT_TRUE(january.CopyActualFromLastMonth(1));
  EXPECT_EQ(january.Rows()[1].Budgeted, Money("75"));
}

// Bonus moves to a new Income section, and the Expenses section loses its "-" row now that both
// sections hold lines.
TEST_F(BudgetMonthTest, ChangeTypeMovesTheLineToTheOtherSection) {
  AddBudgetLine("Bonus", 2024, 3, "0", false);
  AddBudgetLine("Rent", 2024, 3, "0", false);
  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  month.ChangeType(1);
  EXPECT_EQ(Shape(month), "[Income] | Bonus | [Expenses] | Rent");
}

// A zero date builds a line for each listed category and drops the month's old line. Salary lands
// under Income and takes the 900 paid in.
TEST_F(BudgetMonthTest, CreateBudgetReplacesTheMonthsLines) {
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Mar 2024", "pay", "Salary", "900", ttIncome);
  TransactionsChanged();
  Global().Categories.SetLinesText("Food\r\nSalary\r\nRent\r\n");
  AddBudgetLine("Food", 2024, 2, "400", true);
  AddBudgetLine("Rent", 2024, 2, "800", false);
  AddBudgetLine("Old", 2024, 3, "5", false);

  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  EXPECT_EQ(month.CreateBudget(0), 3);
  EXPECT_EQ(Shape(month), "[Income] | Salary | [Expenses] | Food | Rent");
  EXPECT_EQ(month.Rows()[1].Actual, Money("900"));

  // Copying February gives Food its income type and 400 and Rent its 800, and Salary still gets a
  // line, for three in all.
  EXPECT_EQ(month.CreateBudget(EncodeDate(2024, 2, 1)), 3);
  EXPECT_EQ(Shape(month), "[Income] | Food | Salary | [Expenses] | Rent");
  EXPECT_EQ(month.Rows()[1].Budgeted, Money("400"));
  EXPECT_EQ(month.Rows()[4].Budgeted, Money("800"));
}

// Copying a month onto itself keeps Food's 450.25 and Salary's 1000. "Not a category" is not in
// the list and gets no copy, and Rent is added with nothing budgeted.
TEST_F(BudgetMonthTest, CopyingTheDisplayedMonthOntoItselfKeepsItsAmounts) {
  Global().Categories.SetLinesText("Food\r\nSalary\r\nRent\r\n");
  TBudget& food = AddBudgetLine("Food", 2024, 3, "450.25", false);
  TBudget& salary = AddBudgetLine("Salary", 2024, 3, "1000", true);
  TBudget& dropped = AddBudgetLine("Not a category", 2024, 3, "12", false);

  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  EXPECT_EQ(month.CreateBudget(EncodeDate(2024, 3, 1)), 3);
  EXPECT_EQ(Shape(month), "[Income] | Salary | [Expenses] | Food | Rent");
  EXPECT_EQ(month.Rows()[1].Budgeted, Money("1000"));
  EXPECT_EQ(month.Rows()[3].Budgeted, Money("450.25"));
  EXPECT_EQ(month.Rows()[4].Budgeted, TCurrency{});
  // The old lines are replaced by the copies, not kept beside them.
  for (const TBudget* old : {&food, &salary, &dropped}) EXPECT_TRUE(old->Deleted);
  // New copies receive fresh IDs of 38 characters, the same length AddLine gives.
  EXPECT_EQ(month.Rows()[1].Line->FieldAt(TBudget::fBudgetID)->AsString().size(), 38u);
}

// For a date in January 2026 the sources are 2024 to 2026. Each year holds twelve first-of-month
// dates.
TEST_F(BudgetMonthTest, CopySourcesAreThreeYearsOfMonths) {
  const std::vector<TBudgetSourceYear> years = CopySourceYears(EncodeDate(2026, 1, 31));
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0].Year, 2024);
  EXPECT_EQ(years[2].Year, 2026);
  for (const TBudgetSourceYear& year : years) ASSERT_EQ(year.Months.size(), 12u);
  EXPECT_EQ(FormatDisplayDate(years[0].Months[0]), "01 Jan 2024");
  EXPECT_EQ(FormatDisplayDate(years[2].Months[11]), "01 Dec 2026");
}

// Food was used this month but has no line, so it is an addition. Travel has budget 0 and no
// spending, so it is a removal. Rent has both and stays.
TEST_F(BudgetMonthTest, SynchroniseAddsUsedCategoriesAndRemovesEmptyLines) {
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Mar 2024", "shop", "Food", "-50");
  AddTransaction(cheque, "02 Mar 2024", "rent", "Rent", "-800");
  TransactionsChanged();
  Global().Categories.SetLinesText("Food\r\nRent\r\nTravel\r\n");
  AddBudgetLine("Rent", 2024, 3, "800", false);
  TBudget& empty = AddBudgetLine("Travel", 2024, 3, "0", false);

  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  // Planning changes nothing; it says what Synchronise is about to do.
  const TBudgetSyncPlan plan = month.PlanSynchronise();
  EXPECT_EQ(plan.Additions, std::vector<std::string>{"Food"});
  EXPECT_EQ(plan.Removals, std::vector<TBudget*>{&empty});
  EXPECT_FALSE(empty.Deleted);
  EXPECT_EQ(Shape(month), "[Expenses] | Rent | Travel | -");
  EXPECT_EQ(month.SyncQuestion(plan),
            "Remove 1 budget line with no amount and no spending from Mar 2024?\r\n\r\n"
            "Travel.\r\n\r\nLines for 1 category used this month are added as well.\r\n\r\n"
            "No leaves the budget as it is.");
  // Synchronise applies the plan: Food gains a line showing its -50 and Travel is marked deleted.
  const TBudgetSyncResult result = month.Synchronise();
  EXPECT_EQ(result.Added, 1);
  EXPECT_EQ(result.Removed, 1);
  EXPECT_TRUE(empty.Deleted);
  EXPECT_EQ(Shape(month), "[Expenses] | Food | Rent | -");
  EXPECT_EQ(month.Rows()[1].Actual, Money("-50"));
  EXPECT_EQ(TBudgetMonth::SyncReport(result),
            "Report\r\n\r\nThe following actions has occured\r\n\r\n"
            "1 Item(s) was added\r\n1 Item(s) was removed\r\n");

  // After one round nothing is left to add or remove, so the question and report are both empty
  // strings.
  EXPECT_EQ(month.SyncQuestion(month.PlanSynchronise()), "");  // nothing to remove: no question
  const TBudgetSyncResult again = month.Synchronise();
  EXPECT_EQ(again.Added + again.Removed, 0);
  EXPECT_EQ(TBudgetMonth::SyncReport(again), "");
}

// A category the month's money came in under is added as income, so that
// the totals do not count it as spending.
TEST_F(BudgetMonthTest, SynchroniseAddsACategoryOfMoneyInAsIncome) {
  // No type is passed for either transaction; the bonus's positive amount is what marks its
  // category as income.
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Mar 2024", "bonus", "Income - bonus", "50");
  AddTransaction(cheque, "02 Mar 2024", "shop", "Food", "-20");
  TransactionsChanged();
  Global().Categories.SetLinesText("Food\r\nIncome - bonus\r\n");
  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  month.Synchronise();
  EXPECT_EQ(Shape(month), "[Income] | Income - bonus | [Expenses] | Food");
  // Row 0 column 0 is actual income and column 1 is actual expenses, so the 50 is kept out of
  // spending.
  EXPECT_EQ(month.Totals().Cell(0, 0), TMoneySum(Money("50")));
  EXPECT_EQ(month.Totals().Cell(0, 1), TMoneySum(Money("-20")));
}

// A new budget of 65 categories, 62 of them unused: the question gives the
// count, the kind of line and the first few names.
TEST_F(BudgetMonthTest, SyncQuestionCountsAndNamesTheLinesToRemove) {
  // The empty-category -606.70 shows as an (n/a) row after Synchronise and is not an addition.
  TAccount& cheque = AddAccount("Cheque");
  AddTransaction(cheque, "01 Dec 2026", "shop", "A used", "-50");
  AddTransaction(cheque, "02 Dec 2026", "cash", "", "-606.70");
  TransactionsChanged();
  AddBudgetLine("A used", 2026, 12, "0", false);
  AddBudgetLine("B planned", 2026, 12, "20", false);
  // Numbers 10 to 72 are all two digits, so the names sort the same alphabetically and
  // numerically, making "Unused 10" to "Unused 14" the first five named. Sixty-three lines minus
  // the five named leaves 58 more.
  for (int i = 10; i < 73; ++i) AddBudgetLine("Unused " + std::to_string(i), 2026, 12, "0", false);
  TBudgetMonth month(Global().Accounts, 2026, 12);
  month.Refresh();
  const TBudgetSyncPlan plan = month.PlanSynchronise();
  EXPECT_TRUE(plan.Additions.empty());
  ASSERT_EQ(plan.Removals.size(), 63u);
  EXPECT_EQ(month.SyncQuestion(plan),
            "Remove 63 budget lines with no amount and no spending from Dec 2026?\r\n\r\n"
            "Unused 10, Unused 11, Unused 12, Unused 13, Unused 14 and 58 more.\r\n\r\n"
            "No leaves the budget as it is.");
  EXPECT_EQ(month.Lines().size(), 65u);  // nothing removed by asking
  // A used has spending and B planned has a budget of 20, so both survive and the 63 unused lines
  // go.
  const TBudgetSyncResult result = month.Synchronise();
  EXPECT_EQ(result.Removed, 63);
  EXPECT_EQ(Shape(month), "[Expenses] | A used | B planned | (n/a) | -");
}

// AddLine joins the two parts with " - " and adds the result to the category list as well as to
// the month. The income flag places it under Income.
TEST_F(BudgetMonthTest, AddLineJoinsTheCategoryAndListsIt) {
  TBudgetMonth month(Global().Accounts, 2024, 3);
  month.Refresh();
  TBudget* line = month.AddLine("Car", "fuel", true);
  EXPECT_EQ(line->FieldAt(TBudget::fCategoryName)->AsString(), "Car - fuel");
  EXPECT_EQ(line->FieldAt(TBudget::fBudgetID)->AsString().size(), 38u);
  EXPECT_EQ(Shape(month), "[Income] | Car - fuel | -");
  EXPECT_EQ(month.ListedCategories(), "Car - fuel\r\n");
  EXPECT_GE(Global().Categories.IndexOf("Car - fuel"), 0);
}

// Two accounts may bring one category a month past what one amount can
// hold: its "Actual" (and a Difference past the range) shows as "past range"
// on the page and in both documents, never as the range's end; the line
// keeps it blank rather than cut, and the totals stay exact.
TEST_F(BudgetMonthTest, AnActualPastTheRangeShowsAsSuchAndTotalsStayExact) {
  struct TCase {
    const char* Name;
    const char* Category;  // of both transactions; "" for none, and no line
    const char* Amount;    // of each
    int Type;
    const char* Max;
    const char* Actual;  // as shown
    const char* Difference;
    const char* Totals;
  };
  const TCase cases[] = {
      {"income", "Salary", "900000000000000", ttIncome, "0", "past range", "past range",
       "1800000000000000 0 1800000000000000 / 0 0 0 / 1800000000000000 0 1800000000000000"},
      {"expenses, the difference within the range", "Food", "-900000000000000", ttExpense,
       "900000000000000", "past range", "-900,000,000,000,000.00",
       "0 -1800000000000000 -1800000000000000 / 0 -900000000000000 -900000000000000 / "
       "0 -900000000000000 -900000000000000"},
      {"without a category", "", "900000000000000", ttIncome, "0", "past range", "past range",
       "1800000000000000 0 1800000000000000 / 0 0 0 / 1800000000000000 0 1800000000000000"},
  };
  // Each of two accounts brings 900,000,000,000,000, making 1,800,000,000,000,000, beyond
  // TCurrency's largest value of about 922,337,203,685,477.58. For expenses the difference,
  // -1.8e15 + 0.9e15, fits again and prints normally.
  TMemoryPreferenceStore preferences;
  TNumberFormat format(preferences);
  for (const TCase& c : cases) {
    ClearContext();
    AddTransaction(AddAccount("Cheque"), "05 Mar 2024", "a", c.Category, c.Amount, c.Type);
    AddTransaction(AddAccount("Card"), "06 Mar 2024", "b", c.Category, c.Amount, c.Type);
    TransactionsChanged();
    // An empty category means no budget line, so row 1 is then the income n/a row.
    const bool line = *c.Category != 0;
    if (line) AddBudgetLine(c.Category, 2024, 3, c.Max, c.Type == ttIncome);
    TBudgetMonth month(Global().Accounts, 2024, 3);
    month.Refresh();
    ASSERT_GE(month.Rows().size(), 2u) << c.Name;
    const TBudgetMonthRow& row = month.Rows()[1];
    EXPECT_EQ(SumText(row.Actual, format), c.Actual) << c.Name;
    EXPECT_EQ(SumText(row.Difference, format), c.Difference) << c.Name;
    EXPECT_EQ(TotalsText(month.Totals()), c.Totals) << c.Name;
    const std::string csv = BudgetCsv(month.Lines(), month.Uncategorised(), format);
    EXPECT_NE(csv.find(",\"past range\","), std::string::npos) << c.Name << csv;
    const std::string html = BudgetHtml(month.Lines(), month.Uncategorised(), 2024, 3, format);
    EXPECT_NE(html.find("past range"), std::string::npos) << c.Name;
    // Formatting keeps the totals' full 1,800,000,000,000,000.00 digits in the HTML.
    EXPECT_NE(html.find("800,000,000,000,000.00"), std::string::npos) << c.Name;
    EXPECT_EQ((csv + html).find("922,337"), std::string::npos) << c.Name;
    if (!line) continue;
    // The stored Actual is left null instead of being cut to the range.
    EXPECT_TRUE(row.Line->FieldAt(TBudget::fActual)->HeldValue().IsNull()) << c.Name;
    // Not empty: Synchronise keeps it.
    EXPECT_TRUE(month.PlanSynchronise().Removals.empty()) << c.Name;
    // "Max" cannot hold last month's sum: nothing is copied.
    AddBudgetLine(c.Category, 2024, 4, "7", c.Type == ttIncome);
    TBudgetMonth april(Global().Accounts, 2024, 4);
    april.Refresh();
    EXPECT_FALSE(april.CopyActualFromLastMonth(1)) << c.Name;
    EXPECT_EQ(april.Rows()[1].Budgeted, Money("7")) << c.Name;
  }
}

}  // namespace
}  // namespace tf
