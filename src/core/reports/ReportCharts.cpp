/*
 * Builds the point series of the report charts from a scope of accounts and categories. Every
 * figure comes from summing account transaction tables, either per transaction type through
 * SumByTypeOver or per category selector through SumSelectors. The pie helpers turn those sums
 * into slices and drop zeros. Month arithmetic goes through StepMonth on a single month index, so
 * charts that cross a year boundary need no special case. Expense and transfer sums pass through
 * Negated wherever a chart draws them as upward bars or positive lines.
 */
#include "reports/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "base/CategoryList.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf {
namespace {

const char* const kLongMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// Money out as a positive figure; 0 stays 0 rather than -0.
double Negated(double value) {
  return value == 0 ? 0 : -value;
}

// An account counts only when it is non-null and not flagged Deleted; every summing helper here
// filters through this.
bool Counts(const TAccount* account) {
  return account != nullptr && !account->Deleted;
}

// The sums of every selector over the counted accounts, one pass per account.
std::vector<TMoneySum> SumSelectors(const std::vector<const TAccount*>& accounts,
                                    TChartPeriod period, int type,
                                    const std::vector<std::string>& selectors, bool mainOnly) {
  // One accumulator per selector, in selector order, so result i always belongs to selectors[i],
  // and all stay empty when no account counts.
  std::vector<TMoneySum> sums(selectors.size());
  for (const TAccount* account : accounts) {
    // Null or deleted accounts, and accounts without a transaction table, add nothing.
    const TTransactions* table = Counts(account) ? account->TransactionsTable() : nullptr;
    if (table == nullptr) continue;
    const std::vector<TMoneySum> more =
        table->SumCategoriesExact(period.Year, period.Month, 0, type, selectors, mainOnly);
    // The sums from each account are added index by index, in step with the selector list.
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i].Add(more[i]);
  }
  return sums;
}

void AddSlice(TChartSeries& pie, const std::string& label, const TMoneySum& sum) {
  // The absolute value turns a negative sum into a positive slice; a sum of exactly 0 adds no
  // slice at all.
  const double value = std::fabs(sum.ToDouble());
  if (value != 0) pie.Points.push_back({label, value, std::nullopt});
}

// One slice per main category and "n/a". A main whose entries are split
// into several runs is counted once, at its first run: a second slice with
// the same sum would count that money twice in the pie.
TChartSeries MainCategoryPie(const TChartScope& scope, TChartPeriod period, int type,
                             const std::string& title) {
  std::vector<std::string> mains;
  std::set<std::string> seen;
  // Example: entries whose main parts run Food, Food, Car, Food form the groups Food, Car, Food,
  // and `seen` keeps only Food and then Car.
  for (const TCategoryGroup& group : GroupCategoriesByRuns(scope.Categories))
    if (seen.insert(group.Main).second) mains.push_back(group.Main);
  // The uncategorised selector goes last, so sums.back() is its total and the loop below stops one
  // short of it.
  mains.push_back(kSelectUncategorised);
  // mainOnly is true here, so each selector sums every entry under that main.
  const std::vector<TMoneySum> sums = SumSelectors(scope.Accounts, period, type, mains, true);
  TChartSeries pie{title, {}};
  for (std::size_t i = 0; i + 1 < mains.size(); ++i) AddSlice(pie, mains[i], sums[i]);
  AddSlice(pie, kNoCategoryLabel, sums.back());
  return pie;
}

// The sub-categories of one main (exact entries), or the uncategorised total.
TChartSeries SubCategoryPie(const TChartScope& scope, TChartPeriod period, int type,
                            const std::string& main, const std::string& title) {
  TChartSeries pie{title, {}};
  // When the "n/a" slice of the main pie is chosen, that label comes back as `main` and selects
  // the uncategorised total instead of a main category.
  if (main == kNoCategoryLabel) {
    const auto sums = SumSelectors(scope.Accounts, period, type, {kSelectUncategorised}, false);
    AddSlice(pie, kNoCategoryLabel, sums[0]);
    return pie;
  }
  std::vector<std::string> entries;
  // Entries are matched on their exact main part. Each is summed under its full name and labelled
  // with its sub part only.
  for (const std::string& entry : scope.Categories)
    if (MainCategoryOf(entry) == main) entries.push_back(entry);
  const std::vector<TMoneySum> sums = SumSelectors(scope.Accounts, period, type, entries, false);
  for (std::size_t i = 0; i < entries.size(); ++i)
    AddSlice(pie, SubCategoryOf(entries[i]), sums[i]);
  return pie;
}

struct TMonthTotals {
  double Income = 0, Expenses = 0, Transfers = 0;
};

// Day 0 sums the whole month. The accounts are walked three times, once per type.
TMonthTotals MonthTotals(const std::vector<const TAccount*>& accounts, int year, int month) {
  return {SumByTypeOver(accounts, year, month, 0, ttIncome).ToDouble(),
          SumByTypeOver(accounts, year, month, 0, ttExpense).ToDouble(),
          SumByTypeOver(accounts, year, month, 0, ttTransfer).ToDouble()};
}

// (year, month) moved by whole months.
void StepMonth(int& year, int& month, int months) {
  // Example: January 2026 moved by -2 gives the index 2026*12 + 0 - 2 = 24310, so the year becomes
  // 2025 and the month becomes 24310 % 12 + 1 = 11, November.
  const int index = year * 12 + (month - 1) + months;
  year = index / 12;
  month = index % 12 + 1;
}

std::string TwoDigits(int value) {
  char buffer[16];
  // Pads single digits, so day 5 becomes "05".
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// Running totals of income and expenses, day by day up to `lastDay`.
void AddRunningTotals(const std::vector<const TAccount*>& accounts, int year, int month,
                      int lastDay, TChartSeries& income, TChartSeries& expenses) {
  TMoneySum in, out;
  // Each day adds only that day's sum, and each point records the total so far; lastDay days give
  // lastDay points per series.
  for (int day = 1; day <= lastDay; ++day) {
    in.Add(SumByTypeOver(accounts, year, month, day, ttIncome));
    out.Add(SumByTypeOver(accounts, year, month, day, ttExpense));
    income.Points.push_back({TwoDigits(day), in.ToDouble(), std::nullopt});
    // Expenses are negated so the running spending line rises.
    expenses.Points.push_back({TwoDigits(day), Negated(out.ToDouble()), std::nullopt});
  }
}

}  // namespace

TChartPeriod MonthPeriod(TDateTime date) {
  int year = 0, month = 0, day = 0;
  // The day is discarded; only the year and month form the period.
  DecodeDate(date, year, month, day);
  return {year, month};
}

TChartScope WholeScope(const TAccount& root, const std::vector<std::string>& categories) {
  // Copies the live accounts as const pointers; the category list is kept as given, order
  // included.
  const std::vector<TAccount*> live = LiveAccounts(root);
  return {{live.begin(), live.end()}, categories};
}

TMoneySum SumByTypeOver(const std::vector<const TAccount*>& accounts, int year, int month, int day,
                        int type) {
  TMoneySum sum;
  for (const TAccount* account : accounts)
    if (const TTransactions* table = Counts(account) ? account->TransactionsTable() : nullptr)
      sum.Add(table->SumCategoryExact(year, month, day, type, kSelectAllCategories, false));
  return sum;
}

std::vector<TCategoryGroup> GroupCategoriesByRuns(const std::vector<std::string>& categories) {
  std::vector<TCategoryGroup> groups;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    std::string main = MainCategoryOf(categories[i]);
    // A new group starts only when the main part differs from the previous entry's, so a main
    // interrupted by another gets several groups. Count starts at 0 and the increment below counts
    // the opening entry too. Example: mains A, A, B, A give {A,0,2}, {B,2,1}, {A,3,1}. An empty
    // list gives no groups.
    if (groups.empty() || groups.back().Main != main) groups.push_back({std::move(main), i, 0});
    ++groups.back().Count;
  }
  return groups;
}

const char* BreakdownSideName(TBreakdownSide side) {
  // Any side other than Income is named "Expenses".
  return side == TBreakdownSide::Income ? "Income" : "Expenses";
}

TChartData IncomeVsExpensesBars(const TChartScope& scope, TDateTime date) {
  TChartData chart{"Income vs. Expenses", {{"Income", {}}, {"Transfers", {}}, {"Expenses", {}}}};
  TChartPeriod month = MonthPeriod(date);
  // Starts two months back, so the three passes end on the date's own month. The step sits in the
  // loop's increment and runs after each month is added.
  StepMonth(month.Year, month.Month, -2);
  for (int i = 0; i < 3; ++i, StepMonth(month.Year, month.Month, 1)) {
    const TMonthTotals totals = MonthTotals(scope.Accounts, month.Year, month.Month);
    const std::string label = ShortMonthYear(month.Year, month.Month);
    chart.Series[0].Points.push_back({label, totals.Income, std::nullopt});
    chart.Series[1].Points.push_back({label, Negated(totals.Transfers), std::nullopt});
    chart.Series[2].Points.push_back({label, Negated(totals.Expenses), std::nullopt});
  }
  return chart;
}

TChartData IncomeVsExpensesPie(const TChartScope& scope, TChartPeriod period) {
  // Year 0 means all transactions, so that title carries no month name.
  TChartData chart{period.AllTransactions()
                       ? "Income vs. Expenses (all transactions)"
                       : "Income vs. Expenses (" + LongMonthYear(period.Year, period.Month) + ")",
                   {{"Income vs Expense (Pie)", {}}}};
  const double income =
      SumByTypeOver(scope.Accounts, period.Year, period.Month, 0, ttIncome).ToDouble();
  const double expenses =
      SumByTypeOver(scope.Accounts, period.Year, period.Month, 0, ttExpense).ToDouble();
  TChartSeries& pie = chart.Series[0];
  // These slices carry fixed colours, while the category pies get theirs from
  // FormatChartSeriesColours.
  if (income != 0) pie.Points.push_back({"Income", income, kIncomeColour});
  if (expenses != 0) pie.Points.push_back({"Expense", Negated(expenses), kExpensesColour});
  return chart;
}

TChartData IncomeExpenseBreakdown(const TChartScope& scope, TChartPeriod period,
                                  TBreakdownSide side, const std::string& main) {
  const std::string sideName = BreakdownSideName(side);
  // Only income and expense are broken down; transfers never enter this chart.
  const int type = side == TBreakdownSide::Income ? ttIncome : ttExpense;
  const std::string seriesTitle = "Income vs Expense (Pie - Main Cats)";
  TChartData chart;
  chart.Title = "Income vs. Expenses (" + sideName + (main.empty() ? "" : " - " + main) + ")";
  // An empty main gives the main-category pie; any other main, "n/a" included, gives the
  // sub-category pie.
  chart.Series.push_back(main.empty() ? MainCategoryPie(scope, period, type, seriesTitle)
                                      : SubCategoryPie(scope, period, type, main, seriesTitle));
  // The income side's main categories keep the chart's own slice colours.
  if (!(main.empty() && side == TBreakdownSide::Income)) FormatChartSeriesColours(chart.Series[0]);
  return chart;
}

TChartData SpendingByCategory(const TChartScope& scope, TChartPeriod period) {
  TChartData chart{"Spending by Category", {MainCategoryPie(scope, period, ttExpense, "Category")}};
  FormatChartSeriesColours(chart.Series[0]);
  return chart;
}

TChartData SpendingBySubcategory(const TChartScope& scope, TChartPeriod month,
                                 const std::string& main) {
  TChartData chart{"Spending by Category (" + main + ")",
                   {SubCategoryPie(scope, month, ttExpense, main, "Subcategory")}};
  FormatChartSeriesColours(chart.Series[0]);
  return chart;
}

TChartData Trends(const TChartScope& scope, TDateTime date, bool expensesUpward) {
  TChartData chart{"Trends", {{"Income", {}}, {"Expenses", {}}, {"Transfers", {}}}};
  TChartPeriod month = MonthPeriod(date);
  const int lastYear = month.Year;
  // Starts 12 months before the date's month and runs while the year is at most the date's year,
  // so the last month is December of that year. Example: a date in March 2026 covers March 2025
  // through December 2026.
  for (StepMonth(month.Year, month.Month, -12); month.Year <= lastYear;
       StepMonth(month.Year, month.Month, 1)) {
    const TMonthTotals totals = MonthTotals(scope.Accounts, month.Year, month.Month);
    // A month with no movement of any type adds a point to none of the series, so all three stay
    // the same length.
    if (totals.Income == 0 && totals.Expenses == 0 && totals.Transfers == 0) continue;
    // Labels carry the month only, so March of both years shows as "Mar".
    const std::string label = ShortMonthName(month.Month);
    chart.Series[0].Points.push_back({label, totals.Income, std::nullopt});
    chart.Series[1].Points.push_back(
        {label, expensesUpward ? Negated(totals.Expenses) : totals.Expenses, std::nullopt});
    chart.Series[2].Points.push_back({label, Negated(totals.Transfers), std::nullopt});
  }
  return chart;
}

TChartData MonthComparison(const TChartScope& scope, TDateTime compareDate, TDateTime today) {
  int year = 0, month = 0, day = 0;
  DecodeDate(compareDate, year, month, day);
  int previousYear = year, previousMonth = month;
  // January steps back to December of the previous year.
  StepMonth(previousYear, previousMonth, -1);
  const std::string previous = ShortMonthName(previousMonth), current = ShortMonthName(month);
  TChartData chart{LongMonthYear(previousYear, previousMonth) + " vs " + LongMonthYear(year, month),
                   {{"Income for " + previous, {}},
                    {"Expenses for " + previous, {}},
                    {"Expenses for " + current, {}},
                    {"Income for " + current, {}}}};
  // Only the dates are compared, so the time of day does not matter.
  const bool isToday = DateOf(compareDate) == DateOf(today);
  // The compared month fills Series[3] with income and Series[2] with expenses, matching the order
  // of the series titles above.
  AddRunningTotals(scope.Accounts, year, month, isToday ? day : DaysInMonth(year, month),
                   chart.Series[3], chart.Series[2]);
  AddRunningTotals(scope.Accounts, previousYear, previousMonth,
                   DaysInMonth(previousYear, previousMonth), chart.Series[0], chart.Series[1]);
  return chart;
}

std::string LegendEntryLabel(const std::string& entry) {
  const std::size_t percent = entry.find('%');
  // Example: "12.5 % Food" has "%" at index 5, so the cut starts at index 7 and leaves "Food". The
  // min stops a "%" at the very end from reaching past the string. Without a "%", the whole entry
  // is only trimmed.
  std::string label =
      percent == std::string::npos ? entry : entry.substr(std::min(entry.size(), percent + 2));
  const std::size_t first = label.find_first_not_of(" \t");
  // An entry that is all blanks after the cut gives an empty label.
  if (first == std::string::npos) return {};
  return label.substr(first, label.find_last_not_of(" \t") - first + 1);
}

std::string ShortMonthYear(int year, int month) {
  return std::string(ShortMonthName(month)) + " " + std::to_string(year);
}

std::string LongMonthYear(int year, int month) {
  // A month outside 1 to 12 gets an empty name, which leaves just a space and the year.
  const char* name = month >= 1 && month <= 12 ? kLongMonthNames[month - 1] : "";
  return std::string(name) + " " + std::to_string(year);
}

TDateTime MoveMonths(TDateTime date, int months) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  StepMonth(year, month, months);
  // The fractional part is the time of day; it is added back after the date is re-encoded.
  const double time = date - DateOf(date);
  // Example: 31 January moved by 1 takes day min(31, DaysInMonth of February), the last day of
  // February.
  return EncodeDate(year, month, std::min(day, DaysInMonth(year, month))) + time;
}

}  // namespace tf
