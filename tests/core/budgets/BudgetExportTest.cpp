/*
 * Tests the budget export: the default file name taken from the month, how a chosen name gets its
 * extension, which form a path's extension selects, and the CSV and HTML documents. The fixture
 * builds March 2026 through TBudgetMonth and keeps only its Lines() and Uncategorised() for
 * BudgetCsv and BudgetHtml. Money in rows is formatted by a TNumberFormat reading separators from
 * an in-memory preference store, while the HTML summary uses SystemNumberFormat(). TearDown
 * therefore resets both the global context and the system format. Both documents are also compared
 * with golden files.
 */
#include <gtest/gtest.h>

#include "FinanceFixture.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "base/SystemNumberFormat.h"
#include "budgets/BudgetExport.h"
#include "budgets/BudgetMonth.h"
#include "support/GoldenFile.h"

namespace tf {
namespace {

using namespace tf::testing;

// Each search resumes one character past the previous hit, so overlapping matches count:
// Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(BudgetExportNameTest, DefaultNameIsTheMonth) {
  EXPECT_EQ(BudgetExportDefaultName(2026, 3), "Budget for Mar 2026");
  EXPECT_EQ(BudgetExportDefaultName(2024, 12), "Budget for Dec 2024");
}

// A name is kept only when it already ends in the form's own extension, in any letter case. ".htm"
// is not ".html", a dot in a folder name is no extension, and "budget." gains "..csv".
TEST(BudgetExportNameTest, AppendsTheFormsExtensionUnlessItIsThere) {
  struct TCase {
    const char* Chosen;
    TBudgetExportForm Form;
    const char* Written;
  };
  const TCase cases[] = {
      {"Budget for Mar 2026", TBudgetExportForm::Html, "Budget for Mar 2026.html"},
      {"Budget for Mar 2026", TBudgetExportForm::Csv, "Budget for Mar 2026.csv"},
      {"report.CSV", TBudgetExportForm::Csv, "report.CSV"},
      {"report.csv", TBudgetExportForm::Html, "report.csv.html"},
      {"report.htm", TBudgetExportForm::Html, "report.htm.html"},
      {"report.Html", TBudgetExportForm::Html, "report.Html"},
      {"/home/me/v1.2/report", TBudgetExportForm::Csv, "/home/me/v1.2/report.csv"},
      {"budget.", TBudgetExportForm::Csv, "budget..csv"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(BudgetExportFileName(c.Chosen, c.Form), c.Written) << c.Chosen;
}

// Only the last path component's extension counts, in any case. A trailing slash, a ".csv" folder
// or a further ".bak" gives nullopt.
TEST(BudgetExportNameTest, FormFollowsTheExtension) {
  EXPECT_EQ(BudgetExportFormOf("out/b.CSV"), TBudgetExportForm::Csv);
  EXPECT_EQ(BudgetExportFormOf("b.htm"), TBudgetExportForm::Html);
  EXPECT_EQ(BudgetExportFormOf("b.HTML"), TBudgetExportForm::Html);
  for (const char* path : {"b.txt", "b", "b.csv/", "dir.csv/b", "b.html.bak"})
    EXPECT_EQ(BudgetExportFormOf(path), std::nullopt) << path;
}

// Three income and two expense lines of March 2026, as the page lists them,
// and money in and out without a category.
struct BudgetExportTest : ::testing::Test {
  // The preference store is written by tests before formatting, which is how the HTML test
  // switches row separators.
  TMemoryPreferenceStore preferences;
  TNumberFormat format{preferences};
  // These point at budget lines held in the global context, which TearDown clears.
  std::vector<TBudget*> lines;
  TBudgetUncategorised uncategorised;

  void SetUp() override {
    ClearContext();
    TAccount& cheque = AddAccount("Cheque");
    AddTransaction(cheque, "01 Mar 2026", "pay", "Salary", "25000", ttIncome);
    AddTransaction(cheque, "02 Mar 2026", "interest", "Interest", "12.34", ttIncome);
    AddTransaction(cheque, "03 Mar 2026", "shop", "Food - groceries", "-1250", ttExpense);
    // Angle brackets, an ampersand, quotes, a comma and pipes test escaping in both documents. No
    // type is passed for this transaction.
    AddTransaction(cheque, "04 Mar 2026", "fuel", "Car <fuel> & \"oil\", |ACT|", "-1800.5");
    // Empty categories make the uncategorised amounts: -606.70 spent and 20 received.
    AddTransaction(cheque, "05 Mar 2026", "cash", "", "-606.70");
    AddTransaction(cheque, "06 Mar 2026", "found", "", "20", ttIncome);
    // Called after the transactions are added and before the month is built and refreshed.
    TransactionsChanged();
    AddBudgetLine("Salary", 2026, 3, "24000", true);
    AddBudgetLine("Interest", 2026, 3, "12.34", true);
    AddBudgetLine("Gifts", 2026, 3, "100", true);
    AddBudgetLine("Food - groceries", 2026, 3, "1500", false);
    AddBudgetLine("Car <fuel> & \"oil\", |ACT|", 2026, 3, "1000", false);
    // The month is local; only its lines and uncategorised sums outlive SetUp.
    TBudgetMonth month(Global().Accounts, 2026, 3);
    month.Refresh();
    lines = month.Lines();
    uncategorised = month.Uncategorised();
  }
  void TearDown() override {
    ClearContext();
    SystemNumberFormat() = TSystemNumberFormat{};
  }
};

// Every field is quoted, lines end in CRLF, and amounts use comma grouping and a dot. Food's
// difference is -1250 + 1500 = 250.00, and Salary's is 25000 - 24000 = 1000.00.
TEST_F(BudgetExportTest, CsvHasOneQuotedLinePerBudgetLine) {
  const std::string csv = BudgetCsv(lines, uncategorised, format);
  EXPECT_NE(
      csv.find("\r\n\"Expense\",\"Food - groceries\",\"-1,250.00\",\"1,500.00\",\"250.00\"\r\n"),
      std::string::npos);
  // A quote inside a field is doubled, so the field reads back whole.
  EXPECT_NE(csv.find(",\"Car <fuel> & \"\"oil\"\", |ACT|\","), std::string::npos);
  // Each section's money without a category closes it, as on the page.
  EXPECT_NE(csv.find("\"Income\",\"Salary\",\"25,000.00\",\"24,000.00\",\"1,000.00\"\r\n"
                     "\"Income\",\"n/a\",\"20.00\",\"0.00\",\"20.00\"\r\n\"Expense\","),
            std::string::npos);
  // The expense n/a line is last: -606.70 actual, nothing budgeted.
  EXPECT_TRUE(csv.ends_with("\r\n\"Expense\",\"n/a\",\"-606.70\",\"0.00\",\"-606.70\"\r\n"));
  ExpectMatchesGolden(csv, DataPath("budgets/budget-mar-2026.csv"));
}

// Rows take the preference separators, giving "25 000,00". The summary takes the system ones,
// giving 25000 + 12.34 + 20 = "25,032.34".
TEST_F(BudgetExportTest, HtmlRowsUsePreferenceSeparatorsAndSummarySystemOnes) {
  preferences.WriteSetting(TNumberFormat::kThousandsSetting, " ");
  preferences.WriteSetting(TNumberFormat::kDecimalSetting, ",");
  SystemNumberFormat() = TSystemNumberFormat{.DecimalSeparator = ".", .ThousandSeparator = ","};
  const std::string html = BudgetHtml(lines, uncategorised, 2026, 3, format);
  EXPECT_NE(html.find("<td class=\"moneyleft\">25 000,00</td>"), std::string::npos);
  EXPECT_NE(html.find("moneyleftB\">25,032.34<"), std::string::npos);
  // The expenses hold the spending without a category: 1,250 + 1,800.50 + 606.70.
  EXPECT_NE(html.find(">-3,657.20<"), std::string::npos);
  // Remaining exactly 0: the plain amount style.
  EXPECT_NE(html.find("<td class=\"moneyleft\">0,00</td>\r\n  </tr>"), std::string::npos);
  // No raw markup from the category may survive; even the pipe becomes &#124;.
  EXPECT_EQ(html.find("<fuel>"), std::string::npos);
  EXPECT_NE(html.find("Car &lt;fuel&gt; &amp; &quot;oil&quot;, &#124;ACT&#124;"),
            std::string::npos);
  ExpectMatchesGolden(html, DataPath("budgets/budget-mar-2026.html"));
}

// `bgcolor="` is 9 characters and a colour is 7. The alternation continues from the income section
// into the expense section rather than restarting.
TEST_F(BudgetExportTest, RowColoursRunAcrossBothSections) {
  const std::string html = BudgetHtml(lines, uncategorised, 2026, 3, format);
  std::vector<std::string> colours;
  for (std::size_t at = html.find("bgcolor=\""); at != std::string::npos;
       at = html.find("bgcolor=\"", at + 1))
    colours.push_back(html.substr(at + 9, 7));
  // Five lines and two "n/a" lines, then the summary's fixed Budgeted row.
  const std::vector<std::string> expected = {"#F5F5F5", "#FFFFFF", "#F5F5F5", "#FFFFFF",
                                             "#F5F5F5", "#FFFFFF", "#F5F5F5", "#F5F5F5"};
  EXPECT_EQ(colours, expected);
  // Income lines sort by name, and the income n/a row sits before the Expenses heading. rfind
  // finds the expense n/a row, which follows Food.
  EXPECT_LT(html.find("Interest"), html.find("Salary"));
  EXPECT_LT(html.find("Salary"), html.find(">n/a<"));
  EXPECT_LT(html.find(">n/a<"), html.find(">Expenses<"));
  EXPECT_LT(html.find("Food - groceries"), html.rfind(">n/a<"));
}

// With no lines the CSV is only its header, and the HTML keeps its title and summary.
TEST_F(BudgetExportTest, EmptyMonthStillMakesADocument) {
  const std::vector<TBudget*> none;
  EXPECT_EQ(BudgetCsv(none, {}, format),
            "\"Type\",\"Category\",\"Actual\",\"Budgeted\",\"Difference\"\r\n");
  const std::string html = BudgetHtml(none, {}, 2030, 1, format);
  EXPECT_NE(html.find("<title>Budget for Jan 2030</title>"), std::string::npos);
  EXPECT_EQ(html.find("|"), std::string::npos);
  // With no lines, every amount cell prints 0.00 in the plain style with the default separators.
  EXPECT_EQ(Count(html, "moneyleftR"), 1u);  // the style sheet's only
  EXPECT_EQ(Count(html, "moneyleftB"), 1u);
  EXPECT_EQ(Count(html, "<td class=\"moneyleft\">0.00</td>"), 9u);
  // BudgetDocument with the Csv form yields exactly BudgetCsv's text.
  EXPECT_EQ(BudgetDocument(TBudgetExportForm::Csv, none, {}, 2030, 1, format),
            BudgetCsv(none, {}, format));
}

}  // namespace
}  // namespace tf
