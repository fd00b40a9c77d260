/*
 * Supplies the real, modal answers behind TWorkspaceDialogs. The text and message questions are
 * thin wrappers over QInputDialog and QMessageBox. All four file-choice entries call one
 * ChooseFile helper, each with a different accept mode, proposed name or folder. Save dialogs go
 * through ExecSaveDialog, which opens them in the folder last saved to under the same title and
 * records the new folder afterwards, in a map keyed by dialog title that lasts for the run.
 * DesktopDialogs assembles the table and fills ManageCategories last, because that entry needs
 * `global`.
 */
#include "gui/app/WorkspaceDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>

#include "base/SaveFileName.h"
#include "gui/app/FrmDatePicker.h"
#include "gui/workspace/FrmCategoryManagement.h"
#include "platform/DocumentsFolder.h"

namespace tf {
namespace {

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
  // Cancel gives no value, while Ok on an empty box gives an empty string, so callers can tell the
  // two apart.
  if (!ok) return std::nullopt;
  return text;
}

bool Confirm(QWidget* parent, const QString& text) {
  const auto answer = QMessageBox::question(parent, QApplication::applicationName(), text,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  // Only an explicit No returns false; Yes is also the default button.
  return answer != QMessageBox::No;
}

void Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

std::optional<TChosenFile> ChooseFile(QWidget* parent, const QString& title,
                                      const QStringList& filters, int initialFilter,
                                      QFileDialog::AcceptMode mode,
                                      const QString& proposedName = {},
                                      const QString& folder = {}) {
  QFileDialog dialog(parent, title);
  // A folder that does not exist or is not a directory is ignored, and the dialog keeps Qt's
  // starting directory.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
  dialog.setAcceptMode(mode);
  // Open dialogs accept only existing files; save dialogs accept new names as well.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // initialFilter is 1-based; 0 or an index past the end of the list leaves the filter selection
  // as Qt set it.
  if (initialFilter >= 1 && initialFilter <= filters.size())
    dialog.selectNameFilter(filters.at(initialFilter - 1));
  dialog.setSizeGripEnabled(true);
  const int result =
      mode == QFileDialog::AcceptSave ? ExecSaveDialog(dialog, proposedName) : dialog.exec();
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return TChosenFile{dialog.selectedFiles().first(),
                     static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

// The folders of the last files saved, by the title of their dialog.
QHash<QString, QString>& SavedFolders() {
  // A function-local static, created on first use and kept for the whole run; nothing here writes
  // it to disk.
  static QHash<QString, QString> folders;
  return folders;
}

std::optional<TChosenFile> ChooseOpenFile(QWidget* parent, const QString& title,
                                          const QStringList& filters, int initialFilter) {
  return ChooseFile(parent, title, filters, initialFilter, QFileDialog::AcceptOpen);
}

std::optional<TChosenFile> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const QStringList& filters, int initialFilter) {
  return ChooseFile(parent, title, filters, initialFilter, QFileDialog::AcceptSave);
}

std::optional<TChosenFile> ChooseSaveFileNamed(QWidget* parent, const QString& title,
                                               const QStringList& filters, int initialFilter,
                                               const QString& proposedName) {
  return ChooseFile(parent, title, filters, initialFilter, QFileDialog::AcceptSave, proposedName);
}

std::optional<TChosenFile> ChooseOpenFileIn(QWidget* parent, const QString& title,
                                            const QStringList& filters, int initialFilter,
                                            const QString& folder) {
  return ChooseFile(parent, title, filters, initialFilter, QFileDialog::AcceptOpen, {}, folder);
}

int Exec(QDialog& dialog) {
  // Wrapped so the table holds a plain callable, which a test can swap for one that returns a
  // fixed code.
  return dialog.exec();
}

}  // namespace

TChosenFile SettledSaveFile(const TChosenFile& chosen, const QStringList& filters) {
  std::vector<std::string> offered;
  for (const QString& filter : filters) offered.push_back(filter.toStdString());
  // SaveFileName works on standard strings, so the path and the offered filters are converted, and
  // its result is converted back.
  const TSaveFileName name = SaveFileName(chosen.Path.toStdString(), offered, chosen.FilterIndex);
  return {QString::fromStdString(name.Path), name.Type};
}

QString SaveDialogFolder(const QString& title) {
  const QString last = SavedFolders().value(title);
  // A remembered folder that has since been removed falls back to the documents folder, so the
  // dialog never opens on a missing path.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QString::fromStdString(UserDocumentsFolder());
}

void RememberSavedFile(const QString& title, const QString& path) {
  // An empty path leaves the remembered folder as it was.
  if (path.isEmpty()) return;
  // Only the folder is kept, keyed by the exact dialog title, so each title has its own remembered
  // folder.
  SavedFolders().insert(title, QFileInfo(path).absolutePath());
}

int ExecSaveDialog(QFileDialog& dialog, const QString& proposedName) {
  // The title is read before exec, so lookup and storage use the same key.
  const QString title = dialog.windowTitle();
  const QString folder = SaveDialogFolder(title);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  const int result = dialog.exec();
  if (result == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    RememberSavedFile(title, dialog.selectedFiles().first());
  return result;
}

TWorkspaceDialogs DesktopDialogs(TGlobal& global) {
  // Positional initialisation, so the order must match the member order of TWorkspaceDialogs. The
  // empty {} sits in the ManageCategories slot, which is filled below.
  TWorkspaceDialogs dialogs{AskText,
                            Confirm,
                            Inform,
                            Warn,
                            &TfrmDatePicker::PickDate,
                            {},
                            ChooseOpenFile,
                            ChooseSaveFile,
                            Exec,
                            ChooseSaveFileNamed,
                            ChooseOpenFileIn};
  // Captures `global` by reference, so the returned table must not outlive it. The category editor
  // gets its own freshly built table through DesktopDialogs.
  dialogs.ManageCategories = [&global](QWidget* parent) {
    TfrmCategoryManagement dialog(global, DesktopDialogs(global), parent);
    // True only when the editor was accepted.
    return dialog.exec() == QDialog::Accepted;
  };
  return dialogs;
}

}  // namespace tf
