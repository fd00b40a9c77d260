/*
 * Remembers the last import's undo step name and the view before the notice first moved it, so
 * undoing that step can restore the view. Imported starts fresh, ViewMoving keeps only the first
 * view, and Applied hands that view back once and clears both.
 */
#include "workspace/ImportStep.h"

#include <utility>
#include <vector>

#include "model/Account.h"
#include "workspace/StepNames.h"

namespace tf {

std::string TImportStep::NameFor(const TImportOutcome& outcome, const TAccount& target,
                                 bool newAccounts) {
  // Nothing came in: what the import did (a sort, balances worked out anew)
  // only showed the data.
  if (outcome.Count == 0 && !newAccounts) return {};
  std::vector<std::string> names;
  for (const auto& [account, rows] : outcome.PerAccount)
    names.push_back(account->FieldAt(TAccount::fAccountName)->AsString());
  if (names.empty()) names.push_back(target.FieldAt(TAccount::fAccountName)->AsString());
  return ImportIntoStepName(outcome.Count, names);
}

void TImportStep::Imported(std::string step) {
  Step_ = std::move(step);
  ViewBefore_.reset();
}

void TImportStep::ViewMoving(const TTransactionViewState& view) {
  if (!ViewBefore_) ViewBefore_ = view;
}

std::optional<TTransactionViewState> TImportStep::Applied(const std::string& step, bool undone) {
  // Redo, no recorded step, or another step's name gives nothing and leaves the state as it is.
  if (!undone || Step_.empty() || step != Step_) return std::nullopt;
  std::optional<TTransactionViewState> view = std::move(ViewBefore_);
  Imported({});
  return view;
}

}  // namespace tf
