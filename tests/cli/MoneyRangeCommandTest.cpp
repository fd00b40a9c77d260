// Sums past the range one amount can hold, through the command line: an
// import that would carry a balance past it is refused with the row named
// and the file left alone; report and chart totals of many in-range amounts
// are their own exact figures, never the range's end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CliFixture.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

constexpr std::int64_t kBigCents = 90000000000000000;  // 900,000,000,000,000.00

struct MoneyRangeCommandTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    // Each account within the range; together past it.
    AddTransactionRows(*NamedAccount(root, "{0A}", "Cheque"),
                       {{"05 Jan 2026", "Bonus", "Income - bonus", kBigCents, ttIncome}});
    AddTransactionRows(*NamedAccount(root, "{0B}", "Savings"),
                       {{"06 Jan 2026", "Bonus", "Income - bonus", kBigCents, ttIncome}});
    SaveData(root);
  }

  std::string Statement(const std::string& name, const std::string& text) {
    WriteFileAtomically(Path(name), text);
    return Quoted(Path(name));
  }
};

TEST_F(MoneyRangeCommandTest, AnImportPastTheRangeIsRefusedNamingTheRowAndNothingIsWritten) {
  const std::string before = ReadWholeFile(Data());
  struct TCase {
    const char* Format;
    std::string Text;
    const char* Row;  // as the refusal names it
  };
  const TCase cases[] = {
      // Two rows, each in range; the second takes Savings past it.
      {"qif",
       "!Type:Bank\nD1/20/2026\nT10000000000000\nPSmall\n^\nD1/21/"
       "2026\nT900000000000000\nPHuge\n^\n",
       "The row 21 Jan 2026, \"Huge\", 900,000,000,000,000.00"},
      // Downwards: below the range before the Savings deposit comes back in.
      {"qif",
       "!Type:Bank\nD1/02/2026\nT-900000000000000\nPOut\n^\nD1/03/2026\nT-100000000000000\n"
       "POut again\n^\n",
       "The row 03 Jan 2026, \"Out again\", -100,000,000,000,000.00"},
  };
  for (const TCase& c : cases) {
    const TRun run =
        Run("import " + DataArg() + "--format " + c.Format +
            " --date-order mdy --account Savings " + Statement("statement.qif", c.Text));
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    EXPECT_NE(run.Err.find(c.Row), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\"Savings\" past 922,337,203,685,477.58"), std::string::npos)
        << run.Err;
    EXPECT_EQ(ReadWholeFile(Data()), before);
  }
  // A row that fits comes in, and the balance is its exact sum.
  const TRun fits =
      Run("import " + DataArg() + "--format qif --account Savings " +
          Statement("fits.qif", "!Type:Bank\nD1/20/2026\nT22337203685477.58\nPTop\n^\n"));
  ASSERT_EQ(fits.Status, 0) << fits.Err;
  EXPECT_EQ(Run("balance " + DataArg() + "Savings").Out, "922337203685477.58\n");
}

TEST_F(MoneyRangeCommandTest, ReportAndChartTotalsPastTheRangeAreExact) {
  const TRun text = Run("report monthly " + DataArg() + "--from 'Jan 2026' --to 'Jan 2026'");
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_NE(text.Out.find("1,800,000,000,000,000.00"), std::string::npos) << text.Out;
  EXPECT_EQ(text.Out.find("922,337,203,685,477"), std::string::npos) << text.Out;

  const TRun csv =
      Run("report monthly " + DataArg() + "--from 'Jan 2026' --to 'Jan 2026' --format csv");
  EXPECT_NE(csv.Out.find("Net,1800000000000000,1800000000000000\r\n"), std::string::npos)
      << csv.Out;

  const TRun json =
      Run("report monthly " + DataArg() + "--from 'Jan 2026' --to 'Jan 2026' --format json");
  ASSERT_EQ(json.Status, 0) << json.Err;
  const nlohmann::json report = nlohmann::json::parse(json.Out);
  EXPECT_EQ(report["totals"]["net"]["total"].get<double>(), 1.8e15);

  const TRun pie = Run("chart income-expenses-pie " + DataArg() + "--month 'Jan 2026'");
  ASSERT_EQ(pie.Status, 0) << pie.Err;
  EXPECT_NE(pie.Out.find("\t1800000000000000\n"), std::string::npos) << pie.Out;
}

}  // namespace
}  // namespace tf::testing
