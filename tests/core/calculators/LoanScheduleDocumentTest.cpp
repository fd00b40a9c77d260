/*
 * Checks that LoanScheduleDocument turns a schedule from BuildRepaymentSchedule into HTML. The
 * whole output is compared against a golden file, and spot checks cover header cells, the
 * alternating row colours, the separators passed in and a schedule with no payments.
 */
#include <gtest/gtest.h>

#include "calculators/LoanScheduleDocument.h"
#include "calculators/RepaymentSchedule.h"
#include "support/GoldenFile.h"

namespace tf {
namespace {

// Golden output for 10,000 at 10% over 12 months, the record the tests below build.
const std::string kGolden =
    std::string(TALLYFOLD_TEST_DATA) + "/calculators/loan_schedule_10000_10_12.htm";

// Counts overlapping matches, since each search restarts one character after the last hit:
// Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(LoanScheduleDocumentTest, MatchesGoldenFile) {
  const TMortgageRecord record = BuildRepaymentSchedule(12, 12, 10000, 10, EncodeDate(2024, 1, 15));
  // Empty separators give the default comma for thousands and dot for decimals, as the next test's
  // cells show.
  tf::testing::ExpectMatchesGolden(LoanScheduleDocument(record, {}), kGolden);
}

TEST(LoanScheduleDocumentTest, FillsHeaderAndAlternatesRowColours) {
  const TMortgageRecord record = BuildRepaymentSchedule(12, 12, 10000, 10, EncodeDate(2024, 1, 15));
  const std::string text = LoanScheduleDocument(record, {});
  EXPECT_NE(text.find("<td>10,000.00</td>"), std::string::npos);
  EXPECT_NE(text.find("<td>12 month(s) (1 year(s))</td>"), std::string::npos);
  EXPECT_NE(text.find("<td>10.00</td>"), std::string::npos);
  EXPECT_NE(text.find("<td>Jan 2024</td>"), std::string::npos);
  // The heading agrees with the rows: the last payment's month, and the
  // sums of the payments and of the interest as the rows print them.
  EXPECT_NE(text.find("<td>Dec 2024</td>"), std::string::npos);
  EXPECT_EQ(text.find("<td>Jan 2025</td>"), std::string::npos);
  EXPECT_NE(text.find("<td>10,549.89</td>"), std::string::npos);
  EXPECT_NE(text.find("<td>549.89</td>"), std::string::npos);
  // "#<b>" appears once per payment row, so 12 for 12 payments.
  EXPECT_EQ(Count(text, "#<b>"), 12u);
  EXPECT_EQ(Count(text, "bgcolor=\"#F5F5F5\""), 12u);  // two table rows per payment
  EXPECT_EQ(Count(text, "bgcolor=\"#FFFFFF\""), 12u);
  // The first row takes the grey colour and the next one white.
  EXPECT_LT(text.find("bgcolor=\"#F5F5F5\""), text.find("bgcolor=\"#FFFFFF\""));
  // A '|' left in the text means a template token was not replaced.
  EXPECT_EQ(text.find('|'), std::string::npos) << "a token was left unfilled";
  EXPECT_EQ(text.find("<!-- #1# -->"), std::string::npos);
}

TEST(LoanScheduleDocumentTest, UsesTheCalculatorSeparators) {
  const TMortgageRecord record = BuildRepaymentSchedule(12, 12, 10000, 10, EncodeDate(2024, 1, 15));
  // Thousands separator first, then decimal: 10,000.00 prints as 10.000,00.
  const std::string text = LoanScheduleDocument(record, {".", ","});
  EXPECT_NE(text.find("<td>10.000,00</td>"), std::string::npos);
  // 879,13 is the last payment, which differs from the other eleven.
  EXPECT_NE(text.find(">879,13<"), std::string::npos);
}

TEST(LoanScheduleDocumentTest, NoPaymentsStillGivesTheHeadings) {
  // A term of 0 months gives no rows, yet the headings and a term of 0 still print.
  const TMortgageRecord record = BuildRepaymentSchedule(0, 12, 10000, 10, EncodeDate(2024, 1, 15));
  const std::string text = LoanScheduleDocument(record, {});
  EXPECT_NE(text.find("<th>Payment Number</th>"), std::string::npos);
  EXPECT_NE(text.find("<td>0 month(s) (0 year(s))</td>"), std::string::npos);
  EXPECT_EQ(text.find("#<b>"), std::string::npos);
  EXPECT_EQ(text.find("<!-- #1# -->"), std::string::npos);
}

}  // namespace
}  // namespace tf
