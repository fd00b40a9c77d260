/*
 * Builds and runs the modal dialog that edits one transaction row. The constructor makes, lays out
 * and connects the controls, but the row is read into them only at the first show, through
 * LoadTransactionEntry. After that, every change to the date, description, amount or sub-category
 * text runs edDateChange, which checks the inputs again and enables Ok. The type and the amount's
 * sign are kept in step: a clicked type rewrites the sign, a typed minus or ± turns the type, and
 * while TypeFollowsCategory_ holds, a new category picks the type. Ok checks the balance limit,
 * then StoreTransactionEntry writes the row; Cancel writes nothing to it.
 */
#include "gui/workspace/FrmTransactionsEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "base/Formats.h"
#include "base/ListText.h"
#include "gui/app/CategoryCombos.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/DialogLook.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "workspace/CategoryType.h"
#include "workspace/TransactionEntry.h"
#include "workspace/TransactionRecognition.h"

namespace tf {
namespace {

// How many entries an open combo list shows before it scrolls.
constexpr int kComboLines = 20;

// The description and category boxes share this setup. NoInsert keeps text typed and confirmed
// with Enter out of the list, so the list only ever holds what the code put there.
QComboBox* NewEditableCombo(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMaxVisibleItems(kComboLines);
  return box;
}

// The ± and … buttons take no focus, so Tab passes them by.
QToolButton* NewSideButton(const QString& text, const QString& hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Turns the text that ParseLinesText splits into lines into the QStringList that a
// QStringListModel takes.
QStringList LinesOf(const std::string& text) {
  QStringList lines;
  for (const std::string& line : ParseLinesText(text)) lines << QString::fromStdString(line);
  return lines;
}

}  // namespace

// The controls must exist before BuildLayout and ConnectControls use their pointers. Nothing is
// read from the row here; that waits for showEvent.
TfrmTransactionsEdit::TfrmTransactionsEdit(TGlobal& global, TTransactions& row,
                                           TWorkspaceDialogs dialogs, QWidget* parent)
    : QDialog(parent), Global_(global), Row_(row), Dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("frmTransactionsEdit"));
  SetDialogFrame(*this, QStringLiteral("Transaction Details"));
  BuildControls();
  BuildLayout();
  ConnectControls();
}

void TfrmTransactionsEdit::BuildControls() {
  lbDate = NewLabel(QStringLiteral("Date :"), this, true);
  edDate = new QLineEdit(this);
  edDate->setMaximumWidth(110);
  btnDateSelect = new QToolButton(this);
  btnDateSelect->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  btnDateSelect->setToolTip(QStringLiteral("Choose the date (Alt+Down)"));
  // Not a tab stop: Tab goes on to the description, so a Space typed there
  // never opens the picker. The mouse and Alt+Down in the date still do.
  btnDateSelect->setFocusPolicy(Qt::NoFocus);
  // Greyed until a date is refused; edDateChange turns it on as the hint.
  lblDateFormat = NewLabel(QStringLiteral("dd mmm yyyy (ex 01 Jan 2010)"), this);
  lblDateFormat->setEnabled(false);
  lbDescription = NewLabel(QStringLiteral("Description :"), this, true);
  // Completion works inline and ignores case, so "gro" fills in the rest of a known description
  // such as "Groceries" right in the box.
  edDescription = NewEditableCombo(this);
  edDescription->setMinimumWidth(360);
  edDescription->completer()->setCompletionMode(QCompleter::InlineCompletion);
  edDescription->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  lbAmount = NewLabel(QStringLiteral("Amount :"), this);
  edAmount = new TAmountEdit(this);
  edAmount->setMaximumWidth(130);
  btnPlusMinus = NewSideButton(QStringLiteral("±"), QStringLiteral("Change the sign"), this);
  lbCategory = NewLabel(QStringLiteral("Category :"), this);
  edCategory = NewEditableCombo(this);
  cbxSubCategory = NewEditableCombo(this);
  btnCategoryManagement =
      NewSideButton(QStringLiteral("…"), QStringLiteral("Manage Categories"), this);
  rgpTransType =
      NewRadioGroup(QStringLiteral("Transaction Type"),
                    {QStringLiteral("Income"), QStringLiteral("Expenses"),
                     QStringLiteral("Transfer"), QStringLiteral("Deposit from Transfer")},
                    TransTypes, this);
  chkLocked = new QCheckBox(QStringLiteral("Prevent Auto Recognition Matches"), this);
  lblTypeNote = NewLabel(QString(), this);
  lblTypeNote->setObjectName(QStringLiteral("lblTypeNote"));
  lblTypeNote->setEnabled(false);
  btnAutoRecognise = new QPushButton(QStringLiteral("Create &New Auto Recognition Pattern"), this);
  btnAutoRecognise->setToolTip(QStringLiteral("Alt + N"));
  btnAutoRecognise->setFocusPolicy(Qt::NoFocus);
  btnAutoRecognise->setAutoDefault(false);
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  // Ok is the default button, so Enter in a field presses it, but only while InputValid keeps it
  // enabled. The other buttons turn autoDefault off so that focusing them does not take Enter.
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setAutoDefault(false);
}

void TfrmTransactionsEdit::BuildLayout() {
  auto* grid = new QGridLayout;
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(edDate);
  dateRow->addWidget(btnDateSelect);
  dateRow->addWidget(lblDateFormat);
  dateRow->addStretch();
  auto* amountRow = new QHBoxLayout;
  amountRow->addWidget(edAmount);
  amountRow->addWidget(btnPlusMinus);
  amountRow->addStretch();
  auto* categoryRow = new QHBoxLayout;
  categoryRow->addWidget(edCategory, 1);
  categoryRow->addWidget(cbxSubCategory, 1);
  categoryRow->addWidget(btnCategoryManagement);
  grid->addWidget(lbDate, 0, 0);
  grid->addLayout(dateRow, 0, 1);
  grid->addWidget(lbDescription, 1, 0);
  grid->addWidget(edDescription, 1, 1);
  grid->addWidget(lbAmount, 2, 0);
  grid->addLayout(amountRow, 2, 1);
  grid->addWidget(lbCategory, 3, 0);
  grid->addLayout(categoryRow, 3, 1);
  grid->addWidget(rgpTransType, 4, 1);
  grid->addWidget(lblTypeNote, 5, 1);
  grid->addWidget(chkLocked, 6, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnAutoRecognise);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // With a fixed size constraint, the dialog stays at its layout's size hint and cannot be
  // resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The type group joins the Tab chain through its button with id 0 only.
  QWidget* order[] = {edDate,     edDescription,  edAmount,
                      edCategory, cbxSubCategory, TransTypes->button(0),
                      chkLocked,  btnOk,          btnCancel};
  // Each control is chained to the one before it, giving eight links for nine controls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmTransactionsEdit::ConnectControls() {
  connect(edDate, &QLineEdit::textChanged, this, &TfrmTransactionsEdit::edDateChange);
  // The description and amount share the date's handler because it checks every input and sets Ok.
  connect(edDescription, &QComboBox::editTextChanged, this, &TfrmTransactionsEdit::edDateChange);
  connect(edAmount, &QLineEdit::textChanged, this, &TfrmTransactionsEdit::edDateChange);
  connect(edCategory, &QComboBox::editTextChanged, this, &TfrmTransactionsEdit::edCategoryChange);
  // A new sub-category changes the category, so the type may follow it. Unlike edCategoryChange,
  // this does not refill the sub-category list.
  connect(cbxSubCategory, &QComboBox::editTextChanged, this, [this] {
    edDateChange();
    if (Loaded_) FollowCategory();
  });
  connect(btnDateSelect, &QToolButton::clicked, this, &TfrmTransactionsEdit::btnDateSelectClick);
  connect(btnPlusMinus, &QToolButton::clicked, this, &TfrmTransactionsEdit::btnPlusMinusClick);
  connect(edAmount, &QLineEdit::textEdited, this, &TfrmTransactionsEdit::edAmountEdited);
  // idClicked comes only from a user's click, not from setChecked, so SelectType in code never
  // ends the following. A click does end it.
  connect(TransTypes, &QButtonGroup::idClicked, this, [this](int type) {
    TypeFollowsCategory_ = false;
    TypeClicked(type);
  });
  connect(btnCategoryManagement, &QToolButton::clicked, this,
          &TfrmTransactionsEdit::btnCategoryManagementClick);
  connect(btnAutoRecognise, &QPushButton::clicked, this,
          &TfrmTransactionsEdit::btnAutoRecogniseClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmTransactionsEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edDescription->installEventFilter(this);
  edDate->installEventFilter(this);
}

// --- loading and validation

void TfrmTransactionsEdit::LoadRow() {
  // Global_.NumberFormat() sets how the amount is written for the edit box, and
  // StoreTransactionEntry reads it back the same way.
  const TTransactionEntry entry = LoadTransactionEntry(Row_, Global_.NumberFormat());
  edDate->setText(QString::fromStdString(entry.Date));
  // Every description known to the accounts becomes the completion list. The combo is the model's
  // parent, so the model goes with the combo.
  edDescription->setModel(
      new QStringListModel(LinesOf(Global_.Accounts.AllDescriptions()), edDescription));
  edDescription->setEditText(QString::fromStdString(entry.Description));
  edAmount->setText(QString::fromStdString(entry.Amount));
  FillCategories(entry.Category);
  if (QAbstractButton* type = TransTypes->button(entry.Type)) type->setChecked(true);
  chkLocked->setChecked(entry.Locked);
  // TypeFollowsCategory_ stays false until this point, so the category fill above only refreshes
  // the note. The type follows the category from the explicit call below onwards.
  StartType_ = entry.Type;
  TypeFollowsCategory_ = TypeFollowsCategory(Row_);
  FollowCategory();
  // Setting the texts has already fired the handlers. This call covers a row whose texts did not
  // change, so Ok still starts in the right state.
  edDateChange();
}

void TfrmTransactionsEdit::FillCategories(const std::string& category) {
  FillCategoryCombos(*edCategory, *cbxSubCategory, Global_.Categories, category);
  // With no category, the combos are left blank instead of showing whatever FillCategoryCombos
  // selected.
  if (category.empty()) edCategory->setEditText({});
}

std::string TfrmTransactionsEdit::Category() const {
  return CategoryFromCombos(*edCategory, *cbxSubCategory);
}

int TfrmTransactionsEdit::SelectedType() const {
  // This is -1 while no type is checked, which is why callers clamp it with std::max(0, …).
  return TransTypes->checkedId();
}

void TfrmTransactionsEdit::SelectType(int type) {
  if (QAbstractButton* button = TransTypes->button(type)) button->setChecked(true);
}

// --- the sign and the type

void TfrmTransactionsEdit::TypeClicked(int type) {
  // The amount gets the new type's sign. setText does not fire textEdited, so this does not feed
  // back into edAmountEdited.
  edAmount->setText(
      QString::fromStdString(AmountWithSign(edAmount->text().toStdString(), TypeSign(type))));
  ShowTypeNote();
}

void TfrmTransactionsEdit::edAmountEdited() {
  // Runs only on user typing, since textEdited ignores setText. An amount without a written minus
  // leaves the type alone.
  if (!HasWrittenMinus(edAmount->text().toStdString())) return;
  // A typed minus is the user's word on the direction.
  TypeFollowsCategory_ = false;
  // A minus makes the type the one with sign -1 in its pair, as TypeWithSign gives it.
  SelectType(TypeWithSign(SelectedType(), -1));
  ShowTypeNote();
}

void TfrmTransactionsEdit::FollowCategory() {
  if (TypeFollowsCategory_) {
    // StartType_ is the fallback when the category says nothing about direction. The type is
    // applied only when it differs and has a radio button, and TypeClicked then flips the amount's
    // sign to match.
    const int type = TypeForCategory(Global_.Accounts, Category(), StartType_);
    if (type != SelectedType() && TransTypes->button(type) != nullptr) {
      SelectType(type);
      TypeClicked(type);
    }
  }
  ShowTypeNote();
}

void TfrmTransactionsEdit::ShowTypeNote() {
  // The clamp gives an unchecked group (-1) the note of type 0.
  lblTypeNote->setText(QString::fromStdString(
      CategoryTypeNote(Global_.Accounts, Category(), std::max(0, SelectedType()))));
}

void TfrmTransactionsEdit::btnPlusMinusClick() {
  TypeFollowsCategory_ = false;
  const std::string amount = edAmount->text().toStdString();
  // The sign the amount has now: its own minus, or else its type's.
  const int sign = HasWrittenMinus(amount) ? -1 : TypeSign(std::max(0, SelectedType()));
  SelectType(TypeWithSign(std::max(0, SelectedType()), -sign));
  edAmount->setText(QString::fromStdString(AmountWithSign(amount, -sign)));
  ShowTypeNote();
}

bool TfrmTransactionsEdit::InputValid() const {
  return IsTransactionEntryValid(edDate->text().toStdString(),
                                 edDescription->currentText().toStdString()) &&
         edAmount->HasAmount();
}

void TfrmTransactionsEdit::edDateChange() {
  const bool dateValid = IsEntryDateValid(edDate->text().toStdString());
  // Each field is tinted and given a tooltip on its own, so the user sees which one blocks Ok.
  TintInvalid(*edDate, !dateValid);
  // A refused date says why: the example beside it lights up.
  lblDateFormat->setEnabled(!dateValid);
  edDate->setToolTip(dateValid
                         ? QString()
                         : QStringLiteral("Not a date: type it as %1").arg(lblDateFormat->text()));
  TintInvalid(*edAmount, !edAmount->HasAmount());
  edAmount->setToolTip(edAmount->HasAmount()
                           ? QString()
                           : QStringLiteral("Not an amount: type it as 1234.56 or -1,234.56"));
  btnOk->setEnabled(InputValid());
}

void TfrmTransactionsEdit::edCategoryChange() {
  // The sub-category list is refilled for the new main category before the checks run.
  // FollowCategory runs after that, so it reads the category the new lists give.
  FillSubCategoryCombo(edCategory->currentText().toStdString(), *cbxSubCategory,
                       Global_.Categories);
  edDateChange();
  if (Loaded_) FollowCategory();
}

// --- the side doors

void TfrmTransactionsEdit::btnDateSelectClick() {
  // A result of 0 or less means no date was picked, and the typed text stays.
  const TDateTime chosen = Dialogs_.PickDate(this, ParseTypedDate(edDate->text().toStdString()));
  if (chosen > 0) edDate->setText(QString::fromStdString(FormatDisplayDate(chosen)));
}

void TfrmTransactionsEdit::edDescriptionExit() {
  const std::string description = edDescription->currentText().toStdString();
  // A suggestion is made only when the description is not blank and no category has been chosen,
  // so it never overwrites the user's category.
  if (QString::fromStdString(description).trimmed().isEmpty() || !Category().empty()) return;
  const std::string suggested =
      SuggestedCategory(Global_.Accounts, Row_.OwnerAccountId(), description);
  // Filling the combos fires edCategoryChange, which lets the type follow the suggested category.
  if (!suggested.empty()) FillCategories(suggested);
}

void TfrmTransactionsEdit::btnCategoryManagementClick() {
  // The category is kept before the manager opens because the combos are refilled afterwards from
  // a list that may have changed.
  const std::string chosen = Category();
  Dialogs_.ManageCategories(this);
  FillCategories(chosen);
}

void TfrmTransactionsEdit::btnAutoRecogniseClick() {
  // The pattern is built from what the dialog holds now, not from the stored row, and for the
  // row's owner account.
  TImportSettings* pattern =
      NewPatternFromEntry(Global_.Accounts, Row_.OwnerAccountId(),
                          edDescription->currentText().toStdString(), Category(), SelectedType());
  // The pattern reaches the file with the next save, whatever this dialog's end.
  if (!pattern->Edit(this)) {
    // A cancelled pattern is only marked Deleted, not removed.
    pattern->Deleted = true;
    return;
  }
  // This transaction is the pattern's first match: it takes the category
  // and the type at once, without a recognition run.
  TypeFollowsCategory_ = false;  // the pattern's type, as the user left it there
  // The category comes from the pattern's category field, as the user left it in the pattern
  // editor.
  FillCategories(pattern->FieldAt(TImportSettings::fCategoryName)->AsString());
  const int type = pattern->GetTransactionType();
  if (TransTypes->button(type) != nullptr && type != SelectedType()) {
    SelectType(type);
    TypeClicked(type);
  }
  // The checks run again because the category and the amount's sign may have changed.
  edDateChange();
}

void TfrmTransactionsEdit::btnOkClick() {
  if (!InputValid()) return;
  TTransactionEntry entry;
  // An unchecked type (-1) is stored as type 0.
  entry.Type = std::max(0, SelectedType());
  entry.Date = edDate->text().toStdString();
  entry.Description = edDescription->currentText().toStdString();
  entry.Category = Category();
  entry.Amount = edAmount->text().toStdString();
  entry.Locked = chkLocked->isChecked();
  // An amount past what the account's balance can hold is refused, not kept.
  const std::string refusal = EntryBalanceRefusal(Row_, entry, Global_.NumberFormat());
  if (!refusal.empty()) {
    Dialogs_.Warn(this, QStringLiteral("Warning"), QString::fromStdString(refusal));
    edAmount->setFocus();
    return;
  }
  // The row is written only after the refusal check passes. A refused entry keeps the dialog open
  // with the focus in the amount.
  StoreTransactionEntry(Row_, entry, Global_.NumberFormat());
  accept();
}

// --- window

void TfrmTransactionsEdit::showEvent(QShowEvent* event) {
  // Loaded_ makes a later show keep the user's edits instead of reading the row again. It is set
  // before LoadRow, so the signal handlers that loading fires already run in the loaded state.
  if (!Loaded_) {
    Loaded_ = true;
    LoadRow();
    edDate->setFocus();
    CentreOnScreen(*this);
  }
  QDialog::showEvent(event);
}

// Escape goes through the Cancel button, so a disabled Cancel keeps the dialog open and the key is
// swallowed.
void TfrmTransactionsEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (btnCancel->isEnabled()) btnCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfrmTransactionsEdit::eventFilter(QObject* watched, QEvent* event) {
  // Alt+Down opens the date picker, as it opens a combo box's list.
  if (watched == edDate && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be Alt alone; Alt+Shift+Down passes through. Returning true keeps the
    // line edit from seeing the key.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
      btnDateSelectClick();
      return true;
    }
  }
  // Leaving the box for another control, not for its own list or another window.
  if (watched == edDescription && event->type() == QEvent::FocusOut) {
    // PopupFocusReason covers the combo's own list or completer, and ActiveWindowFocusReason
    // covers switching to another window. Both are skipped, so a suggestion comes only when the
    // focus moves to another control of the dialog.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      edDescriptionExit();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tf
