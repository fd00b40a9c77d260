// Journeys through the "Reports" page of the real program: the four charts
// over the data file, the account ticks and month arrows, "Export..." as one
// image or to the clipboard, and "More Reports..." with each report it hosts.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "HouseholdFile.h"
#include "JourneySupport.h"
#include "TransactionJourneySupport.h"
#include "gui/app/DateConversion.h"
#include "gui/app/FrmMain.h"
#include "gui/app/LinkLabel.h"
#include "gui/reports/ChartSeriesView.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/FrmExpenseBarReport.h"
#include "gui/reports/FrmExpenseLineReport.h"
#include "gui/reports/FrmFinancialYearReport.h"
#include "gui/reports/FrmMonthCompare.h"
#include "gui/reports/FrmMoreReports.h"
#include "gui/reports/FrmReportView.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "reports/ReportPeriods.h"

using namespace tf;
using namespace tf::test;

namespace {

// Clicks the centre of the tab's rectangle, so the page changes through the tab bar's own mouse
// handling, just as a user's click would.
void ClickTab(QTabBar& bar, int index) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

// Gives an empty string when the file can't be opened, so a missing report fails the later
// `contains` checks instead of stopping the test; the content is read as UTF-8.
QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The sum of a series' values, rounded to the cent.
double Total(const TChartSeriesView& series) {
  // The values are summed first and the absolute value is taken after, so a series of negative
  // expenses still compares against a positive total. Rounding to the cent lets a sum like
  // 616.4699999 match 616.47 exactly.
  double sum = 0;
  for (int i = 0; i < series.Count(); ++i) sum += series.Value(i);
  return std::round(std::abs(sum) * 100) / 100;
}

// Ticks or unticks an account of the list as the user does: the row
// chosen, Space pressed.
void ToggleTick(QListWidget& list, int row) {
  // Focus comes first, so the Space press goes to the list. Setting the current row picks which
  // account's tick it flips.
  list.setFocus();
  list.setCurrentRow(row);
  QTest::keyClick(list.viewport(), Qt::Key_Space);
}

// The chooser's entry clicked.
void ChooseEntry(TfrmMoreReports& chooser, int row) {
  // The click lands at the centre of the entry's visual rectangle, which is in viewport
  // coordinates, so the chooser reacts as it does to a real click.
  QListWidget& list = *chooser.lbxReports;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row)).center());
}

// What a run through the chooser found, checked after the chooser closed.
struct TChooserRun {
  // The lambdas run inside the chooser's modal loop, so their findings are gathered here and
  // checked with QVERIFY only once RunChooser returns. Problems stays empty when every Expect
  // held.
  QStringList Problems;
  QString Heading;
  TPeriod Period;
  int Count = 0, Shown = 0;
  QString Written;

  // Records `what` only when the condition fails, so a run with no failures leaves Problems empty.
  void Expect(bool condition, const QString& what) {
    if (!condition) Problems << what;
  }
};

// A click on the drawn line of `series`, at its highest point (where no
// other line runs at nought); false when the chart has drawn no such line.
bool ClickOnLine(TChartView& chart, const TChartSeriesView& series) {
  // The chart may add its drawn series after the report runs, so the search is repeated until a
  // line with this title has at least two points. When several series share the title, the last
  // one in the chart's list is kept.
  QLineSeries* drawn = nullptr;
  WaitFor([&] {
    for (QAbstractSeries* each : chart.chart()->series())
      if (each->name() == series.Title()) drawn = qobject_cast<QLineSeries*>(each);
    return drawn != nullptr && drawn->count() > 1;
  });
  // WaitFor's result is ignored above, so this is the check that decides: a missing line, or one
  // with fewer than two points, gives false and no click.
  if (drawn == nullptr || drawn->count() < 2) return false;
  // The strict comparison keeps the first of equally high points. For example, with values 0, 40,
  // 40 the click goes to index 1.
  int highest = 0;
  for (int i = 1; i < drawn->count(); ++i)
    if (drawn->at(i).y() > drawn->at(highest).y()) highest = i;
  // The data point is mapped to a chart position, and that position is mapped from the scene into
  // the view, so the click lands on the drawn line.
  const QPointF at = chart.chart()->mapToPosition(drawn->at(highest), drawn);
  QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.mapFromScene(at));
  return true;
}

// Asks for the quick period as of Today(), so the expected dates move with the day the test runs,
// as the household file's dates do.
TPeriod Quick(TQuickPeriod choice) {
  return QuickPeriod(choice, Today());
}

// The texts of a chart, axes and legend, that Qt has cut to "...".
QStringList CutTexts(TChartView& chart) {
  // Every visible text item in the chart's scene is checked, axes and legend included. A text that
  // really contained "..." would be reported as cut too.
  QStringList cut;
  for (QGraphicsItem* item : chart.scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
      if (text->isVisible() && text->toPlainText().contains(QStringLiteral("...")))
        cut << text->toPlainText();
  return cut;
}

bool IsImage(const QString& path, const char* format) {
  // The format is given explicitly, so a PNG written under a .bmp name fails. An image of 100
  // pixels or less on either side also fails, which rules out an empty picture.
  QImage image;
  return image.load(path, format) && image.width() > 100 && image.height() > 100;
}

}  // namespace

class ReportsJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmReportView& Page() const {
    // The cast gives null if the reports tab holds some other page, and the dereference assumes it
    // doesn't.
    return *qobject_cast<TfrmReportView*>(Program_->Window().Page(TfrmMain::tabReports));
  }

  // "More Reports..." pressed; the script drives the chooser and leaves it.
  void RunChooser(TModalScript& script) {
    // The press opens the modal chooser. The script answers it and every dialog after it, and the
    // wait holds until its last step has run.
    QTest::mouseClick(Page().btnMore, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

 private slots:
  void init() {
    // The program starts on a data file that HouseholdFile builds, dated from today.
    Program_ = std::make_unique<TJourneyProgram>(HouseholdFile);
    QVERIFY(Program_->Start());
    // Every test begins on the reports page. The wait for two listed accounts, Cheque and Savings,
    // makes sure the page has loaded the file before any total is read.
    ClickTab(*Program_->Window().tcMain, TfrmMain::tabReports);
    QVERIFY(WaitFor([&] { return Page().isVisible() && Page().lbxAccounts->count() == 2; }));
  }
  void cleanup() { Program_.reset(); }

  // The four charts show the file's three months; unticking an account
  // takes its rows out of every chart.
  void chartsFollowTheTickedAccounts() {
    TfrmReportView& page = Page();
    // The charts must hold data before the totals mean anything. Each chart must also have a
    // title.
    QVERIFY(page.barseriesIncome->Count() > 0);
    QVERIFY(page.barseriesExpenses->Count() > 0);
    QVERIFY(page.pieseriesSpendingByCategory->Count() > 0);
    for (const TChartView* chart : {page.chartIncomeExpenses, page.charExpensesByCategory,
                                    page.chartTrends, page.ChartCompare})
      QVERIFY(!chart->Title().isEmpty());
    // Twelve months up to this one: all three months of the file.
    QCOMPARE(Total(*page.lineseriesIncome), 2565.0);
    // Expenses are groceries of 100 + 90 + 80 = 270 plus three fuel rows of 115.49 = 346.47, which
    // makes 616.47.
    QCOMPARE(Total(*page.lineseriesExpenses), 616.47);
    QVERIFY(page.lineCompareCurrentIncome->Count() > 0);
    QVERIFY(page.lineComparePreviousExpenses->Count() > 0);

    // Row 1 is checked to be Savings first, so the untick below removes that account's rows and
    // not Cheque's.
    QVERIFY(page.lbxAccounts->item(1)->text().startsWith(QStringLiteral("Savings")));
    ToggleTick(*page.lbxAccounts, 1);
    QCOMPARE(page.lbxAccounts->item(1)->checkState(), Qt::Unchecked);
    // Without Savings' three interest rows of 5, income is 3 × 850 = 2550. Expenses stay at 616.47
    // because Savings holds no expenses.
    QCOMPARE(Total(*page.lineseriesIncome), 2550.0);
    QCOMPARE(Total(*page.lineseriesExpenses), 616.47);
    // A second Space ticks the account again, which shows the change can be undone and the total
    // comes back.
    ToggleTick(*page.lbxAccounts, 1);
    QCOMPARE(Total(*page.lineseriesIncome), 2565.0);
  }

  // Ctrl+Z on this page takes back a deletion made on the transactions page
  // and draws the charts anew; Ctrl+Y deletes it again.
  void undoHereRedrawsTheCharts() {
    TfrmMain& window = Program_->Window();
    ClickTab(*window.tcMain, TfrmMain::tabTransactions);
    auto& transactions =
        *qobject_cast<TfrmTransactionViewer*>(window.Page(TfrmMain::tabTransactions));
    QVERIFY(WaitFor([&] { return transactions.isVisible(); }));
    // Each month has a Fuel row. Whichever one is showing is deleted, after its confirmation
    // message is answered Yes.
    const int row = RowShowing(*transactions.grdMain, QStringLiteral("Fuel"));
    QVERIFY(row >= 0);
    ClickRow(*transactions.grdMain, row);
    {
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("delete"), QStringLiteral("Yes")));
      QTest::keyClick(transactions.grdMain, Qt::Key_Delete);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    ClickTab(*window.tcMain, TfrmMain::tabReports);
    TfrmReportView& page = Page();
    // Removing one fuel row of 115.49 takes the expenses from 616.47 to 500.98.
    const auto expenses = [&] { return Total(*page.lineseriesExpenses); };
    QVERIFY2(WaitFor([&] { return page.isVisible() && expenses() == 500.98; }),
             qPrintable(QString::number(expenses())));

    const auto press = [&](Qt::Key key) {
      // The shortcut is only sent once the main window is active and the focus is on this page's
      // account list, so Ctrl+Z and Ctrl+Y act from the reports page rather than from wherever
      // focus was left.
      window.activateWindow();
      QVERIFY(WaitFor([&] { return window.isActiveWindow(); }));
      page.lbxAccounts->setFocus();
      QTest::keyClick(page.lbxAccounts, key, Qt::ControlModifier);
    };
    press(Qt::Key_Z);
    QVERIFY2(WaitFor([&] { return expenses() == 616.47; }),
             qPrintable(QString::number(expenses())));
    press(Qt::Key_Y);
    QVERIFY2(WaitFor([&] { return expenses() == 500.98; }),
             qPrintable(QString::number(expenses())));
  }

  // The arrows beside the spending picker step its month; the trend's step
  // a year, to before the file's first row.
  void monthArrows() {
    TfrmReportView& page = Page();
    // Whether the month box starts ticked isn't assumed. It is clicked only when unticked, so it
    // ends up ticked either way.
    if (!page.chkSpendingMonth->isChecked())
      QTest::mouseClick(page.chkSpendingMonth, Qt::LeftButton);
    QVERIFY(page.chkSpendingMonth->isChecked());
    // This month's spending is groceries of 80 plus fuel of 115.49, which is 195.49. One month
    // back the groceries are 90, giving 205.49, and two months back 100, giving 215.49.
    QCOMPARE(Total(*page.pieseriesSpendingByCategory), 195.49);
    QTest::mouseClick(page.btnPreviousMonthSpendingByCat, Qt::LeftButton);
    QCOMPARE(page.dtpSpendingByCategory->date().month(), MonthStart(1).month());
    QCOMPARE(Total(*page.pieseriesSpendingByCategory), 205.49);
    QTest::mouseClick(page.btnPreviousMonthSpendingByCat, Qt::LeftButton);
    QCOMPARE(Total(*page.pieseriesSpendingByCategory), 215.49);
    QTest::mouseClick(page.btnNextMonthSpendingByCat, Qt::LeftButton);
    QCOMPARE(Total(*page.pieseriesSpendingByCategory), 205.49);

    QTest::mouseClick(page.btnPreviousMonthTrend, Qt::LeftButton);
    // A year back, the trend's twelve months end before the file's first row, which is two months
    // ago, so income is 0. One step forward brings back all 2565.
    QCOMPARE(Total(*page.lineseriesIncome), 0.0);
    QTest::mouseClick(page.btnNextMonthTrend, Qt::LeftButton);
    QCOMPARE(Total(*page.lineseriesIncome), 2565.0);

    const TDateTime compared = page.CompareMonth();
    QTest::mouseClick(page.btnPreviousMonth, Qt::LeftButton);
    // Only month numbers are compared. Adding one month to the new month means a step from January
    // to December still matches.
    QCOMPARE(ToQDate(page.CompareMonth()).addMonths(1).month(), ToQDate(compared).month());
    QVERIFY(page.lineCompareCurrentExpenses->Count() > 0);
  }

  // The pie of income against expenses: over the picker's month, stepped
  // by its arrows, or over everything once the month is unticked.
  void incomeVsExpensesAsPie() {
    TfrmReportView& page = Page();
    QTest::mouseClick(page.chkShowPie, Qt::LeftButton);
    QVERIFY(page.pieIncomeVsExpenses->Active());
    QVERIFY(!page.barseriesIncome->Active());
    // The month is ticked at the start.
    QVERIFY(page.chkIncomeVsExpensesMonth->isVisible());
    QVERIFY(page.chkIncomeVsExpensesMonth->isChecked());
    // This month holds 850 salary plus 5 interest, which is 855, and 195.49 of spending, so the
    // two slices add to 1050.49.
    QCOMPARE(Total(*page.pieIncomeVsExpenses), 855.0 + 195.49);
    QTest::mouseClick(page.btnPreviousMonthIncomeVsExpenses, Qt::LeftButton);
    QCOMPARE(Total(*page.pieIncomeVsExpenses), 855.0 + 205.49);
    QTest::mouseClick(page.chkIncomeVsExpensesMonth, Qt::LeftButton);
    // With the month unticked, the pie covers the whole file: 2565 of income and 616.47 of
    // expenses.
    QCOMPARE(Total(*page.pieIncomeVsExpenses), 2565.0 + 616.47);
    QTest::mouseClick(page.chkShowPie, Qt::LeftButton);
    QVERIFY(page.barseriesIncome->Active());
    QVERIFY(page.barseriesIncome->Count() > 0);
  }

  void exportAsOneImage_data() {
    // Each row gives the name typed in the save dialog, the filter chosen (empty keeps the
    // dialog's first filter), the file expected and the format it must load as.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG at first") << "charts"
                                  << ""
                                  << "charts.png"
                                  << "PNG";
    QTest::newRow("bitmap") << "charts"
                            << "Bitmaps"
                            << "charts.bmp"
                            << "BMP";
    // A typed extension of an offered type picks that type.
    QTest::newRow("typed PNG") << "charts.png"
                               << "Bitmaps"
                               << "charts.png"
                               << "PNG";
    // The typed extension keeps its upper case and wins over the PNG filter, so the file is
    // written as a bitmap named exactly charts.BMP.
    QTest::newRow("typed bitmap") << "charts.BMP"
                                  << "PNG"
                                  << "charts.BMP"
                                  << "BMP";
  }

  // "Export..." → "as one image": the charts written in the chosen form,
  // and the notice words it for several charts.
  void exportAsOneImage() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, format);
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(typed), filter));
    QTest::mouseClick(Page().btnCopyAll, Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("as one image")}));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return QFile::exists(Program_->PathOf(written)); }));
    QVERIFY(IsImage(Program_->PathOf(written), qPrintable(format)));
    // Only one file matching charts* may exist, so a second extension, such as charts.png.bmp, or
    // a second file written beside the first would fail.
    QCOMPARE(QDir(Program_->Folder()).entryList({QStringLiteral("charts*")}, QDir::Files),
             QStringList({written}));
    QMessageBox* said = nullptr;
    QVERIFY(WaitFor([&] {
      // The notice is recognised by its object name while it is the active window, and Escape
      // closes it so the next step isn't blocked.
      said = qobject_cast<QMessageBox*>(QApplication::activeWindow());
      return said != nullptr && said->objectName() == QStringLiteral("SavedNotice");
    }));
    QVERIFY2(said->text().startsWith(QStringLiteral("The charts were saved to:")),
             qPrintable(said->text()));
    QTest::keyClick(said, Qt::Key_Escape);
    // The controls drawn over the charts are back after the picture.
    QVERIFY(Page().btnPreviousMonthTrend->isVisible());
  }

  // Nothing on the four charts is cut short at the window's usual size and
  // at its least one, and the legends keep their 8 points.
  void chartTextsAreWholeAtAnySize() {
    TfrmMain& window = Program_->Window();
    TfrmReportView& page = Page();
    TChartView* charts[] = {page.chartIncomeExpenses, page.charExpensesByCategory, page.chartTrends,
                            page.ChartCompare};
    // First the window's size at start is tried, then its minimum size. The charts lay out again
    // after a resize, so the check is repeated until nothing is cut, and `cut` is cleared each
    // time so the failure message lists only the last try.
    for (const QSize size : {window.size(), window.minimumSize()}) {
      window.resize(size);
      QStringList cut;
      const bool whole = WaitFor([&] {
        cut.clear();
        for (TChartView* chart : charts) cut << CutTexts(*chart);
        return cut.isEmpty();
      });
      QVERIFY2(whole, qPrintable(QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height()) +
                                 cut.join(QStringLiteral(" | "))));
      // A legend font smaller than 8 points would fail here, so the charts can't avoid cutting
      // their texts by shrinking the legend.
      for (TChartView* chart : charts) QVERIFY(chart->chart()->legend()->font().pointSizeF() >= 8);
    }
  }

  // The next save dialog of its kind opens in the folder the last file
  // went to, not in the program's working directory.
  void exportOpensWhereTheLastImageWent() {
    const auto exportImage = [this](TModalScript& script) {
      QTest::mouseClick(Page().btnCopyAll, Qt::LeftButton);
      QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
      QVERIFY(ChooseInPopup({QStringLiteral("as one image")}));
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    };
    {
      TModalScript save;
      // The first image is saved into the program's folder, and that folder is what the second
      // dialog must open in.
      save.Then(FileDialogStep(Program_->PathOf(QStringLiteral("first")), QStringLiteral("PNG")));
      exportImage(save);
      QVERIFY(
          WaitFor([&] { return QFile::exists(Program_->PathOf(QStringLiteral("first.png"))); }));
      QMessageBox* said = nullptr;
      QVERIFY(WaitFor([&] {
        said = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return said != nullptr && said->objectName() == QStringLiteral("SavedNotice");
      }));
      // The notice is closed here, before the scope ends, so the second export is not blocked
      // behind it.
      QTest::keyClick(said, Qt::Key_Escape);
    }  // the first script no longer watches
    QString opened;
    TModalScript again;
    // This step matches any file dialog, reads the folder it opened in, then cancels, so nothing
    // is written the second time.
    again.Then({QStringLiteral("file dialog, its folder read"),
                [](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                [&opened](QWidget* window) {
                  opened = qobject_cast<QFileDialog*>(window)->directory().canonicalPath();
                  Press(window, QStringLiteral("Cancel"));
                }});
    exportImage(again);
    // Both sides are canonical paths, so symbolic links or a trailing separator don't make equal
    // folders differ.
    QCOMPARE(opened, QDir(Program_->Folder()).canonicalPath());
  }

  void exportCancelledWritesNothing() {
    TModalScript script;
    script.Then(CancelFileDialogStep());
    QTest::mouseClick(Page().btnCopyAll, Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("as one image")}));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    // A cancelled dialog must leave no image of either offered type in the folder.
    QVERIFY(QDir(Program_->Folder())
                .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png")}, QDir::Files)
                .isEmpty());
  }

  void exportToClipboard() {
    // The clipboard is emptied first, so an image left by an earlier copy can't satisfy the wait
    // below.
    QGuiApplication::clipboard()->clear();
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    QTest::mouseClick(Page().btnCopyAll, Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("to clipboard as image")}));
    QVERIFY(WaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    const QImage image = QGuiApplication::clipboard()->image();
    // The copied image must be wider than the income and expenses chart alone, which shows that
    // more than that one chart was copied.
    QVERIFY(image.width() > Page().chartIncomeExpenses->width());
  }

  void financialYearReport_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("choice");
    // The period choice is stored as an int and cast back to TQuickPeriod in the test.
    QTest::newRow("The Last 3 Months") << "The Last 3 Months" << int(TQuickPeriod::LastThreeMonths);
    QTest::newRow("Last 12 Months") << "Last 12 Months" << int(TQuickPeriod::LastTwelveMonths);
  }

  // The financial year report: a period link, "Run Report" through the
  // save dialog, the document written and handed to the desktop.
  void financialYearReport() {
    QFETCH(QString, link);
    QFETCH(int, choice);
    TDesktopOpens opens;
    TChooserRun run;
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("TfrmMoreReports"),
                         [&](QWidget* window) {
                           auto* chooser = qobject_cast<TfrmMoreReports*>(window);
                           // Entry 1 of the chooser hosts the financial year report. Entry 0 hosts
                           // no report, as compareMonths shows.
                           ChooseEntry(*chooser, 1);
                           auto* report =
                               qobject_cast<TfrmFinancialYearReport*>(chooser->HostedReport());
                           run.Expect(report != nullptr, "no financial year report");
                           // Without a report the run is recorded as a problem and the chooser is
                           // closed, so the script can still finish and the failure shows up after
                           // RunChooser.
                           if (report == nullptr) return Press(chooser, QStringLiteral("Close"));
                           for (TLinkLabel* label : report->findChildren<TLinkLabel*>())
                             if (label->text() == link) QTest::mouseClick(label, Qt::LeftButton);
                           run.Period = report->Period();
                           // "Run Report" opens the save dialog, which the script's next step
                           // answers with "year". LastReportFile is read once that dialog has
                           // closed.
                           Press(report, QStringLiteral("Run Report"));
                           run.Written = report->LastReportFile();
                           Press(chooser, QStringLiteral("Close"));
                         }))
        .Then(FileDialogStep(Program_->PathOf(QStringLiteral("year"))));
    RunChooser(script);
    QVERIFY2(run.Problems.isEmpty(), qPrintable(run.Problems.join('\n')));
    const TPeriod expected = Quick(static_cast<TQuickPeriod>(choice));
    // The dates are compared as QDate, so any time of day in the period doesn't matter.
    QCOMPARE(ToQDate(run.Period.From), ToQDate(expected.From));
    QCOMPARE(ToQDate(run.Period.To), ToQDate(expected.To));
    QCOMPARE(run.Written, Program_->PathOf(QStringLiteral("year.htm")));
    const QString document = ReadText(run.Written);
    QVERIFY(document.contains(QStringLiteral("<title>Financial Year Report</title>")));
    QVERIFY(document.contains(QStringLiteral("Groceries")));
    // The desktop open may come after the file is written, so the test waits for it, then checks
    // that exactly one URL was opened and that it is the written file.
    QVERIFY(WaitFor([&] { return !opens.Urls().isEmpty(); }));
    QCOMPARE(opens.Urls(), QList<QUrl>{QUrl::fromLocalFile(run.Written)});
  }

  // Cancel in the report's save dialog writes and opens nothing.
  void financialYearReportCancelled() {
    TDesktopOpens opens;
    // This starts as a value other than empty, so a step that never reaches "Run Report" fails the
    // empty-string comparison below.
    QString written = QStringLiteral("not run");
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("TfrmMoreReports"),
                         [&](QWidget* window) {
                           auto* chooser = qobject_cast<TfrmMoreReports*>(window);
                           ChooseEntry(*chooser, 1);
                           auto* report =
                               qobject_cast<TfrmFinancialYearReport*>(chooser->HostedReport());
                           if (report != nullptr) {
                             Press(report, QStringLiteral("Run Report"));
                             written = report->LastReportFile();
                           }
                           Press(chooser, QStringLiteral("Close"));
                         }))
        .Then(CancelFileDialogStep());
    RunChooser(script);
    QCOMPARE(written, QString());
    QVERIFY(QDir(Program_->Folder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    QVERIFY(opens.Urls().isEmpty());
  }

  // The expense bar report over the last three months, its chart saved as
  // a PNG image; Escape leaves the chooser.
  void expenseBarReport() {
    TChooserRun run;
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("TfrmMoreReports"),
                         [&](QWidget* window) {
                           auto* chooser = qobject_cast<TfrmMoreReports*>(window);
                           ChooseEntry(*chooser, 2);
                           auto* report =
                               qobject_cast<TfrmExpenseBarReport*>(chooser->HostedReport());
                           run.Expect(report != nullptr, "no bar report");
                           if (report == nullptr) return Press(chooser, QStringLiteral("Close"));
                           QTest::mouseClick(report->lblLast3Months, Qt::LeftButton);
                           Press(report, QStringLiteral("Run Report"));
                           // Spacer bars only separate groups, so they aren't counted.
                           for (const TExpenseBar& bar : report->Bars())
                             if (bar.Kind != TExpenseBarKind::Spacer) ++run.Count;
                           Press(report, QStringLiteral("Save as..."));
                           // Escape, sent after the save dialog has closed, is what closes the
                           // chooser here, not its Close button.
                           QTest::keyClick(chooser, Qt::Key_Escape);
                         }))
        .Then(FileDialogStep(Program_->PathOf(QStringLiteral("bars")), QStringLiteral("PNG")));
    RunChooser(script);
    QVERIFY2(run.Problems.isEmpty(), qPrintable(run.Problems.join('\n')));
    // Car and Food, each with its one sub-category.
    QCOMPARE(run.Count, 4);
    QVERIFY(IsImage(Program_->PathOf(QStringLiteral("bars.png")), "PNG"));
  }

  // The expense line report over this year: a line per main category, its
  // twelve months shown whole; a click on a line hides it, "Show All" brings
  // it back; the chart saved as a bitmap.
  void expenseLineReport() {
    TChooserRun run;
    TModalScript script;
    script
        .Then(WindowStep(
            QStringLiteral("TfrmMoreReports"),
            [&](QWidget* window) {
              auto* chooser = qobject_cast<TfrmMoreReports*>(window);
              ChooseEntry(*chooser, 3);
              auto* report = qobject_cast<TfrmExpenseLineReport*>(chooser->HostedReport());
              run.Expect(report != nullptr, "no line report");
              if (report == nullptr) return Press(chooser, QStringLiteral("Close"));
              QTest::mouseClick(report->lblThisYear, Qt::LeftButton);
              Press(report, QStringLiteral("Run Report"));
              // The count is taken right after the run, before any line is hidden: two lines, one
              // for Car and one for Food.
              run.Count = static_cast<int>(report->Lines().size());
              // The months under the lines are shown whole.
              run.Expect(WaitFor([&] { return CutTexts(*report->chartExpenses).isEmpty(); }),
                         CutTexts(*report->chartExpenses).join(QStringLiteral(" | ")));
              TChartSeriesView* first = report->Lines().empty() ? nullptr : report->Lines()[0];
              run.Expect(first != nullptr && first->Active(), "no line shown");
              if (first != nullptr) {
                run.Expect(ClickOnLine(*report->chartExpenses, *first), "no line drawn");
                run.Expect(WaitFor([&] { return !first->Active(); }), "a clicked line stays");
              }
              Press(report, QStringLiteral("Show All"));
              // Each active line adds one, since a bool counts as 0 or 1. After "Show All", both
              // lines should count, including the one clicked away.
              for (TChartSeriesView* line : report->Lines()) run.Shown += line->Active();
              Press(report, QStringLiteral("Save as..."));
              Press(chooser, QStringLiteral("Close"));
            }))
        .Then(FileDialogStep(Program_->PathOf(QStringLiteral("lines")), QStringLiteral("Bitmaps")));
    RunChooser(script);
    QVERIFY2(run.Problems.isEmpty(), qPrintable(run.Problems.join('\n')));
    QCOMPARE(run.Count, 2);
    QCOMPARE(run.Shown, 2);
    QVERIFY(IsImage(Program_->PathOf(QStringLiteral("lines.bmp")), "BMP"));
  }

  // "Compare Months": last month against this one; the chart saved; Cancel
  // in its save dialog writes nothing.
  void compareMonths() {
    TChooserRun run;
    QList<TMonthCompareRow> rows;
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("TfrmMoreReports"),
                         [&](QWidget* window) {
                           auto* chooser = qobject_cast<TfrmMoreReports*>(window);
                           ChooseEntry(*chooser, 4);
                           auto* report = qobject_cast<TfrmMonthCompare*>(chooser->HostedReport());
                           run.Expect(report != nullptr, "no month comparison");
                           if (report == nullptr) return Press(chooser, QStringLiteral("Close"));
                           Press(report, QStringLiteral("Run Report"));
                           for (const TMonthCompareRow& row : report->Rows()) rows << row;
                           // The first "Save as..." is answered by the PNG step and writes
                           // months.png. The second meets the cancel step, and the final folder
                           // check shows it wrote no second image.
                           Press(report, QStringLiteral("Save as..."));
                           Press(report, QStringLiteral("Save as..."));
                           // "Select Report" empties the panel.
                           ChooseEntry(*chooser, 0);
                           run.Expect(chooser->HostedReport() == nullptr, "a report stays");
                           Press(chooser, QStringLiteral("Close"));
                         }))
        .Then(FileDialogStep(Program_->PathOf(QStringLiteral("months")), QStringLiteral("PNG")))
        .Then(CancelFileDialogStep());
    RunChooser(script);
    QVERIFY2(run.Problems.isEmpty(), qPrintable(run.Problems.join('\n')));
    QVERIFY(!rows.isEmpty());
    QCOMPARE(QString::fromStdString(rows.first().Label), QStringLiteral("All Income"));
    // Income is 850 + 5 = 855 in every month of the file, so both compared months show 855 on the
    // "All Income" row.
    QCOMPARE(rows.first().Month1, 855.0);
    QCOMPARE(rows.first().Month2, 855.0);
    QVERIFY(IsImage(Program_->PathOf(QStringLiteral("months.png")), "PNG"));
    QCOMPARE(QDir(Program_->Folder())
                 .entryList({QStringLiteral("*.bmp"), QStringLiteral("*.png")}, QDir::Files),
             QStringList({QStringLiteral("months.png")}));
  }
};

TF_JOURNEY_TEST_MAIN(ReportsJourneyTest)
#include "ReportsJourneyTest.moc"
