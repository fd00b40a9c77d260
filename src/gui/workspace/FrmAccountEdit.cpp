/*
 * Edits one account in a modal dialog. The constructor builds the controls and layout and wires
 * each input to InputChange, but the account is read into the controls only on the first
 * showEvent. InputChange tints the balance box and enables Ok from InputValid. On Ok the typed
 * balance is first checked with StartingBalanceRefusal; then StoreAccount writes the name, type,
 * starting balance, notes and colour back to the account. Cancel and Escape leave the account
 * untouched, and message boxes go through the injected TWorkspaceDialogs.
 */
#include "gui/workspace/FrmAccountEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/ColourCombo.h"
#include "gui/workspace/DialogLook.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "workspace/AccountEntry.h"

namespace tf {
namespace {

QString FieldText(const TAccount& account, int field) {
  return QString::fromStdString(account.FieldAt(field)->AsString());
}

}  // namespace

TfrmAccountEdit::TfrmAccountEdit(TGlobal& global, TAccount& account, TWorkspaceDialogs dialogs,
                                 QWidget* parent)
    : QDialog(parent), Global_(global), Account_(account), Dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("frmAccountEdit"));
  SetDialogFrame(*this, QStringLiteral("Account Details"));
  BuildControls();
  BuildLayout();
  connect(edAccountName, &QLineEdit::textChanged, this, &TfrmAccountEdit::InputChange);
  connect(edAccountType, &QComboBox::currentIndexChanged, this, &TfrmAccountEdit::InputChange);
  connect(edtCurrentBalance, &QLineEdit::textChanged, this, &TfrmAccountEdit::InputChange);
  connect(edNotes, &QPlainTextEdit::textChanged, this, &TfrmAccountEdit::InputChange);
  connect(btnCurrentBalanceHelp, &QToolButton::clicked, this,
          &TfrmAccountEdit::btnCurrentBalanceHelpClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmAccountEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAccountEdit::BuildControls() {
  lbAccountName = NewLabel(QStringLiteral("Account Name :"), this, true);
  edAccountName = new QLineEdit(this);
  lbAccountType = NewLabel(QStringLiteral("Account Type :"), this, true);
  edAccountType = new QComboBox(this);
  // The fixed type list. LoadAccount may append further choices for the account being edited.
  for (const std::string& type : AccountTypeItems())
    edAccountType->addItem(QString::fromStdString(type));
  lblCurrentBalance = NewLabel(QStringLiteral("Current Balance :"), this);
  edtCurrentBalance = new TAmountEdit(this);
  btnCurrentBalanceHelp = new QToolButton(this);
  btnCurrentBalanceHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  btnCurrentBalanceHelp->setToolTip(QStringLiteral("Read this before you enter a value..."));
  btnCurrentBalanceHelp->setFocusPolicy(Qt::NoFocus);
  // Which balance the box holds is said under it: the first balance of a
  // new account is the one before its first transaction, not today's.
  lblBalanceHint = new QLabel(QString::fromLatin1(kOpeningBalanceHint), this);
  lblBalanceHint->setObjectName(QStringLiteral("lblBalanceHint"));
  lblBalanceHint->setWordWrap(true);
  lblBalanceHint->setForegroundRole(QPalette::PlaceholderText);
  lbNotes = NewLabel(QStringLiteral("Notes :"), this);
  edNotes = new QPlainTextEdit(this);
  edNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
  edNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edNotes->setTabChangesFocus(true);
  lblColour = NewLabel(QStringLiteral("Account Colour :"), this);
  cbxColours = new TColourCombo(this);
  for (const std::string& colour : AccountColourItems())
    cbxColours->addItem(QString::fromStdString(colour));
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Cancel never becomes the default button, so Return always goes to Ok.
  btnCancel->setAutoDefault(false);
}

void TfrmAccountEdit::BuildLayout() {
  auto* balanceRow = new QHBoxLayout;
  balanceRow->addWidget(edtCurrentBalance);
  balanceRow->addWidget(btnCurrentBalanceHelp);
  balanceRow->addStretch();
  auto* form = new QFormLayout;
  form->addRow(lbAccountName, edAccountName);
  form->addRow(lbAccountType, edAccountType);
  form->addRow(lblCurrentBalance, balanceRow);
  form->addRow(QString(), lblBalanceHint);
  form->addRow(lbNotes, edNotes);
  form->addRow(lblColour, cbxColours);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  edAccountName->setMinimumWidth(280);
  edNotes->setFixedHeight(90);
  // A fixed size at least 420 px wide; the height comes from the layout's size hint.
  setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
  QWidget* order[] = {edAccountName, edAccountType, edtCurrentBalance, edNotes,
                      cbxColours,    btnOk,         btnCancel};
  // Chains Tab from the name field through to Cancel in order. The help button has NoFocus and is
  // left out.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmAccountEdit::LoadAccount() {
  edAccountName->setText(FieldText(Account_, TAccount::fAccountName));
  const std::string type = Account_.FieldAt(TAccount::fAccountType)->AsString();
  const std::vector<std::string> choices = AccountTypeChoices(type);
  // Items the combo already holds are kept, and only choices past its current count are appended,
  // so that the index AccountTypeChoice returns for this account's type exists.
  for (std::size_t i = static_cast<std::size_t>(edAccountType->count()); i < choices.size(); ++i)
    edAccountType->addItem(QString::fromStdString(choices[i]));
  edAccountType->setCurrentIndex(AccountTypeChoice(type));
  const TTransactions* rows = Account_.TransactionsTable();
  // With no transactions table or no live rows, the typed value is the opening balance, and the
  // label and hint say so.
  const bool opening = rows == nullptr || rows->LiveRowCount() == 0;
  lblCurrentBalance->setText(opening ? QStringLiteral("Opening Balance :")
                                     : QStringLiteral("Current Balance :"));
  lblBalanceHint->setText(QString::fromLatin1(opening ? kOpeningBalanceHint : kCurrentBalanceHint));
  // The balance text as first shown is kept so that StartingBalanceAfterEdit and
  // StartingBalanceRefusal can compare the user's text against it.
  LoadedBalance_ = Global_.FormatAmount(Account_.FieldAt(TAccount::fBalance)->AsCurrency());
  edtCurrentBalance->setText(QString::fromStdString(LoadedBalance_));
  edNotes->setPlainText(FieldText(Account_, TAccount::fNotes));
  const int colour = Account_.ListFieldAt(TAccount::lfAccountColour)->AsInteger();
  // If no colour item matches this number exactly, findText gives -1 and the combo shows no
  // selection; StoreAccount then writes 0.
  cbxColours->setCurrentIndex(cbxColours->findText(QString::number(colour), Qt::MatchExactly));
  // Runs once more after every field is set, so the tint and the Ok state reflect the whole loaded
  // account.
  InputChange();
}

bool TfrmAccountEdit::InputValid() const {
  // Valid needs a name and type index that IsAccountEntryValid accepts, and a balance the amount
  // edit can read.
  return IsAccountEntryValid(edAccountName->text().toStdString(), edAccountType->currentIndex()) &&
         edtCurrentBalance->HasAmount();
}

void TfrmAccountEdit::InputChange() {
  TintInvalid(*edtCurrentBalance, !edtCurrentBalance->HasAmount());
  btnOk->setEnabled(InputValid());
}

void TfrmAccountEdit::btnCurrentBalanceHelpClick() {
  Dialogs_.Inform(this, QStringLiteral("Help"), QString::fromLatin1(kBalanceHelp));
}

void TfrmAccountEdit::StoreAccount() {
  // The starting balance is computed before any field is written, so it is based on the account as
  // it was loaded.
  const TCurrency starting =
      StartingBalanceAfterEdit(Account_, LoadedBalance_, edtCurrentBalance->text().toStdString());
  Account_.FieldAt(TAccount::fAccountName)
      ->SetValue(TVariant::String(edAccountName->text().toStdString()));
  Account_.FieldAt(TAccount::fAccountType)
      ->SetValue(TVariant::String(edAccountType->currentText().toStdString()));
  Account_.FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(starting));
  Account_.FieldAt(TAccount::fNotes)
      ->SetValue(TVariant::String(edNotes->toPlainText().toStdString()));
  // With no colour selected, 0 is stored.
  const int colour = cbxColours->currentIndex() < 0 ? 0 : cbxColours->currentText().toInt();
  Account_.ListFieldAt(TAccount::lfAccountColour)->SetValue(TVariant::Integer(colour));
}

void TfrmAccountEdit::btnOkClick() {
  // The same check that enables Ok, repeated here so that nothing is stored from invalid input.
  if (!InputValid()) return;
  // A balance that would carry the running balance past what money can hold
  // is refused, not kept.
  const std::string refusal =
      StartingBalanceRefusal(Account_, LoadedBalance_, edtCurrentBalance->text().toStdString());
  // A non-empty text is the reason for the refusal. The account stays unchanged and the dialog
  // stays open, with focus back on the balance.
  if (!refusal.empty()) {
    Dialogs_.Warn(this, QStringLiteral("Warning"), QString::fromStdString(refusal));
    edtCurrentBalance->setFocus();
    return;
  }
  // The account is written before accept(), so a caller that sees Accepted finds the account
  // already updated.
  StoreAccount();
  accept();
}

void TfrmAccountEdit::showEvent(QShowEvent* event) {
  // Loads only on the first show; if the dialog is shown again, the fields keep whatever the user
  // left in them.
  if (!Loaded_) {
    Loaded_ = true;
    LoadAccount();
    edAccountName->setFocus();
    CentreOnScreen(*this);
  }
  QDialog::showEvent(event);
}

void TfrmAccountEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape is consumed even when Cancel is disabled, so it never reaches QDialog's own reject.
    if (btnCancel->isEnabled()) btnCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tf
