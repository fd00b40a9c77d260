/*
 * A modal password dialog in three forms: a plain prompt that starts with given text, the start-up
 * prompt for opening a data file, and the "Setup Password" prompt with a confirmation entry and
 * encryption choices. The request and setup constructors both delegate to the plain one, then
 * insert their widgets into its vertical layout by index and call FitHeight to size the dialog. In
 * setup form, Ok goes through TryAccept, which checks the new password before accepting, and
 * Validate keeps the check boxes consistent as the user types. Ask, AskOpening and AskSetup each
 * run one dialog and return std::nullopt when it is not accepted.
 */
#include "gui/app/FrmPasswordPrompt.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "app/PasswordRules.h"
#include "gui/app/FormLook.h"

namespace tf {
namespace {

// The width is fixed, while the height is only a floor: FitHeight grows the dialog past 128 when
// its content needs more.
constexpr int kClientWidth = 366;
constexpr int kClientHeight = 128;
constexpr int kEntryPixelSize = 20;

// Both the entry and the confirmation go through this, so they look alike.
void MaskEntry(QLineEdit& edit) {
  edit.setEchoMode(QLineEdit::Password);
  // Every character as "*", whatever the style's own mask character.
  edit.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  QFont entryFont(QStringLiteral("Arial"));
  entryFont.setPixelSize(kEntryPixelSize);
  edit.setFont(entryFont);
}

// Plain text, so a file name or message holding markup characters shows literally; word wrap makes
// the label's height depend on the fixed width.
QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Dark red on the white dialog: read as a refusal, readable by everyone.
void MarkAsRefusal(QLabel& label) {
  label.setStyleSheet(QStringLiteral("QLabel { color: #A00000; }"));
}

}  // namespace

// The base layout holds the heading at index 0, the entry at 1, the stretch at 2 and the buttons
// at 3; the other constructors insert at these indices.
TfrmPasswordPrompt::TfrmPasswordPrompt(const QString& initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblHeading(new QLabel(QStringLiteral("Please supply the password"), this)),
      edtPassword(new QLineEdit(initial, this)),
      btnOk(new QPushButton(QStringLiteral("Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmPasswordPrompt"));
  setWindowTitle(QStringLiteral("Password"));
  ApplyFormLook(*this);
  MaskEntry(*edtPassword);
  lblHeading->setBuddy(edtPassword);
  btnOk->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeading);
  layout->addWidget(edtPassword);
  layout->addStretch();
  layout->addLayout(buttons);
  // This size is provisional: both other forms call FitHeight, which recomputes it.
  setFixedSize(kClientWidth, kClientHeight);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // With focus set and the initial text selected, the first keystroke replaces the text.
  edtPassword->setFocus();
  edtPassword->selectAll();
}

TfrmPasswordPrompt::TfrmPasswordPrompt(const TPasswordRequest& request, QWidget* parent)
    : TfrmPasswordPrompt(QString(), parent) {
  lblHeading->setText(OpeningHeading(request.Encrypted));
  const QString name = QFileInfo(QString::fromStdString(request.File)).fileName();
  lblNote = WrappedLabel(
      request.Encrypted
          ? QStringLiteral("The data file \"%1\" is encrypted. Its recovery key opens it as the "
                           "password does: type either one here.")
                .arg(name)
          : QStringLiteral("The data file \"%1\" is protected by a password.").arg(name),
      this);
  lblRefused = WrappedLabel(RefusedText(request.Encrypted), this);
  MarkAsRefusal(*lblRefused);
  // The refusal shows only when the request says the previous entry was refused.
  lblRefused->setVisible(request.Refused);
  // At start-up there is nothing to go back to: the program ends.
  btnCancel->setText(QStringLiteral("Quit"));
  // The cast relies on the plain constructor having made a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->insertWidget(1, lblNote);
  // Insert at 1 puts the note between heading and entry; insert at 3 then places the refusal just
  // below the entry, above the stretch.
  layout->insertWidget(3, lblRefused);
  FitHeight();
}

TfrmPasswordPrompt::TfrmPasswordPrompt(const QString& initial, TSetupState state, QWidget* parent)
    : TfrmPasswordPrompt(initial, parent) {
  AddSetupControls(state);
}

QString TfrmPasswordPrompt::OpeningHeading(bool encrypted) {
  return encrypted ? QStringLiteral("Password or recovery key")
                   : QStringLiteral("Please supply the password");
}

QString TfrmPasswordPrompt::RefusedText(bool encrypted) {
  return encrypted ? QStringLiteral(
                         "That does not open the data file: it is neither its "
                         "password nor its recovery key. Type it again (letter case "
                         "counts in the password), or Quit.")
                   : QStringLiteral(
                         "That password does not open the data file. Type it again "
                         "(letter case counts), or Quit.");
}

void TfrmPasswordPrompt::AddSetupControls(TSetupState state) {
  lblConfirm = new QLabel(QStringLiteral("Type the password again"), this);
  // It starts with the entry's text, so the two match until one of them is edited.
  edtConfirm = new QLineEdit(edtPassword->text(), this);
  MaskEntry(*edtConfirm);
  lblConfirm->setBuddy(edtConfirm);
  lblProblem = WrappedLabel(QString(), this);
  MarkAsRefusal(*lblProblem);
  lblProblem->hide();
  chkEncrypt = new QCheckBox(QStringLiteral("Encrypt the data file with this password"), this);
  chkEncrypt->setChecked(state.Encrypted);
  lblEncryptWarning = new QLabel(
      QStringLiteral("If you lose the password, the data is lost: nobody can open an encrypted "
                     "data file without it or its recovery key, not even Tallyfold."),
      this);
  lblEncryptWarning->setWordWrap(true);
  chkRecoveryKey = new QCheckBox(state.HasRecoveryKey
                                     ? QStringLiteral("Make a new recovery key (the old one stops "
                                                      "opening the file)")
                                     : QStringLiteral("Make a recovery key to print or store"),
                                 this);
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Below the entry, above the stretch and the buttons.
  int at = 2;
  for (QWidget* widget : std::initializer_list<QWidget*>{
           lblConfirm, edtConfirm, lblProblem, chkEncrypt, lblEncryptWarning, chkRecoveryKey})
    layout->insertWidget(at++, widget);
  setTabOrder(edtPassword, edtConfirm);
  setTabOrder(edtConfirm, chkEncrypt);
  setTabOrder(chkEncrypt, chkRecoveryKey);
  setTabOrder(chkRecoveryKey, btnOk);
  setTabOrder(btnOk, btnCancel);
  // Without the disconnect, Ok would still call accept directly and close the dialog whatever
  // TryAccept finds.
  disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnOk, &QPushButton::clicked, this, &TfrmPasswordPrompt::TryAccept);
  connect(chkEncrypt, &QCheckBox::toggled, this, &TfrmPasswordPrompt::Validate);
  for (QLineEdit* edit : {edtPassword, edtConfirm})
    connect(edit, &QLineEdit::textChanged, this, &TfrmPasswordPrompt::Validate);
  FitHeight();
  // Called once here so the check boxes start in a state that matches the initial text.
  Validate();
}

// Measures the height the layout needs at the fixed width, with the refusal labels counted as if
// shown, and fixes the dialog at that height or 128, whichever is larger (110 gives 128, 190 gives
// 190).
void TfrmPasswordPrompt::FitHeight() {
  // The earlier setFixedSize pinned the minimum and maximum; these lines lift the pin so
  // activating the layout is not held to the old size.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QLayout* layout = this->layout();
  // Room for the refusal that may show later, so that the dialog keeps its size.
  QList<QWidget*> hidden;
  for (QLabel* label : {lblRefused, lblProblem})
    if (label != nullptr && label->isHidden()) {
      // lblProblem gets the unusable-password message as sample text to measure; lblRefused keeps
      // the text it already has.
      label->setText(label == lblProblem ? QString::fromStdString(UnusablePasswordMessage())
                                         : label->text());
      hidden << label;
      label->setVisible(true);
    }
  layout->activate();
  const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kClientWidth)
                                                 : layout->totalSizeHint().height();
  for (QWidget* widget : hidden) widget->setVisible(false);
  // The sample text is cleared again, since it was only there to be measured.
  if (lblProblem != nullptr && lblProblem->isHidden()) lblProblem->clear();
  setFixedSize(kClientWidth, std::max(kClientHeight, height));
}

void TfrmPasswordPrompt::Validate() {
  // What "Ok" refused is said until the entry changes.
  lblProblem->hide();
  // Encryption needs a password; an empty entry removes the password.
  const bool hasPassword = IsUsablePassword(edtPassword->text().toStdString());
  chkEncrypt->setEnabled(hasPassword);
  const bool encrypt = hasPassword && chkEncrypt->isChecked();
  chkRecoveryKey->setEnabled(encrypt);
  // AskSetup reads the recovery-key box without checking whether it is enabled, so unchecking here
  // keeps a disabled choice out of the result.
  if (!encrypt) chkRecoveryKey->setChecked(false);
}

void TfrmPasswordPrompt::TryAccept() {
  const QString entry = edtPassword->text();
  // An emptied box removes the password: there is nothing to mistype.
  if (entry.isEmpty()) {
    accept();
    return;
  }
  const std::string problem =
      NewPasswordProblem(entry.toStdString(), edtConfirm->text().toStdString());
  if (problem.empty()) {
    accept();
    return;
  }
  lblProblem->setText(QString::fromStdString(problem));
  lblProblem->show();
  // If the password itself is usable, the problem lies with the confirmation, so that field is
  // selected for retyping; otherwise the password field is.
  QLineEdit* retype = IsUsablePassword(entry.toStdString()) ? edtConfirm : edtPassword;
  retype->setFocus();
  retype->selectAll();
}

QString TfrmPasswordPrompt::Entry() const {
  return edtPassword->text();
}

// Returns the entry as typed, or std::nullopt when the dialog is cancelled.
std::optional<std::string> TfrmPasswordPrompt::Ask(QWidget* parent, const std::string& initial) {
  TfrmPasswordPrompt prompt(QString::fromStdString(initial), parent);
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  return prompt.Entry().toStdString();
}

std::optional<std::string> TfrmPasswordPrompt::AskOpening(QWidget* parent,
                                                          const TPasswordRequest& request) {
  TfrmPasswordPrompt prompt(request, parent);
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  return prompt.Entry().toStdString();
}

std::optional<TPasswordSetup> TfrmPasswordPrompt::AskSetup(QWidget* parent,
                                                           const std::string& initial,
                                                           TSetupState state) {
  TfrmPasswordPrompt prompt(QString::fromStdString(initial), state, parent);
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  // Validate disables the encrypt box without unchecking it, so a box left checked while the entry
  // is unusable must count as not encrypting.
  return TPasswordSetup{prompt.Entry().toStdString(),
                        prompt.chkEncrypt->isEnabled() && prompt.chkEncrypt->isChecked(),
                        prompt.chkRecoveryKey->isChecked()};
}

}  // namespace tf
