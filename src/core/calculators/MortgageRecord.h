// A whole loan repayment schedule: the loan's figures for the document's
// header and one row per monthly payment.
#pragma once

#include <vector>

#include "calculators/MortgagePayment.h"
#include "store/DateTime.h"

namespace tf {

struct TMortgageRecord {
  double LoanAmount = 0;
  int Months = 0;
  int Years = 0;          // Months div 12
  double AnnualRate = 0;  // percent
  TDateTime StartDate = 0;
  TDateTime EndDate = 0;      // the date of the last payment
  double TotalInterest = 0;   // the rows' interest, summed in cents
  double MonthlyPayment = 0;  // unrounded; the rows pay it in cents
  double TotalRepayment = 0;  // the rows' payments, summed in cents
  std::vector<TMortgagePayment> Payments;
};

}  // namespace tf
