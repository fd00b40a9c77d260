/*
 * Tests how a category decides a transaction's type. IsIncomeCategory counts a category as income
 * when its main part is Income, or when its newest live budget line is marked income. Using
 * "Income - bonus" as the income case, the later tests check the type TypeForCategory suggests,
 * when CategoryTypeNote warns, and, through TypeFollowsCategory, which rows are still new enough
 * for a suggestion. Budget lines come from the fixture's helper, one per call.
 */
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "model/Budget.h"
#include "workspace/CategoryType.h"

namespace tf::testing {
namespace {

struct CategoryTypeTest : WorkspaceTest {
  // Each call appends one line, so the lines are numbered in call order: BudgetAt(4) below is the
  // fifth, the Savings line.
  void Budget(const std::string& category, int year, int month, bool income) {
    TBudget* line = Root().BudgetTable()->NewBudget();
    line->FieldAt(TBudget::fCategoryName)->SetValue(TVariant::String(category));
    line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(year));
    line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(month));
    line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(income));
  }
};

// Income by its main category, or by the budget's newest month for it.
TEST_F(CategoryTypeTest, AnIncomeCategoryIsUnderIncomeOrBudgetedAsIncome) {
  Budget("Other - gifts", 2026, 11, false);
  Budget("Other - gifts", 2026, 12, true);  // the newest month decides
  Budget("Home - rent", 2027, 1, false);
  Budget("Home - rent", 2026, 5, true);
  Budget("Savings - interest", 2026, 1, true);
  // Deleting the only Savings line leaves that category with no live budget to make it income.
  Root().BudgetTable()->BudgetAt(4)->Deleted = true;
  const struct {
    const char* category;
    bool income;
  } cases[] = {
      {"Income - bonus", true},      {"income - paycheck", true},
      {" Income - ", true},          {"Income", true},
      {"Other - gifts", true},       {"Home - rent", false},
      {"Food - groceries", false},   {"Incomes - x", false},
      {"Savings - interest", false}, {"", false},
  };
  // For Home - rent, January 2027 is newer than May 2026 despite its smaller month, so the year
  // counts first and the expense line wins. "Incomes - x" fails because the whole main must match,
  // not a prefix. " Income - " and "income" show that trimming is done and letter case is ignored.
  for (const auto& c : cases)
    EXPECT_EQ(IsIncomeCategory(Root(), c.category), c.income) << c.category;
}

TEST_F(CategoryTypeTest, AnIncomeCategorySuggestsIncomeAndTransfersStay) {
  // An income category turns only an expense into income, while any other category returns the
  // type it was given. Transfers and deposits are never changed.
  EXPECT_EQ(TypeForCategory(Root(), "Income - bonus", ttExpense), ttIncome);
  EXPECT_EQ(TypeForCategory(Root(), "Income - bonus", ttIncome), ttIncome);
  // Back to where the dialog started once the category is no income.
  EXPECT_EQ(TypeForCategory(Root(), "Food - groceries", ttExpense), ttExpense);
  EXPECT_EQ(TypeForCategory(Root(), "Food - groceries", ttIncome), ttIncome);
  EXPECT_EQ(TypeForCategory(Root(), "", ttExpense), ttExpense);
  EXPECT_EQ(TypeForCategory(Root(), "Income - bonus", ttTransfer), ttTransfer);
  EXPECT_EQ(TypeForCategory(Root(), "Income - bonus", ttDeposit), ttDeposit);
}

// Only a row nothing was entered into yet: an entry, an import or a copy
// has its type.
TEST_F(CategoryTypeTest, TheTypeOfANewRowFollowsItsCategory) {
  TAccount* account = AddAccount("Cheque", "{A}");
  // Only a row whose text is blank or whitespace and whose amount is exactly zero follows its
  // category; an amount of -0.01 already counts as entered.
  EXPECT_TRUE(TypeFollowsCategory(*AddTransaction(*account, "01 Mar 2010", "", 0)));
  EXPECT_TRUE(TypeFollowsCategory(*AddTransaction(*account, "01 Mar 2010", "  ", 0)));
  EXPECT_FALSE(TypeFollowsCategory(*AddTransaction(*account, "01 Mar 2010", "Refund", 0)));
  EXPECT_FALSE(TypeFollowsCategory(*AddTransaction(*account, "01 Mar 2010", "", -0.01)));
  EXPECT_FALSE(TypeFollowsCategory(*AddTransaction(*account, "01 Mar 2010", "", 12.5)));
}

TEST_F(CategoryTypeTest, AKeptMismatchHasANote) {
  // A note appears only when money in meets a non-income category or money out meets an income
  // one. No category, a transfer or a deposit gives none.
  EXPECT_EQ(CategoryTypeNote(Root(), "Food - groceries", ttIncome),
            "Money in, filed under a spending category: a refund?");
  EXPECT_EQ(CategoryTypeNote(Root(), "Income - bonus", ttExpense),
            "Money out, filed under an income category.");
  EXPECT_EQ(CategoryTypeNote(Root(), "Food - groceries", ttExpense), "");
  EXPECT_EQ(CategoryTypeNote(Root(), "Income - bonus", ttIncome), "");
  EXPECT_EQ(CategoryTypeNote(Root(), "", ttIncome), "");
  EXPECT_EQ(CategoryTypeNote(Root(), "Income - bonus", ttTransfer), "");
  EXPECT_EQ(CategoryTypeNote(Root(), "Food - groceries", ttDeposit), "");
}

}  // namespace
}  // namespace tf::testing
