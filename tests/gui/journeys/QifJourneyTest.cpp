// Journeys through the import window of the real program: a QIF book whose
// dates read two ways and whose two accounts go one into an account of the
// user, one into a new account, all by the keyboard; a UTF-16 file whose
// year may come first; and one transfer the preview proposes declined in its
// note while another is taken.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "TransactionJourneySupport.h"
#include "gui/app/FrmMain.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/ImportPreviewModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// "Cheque" with two March 2010 payments, "Savings" with nothing yet.
void HouseholdFile(const std::string& path) {
  WriteAccounts(path, {{"Cheque",
                        {{"02 Mar 2010", "WOOLWORTHS", -84.99},
                         {"04 Mar 2010", "To savings", -115.49},
                         {"05 Mar 2010", "To savings again", -40}}},
                       {"Savings", {}}});
}

// Everyday (with its opening balance) pays the Visa card; every day is at
// most 12, so the file reads day first as well as month first.
const char* const kBook =
    "!Account\nNEveryday\nTBank\n^\n!Type:Bank\n"
    "D01/03/2010\nT500.00\nPOpening Balance\nL[Everyday]\n^\n"
    "D02/03/2010\nT-30.00\nPBAKERY\nLFood:Bread\n^\n"
    "D06/03/2010\nT-75.00\nPCARD PAYMENT\nL[Visa]\n^\n"
    "!Account\nNVisa\nTCCard\n^\n!Type:CCard\n"
    "D06/03/2010\nT75.00\nPPAYMENT THANK YOU\nL[Everyday]\n^\n"
    "D09/03/2010\nT-19.99\nPBOOKSHOP\nLLeisure:Books\n^\n";

QString StoredDate(const QString& dataFile, const QString& description) {
  return TStoredFile(dataFile).Find(description).Date;
}

TCurrency StartingBalance(const QString& dataFile, const std::string& account) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  for (int i = 0; i < root.RowCount(); ++i)
    if (root.AccountAt(i)->FieldAt(TAccount::fAccountName)->AsString() == account)
      return root.AccountAt(i)->FieldAt(TAccount::fStartingBalance)->AsCurrency();
  return TCurrency::FromDouble(-1);
}

}  // namespace

class QifJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmTransactionViewer& Page() const {
    return *qobject_cast<TfrmTransactionViewer*>(
        Program_->Window().Page(TfrmMain::tabTransactions));
  }
  QString DataFile() const { return Program_->DataFile(); }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(HouseholdFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  // The order is asked first, with the focus on the question; Everyday goes
  // into Savings by typing its name, Visa into a new card account; Enter
  // imports. A message tells each account's count and the opening balance.
  void aQifBookIsImportedByKeyboard() {
    const QString book = Program_->PathOf(QStringLiteral("book.qif"));
    WriteBytes(book, kBook);
    QString firstQuestion, focusAtOpen, listed;
    TModalScript script;
    script.Then(FileDialogStep(book, QStringLiteral("QIF")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"),
                         [&](QWidget* window) {
                           auto* d = qobject_cast<TfrmStatementImport*>(window);
                           QVERIFY(WaitFor([d] { return QApplication::focusWidget() != nullptr; }));
                           focusAtOpen = QApplication::focusWidget()->objectName();
                           firstQuestion = d->cbxDateOrder->currentText();
                           QTest::keyClick(d->cbxDateOrder, Qt::Key_Down);  // month first
                           QTest::keyClick(d->cbxDateOrder, Qt::Key_Down);  // day first
                           QTest::keyClick(d->cbxDateOrder, Qt::Key_Tab);
                           QCOMPARE(QApplication::focusWidget(), d->lstQifAccounts);
                           QTest::keyClick(d->lstQifAccounts, Qt::Key_Tab);
                           QCOMPARE(QApplication::focusWidget(), d->cbxAccount);
                           QTest::keyClicks(d->cbxAccount, QStringLiteral("Sav"));
                           listed = d->lstQifAccounts->item(0)->text();
                           QTest::keyClick(d->cbxAccount, Qt::Key_Return);
                         }))
        .Then(MessageStep(QStringLiteral("Visa"), QStringLiteral("OK")));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(focusAtOpen, QStringLiteral("cbxDateOrder"));
    QCOMPARE(firstQuestion, QStringLiteral("Choose how this file writes its dates"));
    QVERIFY2(listed.endsWith(QStringLiteral("\u2192 Savings")), qPrintable(listed));
    QVERIFY(!script.Messages().isEmpty());
    const QString told = script.Messages().back();
    QVERIFY2(told.contains(QStringLiteral("Savings")) && told.contains(QStringLiteral("Visa")) &&
                 told.contains(QStringLiteral("opening balance 500.00")),
             qPrintable(told));
    QVERIFY2(Page().lblNotice->text().contains(
                 QStringLiteral("4 transactions imported: 2 into Savings and 2 into Visa")),
             qPrintable(Page().lblNotice->text()));
    // The undo step names every account that took rows.
    QVERIFY(WaitFor([&] {
      return Program_->Window().btnUndo->toolTip() ==
             QStringLiteral("Undo (Ctrl+Z): Import 4 rows into 2 accounts: Savings and Visa");
    }));
    // The account the book made is in the list at once, the one shown stays.
    QVERIFY(RowShowing(*Page().grdAccounts, QStringLiteral("Visa"), 0) >= 0);
    QVERIFY(WaitFor([&] { return TStoredFile(DataFile()).AccountNames().contains("Visa"); }));
    const TStoredFile stored(DataFile());
    QCOMPARE(stored.Descriptions(QStringLiteral("Savings")),
             QStringList({"BAKERY", "CARD PAYMENT"}));
    QCOMPARE(stored.Descriptions(QStringLiteral("Visa")),
             QStringList({"BOOKSHOP", "PAYMENT THANK YOU"}));
    QCOMPARE(StoredDate(DataFile(), QStringLiteral("BOOKSHOP")), QStringLiteral("09 Mar 2010"));
    QCOMPARE(stored.Find(QStringLiteral("BAKERY")).Category, QStringLiteral("Food - Bread"));
    QCOMPARE(stored.Find(QStringLiteral("CARD PAYMENT")).Type, int(ttTransfer));
    QCOMPARE(stored.Find(QStringLiteral("PAYMENT THANK YOU")).Type, int(ttDeposit));
    QCOMPARE(StartingBalance(DataFile(), "Savings"), TCurrency::FromDouble(500));
  }

  // A UTF-16 file from a Windows program whose dates read day first as well
  // as with a two-digit year first: the question offers both, and the year
  // first is taken by the keyboard.
  void aUtf16QifWithTheYearFirstIsAskedAndRead() {
    const QString file = Program_->PathOf(QStringLiteral("bakery.qif"));
    const std::string text =
        "!Type:Bank\r\nD13/08/12\r\nT-4.50\r\nPBAKERY\r\n^\r\n"
        "D13/3/3\r\nT-2.00\r\nPNEWSAGENT\r\n^\r\n";
    QByteArray bytes("\xFF\xFE", 2);
    for (char c : text) bytes.append(c).append('\0');
    WriteBytes(file, bytes);
    QStringList offered;
    TModalScript script;
    script.Then(FileDialogStep(file, QStringLiteral("QIF")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [&](QWidget* window) {
          auto* d = qobject_cast<TfrmStatementImport*>(window);
          QVERIFY(WaitFor([d] { return QApplication::focusWidget() == d->cbxDateOrder; }));
          for (int i = 1; i < d->cbxDateOrder->count(); ++i)
            offered << d->cbxDateOrder->itemText(i);
          QTest::keyClick(d->cbxDateOrder, Qt::Key_Down);  // day first
          QTest::keyClick(d->cbxDateOrder, Qt::Key_Down);  // year first
          QTest::keyClick(d->cbxDateOrder, Qt::Key_Return);
        }));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(offered,
             QStringList({"Day, month, year: 13/08/12 is 13 Aug 2012; 13/3/3 is 13 Mar 2003",
                          "Year, month, day: 13/08/12 is 12 Aug 2013; 13/3/3 is 03 Mar 2013"}));
    QVERIFY(WaitFor([&] { return !StoredDate(DataFile(), QStringLiteral("BAKERY")).isEmpty(); }));
    QCOMPARE(StoredDate(DataFile(), QStringLiteral("BAKERY")), QStringLiteral("12 Aug 2013"));
    QCOMPARE(StoredDate(DataFile(), QStringLiteral("NEWSAGENT")), QStringLiteral("03 Mar 2013"));
  }

  // Two Savings rows are the other halves of Cheque rows. The second
  // proposal is declined with Space in its note: that row comes in as
  // income, its Cheque half stays an expense; the first becomes a transfer.
  void oneProposedTransferIsDeclined() {
    const QString statement = Program_->PathOf(QStringLiteral("savings.ofx"));
    WriteBytes(statement,
               "<OFX><BANKTRANLIST>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100305<TRNAMT>115.49<NAME>FROM CHEQUE</STMTTRN>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100306<TRNAMT>40.00<NAME>FROM CHEQUE "
               "AGAIN</STMTTRN>"
               "</BANKTRANLIST></OFX>\n");
    ClickRow(*Page().grdAccounts, RowShowing(*Page().grdAccounts, QStringLiteral("Savings"), 0));
    QString declinedNote;
    TModalScript script;
    script.Then(FileDialogStep(statement, QStringLiteral("OFX Format")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [&](QWidget* window) {
          auto* d = qobject_cast<TfrmStatementImport*>(window);
          d->grdPreview->setFocus();
          d->grdPreview->setCurrentIndex(d->PreviewModel().index(1, TImportPreviewModel::colNote));
          QTest::keyClick(d->grdPreview, Qt::Key_Space);
          declinedNote = d->PreviewModel().index(1, TImportPreviewModel::colNote).data().toString();
          Press(window, QStringLiteral("Import 2 transactions"));
        }));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(declinedNote, QStringLiteral("Not a transfer: Transfer with Cheque, 05 Mar 2010"));
    QVERIFY2(Page().lblNotice->text().contains(
                 QStringLiteral("1 is a transfer with your other accounts.")),
             qPrintable(Page().lblNotice->text()));
    QVERIFY(WaitFor([&] { return TStoredFile(DataFile()).Rows("Savings").size() == 2; }));
    const TStoredFile stored(DataFile());
    QCOMPARE(stored.Find(QStringLiteral("FROM CHEQUE AGAIN")).Type, int(ttIncome));
    QCOMPARE(stored.Find(QStringLiteral("To savings again")).Type, int(ttExpense));
    QCOMPARE(stored.Find(QStringLiteral("FROM CHEQUE")).Type, int(ttDeposit));
    QCOMPARE(stored.Find(QStringLiteral("To savings")).Type, int(ttTransfer));
  }
};

TF_JOURNEY_TEST_MAIN(QifJourneyTest)
#include "QifJourneyTest.moc"
