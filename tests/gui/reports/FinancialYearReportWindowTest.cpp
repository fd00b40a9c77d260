// The financial year report window: the period it starts with, the quick
// choices, keeping the period in order, and "Run Report" saving the
// document under the chosen name and handing it to the browser.
#include <QDateEdit>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include "ReportWindowsSupport.h"
#include "gui/app/LinkLabel.h"
#include "gui/reports/FrmFinancialYearReport.h"
#include "reports/ReportPeriods.h"

using namespace tf;
using namespace tf::test;

class FinancialYearReportWindowTest : public QObject {
  Q_OBJECT

 private:
  // Made afresh for each test. Of the three transactions, one has a description with &, < and >
  // for the escaping check, one is income, and one falls a year after the periods used, so it must
  // be left out.
  std::unique_ptr<TReportContext> Context_;

  std::unique_ptr<TfrmFinancialYearReport> NewWindow() {
    // Shown at a fixed size, so the links and buttons can take mouse clicks.
    auto window = std::make_unique<TfrmFinancialYearReport>(Global(), Context_->ReportDialogs);
    window->resize(600, 400);
    window->show();
    return window;
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TReportContext>();
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "15 Jan 2024", "Fish & <Chips>", -45.25, "Food - dining out");
    AddTransaction(*cheque, "20 Feb 2024", "Bonus", 1234.5, "Bonus", ttIncome);
    AddTransaction(*cheque, "01 Jan 2025", "Next year", -10, "Food - dining out");
  }
  void cleanup() { Context_.reset(); }

  void startsWithThisYearAndQuickChoicesSetThePeriod() {
    auto window = NewWindow();
    const TPeriod thisYear = QuickPeriod(TQuickPeriod::ThisYear, Today());
    QCOMPARE(window->Period().From, thisYear.From);
    // The window holds only a date as its end, so the expected end goes through DateOf before
    // comparison.
    QCOMPARE(window->Period().To, DateOf(thisYear.To));
    struct TCase {
      TLinkLabel* Link;
      TQuickPeriod Choice;
    };
    // Each link is clicked in turn and must set the period its quick choice computes for today;
    // This Year comes last to check it is not only the starting state.
    for (const TCase& c : {TCase{window->lblLastYear, TQuickPeriod::LastYear},
                           TCase{window->lblLast3Months, TQuickPeriod::LastThreeMonths},
                           TCase{window->lblLast12Months, TQuickPeriod::LastTwelveMonths},
                           TCase{window->lblThisYear, TQuickPeriod::ThisYear}}) {
      QTest::mouseClick(c.Link, Qt::LeftButton);
      const TPeriod expected = QuickPeriod(c.Choice, Today());
      QCOMPARE(window->Period().From, expected.From);
      QCOMPARE(window->Period().To, DateOf(expected.To));
    }
  }

  void linksUnderlineWhileHovered() {
    auto window = NewWindow();
    // Entering a link underlines it and leaving removes the underline; both events are sent
    // directly, with no mouse movement.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(window->lblLast3Months, &enter);
    QVERIFY(window->lblLast3Months->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window->lblLast3Months, &leave);
    QVERIFY(!window->lblLast3Months->font().underline());
  }

  void anEndBeforeTheStartMovesToTheEndOfTheStartsYear() {
    auto window = NewWindow();
    window->SetPeriod({EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 30)});
    // An end earlier than the start keeps the start and moves the end to the last day of the
    // start's year.
    window->dtpTo->setDate(QDate(2023, 3, 5));
    QCOMPARE(window->Period().From, EncodeDate(2024, 6, 10));
    QCOMPARE(window->Period().To, EncodeDate(2024, 12, 31));
  }

  void runReportSavesTheEscapedDocumentAndOpensIt() {
    auto window = NewWindow();
    window->SetPeriod({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    // Queues the name the save dialog will return under its first filter, HTML.
    Context_->SaveAs(QStringLiteral("year report"));
    QTest::mouseClick(window->btnRunReport, Qt::LeftButton);
    const QString written = Context_->PathOf(QStringLiteral("year report.htm"));
    // The dialog is offered a default name built from the period.
    QCOMPARE(Context_->Reports->DefaultNames,
             std::vector<QString>{
                 QStringLiteral("Financial Year Report 01 Jan 2024 to 31 Dec 2024.htm")});
    QCOMPARE(Context_->Reports->Filters.at(0), (QStringList{QStringLiteral("HTML File (*.htm)"),
                                                            QStringLiteral("PDF File (*.pdf)")}));
    QCOMPARE(Context_->Reports->Opened, std::vector<QString>{written});
    const QByteArray html = ReadBytes(written);
    // The description is written escaped and never as raw markup; income appears grouped with two
    // decimals.
    QVERIFY(html.contains("Fish &amp; &lt;Chips&gt;"));
    QVERIFY(!html.contains("<Chips>"));
    QVERIFY(html.contains("1,234.50"));
    QVERIFY(!html.contains("Next year"));
  }

  // The PDF filter writes the same report on pages, not opened; Print sends
  // it to the printer the print question set up.
  void runReportSavesAPdfAndPrintPrintsIt() {
    auto window = NewWindow();
    window->SetPeriod({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    // The second filter, PDF: the file is written but not handed to the browser.
    Context_->SaveAs(QStringLiteral("year report"), 2);
    QTest::mouseClick(window->btnRunReport, Qt::LeftButton);
    const QString written = Context_->PathOf(QStringLiteral("year report.pdf"));
    QCOMPARE(window->LastReportFile(), written);
    QVERIFY(Context_->Reports->Opened.empty());
    QCOMPARE(PdfPageCount(written.toStdString()), 1);
    const std::string text = PdfText(written.toStdString());
    for (const char* expected : {"Fish & <Chips>", "1,234.50", "Balance"})
      QVERIFY2(text.find(expected) != std::string::npos, expected);
    QVERIFY(text.find("Next year") == std::string::npos);

    // Catches the print question and prints into a PDF file; the printed text must equal the saved
    // report's text.
    const TPrintToPdf printer(Context_->PathOf(QStringLiteral("printed.pdf")));
    QTest::mouseClick(window->btnPrint, Qt::LeftButton);
    QCOMPARE(printer.Asked, 1);
    QCOMPARE(PdfText(printer.File()), text);
  }

  void cancellingTheSaveWritesNothing() {
    auto window = NewWindow();
    // No name is queued, so the save dialog is cancelled. It was still opened once with a default
    // name, and no file is written or opened.
    QTest::mouseClick(window->btnRunReport, Qt::LeftButton);
    QCOMPARE(Context_->Reports->DefaultNames.size(), std::size_t(1));
    QVERIFY(Context_->Reports->Opened.empty());
    QVERIFY(window->LastReportFile().isEmpty());
    QCOMPARE(QDir(Context_->Home->path()).entryList({QStringLiteral("*.htm")}), QStringList());
  }

  void aFolderThatCannotBeWrittenIsReported() {
    auto window = NewWindow();
    // The chosen path lies in a folder that does not exist; the failed write gives one warning and
    // opens nothing.
    Context_->Reports->SaveFiles.push_back(
        TChosenFile{Context_->PathOf(QStringLiteral("missing/folder/report.htm")), 1});
    QTest::mouseClick(window->btnRunReport, Qt::LeftButton);
    QCOMPARE(Context_->Reports->Warnings.size(), std::size_t(1));
    QVERIFY(Context_->Reports->Opened.empty());
  }
};

TF_GUI_TEST_MAIN(FinancialYearReportWindowTest)
#include "FinancialYearReportWindowTest.moc"
