// The reports page on a small data set: the four charts after a visit, the
// account ticks, the drill-downs of both pies by slice and by legend and
// back, the collapsing account list, and the charts saved as one image.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ReportWindowsSupport.h"
#include "WorkspaceGuiSupport.h"
#include "gui/app/MainPages.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/FrmReportView.h"

using namespace tf;
using namespace tf::test;

namespace {

// Each point becomes "label=value" with the value printed by QString::number, so 140.0 reads
// "140". One list comparison then checks order, labels and sums together.
QStringList Labels(const TChartSeriesView& series) {
  QStringList labels;
  for (int i = 0; i < series.Count(); ++i)
    labels << series.Label(i) + "=" + QString::number(series.Value(i));
  return labels;
}

// The drawn slice of the chart's active pie with this label.
QPieSlice* Slice(TChartView& chart, const TChartSeriesView& pie, const QString& label) {
  // Redraw first, so that chart()->series() holds the slices of the pie that is active now. Slices
  // are matched by their "point" property, the point's index from IndexOfLabel, not by their text,
  // which may show an amount alone. Returns nullptr when no drawn slice carries that index.
  chart.Redraw();
  const int point = pie.IndexOfLabel(label);
  for (QAbstractSeries* drawn : chart.chart()->series())
    if (auto* slices = qobject_cast<QPieSeries*>(drawn))
      for (QPieSlice* slice : slices->slices())
        if (slice->property("point").toInt() == point) return slice;
  return nullptr;
}

// The legend entry whose text ends with the label ("12.5 % Food").
QLegendMarker* Entry(TChartView& chart, const QString& label) {
  // Redraw first, so the legend's markers belong to the current pie. Only markers whose "shown"
  // property is true count. The leading space makes "Income" match "71.6 % Income" and not a label
  // that merely ends in the same letters.
  chart.Redraw();
  for (QLegendMarker* marker : chart.chart()->legend()->markers())
    if (marker->property("shown").toBool() && marker->label().endsWith(" " + label)) return marker;
  return nullptr;
}

}  // namespace

// QtTest runs init before and cleanup after every slot, so each test starts from a fresh
// workspace, fresh data and a fresh view.
class ReportViewTest : public QObject {
  Q_OBJECT

 private:
  // Context_ is declared first and reset last in cleanup, because the view is built with
  // Context_->Dialogs.
  std::unique_ptr<TWorkspaceContext> Context_;
  std::unique_ptr<TfrmReportView> View_;
  // Set by init and used to ask the view whether each account is ticked.
  TAccount* Cheque_ = nullptr;
  TAccount* Card_ = nullptr;

  TfrmReportView& View() { return *View_; }

 private slots:
  // The data gives Feb expenses of 100+40 = 140 and Mar expenses of 300+60+90+25 = 475, with
  // income of 1000 and 1200. March spending is Food 300+60 = 360, Transport 90, and the
  // uncategorised 25 shown as n/a.
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    Cheque_ = AddAccount("Cheque", "{A}");
    Card_ = AddAccount("Card", "{B}");
    AddTransaction(*Cheque_, "05 Feb 2026", "Pay", 1000, "Income - paycheck", ttIncome);
    AddTransaction(*Cheque_, "06 Feb 2026", "Shop", -100, "Food - groceries");
    AddTransaction(*Card_, "07 Feb 2026", "Cafe", -40, "Food - dining out");
    AddTransaction(*Cheque_, "01 Mar 2026", "Pay", 1200, "Income - paycheck", ttIncome);
    AddTransaction(*Cheque_, "02 Mar 2026", "Shop", -300, "Food - groceries");
    AddTransaction(*Card_, "03 Mar 2026", "Cafe", -60, "Food - dining out");
    AddTransaction(*Card_, "04 Mar 2026", "Fuel", -90, "Transport - fuel");
    AddTransaction(*Cheque_, "05 Mar 2026", "Cash", -25, "");
    // The category list and the month index are reset after the transactions are added and before
    // the view is built.
    Global().Categories.SetLinesText(
        "Food - dining out\nFood - groceries\nIncome - paycheck\nTransport - fuel\n");
    Global().ClearMonthIndex();
    // The clock is pinned to noon on 10 Mar 2026, so the pickers open on March 2026 and "today" is
    // the 10th.
    View_ = std::make_unique<TfrmReportView>(Global(), Context_->Dialogs, nullptr,
                                             [] { return EncodeDate(2026, 3, 10) + 0.5; });
    // A fixed size and an exposed window give the charts real widths before the first draw; the
    // slice-label test depends on these widths.
    View_->resize(1000, 700);
    View_->show();
    QVERIFY(QTest::qWaitForWindowExposed(View_.get()));
    // The visit ticks every account and fills all four charts.
    View_->ShowReports();
  }
  void cleanup() {
    View_.reset();
    Context_.reset();
  }

  // The bar series cover three months ending at the picked month, so Jan 2026 shows 0.
  void aVisitTicksEveryAccountAndDrawsTheFourCharts() {
    QCOMPARE(View().lbxAccounts->count(), 2);
    QVERIFY(View().IsAccountSelected(*Cheque_) && View().IsAccountSelected(*Card_));
    QCOMPARE(View().chartIncomeExpenses->Title(), QString("Income vs. Expenses"));
    QCOMPARE(Labels(*View().barseriesExpenses),
             QStringList({"Jan 2026=0", "Feb 2026=140", "Mar 2026=475"}));
    QCOMPARE(Labels(*View().barseriesIncome),
             QStringList({"Jan 2026=0", "Feb 2026=1000", "Mar 2026=1200"}));
    QCOMPARE(Labels(*View().pieseriesSpendingByCategory),
             QStringList({"Food=360", "Transport=90", "n/a=25"}));
    QCOMPARE(Labels(*View().lineseriesIncome), QStringList({"Feb=1000", "Mar=1200"}));
    QCOMPARE(View().ChartCompare->Title(), QString("February 2026 vs March 2026"));
    // Ten daily points, 1 to 10 March, because the picked month holds today.
    QCOMPARE(View().lineCompareCurrentIncome->Count(), 10);  // up to today, the 10th
    QCOMPARE(View().lineCompareCurrentIncome->Title(), QString("Income for Mar"));
    // The bar marks read as the pattern makes them.
    QVERIFY(View().chartIncomeExpenses->MarkTexts().contains("1,200"));
  }

  // Unticking Card removes 40 from Feb and 60+90 = 150 from Mar, giving 100 and 325; Transport
  // vanishes because only Card holds fuel.
  void untickingAnAccountChangesTheSums() {
    View().lbxAccounts->item(1)->setCheckState(Qt::Unchecked);  // Card
    QVERIFY(!View().IsAccountSelected(*Card_));
    QCOMPARE(Labels(*View().barseriesExpenses),
             QStringList({"Jan 2026=0", "Feb 2026=100", "Mar 2026=325"}));
    QCOMPARE(Labels(*View().pieseriesSpendingByCategory), QStringList({"Food=300", "n/a=25"}));
    // ShowReports counts as a new visit, so Card is ticked again and March returns to 475.
    View().ShowReports();  // the next visit ticks every account again
    QVERIFY(View().IsAccountSelected(*Card_));
    QCOMPARE(View().barseriesExpenses->Value(2), 475.0);
  }

  // The pie shows the picker's month: 1200 income against 475 expense.
  void sliceClicksDrillIntoTheFirstPieAndBack() {
    View().chkShowPie->click();
    TChartView& chart = *View().chartIncomeExpenses;
    QVERIFY(View().pieIncomeVsExpenses->Active() && !View().barseriesIncome->Active());
    QCOMPARE(chart.Title(), QString("Income vs. Expenses (March 2026)"));
    QCOMPARE(Labels(*View().pieIncomeVsExpenses), QStringList({"Income=1200", "Expense=475"}));

    // clicked is emitted directly instead of clicking with the mouse. QTRY waits until the
    // drill-down has happened, even if it only lands after the signal returns.
    emit Slice(chart, *View().pieIncomeVsExpenses, "Expense")->clicked();
    QTRY_VERIFY(View().pieIncomeVsExpensesMainCat->Active());
    QVERIFY(!View().pieIncomeVsExpenses->Active());
    QCOMPARE(chart.Title(), QString("Income vs. Expenses (Expenses)"));
    QCOMPARE(Labels(*View().pieIncomeVsExpensesMainCat),
             QStringList({"Food=360", "Transport=90", "n/a=25"}));

    emit Slice(chart, *View().pieIncomeVsExpensesMainCat, "Food")->clicked();
    QTRY_COMPARE(chart.Title(), QString("Income vs. Expenses (Expenses - Food)"));
    QCOMPARE(Labels(*View().pieIncomeVsExpensesMainCat),
             QStringList({"dining out=60", "groceries=300"}));

    // A click at the sub-category level returns to the top pie.
    emit Slice(chart, *View().pieIncomeVsExpensesMainCat, "groceries")->clicked();
    QTRY_VERIFY(View().pieIncomeVsExpenses->Active());
    QCOMPARE(chart.Title(), QString("Income vs. Expenses (March 2026)"));
  }

  // The legend shares are 1200/1675 = 71.6 % and 475/1675 = 28.4 %.
  void legendClicksDrillDownUntilTheSubLevel() {
    View().chkShowPie->click();
    TChartView& chart = *View().chartIncomeExpenses;
    QCOMPARE(chart.LegendTexts(), QStringList({"71.6 % Income", "28.4 % Expense"}));
    // The first legend click opens Income's main categories, the second opens the main category
    // Income. The chart's Tag holds the slice chosen at the first level.
    emit Entry(chart, "Income")->clicked();
    QTRY_COMPARE(chart.Title(), QString("Income vs. Expenses (Income)"));
    QCOMPARE(chart.Tag(), QString("Income"));
    emit Entry(chart, "Income")->clicked();
    QTRY_COMPARE(chart.Title(), QString("Income vs. Expenses (Income - Income)"));
    QCOMPARE(Labels(*View().pieIncomeVsExpensesMainCat), QStringList({"paycheck=1200"}));
    // At the sub level the legend no longer answers.
    QVERIFY(!chart.LegendClickArmed());
    // Any rebuild goes back to the top.
    View().btnNextMonthIncomeVsExpenses->click();
    QVERIFY(View().pieIncomeVsExpenses->Active());
    QCOMPARE(chart.Title(), QString("Income vs. Expenses (April 2026)"));
    QVERIFY(chart.LegendClickArmed());
  }

  // With the month unticked, income is 1000+1200 = 2200 and expense is 140+475 = 615; Food becomes
  // 100+40+300+60 = 500.
  void theUntickedDateCoversAllTransactions() {
    View().chkShowPie->click();
    View().chkIncomeVsExpensesMonth->setChecked(false);
    QCOMPARE(View().chartIncomeExpenses->Title(),
             QString("Income vs. Expenses (all transactions)"));
    QCOMPARE(Labels(*View().pieIncomeVsExpenses), QStringList({"Income=2200", "Expense=615"}));
    View().chkSpendingMonth->setChecked(false);
    QCOMPARE(Labels(*View().pieseriesSpendingByCategory),
             QStringList({"Food=500", "Transport=90", "n/a=25"}));
  }

  // Where the spending chart is narrow the slices say their amounts alone
  // (the legend names them), so that no label is cut; wide, names too.
  void spendingSlicesNameThemselvesOnlyWhereThereIsRoom() {
    // Layout after a resize is not immediate, so QTRY polls until marks appear; at this width no
    // mark may contain a letter.
    View().resize(860, 580);
    QTRY_VERIFY(!View().charExpensesByCategory->MarkTexts().isEmpty());
    for (const QString& mark : View().charExpensesByCategory->MarkTexts())
      QVERIFY2(!mark.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(mark));
    View().resize(1300, 700);
    QTRY_VERIFY2(
        View().charExpensesByCategory->MarkTexts().join(',').contains(QStringLiteral("Food")),
        qPrintable(View().charExpensesByCategory->MarkTexts().join(',')));
  }

  // The main level covers all transactions, yet the groceries slice below reads 300, not 400: the
  // drill-down keeps to March.
  void spendingPieDrillsIntoSubCategoriesByMonth() {
    View().chkSpendingMonth->setChecked(false);  // all transactions at the main level
    TChartView& chart = *View().charExpensesByCategory;
    emit Slice(chart, *View().pieseriesSpendingByCategory, "Food")->clicked();
    QTRY_VERIFY(View().pieseriesSubcategories->Active());
    QCOMPARE(chart.Title(), QString("Spending by Category (Food)"));
    // The drill-down still covers the picker's month only.
    QCOMPARE(Labels(*View().pieseriesSubcategories),
             QStringList({"dining out=60", "groceries=300"}));
    emit Slice(chart, *View().pieseriesSubcategories, "groceries")->clicked();
    QTRY_VERIFY(View().pieseriesSpendingByCategory->Active());
    QCOMPARE(chart.Title(), QString("Spending by Category"));

    // The legend drills the same way as a slice.
    emit Entry(chart, "Transport")->clicked();
    QTRY_COMPARE(chart.Title(), QString("Spending by Category (Transport)"));
    QCOMPARE(Labels(*View().pieseriesSubcategories), QStringList({"fuel=90"}));
  }

  // One step back shows Dec 2025 to Feb 2026, the three months ending at the picked month.
  void monthButtonsMoveTheirPickerAndRedrawEveryChart() {
    View().btnPreviousMonthIncomeVsExpenses->click();
    QCOMPARE(Labels(*View().barseriesExpenses),
             QStringList({"Dec 2025=0", "Jan 2026=0", "Feb 2026=140"}));
    View().btnPreviousMonth->click();
    QCOMPARE(View().ChartCompare->Title(), QString("January 2026 vs February 2026"));
    // February 2026 has 28 days, and it does not hold today, so every day is drawn.
    QCOMPARE(View().lineCompareCurrentExpenses->Count(), 28);  // not today: the whole month
    View().btnIceberg->click();
    QCOMPARE(View().chartTrends->BarLayout(), TBarLayout::SideBySide);
    // Point 1 of the expense trend is March, 475.
    QCOMPARE(View().lineseriesExpenses->Value(1), 475.0);
    View().btnNextMonthTrend->click();  // 2027 starts a year back in March 2026
    QCOMPARE(Labels(*View().lineseriesIncome), QStringList({"Mar=1200"}));
  }

  // Closed, the list still shows three accounts; the mouse on it opens it
  // upward over the charts.
  void theAccountListOpensUpwardAndCloses() {
    // The list's height grows while its bottom edge stays put, so it opens upward.
    QListWidget& list = *View().lbxAccounts;
    const int closed = list.height();
    QVERIFY(list.viewport()->height() >= 3 * list.sizeHintForRow(0));
    const int bottom = list.geometry().bottom();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // A plain move over the viewport opens the list and starts the check timer.
    QCoreApplication::sendEvent(list.viewport(), &move);
    QVERIFY(list.height() > closed);
    QCOMPARE(list.geometry().bottom(), bottom);
    QVERIFY(View().timerMouseCheck->isActive());
    // The pointer is elsewhere: the next tick closes the list.
    QCursor::setPos(View().mapToGlobal(QPoint(900, 10)));
    // The timer slot is called directly to stand for one tick, with the cursor at (900, 10), away
    // from the list.
    View().timerMouseCheckTimer();
    QCOMPARE(list.height(), closed);
    QVERIFY(!View().timerMouseCheck->isActive());
  }

  // PNG first; a typed extension of the other type picks it.
  void theChartsAreSavedAsOneBitmapOrPng() {
    // Three queued answers to the save dialog. "charts" with filter 1 becomes charts.png;
    // charts.bmp keeps its type though filter 1 was chosen; after charts.png is deleted,
    // charts.PNG with filter 2 is written as PNG. No charts.PNG.bmp may appear.
    QTemporaryDir folder;
    Context_->Script->SaveFiles.push_back(TChosenFile{folder.filePath("charts"), 1});
    Context_->Script->SaveFiles.push_back(TChosenFile{folder.filePath("charts.bmp"), 1});
    Context_->Script->SaveFiles.push_back(TChosenFile{folder.filePath("charts.PNG"), 2});
    View().menuitemAsoneimageClick();
    View().menuitemAsoneimageClick();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("charts.bmp"), QStringLiteral("charts.png")}));
    QVERIFY(QFile::remove(folder.filePath("charts.png")));
    View().menuitemAsoneimageClick();
    // The image is two charts side by side and two charts stacked, plus 40 pixels each way.
    const QSize expected(
        View().chartIncomeExpenses->width() + View().charExpensesByCategory->width() + 40,
        View().chartIncomeExpenses->height() + View().chartTrends->height() + 40);
    for (const auto& [name, format] : {std::pair{"charts.bmp", "bmp"}, {"charts.PNG", "png"}}) {
      QImageReader reader(folder.filePath(name));
      QCOMPARE(reader.format(), QByteArray(format));
      const QImage image = reader.read();
      QVERIFY2(!image.isNull(), name);
      QCOMPARE(image.size(), expected);
      // The margin is white; the chart area is not all white.
      QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
      QVERIFY(image.copy(12, 12, 200, 200) != QImage(200, 200, image.format()));
    }
    QVERIFY(View().chkShowPie->isVisibleTo(&View()));  // the controls are back
    // One dialog opened for each of the three saves.
    QCOMPARE(Context_->Script->FileInitialFilters.size(), std::size_t(3));
    QVERIFY(!QFile::exists(folder.filePath("charts.PNG.bmp")));
  }

  // The four charts on one landscape page of vectors, printed the same way,
  // and their figures in one CSV: the numbers `tallyfold-cli chart` gives.
  void theChartsAreSavedAsPdfPrintedAndTheirFiguresAsCsv() {
    // The save dialog returns names without extensions; the files are expected as charts.pdf and
    // figures.csv.
    QTemporaryDir folder;
    Context_->Script->SaveFiles.push_back(TChosenFile{folder.filePath("charts"), 1});
    Context_->Script->SaveFiles.push_back(TChosenFile{folder.filePath("figures"), 1});
    View().menuitemAsPdfClick();
    View().menuitemFiguresAsCsvClick();
    const std::string pdf = folder.filePath("charts.pdf").toStdString();
    QCOMPARE(PdfPageCount(pdf), 1);
    QCOMPARE(PdfImageCount(pdf), 0);
    // 842 points is the width of an A4 sheet in landscape.
    QVERIFY(PdfInfo(pdf, "Page size").find("842") != std::string::npos);  // landscape width
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Income vs. Expenses", "Spending by Category", "February 2026 vs March 2026", "1,200"})
      QVERIFY2(text.find(expected) != std::string::npos, (expected + ("\n" + text)).c_str());
    const QByteArray csv = ReadBytes(folder.filePath("figures.csv"));
    QVERIFY(csv.startsWith("Chart,Series,Label,Value\n"));
    for (const char* line :
         {"Income vs. Expenses,Expenses,Mar 2026,475\n",
          "Spending by Category,Category,Transport,90\n", "Spending by Category,Category,n/a,25\n"})
      QVERIFY2(csv.contains(line), line);

    // The print goes to printed.pdf; Asked counts how often a printer was requested.
    const TPrintToPdf printer(folder.filePath("printed.pdf"));
    View().menuitemPrintClick();
    QCOMPARE(printer.Asked, 1);
    QCOMPARE(PdfPageCount(printer.File()), 1);
    QVERIFY(PdfText(printer.File()).find("Spending by Category") != std::string::npos);
  }

  // The single message names the full path with .png added, and the controls hidden during capture
  // are shown again.
  void aFailedSaveIsReported() {
    Context_->Script->SaveFiles.push_back(TChosenFile{"/no/such/folder/charts", 1});
    View().menuitemAsoneimageClick();
    QCOMPARE(Context_->Script->Asked.size(), std::size_t(1));
    QVERIFY(Context_->Script->Asked[0].contains("/no/such/folder/charts.png"));
    QVERIFY(View().chkShowPie->isVisibleTo(&View()));
  }

  void theClipboardGetsTheImage() {
    QGuiApplication::clipboard()->clear();
    View().menuitemtoClipboardasimageClick();
    const QImage image = QGuiApplication::clipboard()->image();
    // Two chart widths plus 40, the same width as the saved image when both top charts are equally
    // wide.
    QCOMPARE(image.width(), View().chartIncomeExpenses->width() * 2 + 40);
  }

  // The Reports page is built on a separate parent; its Refresh fills two accounts and three
  // months of bars.
  void theReportsTabHostsThePageAndRefreshesIt() {
    QWidget tab;
    const TWorkspacePage page = DefaultMainPages(Global()).Reports(&tab);
    auto* view = qobject_cast<TfrmReportView*>(page.Widget);
    QVERIFY(view != nullptr);
    QVERIFY(page.Refresh);
    page.Refresh();
    QCOMPARE(view->lbxAccounts->count(), 2);
    QCOMPARE(view->barseriesExpenses->Count(), 3);
  }

  void moreReportsOpensItsWindow() {
    QString title;
    // The hook replaces the modal run: it records the title and returns Accepted, so no event loop
    // blocks the test.
    Context_->Script->ExecDialog = [&title](QDialog& dialog) {
      title = dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    View().btnMore->click();
    QCOMPARE(title, QString("More Reports"));
  }
};

// The .moc include is needed because a Q_OBJECT class is declared in this .cpp.
TF_GUI_TEST_MAIN(ReportViewTest)
#include "ReportViewTest.moc"
