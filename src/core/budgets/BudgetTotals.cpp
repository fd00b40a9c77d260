/*
 * Sums budget lines into income and expense totals, and works out a line's Difference and the 3 by
 * 3 totals grid. BudgetTotalsOf passes each line, then the uncategorised sums, through the Add
 * overloads, which all end in the three-argument Add that picks the income or the expense pair.
 * Cell rebuilds the grid from the four sums on each call.
 */
#include "budgets/BudgetTotals.h"

#include <stdexcept>

#include "model/Budget.h"

namespace tf {

TMoneySum BudgetDifference(bool income, const TMoneySum& actual, TCurrency budgeted) {
  if (income) return actual - budgeted;
  const TMoneySum plan = budgeted;
  // An expense gives the same Difference whichever sign its actual is stored with: budgeted 500
  // with actual 120 or -120 gives 380 either way.
  return TMoneySum{} < actual ? plan - actual : plan + actual;
}

void TBudgetTotals::Add(const TBudget& line) {
  Add(line.FieldAt(TBudget::fIncome)->AsBool(), line.ActualExact(),
      line.FieldAt(TBudget::fMax)->AsCurrency());
}

void TBudgetTotals::Add(const TBudgetUncategorised& uncategorised) {
  Add(true, uncategorised.Income, TCurrency{});
  Add(false, uncategorised.Expenses, TCurrency{});
}

void TBudgetTotals::Add(bool income, const TMoneySum& actual, TCurrency budgeted) {
  if (income) {
    ActualIncome.Add(actual);
    BudgetedIncome.Add(budgeted);
  } else {
    ActualExpenses.Add(actual);
    BudgetedExpenses.Add(budgeted);
  }
}

TMoneySum TBudgetTotals::Cell(int row, int column) const {
  const TMoneySum ai = ActualIncome, ae = ActualExpenses, bi = BudgetedIncome,
                  be = BudgetedExpenses;
  // With AI 900, AE -300, BI 1000 and BE 400, the Difference row reads -100, 100 and 0.
  const TMoneySum cells[3][3] = {
      {ai, ae, ai + ae},
      {bi, -be, bi - be},
      {ai - bi, be + ae, (ai + ae) - (bi - be)},
  };
  if (row < 0 || row > 2 || column < 0 || column > 2) {
    throw std::out_of_range("The budget totals have three rows and three columns.");
  }
  return cells[row][column];
}

TBudgetTotals BudgetTotalsOf(const std::vector<TBudget*>& lines,
                             const TBudgetUncategorised& uncategorised) {
  TBudgetTotals totals;
  for (const TBudget* line : lines) totals.Add(*line);
  totals.Add(uncategorised);
  return totals;
}

}  // namespace tf
