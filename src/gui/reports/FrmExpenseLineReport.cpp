/*
 * The expense line report reuses the bar report's window, pickers and account list through the
 * protected constructor, with month-only dates. It adds "Show All" and a hint, and turns on a
 * bottom legend of series titles. A run widens the period to whole months and collects expenses.
 * It then lays the lines from ExpenseLines onto a pool of line series that grows but never
 * shrinks. Clicking a point deactivates its series, and btnShowAllClick reactivates every series
 * that has points. The chart fills the viewport instead of keeping the bar report's fixed height.
 */
#include "gui/reports/FrmExpenseLineReport.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "gui/reports/ChartView.h"
#include "gui/reports/ReportControls.h"

namespace tf {
namespace {

QColor ToQColor(TColor colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

}  // namespace

TfrmExpenseLineReport::TfrmExpenseLineReport(TGlobal& global, const TReportWindowDialogs& dialogs,
                                             QWidget* parent)
    : TfrmExpenseBarReport(global, dialogs, parent, QStringLiteral("Expense Line Report"),
                           QStringLiteral("MMM yyyy")) {
  // The bar chart setup is not run for this form, so the chart keeps vertical bars and its own
  // title.
  btnShowAll = new QPushButton(QStringLiteral("Show All"), pnlChartArea);
  lblClickToHide = new QLabel(QStringLiteral("click on a line to hide it"), pnlChartArea);
  connect(btnShowAll, &QPushButton::clicked, this, &TfrmExpenseLineReport::btnShowAllClick);
  chartExpenses->SetLegendVisible(true);
  chartExpenses->SetLegendPosition(TLegendPosition::Bottom);
  chartExpenses->SetLegendStyle(TLegendStyle::SeriesTitles);
  chartExpenses->SetAxisFormat(QStringLiteral("#,##0"));
}

// The same rows as the bar report, over the widened period.
void TfrmExpenseLineReport::CollectTransactions() {
  TfrmExpenseBarReport::CollectTransactions();
}

// Series of an earlier run are used again; those not needed now are
// emptied and hidden, so the chart shows exactly this run's lines.
void TfrmExpenseLineReport::BuildChart() {
  // The widened period is written back to the pickers. CollectTransactions, ExpenseLines and
  // ChartFigures all read the pickers, so they see whole months.
  SetPeriod(WholeMonths(Period().From, Period().To));
  CollectTransactions();
  const std::vector<TExpenseLine> lines = ExpenseLines(ReportExpenses_, Period().From, Period().To);
  // Missing series are added and wired once. Each one deactivates itself when any of its points is
  // clicked, and the connection lives as long as the series.
  while (chartExpenses->AllSeries().size() < lines.size()) {
    TChartSeriesView* series = chartExpenses->AddSeries(TSeriesKind::Line, QString());
    connect(series, &TChartSeriesView::pointClicked, series,
            [series] { series->SetActive(false); });
  }
  for (std::size_t i = 0; i < chartExpenses->AllSeries().size(); ++i) {
    TChartSeriesView* series = chartExpenses->AllSeries()[i];
    series->Clear();
    // Series beyond this run's lines are left empty and inactive. Lines() skips them because they
    // have no points, so "Show All" does not revive them.
    series->SetActive(i < lines.size());
    if (i < lines.size()) ShowLine(*series, lines[i]);
  }
  chartExpenses->Redraw();
}

TChartData TfrmExpenseLineReport::ChartFigures() const {
  // The lines are computed again from the pickers' current period rather than stored from the run.
  return ExpenseLinesChart(ExpenseLines(ReportExpenses_, Period().From, Period().To));
}

void TfrmExpenseLineReport::ShowLine(TChartSeriesView& series, const TExpenseLine& line) {
  const QColor colour = ToQColor(line.Color);
  series.SetTitle(QString::fromStdString(line.Title));
  series.SetColour(colour);
  series.SetShownInLegend(true);
  series.SetPenWidth(2);
  series.SetPointsShown(true);
  series.SetMarks(false, TMarksStyle::Value, QStringLiteral("#,##0"));
  series.SetPercentFormat(QStringLiteral("(##0.# %)"));
  for (const TExpenseLinePoint& point : line.Points)
    series.AddPoint(point.Value, QString::fromStdString(point.Label), colour);
}

std::vector<TChartSeriesView*> TfrmExpenseLineReport::Lines() const {
  std::vector<TChartSeriesView*> lines;
  for (TChartSeriesView* series : chartExpenses->AllSeries())
    if (series->Count() > 0) lines.push_back(series);
  return lines;
}

void TfrmExpenseLineReport::btnShowAllClick() {
  for (TChartSeriesView* series : Lines()) series->SetActive(true);
}

// The chart fills the area less 10 pixels at the right and the bottom.
void TfrmExpenseLineReport::LayoutChart() {
  const QSize area = ScrollBox->viewport()->size();
  // Example: an 800 by 500 viewport with 30-pixel buttons gives a chart at y 36 that is 790 by 454
  // (500 - 30 - 6 - 10). The hint label runs from x 4 to 4 pixels short of "Show All".
  const int width = std::max(200, area.width()), height = std::max(200, area.height());
  pnlChartArea->resize(width, height);
  const int buttonHeight = btnSaveAs->sizeHint().height();
  btnSaveAs->setGeometry(width - btnSaveAs->sizeHint().width() - 5, 2,
                         btnSaveAs->sizeHint().width(), buttonHeight);
  btnPrint->setGeometry(btnSaveAs->x() - btnPrint->sizeHint().width() - 6, 2,
                        btnPrint->sizeHint().width(), buttonHeight);
  btnShowAll->setGeometry(btnPrint->x() - btnShowAll->sizeHint().width() - 6, 2,
                          btnShowAll->sizeHint().width(), buttonHeight);
  lblClickToHide->setGeometry(4, 2, std::max(0, btnShowAll->x() - 8), buttonHeight);
  chartExpenses->setGeometry(0, buttonHeight + 6, width - 10, height - buttonHeight - 6 - 10);
}

}  // namespace tf
