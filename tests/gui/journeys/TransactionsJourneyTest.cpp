// Journeys through the "Accounts / Transactions" page of the real program:
// the accounts and transactions commands by button, key, double click and
// popup menu, through the real row editors, date picker, category and
// pattern editors and Qt's own message boxes and file dialogs; each checks
// what reached the data file on disk or the written file.
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "TransactionJourneySupport.h"
#include "app/Global.h"
#include "gui/app/FrmDatePicker.h"
#include "gui/app/FrmMain.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/FrmAccountEdit.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/FrmTransactionsEdit.h"
#include "gui/workspace/ImportPreviewModel.h"
#include "gui/workspace/TransactionMenus.h"

using namespace tf;
using namespace tf::test;

namespace {

// Cheque with rows in February, March and April 2010, and duplicates on 5 March.
void SeasonsFile(const std::string& path) {
  // Rows fall in February, March and April, but the page opens on March, so only the five March
  // rows are listed at first. The three 5 March rows all have -3. A removal that compares
  // descriptions finds one pair among them. A removal by date and amount then finds one more. The
  // rows of -500 share an amount but not a date.
  WriteAccounts(path, {{"Cheque",
                        {{"10 Feb 2010", "Rent Feb", -500},
                         {"02 Mar 2010", "WOOLWORTHS", -84.99},
                         {"04 Mar 2010", "Fuel", -115.49},
                         {"05 Mar 2010", "Coffee", -3},
                         {"05 Mar 2010", "coffee ", -3},
                         {"05 Mar 2010", "Coffee Shop", -3},
                         {"12 Apr 2010", "Rent Apr", -500}}}});
}

// Cheque paying 200 over to Savings besides its expenses.
void TransferFile(const std::string& path) {
  // The explicit ttTransfer overrides the sign rule, which would have made this -200 row an
  // expense like the other two. Only this row offers "Copy as Transfer Deposit" in copyAndPaste,
  // while Fuel, typed by its sign, does not.
  WriteAccounts(path, {{"Cheque",
                        {{"02 Mar 2010", "WOOLWORTHS", -84.99},
                         {"04 Mar 2010", "Fuel", -115.49},
                         {"06 Mar 2010", "To savings", -200, "", ttTransfer}}},
                       {"Savings", {}}});
}

// A new TStoredFile is read on every call, so each WaitFor poll sees what the disk holds at that
// moment. The sort is case-sensitive, which puts "WOOLWORTHS" before "Wages" because 'O' sorts
// before 'a'.
QStringList StoredDescriptions(const QString& dataFile, const QString& account) {
  return TStoredFile(dataFile).Descriptions(account);
}

// The account dialog filled in and left with Ok.
std::function<void(QWidget*)> FillAccount(const QString& name) {
  // The name is captured by value, so the returned action still holds it when the script runs the
  // action later, after FillAccount has returned.
  return [name](QWidget* window) {
    auto* dialog = qobject_cast<TfrmAccountEdit*>(window);
    // Selecting first makes the typed name replace the present one. This is how editAccount
    // renames "Cheque" to "Everyday" instead of appending to it.
    dialog->edAccountName->selectAll();
    QTest::keyClicks(dialog->edAccountName, name);
    // A new account's type box shows the first type, never blank.
    QVERIFY(!dialog->edAccountType->currentText().isEmpty());
    Press(dialog, QStringLiteral("Ok"));
  };
}

// The transaction dialog's description replaced, then Ok.
std::function<void(QWidget*)> Describe(const QString& description) {
  // The description is captured by value so the step can run after Describe has returned.
  return [description](QWidget* window) {
    auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
    // The description box is a combo box, so the selection and the keys go to its line edit.
    // Selecting the old text first lets the new text replace it.
    dialog->edDescription->lineEdit()->selectAll();
    QTest::keyClicks(dialog->edDescription->lineEdit(), description);
    Press(dialog, QStringLiteral("Ok"));
  };
}

// A key where the picker's keyboard focus is: the calendar's day table.
void KeyInPicker(TfrmDatePicker& picker, Qt::Key key) {
  // The focus widget is used when the picker has one; otherwise the keys go to MonthCalendar
  // itself. The cast gives both branches of the conditional the same type, QWidget*.
  QWidget* focus = picker.focusWidget() != nullptr ? picker.focusWidget()
                                                   : static_cast<QWidget*>(picker.MonthCalendar);
  QTest::keyClick(focus, key);
}

// One action serves both the account and the transaction dialogs, because both have a button
// labelled Cancel.
std::function<void(QWidget*)> PressCancel() {
  return [](QWidget* window) { Press(window, QStringLiteral("Cancel")); };
}

}  // namespace

// Before each slot, init starts a fresh program on the Cheque and Savings file, and cleanup
// destroys it afterwards. No slot sees another slot's changes. Slots that need other data reset
// the program and start again with their own fill function.
class TransactionsJourneyTest : public QObject {
  Q_OBJECT

 private:
  // Program_ owns the running program. Resetting it ends that program before another one is
  // started.
  std::unique_ptr<TJourneyProgram> Program_;

  // The page is looked up again on every call, so after a restart it belongs to the new window and
  // not to the one just destroyed.
  TfrmTransactionViewer& Page() const {
    return *qobject_cast<TfrmTransactionViewer*>(
        Program_->Window().Page(TfrmMain::tabTransactions));
  }
  QString DataFile() const { return Program_->DataFile(); }
  // A new reader is built on every call. Successive calls like Stored().Find(...) inside WaitFor
  // each read the file as it is now.
  TStoredFile Stored() const { return TStoredFile(DataFile()); }

  void Start(const std::function<void(const std::string&)>& fill) {
    // Assigning make_unique builds the new program while the old one still exists. This is why the
    // slots that restart call Program_.reset() first. The fill function is given a path, as
    // WriteAccounts is.
    Program_ = std::make_unique<TJourneyProgram>(fill);
    QVERIFY(Program_->Start());
  }

  // Runs `act` with the script answering; fails with its report.
  static bool Answered(TModalScript& script, const std::function<void()>& act) {
    // The act can open a modal dialog whose event loop keeps it from returning until the dialog is
    // answered. So every step has to be queued on the script before Answered is called.
    act();
    // The script counts as finished only once each queued step has run. A false result is reported
    // by the caller with script.Report().
    return WaitFor([&] { return script.Finished(); });
  }

  void SelectDescription(const QString& text) {
    // Column 1, the default in RowShowing, is the column the description is looked up in.
    const int row = RowShowing(*Page().grdMain, text);
    // If the description is not shown, the failure message names the text that was looked for.
    QVERIFY2(row >= 0, qPrintable(text));
    ClickRow(*Page().grdMain, row);
  }

  void PopupOnTransaction(const QString& text, const QStringList& path) {
    // The right click first makes the row current, so the popup's commands act on that row.
    const int row = RowShowing(*Page().grdMain, text);
    QVERIFY2(row >= 0, qPrintable(text));
    RightClickRow(*Page().grdMain, row);
    // The popup is waited for rather than assumed, because it may appear only after the context
    // menu event has been handled.
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    // The path lists a submenu chain, such as {"Assign to...", "Food", "groceries"}. It is joined
    // with '/' in the failure message.
    QVERIFY2(ChooseInPopup(path), qPrintable(path.join('/')));
  }

 private slots:
  // Every slot begins with Cheque holding WOOLWORTHS -84.99, Salary 850 and Fuel -115.49, and
  // Savings holding nothing. The page shows March 2010.
  void init() { Start(ChequeAndSavingsFile); }
  void cleanup() { Program_.reset(); }

  // The statement is picked in the file dialog, the import dialog takes it
  // into the selected account, the rows are listed and saved.
  void importThroughFileAndImportDialogs() {
    // PathOf places the statement in the program's own folder, beside the data file.
    const QString statement = Program_->PathOf(QStringLiteral("statement.csv"));
    ImportTwoOwnRows(statement, Page());
    // The save may reach the disk after the dialogs close, so the test waits for it. Then it
    // checks the whole sorted list: the three rows already there plus PHARMACY and INTEREST make
    // five.
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").contains("PHARMACY"); }));
    QCOMPARE(StoredDescriptions(DataFile(), "Cheque"),
             QStringList({"Fuel", "INTEREST", "PHARMACY", "Salary", "WOOLWORTHS"}));
  }

  // A statement that states the bank's balance: the preview says what the
  // account will hold beside it; the first import into an empty account
  // offers the opening balance that matches, and the notice says so; an
  // import that differs offers the statement's rows.
  void importIsHeldAgainstTheBanksBalance() {
    const QString statement = Program_->PathOf(QStringLiteral("bank.ofx"));
    // The two rows sum to -20.00 + 5.00 = -15.00. The ledger balance gives the bank's figure,
    // 1,000.00 on 08 Mar 2010, to compare against.
    WriteBytes(statement,
               "<OFX><BANKTRANLIST>"
               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20100306<TRNAMT>-20.00<NAME>PHARMACY</STMTTRN>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100308<TRNAMT>5.00<NAME>INTEREST</STMTTRN>"
               "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00<DTASOF>20100308</LEDGERBAL></OFX>\n");
    // In the accounts grid the name is in column 0, so the search is told to use that column
    // rather than the default of 1.
    ClickRow(*Page().grdAccounts, RowShowing(*Page().grdAccounts, QStringLiteral("Savings"), 0));
    QString preview;
    {  // one script at a time: a finished one still closes what it did not expect
      TModalScript script;
      // The steps run in this order: the file dialog with the OFX filter, the import dialog, then
      // the opening-balance question. Savings is empty and the rows sum to -15.00, so the opening
      // balance that reaches the bank's figure is 1,000.00 - (-15.00) = 1,015.00.
      script.Then(FileDialogStep(statement, QStringLiteral("OFX Format")))
          .Then(WindowStep(
              QStringLiteral("frmStatementImport"),
              [&preview](QWidget* dialog) {
                // The label is read before Import is pressed, since pressing Import closes the
                // dialog.
                preview = dialog->findChild<QLabel*>(QStringLiteral("lblBankBalance"))->text();
                Press(dialog, QStringLiteral("Import 2 transactions"));
              }))
          .Then(MessageStep(QStringLiteral("Set its opening balance to 1,015.00"),
                            QStringLiteral("Yes")));
      QTest::mouseClick(Page().btnImport, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    // With no earlier rows, the preview's -15.00 is just -20.00 + 5.00. It is set beside the
    // bank's 1,000.00.
    QCOMPARE(preview, QStringLiteral("After the import: -15.00 on 08 Mar 2010; the bank says "
                                     "1,000.00."));
    QVERIFY2(Page().lblNotice->text().endsWith(
                 QStringLiteral("Matches the bank: 1,000.00 on 08 Mar 2010.")),
             qPrintable(Page().lblNotice->text()));
    // The button for showing the statement's rows is hidden because the balance matches.
    QVERIFY(!Page().btnShowStatementRows->isVisible());
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Savings").size() == 2; }));

    // Into Cheque, which holds other rows: no offer, and it differs.
    ClickRow(*Page().grdAccounts, RowShowing(*Page().grdAccounts, QStringLiteral("Cheque"), 0));
    // Cheque already holds -84.99 + 850.00 - 115.49 = 649.52. After the import it holds 649.52 -
    // 15.00 = 634.52, and 1,000.00 - 634.52 = 365.48. The script has no message step, because no
    // opening balance is offered for an account that has rows.
    TModalScript again;
    again.Then(FileDialogStep(statement, QStringLiteral("OFX Format")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* dialog) {
          Press(dialog, QStringLiteral("Import 2 transactions"));
        }));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return again.Finished(); }), qPrintable(again.Report()));
    QVERIFY2(Page().lblNotice->text().contains(
                 QStringLiteral("Differs from the bank by 365.48 on 08 Mar 2010")),
             qPrintable(Page().lblNotice->text()));
    // Show Rows narrows the range to the statement's dates, 6 to 8 March. PHARMACY on 6 March is
    // listed, and WOOLWORTHS on 2 March is not.
    Press(Page().pnlNotice, QStringLiteral("Show Rows"));
    QCOMPARE(Page().DateRange().From, EncodeDate(2010, 3, 6));
    QCOMPARE(Page().DateRange().To, EncodeDate(2010, 3, 8));
    QVERIFY(RowShowing(*Page().grdMain, QStringLiteral("PHARMACY")) >= 0);
    QVERIFY(RowShowing(*Page().grdMain, QStringLiteral("WOOLWORTHS")) < 0);
  }

  // Money that left Cheque and came into Savings a day later: the preview
  // proposes the transfer in its note, the import makes both halves one.
  void aTransferBetweenOwnAccountsIsProposedAndCountedOnce() {
    const QString statement = Program_->PathOf(QStringLiteral("savings.ofx"));
    // The credit of 115.49 on 5 March mirrors Cheque's Fuel row of -115.49 on 4 March, one day
    // earlier. INTEREST has no counterpart in Cheque.
    WriteBytes(statement,
               "<OFX><BANKTRANLIST>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100305<TRNAMT>115.49<NAME>FROM CHEQUE</STMTTRN>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100306<TRNAMT>3.00<NAME>INTEREST</STMTTRN>"
               "</BANKTRANLIST></OFX>\n");
    ClickRow(*Page().grdAccounts, RowShowing(*Page().grdAccounts, QStringLiteral("Savings"), 0));
    QString note;
    bool offered = false;
    TModalScript script;
    script.Then(FileDialogStep(statement, QStringLiteral("OFX Format")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [&](QWidget* dialog) {
          auto* import = qobject_cast<TfrmStatementImport*>(dialog);
          // Row 0 of the preview holds the first statement row, FROM CHEQUE. Its note names the
          // matching Cheque row and that row's date.
          note = import->PreviewModel().index(0, TImportPreviewModel::colNote).data().toString();
          // The transfer counts as offered only when the checkbox is both shown and ticked by
          // default.
          offered = import->chkTransfers->isVisible() && import->chkTransfers->isChecked();
          Press(dialog, QStringLiteral("Import 2 transactions"));
        }));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(note, QStringLiteral("Transfer with Cheque, 04 Mar 2010"));
    QVERIFY(offered);
    // Only one of the two imported rows is paired. INTEREST stays an ordinary income row.
    QVERIFY2(Page().lblNotice->text().contains(
                 QStringLiteral("1 is a transfer with your other accounts.")),
             qPrintable(Page().lblNotice->text()));
    QVERIFY(WaitFor([&] { return Stored().Rows(QStringLiteral("Savings")).size() == 2; }));
    // A missing row gives -1, the same value TRowSpec uses for "not given". This keeps a missing
    // row from passing for a real type.
    const auto typeOf = [this](const QString& account, const QString& description) {
      for (const TStoredRow& row : Stored().Rows(account))
        if (row.Description == description) return row.Type;
      return -1;
    };
    // Both halves are stored as one transfer. The Savings credit becomes ttDeposit and Cheque's
    // Fuel, written as an expense, becomes ttTransfer.
    QCOMPARE(typeOf(QStringLiteral("Savings"), QStringLiteral("FROM CHEQUE")), int(ttDeposit));
    QCOMPARE(typeOf(QStringLiteral("Cheque"), QStringLiteral("Fuel")), int(ttTransfer));
    QCOMPARE(typeOf(QStringLiteral("Savings"), QStringLiteral("INTEREST")), int(ttIncome));
  }

  // The Delete key asks; No keeps the row, Yes deletes it and saves.
  void deleteKeyAsksFirst() {
    QTableView* grid = Page().grdMain;
    // The grid gets focus so that the Delete key reaches it. The row is selected so there is
    // something for Delete to act on.
    grid->setFocus();
    grid->selectRow(0);
    // The top row's description is kept so it can be looked for on disk after the deletion.
    const QString first = grid->model()->index(0, 1).data().toString();
    {
      TModalScript script;
      // The first argument to MessageStep is a piece of the expected message's text. The second is
      // the button that answers the message.
      script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("No")));
      QTest::keyClick(grid, Qt::Key_Delete);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    // After No, all three March rows are still listed.
    QCOMPARE(grid->model()->rowCount(), 3);
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("Yes")));
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(grid->model()->rowCount(), 2);
    // The disk is waited for, going from three rows to two, and then checked that the removed row
    // is the one that was selected.
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").size() == 2; }));
    QVERIFY(!StoredDescriptions(DataFile(), "Cheque").contains(first));
  }

  // "Add Account" by button (with the balance help read on the way), the
  // Insert key and the popup; Cancel and Escape add nothing.
  void addAccount() {
    const QStringList before = {"Cheque", "Savings"};
    {
      TModalScript script;
      script
          .Then(WindowStep(QStringLiteral("frmAccountEdit"),
                           [](QWidget* window) {
                             auto* dialog = qobject_cast<TfrmAccountEdit*>(window);
                             // The balance help shows a message box. The script's second step
                             // answers it with OK, and the count of messages afterwards shows that
                             // it was the only one.
                             QTest::mouseClick(dialog->btnCurrentBalanceHelp, Qt::LeftButton);
                             FillAccount(QStringLiteral("Visa"))(dialog);
                           }))
          .Then(MessageStep(QString(), QStringLiteral("OK")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnAddAccount, Qt::LeftButton); }),
               qPrintable(script.Report()));
      QCOMPARE(script.Messages().size(), 1);
    }
    // AccountNames keeps the order in the file, so the new account comes after the two that were
    // already there.
    QCOMPARE(Stored().AccountNames(), before + QStringList{"Visa"});
    // The new account is the selected one: it has nothing to list.
    QCOMPARE(QString::fromStdString(
                 Page().SelectedAccount()->FieldAt(TAccount::fAccountName)->AsString()),
             QStringLiteral("Visa"));
    {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmAccountEdit"), [](QWidget* window) {
        // The name is typed without selecting the old text, and the dialog is then cancelled. The
        // final count of four accounts shows that nothing was added.
        QTest::keyClicks(qobject_cast<TfrmAccountEdit*>(window)->edAccountName, "Gone");
        Press(window, QStringLiteral("Cancel"));
      }));
      QVERIFY2(Answered(script,
                        [&] {
                          // The accounts grid needs focus, or the Insert key would go to whichever
                          // widget held focus before.
                          Page().grdAccounts->setFocus();
                          QTest::keyClick(Page().grdAccounts, Qt::Key_Insert);
                        }),
               qPrintable(script.Report()));
    }
    {
      TModalScript script;
      // EscapeStep closes the account dialog with Escape, which should add no account.
      script.Then(EscapeStep(QStringLiteral("frmAccountEdit")));
      QVERIFY2(Answered(script,
                        [&] {
                          RightClickRow(*Page().grdAccounts, 0);
                          QVERIFY(ChooseInPopup({"Add (Insert Key)"}));
                        }),
               qPrintable(script.Report()));
    }
    {
      TModalScript script;
      // Home Loan is the only account added after Visa. The four names and the four grid rows show
      // that Cancel and Escape left nothing behind.
      script.Then(WindowStep(QStringLiteral("frmAccountEdit"), FillAccount("Home Loan")));
      QVERIFY2(Answered(script,
                        [&] {
                          Page().grdAccounts->setFocus();
                          QTest::keyClick(Page().grdAccounts, Qt::Key_Insert);
                        }),
               qPrintable(script.Report()));
    }
    QCOMPARE(Stored().AccountNames(), before + QStringList({"Visa", "Home Loan"}));
    QCOMPARE(Page().grdAccounts->model()->rowCount(), 4);
  }

  // Editing an account by double click, Enter and the popup's "Open";
  // Escape keeps the name.
  void editAccount() {
    // Each use gets a one-step script for the account dialog. The action is moved into that step,
    // and open is what brings the dialog up.
    const auto edit = [&](const std::function<void()>& open, std::function<void(QWidget*)> act) {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmAccountEdit"), std::move(act)));
      QVERIFY2(Answered(script, open), qPrintable(script.Report()));
    };
    QTableView& accounts = *Page().grdAccounts;
    // Row 0 is Cheque, so the double click renames it to "Everyday".
    edit([&] { DoubleClickRow(accounts, 0); }, FillAccount("Everyday"));
    QCOMPARE(Stored().AccountNames(), QStringList({"Everyday", "Savings"}));
    edit(
        [&] {
          // Row 1 is Savings. It is made current first so that Return opens Savings and not the
          // previous row.
          ClickRow(accounts, 1);
          QTest::keyClick(&accounts, Qt::Key_Return);
        },
        FillAccount("Rainy Day"));
    QCOMPARE(Stored().AccountNames(), QStringList({"Everyday", "Rainy Day"}));
    edit(
        [&] {
          RightClickRow(accounts, 0);
          QVERIFY(ChooseInPopup({"Open/Change (double click)"}));
        },
        [](QWidget* window) {
          // "XX" is typed and then Escape is pressed. The later comparison shows that the name
          // typed in was discarded.
          QTest::keyClicks(qobject_cast<TfrmAccountEdit*>(window)->edAccountName, "XX");
          QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
        });
    // Cancel after a double click must also leave both names as they are.
    edit([&] { DoubleClickRow(accounts, 0); }, PressCancel());
    QCOMPARE(Stored().AccountNames(), QStringList({"Everyday", "Rainy Day"}));
  }

  // "Delete Account" asks with the account's name; No keeps it, Yes by the
  // popup deletes it with its rows.
  void deleteAccount() {
    {
      TModalScript script;
      // The question names the current account, Cheque, which is in the first row.
      script.Then(MessageStep(QStringLiteral("Delete account(Cheque)?"), QStringLiteral("No")));
      QVERIFY2(
          Answered(script, [&] { QTest::mouseClick(Page().btnDeleteAccount, Qt::LeftButton); }),
          qPrintable(script.Report()));
    }
    // After No, both accounts are still in the grid.
    QCOMPARE(Page().grdAccounts->model()->rowCount(), 2);
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("Delete account(Cheque)?"), QStringLiteral("Yes")));
    QVERIFY2(Answered(script,
                      [&] {
                        // The right click makes Cheque current, so the popup's Delete acts on it.
                        RightClickRow(*Page().grdAccounts, 0);
                        QVERIFY(ChooseInPopup({"Delete (Delete Key)"}));
                      }),
             qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return Stored().AccountNames() == QStringList{"Savings"}; }));
    // Rows skips deleted accounts and deleted transactions. So zero here means no live row is left
    // in any live account.
    QCOMPARE(Stored().Rows().size(), std::size_t(0));
    QCOMPARE(Page().grdAccounts->model()->rowCount(), 1);
  }

  // A new transaction through the whole dialog: the date typed then moved
  // in the date picker (and the picker left with Escape), a category added
  // in the category editor and a pattern made from the entry; all of it on
  // disk after Ok.
  void addTransactionThroughItsDialog() {
    TModalScript script;
    // The steps follow the order in which the dialogs open from inside the transaction dialog: two
    // date pickers, then the category editor with its name prompt, then the pattern editor. Each
    // button click in the first step blocks until a later step has answered the window it opened.
    script
        .Then(WindowStep(QStringLiteral("frmTransactionsEdit"),
                         [](QWidget* window) {
                           auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
                           dialog->edDate->selectAll();
                           QTest::keyClicks(dialog->edDate, "10 Mar 2010");
                           // Five presses of Right in the picker move the typed date, 10 March, to
                           // 15 March. The check that follows reads the date after the picker has
                           // closed.
                           QTest::mouseClick(dialog->btnDateSelect, Qt::LeftButton);
                           QCOMPARE(dialog->edDate->text(), QStringLiteral("15 Mar 2010"));
                           // The second picker moves one day and is then left with Escape. The
                           // date stays at 15 March and does not become 16 March.
                           QTest::mouseClick(dialog->btnDateSelect, Qt::LeftButton);
                           QCOMPARE(dialog->edDate->text(), QStringLiteral("15 Mar 2010"));
                           QTest::keyClicks(dialog->edDescription->lineEdit(), "Bakery");
                           // Selecting first makes "-12.50" replace whatever the amount editor
                           // starts with.
                           dialog->edAmount->selectAll();
                           QTest::keyClicks(dialog->edAmount, "-12.50");
                           // In the category editor, Add opens a name prompt that the InputStep
                           // answers with "Treats". Ok then keeps the new category.
                           QTest::mouseClick(dialog->btnCategoryManagement, Qt::LeftButton);
                           dialog->edCategory->setFocus();
                           dialog->edCategory->lineEdit()->selectAll();
                           QTest::keyClicks(dialog->edCategory->lineEdit(), "Treats");
                           // Auto recognise opens the pattern editor, filled from this entry. It
                           // is accepted with Ok, which gives the stored pattern "Bakery -> Treats
                           // - ".
                           QTest::mouseClick(dialog->btnAutoRecognise, Qt::LeftButton);
                           Press(dialog, QStringLiteral("Ok"));
                         }))
        .Then(WindowStep(QStringLiteral("frmDatePicker"),
                         [](QWidget* window) {
                           auto* picker = qobject_cast<TfrmDatePicker*>(window);
                           // Right moves the calendar's day table forward one day per press: 10
                           // March plus five presses is 15 March.
                           for (int i = 0; i < 5; ++i) KeyInPicker(*picker, Qt::Key_Right);
                           Press(picker, QStringLiteral("Ok"));
                         }))
        .Then(WindowStep(QStringLiteral("frmDatePicker"),
                         [](QWidget* window) {
                           auto* picker = qobject_cast<TfrmDatePicker*>(window);
                           // The one-day move is made but never taken, since Escape closes the
                           // picker without using it.
                           KeyInPicker(*picker, Qt::Key_Right);
                           KeyInPicker(*picker, Qt::Key_Escape);
                         }))
        .Then(WindowStep(QStringLiteral("frmCategoryManagement"),
                         [](QWidget* window) {
                           Press(window, QStringLiteral("Add"));
                           Press(window, QStringLiteral("Ok"));
                         }))
        .Then(InputStep(QStringLiteral("Treats")))
        .Then(WindowStep(QStringLiteral("frmImportSettingsEdit"),
                         [](QWidget* window) { Press(window, QStringLiteral("Ok")); }));
    QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnTranAdd, Qt::LeftButton); }),
             qPrintable(script.Report()));
    // Find returns a row with an empty account when nothing matches. Comparing the account to
    // "Cheque" therefore waits until the row has been saved in that account.
    QVERIFY(WaitFor([&] { return Stored().Find("Bakery").Account == "Cheque"; }));
    const TStoredRow row = Stored().Find("Bakery");
    QCOMPARE(row.Date, QStringLiteral("15 Mar 2010"));
    // The amount is stored as text and compared here as a number.
    QCOMPARE(row.Amount.toDouble(), -12.5);
    // A new main category comes alone, with no sub-category to rename.
    QCOMPARE(row.Category, QStringLiteral("Treats - "));
    // Categories is the file's whole category list as one string, so a substring check is enough.
    QVERIFY2(Stored().Categories().contains("Treats"), qPrintable(Stored().Categories()));
    // The file was written with no patterns, so the pattern made in the dialog must be the only
    // live one.
    QCOMPARE(Stored().Patterns(), QStringList{"Bakery -> Treats - "});
    // The 15 March date falls inside the March page, so the new row is listed as well.
    QVERIFY(ListedDescriptions(Page()).contains("Bakery"));
  }

  // A new transaction by the keyboard alone: Alt+Down in the date opens the
  // picker, Tab goes from the date to the description (whose spaces open
  // no picker), the income category makes the type Income, and Return in
  // the sub-category box, which completes the word typed, presses Ok.
  void aTransactionByTheKeyboardAlone() {
    TModalScript script;
    // The dialog step only finishes after Alt+Down has opened the picker, which the second step
    // closes with Escape. That leaves the typed 12 March as the date.
    script
        .Then(WindowStep(QStringLiteral("frmTransactionsEdit"),
                         [](QWidget* window) {
                           auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
                           // Keys go where the dialog's focus is, as the user's do.
                           const auto key = [dialog](Qt::Key key,
                                                     Qt::KeyboardModifiers modifiers = {}) {
                             QTest::keyClick(dialog->focusWidget(), key, modifiers);
                           };
                           const auto type = [dialog](const QString& text) {
                             QTest::keyClicks(dialog->focusWidget(), text);
                           };
                           // Keys are sent to the focus widget, so the dialog has to be the active
                           // window before typing starts.
                           QVERIFY(WaitFor([&] { return dialog->isActiveWindow(); }));
                           // The date field is where a new transaction dialog puts focus first.
                           QCOMPARE(dialog->focusWidget(), dialog->edDate);
                           dialog->edDate->selectAll();
                           type(QStringLiteral("12 Mar 2010"));
                           // Alt+Down opens the date picker from the date field. It does not move
                           // the date.
                           key(Qt::Key_Down, Qt::AltModifier);
                           // Back from the picker, as the window manager brings it.
                           dialog->activateWindow();
                           QVERIFY(WaitFor([&] { return dialog->isActiveWindow(); }));
                           QCOMPARE(dialog->focusWidget(), dialog->edDate);
                           // The tab order checked here is date, description, amount, category,
                           // sub-category.
                           key(Qt::Key_Tab);
                           QCOMPARE(dialog->focusWidget(), dialog->edDescription);
                           type(QStringLiteral("Year end bonus"));
                           key(Qt::Key_Tab);
                           QCOMPARE(dialog->focusWidget(), dialog->edAmount);
                           type(QStringLiteral("50"));
                           key(Qt::Key_Tab);
                           QCOMPARE(dialog->focusWidget(), dialog->edCategory);
                           type(QStringLiteral("Inc"));
                           key(Qt::Key_Tab);
                           // "Inc" typed into the category was enough to pick Income, since the
                           // sub-category box is reached next and the type has already become
                           // Income.
                           QCOMPARE(dialog->focusWidget(), dialog->cbxSubCategory);
                           type(QStringLiteral("bo"));
                           // The transaction type is read from the button group, whose checked id
                           // is a transaction type value.
                           QCOMPARE(dialog->TransTypes->checkedId(), int(ttIncome));
                           // Return in the sub-category box completes "bo" to "bonus" and presses
                           // Ok. This gives the stored category "Income - bonus".
                           key(Qt::Key_Return);
                         }))
        .Then(WindowStep(QStringLiteral("frmDatePicker"), [](QWidget* window) {
          KeyInPicker(*qobject_cast<TfrmDatePicker*>(window), Qt::Key_Escape);
        }));
    QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnTranAdd, Qt::LeftButton); }),
             qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return Stored().Find("Year end bonus").Account == "Cheque"; }));
    const TStoredRow row = Stored().Find("Year end bonus");
    QCOMPARE(row.Date, QStringLiteral("12 Mar 2010"));
    QCOMPARE(row.Category, QStringLiteral("Income - bonus"));
    QCOMPARE(row.Type, int(ttIncome));
    // An amount of 50 with no sign is stored as positive 50.
    QCOMPARE(row.Amount.toDouble(), 50.0);
  }

  // Return on a focused button presses that button, not the default one:
  // Cancel in the account dialog adds no account.
  void returnPressesTheFocusedButton() {
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmAccountEdit"), [](QWidget* window) {
      auto* dialog = qobject_cast<TfrmAccountEdit*>(window);
      QTest::keyClicks(dialog->edAccountName, "Ghost");
      // Ok is enabled, so a default button exists that could have taken the Return. Return still
      // presses Cancel, because Cancel has focus.
      QVERIFY(dialog->btnOk->isEnabled());
      dialog->btnCancel->setFocus();
      QTest::keyClick(dialog->btnCancel, Qt::Key_Return);
    }));
    QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnAddAccount, Qt::LeftButton); }),
             qPrintable(script.Report()));
    // Only Cheque and Savings remain; "Ghost" was not added.
    QCOMPARE(Page().grdAccounts->model()->rowCount(), 2);
    QVERIFY(!Stored().AccountNames().contains(QStringLiteral("Ghost")));
  }

  // Cancel and Escape in the new transaction's dialog, opened by the
  // Insert key and the popup's "Add", leave nothing behind.
  void addTransactionCancelled() {
    // Each entry pairs a label with the way the dialog is closed. The label also decides how the
    // dialog is opened, and it prefixes any failure report.
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
        {"Insert, Cancel", PressCancel()},
        {"popup, Escape",
         [](QWidget* window) { QTest::keyClick(window->focusWidget(), Qt::Key_Escape); }}};
    for (const auto& [way, act] : ways) {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [act](QWidget* window) {
        // Text is typed into the dialog's fields before closing it, so a dialog that saved on
        // Cancel or Escape would leave a "Ghost" row.
        QTest::keyClicks(qobject_cast<TfrmTransactionsEdit*>(window)->edDescription, "Ghost");
        QTest::keyClicks(qobject_cast<TfrmTransactionsEdit*>(window)->edAmount, "1");
        act(window);
      }));
      // Only the label that starts with "Insert" opens the dialog with the key. The other label
      // opens it through the popup on Salary.
      const bool byKey = QString::fromLatin1(way).startsWith("Insert");
      QVERIFY2(Answered(script,
                        [&] {
                          if (byKey) {
                            Page().grdMain->setFocus();
                            QTest::keyClick(Page().grdMain, Qt::Key_Insert);
                          } else {
                            PopupOnTransaction("Salary", {"Add (Insert Key)"});
                          }
                        }),
               qPrintable(QString::fromLatin1(way) + ": " + script.Report()));
      // The page still lists the same three March rows after each way of closing.
      QCOMPARE(ListedDescriptions(Page()).size(), 3);
    }
    // The category editor left with Cancel keeps the list as it was.
    {
      TModalScript script;
      script
          .Then(WindowStep(QStringLiteral("frmTransactionsEdit"),
                           [](QWidget* window) {
                             auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
                             // The transaction dialog is cancelled only after the category editor
                             // has been answered. In that editor "Hobbies" is added and then the
                             // editor is cancelled.
                             QTest::mouseClick(dialog->btnCategoryManagement, Qt::LeftButton);
                             Press(dialog, QStringLiteral("Cancel"));
                           }))
          .Then(WindowStep(QStringLiteral("frmCategoryManagement"),
                           [](QWidget* window) {
                             Press(window, QStringLiteral("Add"));
                             Press(window, QStringLiteral("Cancel"));
                           }))
          .Then(InputStep(QStringLiteral("Hobbies")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnTranAdd, Qt::LeftButton); }),
               qPrintable(script.Report()));
    }
    // Another change reaches the disk: the cancelled rows did not.
    TModalScript script;
    // Renaming Salary to Wages makes a save that is known to happen. Waiting for it means that
    // anything the cancelled dialogs had written would also be on disk by then.
    script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), Describe("Wages")));
    QVERIFY2(
        Answered(script,
                 [&] { DoubleClickRow(*Page().grdMain, RowShowing(*Page().grdMain, "Salary")); }),
        qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").contains("Wages"); }));
    // Exactly three rows, sorted case-sensitively with "WOOLWORTHS" before "Wages", so no "Ghost"
    // row reached the file.
    QCOMPARE(StoredDescriptions(DataFile(), "Cheque"),
             QStringList({"Fuel", "WOOLWORTHS", "Wages"}));
    QVERIFY(!Stored().Categories().contains("Hobbies"));
    // A category that was already in the list is still there, so the list was kept and not
    // emptied.
    QVERIFY(Stored().Categories().contains("Food - groceries"));
  }

  // Editing by double click, Enter and the popup's "Open"; Escape keeps the row.
  void editTransaction() {
    // This is the same one-step helper as in editAccount, used here for the transaction dialog.
    const auto edit = [&](const std::function<void()>& open, std::function<void(QWidget*)> act) {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), std::move(act)));
      QVERIFY2(Answered(script, open), qPrintable(script.Report()));
    };
    QTableView& grid = *Page().grdMain;
    // Fuel becomes Petrol, Salary becomes Pay and WOOLWORTHS becomes Groceries. The Escape on Pay
    // must keep "Pay".
    edit([&] { DoubleClickRow(grid, RowShowing(grid, "Fuel")); }, Describe("Petrol"));
    edit(
        [&] {
          SelectDescription("Salary");
          QTest::keyClick(&grid, Qt::Key_Return);
        },
        Describe("Pay"));
    edit([&] { PopupOnTransaction("WOOLWORTHS", {"Open/Change (double click)"}); },
         Describe("Groceries"));
    edit([&] { DoubleClickRow(grid, RowShowing(grid, "Pay")); },
         [](QWidget* window) {
           QTest::keyClicks(qobject_cast<TfrmTransactionsEdit*>(window)->edDescription, "XX");
           QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
         });
    // Sorted on disk and listed by date, these come out in the same order: Groceries on 2 March,
    // Pay on 3 March, Petrol on 4 March.
    QVERIFY(WaitFor([&] {
      return StoredDescriptions(DataFile(), "Cheque") ==
             QStringList({"Groceries", "Pay", "Petrol"});
    }));
    QCOMPARE(ListedDescriptions(Page()), QStringList({"Groceries", "Pay", "Petrol"}));
  }

  // The Delete button asks (No keeps, Yes deletes); with Shift held it
  // deletes at once; the popup's Delete asks as well.
  void deleteTransactionByButtonAndPopup() {
    QPushButton* button = Page().btnTransDelete;
    {
      // The row is selected again before each press, so the button acts on Fuel.
      SelectDescription("Fuel");
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("Delete transaction(s)?"), QStringLiteral("No")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(button, Qt::LeftButton); }),
               qPrintable(script.Report()));
      // After No, the page still lists three rows.
      QCOMPARE(ListedDescriptions(Page()).size(), 3);
    }
    {
      SelectDescription("Fuel");
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("Delete transaction(s)?"), QStringLiteral("Yes")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(button, Qt::LeftButton); }),
               qPrintable(script.Report()));
    }
    QVERIFY(WaitFor([&] { return !StoredDescriptions(DataFile(), "Cheque").contains("Fuel"); }));
    {
      SelectDescription("Salary");
      // The script has no steps, so Answered only runs the Shift-click. Whether Salary was removed
      // without a question is judged by the disk afterwards.
      TModalScript script;
      QVERIFY2(
          Answered(script, [&] { QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier); }),
          qPrintable(script.Report()));
    }
    QVERIFY(WaitFor(
        [&] { return StoredDescriptions(DataFile(), "Cheque") == QStringList{"WOOLWORTHS"}; }));
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("Delete transaction(s)?"), QStringLiteral("Yes")));
    // The popup's Delete asks the same question as the button.
    QVERIFY2(Answered(script, [&] { PopupOnTransaction("WOOLWORTHS", {"Delete (Delete Key)"}); }),
             qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").isEmpty(); }));
  }

  // Deleting a payment between two large incomes, or removing it as a
  // duplicate, would carry the later balance past the range: refused with the
  // row named, nothing deleted. A row whose going leaves every balance within
  // the range still goes.
  void deleteThatWouldPassTheBalanceRangeIsRefused() {
    // The running balance by date goes +9e14 on 1 March, then 0 and -9e14 on 5 March, then 0 on 10
    // March and 9e14 on 12 March. Without "Loan", it goes 9e14, 0, 9e14 and then 1.8e15 on 12
    // March, which is past 922,337,203,685,477.58.
    Program_.reset();
    Start([](const std::string& path) {
      WriteAccounts(path, {{"Cheque",
                            {{"01 Mar 2010", "Windfall", 900000000000000.0},
                             {"05 Mar 2010", "Loan", -900000000000000.0},
                             {"05 Mar 2010", "Loan again", -900000000000000.0},
                             {"10 Mar 2010", "Bonus", 900000000000000.0},
                             {"12 Mar 2010", "Prize", 900000000000000.0}}}});
    });
    const QStringList all = {"Bonus", "Loan", "Loan again", "Prize", "Windfall"};
    {
      SelectDescription("Loan");
      TModalScript script;
      // Two messages in turn: the confirming question, then the refusal that says nothing was
      // deleted.
      script.Then(MessageStep(QStringLiteral("Delete transaction(s)?"), QStringLiteral("Yes")))
          .Then(MessageStep(QStringLiteral("Nothing was deleted."), QStringLiteral("OK")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnTransDelete, Qt::LeftButton); }),
               qPrintable(script.Report()));
      // The refusal names the row by date, description and amount, and names the account and the
      // limit it would pass.
      QVERIFY2(script.Messages().back().contains(
                   "Deleting the row 05 Mar 2010, \"Loan\", -900,000,000,000,000.00 would take "
                   "the balance of \"Cheque\" past 922,337,203,685,477.58"),
               qPrintable(script.Messages().back()));
    }
    {
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("Nothing was deleted."), QStringLiteral("OK")));
      QVERIFY2(Answered(script,
                        [&] {
                          // The removal button opens a popup instead of acting at once. The
                          // date-and-amount entry would pair "Loan" with "Loan again", which
                          // brings the same overflow as deleting one of them.
                          QTest::mouseClick(Page().btnRemoveDuups, Qt::LeftButton);
                          QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
                          QVERIFY(ChooseInPopup({"Remove Duplicates by Date and Amount"}));
                        }),
               qPrintable(script.Report()));
      // The text is cut off before the closing quote, so the check passes whichever of the two
      // Loan rows is named.
      QVERIFY2(script.Messages().back().contains("Deleting the row 05 Mar 2010, \"Loan"),
               qPrintable(script.Messages().back()));
    }
    QStringList stored = StoredDescriptions(DataFile(), "Cheque");
    stored.sort();
    // All five rows are still on disk after both refusals.
    QCOMPARE(stored, all);
    QCOMPARE(ListedDescriptions(Page()).size(), 5);
    // Without Prize, the balances run 9e14, 0, -9e14, 0, all within the range, so this deletion
    // goes ahead.
    SelectDescription("Prize");
    TModalScript remove;
    remove.Then(MessageStep(QStringLiteral("Delete transaction(s)?"), QStringLiteral("Yes")));
    QVERIFY2(Answered(remove, [&] { QTest::mouseClick(Page().btnTransDelete, Qt::LeftButton); }),
             qPrintable(remove.Report()));
    QVERIFY(WaitFor([&] { return !StoredDescriptions(DataFile(), "Cheque").contains("Prize"); }));
  }

  // An amount that would carry the account's balance past the range money
  // can hold is refused at Ok with the row named; the dialog stays open and
  // takes a corrected amount. "Duplicate to..." past the range copies nothing.
  void amountPastTheBalanceRangeIsRefused() {
    Program_.reset();
    Start([](const std::string& path) {
      // Cheque starts at -900,000,000,000,000.00. One more row of the same size would take it to
      // -1.8e15, past the range.
      WriteAccounts(path, {{"Cheque", {{"02 Mar 2010", "Loan", -900000000000000.0}}}});
    });
    {
      TModalScript script;
      script
          .Then(WindowStep(QStringLiteral("frmTransactionsEdit"),
                           [](QWidget* window) {
                             auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
                             dialog->edDate->selectAll();
                             QTest::keyClicks(dialog->edDate, "10 Mar 2010");
                             QTest::keyClicks(dialog->edDescription->lineEdit(), "Huge");
                             dialog->edAmount->selectAll();
                             QTest::keyClicks(dialog->edAmount, "-900000000000000");
                             // Ok brings up the refusal, which the second step answers. The dialog
                             // must still be open afterwards so the amount can be corrected.
                             Press(dialog, QStringLiteral("Ok"));
                             QVERIFY(dialog->isVisible());
                             dialog->edAmount->selectAll();
                             // With -12.50, the balance is -900,000,000,000,012.50, which is
                             // within the range, so this Ok closes the dialog.
                             QTest::keyClicks(dialog->edAmount, "-12.50");
                             Press(dialog, QStringLiteral("Ok"));
                           }))
          .Then(MessageStep(QStringLiteral("would take the balance of \"Cheque\" past "
                                           "922,337,203,685,477.58"),
                            QStringLiteral("OK")));
      QVERIFY2(Answered(script, [&] { QTest::mouseClick(Page().btnTranAdd, Qt::LeftButton); }),
               qPrintable(script.Report()));
      // The single message shows that the corrected amount was accepted without a second refusal.
      QCOMPARE(script.Messages().size(), 1);
      QVERIFY2(script.Messages().front().contains(
                   "The row 10 Mar 2010, \"Huge\", -900,000,000,000,000.00"),
               qPrintable(script.Messages().front()));
      QVERIFY(WaitFor([&] { return Stored().Find("Huge").Account == "Cheque"; }));
      // The row keeps its name, Huge, but stores the corrected amount.
      QCOMPARE(Stored().Find("Huge").Amount.toDouble(), -12.5);
    }
    {
      TModalScript duplicate;
      duplicate
          .Then(WindowStep(QStringLiteral("frmDatePicker"),
                           [](QWidget* window) {
                             auto* picker = qobject_cast<TfrmDatePicker*>(window);
                             // A copy of Loan on 25 March would add another -9e14 and take the
                             // balance past the range, so the duplicate is refused.
                             picker->MonthCalendar->setSelectedDate(QDate(2010, 3, 25));
                             Press(picker, QStringLiteral("Ok"));
                           }))
          .Then(MessageStep(QStringLiteral("Nothing was duplicated."), QStringLiteral("OK")));
      QVERIFY2(Answered(duplicate, [&] { PopupOnTransaction("Loan", {"Duplicate to..."}); }),
               qPrintable(duplicate.Report()));
      // The disk still holds only the two rows, and the page lists Loan once.
      QCOMPARE(StoredDescriptions(DataFile(), "Cheque"), QStringList({"Huge", "Loan"}));
      QCOMPARE(ListedDescriptions(Page()).count("Loan"), 1);
    }

    // A current balance whose opening balance could not be held is refused
    // in the account editor, which stays open until Cancel.
    TModalScript account;
    account
        .Then(WindowStep(QStringLiteral("frmAccountEdit"),
                         [](QWidget* window) {
                           auto* dialog = qobject_cast<TfrmAccountEdit*>(window);
                           dialog->edtCurrentBalance->selectAll();
                           // With rows summing to -900,000,000,000,012.50, a current balance of
                           // 9e14 would need an opening balance of about 1.8e15, past the range.
                           QTest::keyClicks(dialog->edtCurrentBalance, "900,000,000,000,000.00");
                           Press(dialog, QStringLiteral("Ok"));
                           QVERIFY(dialog->isVisible());
                           Press(dialog, QStringLiteral("Cancel"));
                         }))
        .Then(MessageStep(QStringLiteral("Enter a smaller balance."), QStringLiteral("OK")));
    // Row 0 of the accounts grid is Cheque, and the double click opens its editor.
    QVERIFY2(Answered(account, [&] { DoubleClickRow(*Page().grdAccounts, 0); }),
             qPrintable(account.Report()));
    TAccount stored;
    // The file is read directly. WriteAccounts never sets a starting balance, so a
    // value-initialised TCurrency shows that the refused balance was not stored.
    stored.LoadFromFile(DataFile().toStdString(), "");
    QCOMPARE(stored.AccountAt(0)->FieldAt(TAccount::fStartingBalance)->AsCurrency(), TCurrency{});
  }

  // Copy then Paste makes a second row through the dialog; "Copy as
  // Transfer Deposit" (offered for transfers only) pastes the positive
  // deposit into the other account.
  void copyAndPaste() {
    Program_.reset();
    Start(TransferFile);
    PopupOnTransaction("Fuel", {"Copy"});
    // The copy is tab-separated. Its first two fields are the row's date and description.
    QCOMPARE(QGuiApplication::clipboard()->text().section('\t', 0, 1),
             QStringLiteral("04 Mar 2010\tFuel"));
    {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), Describe("Fuel again")));
      // Paste opens the transaction dialog filled from the copied row. Only the description is
      // replaced, so the date and amount come from Fuel.
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("WOOLWORTHS", {"Paste"}); }),
               qPrintable(script.Report()));
    }
    QVERIFY(WaitFor([&] { return Stored().Find("Fuel again").Account == "Cheque"; }));
    QCOMPARE(Stored().Find("Fuel again").Amount.toDouble(), -115.49);
    QCOMPARE(Stored().Find("Fuel again").Date, QStringLiteral("04 Mar 2010"));

    RightClickRow(*Page().grdMain, RowShowing(*Page().grdMain, "Fuel"));
    // Fuel is an expense, so its popup has no such entry and ChooseInPopup fails. The popup is
    // then still open and is closed by hand.
    QVERIFY(!ChooseInPopup({"Copy as \"Transfer Deposit\""}));
    OpenPopup()->close();
    PopupOnTransaction("To savings", {"Copy as \"Transfer Deposit\""});
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), Describe("From cheque")));
    QVERIFY2(Answered(script,
                      [&] {
                        // Savings, row 1 of the accounts grid, is made current before pasting, so
                        // the deposit lands in Savings.
                        ClickRow(*Page().grdAccounts, 1);
                        RightClickRow(*Page().grdMain, 0);
                        QVERIFY(ChooseInPopup({"Paste"}));
                      }),
             qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return Stored().Find("From cheque").Account == "Savings"; }));
    // The -200 transfer is pasted as a deposit of +200.
    QCOMPARE(Stored().Find("From cheque").Amount.toDouble(), 200.0);
    QCOMPARE(Stored().Find("From cheque").Type, int(ttDeposit));
    // Cheque holds its three rows plus "Fuel again". Pasting the deposit added nothing to Cheque.
    QCOMPARE(StoredDescriptions(DataFile(), "Cheque").size(), 4);
  }

  // "Assign to..." stores the sub-category (and "no category" clears it);
  // the lock toggles and is stored.
  void assignCategoryAndLock() {
    // The path goes through the "Assign to..." submenu, then "Food", then "groceries". The stored
    // category is "Food - groceries".
    PopupOnTransaction("WOOLWORTHS", {"Assign to...", "Food", "groceries"});
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category == "Food - groceries"; }));
    PopupOnTransaction("Fuel", {"Lock/Unlock Auto Recognition"});
    // The lock is read from the auto-matching lock field. Toggling it on Fuel must leave
    // WOOLWORTHS unlocked.
    QVERIFY(WaitFor([&] { return Stored().Find("Fuel").Locked; }));
    QVERIFY(!Stored().Find("WOOLWORTHS").Locked);
    PopupOnTransaction("Fuel", {"Lock/Unlock Auto Recognition"});
    QVERIFY(WaitFor([&] { return !Stored().Find("Fuel").Locked; }));
    // The last entry of the "Assign to..." menu is taken as the one that clears the category. Its
    // '&' mnemonic markers are removed so the text matches what the popup chooser compares
    // against.
    const QString none = Page().Menus->menuitemAssignto->actions().last()->text().remove('&');
    PopupOnTransaction("WOOLWORTHS", {"Assign to...", none});
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category.isEmpty(); }));
  }

  // "Duplicate to..." copies the row to the date picked, in the same
  // account; Escape in the picker copies nothing.
  void duplicateToDate() {
    {
      TModalScript script;
      // Leaving the picker with Escape must copy nothing. The later count of exactly two Salary
      // rows shows this.
      script.Then(EscapeStep(QStringLiteral("frmDatePicker")));
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("Salary", {"Duplicate to..."}); }),
               qPrintable(script.Report()));
    }
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmDatePicker"), [](QWidget* window) {
      auto* picker = qobject_cast<TfrmDatePicker*>(window);
      // The date is set on the calendar directly, without stepping through days.
      picker->MonthCalendar->setSelectedDate(QDate(2010, 3, 25));
      Press(picker, QStringLiteral("Ok"));
    }));
    QVERIFY2(Answered(script, [&] { PopupOnTransaction("Salary", {"Duplicate to..."}); }),
             qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").count("Salary") == 2; }));
    QStringList dates;
    for (const TStoredRow& row : Stored().Rows("Cheque"))
      if (row.Description == "Salary") dates << row.Date;
    dates.sort();
    // The original 3 March row and its copy on 25 March both exist. The two dates share a month
    // and year, so the string sort puts them in date order.
    QCOMPARE(dates, QStringList({"03 Mar 2010", "25 Mar 2010"}));
    QCOMPARE(ListedDescriptions(Page()).count("Salary"), 2);
  }

  // "Export to..." writes the listed rows as CSV or as the .xls table;
  // Cancel writes nothing.
  void exportListedRows() {
    const QString csv = Program_->PathOf(QStringLiteral("march.csv"));
    // The Excel path has no extension. The written file is read later as "march.xls".
    const QString xls = Program_->PathOf(QStringLiteral("march"));
    {
      TModalScript script;
      script.Then(CancelFileDialogStep());
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("Fuel", {"Export to..."}); }),
               qPrintable(script.Report()));
      // A cancelled export shows no notice.
      QVERIFY(!Page().pnlNotice->isVisible());
    }
    {
      TModalScript script;
      script.Then(FileDialogStep(csv, QStringLiteral("CSV")));
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("Fuel", {"Export to..."}); }),
               qPrintable(script.Report()));
    }
    const QList<QByteArray> lines = ReadBytes(csv).split('\n');
    QCOMPARE(lines.size(), 5);  // heading, three rows, the empty rest after the last CRLF
    // The heading is accepted with or without quotes.
    QVERIFY2(lines[0].startsWith("\"Date\",\"Type\",\"Description\"") ||
                 lines[0].startsWith("Date,Type,Description"),
             lines[0].constData());
    QVERIFY(lines[1].contains("\"WOOLWORTHS\""));
    QVERIFY(lines[3].contains("\"Fuel\"") && lines[3].contains("-115.49"));
    QVERIFY(Page().lblNotice->text().contains("3 transactions exported to"));
    {
      TModalScript script;
      script.Then(FileDialogStep(xls, QStringLiteral("Excel")));
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("Fuel", {"Export to..."}); }),
               qPrintable(script.Report()));
    }
    {
      // The file dialog asks before writing over the earlier export.
      SelectDescription("Fuel");
      // The filter "fuel" matches Fuel regardless of case, so only one row is listed for the next
      // export.
      QTest::keyClicks(Page().edtTransactionsFilter, "fuel");
      TModalScript script;
      script.Then(FileDialogStep(csv, QStringLiteral("CSV")))
          .Then(MessageStep(QStringLiteral("already exists"), QStringLiteral("Yes")));
      QVERIFY2(Answered(script, [&] { PopupOnTransaction("Fuel", {"Export to..."}); }),
               qPrintable(script.Report()));
      // The overwritten file holds the heading and the one filtered row, so it has two line ends.
      QCOMPARE(ReadBytes(csv).count('\n'), 2);
    }
    const QByteArray table = ReadBytes(xls + QStringLiteral(".xls"));
    QVERIFY2(table.contains("<th>Date</th>") && table.contains("<td>Salary</td>"),
             table.constData());
    // One row for the heading and three for the transactions, because the table was written before
    // the filter was set.
    QCOMPARE(table.count("<tr>"), 4);
    // The overwrite replaced march.csv and did not create a third file.
    QCOMPARE(QDir(Program_->Folder()).entryList({"march*"}, QDir::Files),
             QStringList({"march.csv", "march.xls"}));
  }

  // Both "Remove Duplicates" entries: the rows gone on disk, what the
  // messages say, and the warning when nothing is left to remove.
  void removeDuplicates() {
    Program_.reset();
    Start(SeasonsFile);
    const auto remove = [&](const QString& entry, const QString& message) {
      TModalScript script;
      script.Then(MessageStep(message, QStringLiteral("OK")));
      QVERIFY2(Answered(script,
                        [&] {
                          QTest::mouseClick(Page().btnRemoveDuups, Qt::LeftButton);
                          QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
                          QVERIFY(ChooseInPopup({entry}));
                        }),
               qPrintable(entry + ": " + script.Report()));
    };
    const QString byText = QStringLiteral("Remove Duplicates by Date, Description and Amount");
    const QString byAmount = QStringLiteral("Remove Duplicates by Date and Amount");
    // One of the three 5 March rows goes, leaving six rows on disk, two of them with "offee".
    remove(byText, QStringLiteral("1 Duplicate(s) has been removed"));
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").size() == 6; }));
    QCOMPARE(StoredDescriptions(DataFile(), "Cheque").filter("offee", Qt::CaseInsensitive).size(),
             2);
    // A second run by text finds nothing more to remove.
    remove(byText, QStringLiteral("No duplicates found"));
    // The two 5 March rows that remain share their date and amount of -3, so one more goes and
    // five are left.
    remove(byAmount, QStringLiteral("1 Duplicate(s) has been removed"));
    QVERIFY(WaitFor([&] { return StoredDescriptions(DataFile(), "Cheque").size() == 5; }));
    // Only the listed rows take part: February's and April's rows stay.
    QCOMPARE(StoredDescriptions(DataFile(), "Cheque").filter("Rent").size(), 2);
    // The three listed rows are WOOLWORTHS, Fuel and the one 5 March row that remains.
    QCOMPARE(ListedDescriptions(Page()).size(), 3);
  }

  // The month buttons, "Ignore Dates" and the filter decide what is listed.
  void dateRangeAndFilter() {
    Program_.reset();
    Start(SeasonsFile);
    TfrmTransactionViewer& page = Page();
    // The March rows in date order. The three 5 March rows keep the order in which they were
    // written.
    const QStringList march = {"WOOLWORTHS", "Fuel", "Coffee", "coffee ", "Coffee Shop"};
    QCOMPARE(ListedDescriptions(page), march);
    // One month back is February. Its only row is Rent Feb, and the start date moves to 1
    // February.
    QTest::mouseClick(page.btnPreviousMonth, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(page), QStringList{"Rent Feb"});
    QCOMPARE(page.dtpFrom->date(), QDate(2010, 2, 1));
    // Two steps forward from February lead to April.
    QTest::mouseClick(page.btnNextMonth, Qt::LeftButton);
    QTest::mouseClick(page.btnNextMonth, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(page), QStringList{"Rent Apr"});
    // Ignoring dates lists all seven rows and disables month stepping.
    QTest::mouseClick(page.chkIgnoreDates, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(page).size(), 7);
    QVERIFY(!page.btnNextMonth->isEnabled());
    page.edtTransactionsFilter->setFocus();
    // The filter "rent" matches both Rent rows regardless of case.
    QTest::keyClicks(page.edtTransactionsFilter, "rent");
    QCOMPARE(ListedDescriptions(page), QStringList({"Rent Feb", "Rent Apr"}));
    // Dates count again, and the page is still on April, so the filter leaves only Rent Apr.
    QTest::mouseClick(page.chkIgnoreDates, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(page), QStringList{"Rent Apr"});
    // With the filter cleared, April still holds only Rent Apr.
    page.edtTransactionsFilter->clear();
    QCOMPARE(ListedDescriptions(page), QStringList{"Rent Apr"});
    // One month back from April returns to March and its five rows.
    QTest::mouseClick(page.btnPreviousMonth, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(page), march);
  }
};

// The Q_OBJECT class is declared in this .cpp file, so its meta-object code comes from the
// TransactionsJourneyTest.moc include that follows.
TF_JOURNEY_TEST_MAIN(TransactionsJourneyTest)
#include "TransactionsJourneyTest.moc"
