// Where a change would carry an account's running balance past the range
// one amount can hold (about 922 trillion either way). Every change that
// brings rows or amounts into an account asks first and is refused with the
// row named, so that no balance is ever held at the range's end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/Currency.h"
#include "store/DateTime.h"

namespace tf {

class TAccount;
class TBoneField;
class TMoneySum;
class TNumberFormat;
class TTransactions;

// One row's part in the running balance, placed as the table sorts rows:
// by calendar day, then "SortOrder", rows of equal keys in table order.
struct TBalanceStep {
  TDateTime Day = 0;
  int Order = 0;
  TCurrency Amount;
  // Index of the coming row (in the change) it stands for; none for a row
  // the account holds already.
  std::optional<std::size_t> Coming;
};

// The account's live rows as steps, in table order; `leftOut` (a row being
// changed) is not among them.
std::vector<TBalanceStep> AccountBalanceSteps(const TAccount& account,
                                              const TTransactions* leftOut = nullptr);
// The step a row of the account would be with `amount` and `date`, as the
// coming row `coming`.
TBalanceStep ComingStep(const TTransactions& row, TDateTime date, TCurrency amount,
                        std::size_t coming);

// `steps` (the account's rows, then the coming ones) sorted as the table
// will be, balanced from `opening`: the coming row at whose place the
// balance first lies outside the range, or the last coming row before that
// place when it is a row the account holds. Nothing when every balance from
// the first coming row on fits.
std::optional<std::size_t> ComingRowPastMoneyRange(TCurrency opening,
                                                   std::vector<TBalanceStep> steps);

// `steps` (the account's rows, those to be deleted marked as coming, each
// with its amount) sorted as the table is, balanced from `opening`: the row
// to be deleted last before the first place whose balance fits now but lies
// outside the range once those rows are gone. Nothing when every balance
// that fits now still fits.
std::optional<std::size_t> LeavingRowPastMoneyRange(TCurrency opening,
                                                    std::vector<TBalanceStep> steps);

// Whether every running balance of `steps`, sorted as the table will be,
// fits when the account opens at `opening`.
bool BalancesFit(TCurrency opening, std::vector<TBalanceStep> steps);

// A running balance as the grids and the command line show it: the amount,
// or "past range" where the balance lies past what one amount can hold (a
// file from before such amounts were refused), never the range's end.
inline constexpr const char* kBalancePastRange = "past range";
std::string BalanceText(const TBoneField& balance, TNumberFormat& format);
// A sum shown where one amount stands (a budget line's "Actual"): the
// amount, or "past range" where one amount cannot hold it.
std::string SumText(const TMoneySum& sum, TNumberFormat& format);

// The row a change was refused for, named as people see it: date,
// description and amount, then the account and the limit.
std::string PastMoneyRangeMessage(TDateTime date, const std::string& description, TCurrency amount,
                                  const std::string& accountName);

}  // namespace tf
