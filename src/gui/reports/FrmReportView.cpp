/*
 * Shows four charts over the ticked accounts in a two-by-two grid: income against expenses,
 * spending by category, trends over a year, and this month against the previous one. Each chart
 * carries a row of pickers and arrows at its top left and keeps the last figures it drew for CSV
 * export. ShowReports rebuilds the month index and the account list, then RefreshCharts rebuilds
 * all four charts. Each Build method reads Scope and a period, asks a figures function for
 * TChartData and loads its series into the chart. The account list sits under the grid and opens
 * upward while the mouse is over it. Export writes the charts as an image, to the clipboard, as
 * PDF, to the printer or as CSV.
 */
#include "gui/reports/FrmReportView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/DateConversion.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/FrmMoreReports.h"
#include "gui/reports/PaperOutput.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "model/Account.h"
#include "reports/ChartFigures.h"
#include "store/DataFile.h"
#include "workspace/TransactionListing.h"

namespace tf {
namespace {

// Three accounts show while the list is closed.
constexpr int kListHeight = 3 * 18 + 4;
// The collapsed account list's width, which CollapseAccountList also restores.
constexpr int kListWidth = 260;
// This is 58 + 13 = 71 pixels kept free under the grid for the list and the buttons. LayoutCharts
// subtracts it before halving the height.
constexpr int kBottomStrip = kListHeight + 13;
// The spending chart's width from which its slices carry their names too.
constexpr int kNamedSlicesWidth = 560;
// NewControlRow uses this as the chart's top margin.
constexpr int kControlRowHeight = 30;  // the chart's title starts below the controls
// While the list is open, the mouse check runs every 250 ms to see whether the pointer has left
// it.
constexpr int kMouseCheckMs = 250;
// PNG first: smaller than a bitmap and read everywhere.
const QString kImageFilters[] = {QStringLiteral("PNG images (*.png)"),
                                 QStringLiteral("Bitmaps (*.bmp)")};
// These match kImageFilters entry for entry. A chosen filter index of 2 (counting from 1) picks
// BMP.
const char* const kImageFormats[] = {"PNG", "BMP"};

QColor Rgb(TColor colour) {
  // QColor(QRgb) ignores the alpha byte, so only the low 24 bits count, read as red, green and
  // blue from high to low.
  return QColor(QRgb(colour));
}

QToolButton* NewArrow(Qt::ArrowType arrow, const QString& hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setToolTip(hint);
  // An auto-raised button draws flat until the mouse is over it, so the arrows do not hide the
  // chart behind them.
  button->setAutoRaise(true);
  return button;
}

QDateEdit* NewPicker(const QString& format, QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  // The locale is fixed, so "MMM" always shows English month names whatever the system locale is.
  picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  picker->setDisplayFormat(format);
  return picker;
}

// A row of controls in the chart's top left corner.
QWidget* NewControlRow(TChartView* chart) {
  // The row is a child of the chart and is not in any layout, so it stays in the corner. The
  // chart's top margin leaves room for it.
  auto* row = new QWidget(chart);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  chart->chart()->setMargins(QMargins(4, kControlRowHeight, 4, 4));
  return row;
}

void AddToRow(QWidget* row, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) row->layout()->addWidget(widget);
  // adjustSize sizes the free-standing row to what its layout asks for; without it the row could
  // clip its controls.
  row->adjustSize();
}

}  // namespace

// Today_ supplies the current date, and BuildMonthComparison calls it again on every rebuild.
TfrmReportView::TfrmReportView(TGlobal& global, TWorkspaceDialogs dialogs, QWidget* parent,
                               std::function<TDateTime()> today)
    : QWidget(parent), Global_(global), Dialogs_(std::move(dialogs)), Today_(std::move(today)) {
  setObjectName(QStringLiteral("TfrmReportView"));
  setAutoFillBackground(true);
  // The charts must exist first, because each control row is created as a child of its chart. No
  // chart is filled here; that waits for ShowReports or a control event.
  BuildCharts();
  BuildControls();
  BuildButtons();
  const TDateTime now = Today_();
  for (QDateEdit* picker : {dtpIncomeVsExpenses, dtpSpendingByCategory, dtpTrends}) {
    const QSignalBlocker blocker(picker);
    picker->setDate(ToQDate(now));
  }
  // The comparison chart has no picker, so its month is held here and moved only by its arrows.
  CompareMonth_ = now;
  ConnectControls();
  ConnectCharts();
  ShowFocusOfEveryStop();
  setMinimumSize(600, 400);
}

void TfrmReportView::ShowFocusOfEveryStop() {
  // The charts take no keys: out of the Tab order, which then runs row by
  // row through the controls above them.
  for (TChartView* chart : {chartIncomeExpenses, charExpensesByCategory, chartTrends, ChartCompare})
    chart->setFocusPolicy(Qt::NoFocus);
  // A tick box without a caption has nowhere to draw its focus frame.
  for (QCheckBox* box : {chkIncomeVsExpensesMonth, chkSpendingMonth})
    box->setStyleSheet(QStringLiteral("QCheckBox:focus { background-color: #AAD7FF; }"));
}

TfrmReportView::~TfrmReportView() = default;

// --- building the window

void TfrmReportView::BuildCharts() {
  chartIncomeExpenses = new TChartView(this);
  charExpensesByCategory = new TChartView(this);
  chartTrends = new TChartView(this);
  ChartCompare = new TChartView(this);
  chartIncomeExpenses->setObjectName(QStringLiteral("chartIncomeExpenses"));
  charExpensesByCategory->setObjectName(QStringLiteral("charExpensesByCategory"));
  chartTrends->setObjectName(QStringLiteral("chartTrends"));
  ChartCompare->setObjectName(QStringLiteral("ChartCompare"));
  BuildIncomeSeries();
  BuildSpendingSeries();
  BuildTrendSeries();
  BuildCompareSeries();
}

void TfrmReportView::BuildIncomeSeries() {
  TChartView& chart = *chartIncomeExpenses;
  chart.SetTitle(QStringLiteral("Income vs. Expenses"));
  // Each bar series shows its value marks inside a box of the given colour.
  auto bar = [&chart](const QString& title, TColor colour, TColor box) {
    TChartSeriesView* series = chart.AddSeries(TSeriesKind::Bar, title);
    series->SetColour(Rgb(colour));
    series->SetMarks(true, TMarksStyle::Value, QStringLiteral("###,###,###,##0"));
    series->SetMarksBox(Rgb(box));
    return series;
  };
  barseriesIncome = bar(QStringLiteral("Income"), kIncomeColour, 0x005CB9);
  barseriesTransfers = bar(QStringLiteral("Transfers"), kTransfersColour, 0xCA6500);
  barseriesExpenses = bar(QStringLiteral("Expenses"), kExpensesColour, 0xFF4F4F);
  auto pie = [&chart](const QString& title) {
    TChartSeriesView* series = chart.AddSeries(TSeriesKind::Pie, title);
    // The two pies start inactive, and BuildIncomeVsExpenses decides which series are active.
    series->SetActive(false);
    series->SetExplodeBiggest(3);
    series->SetMarks(true, TMarksStyle::LabelAndValue, QStringLiteral("###,###,###,##0"));
    return series;
  };
  pieIncomeVsExpenses = pie(QStringLiteral("Income vs Expense (Pie)"));
  pieIncomeVsExpensesMainCat = pie(QStringLiteral("Income vs Expense (Pie - Main Cats)"));
}

void TfrmReportView::BuildSpendingSeries() {
  TChartView& chart = *charExpensesByCategory;
  chart.SetTitle(QStringLiteral("Spending by Category"));
  chart.SetLegendPosition(TLegendPosition::Right);
  chart.SetLegendStyle(TLegendStyle::PercentBeforeLabel);
  pieseriesSpendingByCategory = chart.AddSeries(TSeriesKind::Pie, QStringLiteral("Category"));
  // The subcategory pie shares the chart with the category pie and stays inactive until a category
  // slice is clicked.
  pieseriesSubcategories = chart.AddSeries(TSeriesKind::Pie, QStringLiteral("Subcategory"));
  for (TChartSeriesView* series : {pieseriesSpendingByCategory, pieseriesSubcategories}) {
    series->SetExplodeBiggest(5);
    series->SetMarks(true, TMarksStyle::LabelAndValue, QStringLiteral("###,###,###,##0"));
  }
  pieseriesSpendingByCategory->SetMarksBold(true);
  pieseriesSubcategories->SetActive(false);
}

void TfrmReportView::BuildTrendSeries() {
  TChartView& chart = *chartTrends;
  chart.SetTitle(QStringLiteral("Trends"));
  // Despite their names, the income and expenses series draw bars; only transfers draws a line.
  lineseriesIncome = chart.AddSeries(TSeriesKind::Bar, QStringLiteral("Income"));
  lineseriesExpenses = chart.AddSeries(TSeriesKind::Bar, QStringLiteral("Expenses"));
  lineseriesTransfers = chart.AddSeries(TSeriesKind::Line, QStringLiteral("Transfers"));
  lineseriesIncome->SetColour(Rgb(kIncomeColour));
  lineseriesExpenses->SetColour(Rgb(kExpensesColour));
  lineseriesTransfers->SetColour(Qt::black);
  for (TChartSeriesView* series : {lineseriesIncome, lineseriesExpenses})
    series->SetMarks(true, TMarksStyle::Value, QStringLiteral("###,###,###,##0"));
}

void TfrmReportView::BuildCompareSeries() {
  TChartView& chart = *ChartCompare;
  chart.SetTitle(QStringLiteral("This month and last month"));
  auto line = [&chart](const QString& title, QColor colour) {
    TChartSeriesView* series = chart.AddSeries(TSeriesKind::Line, title);
    series->SetColour(colour);
    series->SetPenWidth(2);
    return series;
  };
  // BuildMonthComparison fills these by position, so this order must match the order of the series
  // that MonthComparison returns.
  lineComparePreviousIncome = line(QStringLiteral("Previous Income"), QColor(0xB3D9FF));
  lineComparePreviousExpenses = line(QStringLiteral("Previous Expenses"), QColor(0xFFB7B7));
  lineCompareCurrentExpenses = line(QStringLiteral("Expenses"), Rgb(kExpensesColour));
  lineCompareCurrentIncome = line(QStringLiteral("Income"), Rgb(kIncomeColour));
  // Four titles such as "Expenses for Nov" do not fit side by side under
  // the chart at the window's smaller sizes: they stand one under another.
  chart.SetLegendPosition(TLegendPosition::Right);
}

void TfrmReportView::BuildControls() {
  QWidget* income = NewControlRow(chartIncomeExpenses);
  btnPreviousMonthIncomeVsExpenses =
      NewArrow(Qt::LeftArrow, QStringLiteral("Previous Month"), income);
  // The tick box has no caption: when ticked the pie covers the picker's month, when unticked it
  // covers all transactions.
  chkIncomeVsExpensesMonth = new QCheckBox(income);
  chkIncomeVsExpensesMonth->setChecked(true);
  chkIncomeVsExpensesMonth->setToolTip(QStringLiteral("Untick to cover all transactions"));
  dtpIncomeVsExpenses = NewPicker(QStringLiteral("MMM yyyy"), income);
  dtpIncomeVsExpenses->setCalendarPopup(true);
  btnNextMonthIncomeVsExpenses = NewArrow(Qt::RightArrow, QStringLiteral("Next Month"), income);
  chkShowPie = new QCheckBox(QStringLiteral("Show Pie"), income);
  AddToRow(income, {btnPreviousMonthIncomeVsExpenses, chkIncomeVsExpensesMonth, dtpIncomeVsExpenses,
                    btnNextMonthIncomeVsExpenses, chkShowPie});

  QWidget* spending = NewControlRow(charExpensesByCategory);
  btnPreviousMonthSpendingByCat =
      NewArrow(Qt::LeftArrow, QStringLiteral("Previous Month"), spending);
  chkSpendingMonth = new QCheckBox(spending);
  chkSpendingMonth->setChecked(true);
  chkSpendingMonth->setToolTip(QStringLiteral("Untick to cover all transactions"));
  dtpSpendingByCategory = NewPicker(QStringLiteral("MMM yyyy"), spending);
  dtpSpendingByCategory->setCalendarPopup(true);
  btnNextMonthSpendingByCat = NewArrow(Qt::RightArrow, QStringLiteral("Next Month"), spending);
  lblSpendingByCatHelp = new QLabel(QStringLiteral("Click on a slice to view details"), spending);
  AddToRow(spending, {btnPreviousMonthSpendingByCat, chkSpendingMonth, dtpSpendingByCategory,
                      btnNextMonthSpendingByCat, lblSpendingByCatHelp});

  QWidget* trends = NewControlRow(chartTrends);
  btnPreviousMonthTrend = NewArrow(Qt::LeftArrow, QStringLiteral("Previous Month"), trends);
  // The picker shows only the year, and its arrows move it twelve months at a time.
  dtpTrends = NewPicker(QStringLiteral("yyyy"), trends);
  btnNextMonthTrend = NewArrow(Qt::RightArrow, QStringLiteral("Next Month"), trends);
  btnIceberg = new QToolButton(trends);
  btnIceberg->setText(QStringLiteral("Iceberg"));
  btnIceberg->setCheckable(true);
  btnIceberg->setToolTip(QStringLiteral("Down: expenses beside income; up: expenses below it"));
  AddToRow(trends, {btnPreviousMonthTrend, dtpTrends, btnNextMonthTrend, btnIceberg});

  QWidget* compare = NewControlRow(ChartCompare);
  btnPreviousMonth = NewArrow(Qt::LeftArrow, QStringLiteral("Previous Month"), compare);
  btnNextMonth = NewArrow(Qt::RightArrow, QStringLiteral("Next Month"), compare);
  AddToRow(compare, {btnPreviousMonth, btnNextMonth});
}

void TfrmReportView::BuildButtons() {
  // The list is not in any layout. CollapseAccountList and ExpandAccountList place it by hand over
  // the area below the grid.
  lbxAccounts = new QListWidget(this);
  lbxAccounts->setToolTip(QStringLiteral("Select what accounts are used in the reports"));
  // With mouse tracking on, mouse moves arrive with no button held, so hovering alone opens the
  // list.
  lbxAccounts->setMouseTracking(true);
  lbxAccounts->viewport()->setMouseTracking(true);
  lbxAccounts->viewport()->installEventFilter(this);
  timerMouseCheck = new QTimer(this);
  timerMouseCheck->setInterval(kMouseCheckMs);
  btnCopyAll = new QPushButton(QStringLiteral("Export..."), this);
  popmExport = new QMenu(this);
  menuitemAsoneimage = popmExport->addAction(QStringLiteral("as one image"));
  menuitemtoClipboardasimage = popmExport->addAction(QStringLiteral("to clipboard as image"));
  menuitemAsPdf = popmExport->addAction(QStringLiteral("as PDF"));
  menuitemPrint = popmExport->addAction(QStringLiteral("print..."));
  menuitemFiguresAsCsv = popmExport->addAction(QStringLiteral("figures as CSV"));
  btnMore = new QPushButton(QStringLiteral("More Reports..."), this);
}

void TfrmReportView::ConnectControls() {
  // clicked fires only for the user, while the month boxes use toggled and also react when the box
  // changes from code.
  connect(chkShowPie, &QCheckBox::clicked, this, [this] { BuildIncomeVsExpenses(); });
  connect(chkIncomeVsExpensesMonth, &QCheckBox::toggled, this, [this](bool ticked) {
    dtpIncomeVsExpenses->setEnabled(ticked);
    BuildIncomeVsExpenses();
  });
  connect(chkSpendingMonth, &QCheckBox::toggled, this, [this](bool ticked) {
    dtpSpendingByCategory->setEnabled(ticked);
    BuildSpendingByCategory();
  });
  // While a calendar is dropped down the date follows the browsing; the
  // close-up decides (see eventFilter).
  connect(dtpIncomeVsExpenses, &QDateEdit::dateChanged, this, [this] {
    if (!dtpIncomeVsExpenses->calendarWidget()->isVisible()) BuildIncomeVsExpenses();
  });
  connect(dtpSpendingByCategory, &QDateEdit::dateChanged, this, [this] {
    if (!dtpSpendingByCategory->calendarWidget()->isVisible()) BuildSpendingByCategory();
  });
  // The filter goes on each calendar's popup window, so its Hide event tells eventFilter when the
  // dropdown closes.
  for (QDateEdit* picker : {dtpIncomeVsExpenses, dtpSpendingByCategory})
    picker->calendarWidget()->window()->installEventFilter(this);
  // The trends picker has no calendar popup, so every date change rebuilds the chart at once.
  connect(dtpTrends, &QDateEdit::dateChanged, this, [this] { BuildTrends(); });
  connect(btnPreviousMonthIncomeVsExpenses, &QToolButton::clicked, this,
          [this] { btnMonthClick(dtpIncomeVsExpenses, -1); });
  connect(btnNextMonthIncomeVsExpenses, &QToolButton::clicked, this,
          [this] { btnMonthClick(dtpIncomeVsExpenses, 1); });
  connect(btnPreviousMonthSpendingByCat, &QToolButton::clicked, this,
          [this] { btnMonthClick(dtpSpendingByCategory, -1); });
  connect(btnNextMonthSpendingByCat, &QToolButton::clicked, this,
          [this] { btnMonthClick(dtpSpendingByCategory, 1); });
  connect(btnPreviousMonthTrend, &QToolButton::clicked, this, [this] { btnTrendYearClick(-1); });
  connect(btnNextMonthTrend, &QToolButton::clicked, this, [this] { btnTrendYearClick(1); });
  connect(btnPreviousMonth, &QToolButton::clicked, this, [this] { btnCompareMonthClick(-1); });
  connect(btnNextMonth, &QToolButton::clicked, this, [this] { btnCompareMonthClick(1); });
  connect(btnIceberg, &QToolButton::clicked, this, [this] { BuildTrends(); });
  // itemChanged also fires while FillAccountList adds ticked items; lbxAccountsTickChanged ignores
  // those through Filling_.
  connect(lbxAccounts, &QListWidget::itemChanged, this, &TfrmReportView::lbxAccountsTickChanged);
  connect(timerMouseCheck, &QTimer::timeout, this, &TfrmReportView::timerMouseCheckTimer);
  connect(btnCopyAll, &QPushButton::clicked, this, &TfrmReportView::btnCopyAllClick);
  connect(menuitemAsoneimage, &QAction::triggered, this, &TfrmReportView::menuitemAsoneimageClick);
  connect(menuitemtoClipboardasimage, &QAction::triggered, this,
          &TfrmReportView::menuitemtoClipboardasimageClick);
  connect(menuitemAsPdf, &QAction::triggered, this, &TfrmReportView::menuitemAsPdfClick);
  connect(menuitemPrint, &QAction::triggered, this, &TfrmReportView::menuitemPrintClick);
  connect(menuitemFiguresAsCsv, &QAction::triggered, this,
          &TfrmReportView::menuitemFiguresAsCsvClick);
  connect(btnMore, &QPushButton::clicked, this, &TfrmReportView::btnMoreClick);
}

void TfrmReportView::ConnectCharts() {
  connect(pieIncomeVsExpenses, &TChartSeriesView::pointClicked, this, &TfrmReportView::TopPieClick);
  connect(pieIncomeVsExpensesMainCat, &TChartSeriesView::pointClicked, this,
          &TfrmReportView::BreakdownClick);
  connect(chartIncomeExpenses, &TChartView::legendClicked, this,
          [this](int, const QString& text) { IncomeLegendClick(text); });
  // The clicked category's label names the category to break down.
  connect(pieseriesSpendingByCategory, &TChartSeriesView::pointClicked, this, [this](int index) {
    BuildSpendingBySubcategory(pieseriesSpendingByCategory->Label(index).toStdString());
  });
  // Any click on a subcategory slice goes back to the category pie.
  connect(pieseriesSubcategories, &TChartSeriesView::pointClicked, this,
          [this] { BuildSpendingByCategory(); });
  connect(charExpensesByCategory, &TChartView::legendClicked, this,
          [this](int, const QString& text) { SpendingLegendClick(text); });
  // Marking the wheel event handled stops these three charts from reacting to the wheel; the
  // spending chart is not included.
  for (TChartView* chart : {chartIncomeExpenses, chartTrends, ChartCompare})
    connect(chart, &TChartView::mouseWheel, this, [](bool* handled) { *handled = true; });
}

// --- what the charts count

TChartScope TfrmReportView::Scope() const {
  // Each list item holds its account's pointer as a void* under Qt::UserRole. An account counts
  // only if its item is ticked, the pointer is non-null and the account is not deleted.
  TChartScope scope;
  for (int i = 0; i < lbxAccounts->count(); ++i) {
    const QListWidgetItem* item = lbxAccounts->item(i);
    const auto* account = static_cast<const TAccount*>(item->data(Qt::UserRole).value<void*>());
    if (item->checkState() == Qt::Checked && account != nullptr && !account->Deleted)
      scope.Accounts.push_back(account);
  }
  // All categories go into the scope; only the accounts are narrowed by the ticks.
  scope.Categories = Global_.Categories.Entries();
  return scope;
}

TDateTime TfrmReportView::PickerDay(const QDateEdit& picker) const {
  return FromQDate(picker.date());
}

TChartPeriod TfrmReportView::PiePeriod() const {
  // When the month box is unticked, the default TChartPeriod is used, which the tooltip describes
  // as covering all transactions.
  return chkIncomeVsExpensesMonth->isChecked() ? MonthPeriod(PickerDay(*dtpIncomeVsExpenses))
                                               : TChartPeriod{};
}

TChartPeriod TfrmReportView::SpendingPeriod() const {
  return chkSpendingMonth->isChecked() ? MonthPeriod(PickerDay(*dtpSpendingByCategory))
                                       : TChartPeriod{};
}

void TfrmReportView::ShowPicture(TChartSeriesView& series, const TChartData& data) {
  series.Clear();
  // Only the first series of the data is shown. Empty data leaves the series cleared and blank.
  if (!data.Series.empty()) series.AddPoints(data.Series[0]);
}

// --- the page's operations

void TfrmReportView::ShowReports() {
  // The separators are set on every chart before any chart is rebuilt, so the new marks use the
  // current number format.
  Global_.BuildMonthIndex(true);
  const TChartSeparators separators{Global_.GetThousandSeparator(), Global_.GetDecimalSeparator()};
  for (TChartView* chart : {chartIncomeExpenses, charExpensesByCategory, chartTrends, ChartCompare})
    chart->SetNumberSeparators(separators);
  // Refilling ticks every live account again, so each ShowReports resets the user's ticks.
  FillAccountList();
  RefreshCharts();
}

void TfrmReportView::FillAccountList() {
  Filling_ = true;
  // The scope guard clears Filling_ even if something in the loop throws, so later tick changes
  // still refresh the charts.
  const auto done = qScopeGuard([this] { Filling_ = false; });
  lbxAccounts->clear();
  for (TAccount* account : LiveAccounts(Global_.Accounts)) {
    auto* item = new QListWidgetItem(QString::fromStdString(account->DisplayText()), lbxAccounts);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(account)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
}

bool TfrmReportView::IsAccountSelected(const TAccount& account) const {
  // The search compares stored pointers. An account not in the list counts as unselected.
  for (int i = 0; i < lbxAccounts->count(); ++i) {
    const QListWidgetItem* item = lbxAccounts->item(i);
    if (item->data(Qt::UserRole).value<void*>() == &account)
      return item->checkState() == Qt::Checked;
  }
  return false;
}

// Every month arrow, year arrow and tick change comes through here, so each one rebuilds all four
// charts.
void TfrmReportView::RefreshCharts() {
  BuildIncomeVsExpenses();
  BuildSpendingByCategory();
  BuildTrends();
  BuildMonthComparison();
}

void TfrmReportView::BuildIncomeVsExpenses() {
  TChartView& chart = *chartIncomeExpenses;
  // A rebuild always returns the chart to its top level, so the breakdown state starts over.
  BreakdownAtSubLevel_ = false;
  for (TChartSeriesView* series : {barseriesIncome, barseriesTransfers, barseriesExpenses,
                                   pieIncomeVsExpenses, pieIncomeVsExpensesMainCat})
    series->Clear();
  const bool pie = chkShowPie->isChecked();
  // The month tick is shown only in pie mode. Bar mode always uses the picker's date, so its
  // picker stays enabled: pie on with the tick off disables the picker, and pie off enables it.
  chkIncomeVsExpensesMonth->setVisible(pie);
  dtpIncomeVsExpenses->setEnabled(!pie || chkIncomeVsExpensesMonth->isChecked());
  chart.SetLegendVisible(true);
  chart.SetLegendPosition(pie ? TLegendPosition::Right : TLegendPosition::Bottom);
  chart.SetLegendStyle(pie ? TLegendStyle::PercentBeforeLabel : TLegendStyle::ValueBeforeLabel);
  // Legend clicks act here because IncomeLegendClick can turn a legend entry into a slice click.
  chart.SetLegendClickArmed(true);
  chart.SetBackWallBorder(false);
  for (TChartSeriesView* series : {barseriesIncome, barseriesTransfers, barseriesExpenses})
    series->SetActive(!pie);
  pieIncomeVsExpenses->SetActive(pie);
  pieIncomeVsExpensesMainCat->SetActive(false);
  if (pie) {
    const TChartData data = IncomeVsExpensesPie(Scope(), PiePeriod());
    chart.SetTitle(QString::fromStdString(data.Title));
    ShowPicture(*pieIncomeVsExpenses, data);
    IncomeFigures_ = data;
  } else {
    const TChartData data = IncomeVsExpensesBars(Scope(), PickerDay(*dtpIncomeVsExpenses));
    chart.SetTitle(QString::fromStdString(data.Title));
    // Bar mode reads three series by position (income, transfers, expenses), so the bars data must
    // carry at least three.
    barseriesIncome->AddPoints(data.Series[0]);
    barseriesTransfers->AddPoints(data.Series[1]);
    barseriesExpenses->AddPoints(data.Series[2]);
    // The figures are kept so that CSV export writes what the chart shows.
    IncomeFigures_ = data;
  }
  chart.Redraw();
}

void TfrmReportView::BuildIncomeExpenseBreakdown(TBreakdownSide side, const std::string& main) {
  TChartView& chart = *chartIncomeExpenses;
  const QString sideName = QString::fromLatin1(BreakdownSideName(side));
  // Legend clicks stay armed only at the first step of a breakdown, where main is empty; one level
  // further down they do nothing.
  chart.SetLegendClickArmed(main.empty());
  // The side's name is stored both as the chart's tag and as the pie's identifier.
  // IncomeLegendClick reads the tag and BreakdownClick reads the identifier.
  chart.SetTag(sideName);
  pieIncomeVsExpensesMainCat->SetIdentifier(sideName);
  const TChartData data = IncomeExpenseBreakdown(Scope(), PiePeriod(), side, main);
  chart.SetTitle(QString::fromStdString(data.Title));
  ShowPicture(*pieIncomeVsExpensesMainCat, data);
  IncomeFigures_ = data;
  pieIncomeVsExpenses->SetActive(false);
  pieIncomeVsExpensesMainCat->SetActive(true);
  chart.Redraw();
}

void TfrmReportView::TopPieClick(int index) {
  // The side is chosen by comparing the slice's colour with the income bars' colour. A slice of
  // any other colour counts as expenses.
  const bool income = pieIncomeVsExpenses->PointColour(index) == barseriesIncome->Colour();
  BuildIncomeExpenseBreakdown(income ? TBreakdownSide::Income : TBreakdownSide::Expenses, "");
  BreakdownAtSubLevel_ = false;
}

void TfrmReportView::BreakdownClick(int index) {
  // At the lower level, any slice click returns to the full income-against-expenses chart.
  if (BreakdownAtSubLevel_) return BuildIncomeVsExpenses();
  // An identifier of exactly "Income" means the income side; anything else means expenses.
  const TBreakdownSide side = pieIncomeVsExpensesMainCat->Identifier() == QLatin1String("Income")
                                  ? TBreakdownSide::Income
                                  : TBreakdownSide::Expenses;
  BuildIncomeExpenseBreakdown(side, pieIncomeVsExpensesMainCat->Label(index).toStdString());
  BreakdownAtSubLevel_ = true;
}

void TfrmReportView::IncomeLegendClick(const QString& text) {
  // The legend text is reduced by LegendEntryLabel to the label it is matched against.
  const QString label = QString::fromStdString(LegendEntryLabel(text.toStdString()));
  if (pieIncomeVsExpenses->Active()) {
    const int index = pieIncomeVsExpenses->IndexOfLabel(label);
    // A label with no matching slice gives -1 and is ignored.
    if (index >= 0) TopPieClick(index);
  } else if (pieIncomeVsExpensesMainCat->Active() && !BreakdownAtSubLevel_) {
    const TBreakdownSide side = chartIncomeExpenses->Tag() == QLatin1String("Income")
                                    ? TBreakdownSide::Income
                                    : TBreakdownSide::Expenses;
    BuildIncomeExpenseBreakdown(side, label.toStdString());
    BreakdownAtSubLevel_ = true;
  }
}

void TfrmReportView::BuildSpendingByCategory() {
  TChartView& chart = *charExpensesByCategory;
  pieseriesSubcategories->SetActive(false);
  pieseriesSpendingByCategory->SetActive(true);
  const TChartData data = SpendingByCategory(Scope(), SpendingPeriod());
  chart.SetTitle(QString::fromStdString(data.Title));
  ShowPicture(*pieseriesSpendingByCategory, data);
  SpendingFigures_ = data;
  chart.SetLegendClickArmed(true);
  chart.Redraw();
}

void TfrmReportView::BuildSpendingBySubcategory(const std::string& main) {
  TChartView& chart = *charExpensesByCategory;
  // The drill-down always covers the picker's month, ticked or not.
  const TChartData data =
      SpendingBySubcategory(Scope(), MonthPeriod(PickerDay(*dtpSpendingByCategory)), main);
  chart.SetTitle(QString::fromStdString(data.Title));
  ShowPicture(*pieseriesSubcategories, data);
  SpendingFigures_ = data;
  // Only one of the two pies is active at a time, so the chart draws the subcategories in place of
  // the categories.
  pieseriesSpendingByCategory->SetActive(false);
  pieseriesSubcategories->SetActive(true);
  // The legend is disarmed so that its entries, which now name subcategories, start no further
  // drill-down.
  chart.SetLegendClickArmed(false);
  chart.Redraw();
}

void TfrmReportView::SpendingLegendClick(const QString& text) {
  // A legend click drills down only from the category pie.
  if (pieseriesSpendingByCategory->Active())
    BuildSpendingBySubcategory(LegendEntryLabel(text.toStdString()));
}

void TfrmReportView::BuildTrends() {
  TChartView& chart = *chartTrends;
  const bool upward = btnIceberg->isChecked();
  // With Iceberg down, the bars stand side by side; with it up, they share one position.
  chart.SetBarLayout(upward ? TBarLayout::SideBySide : TBarLayout::SamePosition);
  const TChartData data = Trends(Scope(), PickerDay(*dtpTrends), upward);
  chart.SetTitle(QString::fromStdString(data.Title));
  TChartSeriesView* series[] = {lineseriesIncome, lineseriesExpenses, lineseriesTransfers};
  // All three series are re-activated and refilled from Series[0..2], so the trends data must
  // carry three series in that order.
  for (int i = 0; i < 3; ++i) {
    series[i]->SetActive(true);
    series[i]->Clear();
    series[i]->AddPoints(data.Series[i]);
  }
  TrendsFigures_ = data;
  chart.Redraw();
}

void TfrmReportView::BuildMonthComparison() {
  // The month comes from the arrows and today's date from Today_, so both can change the result
  // between rebuilds.
  const TChartData data = MonthComparison(Scope(), CompareMonth_, Today_());
  ChartCompare->SetTitle(QString::fromStdString(data.Title));
  TChartSeriesView* series[] = {lineComparePreviousIncome, lineComparePreviousExpenses,
                                lineCompareCurrentExpenses, lineCompareCurrentIncome};
  for (int i = 0; i < 4; ++i) {
    series[i]->Clear();
    // The titles come from the data, so the legend names the months that are actually shown.
    series[i]->SetTitle(QString::fromStdString(data.Series[i].Title));
    series[i]->AddPoints(data.Series[i]);
  }
  CompareFigures_ = data;
  ChartCompare->Redraw();
}

// --- events

void TfrmReportView::btnMonthClick(QDateEdit* picker, int months) {
  {
    // The blocker keeps dateChanged from rebuilding this chart on its own, and RefreshCharts then
    // rebuilds all four. For example, -1 from a day in March moves the picker into February.
    const QSignalBlocker blocker(picker);
    picker->setDate(ToQDate(MoveMonths(PickerDay(*picker), months)));
  }
  RefreshCharts();
}

void TfrmReportView::btnTrendYearClick(int years) {
  {
    const QSignalBlocker blocker(dtpTrends);
    // A step of one year moves the date 12 months.
    dtpTrends->setDate(ToQDate(MoveMonths(PickerDay(*dtpTrends), 12 * years)));
  }
  RefreshCharts();
}

void TfrmReportView::btnCompareMonthClick(int months) {
  CompareMonth_ = MoveMonths(CompareMonth_, months);
  RefreshCharts();
}

void TfrmReportView::lbxAccountsTickChanged() {
  // Tick changes made while the list is being filled are ignored.
  if (!Filling_) RefreshCharts();
}

bool TfrmReportView::eventFilter(QObject* watched, QEvent* event) {
  // Hovering over the list's viewport opens the list.
  if (watched == lbxAccounts->viewport() && event->type() == QEvent::MouseMove) ExpandAccountList();
  // A calendar popup hiding is the close-up that the dateChanged handlers wait for. Only then is
  // the chart rebuilt for the date finally chosen.
  if (event->type() == QEvent::Hide) {
    if (watched == dtpIncomeVsExpenses->calendarWidget()->window()) BuildIncomeVsExpenses();
    if (watched == dtpSpendingByCategory->calendarWidget()->window()) BuildSpendingByCategory();
  }
  // The base call lets every event carry on as usual.
  return QWidget::eventFilter(watched, event);
}

// The list opens upward over the charts while the mouse is on it.
void TfrmReportView::ExpandAccountList() {
  // The list opens only from its collapsed height, so further mouse moves over the open list do
  // not grow it again.
  if (lbxAccounts->height() != kListHeight) return;
  // The height of the first row is used for every row, with 16 pixels when the list has no rows.
  const int rowHeight = lbxAccounts->sizeHintForRow(0) > 0 ? lbxAccounts->sizeHintForRow(0) : 16;
  int grow = lbxAccounts->count() * rowHeight + 5;
  // Example: 10 rows of 18 pixels give 185. In a 400-pixel page, 185 is below 370, so the list
  // becomes 243 high and its top moves up 185. Past that limit, the growth is cut to the page
  // height less 50.
  if (grow > height() - 30) grow = height() - 50;
  lbxAccounts->setGeometry(lbxAccounts->x(), lbxAccounts->y() - grow, lbxAccounts->width(),
                           kListHeight + grow);
  // Raising the list keeps it above the charts it now overlaps.
  lbxAccounts->raise();
  timerMouseCheck->start();
}

void TfrmReportView::timerMouseCheckTimer() {
  // A list already collapsed, for example by LayoutCharts, just stops the check.
  if (lbxAccounts->height() == kListHeight) return timerMouseCheck->stop();
  QWidget* under = QApplication::widgetAt(QCursor::pos());
  // While the pointer is still on the list or its viewport, the list stays open and the timer
  // keeps running.
  if (under == lbxAccounts || under == lbxAccounts->viewport()) return;
  timerMouseCheck->stop();
  CollapseAccountList();
}

void TfrmReportView::CollapseAccountList() {
  // bottom() is the last pixel row of the trends chart, so the list starts two pixels below it,
  // under the left column.
  lbxAccounts->setGeometry(chartTrends->x(), chartTrends->geometry().bottom() + 1 + 2, kListWidth,
                           kListHeight);
}

void TfrmReportView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutCharts();
}

void TfrmReportView::FitSpendingMarks() {
  // Beside the pie the legend names every category with its share; where
  // the chart is too narrow for "Transportation 3,300" on either side of
  // the pie, the slices say their amounts alone rather than being cut.
  const TMarksStyle style = charExpensesByCategory->width() >= kNamedSlicesWidth
                                ? TMarksStyle::LabelAndValue
                                : TMarksStyle::Value;
  // The marks are reset only when the style changes, so a resize at the same style does not redo
  // them.
  for (TChartSeriesView* series : {pieseriesSpendingByCategory, pieseriesSubcategories})
    if (series->MarksStyle() != style)
      series->SetMarks(true, style, QStringLiteral("###,###,###,##0"));
}

void TfrmReportView::LayoutCharts() {
  // Example: at 800×600, h = (600 − 71) / 2 = 264 and w = 400. The top charts are 395×259, the
  // bottom ones start at y 269 and are 264 high, and the right column starts at x 405.
  const int h = (height() - kBottomStrip) / 2, w = width() / 2;
  chartIncomeExpenses->setGeometry(0, 0, w - 5, h - 5);
  charExpensesByCategory->setGeometry(w + 5, 0, w - 5, h - 5);
  chartTrends->setGeometry(0, h + 5, w - 5, h);
  ChartCompare->setGeometry(w + 5, h + 5, w - 5, h);
  // A resize closes the account list, so the mouse check is stopped as well.
  CollapseAccountList();
  timerMouseCheck->stop();
  FitSpendingMarks();
  const int buttonHeight = btnMore->sizeHint().height();
  const int y = height() - buttonHeight - 4;
  // More Reports sits 4 pixels in from the bottom-right corner, and Export sits 6 pixels to its
  // left.
  btnMore->setGeometry(width() - btnMore->sizeHint().width() - 4, y, btnMore->sizeHint().width(),
                       buttonHeight);
  btnCopyAll->setGeometry(btnMore->x() - btnCopyAll->sizeHint().width() - 6, y,
                          btnCopyAll->sizeHint().width(), buttonHeight);
}

// --- export

void TfrmReportView::btnCopyAllClick() {
  // The menu opens at the mouse pointer.
  popmExport->popup(QCursor::pos());
}

void TfrmReportView::SetControlsShown(bool shown) {
  for (TChartView* chart : {chartIncomeExpenses, charExpensesByCategory, chartTrends, ChartCompare})
    for (QWidget* row : chart->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (row != chart->viewport() && row->layout() != nullptr) row->setVisible(shown);
}

QImage TfrmReportView::ChartsImage() {
  // The controls are hidden for the grab, and the scope guard shows them again on any return.
  SetControlsShown(false);
  const auto restore = qScopeGuard([this] { SetControlsShown(true); });
  const QRect first = chartIncomeExpenses->geometry(), second = charExpensesByCategory->geometry(),
              third = chartTrends->geometry();
  // The size comes from the top row's two widths and the left column's two heights, plus 40. At
  // 800×600 that gives 830×563.
  QImage image(first.width() + second.width() + 40, first.height() + third.height() + 40,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (TChartView* chart :
       {chartIncomeExpenses, charExpensesByCategory, chartTrends, ChartCompare}) {
    chart->Redraw();
    const QRect at = chart->geometry();
    // Each chart is grabbed two pixels in from its edges and drawn 12 pixels further in than its
    // place on the page.
    const QRect source(2, 2, at.width() - 4, at.height() - 4);
    painter.drawPixmap(QRect(at.left() + 12, at.top() + 12, at.width() - 4, at.height() - 4),
                       chart->grab(source));
  }
  return image;
}

void TfrmReportView::menuitemAsoneimageClick() {
  const QStringList filters = {kImageFilters[0], kImageFilters[1]};
  const auto chosen =
      Dialogs_.ChooseSaveFile(this, QStringLiteral("Save the charts as one image"), filters, 1);
  if (!chosen || chosen->Path.isEmpty()) return;
  const TChosenFile file = SettledSaveFile(*chosen, filters);
  const QString& path = file.Path;
  // Filter 2 saves as BMP; any other index saves as PNG.
  if (!ChartsImage().save(path, kImageFormats[file.FilterIndex == 2 ? 1 : 0])) {
    Dialogs_.Warn(this, QStringLiteral("Warning"),
                  QStringLiteral("The image could not be saved as \"%1\". Choose a folder you "
                                 "can write to and try again.")
                      .arg(path));
    return;
  }
  ShowSaved(this, QStringLiteral("The charts"), path, TOpening::NotAsked);
}

void TfrmReportView::menuitemtoClipboardasimageClick() {
  QGuiApplication::clipboard()->setImage(ChartsImage());
}

void TfrmReportView::PaintCharts(QPainter& painter, const QRectF& area) {
  // The pickers and buttons over the charts are widgets, which a render of
  // the charts' scenes leaves out.
  const double gap = area.width() / 60;
  const QSizeF cell((area.width() - gap) / 2, (area.height() - gap) / 2);
  TChartView* charts[] = {chartIncomeExpenses, charExpensesByCategory, chartTrends, ChartCompare};
  for (int i = 0; i < 4; ++i) {
    const QPointF at(area.left() + (i % 2) * (cell.width() + gap),
                     area.top() + (i / 2) * (cell.height() + gap));
    charts[i]->PaintClient(painter, QRectF(at, cell), QRect());
  }
}

std::vector<TChartData> TfrmReportView::ShownFigures() const {
  // The order is income, spending, trends, comparison, the same order as the grid.
  return {IncomeFigures_, SpendingFigures_, TrendsFigures_, CompareFigures_};
}

void TfrmReportView::Saved(const QString& what, const QString& path, const QString& error) {
  // An empty error means the file was written.
  if (error.isEmpty()) return ShowSaved(this, what, path, TOpening::NotAsked);
  Dialogs_.Warn(this, QStringLiteral("Warning"),
                QStringLiteral("\"%1\" could not be written (%2). Choose a folder you can write to "
                               "and try again.")
                    .arg(path, error));
}

void TfrmReportView::menuitemAsPdfClick() {
  const QStringList filters = {QString::fromLatin1(kPdfFilter)};
  const auto chosen =
      Dialogs_.ChooseSaveFile(this, QStringLiteral("Save the charts as PDF"), filters, 1);
  if (!chosen || chosen->Path.isEmpty()) return;
  const QString path = SettledSaveFile(*chosen, filters).Path;
  // SavePaintingAsPdf returns the error text, and Saved treats an empty text as success.
  Saved(QStringLiteral("The charts"), path,
        SavePaintingAsPdf(
            path, [this](QPainter& painter, const QRectF& area) { PaintCharts(painter, area); },
            QStringLiteral("Reports")));
}

void TfrmReportView::menuitemPrintClick() {
  PrintChartPainting(
      this, [this](QPainter& painter, const QRectF& area) { PaintCharts(painter, area); },
      QStringLiteral("The charts"));
}

void TfrmReportView::menuitemFiguresAsCsvClick() {
  const QStringList filters = {QStringLiteral("Figures as CSV (*.csv)")};
  const auto chosen =
      Dialogs_.ChooseSaveFile(this, QStringLiteral("Save the charts' figures"), filters, 1);
  if (!chosen || chosen->Path.isEmpty()) return;
  const QString path = SettledSaveFile(*chosen, filters).Path;
  QString error;
  try {
    // If writing fails, the exception's text becomes the error shown to the user instead of ending
    // the call.
    WriteFileAtomically(path.toStdString(),
                        ChartFiguresText(ShownFigures(), TChartFiguresForm::Csv));
  } catch (const std::exception& failure) {
    error = QString::fromStdString(failure.what());
  }
  Saved(QStringLiteral("The charts' figures"), path, error);
}

void TfrmReportView::btnMoreClick() {
  // The chooser is a local object, so the report it hosts is deleted when the chooser goes away
  // after Exec returns. It gets the desktop report dialogs, not this page's workspace dialogs.
  TfrmMoreReports chooser(Global_, DesktopReportWindowDialogs(), this);
  Dialogs_.Exec(chooser);
}

}  // namespace tf
