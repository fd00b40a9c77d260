/*
 * Provides the desktop TBudgetDialogs table: a save dialog for the budget export and a
 * pass-through to OpenDocument. The table is built once as a function-local static and handed out
 * by reference.
 */
#include "gui/budgets/BudgetDialogs.h"

#include <QFileDialog>

#include "gui/app/DesktopServices.h"

namespace tf {
namespace {

std::optional<TChosenFile> ChooseExportFile(QWidget* parent, const QString& title,
                                            const QString& presetName, const QStringList& filters,
                                            int initialFilter) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The export appends its own extension, so the name asked about here is
  // not always the one written.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilters(filters);
  if (initialFilter >= 1 && initialFilter <= filters.size())
    dialog.selectNameFilter(filters.at(initialFilter - 1));
  dialog.setSizeGripEnabled(true);
  // ExecSaveDialog opens the dialog in the folder remembered for this title, with presetName
  // already in the name box.
  if (ExecSaveDialog(dialog, presetName) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // 1-based filter index; a filter that is not in the list gives 0.
  return TChosenFile{dialog.selectedFiles().first(),
                     static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

bool Open(const QString& path) {
  return OpenDocument(path);
}

}  // namespace

const TBudgetDialogs& DesktopBudgetDialogs() {
  // Built on the first call and shared for the rest of the run; callers get a reference, not a
  // copy.
  static const TBudgetDialogs dialogs{ChooseExportFile, Open};
  return dialogs;
}

}  // namespace tf
