// "Account Details" driven through its widgets: what it shows, the six
// types, the fourteen colours drawn as swatches, the current-balance rule
// that derives the starting balance, validation, the help message, the
// keyboard order and Escape.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "WorkspaceGuiSupport.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/ColourCombo.h"
#include "gui/workspace/FrmAccountEdit.h"

using namespace tf;
using namespace tf::test;

namespace {

// Converts a test amount to TCurrency so that expected values are compared in the same type the
// account fields hold, for example Money(1050) against the stored starting balance.
TCurrency Money(double value) {
  return TCurrency::FromDouble(value);
}

// Reads the stored starting balance, the field that Ok rewrites from the entered current balance;
// the other fields are left to the recalculation.
TCurrency StartingOf(const TAccount& account) {
  return account.FieldAt(TAccount::fStartingBalance)->AsCurrency();
}

}  // namespace

// Each test slot gets a fresh workspace from init(), with one "Cheque" account whose starting
// balance is 1,000.00 and whose live transactions sum to -250.00 (-300 + 50), so its current
// balance is 750.00.
class AccountEditTest : public QObject {
  Q_OBJECT

 private:
  // Owned per test: created in init() and reset in cleanup(), so no account, transaction or script
  // answer carries over between slots; Account_ points into Global().Accounts and is only valid in
  // between.
  std::unique_ptr<TWorkspaceContext> Context_;
  TAccount* Account_ = nullptr;

  // Builds the dialog over the given account with the context's scripted dialogs and shows it,
  // because the visibility, focus and geometry checks need a shown window; the returned pointer
  // destroys the dialog when the slot ends.
  std::unique_ptr<TfrmAccountEdit> ShowEditor(TAccount& account) {
    auto editor = std::make_unique<TfrmAccountEdit>(Global(), account, Context_->Dialogs);
    editor->show();
    return editor;
  }

 private slots:
  // Starting balance 1,000.00 and live transactions of -250.00; a deleted
  // one that must not count.
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    // Colour 2215720 is one of the fourteen list entries, so the colour box opens on it and the
    // Escape test can check that it comes back unchanged.
    Account_ = AddAccount("Cheque", "{A}", 1000, 2215720);
    Account_->FieldAt(TAccount::fNotes)->SetValue(TVariant::String("Joint account"));
    AddTransaction(*Account_, "05 Jan 2008", "Rent", -300);
    AddTransaction(*Account_, "06 Jan 2008", "Refund", 50);
    // Without the Deleted flag the current balance would be 750 - 999 = -249.00; the shown
    // "750.00" proves RecalculateBalances skips it.
    AddTransaction(*Account_, "07 Jan 2008", "Gone", -999)->Deleted = true;
    // Recalculated here so the balance field already reads 750.00 before any editor opens; the
    // editor shows that field.
    Global().Accounts.RecalculateBalances();
  }
  void cleanup() { Context_.reset(); }

  // A new account's box is its opening balance, said so in the label and
  // the line under it; with transactions it is today's balance. The line
  // shows whole inside the dialog.
  void theBalanceBoxSaysWhichBalanceItIs() {
    // No starting balance and no transactions, so the box is labelled as the opening balance;
    // Account_ has transactions and gets the current-balance wording.
    TAccount* fresh = AddAccount("Savings", "{S}", 0);
    for (TAccount* account : {fresh, Account_}) {
      auto editor = ShowEditor(*account);
      const bool opening = account == fresh;
      QCOMPARE(editor->lblCurrentBalance->text(),
               opening ? QStringLiteral("Opening Balance :") : QStringLiteral("Current Balance :"));
      QVERIFY(editor->lblBalanceHint->text().startsWith(
          opening
              ? QStringLiteral("The balance before the first transaction you will import or type")
              : QStringLiteral("Today's balance")));
      const QRect hint = editor->lblBalanceHint->geometry();
      QVERIFY(editor->rect().contains(hint));
      // The hint must lie inside the dialog and be at least as tall as its wrapped text needs at
      // its actual width, so no line of it is clipped.
      QVERIFY(hint.height() >= editor->lblBalanceHint->heightForWidth(hint.width()));
    }
  }

  void showsTheAccountWithItsCurrentBalance() {
    auto editor = ShowEditor(*Account_);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Account Details"));
    // Without a close button, Ok and Cancel (or Escape) are the only ways out.
    QVERIFY(!(editor->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(editor->lbAccountName->text(), QStringLiteral("Account Name :"));
    QVERIFY(editor->lbAccountName->font().bold());
    QCOMPARE(editor->lbAccountType->text(), QStringLiteral("Account Type :"));
    QVERIFY(editor->lbAccountType->font().bold());
    QCOMPARE(editor->lblCurrentBalance->text(), QStringLiteral("Current Balance :"));
    QCOMPARE(editor->lbNotes->text(), QStringLiteral("Notes :"));
    QCOMPARE(editor->lblColour->text(), QStringLiteral("Account Colour :"));
    QCOMPARE(editor->btnOk->text(), QStringLiteral("Ok"));
    QCOMPARE(editor->btnCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(editor->edAccountName->text(), QStringLiteral("Cheque"));
    QCOMPARE(editor->edAccountType->currentText(), QStringLiteral("Current Account"));
    QCOMPARE(editor->edtCurrentBalance->text(), QStringLiteral("750.00"));
    QCOMPARE(editor->edNotes->toPlainText(), QStringLiteral("Joint account"));
    // The colour box lists the stored integers as text, so the current item is the account's
    // colour number itself.
    QCOMPARE(editor->cbxColours->currentText(), QStringLiteral("2215720"));
    QVERIFY(editor->btnOk->isEnabled());
    QStringList types;
    for (int i = 0; i < editor->edAccountType->count(); ++i)
      types << editor->edAccountType->itemText(i);
    QCOMPARE(types, QStringList({"Current Account", "Credit Card", "Saving Account", "Home Loan",
                                 "Vehicle Loan", "Other"}));
    QVERIFY(!editor->edAccountType->isEditable());
  }

  // Positions are 1-based and follow string order, not numeric order: "11366697" comes before
  // "1250231" because the second characters are '1' and '2'. Each row pairs a stored number with
  // the colour its swatch must show.
  void theColourListHoldsFourteenSwatchesSortedAsText_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("colour");
    const struct {
      const char* Stored;
      const char* Colour;
    } items[] = {{"11366697", "#2971AD"}, {"1250231", "#B71313"},  {"12740093", "#FD65C2"},
                 {"13937996", "#4CADD4"}, {"14573824", "#0061DE"}, {"14595740", "#9CB6DE"},
                 {"2215720", "#28CF21"},  {"4763379", "#F3AE48"},  {"47690", "#4ABA00"},
                 {"50175", "#FFC300"},    {"6080154", "#9AC65C"},  {"6711039", "#FF6666"},
                 {"8078592", "#00457B"},  {"8651007", "#FF0084"}};
    int position = 1;
    for (const auto& item : items) {
      QTest::newRow(item.Stored) << position++ << QString::fromLatin1(item.Stored)
                                 << QColor(QString::fromLatin1(item.Colour));
    }
  }

  void theColourListHoldsFourteenSwatchesSortedAsText() {
    QFETCH(int, position);
    QFETCH(QString, stored);
    QFETCH(QColor, colour);
    auto editor = ShowEditor(*Account_);
    QCOMPARE(editor->cbxColours->count(), 14);
    QCOMPARE(editor->cbxColours->itemText(position - 1), stored);
    QCOMPARE(TColourCombo::ColourOfItem(stored), colour);
    // The closed box paints the chosen colour and no text.
    editor->cbxColours->setCurrentIndex(position - 1);
    // Grabs the closed box and samples at a third of its width and half its height, a point the
    // test expects inside the swatch, so the pixel must equal the item's colour exactly.
    const QImage shot = editor->cbxColours->grab().toImage();
    const QPoint middle(shot.width() / 3, shot.height() / 2);
    QCOMPARE(shot.pixelColor(middle), colour);
  }

  // The starting balance is the entered balance minus the live transactions (-250): 800 gives
  // 1050, -100 gives 150, an empty box reads as 0 and gives 250, and "800,5" reads with a decimal
  // comma as 800.5, giving 1050.5.
  void theEnteredBalanceDerivesTheStartingBalance_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<double>("starting");
    QTest::addColumn<double>("balance");
    QTest::newRow("new balance") << "800.00" << 1050.0 << 800.0;
    QTest::newRow("left as shown") << "750.00" << 1000.0 << 750.0;
    QTest::newRow("same value, other text") << "750" << 1000.0 << 750.0;
    QTest::newRow("negative") << "-100" << 150.0 << -100.0;
    QTest::newRow("decimal comma") << "800,5" << 1050.5 << 800.5;
    QTest::newRow("empty is zero") << "" << 250.0 << 0.0;
  }

  void theEnteredBalanceDerivesTheStartingBalance() {
    QFETCH(QString, entered);
    QFETCH(double, starting);
    QFETCH(double, balance);
    auto editor = ShowEditor(*Account_);
    editor->edtCurrentBalance->setText(entered);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(StartingOf(*Account_), Money(starting));
    // Ok only stores the starting balance; the balance field changes only after this
    // recalculation, which gives starting - 250.
    Global().Accounts.RecalculateBalances();
    QCOMPARE(Account_->FieldAt(TAccount::fBalance)->AsCurrency(), Money(balance));
  }

  // A -20 transaction arrives after the box was filled with "750.00". Re-deriving would store 750
  // + 270 = 1020; an untouched box must leave 1000.
  void anUnchangedBalanceKeepsTheStartingBalanceWhenTransactionsChanged() {
    auto editor = ShowEditor(*Account_);
    AddTransaction(*Account_, "08 Jan 2008", "Late", -20);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(StartingOf(*Account_), Money(1000));
  }

  // With +5000 the box shows "5,750.00" with a thousands separator; pressing Ok without editing
  // must not treat that text as a newly typed balance, so the starting balance stays 1000.
  void thousandSeparatorsShownAreNoNewBalance() {
    AddTransaction(*Account_, "08 Jan 2008", "Bonus", 5000);
    Global().Accounts.RecalculateBalances();
    auto editor = ShowEditor(*Account_);
    QCOMPARE(editor->edtCurrentBalance->text(), QStringLiteral("5,750.00"));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(StartingOf(*Account_), Money(1000));
  }

  // "750.00-1" does not read as an amount: Ok goes disabled and the box turns pale red, and
  // clicking the disabled Ok leaves the dialog open. "1 250,5", with a space for grouping and a
  // decimal comma, reads again.
  void aBalanceThatDoesNotReadIsRefused() {
    auto editor = ShowEditor(*Account_);
    editor->edtCurrentBalance->setText(QStringLiteral("750.00-1"));
    QVERIFY(!editor->btnOk->isEnabled());
    QCOMPARE(editor->edtCurrentBalance->palette().color(QPalette::Base), QColor(0xFF, 0xEA, 0xEA));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QVERIFY(editor->isVisible());
    editor->edtCurrentBalance->setText(QStringLiteral("1 250,5"));
    QVERIFY(editor->btnOk->isEnabled());
  }

  void theBalanceBoxTakesOnlyAmountCharacters() {
    auto editor = ShowEditor(*Account_);
    editor->edtCurrentBalance->clear();
    // Typed key by key, so the box's input filter sees each character: the letters and the
    // underscore are dropped, and the digits and the point are kept.
    QTest::keyClicks(editor->edtCurrentBalance, QStringLiteral("8x0_0.R5"));
    QCOMPARE(editor->edtCurrentBalance->text(), QStringLiteral("800.5"));
  }

  void okStoresEveryField() {
    auto editor = ShowEditor(*Account_);
    // The name is stored exactly as typed, spaces included.
    editor->edAccountName->setText(QStringLiteral(" Visa "));
    editor->edAccountType->setCurrentIndex(1);
    editor->edNotes->setPlainText(QStringLiteral("line 1\nline 2"));
    editor->cbxColours->setCurrentIndex(editor->cbxColours->findText(QStringLiteral("50175")));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*Account_, TAccount::fAccountName), std::string(" Visa "));
    QCOMPARE(Text(*Account_, TAccount::fAccountType), std::string("Credit Card"));
    QCOMPARE(Text(*Account_, TAccount::fNotes), std::string("line 1\nline 2"));
    // The colour goes into a list field as an integer, not as the text shown in the box.
    QCOMPARE(Account_->ListFieldAt(TAccount::lfAccountColour)->AsInteger(), 50175);
  }

  // A name of spaces counts as no name, and type index -1 clears the type box's selection; any of
  // these disables Ok.
  void okNeedsANameAndAType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::newRow("both") << "Visa" << 1 << true;
    QTest::newRow("blank name") << "   " << 1 << false;
    QTest::newRow("empty name") << "" << 0 << false;
    QTest::newRow("no type") << "Visa" << -1 << false;
  }

  void okNeedsANameAndAType() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(bool, valid);
    auto editor = ShowEditor(*Account_);
    editor->edAccountName->setText(name);
    editor->edAccountType->setCurrentIndex(type);
    QCOMPARE(editor->btnOk->isEnabled(), valid);
    // Return in the name edit presses Ok, so the dialog closes and stores only when the input is
    // valid; otherwise the name stays "Cheque".
    QTest::keyClick(editor->edAccountName, Qt::Key_Return);
    QCOMPARE(editor->isVisible(), !valid);
    QCOMPARE(Text(*Account_, TAccount::fAccountName),
             std::string(valid ? name.toStdString() : "Cheque"));
  }

  // A type from another program's file is shown and kept, never blank.
  void anUnknownStoredTypeIsShownAndKept() {
    // A type outside the six is added to the box as a seventh item, so it can be shown selected
    // and stored back unchanged.
    Account_->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Offshore"));
    auto editor = ShowEditor(*Account_);
    QCOMPARE(editor->edAccountType->currentText(), QStringLiteral("Offshore"));
    QCOMPARE(editor->edAccountType->count(), 7);
    QVERIFY(editor->btnOk->isEnabled());
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*Account_, TAccount::fAccountType), std::string("Offshore"));
  }

  // A new account has no name, so Ok starts disabled. With no colour chosen (index -1), Ok stores
  // 0 as the colour.
  void aNewAccountStartsDisabledAndStoresColourZero() {
    TAccount* account = Global().Accounts.NewAccount();
    auto editor = ShowEditor(*account);
    QVERIFY(!editor->btnOk->isEnabled());
    QCOMPARE(editor->cbxColours->currentIndex(), -1);
    QCOMPARE(editor->edtCurrentBalance->text(), QStringLiteral("0.00"));
    // The type box shows its first type, so only the name is wanting.
    QCOMPARE(editor->edAccountType->currentText(), QStringLiteral("Current Account"));
    editor->edAccountName->setText(QStringLiteral("Savings"));
    editor->edAccountType->setCurrentIndex(2);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    QCOMPARE(account->ListFieldAt(TAccount::lfAccountColour)->AsInteger(), 0);
    QCOMPARE(Text(*account, TAccount::fAccountType), std::string("Saving Account"));
  }

  void theHelpButtonExplainsTheBalance() {
    auto editor = ShowEditor(*Account_);
    QCOMPARE(editor->btnCurrentBalanceHelp->toolTip(),
             QStringLiteral("Read this before you enter a value..."));
    // With no focus the help button is left out of the Tab order tested below.
    QCOMPARE(editor->btnCurrentBalanceHelp->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(editor->btnCurrentBalanceHelp, Qt::LeftButton);
    // The click goes through the context's scripted dialogs, which record the title "Help" with
    // the message, including its CRLF line break, instead of showing it.
    QCOMPARE(Context_->Script->Asked,
             std::vector<QString>{QStringLiteral(
                 "Help: Entering your current balance after you imported your newest statements\r\n"
                 "will correct differences between this application's balance and your bank's "
                 "balance.")});
  }

  void tabWalksTheFieldsInOrder() {
    auto editor = ShowEditor(*Account_);
    // Waits for activation so focus changes are real; keyboard focus starts in the name.
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    QCOMPARE(QApplication::focusWidget(), editor->edAccountName);
    const QWidget* expected[] = {editor->edAccountType, editor->edtCurrentBalance,
                                 editor->edNotes,       editor->cbxColours,
                                 editor->btnOk,         editor->btnCancel};
    for (const QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void escapeCancelsAndStoresNothing() {
    auto editor = ShowEditor(*Account_);
    editor->edAccountName->setText(QStringLiteral("Changed"));
    editor->edtCurrentBalance->setText(QStringLiteral("1"));
    editor->cbxColours->setCurrentIndex(0);
    // Escape is pressed from the notes edit after three fields were changed, and none of the
    // changes may reach the account.
    QTest::keyClick(editor->edNotes, Qt::Key_Escape);
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QVERIFY(!editor->isVisible());
    QCOMPARE(Text(*Account_, TAccount::fAccountName), std::string("Cheque"));
    QCOMPARE(StartingOf(*Account_), Money(1000));
    QCOMPARE(Account_->ListFieldAt(TAccount::lfAccountColour)->AsInteger(), 2215720);
  }
};

TF_GUI_TEST_MAIN(AccountEditTest)
#include "AccountEditTest.moc"
