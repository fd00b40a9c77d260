// Journeys through the "Accounts / Transactions" page of the real program:
// the import through the file dialog and the import dialog, deleting with
// its question.
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "app/Global.h"
#include "gui/app/FrmMain.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "store/DateTime.h"

using namespace tf;
using namespace tf::test;

namespace {

// A file with "Cheque" holding three March 2010 transactions.
void ChequeFile(const std::string& path) {
  TAccount root(nullptr, TBoneKind::List);
  TAccount* cheque = root.NewAccount();
  cheque->AssignNewId();
  cheque->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
  int n = 0;
  for (const auto& [date, text, amount] :
       {std::tuple{"02 Mar 2010", "WOOLWORTHS", -84.99}, std::tuple{"03 Mar 2010", "Salary", 850.0},
        std::tuple{"04 Mar 2010", "Fuel", -115.49}}) {
    TTransactions* row = cheque->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fTransactionID)
        ->SetValue(TVariant::String("{T" + std::to_string(++n) + "}"));
    row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
    row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(text));
    row->FieldAt(TTransactions::fAmount)
        ->SetValue(TVariant::Currency(TCurrency::FromDouble(amount)));
    row->SetTransactionType(amount < 0 ? ttExpense : ttIncome);
  }
  root.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
  root.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
  root.SaveToFile(path, true);
}

// The live transactions of the account `name` in the data file on disk.
QStringList StoredDescriptions(const QString& dataFile, const std::string& name) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  QStringList texts;
  for (int i = 0; i < root.RowCount(); ++i) {
    TAccount* account = root.AccountAt(i);
    if (account->FieldAt(TAccount::fAccountName)->AsString() != name) continue;
    TTransactions* table = account->TransactionsTable();
    for (int k = 0; k < table->RowCount(); ++k)
      if (!table->TransactionAt(k)->Deleted)
        texts << QString::fromStdString(
            table->TransactionAt(k)->FieldAt(TTransactions::fDescription)->AsString());
  }
  texts.sort();
  return texts;
}

}  // namespace

class TransactionsJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmTransactionViewer& Page() const {
    return *qobject_cast<TfrmTransactionViewer*>(
        Program_->Window().Page(TfrmMain::tabTransactions));
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(ChequeFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  // The statement is picked in the file dialog, the import dialog takes it
  // into the selected account, the rows are listed and saved.
  void importThroughFileAndImportDialogs() {
    const QString statement = Program_->PathOf(QStringLiteral("statement.csv"));
    WriteBytes(statement,
               "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"
               "\"06 Mar 2010\",\"Expense\",\"PHARMACY\",\"\",\"\",\"-20\",\"0\"\r\n"
               "\"07 Mar 2010\",\"Income\",\"INTEREST\",\"\",\"\",\"5\",\"0\"\r\n");
    TModalScript script;
    script.Then(FileDialogStep(statement, QStringLiteral("Tallyfold Standard")))
        .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* dialog) {
          Press(dialog, QStringLiteral("Import 2 transactions"));
        }));
    QTest::mouseClick(Page().btnImport, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(WaitFor(
        [&] { return StoredDescriptions(Program_->DataFile(), "Cheque").contains("PHARMACY"); }));
    QCOMPARE(StoredDescriptions(Program_->DataFile(), "Cheque"),
             QStringList({"Fuel", "INTEREST", "PHARMACY", "Salary", "WOOLWORTHS"}));
  }

  // The Delete key asks; No keeps the row, Yes deletes it and saves.
  void deleteKeyAsksFirst() {
    QTableView* grid = Page().grdMain;
    grid->setFocus();
    grid->selectRow(0);
    const QString first = grid->model()->index(0, 1).data().toString();
    {
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("No")));
      QTest::keyClick(grid, Qt::Key_Delete);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QCOMPARE(grid->model()->rowCount(), 3);
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("Yes")));
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(grid->model()->rowCount(), 2);
    QVERIFY(
        WaitFor([&] { return StoredDescriptions(Program_->DataFile(), "Cheque").size() == 2; }));
    QVERIFY(!StoredDescriptions(Program_->DataFile(), "Cheque").contains(first));
  }
};

TF_JOURNEY_TEST_MAIN(TransactionsJourneyTest)
#include "TransactionsJourneyTest.moc"
