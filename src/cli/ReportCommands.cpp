// report finyear and budget: the financial year report and the budget
// export of one month, made from the data file and written to OUT.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "MonthlyReportCommand.h"
#include "PdfOutput.h"
#include "app/Global.h"
#include "base/Formats.h"
#include "budgets/BudgetExport.h"
#include "budgets/BudgetMonth.h"
#include "reports/FinancialYearReport.h"
#include "store/DataFile.h"
#include "store/DateTime.h"

namespace tf::cli {
namespace {

// Also shown as part of the report group's usage in AddReportCommand, next to the monthly report's
// usage.
const std::string kFinYearUsage =
    std::string("usage: tallyfold-cli report finyear ") + kDataOptionsUsage +
    " --from \"DD MMM YYYY\" --to \"DD MMM YYYY\" OUT (.htm or .pdf)\n";
const std::string kBudgetUsage = std::string("usage: tallyfold-cli budget ") + kDataOptionsUsage +
                                 " --month \"MMM YYYY\" OUT (.htm, .html, .csv or .pdf)\n";

// The options of report finyear and budget as typed.
struct TReportLine {
  // Kept as the typed text; DayValue and MonthValue check it inside the command's callback, after
  // CLI11 has read the whole line.
  std::string From, To, Month;
  // CLI11 gives a vector positional every value left over, so none or several output files land
  // here and OnlyOut takes the single one.
  std::vector<std::string> Out;
};

const std::string& OnlyOut(const TReportLine& line) {
  return OnlyOne(line.Out, "give exactly one output file");
}

TBudgetMonth ParseMonthOption(const std::string& text) {
  int year = 0, month = 0, day = 0;
  // The day DecodeDate yields is discarded; only year and month build the budget month.
  DecodeDate(MonthValue("--month", text), year, month, day);
  // Built on the global accounts before Budget opens the data file, which is why Budget calls
  // Refresh only after OpenDataFile.
  return TBudgetMonth(Global().Accounts, year, month);
}

// An HTML document, or its pages as PDF when OUT ends in .pdf.
void WriteOut(const std::string& path, const std::string& text, const std::string& title) {
  // The extension alone picks the route: a .pdf path turns the HTML text into pages, and any other
  // path gets the text as it is.
  if (IsPdfPath(path))
    WriteHtmlAsPdf(path, text, title);
  else
    WriteFileAtomically(path, text);
  // The path goes to stdout only after the file is written, so a script sees it once the output
  // exists.
  std::cout << path << '\n';
}

// Both days are read and compared before the data file is opened, so a bad date fails without
// reading the file. A range of a single day (to equal to from) is accepted; only a to earlier than
// from is refused.
void FinYear(const TReportLine& line, const TDataOptions& data) {
  const TDateTime from = DayValue("--from", line.From);
  const TDateTime to = DayValue("--to", line.To);
  if (to < from) throw ECliValue("\"--to\" lies before \"--from\"");
  const std::string& out = OnlyOut(line);
  OpenDataFile(data);
  WriteOut(out, FinancialYearReport(Global().Accounts, from, to), "Financial Year Report");
}

void Budget(const TReportLine& line, const TDataOptions& data) {
  TBudgetMonth month = ParseMonthOption(line.Month);
  const std::string& out = OnlyOut(line);
  // A .pdf output is built as HTML and then made into pages by WriteOut. Any other path takes its
  // form from its extension, and an unknown extension gives an empty optional.
  const std::optional<TBudgetExportForm> form =
      IsPdfPath(out) ? TBudgetExportForm::Html : BudgetExportFormOf(out);
  if (!form) throw ECliValue("\"" + out + "\" must end in .htm, .html, .csv or .pdf");
  OpenDataFile(data);
  month.Refresh();
  // Passed on as the title; WriteOut uses it only on the PDF route.
  const std::string title = BudgetExportDefaultName(month.Year(), month.Month());
  WriteOut(out,
           BudgetDocument(*form, month.Lines(), month.Uncategorised(), month.Year(), month.Month(),
                          Global().NumberFormat()),
           title);
}

// An empty name gives just "unknown report"; a name such as weekly gives unknown report "weekly".
std::string UnknownReport(const std::string& name) {
  return "unknown report" + (name.empty() ? "" : " \"" + name + "\"");
}

}  // namespace

void AddReportCommand(TCommandLine& line) {
  CLI::App& report = line.AddGroup("report", {kFinYearUsage + kMonthlyReportUsage}, UnknownReport);
  // The callback keeps its own copy of this shared pointer while the options write through it, so
  // the parsed values outlive this function. The callback also holds line by reference, so line
  // must outlive it.
  const auto typed = std::make_shared<TReportLine>();
  CLI::App& finyear = line.AddCommand(report, "finyear", {kFinYearUsage},
                                      [typed, &line] { FinYear(*typed, line.Data()); });
  // Only the dates are required; OUT is optional so that OnlyOut, not CLI11, checks how many were
  // given.
  finyear.add_option("--from", typed->From)->required();
  finyear.add_option("--to", typed->To)->required();
  finyear.add_option("OUT", typed->Out);
  // monthly is added as a second subcommand of the same report group.
  AddMonthlyReportCommand(line, report);
}

void AddBudgetCommand(TCommandLine& line) {
  // Shared between the callback and the option bindings below, as in AddReportCommand.
  const auto typed = std::make_shared<TReportLine>();
  CLI::App& budget =
      line.AddCommand("budget", {kBudgetUsage}, [typed, &line] { Budget(*typed, line.Data()); });
  budget.add_option("--month", typed->Month)->required();
  budget.add_option("OUT", typed->Out);
}

}  // namespace tf::cli
