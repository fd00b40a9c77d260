// Undo and redo through the real program: a command on each page, then
// Ctrl+Z (or the notice line's "Undo") puts back what the page shows and
// what the data file on disk holds, and Ctrl+Y / Ctrl+Shift+Z bring the
// change back.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "GuiTestSupport.h"
#include "HouseholdFile.h"
#include "JourneySupport.h"
#include "TransactionJourneySupport.h"
#include "app/Global.h"
#include "gui/app/FrmDatePicker.h"
#include "gui/app/FrmMain.h"
#include "gui/app/NoticeBar.h"
#include "gui/app/SaveScheduler.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/FrmBudgetViewer.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/FrmAccountEdit.h"
#include "gui/workspace/FrmCatergorySelection.h"
#include "gui/workspace/FrmImportSettingsListEdit.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/FrmTransactionsEdit.h"
#include "gui/workspace/TransactionDrag.h"
#include "workspace/UndoHistory.h"

using namespace tf;
using namespace tf::test;

namespace {

// Cheque with a fuel purchase entered twice, Savings empty, and a pattern
// that files WOOLWORTHS under groceries.
void CommandsFile(const std::string& path) {
  // Four Cheque rows and one pattern give each command in CommandCases something to act on. The
  // two identical Fuel rows (04 Mar 2010, -115.49) give "Remove 1 duplicate". WOOLWORTHS has no
  // category but matches the pattern, so a recognition run files exactly one row. Savings starts
  // empty, so a drop onto it adds one row.
  WriteAccounts(path,
                {{"Cheque",
                  {{"02 Mar 2010", "WOOLWORTHS", -84.99},
                   {"03 Mar 2010", "Salary", 850.0},
                   {"04 Mar 2010", "Fuel", -115.49},
                   {"04 Mar 2010", "Fuel", -115.49}}},
                 {"Savings", {}}},
                {{"WOOLWORTHS", "Food - groceries"}});
}

// The root's own categories as the data file on disk holds them.
QString StoredCustomCategories(const QString& dataFile) {
  // A fresh root is loaded straight from the data file, so the result shows what was saved, not
  // what the running program holds in memory.
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  // The list field comes back as one string, so Seen compares the whole set of the user's
  // categories as a single line.
  return QString::fromStdString(root.ListFieldAt(TAccount::lfCustomCategories)->AsString());
}

// The budget page's month as its picker and the step names show it.
QString BudgetMonth() {
  // The English locale keeps the month name independent of the machine's locale, so March 2010
  // reads "Mar 2010" in any test run.
  return QLocale(QLocale::English).toString(MonthStart(0), QStringLiteral("MMM yyyy"));
}

// A key pressed in the main window, which takes it back from a closed dialog first.
void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  // The wait matters because a shortcut only fires in the active window. If it times out, QVERIFY
  // fails the test but returns only from Key, and the caller goes on.
  target->window()->activateWindow();
  QVERIFY(WaitFor([&] { return target->window()->isActiveWindow(); }));
  // Focus decides which widget the shortcut starts from, so callers pass the grid that should take
  // the key. The default modifier makes Key(w, Qt::Key_Z) a Ctrl+Z.
  target->setFocus();
  QTest::keyClick(target, key, modifiers);
}

}  // namespace

// Each test starts a fresh program on a data file written for it, drives it with clicks and keys,
// and checks the text of the notice line, the grids and the saved file.
class UndoJourneyTest : public QObject {
  Q_OBJECT

 private:
  // Start replaces the program, and cleanup resets it after each test, so no test sees another
  // test's file or window.
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmMain& Window() const { return Program_->Window(); }
  // The transactions tab, whose grids most commands here act on and whose Ctrl+Z and Ctrl+Y the
  // tests press.
  TfrmTransactionViewer& Page() const {
    return *qobject_cast<TfrmTransactionViewer*>(Window().Page(TfrmMain::tabTransactions));
  }
  // A new TStoredFile is built on each call, so each check inside WaitFor looks at the file as it
  // is at that moment.
  TStoredFile Stored() const { return TStoredFile(Program_->DataFile()); }
  QStringList Cheque() const { return Stored().Descriptions(QStringLiteral("Cheque")); }
  // The main window's notice line, which names the last command or the undo or redo just done.
  QString Notice() const { return Window().pnlNotice->lblNotice->text(); }

  // fill writes the data file before the program starts. A failed QVERIFY here returns only from
  // Start, so the test that called it still runs on.
  void Start(const std::function<void(const std::string&)>& fill) {
    Program_ = std::make_unique<TJourneyProgram>(fill);
    QVERIFY(Program_->Start());
    Window().activateWindow();
    QVERIFY(WaitFor([&] { return Window().isActiveWindow(); }));
  }

  // The row is selected first, because the Delete key acts on the selection.
  void DeleteRow(const QString& description) {
    const int row = RowShowing(*Page().grdMain, description);
    QVERIFY2(row >= 0, qPrintable(description));
    ClickRow(*Page().grdMain, row);
    // The script is armed before the key press, because the confirmation opens during that press
    // and is answered "Yes" while it is open.
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("Yes")));
    QTest::keyClick(Page().grdMain, Qt::Key_Delete);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

  // Rows the transaction grid's model holds, meaning what the page lists, as opposed to what the
  // file stores.
  int Listed() const { return Page().grdMain->model()->rowCount(); }

  // What the data file on disk holds (rows, patterns, the user's own
  // categories) and every cell the accounts and transactions grids show:
  // the same after Undo as before the command, after Redo as after it.
  QStringList Seen() const {
    // The stored rows are read once here, so the file part of the result comes from a single read.
    const TStoredFile stored = Stored();
    QStringList file;
    for (const TStoredRow& row : stored.Rows())
      file << QStringList({row.Account, row.Date, row.Description, row.Category, row.Amount,
                           row.Locked ? QStringLiteral("locked") : QString()})
                  .join(QLatin1Char('|'));
    // The order on disk is the store's; the user sees the grid's, below.
    file.sort();
    // Patterns and the user's categories are added after the sort, so they keep their own order. A
    // change to either makes the whole list differ.
    file << stored.Patterns() << StoredCustomCategories(Program_->DataFile());
    // Cells are taken in the grids' display order, so a row put back in a different place or with
    // a different value makes the snapshot differ.
    for (const QTableView* view : {Page().grdAccounts, Page().grdMain}) {
      const QAbstractItemModel& grid = *view->model();
      for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column)
          cells << grid.index(row, column).data().toString();
        file << cells.join(QLatin1Char('|'));
      }
    }
    return file;
  }

  // A command of the transactions page or one of its dialogs, and the name
  // its undo step shows.
  struct TCommandCase {
    // The name of the data row in the test output.
    const char* Name;
    // The notice text for the command without its full stop. The test adds the stop and builds
    // "Undone: ..." and "Redone: ..." from it.
    QString Step;
    // Drives the command through the interface. It may fail inside its own helpers, so the test
    // checks currentTestFailed after it.
    std::function<void(UndoJourneyTest&)> Run;
  };

  // act opens the modal that the script answers. The wait reports which step of the script did not
  // run.
  static void Answer(TModalScript& script, const std::function<void()>& act) {
    act();
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

  // Built once in a function-local static. The data rows store indexes into it, so its order and
  // the data function must agree.
  static const std::vector<TCommandCase>& CommandCases() {
    static const std::vector<TCommandCase> cases = {
        {"edit a transaction", QStringLiteral("Edit transaction Woolies"),
         [](UndoJourneyTest& test) {
           // Return on the selected WOOLWORTHS row opens the edit dialog. The new description
           // "Woolies" is what names the step.
           QTableView& grid = *test.Page().grdMain;
           ClickRow(grid, RowShowing(grid, QStringLiteral("WOOLWORTHS")));
           TModalScript script;
           script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [](QWidget* window) {
             auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
             dialog->edDescription->lineEdit()->selectAll();
             QTest::keyClicks(dialog->edDescription->lineEdit(), QStringLiteral("Woolies"));
             Press(dialog, QStringLiteral("Ok"));
           }));
           Answer(script, [&] { QTest::keyClick(&grid, Qt::Key_Return); });
         }},
        {"paste a transaction", QStringLiteral("Paste transaction Fuel again"),
         [](UndoJourneyTest& test) {
           QTableView& grid = *test.Page().grdMain;
           // Opens the row's context menu and picks one entry.
           const auto popup = [&](const QString& text, const QString& entry) {
             RightClickRow(grid, RowShowing(grid, text));
             QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
             QVERIFY(ChooseInPopup({entry}));
           };
           // Copy opens no dialog, so it runs before the script is armed. Paste on Fuel opens the
           // edit dialog, where the description becomes "Fuel again".
           popup(QStringLiteral("Salary"), QStringLiteral("Copy"));
           TModalScript script;
           script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [](QWidget* window) {
             auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
             dialog->edDescription->lineEdit()->selectAll();
             QTest::keyClicks(dialog->edDescription->lineEdit(), QStringLiteral("Fuel again"));
             Press(dialog, QStringLiteral("Ok"));
           }));
           Answer(script, [&] { popup(QStringLiteral("Fuel"), QStringLiteral("Paste")); });
         }},
        {"duplicate to a date", QStringLiteral("Duplicate 1 transaction to 25 Mar 2010"),
         [](UndoJourneyTest& test) {
           // The picker's date, 25 March 2010, goes into the step name "Duplicate 1 transaction to
           // 25 Mar 2010".
           QTableView& grid = *test.Page().grdMain;
           TModalScript script;
           script.Then(WindowStep(QStringLiteral("frmDatePicker"), [](QWidget* window) {
             auto* picker = qobject_cast<TfrmDatePicker*>(window);
             picker->MonthCalendar->setSelectedDate(QDate(2010, 3, 25));
             Press(picker, QStringLiteral("Ok"));
           }));
           // Choosing "Duplicate to..." on Salary opens the date picker, so the choice runs inside
           // Answer.
           Answer(script, [&] {
             RightClickRow(grid, RowShowing(grid, QStringLiteral("Salary")));
             QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
             QVERIFY(ChooseInPopup({QStringLiteral("Duplicate to...")}));
           });
         }},
        {"drop on another account", QStringLiteral("Copy 1 transaction to Savings"),
         [](UndoJourneyTest& test) {
           // The selected Fuel row is what the page's drag turns into mime data.
           QTableView& grid = *test.Page().grdMain;
           QTableView& accounts = *test.Page().grdAccounts;
           ClickRow(grid, RowShowing(grid, QStringLiteral("Fuel")));
           const std::unique_ptr<QMimeData> data(test.Page().Drag->NewMimeData());
           const QPoint savings =
               CellCentre(accounts, RowShowing(accounts, QStringLiteral("Savings"), 0));
           // Enter, move and drop are sent straight to the accounts viewport at the centre of the
           // Savings cell, in the order a real drag sends them, so no platform drag loop runs.
           QDragEnterEvent enter(savings, Qt::CopyAction, data.get(), Qt::LeftButton, {});
           QApplication::sendEvent(accounts.viewport(), &enter);
           QDragMoveEvent move(savings, Qt::CopyAction, data.get(), Qt::LeftButton, {});
           QApplication::sendEvent(accounts.viewport(), &move);
           QDropEvent drop(QPointF(savings), Qt::CopyAction, data.get(), Qt::LeftButton, {});
           QApplication::sendEvent(accounts.viewport(), &drop);
           // An accepted copy drop onto Savings is the command under test. A refused drop would
           // leave nothing to undo.
           QVERIFY(drop.isAccepted());
         }},
        {"opening balance", QStringLiteral("Edit account Cheque"),
         [](UndoJourneyTest& test) {
           // Return on the selected account opens the account dialog. Its step is named after the
           // account, "Edit account Cheque".
           QTableView& accounts = *test.Page().grdAccounts;
           ClickRow(accounts, RowShowing(accounts, QStringLiteral("Cheque"), 0));
           TModalScript script;
           script.Then(WindowStep(QStringLiteral("frmAccountEdit"), [](QWidget* window) {
             auto* dialog = qobject_cast<TfrmAccountEdit*>(window);
             // Focus and selectAll make the typed "100" replace the current balance. Return then
             // accepts the dialog.
             dialog->edtCurrentBalance->setFocus();
             dialog->edtCurrentBalance->selectAll();
             QTest::keyClicks(dialog->edtCurrentBalance, QStringLiteral("100"));
             QTest::keyClick(dialog, Qt::Key_Return);
           }));
           Answer(script, [&] { QTest::keyClick(&accounts, Qt::Key_Return); });
         }},
        {"lock a row", QStringLiteral("Lock 1 row"),
         [](UndoJourneyTest& test) {
           // The menu entry toggles the lock, and Salary starts unlocked, so one row becomes
           // locked. Seen shows this as the row's last field.
           QTableView& grid = *test.Page().grdMain;
           RightClickRow(grid, RowShowing(grid, QStringLiteral("Salary")));
           QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
           QVERIFY(ChooseInPopup({QStringLiteral("Lock/Unlock Auto Recognition")}));
         }},
        {"recognition run", QStringLiteral("Recognise 1 transaction"),
         [](UndoJourneyTest& test) {
           // With the WOOLWORTHS pattern and the uncategorised WOOLWORTHS row, the run files
           // exactly one transaction.
           QTest::mouseClick(test.Page().btnRecogniseTransactions, Qt::LeftButton);
         }},
        {"remove duplicates", QStringLiteral("Remove 1 duplicate"),
         [](UndoJourneyTest& test) {
           // The button opens a menu of ways to match duplicates. Matching by date, description
           // and amount finds the second Fuel row, and the result message is answered OK.
           TModalScript script;
           script.Then(MessageStep(QStringLiteral("1 Duplicate(s) has been removed"),
                                   QStringLiteral("OK")));
           Answer(script, [&] {
             QTest::mouseClick(test.Page().btnRemoveDuups, Qt::LeftButton);
             QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
             QVERIFY(ChooseInPopup(
                 {QStringLiteral("Remove Duplicates by Date, Description and Amount")}));
           });
         }},
        {"patterns dialog", QStringLiteral("Delete pattern WOOLWORTHS(Contains)"),
         [](UndoJourneyTest& test) {
           TModalScript script;
           // The steps run in order: the list dialog, then the confirmation that its Delete press
           // raises before Close is pressed.
           script
               .Then(WindowStep(QStringLiteral("frmImportSettingsListEdit"),
                                [](QWidget* window) {
                                  auto* list = qobject_cast<TfrmImportSettingsListEdit*>(window);
                                  ClickRow(*list->grdMain,
                                           RowShowing(*list->grdMain, "WOOLWORTHS", 0));
                                  Press(list, QStringLiteral("Delete"));
                                  Press(list, QStringLiteral("Close"));
                                }))
               .Then(
                   MessageStep(QStringLiteral("Delete pattern(WOOLWORTHS"), QStringLiteral("Yes")));
           Answer(script,
                  [&] { QTest::mouseClick(test.Page().btnRecogniseManagement, Qt::LeftButton); });
         }},
        {"categories dialog", QStringLiteral("Edit categories"),
         [](UndoJourneyTest& test) {
           // More settings opens frmSettings. "Manage Categories" opens the category dialog, whose
           // Add asks for a name through the input step "Pets" before Ok.
           TModalScript script;
           script
               .Then(WindowStep(QStringLiteral("frmSettings"),
                                [](QWidget* window) {
                                  Press(window, QStringLiteral("Manage Categories"));
                                  Press(window, QStringLiteral("Close"));
                                }))
               .Then(WindowStep(QStringLiteral("frmCategoryManagement"),
                                [](QWidget* window) {
                                  QTest::mouseClick(ButtonByCaption(window, QStringLiteral("Add")),
                                                    Qt::LeftButton);
                                  Press(window, QStringLiteral("Ok"));
                                }))
               .Then(InputStep(QStringLiteral("Pets")));
           Answer(script,
                  [&] { QTest::mouseClick(test.Window().btnMoreSettings, Qt::LeftButton); });
         }},
    };
    return cases;
  }

 private slots:
  // The program closes after every test, pass or fail, before the next test writes its own file.
  void cleanup() { Program_.reset(); }

  // Each data row carries the index of its case, named by that case's Name.
  void commandIsUndoneAndRedone_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < CommandCases().size(); ++i)
      QTest::newRow(CommandCases()[i].Name) << static_cast<int>(i);
  }

  // Each command of the transactions page and its dialogs is one named
  // step: the notice line offers its Undo by name, Ctrl+Z puts back the
  // file on disk and the grid, Ctrl+Y brings the command's result back.
  void commandIsUndoneAndRedone() {
    QFETCH(int, index);
    const TCommandCase& command = CommandCases()[static_cast<std::size_t>(index)];
    Start(CommandsFile);
    const QStringList before = Seen();
    command.Run(*this);
    // A failed QVERIFY inside Run only returns from Run's own helper, so the test stops here and
    // does not go on to undo a command that never ran.
    if (QTest::currentTestFailed()) return;
    // The notice ends with a full stop, so "Lock 1 row" is offered as "Lock 1 row.".
    const QString offered = command.Step + QLatin1Char('.');
    // The wait needs both conditions: the save and the notice may come after Run returns, and an
    // unchanged snapshot would mean the command did nothing.
    QVERIFY2(WaitFor([&] { return Seen() != before && Notice() == offered; }),
             qPrintable(Notice()));
    QCOMPARE(Window().pnlNotice->btnAction->text(), QStringLiteral("Undo"));
    const QStringList after = Seen();

    // Ctrl+Z must bring back the snapshot taken before Run, both the file and the cells of both
    // grids.
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY2(WaitFor([&] { return Seen() == before; }), qPrintable(Seen().join('\n')));
    QCOMPARE(Notice(), QStringLiteral("Undone: %1.").arg(command.Step));
    // Ctrl+Y must bring back the snapshot taken after the command, not just a similar one.
    Key(Page().grdMain, Qt::Key_Y);
    QVERIFY2(WaitFor([&] { return Seen() == after; }), qPrintable(Seen().join('\n')));
    QCOMPARE(Notice(), QStringLiteral("Redone: %1.").arg(command.Step));
  }

  // Delete by key, Ctrl+Z, Ctrl+Y: grid and file follow each time; a new
  // change after an undo leaves nothing to redo.
  void deleteIsUndoneAndRedone() {
    // This file's Cheque holds Fuel, Salary and WOOLWORTHS, as the checks below show.
    Start(ChequeAndSavingsFile);
    DeleteRow(QStringLiteral("Fuel"));
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Salary", "WOOLWORTHS"}); }));
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Fuel", "Salary", "WOOLWORTHS"}); }));
    QCOMPARE(Listed(), 3);
    QCOMPARE(Notice(), QStringLiteral("Undone: Delete 1 transaction."));
    QVERIFY(Window().pnlNotice->btnAction->isVisible());
    // After an undo, the notice button offers Redo in place of Undo.
    QCOMPARE(Window().pnlNotice->btnAction->text(), QStringLiteral("Redo"));

    Key(Page().grdMain, Qt::Key_Y);
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Salary", "WOOLWORTHS"}); }));
    QCOMPARE(Listed(), 2);
    QCOMPARE(Notice(), QStringLiteral("Redone: Delete 1 transaction."));

    // Undo first, so the next delete happens while a redo is pending.
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    DeleteRow(QStringLiteral("Salary"));
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Fuel", "WOOLWORTHS"}); }));
    // The Salary delete cleared the pending redo, so Ctrl+Y leaves the file as it is.
    Key(Page().grdMain, Qt::Key_Y);
    QCOMPARE(Notice(), QStringLiteral("Nothing to redo."));
    QCOMPARE(Cheque(), QStringList({"Fuel", "WOOLWORTHS"}));
    // The undone delete of Fuel is gone; Undo takes back the newest change.
    Key(Page().grdMain, Qt::Key_Z);
    // Undo takes back the Salary delete, giving three rows again.
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
  }

  // "Assign to..." is one named step; undone, the category is gone from
  // the grid and the file.
  void assignIsUndone() {
    Start(ChequeAndSavingsFile);
    const int row = RowShowing(*Page().grdMain, QStringLiteral("WOOLWORTHS"));
    RightClickRow(*Page().grdMain, row);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    // The menu path walks "Assign to...", then the category, then the subcategory. The category is
    // stored as "Food - groceries".
    QVERIFY(ChooseInPopup({"Assign to...", "Food", "groceries"}));
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category == "Food - groceries"; }));
    QCOMPARE(Notice(), QStringLiteral("Assign 1 row to Food - groceries."));
    Key(Page().grdMain, Qt::Key_Z);
    // After the undo, WOOLWORTHS has no category in the file.
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category.isEmpty(); }));
    QVERIFY(!Page()
                 .grdMain->model()
                 ->match(Page().grdMain->model()->index(0, 0), Qt::DisplayRole,
                         QStringLiteral("Food - groceries"), 1, Qt::MatchRecursive)
                 .size());
    // Ctrl+Shift+Z is the second redo shortcut, and it brings the category back.
    Key(Page().grdMain, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category == "Food - groceries"; }));
  }

  // An import is one step whatever its size; the notice line's "Undo"
  // takes it back and says that the statement file stays.
  void importIsUndoneAsOneStep() {
    Start(ChequeAndSavingsFile);
    const QString statement = Program_->PathOf(QStringLiteral("statement.csv"));
    // The two imported rows take Cheque from three rows to five.
    ImportTwoOwnRows(statement, Page());
    QVERIFY(WaitFor([&] { return Cheque().size() == 5; }));
    QCOMPARE(Notice(), QStringLiteral("Import 2 rows into Cheque. Undoing it does not delete the "
                                      "statement file."));
    // The Undo button on the notice line does the same as Ctrl+Z.
    Press(Window().pnlNotice, QStringLiteral("Undo"));
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Fuel", "Salary", "WOOLWORTHS"}); }));
    QCOMPARE(Listed(), 3);
    QCOMPARE(Notice(), QStringLiteral("Undone: Import 2 rows into Cheque."));
    // The undo removes rows only. The statement file is still on disk.
    QVERIFY(QFile::exists(statement));
    Press(Window().pnlNotice, QStringLiteral("Redo"));
    QVERIFY(WaitFor([&] { return Cheque().size() == 5; }));
    QCOMPARE(Listed(), 5);
  }

  // Undo takes the page's import notice with it, and the dates its "Show
  // Rows" moved to, which would list nothing now and come back at the next
  // start; Redo brings the rows, not the notice. An import undone before
  // its notice was used leaves no button to rows that are gone.
  void undoTakesTheImportNoticeAndItsDatesBack() {
    Start(ChequeAndSavingsFile);
    const QString statement = Program_->PathOf(QStringLiteral("bank.ofx"));
    // Two rows dated 6 and 8 March 2010, plus a ledger balance that the page's own notice reports
    // as differing from the bank.
    WriteBytes(statement,
               "<OFX><BANKTRANLIST>"
               "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20100306<TRNAMT>-20.00<NAME>PHARMACY</STMTTRN>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100308<TRNAMT>5.00<NAME>INTEREST</STMTTRN>"
               "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00<DTASOF>20100308</LEDGERBAL></OFX>\n");
    const auto import = [&] {
      // A file dialog picks the statement, then the import dialog's button, named after the row
      // count, confirms it.
      TModalScript script;
      script.Then(FileDialogStep(statement, QStringLiteral("OFX Format")))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* dialog) {
            Press(dialog, QStringLiteral("Import 2 transactions"));
          }));
      QTest::mouseClick(Page().btnImport, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
      QVERIFY(WaitFor([&] { return Cheque().size() == 5; }));
      QVERIFY2(Page().lblNotice->text().contains(QStringLiteral("Differs from the bank")),
               qPrintable(Page().lblNotice->text()));
    };
    // The March 2010 range that the page shows before any import, and that the undo must restore.
    const TDateRange march{EncodeDate(2010, 3, 1), EncodeDate(2010, 3, 31)};
    // Reads the saved start and end dates from disk, to show what the next start would use.
    const auto storedRange = [&] {
      TAccount root(nullptr, TBoneKind::List);
      root.LoadFromFile(Program_->DataFile().toStdString(), "");
      return root.ListFieldAt(TAccount::lfStartDate)->AsString() + " to " +
             root.ListFieldAt(TAccount::lfEndDate)->AsString();
    };

    import();
    // Show Rows moves the page's range to start at the first imported row, 6 March 2010.
    Press(Page().pnlNotice, QStringLiteral("Show Rows"));
    QCOMPARE(Page().DateRange().From, EncodeDate(2010, 3, 6));
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    QVERIFY(!Page().pnlNotice->isVisible());
    QCOMPARE(Notice(), QStringLiteral("Undone: Import 2 rows into Cheque."));
    // The undo puts back both ends of the range, not just the start.
    QCOMPARE(Page().DateRange().From, march.From);
    QCOMPARE(Page().DateRange().To, march.To);
    QCOMPARE(Listed(), 3);
    // The saved range goes back too, so the next start opens on March 2010.
    QVERIFY(WaitFor([&] { return storedRange() == "01 Mar 2010 to 31 Mar 2010"; }));
    Key(Page().grdMain, Qt::Key_Y);
    QVERIFY(WaitFor([&] { return Cheque().size() == 5; }));
    // Redo brings back the rows but not the page's import notice.
    QVERIFY(!Page().pnlNotice->isVisible());
    QCOMPARE(Notice(), QStringLiteral("Redone: Import 2 rows into Cheque."));
    QCOMPARE(Listed(), 5);

    // Undone at once: no notice, no button left to show the gone rows.
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    import();
    // Right after the import, the button to the statement rows is shown.
    QVERIFY(Page().btnShowStatementRows->isVisible());
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    QVERIFY(!Page().pnlNotice->isVisible());
    QVERIFY(!Page().btnShowStatementRows->isVisible());

    // The next start shows the month as it was.
    Program_->Stop();
    QVERIFY(Program_->Start());
    QCOMPARE(Page().DateRange().From, march.From);
    QCOMPARE(Page().DateRange().To, march.To);
  }

  // A transaction added through its dialog is a named step; undone, it
  // leaves the grid and the file.
  void addedTransactionIsUndone() {
    Start(ChequeAndSavingsFile);
    {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [](QWidget* window) {
        auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
        dialog->edDescription->lineEdit()->selectAll();
        QTest::keyClicks(dialog->edDescription->lineEdit(), QStringLiteral("Coffee"));
        Press(dialog, QStringLiteral("Ok"));
      }));
      // The add dialog's description is selected first, so "Coffee" replaces any text already
      // there.
      QTest::mouseClick(Page().btnTranAdd, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QVERIFY(WaitFor([&] { return Cheque().contains(QStringLiteral("Coffee")); }));
    QCOMPARE(Notice(), QStringLiteral("Add transaction Coffee."));
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque() == QStringList({"Fuel", "Salary", "WOOLWORTHS"}); }));
    QCOMPARE(Notice(), QStringLiteral("Undone: Add transaction Coffee."));
  }

  // A dialog left with Cancel is no step and brings no notice: Ctrl+Z then
  // takes back the command before it.
  void cancelledDialogIsNoStep() {
    Start(ChequeAndSavingsFile);
    DeleteRow(QStringLiteral("Fuel"));
    QVERIFY(WaitFor([&] { return Cheque().size() == 2; }));
    const QString deleted = QStringLiteral("Delete 1 transaction.");
    QCOMPARE(Notice(), deleted);
    ClickRow(*Page().grdMain, RowShowing(*Page().grdMain, QStringLiteral("WOOLWORTHS")));
    // Return opens the dialog on the selected row and Insert opens it for a new row. Each is left
    // with Cancel, and the notice must still name the delete.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Insert}) {
      TModalScript script;
      script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [](QWidget* window) {
        auto* dialog = qobject_cast<TfrmTransactionsEdit*>(window);
        QTest::keyClicks(dialog->edDescription->lineEdit(), QStringLiteral("Never"));
        Press(dialog, QStringLiteral("Cancel"));
      }));
      QTest::keyClick(Page().grdMain, key);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
      QCOMPARE(Notice(), deleted);
    }
    // No step was added by the cancelled dialogs, so Ctrl+Z undoes the delete of Fuel.
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    QCOMPARE(Notice(), QStringLiteral("Undone: Delete 1 transaction."));
  }

  // A deleted account comes back, selected again in the accounts grid.
  void deletedAccountComesBack() {
    Start(ChequeAndSavingsFile);
    {
      TModalScript script;
      // The message is matched by its text naming Cheque and answered Yes.
      script.Then(MessageStep(QStringLiteral("Delete account(Cheque)?"), QStringLiteral("Yes")));
      QTest::mouseClick(Page().btnDeleteAccount, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QVERIFY(WaitFor([&] { return Stored().AccountNames() == QStringList{"Savings"}; }));
    // Ctrl+Z is sent from the accounts grid, so the shortcut works from there too.
    Key(Page().grdAccounts, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Stored().AccountNames() == QStringList({"Cheque", "Savings"}); }));
    QCOMPARE(Page().grdAccounts->model()->rowCount(), 2);
    QCOMPARE(Notice(), QStringLiteral("Undone: Delete account Cheque."));
    // The account comes back with all three of its transactions.
    QCOMPARE(Cheque().size(), 3);
  }

  // The budget page: "New Budget", then an amount typed in its Budgeted
  // cell, each a named step. Undone, the amount goes back to nothing and
  // then the month empties, on the page and on disk; redone, both return.
  void budgetCommandIsUndone() {
    Start(HouseholdFile);
    QTabBar& tabs = *Window().tcMain;
    // The tab is clicked at the centre of its rectangle, as a user would click it.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(TfrmMain::tabBudgets).center());
    auto& budgets = *qobject_cast<TfrmBudgetViewer*>(Window().Page(TfrmMain::tabBudgets));
    // Month is null until the page has a month to show, and the grid needs one.
    QVERIFY(WaitFor([&] { return budgets.isVisible() && budgets.Month() != nullptr; }));
    // The budget saved for the current month, as a list of strings.
    const auto stored = [&] { return StoredBudget(Program_->DataFile(), MonthStart(0)); };
    QTest::mouseClick(budgets.findChild<QPushButton*>(QStringLiteral("btnCreateBudget")),
                      Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("New Budget")}));
    // This household file gives four entries in a new budget.
    QVERIFY(WaitFor([&] { return stored().size() == 4; }));
    QCOMPARE(Notice(), QStringLiteral("Create budget for %1.").arg(BudgetMonth()));
    auto* grid = budgets.findChild<QTableView*>(QStringLiteral("grdMain"));
    const int listed = grid->model()->rowCount();

    const QString groceries = QStringLiteral("Food - Groceries");
    const auto budgeted = [&] {
      for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, TBudgetGridModel::colCategory).data() == groceries)
          return grid->model()->index(row, TBudgetGridModel::colBudgeted).data().toString();
      return QString();
    };
    const QStringList created = stored();
    // The expected file after typing: the groceries entry goes from "Food - Groceries=0" to "Food
    // - Groceries=250", and all other entries stay the same.
    const QStringList typed = QStringList(created).replaceInStrings(
        QStringLiteral("Food - Groceries=0"), QStringLiteral("Food - Groceries=250"));
    // The Budgeted editor opens on its own as the cell becomes current.
    QLineEdit* editor = nullptr;
    // The current cell moves to the category column and then to Budgeted. That change makes
    // Budgeted current and opens its editor, and the wait returns once the editor is visible.
    const auto openEditor = [&] {
      for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, TBudgetGridModel::colCategory).data() == groceries) {
          grid->setCurrentIndex(grid->model()->index(row, TBudgetGridModel::colCategory));
          grid->setCurrentIndex(grid->model()->index(row, TBudgetGridModel::colBudgeted));
        }
      return WaitFor([&] {
        editor = budgets.findChild<QLineEdit*>(QStringLiteral("edtBudgeted"));
        return editor != nullptr && editor->isVisible();
      });
    };
    QVERIFY(openEditor());
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("250"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(WaitFor([&] { return stored() == typed; }));
    QCOMPARE(Notice(),
             QStringLiteral("Budget for %1: Food - Groceries 250.00.").arg(BudgetMonth()));

    Key(grid, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return stored() == created; }));
    // The grid shows the undone amount as 0.00, matching the file.
    QCOMPARE(budgeted(), QStringLiteral("0.00"));
    Key(grid, Qt::Key_Y);
    QVERIFY(WaitFor([&] { return stored() == typed; }));
    QCOMPARE(budgeted(), QStringLiteral("250.00"));

    // With nothing typed in the editor that opened on its own, Ctrl+Z is
    // still the window's Undo.
    QVERIFY(openEditor());
    editor->setFocus();
    // Nothing has been typed in this editor, so the shortcut goes to the window's Undo and removes
    // the 250.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(WaitFor([&] { return stored() == created; }));
    // A second undo removes the budget itself: the file has no entries and the grid lists fewer
    // rows.
    Key(grid, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return stored().isEmpty(); }));
    QVERIFY(grid->model()->rowCount() < listed);
    // Redo brings back the created budget with the same number of rows.
    Key(grid, Qt::Key_Y);
    QVERIFY(WaitFor([&] { return stored() == created; }));
    QCOMPARE(grid->model()->rowCount(), listed);

    // "Add new budget item" by the Menu key, named after its category.
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmCatergorySelection"), [](QWidget* window) {
      auto* dialog = qobject_cast<TfrmCatergorySelection*>(window);
      dialog->edCategory->setFocus();
      dialog->edCategory->lineEdit()->selectAll();
      QTest::keyClicks(dialog->edCategory->lineEdit(), QStringLiteral("Home"));
      dialog->cbxSubCategory->setFocus();
      dialog->cbxSubCategory->lineEdit()->selectAll();
      QTest::keyClicks(dialog->cbxSubCategory->lineEdit(), QStringLiteral("Power"));
      Press(dialog, QStringLiteral("Ok"));
    }));
    // The editor is opened first so the grid has a current row. Focus then goes back to the grid,
    // so the Menu key opens the grid's context menu.
    QVERIFY(openEditor());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Menu);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("Add new budget item")}));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    // Adding the item adds exactly one entry to the saved budget.
    QVERIFY(WaitFor([&] { return stored().size() == created.size() + 1; }));
    QCOMPARE(Notice(), QStringLiteral("Budget for %1: add Home - Power.").arg(BudgetMonth()));
    // Undo removes the item, leaving the budget as created and the row count as before.
    Key(grid, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return stored() == created; }));
    QCOMPARE(grid->model()->rowCount(), listed);
  }

  // Changing the password is no step: Undo takes back the change before it.
  void passwordIsNotUndone() {
    Start(ChequeAndSavingsFile);
    DeleteRow(QStringLiteral("Fuel"));
    QVERIFY(WaitFor([&] { return Cheque().size() == 2; }));
    // The password is set through Global, not through a dialog. The next undo must leave it in
    // place.
    Global().SetUpPassword({"secret", false, false});
    // The save runs before Ctrl+Z, so the undo comes after a save that already holds the new
    // password.
    Window().Saver().SaveNow();
    Key(Page().grdMain, Qt::Key_Z);
    QVERIFY(WaitFor([&] { return Cheque().size() == 3; }));
    // The rows come back, but the password stays as set.
    QCOMPARE(QString::fromStdString(Global().Password()), QStringLiteral("secret"));
  }
};

TF_JOURNEY_TEST_MAIN(UndoJourneyTest)
#include "UndoJourneyTest.moc"
