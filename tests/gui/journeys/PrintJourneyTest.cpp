// Journeys that take a document or a chart out of the real program as PDF,
// as figures or on paper: the reports page's "Export..." (as PDF, figures
// as CSV, print), the transactions exported as a PDF table, and the budget
// page's "Print...". The file dialogs are Qt's own, answered as they come
// up; printing goes through the print question to a PDF printer.
#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "HouseholdFile.h"
#include "JourneySupport.h"
#include "PrinterIsAPdf.h"
#include "TransactionJourneySupport.h"
#include "gui/app/FrmMain.h"
#include "gui/budgets/FrmBudgetViewer.h"
#include "gui/reports/FrmReportView.h"
#include "gui/reports/PaperOutput.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "support/PdfReadBack.h"

using namespace tf;
using namespace tf::test;
using tf::testing::PdfImageCount;
using tf::testing::PdfPageCount;
using tf::testing::PdfText;

namespace {

void ClickTab(QTabBar& bar, int index) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

bool Contains(const std::string& text, const QString& part) {
  return text.find(part.toStdString()) != std::string::npos;
}

bool PrintedNoticeShown(QWidget& window) {
  for (const QMessageBox* box : window.findChildren<QMessageBox*>(QStringLiteral("PrintedNotice")))
    if (box->isVisible() && !box->isModal()) return true;
  return false;
}

}  // namespace

class PrintJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  template <class TPage>
  TPage& Page(int tab) const {
    return *qobject_cast<TPage*>(Program_->Window().Page(tab));
  }

  void ShowTab(int tab) { ClickTab(*Program_->Window().tcMain, tab); }

  // "Export..." on the reports page, then the entry of its menu.
  void ExportMenu(const QString& entry) {
    QTest::mouseClick(Page<TfrmReportView>(TfrmMain::tabReports).btnCopyAll, Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY2(ChooseInPopup({entry}), qPrintable(entry));
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(HouseholdFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  // The four charts as one page of vectors, their figures as CSV, and the
  // same page printed.
  void reportsPageAsPdfFiguresAndPrint() {
    ShowTab(TfrmMain::tabReports);
    TfrmReportView& page = Page<TfrmReportView>(TfrmMain::tabReports);
    QVERIFY(WaitFor([&] { return page.isVisible() && page.lbxAccounts->count() == 2; }));
    {
      TModalScript script;
      script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("charts"))));
      ExportMenu(QStringLiteral("as PDF"));
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    const std::string pdf = Program_->PathOf(QStringLiteral("charts.pdf")).toStdString();
    QVERIFY(WaitFor([&] { return PdfPageCount(pdf) == 1; }));
    QCOMPARE(PdfImageCount(pdf), 0);
    const std::string text = PdfText(pdf);
    QVERIFY2(Contains(text, QStringLiteral("Spending by Category")), text.c_str());
    QVERIFY2(Contains(text, QStringLiteral("Trends")), text.c_str());
    {
      TModalScript script;
      script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("figures"))));
      ExportMenu(QStringLiteral("figures as CSV"));
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QFile csv(Program_->PathOf(QStringLiteral("figures.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray figures = csv.readAll();
    QVERIFY(figures.startsWith("Chart,Series,Label,Value\n"));
    QVERIFY2(figures.contains("Spending by Category,Category,Food,80\n"), figures.constData());

    const QString printed = Program_->PathOf(QStringLiteral("printed charts.pdf"));
    const TPrinterIsAPdf printer(printed);
    ExportMenu(QStringLiteral("print..."));
    QVERIFY(WaitFor([&] { return PdfPageCount(printed.toStdString()) == 1; }));
    QVERIFY(WaitFor([&] { return PrintedNoticeShown(page); }));
  }

  // "Export to..." with the PDF type: the listed rows as a table on pages.
  void transactionsExportedAsPdf() {
    ShowTab(TfrmMain::tabTransactions);
    auto& page = Page<TfrmTransactionViewer>(TfrmMain::tabTransactions);
    QVERIFY(WaitFor([&] { return RowShowing(*page.grdMain, QStringLiteral("Fuel")) >= 0; }));
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("cheque")), QStringLiteral("PDF")));
    RightClickRow(*page.grdMain, RowShowing(*page.grdMain, QStringLiteral("Fuel")));
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("Export to...")}));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    const std::string pdf = Program_->PathOf(QStringLiteral("cheque.pdf")).toStdString();
    QVERIFY(WaitFor([&] { return PdfPageCount(pdf) >= 1; }));
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Sub Category", "WOOLWORTHS", "Groceries", "-115.49", "Salary"})
      QVERIFY2(text.find(expected) != std::string::npos, expected);
  }

  // The budget page's "Print..." prints the month's budget document.
  void budgetPrinted() {
    ShowTab(TfrmMain::tabBudgets);
    auto& page = Page<TfrmBudgetViewer>(TfrmMain::tabBudgets);
    QVERIFY(WaitFor([&] { return page.isVisible(); }));
    QTest::mouseClick(page.findChild<QAbstractButton*>(QStringLiteral("btnPreviousMonth")),
                      Qt::LeftButton);
    const QString printed = Program_->PathOf(QStringLiteral("budget.pdf"));
    const TPrinterIsAPdf printer(printed);
    Press(&page, QStringLiteral("Print..."));
    QVERIFY(WaitFor([&] { return PdfPageCount(printed.toStdString()) == 1; }));
    const std::string text = PdfText(printed.toStdString());
    for (const char* expected : {"Groceries", "300.00", "900.00", "Rent"})
      QVERIFY2(text.find(expected) != std::string::npos, (expected + ("\n" + text)).c_str());
  }
};

TF_JOURNEY_TEST_MAIN(PrintJourneyTest)
#include "PrintJourneyTest.moc"
