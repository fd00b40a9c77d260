/*
 * Supplies the desktop implementations behind TReportWindowDialogs: a save-file dialog, the shared
 * OpenDocument and a warning box, bundled together once.
 */
#include "gui/reports/ReportWindowDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "gui/app/DesktopServices.h"

namespace tf {
namespace {

std::optional<TChosenFile> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const QStringList& filters, const QString& defaultName) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setSizeGripEnabled(true);
  if (ExecSaveDialog(dialog, defaultName) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  // The second value counts the chosen filter from 1. If indexOf cannot find the selected filter
  // it returns -1, which becomes 0.
  return TChosenFile{dialog.selectedFiles().first(),
                     static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

}  // namespace

const TReportWindowDialogs& DesktopReportWindowDialogs() {
  // Function-local static, built on the first call and shared by every caller after that.
  static const TReportWindowDialogs dialogs{ChooseSaveFile, &tf::OpenDocument, Warn};
  return dialogs;
}

}  // namespace tf
