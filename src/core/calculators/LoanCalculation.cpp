#include "calculators/LoanCalculation.h"

#include <cmath>

#include "calculators/Annuity.h"
#include "calculators/RepaymentSchedule.h"

namespace tf {
namespace {

constexpr int kPerYear = 12;

double RoundCents(double value) {
  return std::nearbyint(value * 100) / 100;
}

void StepTerm(const TLoanInputs& in, TLoanOutcome& out) {
  const TCalcResult term = AnnuityValue(TAnnuityMode::Term, in.Months, kPerYear, in.LoanAmount,
                                        in.AnnualRate, in.Repayment);
  // A term of thousands of years is as good as none.
  if (!term.HasAnswer || term.Value == 0 || term.Value > kMaxTermMonths) {
    out.Help = TLoanHelp::TooSmall;
    out.TotalRepayments = 0;
    return;
  }
  out.Months = static_cast<int>(term.Value);
  out.TotalRepayments = in.Repayment * term.Value;
  out.Help = TLoanHelp::HelpText;
}

// What the schedule of the loan pays, its rows in cents, so that the window
// and the schedule give one total; N times the repayment where there is no
// schedule to list.
double Total(int months, double amount, double rate, double repayment) {
  const double plain = months * repayment;
  if (months < 1 || months > kMaxTermMonths || !(amount > 0) || !IsShowableFigure(plain))
    return plain;
  return ScheduleTotal(months, amount, rate);
}

// The repayment or the amount; 0 and a note when the figure overflows.
double Figure(const TCalcResult& result, TLoanOutcome& out) {
  if (!result.HasAnswer) out.Help = TLoanHelp::BeyondAnyNumber;
  return result.Value;
}

}  // namespace

TLoanOutcome CalculateLoan(const TLoanInputs& in, TLoanEdit edit) {
  TLoanOutcome out;
  switch (edit) {
    case TLoanEdit::AmountRateOrTerm:
      out.Repayment = Figure(AnnuityValue(TAnnuityMode::Repayment, in.Months, kPerYear,
                                          in.LoanAmount, in.AnnualRate, in.Repayment),
                             out);
      out.TotalRepayments = Total(in.Months, in.LoanAmount, in.AnnualRate, *out.Repayment);
      break;
    case TLoanEdit::Repayment:
      out.LoanAmount = Figure(AnnuityValue(TAnnuityMode::LoanAmount, in.Months, kPerYear, 0,
                                           in.AnnualRate, in.Repayment),
                              out);
      // The schedule is written for the amount as the box shows it, in cents.
      out.TotalRepayments =
          IsShowableFigure(*out.LoanAmount)
              ? Total(in.Months, RoundCents(*out.LoanAmount), in.AnnualRate, in.Repayment)
              : in.Months * in.Repayment;
      break;
    case TLoanEdit::RepaymentStep:
      StepTerm(in, out);
      break;
  }
  // A total beyond any number cannot be shown or scheduled.
  if (!IsShowableFigure(out.TotalRepayments)) {
    out.TotalRepayments = 0;
    out.Help = TLoanHelp::BeyondAnyNumber;
  }
  out.ScheduleEnabled = out.TotalRepayments != 0;
  return out;
}

}  // namespace tf
