/*
 * Compares two months as a chart of horizontal bars for the accounts ticked in the list. The
 * constructor builds the controls, then the three bar series, then the layout, and sets the
 * pickers to last month and this month. "Run Report" first needs at least one ticked account.
 * BuildChart then gathers each month's transactions, turns them into rows with MonthCompareRows
 * and adds one point per row to each series. Rows_ keeps the last run, and the figures, saving and
 * printing all read it through ChartOutputs.
 */
#include "gui/reports/FrmMonthCompare.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/FormLook.h"
#include "gui/reports/ChartImageSave.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/ReportControls.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "reports/ReportCharts.h"
#include "reports/ReportPeriods.h"

namespace tf {
namespace {

// Marks and the value axis show sizes: no minus sign before a negative value.
const QString kUnsignedFormat = QStringLiteral("#,##0.##;#,##0.##");

}  // namespace

// The order matters: BuildSeries works on chartCompare, which BuildControls makes, and BuildLayout
// places widgets that both of them create.
TfrmMonthCompare::TfrmMonthCompare(TGlobal& global, TReportWindowDialogs dialogs, QWidget* parent)
    : QWidget(parent), Global_(global), Dialogs_(std::move(dialogs)) {
  setWindowTitle(QStringLiteral("Compare Months"));
  ApplyFormLook(*this);
  BuildControls();
  BuildSeries();
  BuildLayout();
  connect(btnRunReport, &QPushButton::clicked, this, &TfrmMonthCompare::btnRunReportClick);
  connect(btnSaveAs, &QPushButton::clicked, this, &TfrmMonthCompare::btnSaveAsClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmMonthCompare::btnPrintClick);
  // Month 1 starts one month before today and month 2 at today, so the first run compares last
  // month with this one.
  SetMonths(MoveMonths(Today(), -1), Today());
  FillAccountList();
}

void TfrmMonthCompare::BuildControls() {
  lblHeading = NewReportHeading(QStringLiteral("Compare Months"), this);
  lblDateRange = new QLabel(QStringLiteral("Month 1"), this);
  dtpFrom = NewReportDatePicker(QStringLiteral("MMM yyyy"), this);
  lblto = new QLabel(QStringLiteral("Month 2"), this);
  dtpTo = NewReportDatePicker(QStringLiteral("MMM yyyy"), this);
  lbxAccounts = new TAccountTickList(this);
  lbxAccounts->setObjectName(QStringLiteral("lbxAccounts"));
  btnRunReport = new QPushButton(QStringLiteral("Run Report"), this);
  btnRunReport->setDefault(true);
  pnlChartArea = new QWidget(this);
  chartCompare = new TChartView(pnlChartArea);
  chartCompare->setObjectName(QStringLiteral("chartCompare"));
  btnSaveAs = new QPushButton(QStringLiteral("Save as..."), pnlChartArea);
  btnPrint = new QPushButton(QStringLiteral("Print..."), pnlChartArea);
  // The chart and its Save/Print buttons stay hidden until the first successful run, so neither
  // button can act on empty rows.
  pnlChartArea->hide();
}

// Listed in the legend on the left from the last to the first, so that
// it reads month 1, difference, month 2 as the bars do.
void TfrmMonthCompare::BuildSeries() {
  chartCompare->SetHorizontalBars(true);
  chartCompare->SetTitle(QString());
  chartCompare->SetLegendVisible(true);
  chartCompare->SetLegendPosition(TLegendPosition::Left);
  chartCompare->SetLegendReversed(true);
  chartCompare->SetAxisFormat(kUnsignedFormat);
  // A row without a bar of a series keeps its place with an empty point.
  chartCompare->SetMarkText([](const TChartSeriesView& series, int index, const QString& text) {
    // A zero value keeps its row slot but prints no mark. For example, a category with 500 in
    // month 1 and 0 in month 2 shows only the 500 mark.
    return series.Value(index) == 0 ? QString() : text;
  });
  // Each TLook points at the member that will receive the new series, so one loop can create, name
  // and colour all three alike.
  struct TLook {
    TChartSeriesView** Series;
    const char* Name;
    QColor Fill, Outline;
  };
  // The order of AddSeries sets the bar order in each row: month 1, difference, month 2.
  for (const TLook& look :
       {TLook{&seriesMonth1, "seriesMonth1", QColor(0xA4, 0xC5, 0xD9), QColor(0x00, 0x80, 0xFF)},
        TLook{&seriesDiff, "seriesDiff", QColor(0xB1, 0xCB, 0xA0), QColor(0x00, 0x80, 0x00)},
        TLook{&SeriesMonth2, "SeriesMonth2", QColor(0xD5, 0xD5, 0xEA), QColor(0x80, 0x80, 0xC0)}}) {
    *look.Series = chartCompare->AddSeries(TSeriesKind::Bar, QString());
    (*look.Series)->setObjectName(QString::fromLatin1(look.Name));
    (*look.Series)->SetColour(look.Fill);
    (*look.Series)->SetOutlineColour(look.Outline);
    (*look.Series)->SetMarks(true, TMarksStyle::Value, kUnsignedFormat);
  }
  // Only the difference series gets a fixed title here; BuildChart retitles the two month series
  // on every run from the pickers.
  seriesDiff->SetTitle(QStringLiteral("Diffrence"));
}

void TfrmMonthCompare::BuildLayout() {
  auto* pickers = new QGridLayout;
  pickers->addWidget(lblDateRange, 0, 0);
  pickers->addWidget(lblto, 0, 1);
  pickers->addWidget(dtpFrom, 1, 0);
  pickers->addWidget(dtpTo, 1, 1);
  // The stretch on the empty third column keeps both pickers at their natural width and pushes the
  // spare room to the right.
  pickers->setColumnStretch(2, 1);
  auto* inputs = new QVBoxLayout;
  inputs->addWidget(lblHeading, 0, Qt::AlignLeft);
  inputs->addLayout(pickers);
  inputs->addWidget(btnRunReport, 0, Qt::AlignLeft);
  auto* top = new QHBoxLayout;
  top->addLayout(inputs, 1);
  lbxAccounts->setFixedSize(230, 96);
  top->addWidget(lbxAccounts, 0, Qt::AlignTop);
  // The Save/Print buttons live inside pnlChartArea, so hiding the panel also hides them.
  auto* chartArea = new QVBoxLayout(pnlChartArea);
  chartArea->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnPrint);
  buttons->addWidget(btnSaveAs);
  chartArea->addLayout(buttons);
  chartArea->addWidget(chartCompare, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addLayout(top);
  outer->addWidget(pnlChartArea, 1);
}

// The picker shows only the month and year, but it returns the whole date it holds.
TDateTime TfrmMonthCompare::MonthOne() const {
  return PickerDay(*dtpFrom);
}

TDateTime TfrmMonthCompare::MonthTwo() const {
  return PickerDay(*dtpTo);
}

void TfrmMonthCompare::SetMonths(TDateTime monthOne, TDateTime monthTwo) {
  SetPickerDay(*dtpFrom, monthOne);
  SetPickerDay(*dtpTo, monthTwo);
}

void TfrmMonthCompare::FillAccountList() {
  lbxAccounts->Fill(Global_.Accounts);
}

bool TfrmMonthCompare::CheckInput() {
  if (!lbxAccounts->TickedAccounts().empty()) return true;
  FlashInvalid({lbxAccounts});
  return false;
}

// The ticked accounts are read once, so both months draw on the same accounts.
void TfrmMonthCompare::CollectMonths() {
  const std::vector<const TAccount*> accounts = lbxAccounts->TickedAccounts();
  MonthOneTransactions_ = CollectMonth(accounts, MonthOne());
  MonthTwoTransactions_ = CollectMonth(accounts, MonthTwo());
}

// The chart is hidden while it refills. Clearing every series first keeps points from the previous
// run from piling up under the new ones.
void TfrmMonthCompare::BuildChart() {
  CollectMonths();
  pnlChartArea->hide();
  for (TChartSeriesView* series : chartCompare->AllSeries()) series->Clear();
  seriesMonth1->SetTitle(QString::fromStdString(MonthTitle(MonthOne())));
  SeriesMonth2->SetTitle(QString::fromStdString(MonthTitle(MonthTwo())));
  // The rows are kept for Rows() and ChartFigures after the run.
  Rows_ = MonthCompareRows(MonthOneTransactions_, MonthTwoTransactions_);
  for (const TMonthCompareRow& row : Rows_) {
    const QString label = QString::fromStdString(row.Label);
    seriesMonth1->AddPoint(row.Month1, label);
    SeriesMonth2->AddPoint(row.Month2, label);
    // All difference points share the label "Diff", while the month bars carry the row's label.
    // The value is whatever the row's Difference() returns.
    seriesDiff->AddPoint(row.Difference(), QStringLiteral("Diff"));
  }
  chartCompare->Redraw();
  pnlChartArea->show();
}

void TfrmMonthCompare::btnRunReportClick() {
  if (CheckInput()) BuildChart();
}

// The return value is false when QImage::save cannot write the file or does not know the format.
bool TfrmMonthCompare::SaveChartImage(const QString& path, const char* format) {
  return chartCompare->ClientImage().save(path, format);
}

TChartData TfrmMonthCompare::ChartFigures() const {
  // The figures come from the stored rows, but the month titles come from the pickers as they are
  // now.
  return MonthCompareChart(Rows_, MonthTitle(MonthOne()), MonthTitle(MonthTwo()));
}

// The bundle holds callbacks for saving an image, painting onto a page and getting the figures,
// plus a caption. Each callback captures this, so the bundle must not outlive the form.
TChartOutputs TfrmMonthCompare::ChartOutputs() {
  return {[this](const QString& path, const char* format) { return SaveChartImage(path, format); },
          [this](QPainter& painter, const QRectF& area) {
            chartCompare->PaintClient(painter, area, QRect());
          },
          [this] { return ChartFigures(); }, QStringLiteral("Compare Months")};
}

void TfrmMonthCompare::btnSaveAsClick() {
  SaveChartAs(this, Dialogs_, ChartOutputs());
}

void TfrmMonthCompare::btnPrintClick() {
  PrintChart(this, ChartOutputs());
}

}  // namespace tf
