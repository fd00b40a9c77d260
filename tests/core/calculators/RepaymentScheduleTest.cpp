#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculators/CalculatorError.h"
#include "calculators/RepaymentSchedule.h"

namespace tf {
namespace {

void ExpectMonth(TDateTime date, int year, int month, int day) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  EXPECT_EQ(y, year);
  EXPECT_EQ(m, month);
  EXPECT_EQ(d, day);
}

// 10000 at 10% over 12 months, worked through by hand in Python: eleven
// payments of 879.16, a last one of 879.13; the header adds up the rows
// (interest 549.89, not 549.906... from the unrounded payment).
TEST(RepaymentScheduleTest, TwelveMonthLoan) {
  const TMortgageRecord record = BuildRepaymentSchedule(12, 12, 10000, 10, EncodeDate(2024, 1, 15));
  EXPECT_EQ(record.Months, 12);
  EXPECT_EQ(record.Years, 1);
  EXPECT_NEAR(record.MonthlyPayment, 879.1588723000987, 1e-9);
  EXPECT_NEAR(record.TotalRepayment, 10549.89, 1e-9);
  EXPECT_NEAR(record.TotalInterest, 549.89, 1e-9);
  ExpectMonth(record.StartDate, 2024, 1, 15);
  ExpectMonth(record.EndDate, 2024, 12, 15);

  ASSERT_EQ(record.Payments.size(), 12u);
  for (int i = 0; i < 11; ++i) EXPECT_NEAR(record.Payments[i].Payment, 879.16, 1e-9) << i;
  const TMortgagePayment& first = record.Payments.front();
  EXPECT_EQ(first.PaymentNo, 1);
  EXPECT_NEAR(first.Interest, 83.33, 1e-9);
  EXPECT_NEAR(first.Principal, 795.83, 1e-9);
  EXPECT_NEAR(first.Balance, 9204.17, 1e-9);
  const TMortgagePayment& last = record.Payments.back();
  EXPECT_EQ(last.PaymentNo, 12);
  EXPECT_NEAR(last.Payment, 879.13, 1e-9);
  EXPECT_EQ(last.Balance, 0);
  EXPECT_NEAR(last.Interest, 7.27, 1e-9);
  EXPECT_NEAR(last.InterestToDate, 549.89, 1e-9);
  EXPECT_NEAR(last.PrincipalToDate, 10000, 1e-9);
  ExpectMonth(record.Payments[0].Date, 2024, 1, 15);
  ExpectMonth(last.Date, 2024, 12, 15);
}

TEST(RepaymentScheduleTest, PaymentDaysClipToShortMonths) {
  const TMortgageRecord record = BuildRepaymentSchedule(3, 12, 1000, 10, EncodeDate(2024, 1, 31));
  ASSERT_EQ(record.Payments.size(), 3u);
  ExpectMonth(record.Payments[1].Date, 2024, 2, 29);
  ExpectMonth(record.Payments[2].Date, 2024, 3, 29);  // each month follows the one before
  ExpectMonth(record.EndDate, 2024, 3, 29);
}

TEST(RepaymentScheduleTest, TimeOfDayOfTheStartIsDropped) {
  const TMortgageRecord record =
      BuildRepaymentSchedule(12, 12, 1000, 10, EncodeDate(2024, 5, 2) + 0.75);
  EXPECT_EQ(record.StartDate, EncodeDate(2024, 5, 2));
}

// Tiny loans round the payment up far enough to pay off early: 3.00 at 10%
// over 36 months (0.0968 a month, paid as 0.10) ends after 35 payments.
TEST(RepaymentScheduleTest, OverpaymentEndsTheScheduleEarly) {
  const TMortgageRecord record = BuildRepaymentSchedule(36, 12, 3, 10, EncodeDate(2024, 1, 1));
  ASSERT_EQ(record.Payments.size(), 35u);
  EXPECT_NEAR(record.Payments.back().Payment, 0.04, 1e-9);
  EXPECT_EQ(record.Payments.back().Balance, 0);
  EXPECT_NEAR(record.Payments.back().PrincipalToDate, 3, 1e-9);
}

TEST(RepaymentScheduleTest, SingleMonthPaysAmountAndInterest) {
  const TMortgageRecord record = BuildRepaymentSchedule(1, 12, 1200, 12, EncodeDate(2024, 1, 1));
  ASSERT_EQ(record.Payments.size(), 1u);
  EXPECT_NEAR(record.Payments[0].Payment, 1212, 1e-9);
  EXPECT_EQ(record.Payments[0].Balance, 0);
}

// Without a last month the balance could never be settled; no rows and no
// endless loop.
TEST(RepaymentScheduleTest, TermBelowOneMonthHasNoPayments) {
  for (int months : {0, -4}) {
    const TMortgageRecord record =
        BuildRepaymentSchedule(months, 12, 10000, 10, EncodeDate(2024, 1, 1));
    EXPECT_TRUE(record.Payments.empty()) << months;
    EXPECT_EQ(record.MonthlyPayment, 0) << months;
  }
}

// Without interest every month pays an equal part; the last takes the cent
// the rounding left over, and no row carries interest.
TEST(RepaymentScheduleTest, InterestFreeLoanHasEqualPaymentsAndNoInterest) {
  const TMortgageRecord record = BuildRepaymentSchedule(3, 12, 1000, 0, EncodeDate(2024, 1, 1));
  EXPECT_NEAR(record.MonthlyPayment, 1000.0 / 3, 1e-9);
  EXPECT_NEAR(record.TotalRepayment, 1000, 1e-9);
  EXPECT_NEAR(record.TotalInterest, 0, 1e-9);
  ASSERT_EQ(record.Payments.size(), 3u);
  EXPECT_NEAR(record.Payments[0].Payment, 333.33, 1e-9);
  EXPECT_NEAR(record.Payments[1].Payment, 333.33, 1e-9);
  EXPECT_NEAR(record.Payments[2].Payment, 333.34, 1e-9);
  EXPECT_EQ(record.Payments[2].Balance, 0);
  for (const TMortgagePayment& payment : record.Payments) {
    EXPECT_EQ(payment.Interest, 0) << payment.PaymentNo;
    EXPECT_EQ(payment.InterestToDate, 0) << payment.PaymentNo;
  }
  EXPECT_NEAR(record.Payments[2].PrincipalToDate, 1000, 1e-9);
}

// The header agrees with the rows as printed: its totals are the sums of the
// rows' cent amounts, and the loan ends in the month of the last payment,
// an early one included. Figures worked through in Python.
TEST(RepaymentScheduleTest, HeaderIsTheSumOfTheRows) {
  struct TCase {
    double Amount, Rate;
    int Months;
    TDateTime Start;
    double Total, Interest;
    int Payments, EndYear, EndMonth;
  };
  const TCase cases[] = {
      {10000, 10, 12, EncodeDate(2024, 1, 15), 10549.89, 549.89, 12, 2024, 12},
      // 131,605.19 from the unrounded payment; the rows pay 131,606.05.
      {100000, 10, 240, EncodeDate(2026, 12, 14), 231606.05, 131606.05, 240, 2046, 11},
      {3, 10, 36, EncodeDate(2024, 1, 1), 3.44, 0.44, 35, 2026, 11},  // paid off early
      {1000, 0, 3, EncodeDate(2024, 1, 1), 1000, 0, 3, 2024, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Amount) + " over " + std::to_string(c.Months));
    const TMortgageRecord record = BuildRepaymentSchedule(c.Months, 12, c.Amount, c.Rate, c.Start);
    ASSERT_EQ(record.Payments.size(), static_cast<std::size_t>(c.Payments));
    EXPECT_NEAR(record.TotalRepayment, c.Total, 1e-6);
    EXPECT_NEAR(record.TotalInterest, c.Interest, 1e-6);
    double paid = 0, interest = 0;
    for (const TMortgagePayment& payment : record.Payments) {
      paid += std::nearbyint(payment.Payment * 100) / 100;
      interest += std::nearbyint(payment.Interest * 100) / 100;
    }
    EXPECT_NEAR(record.TotalRepayment, paid, 1e-6);
    EXPECT_NEAR(record.TotalInterest, interest, 1e-6);
    EXPECT_NEAR(record.TotalRepayment - record.TotalInterest, c.Amount, 1e-6);
    EXPECT_EQ(record.EndDate, record.Payments.back().Date);
    int year = 0, month = 0, day = 0;
    DecodeDate(record.EndDate, year, month, day);
    EXPECT_EQ(year, c.EndYear);
    EXPECT_EQ(month, c.EndMonth);
    EXPECT_NEAR(ScheduleTotal(c.Months, c.Amount, c.Rate), c.Total, 1e-6);
  }
}

TEST(RepaymentScheduleTest, RefusesTermsItCannotList) {
  EXPECT_THROW(BuildRepaymentSchedule(kMaxTermMonths + 1, 12, 10000, 10, EncodeDate(2024, 1, 1)),
               TCalculatorError);
  EXPECT_THROW(BuildRepaymentSchedule(24, 12, 10000, 10, EncodeDate(9999, 6, 1)), TCalculatorError);
  EXPECT_NO_THROW(BuildRepaymentSchedule(7, 12, 10000, 10, EncodeDate(9999, 6, 1)));  // to Dec
}

TEST(TryAddMonthsTest, KeepsOrClipsTheDay) {
  TDateTime out = 0;
  ASSERT_TRUE(TryAddMonths(EncodeDate(2023, 1, 31), 1, out));
  ExpectMonth(out, 2023, 2, 28);
  ASSERT_TRUE(TryAddMonths(EncodeDate(2024, 3, 15), -3, out));
  ExpectMonth(out, 2023, 12, 15);
  ASSERT_TRUE(TryAddMonths(EncodeDate(2024, 3, 15), 24, out));
  ExpectMonth(out, 2026, 3, 15);
  EXPECT_FALSE(TryAddMonths(EncodeDate(9999, 12, 1), 1, out));
  EXPECT_FALSE(TryAddMonths(EncodeDate(1, 1, 1), -1, out));
}

}  // namespace
}  // namespace tf
