// Which of a CSV file's two amount columns is money in and which money out.
// A bank writes from the account's side: its "Debit" column is money out of
// the account, "Credit" money in. Where the file has a running balance, the
// balance settles it row by row: a guess (or a mapping typed by hand) that
// the balance contradicts has the columns the wrong way round.
#pragma once

#include <string>
#include <vector>

#include "import/CsvProfile.h"

namespace tf {

// Sets InColumn and OutColumn of a two-column profile by the captions of
// the heading line (fields of the file's line, columns from 1): "Debit",
// "Withdrawal(s)", "Money out", "Paid out" are money out; "Credit",
// "Deposit(s)", "Money in", "Paid in" money in. Left as they are when the
// captions say nothing.
void NameInAndOut(TCsvProfile& profile, const std::vector<std::string>& headingFields);

// How the rows' running balance agrees with the amounts as the profile
// reads them: consecutive rows whose balances differ by the amount (in the
// file's order or the reverse, as banks list newest first), and those that
// differ by the amount with the sign turned.
struct TBalanceSigns {
  int Agree = 0;
  int Contradict = 0;
  // The balance says the amounts' signs are turned: more rows fit turned
  // than as read.
  bool Turned() const { return Contradict > Agree; }
};
TBalanceSigns CheckAgainstBalance(const TCsvProfile& profile,
                                  const std::vector<std::string>& lines);

// Checks a two-column profile with a balance column against the file's
// rows and swaps money in and money out when the balance contradicts them.
// The sentence that says what was swapped; empty when nothing was.
std::string SettleInAndOut(TCsvProfile& profile, const std::vector<std::string>& lines);

}  // namespace tf
