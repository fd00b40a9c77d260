/*
 * Exercises the budget table of the model: adding budget lines, their sort order, the remaining
 * amount of a line, lookup by month and category, ID assignment, and CreateMonth. Each test builds
 * lines through the fixture's Line helper on the root's table and reads fields back through
 * FieldAt. CreateMonth is checked for making one line per category in the month it is given and
 * for copying limits from a matching line of a source month. Its income flag comes from that
 * month's transaction sums, or, when the month has no transactions yet, from the month before by
 * transaction type.
 */
#include <gtest/gtest.h>

#include <map>

#include "ModelFixtures.h"

namespace tf::testing {
namespace {

class BudgetTest : public ModelTest {
 protected:
  TBudget& Budgets() { return *Root().BudgetTable(); }
  // Adds a fresh line to the table and sets its category, year, month and income flag; limits and
  // actual amount stay as the table gives them, so tests that need them set fMax or fActual
  // afterwards.
  TBudget* Line(const std::string& category, int year, int month, bool income = false) {
    TBudget* line = Budgets().NewBudget();
    SetText(*line, TBudget::fCategoryName, category);
    line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(year));
    line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(month));
    line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(income));
    return line;
  }
};

// Expected order traced: the December 2023 line precedes every March 2024 line; within March the
// income line "Zed" comes first despite its name, and the expense lines follow as A, b, c.
TEST_F(BudgetTest, SortsByMonthThenIncomeFirstThenCategory) {
  Line("b", 2024, 3);
  Line("Zed", 2024, 3, true);
  Line("A", 2024, 3);
  Line("Food", 2023, 12);
  Line("c", 2024, 3);
  Budgets().SortBudgets();
  std::string order;
  for (int i = 0; i < Budgets().RowCount(); ++i)
    order += Budgets().BudgetAt(i)->FieldAt(TBudget::fCategoryName)->AsString() + " ";
  EXPECT_EQ(order, "Food Zed A b c ");
}

// For an expense line the remaining amount is Max plus Actual, with spending negative: 500 + -120
// = 380, and a refund of 40 leaves 460. For an income line it is Actual minus Max: 1200 - 1000 =
// 200, and 800 - 1000 = -200.
TEST_F(BudgetTest, Remaining) {
  struct TCase {
    bool Income;
    double Max, Actual, Remaining;
  };
  // The last case compares 0.1 and -0.3 exactly against -0.2, which plain double addition does not
  // produce, so Remaining has to return exactly the double -0.2 here.
  const TCase cases[] = {
      {false, 500, -120, 380},  {false, 500, -650, -150}, {false, 500, 40, 460},
      {false, 500, 0, 500},     {true, 1000, 1200, 200},  {true, 1000, 800, -200},
      {false, 0.1, -0.3, -0.2},
  };
  for (const TCase& c : cases) {
    TBudget* line = Line("x", 2024, 1, c.Income);
    line->FieldAt(TBudget::fMax)->SetValue(Money(c.Max));
    line->FieldAt(TBudget::fActual)->SetValue(Money(c.Actual));
    // The streamed values name the failing case in the test output.
    EXPECT_EQ(line->Remaining(), c.Remaining) << c.Income << " " << c.Max << " " << c.Actual;
  }
}

// A deleted line with the same key is skipped in favour of the live one. The category must match
// in letter case and the month must match, and once every matching line is deleted the lookup
// gives null.
TEST_F(BudgetTest, FindBudgetSkipsDeletedLinesAndComparesExactly) {
  TBudget* deleted = Line("Food", 2024, 3);
  deleted->Deleted = true;
  TBudget* live = Line("Food", 2024, 3);
  EXPECT_EQ(Budgets().FindBudget(2024, 3, "Food"), live);
  EXPECT_EQ(Budgets().FindBudget(2024, 3, "food"), nullptr);
  EXPECT_EQ(Budgets().FindBudget(2024, 4, "Food"), nullptr);
  live->Deleted = true;
  EXPECT_EQ(Budgets().FindBudget(2024, 3, "Food"), nullptr);
}

// The first call fills the empty ID with a 38-character text; the second call finds it set and
// leaves it unchanged.
TEST_F(BudgetTest, AssignNewIdOnlyWhenEmpty) {
  TBudget* line = Line("Food", 2024, 3);
  line->AssignNewId();
  const std::string id = line->FieldAt(TBudget::fBudgetID)->AsString();
  EXPECT_EQ(id.size(), 38u);
  line->AssignNewId();
  EXPECT_EQ(line->FieldAt(TBudget::fBudgetID)->AsString(), id);
}

TEST_F(BudgetTest, CreateMonthOneLinePerCategoryWithIncomeFromTheSums) {
  for (const char* category : {"Salary", "Food", "Refunds"}) Global().Categories.Add(category);
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"05 Mar 2024", 2000, ttIncome, "Salary"});
  AddTransaction(*a, {"06 Mar 2024", -80, ttExpense, "Food"});
  AddTransaction(*a, {"07 Mar 2024", 30, ttExpense, "Refunds"});
  AddTransaction(*a, {"08 Feb 2024", 5000, ttIncome, "Food"});
  TBudget* source = Line("Refunds", 2024, 2);  // says expense: it wins over the sum
  // These limits, 10 and 50, are what the new March Refunds line is expected to copy.
  source->FieldAt(TBudget::fMin)->SetValue(Money(10));
  source->FieldAt(TBudget::fMax)->SetValue(Money(50));
  // The month index is rebuilt after all transactions are in place and before CreateMonth reads
  // them.
  Global().BuildMonthIndex(true);

  // The first date selects March 2024 by its month and the second selects February as the month to
  // copy from; the result 3 counts the lines created, one per category.
  EXPECT_EQ(Budgets().CreateMonth(EncodeDate(2024, 3, 15), EncodeDate(2024, 2, 1)), 3);
  // Four rows: the February source line plus the three new March lines.
  ASSERT_EQ(Budgets().RowCount(), 4);
  // Food is expense because March sums to -80, and February's +5000 income is not looked at.
  // Salary is income from its +2000. Refunds sums to +30 yet stays expense with limits 10 and 50,
  // because the February line decides; the others get zero limits.
  const struct {
    const char* Category;
    bool Income;
    double Min, Max;
  } expected[] = {{"Food", false, 0, 0}, {"Refunds", false, 10, 50}, {"Salary", true, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    // Index 0 holds the February source line, so the new lines start at 1, in category order.
    const TBudget* line = Budgets().BudgetAt(i + 1);
    EXPECT_EQ(line->FieldAt(TBudget::fCategoryName)->AsString(), expected[i].Category);
    EXPECT_EQ(line->FieldAt(TBudget::fYear)->AsInteger(), 2024);
    EXPECT_EQ(line->FieldAt(TBudget::fMonth)->AsInteger(), 3);
    EXPECT_EQ(line->FieldAt(TBudget::fIncome)->AsBool(), expected[i].Income) << i;
    EXPECT_EQ(MoneyOf(*line, TBudget::fMin), expected[i].Min) << i;
    EXPECT_EQ(MoneyOf(*line, TBudget::fMax), expected[i].Max) << i;
    EXPECT_EQ(line->FieldAt(TBudget::fBudgetID)->AsString().size(), 38u);
  }
}

// A month without transactions yet takes income from the month before, by
// the transactions' types: Income and Deposit against Expense and Transfer.
TEST_F(BudgetTest, CreateMonthTakesIncomeFromTheMonthBeforeByType) {
  for (const char* category : {"Salary", "Interest", "Food", "Refunds", "Mixed", "Unused"})
    Global().Categories.Add(category);
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"25 Dec 2023", 2000, ttIncome, "Salary"});
  AddTransaction(*a, {"27 Dec 2023", 5, ttDeposit, "Interest"});
  AddTransaction(*a, {"06 Dec 2023", -80, ttExpense, "Food"});
  AddTransaction(*a, {"07 Dec 2023", 30, ttExpense, "Refunds"});
  AddTransaction(*a, {"08 Dec 2023", 100, ttIncome, "Mixed"});
  AddTransaction(*a, {"09 Dec 2023", -300, ttTransfer, "Mixed"});
  AddTransaction(*a, {"10 Nov 2023", 900, ttIncome, "Food"});
  Global().BuildMonthIndex(true);

  // January 2024 has no transactions, so each flag comes from December 2023 by type. Salary
  // (Income) and Interest (Deposit) are income; Food is expense, and so is Refunds despite its
  // +30. Mixed, with an Income of 100 and a Transfer of -300, is expense, and Unused, with no
  // December rows, is expense. November's income on Food is not looked at, and the result 6 is one
  // line per category.
  EXPECT_EQ(Budgets().CreateMonth(EncodeDate(2024, 1, 1), 0), 6);
  std::map<std::string, bool> income;
  for (int i = 0; i < Budgets().RowCount(); ++i) {
    const TBudget* line = Budgets().BudgetAt(i);
    income[line->FieldAt(TBudget::fCategoryName)->AsString()] =
        line->FieldAt(TBudget::fIncome)->AsBool();
  }
  EXPECT_EQ(income, (std::map<std::string, bool>{{"Food", false},
                                                 {"Interest", true},
                                                 {"Mixed", false},
                                                 {"Refunds", false},
                                                 {"Salary", true},
                                                 {"Unused", false}}));
}

TEST_F(BudgetTest, CreateMonthWithoutCopyAndWithoutCategories) {
  // With no categories nothing is made and the result is 0.
  EXPECT_EQ(Budgets().CreateMonth(EncodeDate(2024, 3, 1), 0), 0);
  Global().Categories.Add("Refunds");
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"07 Mar 2024", 30, ttExpense, "Refunds"});
  // March has its own +30 Refunds row, so the sum decides and the line is income even though the
  // row's type is Expense, the opposite of the previous test.
  EXPECT_EQ(Budgets().CreateMonth(EncodeDate(2024, 3, 1), 0), 1);
  EXPECT_TRUE(Budgets().BudgetAt(0)->FieldAt(TBudget::fIncome)->AsBool());
}

}  // namespace
}  // namespace tf::testing
