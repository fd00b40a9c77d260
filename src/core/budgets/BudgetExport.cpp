/*
 * Writes one month's budget as CSV text or as an HTML document filled from a template. Both forms
 * start from ExportRows, which puts the lines in page order and inserts each section's "n/a" row.
 * The CSV writes each row as five quoted fields. The HTML copies each section's row block once per
 * row, fills its tokens, and fills the summary from a TBudgetTotals gathered over the same rows.
 * The file also derives the default name, the file name with its extension, and the form a path
 * asks for.
 */
#include "budgets/BudgetExport.h"

#include <algorithm>

#include "base/AmountFormat.h"
#include "base/NumberFormat.h"
#include "base/ReportTemplate.h"
#include "budgets/BudgetTotals.h"
#include "model/BalanceRange.h"
#include "model/Budget.h"
#include "reports/ReportText.h"
#include "reports/RowColors.h"
#include "store/DateTime.h"

namespace tf {
namespace {

// The template number handed to LoadTemplate for the budget document.
constexpr int kBudgetTemplate = 2;

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The extension with its dot, from the last dot of the last path part; empty
// when that part has none.
std::string ExtensionOf(const std::string& path) {
  // A dot counts only when no slash, backslash or colon follows it: "C:\a.b\file" has no
  // extension, "file." has ".", and ".csv" alone is ".csv".
  const std::size_t dot = path.find_last_of("./\\:");
  return dot != std::string::npos && path[dot] == '.' ? path.substr(dot) : std::string();
}

std::vector<TBudget*> PageOrder(const std::vector<TBudget*>& lines) {
  // Sorting a copy leaves the caller's vector in its own order. The sort is stable, so lines that
  // CompareBudgets ranks equal keep their given order.
  std::vector<TBudget*> sorted = lines;
  std::stable_sort(sorted.begin(), sorted.end(), [](const TBudget* a, const TBudget* b) {
    return TBudget::CompareBudgets(a, b) < 0;
  });
  return sorted;
}

// One exported line: a budget line or an "n/a" line.
struct TExportRow {
  bool Income = false;
  std::string Category;
  TMoneySum Actual;  // exact: a month's sum may lie past one amount
  TCurrency Budgeted;
  TMoneySum Difference;
};

TExportRow LineRow(const TBudget& line) {
  return {line.FieldAt(TBudget::fIncome)->AsBool(),
          line.FieldAt(TBudget::fCategoryName)->AsString(), line.ActualExact(),
          line.FieldAt(TBudget::fMax)->AsCurrency(), line.RemainingExact()};
}

TExportRow UncategorisedRow(bool income, const TMoneySum& actual) {
  // Nothing is budgeted for this row, so its difference is taken between the actual sum and zero.
  return {income, TBudgetUncategorised::kCaption, actual, TCurrency{},
          BudgetDifference(income, actual, TCurrency{})};
}

// The page's rows: the lines in page order, each section's "n/a" line (when
// not 0) after its lines.
std::vector<TExportRow> ExportRows(const std::vector<TBudget*>& lines,
                                   const TBudgetUncategorised& uncategorised) {
  std::vector<TExportRow> rows;
  const auto addUncategorised = [&rows](bool income, const TMoneySum& actual) {
    if (!(actual == TMoneySum{})) rows.push_back(UncategorisedRow(income, actual));
  };
  bool incomeDone = false;
  for (const TBudget* line : PageOrder(lines)) {
    TExportRow row = LineRow(*line);
    // The income "n/a" row goes right before the first expense line met in page order, or after
    // all lines when none is an expense; the expense "n/a" row always comes last. Example: Salary
    // (income) and Rent (expense), with 50 uncategorised income and 0 expenses, give Salary, n/a,
    // Rent.
    if (!row.Income && !incomeDone) {
      addUncategorised(true, uncategorised.Income);
      incomeDone = true;
    }
    rows.push_back(std::move(row));
  }
  if (!incomeDone) addUncategorised(true, uncategorised.Income);
  addUncategorised(false, uncategorised.Expenses);
  return rows;
}

// "B" above 0, "R" below, nothing at 0: the blue, red or plain amount style.
std::string DifColor(const TMoneySum& value) {
  if (TMoneySum{} < value) return "B";
  return value < TMoneySum{} ? "R" : "";
}

// A field between double quotes; a quote inside is doubled so that the
// field reads back as written.
std::string Quoted(const std::string& field) {
  // Example: 12" pipe becomes "12"" pipe" inside its quotes.
  return "\"" + ReplaceAll(field, "\"", "\"\"") + "\"";
}

std::string FillRow(const std::string& block, const TExportRow& line, TNumberFormat& format,
                    TRowColors& colors) {
  std::string row = FillToken("CAT", ReportText(line.Category), block);
  row = FillToken("ACT", ReportText(SumText(line.Actual, format)), row);
  row = FillToken("BUD", ReportText(format.FormatAmount(line.Budgeted)), row);
  row = FillToken("DIF", ReportText(SumText(line.Difference, format)), row);
  // Each call advances the toggle shared by both sections, so rows keep alternating from the
  // income rows into the expense rows.
  row = FillToken("ROWCOLOR", colors.Next(), row);
  return FillToken("DIFCOLOR", DifColor(line.Difference), row);
}

std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // Only the first occurrence is replaced; a text without `from` comes back unchanged.
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string FillSummary(std::string text, const TBudgetTotals& totals) {
  static const char* const kTokens[9] = {"ACTINC", "ACTEXP", "ACTBAL", "BUDINC", "BUDEXP",
                                         "BUDBAL", "DIFINC", "DIFEXP", "DIFBAL"};
  for (int i = 0; i < 9; ++i) {
    // i / 3 picks the row of the totals and i % 3 the column, matching the token names. i = 0
    // reads Cell(0, 0) for ACTINC, i = 4 reads Cell(1, 1) for BUDEXP, and i = 8 reads Cell(2, 2)
    // for DIFBAL. Each cell also gets its own style token, DIFCOLOR1 to DIFCOLOR9.
    const TMoneySum value = totals.Cell(i / 3, i % 3);
    // The summary uses the system separators through FormatSystemTotal, not the preference format.
    // It formats the exact raw total, so a sum past one amount still prints.
    text = FillToken(kTokens[i], ReportText(FormatSystemTotal(value.Raw())), text);
    text = FillToken("DIFCOLOR" + std::to_string(i + 1), DifColor(value), text);
  }
  return text;
}

}  // namespace

std::string BudgetExportDefaultName(int year, int month) {
  return "Budget for " + std::string(ShortMonthName(month)) + " " + std::to_string(year);
}

std::string BudgetExportFileName(const std::string& chosen, TBudgetExportForm form) {
  const std::string wanted = form == TBudgetExportForm::Csv ? ".csv" : ".html";
  // Compared in capitals, so "budget.CSV" stays as it is in the CSV form.
  return UpperAscii(ExtensionOf(chosen)) == UpperAscii(wanted) ? chosen : chosen + wanted;
}

std::optional<TBudgetExportForm> BudgetExportFormOf(const std::string& path) {
  const std::string extension = UpperAscii(ExtensionOf(path));
  if (extension == ".CSV") return TBudgetExportForm::Csv;
  if (extension == ".HTM" || extension == ".HTML") return TBudgetExportForm::Html;
  return std::nullopt;
}

std::string BudgetCsv(const std::vector<TBudget*>& lines, const TBudgetUncategorised& uncategorised,
                      TNumberFormat& format) {
  // The CSV has the header line and one line per row, but no totals.
  std::string text = "\"Type\",\"Category\",\"Actual\",\"Budgeted\",\"Difference\"\r\n";
  for (const TExportRow& line : ExportRows(lines, uncategorised)) {
    text += Quoted(line.Income ? "Income" : "Expense") + "," + Quoted(line.Category) + "," +
            Quoted(SumText(line.Actual, format)) + "," +
            Quoted(format.FormatAmount(line.Budgeted)) + "," +
            Quoted(SumText(line.Difference, format)) + "\r\n";
  }
  return text;
}

std::string BudgetHtml(const std::vector<TBudget*>& lines,
                       const TBudgetUncategorised& uncategorised, int year, int month,
                       TNumberFormat& format) {
  std::string text = LoadTemplate(kBudgetTemplate);
  text = FillToken("PERIOD", std::string(ShortMonthName(month)) + " " + std::to_string(year), text);
  // Both blocks are taken before either is removed: their texts are equal,
  // so removing the first would also remove the second.
  const std::string incomeBlock = ExtractBetween(text, RowBlockMarker(1), RowBlockMarker(1));
  const std::string expenseBlock = ExtractBetween(text, RowBlockMarker(2), RowBlockMarker(2));
  text = ReplaceAll(ReplaceAll(text, incomeBlock, ""), expenseBlock, "");
  std::string incomeRows, expenseRows;
  TRowColors colors;  // one toggle across both sections
  TBudgetTotals totals;
  for (const TExportRow& line : ExportRows(lines, uncategorised)) {
    (line.Income ? incomeRows : expenseRows) +=
        "\r\n" + FillRow(line.Income ? incomeBlock : expenseBlock, line, format, colors);
    // The "n/a" rows also count into the totals, with nothing budgeted.
    totals.Add(line.Income, line.Actual, line.Budgeted);
  }
  // Each section's rows, each starting with CRLF, go where the first occurrence of its marker
  // stands.
  text = ReplaceFirst(text, RowBlockMarker(1), incomeRows);
  text = ReplaceFirst(text, RowBlockMarker(2), expenseRows);
  return FillSummary(std::move(text), totals);
}

std::string BudgetDocument(TBudgetExportForm form, const std::vector<TBudget*>& lines,
                           const TBudgetUncategorised& uncategorised, int year, int month,
                           TNumberFormat& format) {
  // Every form other than Csv produces the HTML document.
  return form == TBudgetExportForm::Csv ? BudgetCsv(lines, uncategorised, format)
                                        : BudgetHtml(lines, uncategorised, year, month, format);
}

}  // namespace tf
