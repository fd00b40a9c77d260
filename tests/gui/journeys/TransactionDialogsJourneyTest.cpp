// Journeys through the import and recognition commands of the "Accounts /
// Transactions" page in the real program: the file dialog, the import
// dialog's preview, the column mapping of another bank's CSV file, the
// notice after an import, and the patterns with their list editor; each
// checks what reached the data file on disk.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "TransactionJourneySupport.h"
#include "app/Global.h"
#include "gui/app/FrmMain.h"
#include "gui/workspace/FrmCsvMapping.h"
#include "gui/workspace/FrmImportSettingsEdit.h"
#include "gui/workspace/FrmImportSettingsListEdit.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/FrmTransactionViewer.h"

using namespace tf;
using namespace tf::test;

namespace {

const QString kStandard = QStringLiteral("Tallyfold Standard");

// "Cheque" with three March 2010 rows, "Savings" with none, and a pattern
// that files Woolworths under groceries.
void ChequeFile(const std::string& path) {
  WriteAccounts(path,
                {{"Cheque",
                  {{"02 Mar 2010", "WOOLWORTHS", -84.99},
                   {"03 Mar 2010", "Salary", 850.0},
                   {"04 Mar 2010", "Fuel", -115.49}}},
                 {"Savings", {}}},
                {{"WOOL", "Food - groceries"}});
}

// A statement in the program's own layout.
QByteArray StandardStatement(const QList<QByteArray>& rows) {
  QByteArray text = "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n";
  for (const QByteArray& row : rows) text += row + "\r\n";
  return text;
}

const QByteArray kMarchRows =
    StandardStatement({"\"06 Mar 2010\",\"Expense\",\"PHARMACY\",\"\",\"\",\"-20\",\"0\"",
                       "\"07 Mar 2010\",\"Income\",\"INTEREST\",\"\",\"\",\"5\",\"0\"",
                       "\"08 Mar 2010\",\"Expense\",\"BOOKS\",\"\",\"\",\"-40\",\"0\""});

// A bank no fixed layout knows: a title line, then its own heading.
const QByteArray kMybankHeading = "Mybank account export\r\nPosted,Memo,Value,Running\r\n";

// An OFX download of Cheque's bank: two March 2010 rows after Cheque's
// three, and the bank's balance once all five are in (649.52 - 20 + 100).
const QByteArray kChequeOfx =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
    "<BANKTRANLIST>"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20100305<TRNAMT>-20.00<FITID>1<NAME>PARKING</STMTTRN>"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100306<TRNAMT>100.00<FITID>2<NAME>REFUND</STMTTRN>"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>729.52<DTASOF>20100306</LEDGERBAL>"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// A bank whose heading does not say which column is money in: the first
// is money out, as the running balance shows.
const QByteArray kWithdrawalsFirst =
    "Txn Date;Narration;Withdrawal Amt.;Deposit Amt.;Closing Balance\r\n"
    "01/03/2010;ATM;200,00;;800,00\r\n"
    "02/03/2010;SALARY;;1500,00;2300,00\r\n"
    "03/03/2010;GROCER;45,50;;2254,50\r\n";

// What the open dialog lists, read when it comes up, then the file chosen.
TModalScript::TStep FileDialogSeen(const QString& path, const QString& filter, QStringList& filters,
                                   QString& folder) {
  TModalScript::TStep choose = FileDialogStep(path, filter);
  const auto act = choose.Act;
  choose.Act = [act, &filters, &folder](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    filters = dialog->nameFilters();
    folder = dialog->directory().absolutePath();
    act(window);
  };
  return choose;
}

std::function<void(QWidget*)> ImportAll() {
  return [](QWidget* window) {
    QTest::mouseClick(qobject_cast<TfrmStatementImport*>(window)->btnOk, Qt::LeftButton);
  };
}

// The row that shows `text` in any column, or -1.
int RowWith(const QAbstractItemView& grid, const QString& text) {
  for (int column = 0; column < grid.model()->columnCount(); ++column)
    if (const int row = RowShowing(grid, text, column); row >= 0) return row;
  return -1;
}

void TypeInSpin(QSpinBox* spin, int value) {
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
}

void TypeInCombo(QComboBox* combo, const QString& text) {
  combo->setFocus();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), text);
}

void ChooseInCombo(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(combo->findText(text));
}

// The mapping a user sets up for Mybank's file, named and imported.
void MapMybank(QWidget* window) {
  auto* mapping = qobject_cast<TfrmCsvMapping*>(window);
  ChooseInCombo(mapping->cbxProfile, QStringLiteral("New profile"));
  mapping->edtName->setFocus();
  mapping->edtName->selectAll();
  QTest::keyClicks(mapping->edtName, "Mybank");
  ChooseInCombo(mapping->cbxSeparator, QStringLiteral("Comma"));
  TypeInSpin(mapping->spnSkip, 2);
  TypeInSpin(mapping->spnDateColumn, 1);
  mapping->cbxDateOrder->setCurrentIndex(0);
  QTest::mouseClick(mapping->rbtOneAmount, Qt::LeftButton);
  TypeInSpin(mapping->spnAmountColumn, 3);
  ChooseInCombo(mapping->cbxDecimal, QStringLiteral("Point (1234.56)"));
  mapping->edtDescriptionColumns->setFocus();
  mapping->edtDescriptionColumns->selectAll();
  QTest::keyClicks(mapping->edtDescriptionColumns, "2");
  TypeInSpin(mapping->spnBalanceColumn, 4);
  QVERIFY2(mapping->btnOk->isEnabled(), qPrintable(mapping->lblProblem->text()));
  Press(mapping, QStringLiteral("Import"));
}

}  // namespace

class TransactionDialogsJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmTransactionViewer& Page() const {
    return *qobject_cast<TfrmTransactionViewer*>(
        Program_->Window().Page(TfrmMain::tabTransactions));
  }
  QString DataFile() const { return Program_->DataFile(); }
  TStoredFile Stored() const { return TStoredFile(DataFile()); }
  QStringList Cheque() const { return Stored().Descriptions("Cheque"); }

  QString Statement(const QString& name, const QByteArray& text) const {
    const QString path = Program_->PathOf(name);
    WriteBytes(path, text);
    return path;
  }

  // Runs the import button with the script answering. (One script at a
  // time: a script still alive takes every modal window it sees.)
  void Import(TModalScript& script) {
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

  void OpenPatterns(TModalScript& script) {
    QTest::mouseClick(Page().btnRecogniseManagement, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(ChequeFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  // Alt+I opens the import; a row unticked with Space in the preview is
  // not imported, the others are, and the notice says how many.
  void importWithARowUnticked() {
    const QString path = Statement(QStringLiteral("march.csv"), kMarchRows);
    TModalScript script;
    script.Then(FileDialogStep(path, kStandard))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* window) {
          auto* dialog = qobject_cast<TfrmStatementImport*>(window);
          QTableView* preview = dialog->grdPreview;
          const int books = RowWith(*preview, QStringLiteral("BOOKS"));
          QVERIFY(books >= 0);
          ClickRow(*preview, books);
          QTest::keyClick(preview, Qt::Key_Space);
          QCOMPARE(dialog->btnOk->text().remove('&'), QStringLiteral("Import 2 transactions"));
          Press(dialog, QStringLiteral("Import 2 transactions"));
        }));
    Page().grdMain->setFocus();
    QTest::keyClick(&Program_->Window(), Qt::Key_I, Qt::AltModifier);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return Cheque().contains("PHARMACY"); }));
    QCOMPARE(Cheque(), QStringList({"Fuel", "INTEREST", "PHARMACY", "Salary", "WOOLWORTHS"}));
    QVERIFY(Page().pnlNotice->isVisible());
    QVERIFY2(Page().lblNotice->text().startsWith("2 transactions imported into Cheque"),
             qPrintable(Page().lblNotice->text()));
    QVERIFY(Page().btnShowImported->isHidden());
  }

  // The same statement again: nothing new, the duplicates counted in a message.
  void reimportCountsDuplicates() {
    const QString path = Statement(QStringLiteral("march.csv"), kMarchRows);
    {
      TModalScript script;
      script.Then(FileDialogStep(path, kStandard))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
      Import(script);
    }
    QVERIFY(WaitFor([&] { return Cheque().size() == 6; }));
    TModalScript script;
    script.Then(FileDialogStep(path, kStandard))
        .Then(WindowStep(QStringLiteral("frmStatementImport"),
                         [](QWidget* window) {
                           auto* dialog = qobject_cast<TfrmStatementImport*>(window);
                           QCOMPARE(dialog->btnOk->text().remove('&'),
                                    QStringLiteral("Import 0 transactions"));
                           ImportAll()(window);
                         }))
        .Then(MessageStep(QStringLiteral("No records will be imported (Total records 3)"),
                          QStringLiteral("OK")));
    Import(script);
    QVERIFY2(Page().lblNotice->text().startsWith("No new transactions"),
             qPrintable(Page().lblNotice->text()));
    QCOMPARE(Cheque().size(), 6);
    QCOMPARE(ListedDescriptions(Page()).size(), 6);
  }

  // Cancel in the file dialog or the import dialog, and a file that does
  // not read (the warning shown), leave the data file as it was.
  void importsThatChangeNothing() {
    const QByteArray before = ReadBytes(DataFile());
    const QString march = Statement(QStringLiteral("march.csv"), kMarchRows);
    {
      TModalScript script;
      script.Then(CancelFileDialogStep());
      Import(script);
    }
    {
      TModalScript script;
      script.Then(FileDialogStep(march, kStandard))
          .Then(WindowStep(QStringLiteral("frmStatementImport"),
                           [](QWidget* window) { Press(window, QStringLiteral("Cancel")); }));
      Import(script);
    }
    {
      TModalScript script;
      script.Then(FileDialogStep(march, kStandard))
          .Then(EscapeStep(QStringLiteral("frmStatementImport")));
      Import(script);
    }
    // Files that do not read as a statement: each refused with a warning that says why.
    const QString noDate = QStringLiteral("does not look like a Tallyfold CSV export");
    const QString empty = QStringLiteral("File seems to be empty");
    const std::vector<std::tuple<QString, QByteArray, QString>> unreadable = {
        {QStringLiteral("junk.csv"), "\x01\x02 not a statement\r\n,,\r\n", noDate},
        {QStringLiteral("empty.csv"), "", empty},
        {QStringLiteral("heading-only.csv"), StandardStatement({}), empty},
        {QStringLiteral("other-bank.csv"), "Other Bank\r\nWhen;What;How much\r\n1.3.2010;X;5\r\n",
         noDate}};
    for (const auto& [name, text, warning] : unreadable) {
      TModalScript script;
      script.Then(FileDialogStep(Statement(name, text), kStandard))
          .Then(MessageStep(warning, QStringLiteral("OK")));
      Import(script);
    }
    QCOMPARE(ListedDescriptions(Page()).size(), 3);
    QVERIFY(!Page().pnlNotice->isVisible());
    QCOMPARE(Cheque(), QStringList({"Fuel", "Salary", "WOOLWORTHS"}));
    QCOMPARE(ReadBytes(DataFile()), before);
  }

  // "Other bank (CSV)": the columns mapped and the profile named; the
  // bank's next file is known by its heading and offered that profile.
  void otherBankThroughTheColumnMapping() {
    const QString first =
        Statement(QStringLiteral("mybank-march.csv"), kMybankHeading +
                                                          "08/03/2010,BOOKSHOP,-30.00,970.00\r\n"
                                                          "09/03/2010,REFUND,12.00,982.00\r\n");
    {
      TModalScript script;
      script.Then(FileDialogStep(first, QStringLiteral("Other bank")))
          .Then(WindowStep(QStringLiteral("frmCsvMapping"), MapMybank))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
      Import(script);
    }
    QVERIFY(WaitFor([&] { return Cheque().contains("BOOKSHOP"); }));
    QCOMPARE(Stored().Find("BOOKSHOP").Date, QStringLiteral("08 Mar 2010"));
    QCOMPARE(Stored().Find("BOOKSHOP").Amount.toDouble(), -30.0);
    QCOMPARE(Stored().Find("REFUND").Amount.toDouble(), 12.0);

    const QString next = Statement(QStringLiteral("mybank-april.csv"),
                                   kMybankHeading + "10/03/2010,CINEMA,-8.00,974.00\r\n");
    QString offered;
    TModalScript script;
    script.Then(FileDialogStep(next, kStandard))
        .Then(WindowStep(QStringLiteral("frmCsvMapping"),
                         [&offered](QWidget* window) {
                           offered =
                               qobject_cast<TfrmCsvMapping*>(window)->cbxProfile->currentText();
                           Press(window, QStringLiteral("Import"));
                         }))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
    Import(script);
    QCOMPARE(offered, QStringLiteral("Mybank"));
    QVERIFY(WaitFor([&] { return Cheque().contains("CINEMA"); }));
    QCOMPARE(Stored().Find("CINEMA").Amount.toDouble(), -8.0);
  }

  // Rows outside the dates shown: the notice says so; "Show Them" moves
  // the range to their months, "Tick Ignore Dates" lists every date.
  void noticeOffersTheImportedRows() {
    const QString june = Statement(
        QStringLiteral("june.csv"),
        StandardStatement({"\"14 Jun 2011\",\"Expense\",\"DENTIST\",\"\",\"\",\"-60\",\"0\""}));
    {
      TModalScript script;
      script.Then(FileDialogStep(june, kStandard))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
      Import(script);
    }
    QVERIFY2(Page().lblNotice->text().contains("The dates shown leave them out."),
             qPrintable(Page().lblNotice->text()));
    QVERIFY(!ListedDescriptions(Page()).contains("DENTIST"));
    QTest::mouseClick(Page().btnShowImported, Qt::LeftButton);
    QCOMPARE(Page().dtpFrom->date(), QDate(2011, 6, 1));
    QCOMPARE(ListedDescriptions(Page()), QStringList{"DENTIST"});

    const QString old = Statement(
        QStringLiteral("old.csv"),
        StandardStatement({"\"01 Jan 2005\",\"Income\",\"GIFT\",\"\",\"\",\"100\",\"0\""}));
    {
      TModalScript script;
      script.Then(FileDialogStep(old, kStandard))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
      Import(script);
    }
    QVERIFY(Page().btnImportIgnoreDates->isVisible());
    QTest::mouseClick(Page().btnImportIgnoreDates, Qt::LeftButton);
    QVERIFY(Page().chkIgnoreDates->isChecked());
    QCOMPARE(ListedDescriptions(Page()).size(), 5);
    QVERIFY(WaitFor([&] { return Cheque().contains("GIFT") && Cheque().contains("DENTIST"); }));

    // Into another account than the one shown: "Show Them" selects it.
    const QString savings = Statement(
        QStringLiteral("savings.csv"),
        StandardStatement({"\"15 Mar 2010\",\"Income\",\"BONUS\",\"\",\"\",\"70\",\"0\""}));
    {
      TModalScript script;
      script.Then(FileDialogStep(savings, kStandard))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* window) {
            QComboBox* accounts = qobject_cast<TfrmStatementImport*>(window)->cbxAccount;
            accounts->setCurrentIndex(accounts->findText("Savings", Qt::MatchContains));
            ImportAll()(window);
          }));
      Import(script);
    }
    QVERIFY2(Page().lblNotice->text().contains("into Savings") &&
                 Page().lblNotice->text().contains("Another account is shown."),
             qPrintable(Page().lblNotice->text()));
    QTest::mouseClick(Page().btnShowImported, Qt::LeftButton);
    QCOMPARE(ListedDescriptions(Page()), QStringList{"BONUS"});
    QVERIFY(WaitFor([&] { return Stored().Descriptions("Savings") == QStringList{"BONUS"}; }));
  }

  // "Recognise Transactions" files the matching rows under the pattern's
  // category and leaves a locked row alone.
  void recogniseTransactions() {
    QTest::mouseClick(Page().btnRecogniseTransactions, Qt::LeftButton);
    QVERIFY(WaitFor([&] { return Stored().Find("WOOLWORTHS").Category == "Food - groceries"; }));
    QVERIFY(Stored().Find("Salary").Category.isEmpty());
    QCOMPARE(Page().btnRecogniseTransactions->text(), QStringLiteral("&Recognise Transactions"));
  }

  // A pattern made from the transaction dialog is kept though the dialog
  // is cancelled, and is applied at once: both are on disk once the
  // program has ended.
  void patternFromCancelledTransactionDialogIsKept() {
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("frmTransactionsEdit"),
                         [](QWidget* window) {
                           Press(window, QStringLiteral("Create New Auto Recognition Pattern"));
                           Press(window, QStringLiteral("Cancel"));
                         }))
        .Then(WindowStep(QStringLiteral("frmImportSettingsEdit"), [](QWidget* window) {
          auto* editor = qobject_cast<TfrmImportSettingsEdit*>(window);
          editor->edMatchValue->selectAll();
          QTest::keyClicks(editor->edMatchValue, "Salary");
          TypeInCombo(editor->edCategoryName, QStringLiteral("Income"));
          TypeInCombo(editor->cbxSubCategory, QStringLiteral("paycheck"));
          Press(editor, QStringLiteral("Ok"));
        }));
    DoubleClickRow(*Page().grdMain, RowShowing(*Page().grdMain, "Salary"));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    Program_->Stop();
    TStoredFile stored(DataFile());
    QCOMPARE(stored.Patterns(),
             QStringList({"WOOL -> Food - groceries", "Salary -> Income - paycheck"}));
    QCOMPARE(stored.Find("Salary").Category, QStringLiteral("Income - paycheck"));
    QCOMPARE(stored.Find("Salary").Description, QStringLiteral("Salary"));
  }

  // The patterns' list editor: a pattern added through the pattern editor
  // (applied at once), one changed by Enter, one deleted after No then Yes;
  // Escape in either editor changes nothing.
  void patternsListEditor() {
    const auto addPattern = [](const QString& match, const QString& main, const QString& sub) {
      return [=](QWidget* window) {
        auto* editor = qobject_cast<TfrmImportSettingsEdit*>(window);
        QTest::keyClicks(editor->edMatchValue, match);
        TypeInCombo(editor->edCategoryName, main);
        TypeInCombo(editor->cbxSubCategory, sub);
        Press(editor, QStringLiteral("Ok"));
      };
    };
    {
      TModalScript script;
      script
          .Then(WindowStep(QStringLiteral("frmImportSettingsListEdit"),
                           [](QWidget* window) {
                             auto* list = qobject_cast<TfrmImportSettingsListEdit*>(window);
                             Press(list, QStringLiteral("Add"));
                             Press(list, QStringLiteral("Add"));
                             Press(list, QStringLiteral("Add"));
                             ClickRow(*list->grdMain, RowShowing(*list->grdMain, "WOOL", 0));
                             QTest::keyClick(list->grdMain, Qt::Key_Return);
                             ClickRow(*list->grdMain, RowShowing(*list->grdMain, "Salary", 0));
                             Press(list, QStringLiteral("Delete"));
                             Press(list, QStringLiteral("Delete"));
                             QCOMPARE(list->grdMain->model()->rowCount(), 2);
                             Press(list, QStringLiteral("Close"));
                           }))
          .Then(WindowStep(QStringLiteral("frmImportSettingsEdit"),
                           addPattern("Fuel", "Transportation", "gas")))
          .Then(WindowStep(QStringLiteral("frmImportSettingsEdit"),
                           addPattern("Salary", "Income", "paycheck")))
          .Then(EscapeStep(QStringLiteral("frmImportSettingsEdit")))
          .Then(WindowStep(QStringLiteral("frmImportSettingsEdit"),
                           [](QWidget* window) {
                             auto* editor = qobject_cast<TfrmImportSettingsEdit*>(window);
                             editor->edMatchValue->selectAll();
                             QTest::keyClicks(editor->edMatchValue, "WOOLWORTHS");
                             Press(editor, QStringLiteral("Ok"));
                           }))
          .Then(MessageStep(QStringLiteral("Delete pattern(Salary"), QStringLiteral("No")))
          .Then(MessageStep(QStringLiteral("Delete pattern(Salary"), QStringLiteral("Yes")));
      OpenPatterns(script);
    }
    QVERIFY(WaitFor([&] {
      return Stored().Patterns() ==
             QStringList({"WOOLWORTHS -> Food - groceries", "Fuel -> Transportation - gas"});
    }));
    // A pattern is applied as it is stored.
    QCOMPARE(Stored().Find("Fuel").Category, QStringLiteral("Transportation - gas"));

    TModalScript escape;
    escape.Then(EscapeStep(QStringLiteral("frmImportSettingsListEdit")));
    OpenPatterns(escape);
    QCOMPARE(Stored().Patterns(),
             QStringList({"WOOLWORTHS -> Food - groceries", "Fuel -> Transportation - gas"}));
  }
  // The same OFX download twice: the second time "After the import" is
  // today's balance, as the bank says, not the old rows counted again; the
  // import that brought nothing leaves no undo step of its own.
  void anOfxDownloadImportedTwice() {
    const QString path = Statement(QStringLiteral("cheque.ofx"), kChequeOfx);
    QStringList after;
    const auto readFooter = [&after](QWidget* window) {
      after << qobject_cast<TfrmStatementImport*>(window)->lblBankBalance->text();
      ImportAll()(window);
    };
    {
      TModalScript script;
      script.Then(FileDialogStep(path))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), readFooter));
      Import(script);
    }
    QVERIFY(WaitFor([&] { return Cheque().contains("PARKING"); }));
    const QString undo = QStringLiteral("Undo (Ctrl+Z): Import 2 rows into Cheque");
    QVERIFY(WaitFor([&] { return Program_->Window().btnUndo->toolTip() == undo; }));
    TModalScript script;
    script.Then(FileDialogStep(path))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), readFooter))
        .Then(MessageStep(QStringLiteral("No records will be imported (Total records 2)"),
                          QStringLiteral("OK")));
    Import(script);
    QVERIFY(WaitFor([&] { return Page().lblNotice->text().startsWith("No new transactions"); }));
    const QString asTheBankSays =
        QStringLiteral("After the import: 729.52 on 06 Mar 2010, as the bank says.");
    QCOMPARE(after, QStringList({asTheBankSays, asTheBankSays}));
    QCOMPARE(Cheque().size(), 5);
    QCOMPARE(Program_->Window().btnUndo->toolTip(), undo);
  }

  // The file decides its format: the open dialog lists "All statements"
  // first and "All files" last; a QIF file chosen under "Other bank (CSV)…"
  // opens as QIF; the next dialog opens in the folder of the last import.
  void theFileDecidesItsFormat() {
    QVERIFY(QDir(Program_->Folder()).mkpath(QStringLiteral("downloads")));
    const QString qif = Statement(QStringLiteral("downloads/march.qif"),
                                  "!Type:Bank\r\nD03/25/2010\r\nT-12.50\r\nPNEWSAGENT\r\n^\r\n");
    QStringList filters;
    QString folder, format;
    {
      TModalScript script;
      script.Then(FileDialogSeen(qif, QStringLiteral("Other bank"), filters, folder))
          .Then(WindowStep(QStringLiteral("frmStatementImport"), [&format](QWidget* window) {
            format = qobject_cast<TfrmStatementImport*>(window)->cbxFormat->currentText();
            ImportAll()(window);
          }));
      Import(script);
    }
    QVERIFY(WaitFor([&] { return Cheque().contains("NEWSAGENT"); }));
    QVERIFY2(format.startsWith(QStringLiteral("QIF")), qPrintable(format));
    QCOMPARE(filters.front(), QStringLiteral("All statements (*.csv *.ofx *.qfx *.qif *.txt)"));
    QCOMPARE(filters.back(), QStringLiteral("All files (*)"));
    QVERIFY(filters.contains(QStringLiteral("Other bank (CSV)\u2026 (*.csv *.txt)")));
    // Recognised by its content under "All files" too; the dialog opened
    // where the QIF file was.
    const QString march = Statement(QStringLiteral("march.csv"), kMarchRows);
    TModalScript script;
    script.Then(FileDialogSeen(march, QStringLiteral("All files"), filters, folder))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
    Import(script);
    QCOMPARE(folder, QFileInfo(qif).absolutePath());
    QVERIFY(WaitFor([&] { return Cheque().contains("PHARMACY"); }));
  }

  // A file that is no statement says what it looks like and why it cannot
  // be read; nothing changes.
  void aFileThatIsNoStatementSaysWhatItIs() {
    const QByteArray before = ReadBytes(DataFile());
    const std::vector<std::tuple<QString, QByteArray, QString>> files = {
        {QStringLiteral("scan.png"),
         QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02", 24),
         QStringLiteral("This is not a bank statement Tallyfold can read: it looks like an image "
                        "(PNG).")},
        {QStringLiteral("letter.txt"), "Dear customer,\r\nyour statement is attached.\r\n",
         QStringLiteral("it is plain text, but no line of it holds a date and an amount")},
        {QStringLiteral("cut.ofx"),
         "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
         "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2010",
         QStringLiteral("it looks like an OFX statement, but it is damaged")},
    };
    for (const auto& [name, bytes, said] : files) {
      TModalScript script;
      script.Then(FileDialogStep(Statement(name, bytes)))
          .Then(MessageStep(said, QStringLiteral("OK")));
      Import(script);
    }
    QCOMPARE(Cheque(), QStringList({"Fuel", "Salary", "WOOLWORTHS"}));
    QCOMPARE(ReadBytes(DataFile()), before);
  }

  // A bank whose heading does not say which column is money in: the guess
  // takes the first, the running balance says otherwise, the columns are
  // swapped and the mapping says so; the rows come in with their signs.
  void theRunningBalanceSettlesMoneyInAndOut() {
    const QString path = Statement(QStringLiteral("hdfc.csv"), kWithdrawalsFirst);
    QString said;
    int in = 0, out = 0;
    TModalScript script;
    script.Then(FileDialogStep(path))
        .Then(WindowStep(QStringLiteral("frmCsvMapping"),
                         [&](QWidget* window) {
                           auto* mapping = qobject_cast<TfrmCsvMapping*>(window);
                           said = mapping->lblSigns->isVisible() ? mapping->lblSigns->text()
                                                                 : QString();
                           in = mapping->spnInColumn->value();
                           out = mapping->spnOutColumn->value();
                           mapping->edtName->setFocus();
                           mapping->edtName->selectAll();
                           QTest::keyClicks(mapping->edtName, "HDFC");
                           Press(mapping, QStringLiteral("Import"));
                         }))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), ImportAll()));
    Import(script);
    QVERIFY2(said.contains(QStringLiteral("other way round")), qPrintable(said));
    QCOMPARE(in, 4);
    QCOMPARE(out, 3);
    QVERIFY(WaitFor([&] { return Cheque().contains("ATM"); }));
    QCOMPARE(Stored().Find("ATM").Amount.toDouble(), -200.0);
    QCOMPARE(Stored().Find("SALARY").Amount.toDouble(), 1500.0);
    QCOMPARE(Stored().Find("GROCER").Amount.toDouble(), -45.5);
  }
};

TF_JOURNEY_TEST_MAIN(TransactionDialogsJourneyTest)
#include "TransactionDialogsJourneyTest.moc"
