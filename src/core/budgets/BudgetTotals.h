// The totals of a budget month: actual and budgeted sums of the income and
// the expense lines, and the 3 by 3 grid of figures the budget page and the
// budget document show below the lines.
#pragma once

#include <vector>

#include "model/MoneySum.h"

namespace tf {

class TBudget;

// The month's transactions without a category, by type. The budget lists
// each sum not 0 as an "n/a" line at the end of its section (nothing
// budgeted), so that its totals hold the whole month as the reports do.
struct TBudgetUncategorised {
  static constexpr const char* kCaption = "n/a";
  // Exact: a month's sum may lie past what one amount can hold.
  TMoneySum Income;    // income transactions
  TMoneySum Expenses;  // expense transactions
};

// The Difference of a line: Actual - Budgeted for income; for an expense
// Budgeted + Actual, or Budgeted - Actual when the actual is above 0.
TMoneySum BudgetDifference(bool income, const TMoneySum& actual, TCurrency budgeted);

struct TBudgetTotals {
  static constexpr const char* kRowCaptions[3] = {"Actual", "Budgeted", "Difference"};
  static constexpr const char* kColumnCaptions[3] = {"Income", "Expenses", "Balance"};

  // Exact however many lines there are, past the range of one amount too.
  TMoneySum ActualIncome, ActualExpenses;      // AI, AE: sums of "Actual"
  TMoneySum BudgetedIncome, BudgetedExpenses;  // BI, BE: sums of "Max", as entered

  // Adds a line's "Actual" and "Max" to the income or the expense sums.
  void Add(const TBudget& line);
  void Add(bool income, const TMoneySum& actual, TCurrency budgeted);
  // The "n/a" lines: actual amounts with nothing budgeted.
  void Add(const TBudgetUncategorised& uncategorised);

  // Row 0 Actual, 1 Budgeted, 2 Difference; column 0 Income, 1 Expenses,
  // 2 Balance. Budgeted expenses are shown negated, like the expense actuals.
  TMoneySum Cell(int row, int column) const;
};

TBudgetTotals BudgetTotalsOf(const std::vector<TBudget*>& lines,
                             const TBudgetUncategorised& uncategorised = {});

}  // namespace tf
