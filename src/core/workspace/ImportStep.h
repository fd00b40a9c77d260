// What the transactions page keeps of the last import for undo: the name of
// its step, and the view before the notice's buttons moved the dates to its
// rows, so that taking the import back never leaves an empty range behind.
#pragma once

#include <optional>
#include <string>

#include "workspace/ImportOutcome.h"
#include "workspace/TransactionViewState.h"

namespace tf {

class TAccount;

class TImportStep {
 public:
  // The step's name after the accounts the rows went to (`target` when
  // none); empty when nothing came in, so that the import leaves no step.
  static std::string NameFor(const TImportOutcome& outcome, const TAccount& target,
                             bool newAccounts);

  // A new import: its step (empty for none), and no view kept yet.
  void Imported(std::string step);
  const std::string& Step() const { return Step_; }
  // The notice's buttons are about to move the view: the first view is kept.
  void ViewMoving(const TTransactionViewState& view);
  // Undo (`undone`) or Redo applied `step`: the view to go back to when it
  // took this import back.
  std::optional<TTransactionViewState> Applied(const std::string& step, bool undone);

 private:
  std::string Step_;
  std::optional<TTransactionViewState> ViewBefore_;
};

}  // namespace tf
