/*
 * Shows a newly made recovery key in a read-only, fixed-width box sized to show it whole, with
 * three ways to keep it: print the page from RecoveryKeyPage, save the text from
 * RecoveryKeyFileText through the injected save dialog, or copy it to the clipboard. Print, Save
 * and Copy all read the key from Key_, not from the edit box. Each reports its outcome through
 * Said into the one lblDone label, so only the latest result is visible.
 */
#include "gui/app/FrmRecoveryKey.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/RecoveryKeyText.h"
#include "gui/app/FormLook.h"
#include "gui/reports/PaperOutput.h"
#include "store/DataFile.h"
#include "store/StoreError.h"

namespace tf {
namespace {

// Lower bound on the dialog's width; a long key can widen it further.
constexpr int kClientWidth = 460;
// The only filter the save dialog offers; Save also appends .txt when the chosen name has no
// suffix.
const QString kTextFilter = QStringLiteral("Text File (*.txt)");

}  // namespace

TfrmRecoveryKey::TfrmRecoveryKey(const QString& key, const std::string& dataFilePath,
                                 TWorkspaceDialogs dialogs, QWidget* parent)
    : QDialog(parent),
      lblHeading(new QLabel(QStringLiteral("Your &recovery key:"), this)),
      edtKey(new QLineEdit(key, this)),
      lblAdvice(new QLabel(this)),
      lblDone(new QLabel(this)),
      btnPrint(new QPushButton(QStringLiteral("&Print..."), this)),
      btnSave(new QPushButton(QStringLiteral("Sa&ve to File..."), this)),
      btnCopy(new QPushButton(QStringLiteral("&Copy"), this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)),
      Key_(key.toStdString()),
      DataFilePath_(dataFilePath),
      Dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("frmRecoveryKey"));
  setWindowTitle(QStringLiteral("Recovery Key"));
  ApplyFormLook(*this);
  edtKey->setReadOnly(true);
  // The minimum width set just below is measured with this same font, so the two must stay in
  // step.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(11);
  edtKey->setFont(fixed);
  // Room for the whole key with the frame and its margins, never scrolled.
  edtKey->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(key) + 40);
  // The buddy lets the heading's Alt+R shortcut move the focus to the key box.
  lblHeading->setBuddy(edtKey);
  lblAdvice->setWordWrap(true);
  lblAdvice->setText(
      QStringLiteral("It opens the data file as the password does; type it where the password "
                     "is asked. Print it or save it, and keep it apart from this computer: it is "
                     "shown only now."));
  // Starts empty and is filled only by Said; the mouse can select it, so a saved path can be
  // copied.
  lblDone->setWordWrap(true);
  lblDone->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnClose->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCopy);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeading);
  layout->addWidget(edtKey);
  layout->addWidget(lblAdvice);
  layout->addWidget(lblDone);
  layout->addStretch();
  layout->addLayout(buttons);
  // The larger of kClientWidth and the key box's width plus 24 for the layout margins. For
  // example, a key 500 px wide gives a box of 540 px and a dialog of 564 px.
  setMinimumWidth(std::max(kClientWidth, edtKey->minimumWidth() + 24));

  connect(btnPrint, &QPushButton::clicked, this, &TfrmRecoveryKey::Print);
  connect(btnSave, &QPushButton::clicked, this, &TfrmRecoveryKey::Save);
  connect(btnCopy, &QPushButton::clicked, this, &TfrmRecoveryKey::Copy);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // Focus and selection start on the key, so it can be copied with the keyboard straight away.
  edtKey->setFocus();
  edtKey->selectAll();
}

// Replaces the previous message rather than adding to it.
void TfrmRecoveryKey::Said(const QString& text) {
  lblDone->setText(text);
}

void TfrmRecoveryKey::Print() {
  // Reports only when PrintHtmlDocument returns true; a cancelled or failed print leaves the last
  // message as it was.
  if (PrintHtmlDocument(this, RecoveryKeyPage(Key_, DataFilePath_),
                        QStringLiteral("The recovery key")))
    Said(QStringLiteral("The recovery key was printed."));
}

void TfrmRecoveryKey::Save() {
  // Uses ChooseSaveFileNamed when the dialogs provide it, so the name kRecoveryKeyFileName is
  // suggested. Otherwise it falls back to ChooseSaveFile with no suggested name.
  const std::optional<TChosenFile> chosen =
      Dialogs_.ChooseSaveFileNamed
          ? Dialogs_.ChooseSaveFileNamed(this, QStringLiteral("Save the Recovery Key"),
                                         {kTextFilter}, 1,
                                         QString::fromLatin1(kRecoveryKeyFileName))
          : Dialogs_.ChooseSaveFile(this, QStringLiteral("Save the Recovery Key"), {kTextFilter},
                                    1);
  if (!chosen) return;
  QString path = chosen->Path;
  // For example, "key" becomes "key.txt", while "key.bak" is kept as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
  try {
    // Only EStoreError is caught; it becomes a warning and lblDone is left unchanged.
    WriteFileAtomically(path.toStdString(), RecoveryKeyFileText(Key_, DataFilePath_));
  } catch (const EStoreError& error) {
    Dialogs_.Warn(this, QStringLiteral("Recovery Key Not Saved"),
                  QString::fromStdString(error.what()));
    return;
  }
  Said(QStringLiteral("The recovery key was saved to \"%1\".").arg(QDir::toNativeSeparators(path)));
}

void TfrmRecoveryKey::Copy() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Key_));
  Said(QStringLiteral("The recovery key was copied."));
}

}  // namespace tf
