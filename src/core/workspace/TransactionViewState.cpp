/*
 * Saves the transaction page's date range and ignore-dates flag in the root's list fields as
 * display dates, and reads them back into a TTransactionViewState.
 */
#include "workspace/TransactionViewState.h"

#include "base/Formats.h"
#include "model/Account.h"
#include "store/ChangeJournal.h"

namespace tf {
namespace {

void RestoreDate(const TAccount& root, int field, TDateTime& date) {
  const TDateTime stored = ParseStatementDate(root.ListFieldAt(field)->AsString());
  // A stored date that does not parse to a positive value leaves the state's date as it was.
  if (stored > 0) date = stored;
}

}  // namespace

void StoreViewState(TAccount& root, const TTransactionViewState& state) {
  // The user's way of looking, kept in the file: Undo leaves it as it is.
  const TUnrecorded unrecorded;
  root.ListFieldAt(TAccount::lfIgnoreDates)->SetValue(TVariant::Bool(state.IgnoreDates));
  root.ListFieldAt(TAccount::lfStartDate)
      ->SetValue(TVariant::String(FormatDisplayDate(state.Range.From)));
  root.ListFieldAt(TAccount::lfEndDate)
      ->SetValue(TVariant::String(FormatDisplayDate(state.Range.To)));
}

void RestoreViewState(const TAccount& root, TTransactionViewState& state) {
  RestoreDate(root, TAccount::lfStartDate, state.Range.From);
  RestoreDate(root, TAccount::lfEndDate, state.Range.To);
  state.IgnoreDates = root.ListFieldAt(TAccount::lfIgnoreDates)->AsBool();
}

}  // namespace tf
