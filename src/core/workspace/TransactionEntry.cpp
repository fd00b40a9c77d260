/*
 * Moves values between a TTransactions row and the editor's TTransactionEntry, and checks them
 * before storing. EntryBalanceRefusal and StoreTransactionEntry both get the amount through
 * EntryAmount, so a refusal concerns exactly the amount a store would write. The type's sign
 * decides whether an amount typed without a minus is money in or out.
 */
#include "workspace/TransactionEntry.h"

#include "base/Formats.h"
#include "base/NumberFormat.h"
#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/ModelText.h"
#include "model/Transactions.h"
#include "workspace/AmountEntry.h"

namespace tf {

bool IsEntryDateValid(const std::string& text) {
  // ParseTypedDate yields 0 for text it cannot read, so 0 means invalid.
  return ParseTypedDate(text) != 0;
}

bool IsTransactionEntryValid(const std::string& date, const std::string& description) {
  return IsEntryDateValid(date) && !Trimmed(description).empty();
}

std::string CategoryFromParts(const std::string& main, const std::string& sub) {
  if (Trimmed(main).empty() && Trimmed(sub).empty()) return {};
  // One blank part still joins: "Food" and "" give "Food - ".
  return main + " - " + sub;
}

int TypeSign(int type) {
  // Every type other than Income and Deposit counts as money out.
  return type == ttIncome || type == ttDeposit ? 1 : -1;
}

int TypeWithSign(int type, int sign) {
  // A sign of zero counts as positive. Expense with +1 becomes Income; Expense with -1 stays
  // Expense.
  if ((sign < 0) == (TypeSign(type) < 0)) return type;
  switch (type) {
    case ttIncome:
      return ttExpense;
    case ttExpense:
      return ttIncome;
    case ttTransfer:
      return ttDeposit;
    default:
      return ttTransfer;
  }
}

bool HasWrittenMinus(const std::string& amount) {
  // Any minus anywhere in the text counts, not just a leading one.
  return amount.find('-') != std::string::npos;
}

std::string AmountWithSign(const std::string& amount, int sign) {
  return HasWrittenMinus(amount) == (sign < 0) ? amount : NegatedAmountText(amount);
}

namespace {

// The amount storing `entry` gives the row.
TCurrency EntryAmount(const TTransactions& row, const TTransactionEntry& entry,
                      TNumberFormat& format) {
  // The box shows two decimals; an amount the user left as shown keeps the
  // decimals beyond them instead of being rounded by merely pressing Ok.
  const TCurrency held = row.FieldAt(TTransactions::fAmount)->AsCurrency();
  if (entry.Amount == format.FormatAmount(held)) return held;
  // Text that does not parse becomes zero through the default.
  TCurrency typed = ParseAmountCurrency(entry.Amount, TCurrency{});
  // 35.50 typed as an expense is money out: the type gives the sign a
  // typed amount leaves out.
  if (!HasWrittenMinus(entry.Amount) && TypeSign(entry.Type) < 0) typed = -typed;
  // A written minus is taken as typed, so "-35.50" stays -35.50 whatever the type, and "35.50" as
  // Income stays 35.50.
  return typed;
}

}  // namespace

TTransactionEntry LoadTransactionEntry(const TTransactions& row, TNumberFormat& format) {
  TTransactionEntry entry;
  entry.Type = row.GetTransactionType();
  entry.Date = row.FieldAt(TTransactions::fDate)->AsString();
  entry.Description = row.FieldAt(TTransactions::fDescription)->AsString();
  entry.Category = row.FieldAt(TTransactions::fCategory)->AsString();
  entry.Amount = format.FormatAmount(row.FieldAt(TTransactions::fAmount)->AsCurrency());
  entry.Locked = row.FieldAt(TTransactions::fLockedForAutoMatching)->AsBool();
  return entry;
}

void StoreTransactionEntry(TTransactions& row, const TTransactionEntry& entry,
                           TNumberFormat& format) {
  row.SetTransactionType(entry.Type);
  // The typed date is parsed and written back in display form, so "7 dec 2026" is stored the way
  // the grid shows dates.
  row.FieldAt(TTransactions::fDate)
      ->SetValue(TVariant::String(FormatDisplayDate(ParseTypedDate(entry.Date))));
  row.FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(entry.Description));
  row.FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(entry.Category));
  // The amount is worked out before the field is overwritten, since EntryAmount compares against
  // the amount the row still holds.
  row.FieldAt(TTransactions::fAmount)
      ->SetValue(TVariant::Currency(EntryAmount(row, entry, format)));
  row.FieldAt(TTransactions::fLockedForAutoMatching)->SetValue(TVariant::Bool(entry.Locked));
  // This comes last because the date field changed above, and the cached parsed date would still
  // hold the old day.
  row.ClearDateCache();
}

std::string EntryBalanceRefusal(const TTransactions& row, const TTransactionEntry& entry,
                                TNumberFormat& format) {
  const TAccount* root = TAccount::RootOf(&row);
  const TAccount* account = root != nullptr ? root->FindAccount(row.OwnerAccountId()) : nullptr;
  // A row whose account cannot be found is never refused.
  if (account == nullptr) return {};
  const TCurrency amount = EntryAmount(row, entry, format);
  const TDateTime date = ParseTypedDate(entry.Date);
  std::vector<TBalanceStep> steps = AccountBalanceSteps(*account, &row);
  // The entry's date and amount are added as a coming step on top of the account's steps, which
  // are computed with this row passed in.
  steps.push_back(ComingStep(row, date, amount, 0));
  if (!ComingRowPastMoneyRange(account->FieldAt(TAccount::fStartingBalance)->AsCurrency(),
                               std::move(steps)))
    return {};
  return PastMoneyRangeMessage(date, entry.Description, amount,
                               account->FieldAt(TAccount::fAccountName)->AsString()) +
         " Change the amount or the date.";
}

}  // namespace tf
