// "Transaction Details" driven through its widgets: loading, validation with
// the tinted date, the amount box's keys, the side doors (date picker,
// category editor, category suggestion, new pattern), storing and Escape.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "WorkspaceGuiSupport.h"
#include "base/Formats.h"
#include "gui/app/CategoryCombos.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/FrmTransactionsEdit.h"
#include "model/Budget.h"

using namespace tf;
using namespace tf::test;

namespace {

// The background a refused date or amount box is tinted with.
const QColor kInvalid(0xFF, 0xEA, 0xEA);

// Reads the background colour a widget's palette paints its text area with, for comparison with
// kInvalid.
QColor BaseOf(const QWidget& widget) {
  return widget.palette().color(QPalette::Base);
}

}  // namespace

class TransactionsEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkspaceContext> Context_;
  TAccount* Account_ = nullptr;
  TTransactions* Row_ = nullptr;

  // Shown without running exec(), so the test can drive the widgets and then read result() and the
  // row once Ok or Escape closes it.
  std::unique_ptr<TfrmTransactionsEdit> ShowEditor(TTransactions& row) {
    auto editor = std::make_unique<TfrmTransactionsEdit>(Global(), row, Context_->Dialogs);
    editor->show();
    return editor;
  }

 private slots:
  // Row_ is the first row; the lower-case "woolworths" row checks that the description list drops
  // case duplicates, and the "salary" pattern belongs to account {A} while "pharm" belongs to
  // another account.
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    Account_ = AddAccount("Cheque", "{A}");
    Row_ = AddTransaction(*Account_, "05 Jan 2008", "Woolworths", -1234.5, "Food - groceries",
                          ttExpense, "{T1}");
    AddTransaction(*Account_, "06 Jan 2008", "woolworths", -1, "", ttExpense);
    AddTransaction(*Account_, "07 Jan 2008", "Engen", -2, "", ttExpense);
    AddPattern("salary", mtStartsWith, "Income - paycheck", "{A}", ttIncome);
    AddPattern("pharm", mtContains, "Personal - medical", "{OTHER}");
    Global().Accounts.RebuildCategoryList();
  }
  void cleanup() { Context_.reset(); }

  void loadsEveryControlFromTheRow() {
    Row_->FieldAt(TTransactions::fLockedForAutoMatching)->SetValue(TVariant::Bool(true));
    auto editor = ShowEditor(*Row_);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Transaction Details"));
    QCOMPARE(editor->edDate->text(), QStringLiteral("05 Jan 2008"));
    QCOMPARE(editor->edDescription->currentText(), QStringLiteral("Woolworths"));
    // The stored -1234.5 shows grouped with two decimals.
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-1,234.50"));
    // The stored category is split at " - " into the two boxes.
    QCOMPARE(editor->edCategory->currentText(), QStringLiteral("Food"));
    QCOMPARE(editor->cbxSubCategory->currentText(), QStringLiteral("groceries"));
    // Button IDs are the type values, so 1 is the expense type this row was added with.
    QCOMPARE(editor->TransTypes->checkedId(), 1);
    QCOMPARE(editor->TransTypes->button(3)->text(), QStringLiteral("Deposit from Transfer"));
    QVERIFY(editor->chkLocked->isChecked());
    QCOMPARE(editor->chkLocked->text(), QStringLiteral("Prevent Auto Recognition Matches"));
    QCOMPARE(editor->lblDateFormat->text(), QStringLiteral("dd mmm yyyy (ex 01 Jan 2010)"));
    QCOMPARE(editor->btnAutoRecognise->text(),
             QStringLiteral("Create &New Auto Recognition Pattern"));
    QCOMPARE(editor->btnCategoryManagement->toolTip(), QStringLiteral("Manage Categories"));
    QVERIFY(editor->btnOk->isEnabled());
    // The completion list: every live description once, ignoring case.
    QStringList descriptions;
    for (int i = 0; i < editor->edDescription->count(); ++i)
      descriptions << editor->edDescription->itemText(i);
    // "woolworths" and "Woolworths" appear once; the list is expected in this order.
    QCOMPARE(descriptions, QStringList({"Engen", "Woolworths"}));
    QCOMPARE(editor->edDescription->maxVisibleItems(), 20);
  }

  void theDateIsAValidDayAsPeopleTypeIt_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("valid");
    QTest::newRow("normal") << "01 Jan 2010" << true;
    QTest::newRow("hyphens") << "01-Jan-2010" << true;
    QTest::newRow("one digit day") << "1 Jan 2010" << true;
    QTest::newRow("lower case month") << "7 dec 2026" << true;
    QTest::newRow("capitals") << "07 DEC 2026" << true;
    QTest::newRow("no month name") << "07 12 2026" << false;
    QTest::newRow("three digit day") << "107 Dec 2026" << false;
    QTest::newRow("no such day") << "31 Feb 2010" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("too long") << "01 Jan 20100" << false;
  }

  // The box is cleared and the date typed key by key; the state of Ok and the tint after the last
  // key are what is compared.
  void theDateIsAValidDayAsPeopleTypeIt() {
    QFETCH(QString, date);
    QFETCH(bool, valid);
    auto editor = ShowEditor(*Row_);
    editor->edDate->clear();
    QTest::keyClicks(editor->edDate, date);
    QCOMPARE(editor->btnOk->isEnabled(), valid);
    QCOMPARE(BaseOf(*editor->edDate) == kInvalid, !valid);
  }

  // A blank description disables Ok but tints only its own box; the date stays untinted.
  void aBlankDescriptionKeepsOkDisabled() {
    auto editor = ShowEditor(*Row_);
    editor->edDescription->setEditText(QStringLiteral("   "));
    QVERIFY(!editor->btnOk->isEnabled());
    QCOMPARE(BaseOf(*editor->edDate) == kInvalid, false);
    editor->edDescription->setEditText(QStringLiteral("x"));
    QVERIFY(editor->btnOk->isEnabled());
  }

  // A row with only a date has no description, so Ok starts disabled, and its amount shows as
  // 0.00.
  void aNewRowStartsWithOkDisabled() {
    TTransactions* row = Account_->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String("10 Feb 2010"));
    auto editor = ShowEditor(*row);
    QVERIFY(!editor->btnOk->isEnabled());
    QCOMPARE(editor->edAmount->text(), QStringLiteral("0.00"));
  }

  // Letters are dropped while a minus, digits, a comma and a blank are kept: "a-1x2,5R " becomes
  // "-12,5 ". Ctrl+B inserts nothing.
  void theAmountBoxTakesOnlyAmountCharacters() {
    auto editor = ShowEditor(*Row_);
    editor->edAmount->clear();
    QTest::keyClicks(editor->edAmount, QStringLiteral("a-1x2,5R "));
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-12,5 "));  // a blank groups thousands
    QTest::keyClick(editor->edAmount, Qt::Key_Backspace);
    QTest::keyClick(editor->edAmount, Qt::Key_Backspace);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-12,"));
    QTest::keyClick(editor->edAmount, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-12,"));
  }

  // A paste replaces the whole text and is read as an amount: "R 12,50" becomes 12.5 with the
  // comma as decimal point, and "(1,234.56)" becomes 1234.56. Shift+Insert pastes too; copying
  // with only two characters selected copies the whole text.
  void pastingAndCopyingTakeTheWholeText() {
    auto editor = ShowEditor(*Row_);
    QApplication::clipboard()->setText(QStringLiteral("R 12,50"));
    QTest::keyClick(editor->edAmount, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("12.5"));
    QApplication::clipboard()->setText(QStringLiteral("(1,234.56)"));
    QTest::keyClick(editor->edAmount, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("1234.56"));
    editor->edAmount->setSelection(0, 2);
    QTest::keyClick(editor->edAmount, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1234.56"));
  }

  // ± turns the sign and the type with it; grouping and decimals stay.
  void plusMinusChangesTheSignAndTheType() {
    auto editor = ShowEditor(*Row_);
    // Clicking ± twice turns -1,234.50 to 1,234.50 and back, with the type going to Income and
    // back to Expense.
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-1,234.50"));
    QTest::mouseClick(editor->btnPlusMinus, Qt::LeftButton);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("1,234.50"));
    QCOMPARE(editor->TransTypes->checkedId(), int(ttIncome));
    QTest::mouseClick(editor->btnPlusMinus, Qt::LeftButton);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("-1,234.50"));
    QCOMPARE(editor->TransTypes->checkedId(), int(ttExpense));
  }

  // The sign follows the type: an amount typed without a sign takes the
  // chosen type's, another type turns it, a typed minus or ± turns the type.
  void theSignFollowsTheType_data() {
    QTest::addColumn<int>("startType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosenType");  // -1: none chosen after typing
    QTest::addColumn<bool>("plusMinus");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("stored");
    QTest::newRow("expense typed plain")
        << int(ttExpense) << "35.50" << -1 << false << "35.50" << int(ttExpense) << -35.5;
    QTest::newRow("transfer typed plain")
        << int(ttTransfer) << "35.50" << -1 << false << "35.50" << int(ttTransfer) << -35.5;
    QTest::newRow("income typed plain")
        << int(ttIncome) << "35.50" << -1 << false << "35.50" << int(ttIncome) << 35.5;
    QTest::newRow("income chosen after")
        << int(ttExpense) << "35.50" << int(ttIncome) << false << "35.50" << int(ttIncome) << 35.5;
    QTest::newRow("expense chosen after a plus") << int(ttIncome) << "35.50" << int(ttExpense)
                                                 << false << "-35.50" << int(ttExpense) << -35.5;
    QTest::newRow("deposit chosen after a minus") << int(ttExpense) << "-35.50" << int(ttDeposit)
                                                  << false << "35.50" << int(ttDeposit) << 35.5;
    QTest::newRow("minus typed under income")
        << int(ttIncome) << "-20" << -1 << false << "-20" << int(ttExpense) << -20.0;
    QTest::newRow("minus typed under deposit")
        << int(ttDeposit) << "-20" << -1 << false << "-20" << int(ttTransfer) << -20.0;
    QTest::newRow("plus-minus on a plain expense")
        << int(ttExpense) << "35.50" << -1 << true << "35.50" << int(ttIncome) << 35.5;
  }

  void theSignFollowsTheType() {
    QFETCH(int, startType);
    QFETCH(QString, typed);
    QFETCH(int, chosenType);
    QFETCH(bool, plusMinus);
    QFETCH(QString, shown);
    QFETCH(int, type);
    QFETCH(double, stored);
    // A fresh row of amount 0 with the starting type; select-all then typing replaces the shown
    // amount.
    TTransactions* row = AddTransaction(*Account_, "08 Jan 2008", "Pharmacy", 0, "", startType);
    auto editor = ShowEditor(*row);
    editor->edAmount->setFocus();
    editor->edAmount->selectAll();
    QTest::keyClicks(editor->edAmount, typed);
    if (chosenType >= 0) {
      // On the round button itself, as the user points at it.
      QAbstractButton* choice = editor->TransTypes->button(chosenType);
      QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
    }
    if (plusMinus) QTest::mouseClick(editor->btnPlusMinus, Qt::LeftButton);
    QCOMPARE(editor->edAmount->text(), shown);
    QCOMPARE(editor->TransTypes->checkedId(), type);
    // Ok stores both, so the stored amount and type are checked against the row itself.
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(row->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), stored);
    QCOMPARE(row->GetTransactionType(), type);
  }

  // A row from a statement or an older file whose sign and type disagree
  // keeps its amount when only its other fields change.
  void aRowWhoseSignAndTypeDisagreeKeepsItsAmount() {
    // An expense with a positive amount; only the description is changed before Ok.
    TTransactions* row = AddTransaction(*Account_, "08 Jan 2008", "Refund", 12.5, "", ttExpense);
    auto editor = ShowEditor(*row);
    QCOMPARE(editor->edAmount->text(), QStringLiteral("12.50"));
    QTest::keyClicks(editor->edDescription, QStringLiteral(" shop"));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(row->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), 12.5);
    QCOMPARE(row->GetTransactionType(), int(ttExpense));
  }

  // Ctrl+A then typing replaces the amount; a text that reads as no amount
  // tints the box and keeps Ok disabled, so 0 is never stored by mistake.
  void anAmountThatDoesNotReadIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("stored");
    // Letters after a readable amount are dropped, so "-1,234.56abc" still reads as -1234.56.
    QTest::newRow("grouped") << "-1,234.56abc" << true << -1234.56;
    // The row is an expense: an amount without a minus is money out.
    QTest::newRow("blank thousands") << "1 234,5" << true << -1234.5;
    // A minus inside the number, two decimal points or a lone minus do not read as an amount; an
    // empty box reads as 0 and is accepted.
    QTest::newRow("minus inside") << "12-3" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("empty is zero") << "" << true << 0.0;
  }

  // Ctrl+A must select the whole text, so Delete then empties the box before the new text is
  // typed.
  void anAmountThatDoesNotReadIsRefused() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(double, stored);
    auto editor = ShowEditor(*Row_);
    QTest::keyClick(editor->edAmount, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor->edAmount->selectedText(), editor->edAmount->text());
    QTest::keyClick(editor->edAmount, Qt::Key_Delete);
    QTest::keyClicks(editor->edAmount, typed);
    QCOMPARE(editor->btnOk->isEnabled(), valid);
    QCOMPARE(BaseOf(*editor->edAmount) == kInvalid, !valid);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    // A refused amount keeps the dialog open after Ok and leaves the row's -1234.5 untouched.
    if (valid) {
      QCOMPARE(editor->result(), int(QDialog::Accepted));
      QCOMPARE(Row_->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), stored);
    } else {
      QVERIFY(editor->isVisible());
      QCOMPARE(Row_->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), -1234.5);
    }
  }

  // The format hint is enabled only while the date is refused, and the date box's tooltip then
  // carries the example; a lower-case month is accepted and stored as "07 Dec 2026".
  void aRefusedDateSaysWhy() {
    auto editor = ShowEditor(*Row_);
    QVERIFY(!editor->lblDateFormat->isEnabled());
    editor->edDate->setText(QStringLiteral("7 Dex 2026"));
    QVERIFY(editor->lblDateFormat->isEnabled());
    QVERIFY(editor->edDate->toolTip().contains(QStringLiteral("ex 01 Jan 2010")));
    editor->edDate->setText(QStringLiteral("7 dec 2026"));
    QVERIFY(!editor->lblDateFormat->isEnabled());
    QVERIFY(editor->edDate->toolTip().isEmpty());
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*Row_, TTransactions::fDate), std::string("07 Dec 2026"));
  }

  // The hyphenated lower-case date is stored in the normal form, the description keeps its spaces,
  // a category with an empty sub-category is stored as "Food - ", "-12,5" reads as -12.5, and
  // button 2 is the transfer type.
  void okStoresTheRowWithTheDateNormalised() {
    auto editor = ShowEditor(*Row_);
    QCOMPARE(FormatDisplayDate(Row_->DateValue()), std::string("05 Jan 2008"));
    editor->edDate->setText(QStringLiteral("01-jan-2010"));
    editor->edDescription->setEditText(QStringLiteral(" Pick n Pay "));
    editor->edAmount->setText(QStringLiteral("-12,5"));
    editor->edCategory->setEditText(QStringLiteral("Food"));
    editor->cbxSubCategory->setEditText(QString());
    editor->TransTypes->button(2)->click();
    editor->chkLocked->setChecked(true);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(Text(*Row_, TTransactions::fDate), std::string("01 Jan 2010"));
    QCOMPARE(FormatDisplayDate(Row_->DateValue()), std::string("01 Jan 2010"));
    QCOMPARE(Text(*Row_, TTransactions::fDescription), std::string(" Pick n Pay "));
    QCOMPARE(Text(*Row_, TTransactions::fCategory), std::string("Food - "));
    QCOMPARE(Row_->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency::FromDouble(-12.5));
    QCOMPARE(Row_->GetTransactionType(), int(ttTransfer));
    QVERIFY(Row_->FieldAt(TTransactions::fLockedForAutoMatching)->AsBool());
  }

  // Two blank boxes store an empty category rather than " - ".
  void blankCategoryBoxesStoreNoCategory() {
    auto editor = ShowEditor(*Row_);
    editor->edCategory->setEditText(QString());
    editor->cbxSubCategory->setEditText(QString());
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*Row_, TTransactions::fCategory), std::string());
  }

  // Escape in the amount box rejects the dialog; the changed description never reaches the row.
  void escapeCancelsAndLeavesTheRowAlone() {
    auto editor = ShowEditor(*Row_);
    editor->edDescription->setEditText(QStringLiteral("Changed"));
    QTest::keyClick(editor->edAmount, Qt::Key_Escape);
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QVERIFY(!editor->isVisible());
    QCOMPARE(Text(*Row_, TTransactions::fDescription), std::string("Woolworths"));
  }

  // The scripted picker returns PickedDate and records the date it was opened with, here the row's
  // own date; 0 stands for a cancelled pick and leaves the text as it was.
  void theDatePickerFillsTheDate() {
    auto editor = ShowEditor(*Row_);
    Context_->Script->PickedDate = ParseStatementDate("17 Mar 2011");
    QTest::mouseClick(editor->btnDateSelect, Qt::LeftButton);
    QCOMPARE(Context_->Script->PickInitials.back(), ParseStatementDate("05 Jan 2008"));
    QCOMPARE(editor->edDate->text(), QStringLiteral("17 Mar 2011"));
    Context_->Script->PickedDate = 0;  // cancelled
    QTest::mouseClick(editor->btnDateSelect, Qt::LeftButton);
    QCOMPARE(editor->edDate->text(), QStringLiteral("17 Mar 2011"));
  }

  // The window must be active for setFocus to move keyboard focus, and the suggestion is expected
  // once focus leaves the description for the amount.
  void leavingTheDescriptionSuggestsACategory() {
    TTransactions* row = Account_->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String("10 Feb 2010"));
    auto editor = ShowEditor(*row);
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    editor->edDescription->setFocus();
    QTest::keyClicks(editor->edDescription, QStringLiteral("SALARY FEB"));
    editor->edAmount->setFocus();
    // "SALARY FEB" starts with the pattern text "salary" in another case, and that pattern belongs
    // to this account {A}, so its "Income - paycheck" fills both boxes.
    QCOMPARE(editor->edCategory->currentText(), QStringLiteral("Income"));
    QCOMPARE(editor->cbxSubCategory->currentText(), QStringLiteral("paycheck"));
    // No type picked yet in a new row: the income category brings its type.
    QCOMPARE(editor->TransTypes->checkedId(), int(ttIncome));
  }

  // While no one picked the type of a new row, an income category (under
  // "Income", or budgeted as income) makes it Income and the sign follows;
  // a type picked by hand, a typed minus or an existing row's type stays,
  // and the mismatch is noted beneath the types.
  void theTypeFollowsAnIncomeCategoryUntilPicked_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("picked");              // -1: none picked by hand
    QTest::addColumn<QStringList>("categories");  // chosen in turn
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("note");
    const QString none;
    QTest::newRow("income category")
        << false << "50" << -1 << QStringList{"Income - bonus"} << int(ttIncome) << 50.0 << none;
    QTest::newRow("budgeted as income")
        << false << "50" << -1 << QStringList{"Other - gifts"} << int(ttIncome) << 50.0 << none;
    QTest::newRow("back to expenses")
        << false << "50" << -1 << QStringList{"Income - bonus", "Food - groceries"}
        << int(ttExpense) << -50.0 << none;
    QTest::newRow("expenses picked by hand")
        << false << "50" << int(ttExpense) << QStringList{"Income - bonus"} << int(ttExpense)
        << -50.0 << "Money out, filed under an income category.";
    QTest::newRow("a refund kept")
        << false << "50" << int(ttIncome) << QStringList{"Food - groceries"} << int(ttIncome)
        << 50.0 << "Money in, filed under a spending category: a refund?";
    QTest::newRow("a typed minus")
        << false << "-50" << -1 << QStringList{"Income - bonus"} << int(ttExpense) << -50.0
        << "Money out, filed under an income category.";
    QTest::newRow("an existing row")
        << true << "50" << -1 << QStringList{"Income - bonus"} << int(ttExpense) << -50.0
        << "Money out, filed under an income category.";
  }

  void theTypeFollowsAnIncomeCategoryUntilPicked() {
    QFETCH(bool, existing);
    QFETCH(QString, typed);
    QFETCH(int, picked);
    QFETCH(QStringList, categories);
    QFETCH(int, type);
    QFETCH(double, stored);
    QFETCH(QString, note);
    // A February 2010 budget line marks "Other - gifts" as income; the row below is dated 10 Feb
    // 2010, and the category list is rebuilt so the boxes offer it.
    TBudget* line = Global().Accounts.BudgetTable()->NewBudget();
    line->FieldAt(TBudget::fCategoryName)->SetValue(TVariant::String("Other - gifts"));
    line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(2010));
    line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(2));
    line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(true));
    Global().Accounts.RebuildCategoryList();
    // A new row as the page makes it: an ID and a date, nothing entered yet.
    TTransactions* row =
        AddTransaction(*Account_, "10 Feb 2010", existing ? "Bonus" : "", 0, "", ttExpense, "{T9}");
    auto editor = ShowEditor(*row);
    editor->edDescription->setEditText(QStringLiteral("Bonus"));
    editor->edAmount->setFocus();
    editor->edAmount->selectAll();
    QTest::keyClicks(editor->edAmount, typed);
    // A hand-picked type is clicked before any category, so the categories chosen after it must
    // not change it.
    if (picked >= 0) {
      QAbstractButton* choice = editor->TransTypes->button(picked);
      QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
    }
    // Each category is typed into the main box and its sub-category picked from the list; the
    // combination read back must equal the intended category before the next one.
    for (const QString& category : categories) {
      editor->edCategory->setFocus();
      editor->edCategory->lineEdit()->selectAll();
      QTest::keyClicks(editor->edCategory, category.section(QStringLiteral(" - "), 0, 0));
      editor->cbxSubCategory->setFocus();
      editor->cbxSubCategory->setCurrentIndex(
          editor->cbxSubCategory->findText(category.section(QStringLiteral(" - "), 1)));
      QCOMPARE(
          QString::fromStdString(CategoryFromCombos(*editor->edCategory, *editor->cbxSubCategory)),
          category);
    }
    QCOMPARE(editor->TransTypes->checkedId(), type);
    QCOMPARE(editor->lblTypeNote->text(), note);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(row->GetTransactionType(), type);
    QCOMPARE(row->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), stored);
  }

  // The row already has "Food - groceries", so a description matching the salary pattern leaves
  // the category as chosen.
  void aChosenCategoryIsNotReplacedByASuggestion() {
    auto editor = ShowEditor(*Row_);
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    editor->edDescription->setFocus();
    editor->edDescription->setEditText(QStringLiteral("SALARY"));
    editor->edAmount->setFocus();
    QCOMPARE(editor->edCategory->currentText(), QStringLiteral("Food"));
  }

  // The scripted category editor adds a sub-category and reports success; the boxes are refilled
  // with it while keeping the current choice.
  void theCategoryEditorRefillsTheBoxesAndKeepsTheChoice() {
    auto editor = ShowEditor(*Row_);
    Context_->Script->ManageCategories = [] {
      Global().Categories.Add("Food - takeaways");
      return true;
    };
    QTest::mouseClick(editor->btnCategoryManagement, Qt::LeftButton);
    QCOMPARE(editor->edCategory->currentText(), QStringLiteral("Food"));
    QCOMPARE(editor->cbxSubCategory->currentText(), QStringLiteral("groceries"));
    QVERIFY(editor->cbxSubCategory->findText(QStringLiteral("takeaways")) >= 0);
  }

  // The pattern editor hook records the pattern it was given and accepts or declines it as
  // `confirm` says; the table starts with the two patterns from init().
  void aNewPatternTakesTheEntryAndACancelledOneIsMarkedDeleted() {
    std::vector<std::string> seen;
    bool confirm = true;
    TImportSettings::Editor() = [&](TImportSettings& pattern, void*) {
      seen.push_back(pattern.DisplayText() + " " + Text(pattern, TImportSettings::fAccountID) +
                     " " + Text(pattern, TImportSettings::fCategoryName) + " " +
                     std::to_string(pattern.GetTransactionType()));
      return confirm;
    };
    auto editor = ShowEditor(*Row_);
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    TImportSettings* patterns = Global().Accounts.PatternTable();
    // An accepted pattern is added as a live third row, filled from the entry: the description
    // with a Contains match, the account {A}, the category and type 1.
    QTest::mouseClick(editor->btnAutoRecognise, Qt::LeftButton);
    QCOMPARE(patterns->RowCount(), 3);
    QVERIFY(!patterns->PatternAt(2)->Deleted);
    QCOMPARE(seen.back(), std::string("Woolworths(Contains) {A} Food - groceries 1"));
    // A declined pattern is still added, as a fourth row, but marked deleted.
    confirm = false;
    // A mnemonic animates the click, which lands a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(patterns->RowCount(), 4);
    QVERIFY(patterns->PatternAt(3)->Deleted);
    // The transaction itself is still untouched and the dialog open.
    QVERIFY(editor->isVisible());
  }

  // The pattern made in the editor (another category, the Income type) is
  // this transaction's at once: Ok stores both, the sign turned to match.
  void theNewPatternGivesItsCategoryAndTypeAtOnce() {
    // The pattern editor changes the pattern to "Income - refunds" and the Income type; the dialog
    // takes both at once and turns -1,234.50 into 1,234.50, which Ok stores.
    TImportSettings::Editor() = [](TImportSettings& pattern, void*) {
      pattern.FieldAt(TImportSettings::fCategoryName)
          ->SetValue(TVariant::String("Income - refunds"));
      pattern.SetTransactionType(ttIncome);
      return true;
    };
    auto editor = ShowEditor(*Row_);
    QTest::mouseClick(editor->btnAutoRecognise, Qt::LeftButton);
    QCOMPARE(editor->edCategory->currentText(), QStringLiteral("Income"));
    QCOMPARE(editor->cbxSubCategory->currentText(), QStringLiteral("refunds"));
    QCOMPARE(editor->TransTypes->checkedId(), int(ttIncome));
    QCOMPARE(editor->edAmount->text(), QStringLiteral("1,234.50"));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*Row_, TTransactions::fCategory), std::string("Income - refunds"));
    QCOMPARE(Row_->GetTransactionType(), int(ttIncome));
    QCOMPARE(Row_->FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble(), 1234.5);
  }
};

TF_GUI_TEST_MAIN(TransactionsEditTest)
#include "TransactionsEditTest.moc"
