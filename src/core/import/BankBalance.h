// The bank's own balance a statement carries, and the account compared with
// it after an import: a statement missed or imported twice shows at once,
// not months later when the user reconciles by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/CSVLineData.h"
#include "model/MoneySum.h"
#include "store/Currency.h"
#include "store/DateTime.h"

namespace tf {

class TAccount;
class TCSVParser;

// What the bank says the account held at the end of a day.
struct TBankBalance {
  TDateTime Day = 0;
  TCurrency Amount;
};

// From the rows' balance column: the balance after the last row of the
// statement's last day, whichever order the statement lists its rows in.
// None when no dated row carries a balance.
std::optional<TBankBalance> StatementBalance(const std::vector<TCSVLineData>& rows);

// The bank's balance a read statement carries: the one it states (OFX's
// ledger balance) or else the one its rows' balance column gives.
std::optional<TBankBalance> StatementBalance(const TCSVParser& parser);

// The account's running balance at the end of `day`: the opening balance
// and every live row dated up to that day (undated rows come first, so they
// count as well). Exact, even where the figure lies past the range one
// amount can hold.
TMoneySum BalanceOn(const TAccount& account, TDateTime day);

struct TBalanceCheck {
  TBankBalance Bank;
  TMoneySum Ours;
  bool Matches() const { return Ours == Bank.Amount; }
  // What the account holds beyond the bank's figure (negative when less).
  TMoneySum Difference() const;
};

TBalanceCheck CheckBalance(const TAccount& account, const TBankBalance& bank);

// "Matches the bank: 1,074.50 on 01 Dec 2026." or "Differs from the bank by
// 45.50 on 01 Dec 2026: a transaction may be missing or imported twice.",
// amounts with the given separators.
std::string BalanceCheckSentence(const TBalanceCheck& check, std::string_view thousand = ",",
                                 std::string_view decimal = ".");

// What the account will hold on the bank's day once the chosen rows are
// imported (`chosen` one flag per row, empty for all): rows the account
// holds already count once, as they are, not again.
TMoneySum ExpectedBalance(const TAccount& account, const TBankBalance& bank,
                          const std::vector<TCSVLineData>& rows,
                          const std::vector<bool>& chosen = {});
// "After the import: 1,074.50 on 01 Dec 2026, as the bank says." or "After
// the import: 1,029.00 on 01 Dec 2026; the bank says 1,074.50."
std::string ExpectedBalanceSentence(const TMoneySum& expected, const TBankBalance& bank,
                                    std::string_view thousand = ",",
                                    std::string_view decimal = ".");

// The account holds no live transaction: an import into it is its first,
// which may set its opening balance.
bool HoldsNoTransactions(const TAccount& account);

// The opening balance with which an account that has no transactions yet
// matches the bank once `rows` are imported: the bank's balance less every
// row dated up to its day. `imported` (one flag per row, empty for all)
// leaves out the rows that will not be imported. Raises std::range_error
// when that balance lies past the range one amount can hold.
TCurrency OpeningBalanceFor(const TBankBalance& bank, const std::vector<TCSVLineData>& rows,
                            const std::vector<bool>& imported = {});

}  // namespace tf
