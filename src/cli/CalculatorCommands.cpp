// loan and invest: the figures of the two calculators for typed numbers,
// and the loan's repayment schedule as an HTML document.
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "PdfOutput.h"
#include "app/Global.h"
#include "calculators/CalcNumbers.h"
#include "calculators/CalcResult.h"
#include "calculators/CalculatorError.h"
#include "calculators/InvestmentCalculation.h"
#include "calculators/LoanCalculation.h"
#include "calculators/LoanScheduleDocument.h"
#include "calculators/RepaymentSchedule.h"
#include "store/DataFile.h"

namespace tf::cli {
namespace {

// Passed to BuildRepaymentSchedule as the number of payments a year.
constexpr int kPerYear = 12;  // both calculators work in months

const std::string kLoanUsage =
    "usage: tallyfold-cli loan --amount A --rate R --months N --start \"DD MMM YYYY\" [OUT]\n"
    "  R is the annual interest rate in percent; OUT receives the repayment schedule (HTML, or "
    "PDF\n  when OUT ends in .pdf); the totals are those of the schedule's rows\n";
const std::string kInvestUsage =
    "usage: tallyfold-cli invest --deposit D|--value V --rate R --months N [--monthly]\n"
    "  --deposit gives the value at maturity, --value the deposit it needs; --monthly for\n"
    "  a deposit at the end of every month instead of one at the start\n";

// The options of loan and invest, as typed.
struct TCalcOptions {
  // Optional so that a missing option can be told apart from an empty one: RunInvest needs exactly
  // one of Deposit and Value. Amount is marked required in AddLoanCommand, so LoanSchedule
  // dereferences it without a check.
  std::optional<std::string> Amount, Deposit, Value;
  // Kept as typed until the run parses them, so each error names the option it came from.
  std::string Rate, Months, Start;
  bool Monthly = false;
  // A vector so that the parser accepts any number of positionals; RunLoan refuses more than one.
  std::vector<std::string> Out;
};

// The separators of the global number settings, used for every printed figure and for the schedule
// document.
TCalcNumberFormat CalcFormat() {
  TGlobal& global = Global();
  return {global.GetThousandSeparator(), global.GetDecimalSeparator()};
}

double PositiveAmount(const std::string& name, const std::string& text) {
  const double amount = NumberValue(name, text);
  // Written as !(amount > 0) so that 0, negatives and NaN, for which every comparison is false,
  // are all refused.
  if (!(amount > 0)) throw ECliValue("\"" + name + "\" must be above 0");
  return amount;
}

double Rate(const TCalcOptions& options) {
  const double rate = NumberValue("--rate", options.Rate);
  // A rate of 0 is accepted; only negatives are refused.
  if (rate < 0) throw ECliValue("\"--rate\" must not be below 0");
  return rate;
}

int Months(const TCalcOptions& options) {
  const int months = WholeNumberValue("--months", options.Months);
  // For example, "--months 0" fails with "must be from 1 to …, not 0", with kMaxTermMonths as the
  // upper limit.
  if (months < 1 || months > kMaxTermMonths)
    throw ECliValue("\"--months\" must be from 1 to " + std::to_string(kMaxTermMonths) + ", not " +
                    std::to_string(months));
  return months;
}

void PrintFigure(const char* label, double amount, const TCalcNumberFormat& format) {
  std::cout << TabLine({label, FormatCalcAmount(amount, format)});
}

// The window's own check: figures it would not show are refused here too.
void RequireShownLoan(double amount, double rate, int months) {
  // The payment is given as 0 and the edit as AmountRateOrTerm, so the calculator works the loan
  // out from amount, rate and term. Only the BeyondAnyNumber outcome is refused here.
  const TLoanOutcome shown = CalculateLoan({amount, rate, 0, months}, TLoanEdit::AmountRateOrTerm);
  if (shown.Help == TLoanHelp::BeyondAnyNumber) throw ECliValue(kBeyondAnyNumber);
}

TMortgageRecord LoanSchedule(const TCalcOptions& options) {
  // The checks run in this order, so the first bad option among amount, rate, months and start is
  // the one reported.
  const double amount = PositiveAmount("--amount", *options.Amount);
  const double rate = Rate(options);
  const int months = Months(options);
  const TDateTime start = DayValue("--start", options.Start);
  RequireShownLoan(amount, rate, months);
  try {
    return BuildRepaymentSchedule(months, kPerYear, amount, rate, start);
  } catch (const TCalculatorError& error) {
    // A term that would run past the calendar: the values given, not the work.
    throw ECliValue(error.what());
  }
}

void RunLoan(const TCalcOptions& options) {
  // Checked before any calculation, so a usage error costs no work.
  if (options.Out.size() > 1) throw ECliUsage("give at most one output file");
  const TMortgageRecord record = LoanSchedule(options);
  const TCalcNumberFormat format = CalcFormat();
  // The document first, so that a file that cannot be written leaves no
  // figures behind on stdout as if the command had worked.
  if (!options.Out.empty()) {
    const std::string document = LoanScheduleDocument(record, format);
    if (IsPdfPath(options.Out[0]))
      WriteHtmlAsPdf(options.Out[0], document, "Loan Repayment Schedule");
    else
      WriteFileAtomically(options.Out[0], document);
  }
  PrintFigure("Monthly Repayment", record.MonthlyPayment, format);
  PrintFigure("Total Repayments", record.TotalRepayment, format);
  PrintFigure("Interest", record.TotalInterest, format);
  // As the schedule's heading says it: the month of the last payment.
  std::cout << TabLine({"Loan Ends", ScheduleMonthText(record.EndDate)});
  // The path comes last, after the figures, and only when a document was written.
  if (!options.Out.empty()) std::cout << options.Out[0] << '\n';
}

void RunInvest(const TCalcOptions& options) {
  const bool fromValue = options.Value.has_value();
  // True for both or for neither: "--deposit 100 --value 200" makes both flags true, so they are
  // equal and the command fails.
  if (fromValue == options.Deposit.has_value()) throw ECliUsage("give either --deposit or --value");
  const TDepositKind kind = options.Monthly ? TDepositKind::Monthly : TDepositKind::OnceOff;
  TInvestmentInputs inputs;
  (fromValue ? inputs.ValueAtMaturity : inputs.Deposit) =
      fromValue ? PositiveAmount("--value", *options.Value)
                : PositiveAmount("--deposit", *options.Deposit);
  inputs.AnnualRate = Rate(options);
  inputs.Months = Months(options);
  const TInvestmentOutcome outcome = CalculateInvestment(inputs, kind, fromValue);
  // value_or(0) keeps this line from throwing on an empty result; that 0 is never printed, because
  // the next line throws whenever there is no answer.
  const double figure =
      fromValue ? outcome.Deposit.value_or(0) : outcome.ValueAtMaturity.value_or(0);
  // When the outcome carries no message, the general "beyond any number" text is used.
  if (!outcome.HasAnswer) throw ECliValue(outcome.Message ? outcome.Message : kBeyondAnyNumber);
  const TCalcNumberFormat format = CalcFormat();
  PrintFigure(fromValue ? "Deposit" : "Value at maturity", figure, format);
  PrintFigure("Interest Earned", outcome.InterestEarned, format);
}

// --rate and --months, which both calculators need.
void AddTerms(CLI::App& command, TCalcOptions& options) {
  // Both are required by the parser, so Rate and Months always have text to parse.
  command.add_option("--rate", options.Rate)->required();
  command.add_option("--months", options.Months)->required();
}

}  // namespace

void AddLoanCommand(TCommandLine& line) {
  // Shared so that the options outlive this function: the parser writes into the object while
  // parsing, and the callback reads it later.
  const auto options = std::make_shared<TCalcOptions>();
  CLI::App& loan = line.AddCommand("loan", {kLoanUsage, false}, [options] { RunLoan(*options); });
  loan.add_option("--amount", options->Amount)->required();
  AddTerms(loan, *options);
  loan.add_option("--start", options->Start)->required();
  // A positional with no name check; LoanSchedule's output is written only when it is present.
  loan.add_option("OUT", options->Out);
}

void AddInvestCommand(TCommandLine& line) {
  const auto options = std::make_shared<TCalcOptions>();
  CLI::App& invest =
      line.AddCommand("invest", {kInvestUsage, false}, [options] { RunInvest(*options); });
  // Neither option is required by the parser; RunInvest enforces that exactly one of them is
  // given.
  invest.add_option("--deposit", options->Deposit);
  invest.add_option("--value", options->Value);
  AddTerms(invest, *options);
  AddFlag(invest, "--monthly", options->Monthly);
}

}  // namespace tf::cli
