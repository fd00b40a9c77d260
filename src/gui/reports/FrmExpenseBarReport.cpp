/*
 * Builds the expense bar report window and runs it. The public constructor hands a heading and the
 * "dd MMM yyyy" picker format to the protected constructor, which the line report also uses, and
 * then sets up the horizontal bar chart. A run checks the input, collects the ticked accounts'
 * expenses for the period, turns them into Bars_, and adds one point per bar to a single series
 * before redrawing and laying out the chart. Bars_ is state shared by the mark-text callback and
 * ChartFigures, so marks and figures always describe the last run. "Save as..." and "Print..."
 * both go through ChartOutputs.
 */
#include "gui/reports/FrmExpenseBarReport.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/FormLook.h"
#include "gui/app/LinkLabel.h"
#include "gui/reports/ChartImageSave.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/ReportControls.h"
#include "gui/reports/ReportWindowDialogs.h"

namespace tf {
namespace {

constexpr int kBarChartHeight = 800;

// TColor holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7, and higher
// bits are dropped. For example, 0x123456 gives red 0x12, green 0x34 and blue 0x56.
QColor ToQColor(TColor colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

}  // namespace

TfrmExpenseBarReport::TfrmExpenseBarReport(TGlobal& global, TReportWindowDialogs dialogs,
                                           QWidget* parent)
    : TfrmExpenseBarReport(global, std::move(dialogs), parent, QStringLiteral("Expense Bar Report"),
                           QStringLiteral("dd MMM yyyy")) {
  // Only this constructor configures the bar chart. Descendants built through the protected
  // constructor get a plain chart and must set it up themselves.
  SetUpBarChart();
}

TfrmExpenseBarReport::TfrmExpenseBarReport(TGlobal& global, TReportWindowDialogs dialogs,
                                           QWidget* parent, const QString& heading,
                                           const QString& dateFormat)
    : QWidget(parent), Global_(global), Dialogs_(std::move(dialogs)), Heading_(heading) {
  setWindowTitle(heading);
  ApplyFormLook(*this);
  BuildControls(heading, dateFormat);
  BuildLayout();
  Connect();
  // The pickers start on this year, counted from Today(), before the account list is filled.
  SetPeriod(QuickPeriod(TQuickPeriod::ThisYear, Today()));
  FillAccountList();
}

void TfrmExpenseBarReport::BuildControls(const QString& heading, const QString& dateFormat) {
  lblHeading = NewReportHeading(heading, this);
  lblDateRange = new QLabel(QStringLiteral("From :"), this);
  dtpFrom = NewReportDatePicker(dateFormat, this);
  lblto = new QLabel(QStringLiteral("to "), this);
  dtpTo = NewReportDatePicker(dateFormat, this);
  lblThisYear = NewPeriodLink(QStringLiteral("This Year"), this);
  lblLastYear = NewPeriodLink(QStringLiteral("Last Year"), this);
  lblLast3Months = NewPeriodLink(QStringLiteral("The Last 3 Months"), this);
  lblThisMonth = NewPeriodLink(QStringLiteral("This Month"), this);
  lbxAccounts = new TAccountTickList(this);
  lbxAccounts->setObjectName(QStringLiteral("lbxAccounts"));
  btnRunReport = new QPushButton(QStringLiteral("Run Report"), this);
  btnRunReport->setDefault(true);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  // The panel keeps the size LayoutChart gives it. The scroll area therefore scrolls whenever the
  // viewport is shorter than the 800-pixel chart plus the button row.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->setFrameShape(QFrame::NoFrame);
  // This panel is created without a parent. setWidget below places it inside the scroll area.
  pnlChartArea = new QWidget;
  ApplyFormLook(*pnlChartArea);
  chartExpenses = new TChartView(pnlChartArea);
  chartExpenses->setObjectName(QStringLiteral("chartExpenses"));
  btnSaveAs = new QPushButton(QStringLiteral("Save as..."), pnlChartArea);
  btnPrint = new QPushButton(QStringLiteral("Print..."), pnlChartArea);
  ScrollBox->setWidget(pnlChartArea);
  // Resizes of the viewport reach eventFilter, which re-lays out the chart to the new width.
  ScrollBox->viewport()->installEventFilter(this);
  // The chart area stays hidden until the first run.
  ScrollBox->hide();
}

void TfrmExpenseBarReport::BuildLayout() {
  auto* dates = new QHBoxLayout;
  for (QWidget* control : std::initializer_list<QWidget*>{lblDateRange, dtpFrom, lblto, dtpTo})
    dates->addWidget(control);
  dates->addStretch(1);
  auto* links = new QHBoxLayout;
  for (QWidget* link :
       std::initializer_list<QWidget*>{lblThisYear, lblLastYear, lblLast3Months, lblThisMonth})
    links->addWidget(link);
  links->addStretch(1);
  auto* inputs = new QVBoxLayout;
  inputs->addWidget(lblHeading, 0, Qt::AlignLeft);
  inputs->addLayout(dates);
  inputs->addLayout(links);
  inputs->addWidget(btnRunReport, 0, Qt::AlignLeft);
  auto* top = new QHBoxLayout;
  top->addLayout(inputs, 1);
  lbxAccounts->setFixedSize(230, 96);
  top->addWidget(lbxAccounts, 0, Qt::AlignTop);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addLayout(top);
  outer->addWidget(ScrollBox, 1);
}

void TfrmExpenseBarReport::Connect() {
  ConnectPeriodLinks(*dtpFrom, *dtpTo,
                     {{lblThisYear, TQuickPeriod::ThisYear},
                      {lblLastYear, TQuickPeriod::LastYear},
                      {lblLast3Months, TQuickPeriod::LastThreeMonths},
                      {lblThisMonth, TQuickPeriod::ThisMonth}});
  connect(btnRunReport, &QPushButton::clicked, this, &TfrmExpenseBarReport::btnRunReportClick);
  connect(btnSaveAs, &QPushButton::clicked, this, &TfrmExpenseBarReport::btnSaveAsClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmExpenseBarReport::btnPrintClick);
}

// A horizontal bar series without legend, title or axes but the bottom
// one; the marks carry label, share and value.
void TfrmExpenseBarReport::SetUpBarChart() {
  chartExpenses->SetHorizontalBars(true);
  chartExpenses->SetLegendVisible(false);
  chartExpenses->SetTitle(QString());
  chartExpenses->SetAxisFormat(QStringLiteral("#,##0"));
  // The index is the point's position in the series. BuildChart adds points in Bars_ order, so
  // index n shows the mark for Bars_[n]. An index outside Bars_ gives an empty string, which shows
  // no mark. The incoming text is ignored. The separators and the total are fetched again for
  // every mark, so changed separator settings show at the next drawing.
  chartExpenses->SetMarkText([this](const TChartSeriesView&, int index, const QString&) {
    if (index < 0 || index >= static_cast<int>(Bars_.size())) return QString();
    const TChartSeparators separators{Global_.GetThousandSeparator(),
                                      Global_.GetDecimalSeparator()};
    return QString::fromStdString(
        ExpenseBarMark(Bars_[index], ExpenseBarsTotal(Bars_), separators));
  });
}

TPeriod TfrmExpenseBarReport::Period() const {
  return PickerPeriod(*dtpFrom, *dtpTo);
}

void TfrmExpenseBarReport::SetPeriod(const TPeriod& period) {
  SetPickerPeriod(*dtpFrom, *dtpTo, period);
}

void TfrmExpenseBarReport::FillAccountList() {
  lbxAccounts->Fill(Global_.Accounts);
}

bool TfrmExpenseBarReport::CheckInput() {
  // Only the first fault found is flashed: a missing account tick is checked before a reversed
  // period.
  if (lbxAccounts->TickedAccounts().empty()) {
    FlashInvalid({lbxAccounts});
    return false;
  }
  if (Period().To < Period().From) {
    FlashInvalid({dtpFrom, dtpTo});
    return false;
  }
  return true;
}

void TfrmExpenseBarReport::CollectTransactions() {
  ReportExpenses_ = CollectExpenses(lbxAccounts->TickedAccounts(), Period().From, Period().To);
}

void TfrmExpenseBarReport::BuildChart() {
  // The series is created on the first run only. Later runs reuse it and clear its points.
  if (chartExpenses->AllSeries().empty()) {
    TChartSeriesView* series =
        chartExpenses->AddSeries(TSeriesKind::Bar, QStringLiteral("barExpenses"));
    series->setObjectName(QStringLiteral("barExpenses"));
    series->SetColour(QColor(0xFF, 0x80, 0x00));
    series->SetShownInLegend(false);
    series->SetMarks(true, TMarksStyle::LabelAndPercent, QStringLiteral("#,##0"));
    series->SetPercentFormat(QStringLiteral("(##0.# %)"));
  }
  TChartSeriesView* series = chartExpenses->AllSeries().front();
  series->Clear();
  CollectTransactions();
  // Bars_ must be replaced before points are added and drawn, because the mark callback reads it
  // by index.
  Bars_ = ExpenseBars(ReportExpenses_);
  for (const TExpenseBar& bar : Bars_)
    series->AddPoint(bar.Value, QString::fromStdString(bar.Label), ToQColor(bar.Color));
  chartExpenses->Redraw();
}

// The area is shown again even when the input check fails, so the previous chart comes back
// unchanged. LayoutChart runs after show so that the viewport's current size is used.
void TfrmExpenseBarReport::btnRunReportClick() {
  ScrollBox->hide();
  if (CheckInput()) BuildChart();
  ScrollBox->show();
  LayoutChart();
}

// The chart follows the width of the chart area whenever the area changes size.
bool TfrmExpenseBarReport::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize) LayoutChart();
  // The base result is returned, so the resize still reaches the viewport.
  return QWidget::eventFilter(watched, event);
}

void TfrmExpenseBarReport::LayoutChart() {
  // Example: a 640-pixel viewport gives a panel 640 wide and 800 plus the button height plus 10
  // high. "Save as..." sits 5 pixels from the right edge and "Print..." sits 6 pixels to its left.
  // The chart starts 6 pixels below the buttons and is 630 wide. Widths below 200 are raised to
  // 200.
  const int width = std::max(200, ScrollBox->viewport()->width());
  pnlChartArea->resize(width, kBarChartHeight + btnSaveAs->sizeHint().height() + 10);
  btnSaveAs->move(width - btnSaveAs->sizeHint().width() - 5, 2);
  btnSaveAs->resize(btnSaveAs->sizeHint());
  btnPrint->setGeometry(btnSaveAs->x() - btnPrint->sizeHint().width() - 6, 2,
                        btnPrint->sizeHint().width(), btnSaveAs->height());
  chartExpenses->setGeometry(0, btnSaveAs->height() + 6, width - 10, kBarChartHeight);
}

bool TfrmExpenseBarReport::SaveChartImage(const QString& path, const char* format) {
  // The result of QImage::save is passed on, so a failed write returns false.
  return chartExpenses->ClientImage().save(path, format);
}

TChartData TfrmExpenseBarReport::ChartFigures() const {
  return ExpenseBarsChart(Bars_);
}

TChartOutputs TfrmExpenseBarReport::ChartOutputs() {
  // Each callback captures this, so it reads the chart and Bars_ as they are when it is called,
  // not when ChartOutputs was built.
  return {[this](const QString& path, const char* format) { return SaveChartImage(path, format); },
          [this](QPainter& painter, const QRectF& area) {
            chartExpenses->PaintClient(painter, area, QRect());
          },
          [this] { return ChartFigures(); }, Heading_};
}

void TfrmExpenseBarReport::btnSaveAsClick() {
  SaveChartAs(this, Dialogs_, ChartOutputs());
}

void TfrmExpenseBarReport::btnPrintClick() {
  PrintChart(this, ChartOutputs());
}

}  // namespace tf
