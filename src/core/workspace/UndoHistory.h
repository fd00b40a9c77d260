// Undo and redo of the data: each command that changes the data is one named
// step, recorded by the change journal at the store's own change points.
// Undo and Redo apply the newest step backwards or the next one forwards and
// then run the follow-ups every change gets; saving stays with the caller,
// as after any change. The history lives in memory and ends with the program.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "base/CategoryList.h"
#include "store/ChangeJournal.h"
#include "store/Currency.h"

namespace tf {

class TAccount;

// Changing the password is never a step: a password taken back by Undo
// would lock the user out of the file they just saved. The window says so.
inline constexpr const char* kPasswordNotUndoable =
    "Changing the password cannot be undone with Undo.";

class TUndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 200;
  static constexpr std::size_t kMaxBytes = std::size_t{64} * 1024 * 1024;

  // Records changes to the tree below `root`, which must outlive the history.
  explicit TUndoHistory(TAccount& root);

  // Opens the step of one command; std::logic_error when one is open.
  void Begin(const std::string& name);
  // Ends the open step. A step that changed nothing is dropped and leaves
  // the redo steps alone; any other drops them and becomes the newest step,
  // the oldest steps going while there are more than 200 or they hold more
  // than 64 MB. A single step above 64 MB clears the history, for the steps
  // before it no longer fit the data without it. False when the step was
  // not kept.
  bool Commit();
  // Ends the open step and takes back everything it changed: a command that
  // failed or was cancelled half way.
  void Cancel();
  // Ends the open step as part of the newest step applied, leaving the redo
  // steps alone: what only showing the data changed (rows sorted, figures
  // worked out anew) follows from that step, and goes back with it. Without
  // an applied step it is kept by none.
  void Fold();
  bool Recording() const { return Journal_.Recording(); }
  // Names the open step anew: a command that knows what it did only at the
  // end ("Import 22 rows into Cheque").
  void Rename(const std::string& name) {
    if (Recording()) OpenName_ = name;
  }

  // None once the data was read anew or lost rows outside a step: the
  // steps no longer fit it.
  bool CanUndo() const { return Done_ > 0 && !Stale(); }
  bool CanRedo() const { return Done_ < Steps_.size() && !Stale(); }
  // The names of the steps Undo and Redo would apply; empty when none.
  std::string UndoName() const;
  std::string RedoName() const;
  // Applies the newest step backwards (or the next undone one forwards),
  // then recalculates the balances of the accounts it touched, puts back the category list as it
  // was before (or after) the command and clears the month index. The step's name, or nothing when
  // there was none to apply or the data no longer is as the step left it (then the history is
  // cleared, for its steps no longer fit the data).
  std::optional<std::string> Undo();
  std::optional<std::string> Redo();

  std::size_t Count() const { return Steps_.size(); }
  std::size_t UndoCount() const { return Done_; }
  std::size_t RedoCount() const { return Steps_.size() - Done_; }
  std::size_t Bytes() const { return Bytes_; }
  void Clear();

 private:
  struct TNamedStep {
    std::string Name;
    TJournalStep Step;
    // The attached category list before and after the command: what
    // rebuilding it would give, without a pass over every transaction.
    TCategoryList Before, After;
  };
  bool Stale() const;
  void DropRedo();
  void KeepWithinBounds();
  void FollowUp(const TJournalStep& step, const TCategoryList* categories);
  TCategoryList CurrentCategories() const;

  TAccount& Root_;
  TChangeJournal Journal_;
  std::string OpenName_;
  TCategoryList OpenCategories_;
  std::deque<TNamedStep> Steps_;
  std::size_t Done_ = 0;  // steps applied; the rest are undone, newest last
  std::size_t Bytes_ = 0;
};

// Opens a step for the lifetime of a command and commits it at the end, so
// that an early return or an exception still closes it. A command whose
// changes must not stay on an exception calls Cancel itself.
class TUndoStep {
 public:
  TUndoStep(TUndoHistory& history, const std::string& name) : History_(&history) {
    History_->Begin(name);
  }
  ~TUndoStep() {
    if (History_->Recording()) History_->Commit();
  }
  TUndoStep(const TUndoStep&) = delete;
  TUndoStep& operator=(const TUndoStep&) = delete;

 private:
  TUndoHistory* History_;
};

// Step names as the window shows them after "Undo" and "Redo".
std::string ImportStepName(int rows, const std::string& account);
std::string AssignStepName(int rows, const std::string& category);
std::string DeleteAccountStepName(const std::string& account);
std::string BudgetAmountStepName(const std::string& monthText, const std::string& category,
                                 const std::string& amountText);

}  // namespace tf
