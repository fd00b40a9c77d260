// One statement row as a parser read it, handed to the import. The texts are
// for display; the import works from Date, Amount, Description and RawLine.
// A statement may have millions of rows, all held until they are imported:
// the texts are TRowText, 12 bytes each.
#pragma once

#include <string>

#include "import/RowText.h"
#include "store/Currency.h"
#include "store/DateTime.h"

namespace tf {

struct TCSVLineData {
  TDateTime Date = 0;    // 0 when no date was recognised
  TCurrency Amount;      // signed as in the statement; 0 when not converted
  TCurrency Balance;     // 0 when not converted
  TRowText Description;  // runs of blanks reduced to one (CSV layouts)
  TRowText RawLine;      // the duplicate key the import stores as RawLineData
  TRowText DateText;     // as found, or "dd MMM yyyy" once recognised
  TRowText AmountText;   // as found, or grouped with two decimals once converted
  TRowText BalanceText;  // as AmountText; empty where the layout has none
  // The bank's own ID of the entry with the account it belongs to (OFX's
  // FITID after BANKID and ACCTID); empty where the statement gives none.
  TRowText BankId;
  TRowText TypeText;          // own CSV layout only: income, expense, transfer, deposit
  TRowText MainCategoryText;  // own CSV layout only
  TRowText SubCategoryText;   // own CSV layout only
  bool HasBalance = false;    // Balance was read: an unreadable one is no balance of 0
  bool Duplicate = false;     // set by the import
};

}  // namespace tf
