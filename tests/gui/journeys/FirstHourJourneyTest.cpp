// What a new user does in the first hour, in the real program: a new
// expense typed without a sign is money out, and the balance, the budget
// page and the charts agree on it; the budget's Budgeted cell is reached
// and typed by keyboard alone.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "app/Global.h"
#include "gui/app/FrmMain.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/FrmBudgetViewer.h"
#include "gui/reports/ChartSeriesView.h"
#include "gui/reports/FrmReportView.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/FrmTransactionsEdit.h"
#include "model/Account.h"
#include "model/Budget.h"
#include "model/Transactions.h"

using namespace tf;
using namespace tf::test;

namespace {

// "Cheque" with an opening balance of 1,000 and no transactions yet.
void NewChequeFile(const std::string& path) {
  TAccount root(nullptr, TBoneKind::List);
  TAccount* cheque = root.NewAccount();
  cheque->AssignNewId();
  cheque->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
  cheque->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Current Account"));
  cheque->FieldAt(TAccount::fStartingBalance)
      ->SetValue(TVariant::Currency(TCurrency::FromUnits(1000)));
  root.SaveToFile(path, true);
}

}  // namespace

class FirstHourJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmMain& Window() const { return Program_->Window(); }
  template <typename Page>
  Page& PageAt(int tab) {
    QTest::mouseClick(Window().tcMain, Qt::LeftButton, {}, Window().tcMain->tabRect(tab).center());
    return *qobject_cast<Page*>(Window().Page(tab));
  }

  // A new transaction through "Add": its description, 35.50 typed without
  // a sign, the category "Food - groceries", the type left at "Expenses".
  void AddExpense(TfrmTransactionViewer& page) {
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmTransactionsEdit"), [](QWidget* window) {
      auto& editor = *qobject_cast<TfrmTransactionsEdit*>(window);
      QTest::keyClicks(editor.edDescription, QStringLiteral("PHARMACY"));
      editor.edAmount->setFocus();
      editor.edAmount->selectAll();
      QTest::keyClicks(editor.edAmount, QStringLiteral("35.50"));
      editor.edCategory->setEditText(QStringLiteral("Food"));
      editor.cbxSubCategory->setEditText(QStringLiteral("groceries"));
      Press(window, QStringLiteral("Ok"));
    }));
    QTest::mouseClick(page.btnTranAdd, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(NewChequeFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  void aPlainAmountTypedAsAnExpenseIsMoneyOutEverywhere() {
    auto& transactions = PageAt<TfrmTransactionViewer>(TfrmMain::tabTransactions);
    AddExpense(transactions);
    QCOMPARE(transactions.grdAccounts->model()->index(0, 1).data().toString(),
             QStringLiteral("964.50"));

    // The budget page lists it under "Expenses" with its actual amount.
    auto& budgets = PageAt<TfrmBudgetViewer>(TfrmMain::tabBudgets);
    TModalScript report;
    report.Then(MessageStep(QStringLiteral("Item(s) was added"), QStringLiteral("OK")));
    Press(&budgets, QStringLiteral("Synchronise and Cleanup"));
    QVERIFY2(WaitFor([&] { return report.Finished(); }), qPrintable(report.Report()));
    QAbstractItemModel& grid = *budgets.findChild<QTableView*>(QStringLiteral("grdMain"))->model();
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
      rows << grid.index(row, TBudgetGridModel::colCategory).data().toString() + "=" +
                  grid.index(row, TBudgetGridModel::colActual).data().toString();
    QVERIFY2(rows.contains(QStringLiteral("Expenses=")), qPrintable(rows.join(' ')));
    QVERIFY2(rows.contains(QStringLiteral("Food - groceries=-35.50")), qPrintable(rows.join(' ')));
    QVERIFY2(!rows.contains(QStringLiteral("Income=")), qPrintable(rows.join(' ')));

    // The charts count it as spending, not as income.
    auto& reports = PageAt<TfrmReportView>(TfrmMain::tabReports);
    const TChartSeriesView& expenses = *reports.barseriesExpenses;
    const TChartSeriesView& income = *reports.barseriesIncome;
    QVERIFY(WaitFor([&] { return expenses.Count() > 0; }));
    QCOMPARE(expenses.Value(expenses.Count() - 1), 35.5);
    QCOMPARE(income.Value(income.Count() - 1), 0.0);
    QCOMPARE(reports.pieseriesSpendingByCategory->Total(), 35.5);
  }

  // On the budget grid by keys alone: a digit on the line's category starts
  // its Budgeted cell, Enter keeps the amount, and it reaches the file.
  void theBudgetIsTypedByKeyboardAlone() {
    auto& transactions = PageAt<TfrmTransactionViewer>(TfrmMain::tabTransactions);
    AddExpense(transactions);
    auto& budgets = PageAt<TfrmBudgetViewer>(TfrmMain::tabBudgets);
    TModalScript report;
    report.Then(MessageStep(QStringLiteral("Item(s) was added"), QStringLiteral("OK")));
    Press(&budgets, QStringLiteral("Synchronise and Cleanup"));
    QVERIFY2(WaitFor([&] { return report.Finished(); }), qPrintable(report.Report()));
    QTableView& grid = *budgets.findChild<QTableView*>(QStringLiteral("grdMain"));
    grid.setFocus();
    int line = 0;
    while (grid.model()->index(line, TBudgetGridModel::colCategory).data().toString() !=
           QStringLiteral("Food - groceries"))
      ++line;
    grid.setCurrentIndex(grid.model()->index(line, TBudgetGridModel::colCategory));
    QTest::keyClick(&grid, Qt::Key_5);
    auto* editor = budgets.findChild<QLineEdit*>(QStringLiteral("edtBudgeted"));
    QVERIFY(editor != nullptr && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("5"));
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.model()->index(line, TBudgetGridModel::colBudgeted).data().toString(),
             QStringLiteral("50.00"));
    Program_->Stop();
    TAccount root(nullptr, TBoneKind::List);
    root.LoadFromFile(Program_->DataFile().toStdString(), "");
    const TBudget* saved = nullptr;
    for (int i = 0; i < root.BudgetTable()->RowCount(); ++i)
      if (root.BudgetTable()->BudgetAt(i)->FieldAt(TBudget::fCategoryName)->AsString() ==
          "Food - groceries")
        saved = root.BudgetTable()->BudgetAt(i);
    QVERIFY(saved != nullptr);
    QCOMPARE(saved->FieldAt(TBudget::fMax)->AsCurrency(), TCurrency::FromUnits(50));
  }
};

TF_JOURNEY_TEST_MAIN(FirstHourJourneyTest)
#include "FirstHourJourneyTest.moc"
