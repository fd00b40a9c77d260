// loan and invest: the calculators' figures, the repayment schedule document
// and the numbers they refuse.
#include "CliFixture.h"
#include "calculators/LoanScheduleDocument.h"
#include "calculators/RepaymentSchedule.h"
#include "support/PdfReadBack.h"

namespace tf::testing {
namespace {

#ifdef TALLYFOLD_CLI_PDF
// Lets the PDF test compile in every build and skip at run time when the CLI lacks
// TALLYFOLD_CLI_PDF.
constexpr bool kPdfBuilt = true;
#else
constexpr bool kPdfBuilt = false;
#endif

using CalculatorCommandsTest = CliFixture;

// Shared by two tests: 10,000 at 10% over 12 months from 15 Jan 2024, so the twelfth payment falls
// in Dec 2024.
constexpr const char* kLoan = "loan --amount 10000 --rate 10 --months 12 --start '15 Jan 2024'";

// The totals are those of the schedule's rows and the loan ends with the
// last payment, as the schedule's heading says.
TEST_F(CalculatorCommandsTest, LoanPrintsTheScheduleTotalsAndItsEnd) {
  // Worked: eleven payments of 879.16 plus a last one of 879.13 make 10,549.89, not 12 × 879.16 =
  // 10,549.92. Interest is then 10,549.89 − 10,000 = 549.89.
  const std::pair<std::string, std::string> cases[] = {
      {kLoan,
       "Monthly Repayment\t879.16\nTotal Repayments\t10,549.89\nInterest\t549.89\n"
       "Loan Ends\tDec 2024\n"},
      // 131,605.19 from the unrounded repayment; the rows add up to 131,606.05.
      {"loan --amount 100000 --rate 10 --months 240 --start '14 Dec 2026'",
       "Monthly Repayment\t965.02\nTotal Repayments\t231,606.05\nInterest\t131,606.05\n"
       "Loan Ends\tNov 2046\n"},
  };
  for (const auto& [args, out] : cases) {
    const TRun run = Run(args);
    // Status is asserted before the output, so a failure shows stderr rather than a misleading
    // diff.
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, out) << args;
  }
}

TEST_F(CalculatorCommandsTest, LoanWritesTheScheduleDocument) {
  const std::string out = Path("Loan Repayment Schedule.htm");
  const TRun run = Run(std::string(kLoan) + " " + Quoted(out));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Monthly Repayment\t879.16\nTotal Repayments\t10,549.89\nInterest\t549.89\n"
            "Loan Ends\tDec 2024\n" +
                out + "\n");
  // Rebuilds the same schedule in process with the default number format; the file must match that
  // document exactly.
  const TMortgageRecord record = BuildRepaymentSchedule(12, 12, 10000, 10, EncodeDate(2024, 1, 15));
  EXPECT_EQ(ReadWholeFile(out), LoanScheduleDocument(record, TCalcNumberFormat{}));
  EXPECT_NE(ReadWholeFile(out).find("879.13"), std::string::npos);  // the last payment
}

// Twenty years of payments run over several pages; every page starts with
// the schedule's heading and the figures read back as text.
TEST_F(CalculatorCommandsTest, LoanWritesTheScheduleAsPdfWhenOutEndsInPdf) {
  if (!kPdfBuilt) GTEST_SKIP() << "built without PDF output";
  // The upper-case extension shows that PDF output is chosen regardless of the extension's case.
  const std::string out = Path("schedule.PDF");
  const TRun run =
      Run("loan --amount 10000 --rate 10 --months 240 --start '15 Jan 2024' " + Quoted(out));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Only the tail of stdout is checked: interest, end month and the written path.
  EXPECT_NE(run.Out.find("Interest\t13,161.72\nLoan Ends\tDec 2043\n" + out + "\n"),
            std::string::npos)
      << run.Out;
  const int pages = PdfPageCount(out);
  // 240 rows must spread over more than three pages.
  ASSERT_GT(pages, 3);
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(PdfText(out, page).find("Payment Number"), std::string::npos) << "page " << page;
  const std::string text = PdfText(out);
  EXPECT_NE(text.find("10,000.00"), std::string::npos);
  EXPECT_NE(text.find("#240"), std::string::npos);
  EXPECT_NE(text.find("Dec 2043"), std::string::npos);
  EXPECT_EQ(PdfInfo(out, "Title"), "Loan Repayment Schedule");
}

TEST_F(CalculatorCommandsTest, InvestGrowsADepositOrFindsTheOneNeeded) {
  // Worked: 100 at 10% compounded monthly gives 100 × (1 + 0.1/12)^12 ≈ 110.47. Twelve deposits of
  // 10 at 1% a month give 10 × (1.01^12 − 1) / 0.01 ≈ 126.83. The --value cases invert these and
  // must give back the deposit. At zero rate, 10 × 12 = 120 and 1000 / 8 = 125.
  const std::pair<const char*, const char*> cases[] = {
      {"--deposit 100 --rate 10 --months 12",
       "Value at maturity\t110.47\nInterest Earned\t10.47\n"},
      {"--deposit 10 --rate 12 --months 12 --monthly",
       "Value at maturity\t126.83\nInterest Earned\t6.83\n"},
      {"--value 110.47 --rate 10 --months 12", "Deposit\t100.00\nInterest Earned\t10.47\n"},
      {"--monthly --value 126.83 --rate 12 --months 12", "Deposit\t10.00\nInterest Earned\t6.83\n"},
      {"--deposit 100 --rate 0 --months 12", "Value at maturity\t100.00\nInterest Earned\t0.00\n"},
      // Without interest monthly deposits add up.
      {"--deposit 10 --rate 0 --months 12 --monthly",
       "Value at maturity\t120.00\nInterest Earned\t0.00\n"},
      {"--value 1000 --rate 0 --months 8 --monthly", "Deposit\t125.00\nInterest Earned\t0.00\n"},
  };
  for (const auto& [args, figures] : cases) {
    const TRun run = Run(std::string("invest ") + args);
    ASSERT_EQ(run.Status, 0) << args << ": " << run.Err;
    EXPECT_EQ(run.Out, figures) << args;
  }
}

// An interest-free loan is repaid in equal parts; its schedule has no interest.
TEST_F(CalculatorCommandsTest, LoanWithoutInterestIsSpreadEvenly) {
  const std::string out = Path("free.htm");
  const TRun run =
      Run("loan --amount 1000 --rate 0 --months 3 --start '01 Mar 2024' " + Quoted(out));
  ASSERT_EQ(run.Status, 0) << run.Err;
  // 1000 / 3 rounds to 333.33, and three of those make only 999.99. The 1,000.00 total holds
  // because the last row carries the extra cent.
  EXPECT_EQ(run.Out,
            "Monthly Repayment\t333.33\nTotal Repayments\t1,000.00\nInterest\t0.00\n"
            "Loan Ends\tMay 2024\n" +
                out + "\n");
  const std::string document = ReadWholeFile(out);
  EXPECT_NE(document.find("333.34"), std::string::npos);  // the last payment takes the cent
  // Zero-interest columns must not print as negative zero.
  EXPECT_EQ(document.find("-0.00"), std::string::npos);
}

TEST_F(CalculatorCommandsTest, NumbersTheCalculatorsCannotUseAreRefused) {
  const std::string start = " --start '01 Jan 2024'";
  // Status 2 marks a command-line mistake. The unwritable output path in a missing directory is
  // the one case ending with 1.
  const struct {
    std::string Args;
    int Status;
    const char* Message;
  } cases[] = {
      {"loan --amount 10,000 --rate 10 --months 12" + start, 2,
       "\"--amount\" must be a number like 10000 or 12.5, not \"10,000\""},
      {"loan --amount 0 --rate 10 --months 12" + start, 2, "\"--amount\" must be above 0"},
      {"loan --amount 100 --rate -1 --months 12" + start, 2, "\"--rate\" must not be below 0"},
      {"loan --amount 100 --rate 10 --months 0" + start, 2, "\"--months\" must be from 1 to 12000"},
      {"loan --amount 100 --rate 10 --months 12001" + start, 2, "from 1 to 12000, not 12001"},
      {"loan --amount 100 --rate 10 --months 1.5" + start, 2, "must be a whole number"},
      // The last payment falls 11,999 months after the first: Dec 9999 is the last.
      {"loan --amount 100 --rate 10 --months 12000 --start '01 Feb 9000'", 2,
       "would end after the year 9999"},
      {"loan --amount 1e300 --rate 1e300 --months 12" + start, 2, "beyond any number"},
      {"loan --amount 100 --rate 10 --months 12 --start 2024-01-01", 2,
       "\"--start\" must be a date"},
      {"loan --amount 100 --rate 10 --months 12" + start + " '" + Path("no/such/dir/s.htm") + "'",
       1, "no/such/dir/s.htm"},
      {"loan --amount 100 --rate 10 --months 12", 2, "\"--start\" is missing"},
      {"loan --amount 100 --rate 10 --months 12" + start + " a.htm b.htm", 2, "at most one"},
      {"invest --deposit abc --rate 10 --months 12", 2, "\"--deposit\" must be a number"},
      {"invest --value -5 --rate 10 --months 12", 2, "\"--value\" must be above 0"},
      {"invest --deposit 1 --rate 1e300 --months 12000", 2, "beyond any number"},
      {"invest --deposit 1 --value 2 --rate 10 --months 12", 2, "give either --deposit or --value"},
      {"invest --rate 10 --months 12", 2, "give either --deposit or --value"},
      {"invest --deposit 1 --rate 10", 2, "\"--months\" is missing"},
      {"invest --deposit 1 --rate 10 --months 12 --monthly --monthly", 2, "given twice"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    // A refused run prints no figures at all; the message is matched as a substring of stderr.
    EXPECT_EQ(run.Out, "") << c.Args;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << "\n" << run.Err;
  }
}

}  // namespace
}  // namespace tf::testing
