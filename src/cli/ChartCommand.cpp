// chart NAME: the series a chart of the reports page draws, one point a line
// (series title, point label, value as a plain number), for scripts and for
// checking the figures.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "ExpenseCharts.h"
#include "app/Global.h"
#include "base/Formats.h"
#include "model/Account.h"
#include "reports/ChartFigures.h"
#include "reports/ReportCharts.h"
#include "workspace/AccountLookup.h"
#include "workspace/AmountEntry.h"

namespace tf::cli {
namespace {

// Lists every chart with its own options; the expense charts' part comes from kExpenseChartsUsage.
const std::string kChartUsage =
    std::string("usage: tallyfold-cli chart NAME ") + kDataOptionsUsage +
    " [--accounts NAME,NAME] [--format tsv|csv|json] [options]\n"
    "  income-expenses --month \"MMM YYYY\"\n"
    "  income-expenses-pie [--month \"MMM YYYY\"] [--side Income|Expenses [--main NAME]]\n"
    "  spending [--month \"MMM YYYY\"] [--main NAME]   (NAME's month: --month, else this month)\n"
    "  trends --year YYYY [--iceberg]\n"
    "  compare --month \"MMM YYYY\" [--today \"DD MMM YYYY\"]\n" +
    kExpenseChartsUsage +
    "Without --month the pies cover all transactions; --accounts defaults to every account.\n"
    "--format: tsv (the default: series, label, value), csv (with a heading line) or json.\n";

// The options of every chart as typed; each chart declares those it takes.
struct TChartOptions {
  // When absent, every live account is counted (CountedAccounts).
  std::optional<std::string> Accounts;
  std::string Format = "tsv";
  // Each chart reads only the fields its Declare registers; where a builder dereferences one, that
  // option is declared required.
  std::optional<std::string> Month, Side, Main, Today, From, To, Month1, Month2;
  // Kept as text and checked in TrendsChart, so the error can quote what was typed.
  std::string Year;
  bool Iceberg = false;
};

// Without --month the period is the default TChartPeriod, which the usage describes as covering
// all transactions.
TChartPeriod OptionalMonth(const TChartOptions& options) {
  return options.Month ? MonthPeriod(MonthValue("--month", *options.Month)) : TChartPeriod{};
}

TChartData IncomeExpensesChart(const TChartOptions& options, const TChartScope& scope) {
  // --month is declared required for this chart, so the dereference is backed by the parser.
  return IncomeVsExpensesBars(scope, MonthValue("--month", *options.Month));
}

TChartData IncomeExpensesPieChart(const TChartOptions& options, const TChartScope& scope) {
  const TChartPeriod period = OptionalMonth(options);
  // Without --side, --main is meaningless and refused rather than silently ignored.
  if (!options.Side) {
    if (options.Main) throw ECliUsage("\"--main\" needs \"--side Income\" or \"--side Expenses\"");
    return IncomeVsExpensesPie(scope, period);
  }
  const std::string& side = *options.Side;
  if (side != "Income" && side != "Expenses")
    throw ECliValue("\"--side\" must be Income or Expenses, not \"" + side + "\"");
  // When --main is absent, an empty main category is passed.
  return IncomeExpenseBreakdown(
      scope, period, side == "Income" ? TBreakdownSide::Income : TBreakdownSide::Expenses,
      options.Main.value_or(""));
}

TChartData SpendingChart(const TChartOptions& options, const TChartScope& scope) {
  // Only with --main does a missing --month fall back to today's month; without --main it stays
  // the whole period.
  if (!options.Main) return SpendingByCategory(scope, OptionalMonth(options));
  const TDateTime month = options.Month ? MonthValue("--month", *options.Month) : Today();
  return SpendingBySubcategory(scope, MonthPeriod(month), *options.Main);
}

TChartData TrendsChart(const TChartOptions& options, const TChartScope& scope) {
  // Years 1 to 9998 are accepted; any other value, such as 0, is refused with the text as typed.
  const int year = WholeNumberValue("--year", options.Year);
  if (year < 1 || year > 9998)
    throw ECliValue("\"--year\" must be a year like 2026, not \"" + options.Year + "\"");
  // The page's picker keeps today's month when its year changes.
  int thisYear = 0, month = 0, day = 0;
  DecodeDate(Today(), thisYear, month, day);
  // The day is clamped to the chosen year's month: today 29 Feb 2024 with --year 2025 gives
  // DaysInMonth(2025, 2) = 28, so the date is 28 Feb 2025.
  return Trends(scope, EncodeDate(year, month, std::min(day, DaysInMonth(year, month))),
                options.Iceberg);
}

// The page compares up to today when the month shown is today's, else the
// whole month.
TChartData CompareChart(const TChartOptions& options, const TChartScope& scope) {
  const TDateTime month = MonthValue("--month", *options.Month);
  // --today stands in for the current date, so a comparison can be reproduced on any day.
  const TDateTime today = options.Today ? DayValue("--today", *options.Today) : Today();
  // For example, --month "Mar 2024" with today on 10 Jun 2024 compares up to 31 Mar; with --month
  // "Jun 2024" it compares up to 10 Jun.
  const TDateTime compared = SameMonth(month, today) ? today : EndOfMonth(month);
  return MonthComparison(scope, DateOf(compared), today);
}

// One entry of the chart table: its subcommand name, the builder that turns the options and scope
// into series, and the function that registers its options.
struct TChart {
  const char* Name;
  TChartData (*Build)(const TChartOptions&, const TChartScope&);
  void (*Declare)(CLI::App&, TChartOptions&);  // the chart's own options
};

// --from and --to of the expense charts.
void DeclarePeriod(CLI::App& chart, TChartOptions& options) {
  // Required, so the expense builders can dereference From and To without a check.
  chart.add_option("--from", options.From)->required();
  chart.add_option("--to", options.To)->required();
}

// Static, so its entries live for the whole run; AddChartCommand's callbacks hold references to
// them.
const std::vector<TChart>& Charts() {
  static const std::vector<TChart> charts = {
      {"income-expenses", IncomeExpensesChart,
       [](CLI::App& c, TChartOptions& o) { c.add_option("--month", o.Month)->required(); }},
      {"income-expenses-pie", IncomeExpensesPieChart,
       [](CLI::App& c, TChartOptions& o) {
         c.add_option("--month", o.Month);
         c.add_option("--side", o.Side);
         c.add_option("--main", o.Main);
       }},
      {"spending", SpendingChart,
       [](CLI::App& c, TChartOptions& o) {
         c.add_option("--month", o.Month);
         c.add_option("--main", o.Main);
       }},
      {"trends", TrendsChart,
       [](CLI::App& c, TChartOptions& o) {
         c.add_option("--year", o.Year)->required();
         AddFlag(c, "--iceberg", o.Iceberg);
       }},
      {"compare", CompareChart,
       [](CLI::App& c, TChartOptions& o) {
         c.add_option("--month", o.Month)->required();
         c.add_option("--today", o.Today);
       }},
      {"expense-bars",
       [](const TChartOptions& o, const TChartScope& s) {
         // Only the accounts of the scope are passed; the categories are not.
         return ExpenseBarsChartOf(*o.From, *o.To, s.Accounts);
       },
       DeclarePeriod},
      {"expense-lines",
       [](const TChartOptions& o, const TChartScope& s) {
         return ExpenseLinesChartOf(*o.From, *o.To, s.Accounts);
       },
       DeclarePeriod},
      {"compare-months",
       [](const TChartOptions& o, const TChartScope& s) {
         return CompareMonthsChartOf(*o.Month1, *o.Month2, s.Accounts);
       },
       [](CLI::App& c, TChartOptions& o) {
         // Both are required, so the compare-months builder can dereference Month1 and Month2.
         c.add_option("--month1", o.Month1)->required();
         c.add_option("--month2", o.Month2)->required();
       }},
  };
  return charts;
}

// The ticked accounts: every live one, or those named (by name or ID).
std::vector<const TAccount*> CountedAccounts(const std::optional<std::string>& names) {
  const TAccount& root = Global().Accounts;
  // With no --accounts, the accounts are those of WholeScope over the loaded root.
  if (!names) return WholeScope(root, {}).Accounts;
  std::vector<const TAccount*> accounts;
  // An account the file does not hold is a failure, as in every command.
  for (const std::string& name : NameListValue("--accounts", *names))
    accounts.push_back(&FindAccountByNameOrId(root, name));
  return accounts;
}

TChartFiguresForm FormatOption(const std::string& name) {
  const std::optional<TChartFiguresForm> form = ChartFiguresFormOf(name);
  if (!form) throw ECliValue("\"--format\" must be tsv, csv or json, not \"" + name + "\"");
  return *form;
}

void RunChart(const TChart& chart, const TChartOptions& options, const TDataOptions& data) {
  // The format is checked before the data file is opened, so a bad --format fails without reading
  // the file.
  const TChartFiguresForm form = FormatOption(options.Format);
  OpenDataFile(data);
  // Built after OpenDataFile, since both the accounts and the categories come from the file just
  // loaded.
  const TChartScope scope = {CountedAccounts(options.Accounts), Global().Categories.Entries()};
  // Rebuilt after the file is opened and before the chart is built.
  Global().BuildMonthIndex(true);
  std::cout << ChartFiguresText(chart.Build(options, scope), form);
}

std::string UnknownChart(const std::string& name) {
  // An empty name leaves out the quoted part: "unknown chart; the charts are …".
  return "unknown chart" + (name.empty() ? "" : " \"" + name + "\"") +
         "; the charts are income-expenses, income-expenses-pie, spending, trends, compare,\n"
         "expense-bars, expense-lines and compare-months";
}

}  // namespace

void AddChartCommand(TCommandLine& line) {
  const auto options = std::make_shared<TChartOptions>();
  // --accounts and --format belong to the group, so every chart takes them; all charts write into
  // the one shared options object.
  CLI::App& group = line.AddGroup("chart", {kChartUsage}, UnknownChart);
  group.add_option("--accounts", options->Accounts);
  group.add_option("--format", options->Format);
  for (const TChart& chart : Charts()) {
    // Each chart becomes a subcommand with the group's form; the callback captures the chart by
    // reference, which is valid because Charts() is static.
    CLI::App& command =
        line.AddCommand(group, chart.Name, line.FormOf(group),
                        [&chart, options, &line] { RunChart(chart, *options, line.Data()); });
    // Adds the chart's own options to its subcommand, in the same shared options object.
    chart.Declare(command, *options);
  }
}

}  // namespace tf::cli
