/*
 * Runs the report finyear and budget commands in a child process against a data file that FillData
 * builds, and checks the files they write. Where a command writes HTML, the test loads the same
 * data into Global().Accounts through LoadHere and renders the document in-process with
 * FinancialYearReport or BudgetHtml, so the file must match byte for byte. PDF output is checked
 * by reading the pages back as text, and those tests skip when kPdfBuilt is false. The last tests
 * cover a password-protected file and malformed arguments: exit 2 for usage mistakes, 1 for paths
 * that cannot be read or written, and nothing on stdout or disk in either case.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "CliFixture.h"
#include "app/Global.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "budgets/BudgetExport.h"
#include "budgets/BudgetMonth.h"
#include "model/Budget.h"
#include "model/Transactions.h"
#include "reports/FinancialYearReport.h"
#include "store/DataFile.h"
#include "support/PdfReadBack.h"

namespace tf {
namespace {

#ifdef TALLYFOLD_CLI_PDF
// Comes from the TALLYFOLD_CLI_PDF build flag, so the PDF tests can skip instead of failing on
// builds without PDF output.
constexpr bool kPdfBuilt = true;
#else
constexpr bool kPdfBuilt = false;
#endif

namespace fs = std::filesystem;
using namespace tf::testing;

void Text(TBone& row, int field, const std::string& text) {
  row.FieldAt(field)->SetValue(TVariant::String(text));
}
// The cents are multiplied by 100 before going into TCurrency, so the currency keeps four decimal
// places. For example, 50000 cents becomes 5,000,000, which the budget CSV shows as 500.00.
void Amount(TBone& row, int field, std::int64_t cents) {
  row.FieldAt(field)->SetValue(TVariant::Currency(TCurrency{cents * 100}));
}

// One account with March 2024 transactions (one without a category) and two
// budget lines whose stored "Actual" is out of date.
void FillData(TAccount& root) {
  TAccount* account = root.NewAccount();
  Text(*account, TAccount::fAccountID, "{00000001-0000-0000-0000-000000000000}");
  // Amounts are in cents, so -4525 is -45.25. The April row lies outside both the March budget and
  // the Jan–Mar report period, and is used to prove exclusion. The row with an empty category
  // later appears as the "n/a" budget line.
  AddTransactionRows(*account,
                     {{"02 Mar 2024", "Pay", "Salary", 2500000, ttIncome},
                      {"05 Mar 2024", "Fish & <Chips>", "Food - dining out", -4525, ttExpense},
                      {"09 Mar 2024", "Market", "Food - groceries", -65000, ttExpense},
                      {"10 Mar 2024", "Cash", "", -2000, ttExpense},
                      {"02 Apr 2024", "Later", "Food - groceries", -100, ttExpense}});
  struct TLine {
    const char* Category;
    std::int64_t Cents;
    bool Income;
  };
  // Only March 2024 lines are set. Their stored actuals are left unset, so any figure the command
  // prints as Actual must have been computed from the transactions.
  for (const TLine& l : {TLine{"Food - groceries", 50000, false}, TLine{"Salary", 2400000, true}}) {
    TBudget* line = root.BudgetTable()->NewBudget();
    Text(*line, TBudget::fCategoryName, l.Category);
    line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(2024));
    line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(3));
    Amount(*line, TBudget::fMax, l.Cents);
    line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(l.Income));
  }
}

struct ReportCommandsTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    FillData(root);
    SaveData(root);
  }

  // The data file read into this process's context, as the command reads it.
  void LoadHere() { Global().Accounts.LoadFromFile(Data(), true); }
};

// The command prints the path of the file it wrote on stdout. The HTML must escape "&" and "<>" in
// descriptions, and must leave out the April row.
TEST_F(ReportCommandsTest, FinYearWritesTheReportOfThePeriod) {
  const std::string out = Path("year.htm");
  const TRun run =
      Run("report finyear " + DataArg() + "--from '01 Jan 2024' --to '31 Mar 2024' '" + out + "'");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, out + "\n");
  const std::string html = ReadWholeFile(out);
  EXPECT_NE(html.find("Fish &amp; &lt;Chips&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Later"), std::string::npos);
  // FinancialYearReport reads Global().Accounts, so the file is loaded there before the expected
  // document is built.
  LoadHere();
  EXPECT_EQ(html, FinancialYearReport(Global().Accounts, EncodeDate(2024, 1, 1),
                                      EncodeDate(2024, 3, 31)));
}

// Actual is summed from the March transactions: groceries -650.00 against a budget of 500.00 gives
// -150.00, salary 25,000.00 against 24,000.00 gives 1,000.00, and the uncategorised cash gives
// -20.00 against 0.00. The upper-case ".CSV" must still select CSV output.
TEST_F(ReportCommandsTest, BudgetCsvHasTheActualComputedFromTransactions) {
  const std::string out = Path("march.CSV");
  const TRun run = Run("budget " + DataArg() + "--month 'Mar 2024' '" + out + "'");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, out + "\n");
  EXPECT_EQ(ReadWholeFile(out),
            "\"Type\",\"Category\",\"Actual\",\"Budgeted\",\"Difference\"\r\n"
            "\"Income\",\"Salary\",\"25,000.00\",\"24,000.00\",\"1,000.00\"\r\n"
            "\"Expense\",\"Food - groceries\",\"-650.00\",\"500.00\",\"-150.00\"\r\n"
            "\"Expense\",\"n/a\",\"-20.00\",\"0.00\",\"-20.00\"\r\n");
}

TEST_F(ReportCommandsTest, BudgetHtmlIsTheBudgetDocument) {
  // Both the .htm and .html extensions must produce the same HTML budget document.
  for (const char* name : {"march.htm", "march.html"}) {
    const std::string out = Path(name);
    const TRun run = Run("budget --month 'Mar 2024' " + DataArg() + "'" + out + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    LoadHere();
    // Refresh recomputes the lines from the transactions. The number format is built over an empty
    // in-memory preference store, so it uses the default formatting that the command also uses.
    TBudgetMonth month(Global().Accounts, 2024, 3);
    month.Refresh();
    TMemoryPreferenceStore preferences;
    TNumberFormat format(preferences);
    EXPECT_EQ(ReadWholeFile(out), BudgetHtml(month.Lines(), month.Uncategorised(), 2024, 3, format))
        << name;
    // The -150.00 difference from the CSV test must sit in a "moneyleftR" cell.
    EXPECT_NE(ReadWholeFile(out).find("moneyleftR\">-150.00<"), std::string::npos);
  }
}

// OUT ending in .pdf: the same documents on pages, read back as text.
TEST_F(ReportCommandsTest, FinYearAndBudgetWritePdfWhenOutEndsInPdf) {
  if (!kPdfBuilt) GTEST_SKIP() << "built without PDF output";
  const std::string year = Path("year.pdf");
  const TRun report = Run("report finyear " + DataArg() +
                          "--from '01 Jan 2024' --to '31 Mar 2024' " + Quoted(year));
  ASSERT_EQ(report.Status, 0) << report.Err;
  EXPECT_EQ(report.Out, year + "\n");
  // Everything fits on one page. Descriptions appear unescaped in the PDF text, unlike the HTML.
  EXPECT_EQ(PdfPageCount(year), 1);
  const std::string yearText = PdfText(year);
  for (const char* expected : {"Fish & <Chips>", "Market", "-650.00", "25,000.00", "Balance"})
    EXPECT_NE(yearText.find(expected), std::string::npos) << expected << " in " << yearText;
  EXPECT_EQ(yearText.find("Later"), std::string::npos);

  const std::string budget = Path("march.pdf");
  const TRun written = Run("budget --month 'Mar 2024' " + DataArg() + Quoted(budget));
  ASSERT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(PdfPageCount(budget), 1);
  const std::string budgetText = PdfText(budget);
  for (const char* expected : {"Mar 2024", "Food - groceries", "-150.00", "24,000.00"})
    EXPECT_NE(budgetText.find(expected), std::string::npos) << expected << " in " << budgetText;
  // Besides the page text, the PDF's Title metadata names the month.
  EXPECT_EQ(PdfInfo(budget, "Title"), "Budget for Mar 2024");
}

// A PDF that cannot be written fails and leaves no file behind.
TEST_F(ReportCommandsTest, PdfIntoAMissingFolderFails) {
  if (!kPdfBuilt) GTEST_SKIP() << "built without PDF output";
  const std::string out = Path("missing/year.pdf");
  const TRun run =
      Run("report finyear " + DataArg() + "--from '01 Jan 2024' --to '31 Mar 2024' " + Quoted(out));
  // A failed PDF write exits 1, names the path, prints nothing on stdout and leaves no partial
  // file.
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("missing/year.pdf"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ReportCommandsTest, ProtectedFileOpensOnlyWithItsPassword) {
  TAccount root;
  FillData(root);
  // The password is stored on the root list field before saving, so the saved file itself is
  // protected.
  root.ListFieldAt(TAccount::lfPassword)->SetValue(TVariant::String("secret"));
  SaveData(root);
  const std::string out = Path("march.csv");
  const std::string args = "budget " + DataArg() + "--month 'Mar 2024' '" + out + "'";
  const TRun refused = Run(args);
  // Without --password the command exits 2 and names the option it needs, and no CSV is written.
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find("--password"), std::string::npos) << refused.Err;
  EXPECT_FALSE(fs::exists(out));
  const TRun opened = Run(args + " --password secret");
  ASSERT_EQ(opened.Status, 0) << opened.Err;
  EXPECT_NE(ReadWholeFile(out).find("\"-650.00\""), std::string::npos);
}

TEST_F(ReportCommandsTest, MistakesExplainThemselvesAndWriteNothing) {
  struct TCase {
    std::string Args;
    int Status;
    const char* Message;
  };
  const std::string out = " '" + Path("out.htm") + "'";
  const std::string finyear = "report finyear " + DataArg();
  // Dates must take the form "01 Jan 2024". An ISO date, day 32, an unknown month name or a --from
  // after --to are each refused before any file is read.
  const TCase cases[] = {
      {finyear + "--from '2024-01-01' --to '31 Dec 2024'" + out, 2,
       "must be a date like 01 Jan 2024"},
      {finyear + "--from '32 Jan 2024' --to '31 Dec 2024'" + out, 2, "\"--from\""},
      {finyear + "--from '01 Jan 2024' --to '31 Foo 2024'" + out, 2, "\"--to\" must be a date"},
      {finyear + "--from '01 Feb 2024' --to '31 Jan 2024'" + out, 2, "lies before"},
      {finyear + "--from '01 Jan 2024'" + out, 2, "\"--to\" is missing"},
      {finyear + "--from '01 Jan 2024' --to '31 Dec 2024'", 2, "exactly one output file"},
      {finyear + "--from '01 Jan 2024' --to '31 Dec 2024' --colour red" + out, 2, "unknown option"},
      {"report yearly" + out, 2, "unknown report \"yearly\""},
      {"budget " + DataArg() + "--month 'March 2024'" + out, 2, "must be a month like Mar 2026"},
      {"budget " + DataArg() + "--month '13 2024'" + out, 2, "must be a month like"},
      {"budget " + DataArg() + "--month 'Mar 2024' '" + Path("out.txt") + "'", 2,
       "must end in .htm, .html, .csv or .pdf"},
      {"budget --month 'Mar 2024' --data '" + Path("absent.tfold") + "'" + out, 1, "absent.tfold"},
      {finyear + "--from '01 Jan 2024' --to '31 Dec 2024' '" + Path("no/such/dir/out.htm") + "'", 1,
       "no/such/dir/out.htm"},
  };
  for (const TCase& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    EXPECT_TRUE(run.Out.empty()) << c.Args;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << "\n" << run.Err;
    EXPECT_FALSE(fs::exists(Path("out.htm")) || fs::exists(Path("out.txt"))) << c.Args;
  }
}

}  // namespace
}  // namespace tf
