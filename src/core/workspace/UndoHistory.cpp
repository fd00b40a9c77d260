#include "workspace/UndoHistory.h"

#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "model/Account.h"
#include "model/MonthIndex.h"
#include "model/Transactions.h"
#include "workspace/StepNames.h"

namespace tf {

TUndoHistory::TUndoHistory(TAccount& root) : Root_(root), Journal_(root) {
  // Running balances follow from the amounts; FollowUp recalculates them.
  Journal_.SetDerivedColumn("Balance");
}

void TUndoHistory::Begin(const std::string& name) {
  if (Stale()) Clear();
  Journal_.Open();
  OpenName_ = name;
  OpenCategories_ = CurrentCategories();
}

bool TUndoHistory::Commit() {
  TJournalStep step = Journal_.Close();
  // A step that cannot be applied (the tree was read during it) makes the
  // whole history useless.
  if (!Journal_.Applicable(step)) {
    Clear();
    return false;
  }
  if (step.Empty()) return false;
  DropRedo();
  if (step.Bytes() > kMaxBytes) {
    // Too big to keep: without it, the steps before it no longer fit the data.
    Clear();
    return false;
  }
  Bytes_ += step.Bytes();
  Steps_.push_back(
      {std::move(OpenName_), std::move(step), std::move(OpenCategories_), CurrentCategories()});
  Done_ = Steps_.size();
  KeepWithinBounds();
  return true;
}

void TUndoHistory::Fold() {
  TJournalStep step = Journal_.Close();
  if (!Journal_.Applicable(step)) {
    Clear();
    return;
  }
  if (step.Empty() || Done_ == 0) return;
  TNamedStep& newest = Steps_[Done_ - 1];
  Bytes_ += step.Bytes();
  newest.Step.Append(std::move(step));
  newest.After = CurrentCategories();
  KeepWithinBounds();
}

void TUndoHistory::Cancel() {
  TJournalStep step = Journal_.Close();
  Journal_.Undo(step);
  FollowUp(step, &OpenCategories_);
}

std::string TUndoHistory::UndoName() const {
  return CanUndo() ? Steps_[Done_ - 1].Name : std::string();
}

std::string TUndoHistory::RedoName() const {
  return CanRedo() ? Steps_[Done_].Name : std::string();
}

std::optional<std::string> TUndoHistory::Undo() {
  if (!CanUndo() || Recording()) return std::nullopt;
  TNamedStep& step = Steps_[Done_ - 1];
  if (!Journal_.Undo(step.Step)) {
    Clear();
    return std::nullopt;
  }
  --Done_;
  FollowUp(step.Step, &step.Before);
  return step.Name;
}

std::optional<std::string> TUndoHistory::Redo() {
  if (!CanRedo() || Recording()) return std::nullopt;
  TNamedStep& step = Steps_[Done_];
  if (!Journal_.Redo(step.Step)) {
    Clear();
    return std::nullopt;
  }
  ++Done_;
  FollowUp(step.Step, &step.After);
  return step.Name;
}

bool TUndoHistory::Stale() const {
  return !Steps_.empty() && !Journal_.Applicable(Steps_.back().Step);
}

void TUndoHistory::Clear() {
  Steps_.clear();
  Done_ = 0;
  Bytes_ = 0;
}

void TUndoHistory::DropRedo() {
  while (Steps_.size() > Done_) {
    Bytes_ -= Steps_.back().Step.Bytes();
    Steps_.pop_back();
  }
}

void TUndoHistory::KeepWithinBounds() {
  while (!Steps_.empty() && (Steps_.size() > kMaxSteps || Bytes_ > kMaxBytes)) {
    Bytes_ -= Steps_.front().Step.Bytes();
    Steps_.pop_front();
    --Done_;
  }
}

namespace {

// The account row (a row of the root) that `bone` is or lies below; null
// for the root and its own tables.
TAccount* AccountAbove(TBone* bone, const TAccount& root) {
  for (; bone != nullptr; bone = bone->OwnerBone())
    if (bone->OwnerBone() == &root) return BoneAs<TAccount>(bone);
  return nullptr;
}

}  // namespace

TCategoryList TUndoHistory::CurrentCategories() const {
  const TCategoryList* list = Root_.Categories();
  return list ? *list : TCategoryList();
}

void TUndoHistory::FollowUp(const TJournalStep& step, const TCategoryList* categories) {
  std::unordered_set<TAccount*> accounts;
  bool transactions = false;
  for (TBone* bone : step.Touched()) {
    // The parsed date is cached in the row; the step may have changed the date.
    if (auto* row = BoneAs<TTransactions>(bone)) {
      row->ClearDateCache();
      transactions = true;
    }
    if (TAccount* account = AccountAbove(bone, Root_)) accounts.insert(account);
  }
  // No sort: the step put the rows back in the order the command left
  // them, which it had sorted. Running balances are never recorded (an
  // import would record every one after its first row): they follow here.
  for (TAccount* account : accounts) account->RecalculateBalances();
  if (TCategoryList* list = Root_.Categories()) *list = *categories;
  if (transactions || !accounts.empty())
    if (TMonthIndex* index = Root_.MonthIndex()) index->Clear();
}

std::string ImportStepName(int rows, const std::string& account) {
  return ImportIntoStepName(rows, {account});
}

std::string AssignStepName(int rows, const std::string& category) {
  return "Assign " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " to " + category;
}

std::string DeleteAccountStepName(const std::string& account) {
  return "Delete account " + account;
}

std::string BudgetAmountStepName(const std::string& monthText, const std::string& category,
                                 const std::string& amountText) {
  return "Budget for " + monthText + ": " + category + " " + amountText;
}

}  // namespace tf
