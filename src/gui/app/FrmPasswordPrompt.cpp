#include "gui/app/FrmPasswordPrompt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/app/FormLook.h"

namespace tf {
namespace {

constexpr int kClientWidth = 366;
constexpr int kClientHeight = 128;
constexpr int kEntryPixelSize = 20;

}  // namespace

TfrmPasswordPrompt::TfrmPasswordPrompt(const QString& initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblHeading(new QLabel(QStringLiteral("Please supply the password"), this)),
      edtPassword(new QLineEdit(initial, this)),
      btnOk(new QPushButton(QStringLiteral("Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmPasswordPrompt"));
  setWindowTitle(QStringLiteral("Password"));
  ApplyFormLook(*this);
  edtPassword->setEchoMode(QLineEdit::Password);
  // Every character as "*", whatever the style's own mask character.
  edtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  QFont entryFont(QStringLiteral("Arial"));
  entryFont.setPixelSize(kEntryPixelSize);
  edtPassword->setFont(entryFont);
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
  setFixedSize(kClientWidth, kClientHeight);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edtPassword->setFocus();
  edtPassword->selectAll();
}

TfrmPasswordPrompt::TfrmPasswordPrompt(const QString& initial, TSetupState state, QWidget* parent)
    : TfrmPasswordPrompt(initial, parent) {
  AddSetupControls(state);
}

void TfrmPasswordPrompt::AddSetupControls(TSetupState state) {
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
  layout->insertWidget(2, chkEncrypt);
  layout->insertWidget(3, lblEncryptWarning);
  layout->insertWidget(4, chkRecoveryKey);
  setTabOrder(edtPassword, chkEncrypt);
  setTabOrder(chkEncrypt, chkRecoveryKey);
  setTabOrder(chkRecoveryKey, btnOk);
  setTabOrder(btnOk, btnCancel);
  connect(chkEncrypt, &QCheckBox::toggled, this, &TfrmPasswordPrompt::Validate);
  connect(edtPassword, &QLineEdit::textChanged, this, &TfrmPasswordPrompt::Validate);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kClientWidth)
                                                 : layout->totalSizeHint().height();
  setFixedSize(kClientWidth, std::max(kClientHeight, height));
  Validate();
}

void TfrmPasswordPrompt::Validate() {
  // Encryption needs a password; an empty entry removes the password.
  const bool hasPassword = !edtPassword->text().trimmed().isEmpty();
  chkEncrypt->setEnabled(hasPassword);
  const bool encrypt = hasPassword && chkEncrypt->isChecked();
  chkRecoveryKey->setEnabled(encrypt);
  if (!encrypt) chkRecoveryKey->setChecked(false);
}

QString TfrmPasswordPrompt::Entry() const {
  return edtPassword->text();
}

std::optional<std::string> TfrmPasswordPrompt::Ask(QWidget* parent, const std::string& initial) {
  TfrmPasswordPrompt prompt(QString::fromStdString(initial), parent);
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  return prompt.Entry().toStdString();
}

std::optional<TPasswordSetup> TfrmPasswordPrompt::AskSetup(QWidget* parent,
                                                           const std::string& initial,
                                                           TSetupState state) {
  TfrmPasswordPrompt prompt(QString::fromStdString(initial), state, parent);
  if (prompt.exec() != QDialog::Accepted) return std::nullopt;
  return TPasswordSetup{prompt.Entry().toStdString(),
                        prompt.chkEncrypt->isEnabled() && prompt.chkEncrypt->isChecked(),
                        prompt.chkRecoveryKey->isChecked()};
}

}  // namespace tf
