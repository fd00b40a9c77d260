/*
 * Works out the figure of the investment calculator that the user did not type: the deposit when
 * the value at maturity was typed, otherwise that value. Once-off deposits grow through
 * CompoundGrowth and monthly ones through AnnuityGrowth, both at twelve periods a year. The
 * interest earned then follows from the two figures, and all three must be showable.
 */
#include "calculators/InvestmentCalculation.h"

#include <cmath>

#include "calculators/Annuity.h"

namespace tf {
namespace {

constexpr int kPerYear = 12;

TCalcResult Grow(const TInvestmentInputs& in, TDepositKind kind, TGrowthDirection direction) {
  if (kind == TDepositKind::OnceOff) {
    return CompoundGrowth(kPerYear, in.Months, direction, in.ValueAtMaturity, in.AnnualRate,
                          in.Deposit);
  }
  return AnnuityGrowth(in.Months, kPerYear, direction, in.ValueAtMaturity, in.AnnualRate,
                       in.Deposit);
}

}  // namespace

TInvestmentOutcome CalculateInvestment(const TInvestmentInputs& in, TDepositKind kind,
                                       bool maturityTyped) {
  TInvestmentOutcome out;
  const TCalcResult result =
      Grow(in, kind, maturityTyped ? TGrowthDirection::Deposit : TGrowthDirection::ValueAtMaturity);
  const double value = maturityTyped ? in.ValueAtMaturity : result.Value;
  const double deposit = maturityTyped ? result.Value : in.Deposit;
  if (maturityTyped) {
    out.Deposit = deposit;
  } else {
    out.ValueAtMaturity = value;
  }
  out.HasAnswer = result.HasAnswer;
  if (!result.HasAnswer) {
    // A monthly deposit solved over less than one month has no answer because there is no time for
    // it to grow. Every other failure is reported as an overflow.
    const bool noTime = kind == TDepositKind::Monthly && maturityTyped && in.Months < 1;
    out.Message = noTime ? kTermTooShort : kBeyondAnyNumber;
    return out;
  }
  // For example, 24 monthly deposits of 100 pay in 2400, so a value of 2600 means 200 was earned.
  const double paidIn = kind == TDepositKind::OnceOff ? deposit : in.Months * deposit;
  out.InterestEarned = value - paidIn;
  // The typed figure is shown as well as the ones worked out from it.
  if (!IsShowableFigure(value) || !IsShowableFigure(deposit) ||
      !IsShowableFigure(out.InterestEarned)) {
    out.InterestEarned = 0;
    out.HasAnswer = false;
    out.Message = kBeyondAnyNumber;
  }
  return out;
}

}  // namespace tf
