/*
 * Turns the option texts of the three chart reports into chart data. Each public function reads
 * its dates through the command-line value checks, collects the expenses or month totals of the
 * given accounts, and hands them to the report builders. Expense-lines first widens the asked
 * period to whole months, so the collection and the lines share the same bounds.
 */
#include "ExpenseCharts.h"

#include "CliValues.h"
#include "base/Formats.h"
#include "reports/ExpenseReport.h"
#include "reports/MonthCompare.h"
#include "reports/ReportPeriods.h"

namespace tf::cli {
namespace {

// Both dates are read before the order is checked, so a mistaken text is reported under its own
// option name. Equal dates pass the check.
TPeriod PeriodOption(const std::string& fromText, const std::string& toText) {
  const TDateTime from = DayValue("--from", fromText);
  const TDateTime to = DayValue("--to", toText);
  if (to < from) throw ECliValue("\"--to\" lies before \"--from\"");
  return {from, to};
}

}  // namespace

TChartData ExpenseBarsChartOf(const std::string& from, const std::string& to,
                              const std::vector<const TAccount*>& accounts) {
  const TPeriod period = PeriodOption(from, to);
  return ExpenseBarsChart(ExpenseBars(CollectExpenses(accounts, period.From, period.To)));
}

TChartData ExpenseLinesChartOf(const std::string& from, const std::string& to,
                               const std::vector<const TAccount*>& accounts) {
  const TPeriod asked = PeriodOption(from, to);
  const TPeriod period = WholeMonths(asked.From, asked.To);
  return ExpenseLinesChart(
      ExpenseLines(CollectExpenses(accounts, period.From, period.To), period.From, period.To));
}

TChartData CompareMonthsChartOf(const std::string& month1, const std::string& month2,
                                const std::vector<const TAccount*>& accounts) {
  const TDateTime one = MonthValue("--month1", month1), two = MonthValue("--month2", month2);
  return MonthCompareChart(
      MonthCompareRows(CollectMonth(accounts, one), CollectMonth(accounts, two)), MonthTitle(one),
      MonthTitle(two));
}

}  // namespace tf::cli
