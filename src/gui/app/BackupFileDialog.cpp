/*
 * Lets the user choose where a backup is written and which kind of backup it is. Qt's own save
 * dialog shows one name filter per entry of BackupFileTypes and proposes a dated file name each
 * time the filter changes. The type is then settled from both the chosen filter and any extension
 * the user typed. Choose reopens the dialog until the user cancels or picks a path in an existing
 * folder. A plain-text OFX backup of an encrypted data file first needs the user's consent, and
 * the chosen path is remembered for the next save dialog.
 */
#include "gui/app/BackupFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "app/Backup.h"
#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"

namespace tf {
namespace {

QString FilterText(const TBackupFileType& type) {
  return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(type.Name),
                                       QString::fromLatin1(type.Pattern));
}

// The filters come in the order of BackupFileTypes, so a filter's position in this list is its
// type's position there; SelectedFileType and ProposeNameFor both index BackupFileTypes with it.
QStringList Filters() {
  QStringList filters;
  for (const TBackupFileType& type : BackupFileTypes()) filters << FilterText(type);
  return filters;
}

bool FolderExists(const QString& path) {
  return QFileInfo(path).absoluteDir().exists();
}

// The data file is encrypted, its statements would not be: said before they are written.
bool PlainStatementsAgreed(QWidget* parent) {
  return QMessageBox::question(
             parent, QStringLiteral("Create Backup"),
             QStringLiteral("The data file is encrypted, but OFX statements are written as plain "
                            "text: anyone who can read the folder can read every transaction in "
                            "them. Write them all the same?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

TBackupFileDialog::TBackupFileDialog(QWidget* parent) : QFileDialog(parent) {
  setWindowTitle(QStringLiteral("Create Backup"));
  // The name has to follow the type as it changes, which only Qt's own dialog reports.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setNameFilters(Filters());
  setSizeGripEnabled(true);
  setDirectory(SaveDialogFolder(windowTitle()));
  connect(this, &QFileDialog::filterSelected, this, &TBackupFileDialog::ProposeNameFor);
  selectNameFilter(Filters().front());
  ProposeNameFor(Filters().front());
}

int TBackupFileDialog::SelectedFileType() const {
  const QStringList filters = Filters();
  const qsizetype index = filters.indexOf(selectedNameFilter());
  // A typed extension of the other type picks that type.
  const QStringList files = selectedFiles();
  // TChosenFile takes a 1-based filter index. A filter that is not found (-1) counts as the first:
  // -1 becomes 0 and then 1, as does 0.
  const TChosenFile typed{files.isEmpty() ? QString() : files.front(),
                          static_cast<int>(std::max<qsizetype>(index, 0)) + 1};
  const int settled = SettledSaveFile(typed, filters).FilterIndex;
  return BackupFileTypes()[static_cast<std::size_t>(settled - 1)].Number;
}

void TBackupFileDialog::ProposeNameFor(const QString& filter) {
  const qsizetype index = Filters().indexOf(filter);
  // An unknown filter proposes a data file backup name.
  const int type =
      index < 0 ? kBackupDataFile : BackupFileTypes()[static_cast<std::size_t>(index)].Number;
  selectFile(QString::fromStdString(ProposedBackupName(type, Today())));
}

std::optional<TBackupChoice> TBackupFileDialog::Choose(QWidget* parent) {
  TBackupFileDialog dialog(parent);
  // The same dialog object returns to exec, so after the missing-folder warning or a "No" to the
  // OFX question the user chooses again from where they were.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString path = dialog.selectedFiles().front();
    if (FolderExists(path)) {
      const int type = dialog.SelectedFileType();
      if (type == kBackupOfx && Global().Encrypted() && !PlainStatementsAgreed(&dialog)) continue;
      RememberSavedFile(dialog.windowTitle(), path);
      return TBackupChoice{path.toStdString(), type};
    }
    QMessageBox::warning(&dialog, QStringLiteral("Create Backup"),
                         QStringLiteral("The folder \"%1\" does not exist. Please choose another.")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
  }
  return std::nullopt;
}

}  // namespace tf
