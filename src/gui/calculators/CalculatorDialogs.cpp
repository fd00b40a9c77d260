/*
 * Builds the desktop's answers to the calculators' requests and gathers them once into a single
 * TCalculatorDialogs that every caller shares. The answers are a save dialog offering HTML or PDF,
 * a plain warning box, and the desktop's document opener.
 */
#include "gui/calculators/CalculatorDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "gui/app/DesktopServices.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/reports/PaperOutput.h"

namespace tf {
namespace {

std::optional<QString> ChooseScheduleFile(QWidget* parent, const QString& defaultName) {
  QFileDialog dialog(parent, QStringLiteral("Save Repayment Schedule"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = {QStringLiteral("HTML File (*.htm)"),
                               QString::fromLatin1(kPdfFilter)};
  dialog.setNameFilters(filters);
  dialog.setSizeGripEnabled(true);
  // Cancel, or an accepted dialog with no selected file, both give no value.
  if (ExecSaveDialog(dialog, defaultName) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // The type shows in the name, which is what the window goes by.
  const TChosenFile chosen{dialog.selectedFiles().first(),
                           static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
  return SettledSaveFile(chosen, filters).Path;
}

void Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

}  // namespace

const TCalculatorDialogs& DesktopCalculatorDialogs() {
  // Built on the first call and kept for the program's life. The language makes this one-time
  // set-up happen exactly once, even when several threads make the first call together.
  static const TCalculatorDialogs dialogs{ChooseScheduleFile, Warn,
                                          [](const QString& path) { return OpenDocument(path); }};
  return dialogs;
}

}  // namespace tf
