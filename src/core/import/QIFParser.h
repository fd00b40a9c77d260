// QIF statements and whole books: every bank, cash, credit-card and other
// asset or liability section becomes an account's statement rows, with its
// categories, transfers and one row per split line. Dates and amounts are
// read the one way that fits the whole file; the user may choose the date
// order when the file leaves it open.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "import/CSVParser.h"
#include "import/QifAmounts.h"
#include "import/QifBook.h"
#include "import/QifDates.h"

namespace tf {

// What a statement row of a QIF file says beyond TCSVLineData.
struct TQifRowInfo {
  std::string Payee;            // P as written
  std::string Memo;             // M and the address lines, or the split's E
  std::string TransferAccount;  // the account of L[...] or S[...]; empty for a category
  int Record = 0;               // the record's position in its section
  int Split = -1;               // the split line, from 0; -1 for the whole record
  bool Difference = false;      // the part of the total its split lines leave out
};

// One account of the file with its rows, ready for the import.
struct TQifAccount {
  std::string Name;  // empty when the file names no account
  std::string Type;  // "Bank", "Cash", "CCard", "Oth A" or "Oth L"
  std::string Description;
  int Records = 0;  // transaction records, an opening balance included
  std::vector<TCSVLineData> Rows;
  std::vector<TQifRowInfo> RowInfo;  // one per row
  bool HasOpeningBalance = false;
  TCurrency OpeningBalance;
  TDateTime OpeningDate = 0;  // 0 when the record's date could not be read
  TLeftOutEntries LeftOut;    // this account's records without date or amount
  // Amounts left out for writing their marks against the file's way
  // ("-10,50" in a file of "1,234.56"): whole records and split lines.
  int AmountsAgainstStyle = 0;
};

// The memo that marks a split transaction's difference row.
inline constexpr const char* kQifSplitDifferenceMemo = "not in the split lines";

class TQIFParser : public TCSVParser {
 public:
  // Reads the whole file, decides the date order and number style, and puts
  // the first account's rows in Lines.
  void LoadLines(const std::vector<std::string>& lines) override;
  void LoadText(std::string_view text) override { LoadAllLines(text); }

  // Reads the rows again with this date order (the user's choice).
  void SetDateOrder(TQifDateOrder order);
  // Puts that account's rows in Lines and its left-out entries in LeftOut.
  void SelectAccount(std::size_t index);

  const std::vector<TQifAccount>& Accounts() const { return Accounts_; }
  std::size_t SelectedAccount() const { return Selected_; }
  const TQifDateDecision& DateDecision() const { return DateDecision_; }
  TQifDateOrder DateOrder() const { return DateOrder_; }
  const TQifNumberStyle& NumberStyle() const { return NumberStyle_; }
  // The file's category and class lists.
  const std::vector<std::string>& Categories() const { return Book_.Categories; }
  const std::vector<std::string>& Classes() const { return Book_.Classes; }
  // Everything the whole file leaves out, every account's undated and
  // amountless records included.
  TQifLeftOut FileLeftOut() const;
  // The structure as read, for a caller that wants the records themselves.
  const TQifBook& Book() const { return Book_; }

 private:
  class TAccountBuilder;  // turns one section's records into rows
  void BuildAccounts();

  TQifBook Book_;
  TQifDateDecision DateDecision_;
  TQifDateOrder DateOrder_ = TQifDateOrder::MonthDayYear;
  TQifNumberStyle NumberStyle_;
  std::vector<TQifAccount> Accounts_;
  std::size_t Selected_ = 0;
};

// Whether a file opening with these lines is QIF: its first line that is
// neither blank nor a "#" comment is a "!Type:", "!Account", "!Option:" or
// "!Clear:" header.
bool LooksLikeQif(const std::vector<std::string>& firstLines);

// Where a row's transfer has its other half in the file: the account the
// row names, the row there of the same date and the opposite amount that
// names this row's account. Nothing when that account or row is not in it.
struct TQifRowPlace {
  std::size_t Account = 0;
  std::size_t Row = 0;
};
std::optional<TQifRowPlace> FindQifTransferHalf(const std::vector<TQifAccount>& accounts,
                                                TQifRowPlace place);

// The account type a new account gets for a QIF type: "Current Account"
// for Bank, "Credit Card" for CCard, "Other" for the rest.
std::string QifAccountTypeText(const std::string& qifType);

}  // namespace tf
