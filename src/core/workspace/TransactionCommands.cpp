/*
 * Carries out the transaction page's row commands on TTransactions rows and TAccount trees. New
 * rows come from NewCopyOf or NewDatedTransaction, each with a new ID. Commands that change rows,
 * dates or amounts are meant to be followed by SettleTransactions on the account, so order,
 * balances and the category list agree again. The copy slot is a spare row whose Deleted flag
 * tells TransactionMenuState whether Paste is offered.
 */
#include "workspace/TransactionCommands.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "base/CategoryList.h"
#include "base/Formats.h"
#include "base/ListText.h"
#include "base/NumberFormat.h"
#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/ModelText.h"
#include "model/Transactions.h"

namespace tf {
namespace {

// Only its length is used: the account question keeps the part of kDeleteTransactionsQuestion
// after this head, so both strings must start with the same text.
constexpr const char* kDeleteQuestionHead = "Delete transaction(s)?";

std::string TextOf(const TTransactions& row, int field) {
  return row.FieldAt(field)->AsString();
}

TCurrency AmountOf(const TTransactions& row) {
  return row.FieldAt(TTransactions::fAmount)->AsCurrency();
}

void SetAmount(TTransactions& row, TCurrency amount) {
  row.FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(amount));
}

void SetDate(TTransactions& row, TDateTime date) {
  // The date is stored as display text, so the cached parsed date must be dropped for DateValue to
  // see the new day.
  row.FieldAt(TTransactions::fDate)->SetValue(TVariant::String(FormatDisplayDate(date)));
  row.ClearDateCache();
}

// What makes two listed rows duplicates of each other under a rule.
std::string DuplicateKey(const TTransactions& row, TDuplicateRule rule) {
  // The day and the raw amount, with bars between the parts so neighbouring values cannot merge
  // into one key.
  std::string key = std::to_string(row.DateValue()) + '|' + std::to_string(AmountOf(row).Raw);
  if (rule == TDuplicateRule::DateDescriptionAndAmount)
    key += '|' + UpperTrimmed(TextOf(row, TTransactions::fDescription));
  return key;
}

}  // namespace

std::string DeleteAccountQuestion(const std::string& accountName) {
  return "Delete account(" + accountName + ")?" +
         std::string(kDeleteTransactionsQuestion + std::strlen(kDeleteQuestionHead));
}

std::string DuplicatesRemovedMessage(int count) {
  return std::to_string(count) + " Duplicate(s) has been removed ";
}

std::string TransactionClipboardText(const TTransactions& row, TNumberFormat& format) {
  return TextOf(row, TTransactions::fDate) + '\t' + TextOf(row, TTransactions::fDescription) +
         '\t' + TextOf(row, TTransactions::fCategory) + '\t' + format.FormatAmount(AmountOf(row)) +
         '\t' + BalanceText(*row.FieldAt(TTransactions::fBalance), format);
}

void CopyToSlot(const TTransactions& source, TTransactions& slot, bool asDeposit) {
  slot.AssignFields(&source, true);
  slot.ClearDateCache();
  // Clearing Deleted is what marks the slot as filled; TransactionMenuState offers Paste only
  // while it is clear.
  slot.Deleted = false;
  slot.FieldAt(TTransactions::fBalance)->SetValue(TVariant::Currency(TCurrency{}));
  if (!asDeposit) return;
  // Only a negative amount flips: -40 becomes 40 and 40 stays 40. The type becomes Deposit either
  // way.
  if (AmountOf(slot).Raw < 0) SetAmount(slot, -AmountOf(slot));
  slot.SetTransactionType(ttDeposit);
}

void SettleTransactions(TAccount& account, bool datesMayHaveChanged) {
  TTransactions* table = account.TransactionsTable();
  // Sorting comes first: running balances follow the row order.
  if (table != nullptr && datesMayHaveChanged) table->SortTransactions();
  account.RecalculateBalances();
  // Without a root the category list is not rebuilt. RootOf gives a const pointer, so the cast is
  // needed to rebuild the root's list.
  if (const TAccount* root = TAccount::RootOf(&account))
    const_cast<TAccount*>(root)->RebuildCategoryList();
}

TTransactions* NewDatedTransaction(TTransactions& table, TDateTime date) {
  TTransactions* row = table.NewTransaction();
  row->AssignNewId();
  SetDate(*row, date);
  return row;
}

TTransactions* NewCopyOf(TTransactions& table, const TTransactions& source) {
  TTransactions* row = table.NewTransaction();
  row->AssignFields(&source, true);
  row->ClearDateCache();
  // The new ID is set after the fields are copied, so the copy does not keep the source's ID.
  row->AssignNewId();
  return row;
}

std::vector<TTransactions*> DuplicateToDate(TTransactions& table,
                                            const std::vector<TTransactions*>& sources,
                                            TDateTime date) {
  std::vector<TTransactions*> copies;
  copies.reserve(sources.size());
  for (const TTransactions* source : sources) {
    // Null sources are skipped, so the result can be shorter than the sources.
    if (source == nullptr) continue;
    TTransactions* copy = NewCopyOf(table, *source);
    SetDate(*copy, date);
    copies.push_back(copy);
  }
  return copies;
}

bool AcceptsDragCopy(const TTransactions* selected, const TAccount* target) {
  if (selected == nullptr || target == nullptr) return false;
  return target->FieldAt(TAccount::fAccountID)->AsString() != selected->OwnerAccountId();
}

std::vector<TTransactions*> CopyToAccount(const std::vector<TTransactions*>& sources,
                                          TAccount& target) {
  std::vector<TTransactions*> copies;
  TTransactions* table = target.TransactionsTable();
  // A target without a transactions table takes nothing and gets an empty result.
  if (table == nullptr) return copies;
  const std::string targetId = target.FieldAt(TAccount::fAccountID)->AsString();
  for (const TTransactions* source : sources) {
    if (source == nullptr || source->OwnerAccountId() == targetId) continue;
    TTransactions* copy = NewCopyOf(*table, *source);
    // Only transfers are converted: a transfer of -50 arrives as a deposit of 50. Every other type
    // keeps its type and amount.
    if (source->GetTransactionType() == ttTransfer) {
      copy->SetTransactionType(ttDeposit);
      SetAmount(*copy, -AmountOf(*copy));
    }
    copies.push_back(copy);
  }
  return copies;
}

std::vector<TTransactions*> DuplicatesIn(const std::vector<TTransactions*>& listed,
                                         TDuplicateRule rule) {
  // Walking up from the bottom, the first row of each group met is the one
  // that stays; every later one is its duplicate.
  std::unordered_set<std::string> kept;
  std::vector<TTransactions*> duplicates;
  for (auto at = listed.rbegin(); at != listed.rend(); ++at) {
    TTransactions* row = *at;
    // Deleted rows are passed over and never claim a key, so a deleted row cannot make a live one
    // count as its duplicate.
    if (row == nullptr || row->Deleted) continue;
    // The insert fails when a row lower in the list already holds the key. The result therefore
    // runs from the bottom up.
    if (!kept.insert(DuplicateKey(*row, rule)).second) duplicates.push_back(row);
  }
  return duplicates;
}

int RemoveDuplicates(const std::vector<TTransactions*>& listed, TDuplicateRule rule) {
  const std::vector<TTransactions*> duplicates = DuplicatesIn(listed, rule);
  MarkDeleted(duplicates);
  return static_cast<int>(duplicates.size());
}

std::string AssignedCategory(const std::string& main, const std::string& itemCaption) {
  // The "n/a" item clears the category instead of being joined as a sub-category.
  if (itemCaption == kNoCategoryCaption) return {};
  return JoinCategory(main, itemCaption);
}

void AssignCategory(const std::vector<TTransactions*>& rows, const std::string& category) {
  for (TTransactions* row : rows)
    if (row != nullptr)
      row->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(category));
}

void ToggleRecognitionLock(const std::vector<TTransactions*>& rows) {
  for (TTransactions* row : rows) {
    if (row == nullptr) continue;
    TBoneField* lock = row->FieldAt(TTransactions::fLockedForAutoMatching);
    // Each row is flipped from its own value, so a mixed selection stays mixed with every lock
    // inverted.
    lock->SetValue(TVariant::Bool(!lock->AsBool()));
  }
}

void MarkDeleted(const std::vector<TTransactions*>& rows) {
  for (TTransactions* row : rows)
    if (row != nullptr) row->Deleted = true;
}

std::vector<TCategoryMenuGroup> CategoryMenuGroups(const TCategoryList& categories) {
  std::vector<TCategoryMenuGroup> groups;
  for (std::string& main : ParseLinesText(categories.MainCategoriesText())) {
    // The sub-categories are looked up by main before main is moved into the group on the next
    // line.
    std::vector<std::string> subs = ParseLinesText(categories.SubCategoriesText(main));
    groups.push_back({std::move(main), std::move(subs)});
  }
  return groups;
}

TTransactionMenuState TransactionMenuState(const TTransactions* selected, bool singleSelection,
                                           bool accountSelected, const TTransactions& slot) {
  TTransactionMenuState state;
  if (selected != nullptr && singleSelection) {
    state.Copy = true;
    state.CopyAsDeposit = selected->GetTransactionType() == ttTransfer;
  }
  state.Paste = accountSelected && !slot.Deleted;
  return state;
}

int RowAfterDelete(int rememberedRow, int rowCount) {
  // Zero rows are treated as one, so the upper bound never falls below zero. Row 7 of a 5-row grid
  // gives 4, and any row in an empty grid gives 0.
  const int last = std::max(1, rowCount) - 1;
  return std::clamp(rememberedRow, 0, last);
}

}  // namespace tf
