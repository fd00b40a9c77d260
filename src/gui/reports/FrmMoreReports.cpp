/*
 * Lets the user pick one further report from a list and shows it in the panel beside it.
 * MoreReportEntries is a fixed table of captions, each paired with a factory that builds its
 * report window. The dialog fills its list from that table, so a row number is also an index into
 * the table. Choosing a row calls ChooseReport, which deletes the hosted report before the factory
 * builds the new one inside pnlClient. The event filter records the row at mouse press, so a click
 * on the row already chosen can start that report afresh.
 */
#include "gui/reports/FrmMoreReports.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "base/GridColors.h"
#include "gui/app/CellText.h"
#include "gui/app/FormLook.h"
#include "gui/reports/FrmExpenseBarReport.h"
#include "gui/reports/FrmExpenseLineReport.h"
#include "gui/reports/FrmFinancialYearReport.h"
#include "gui/reports/FrmMonthCompare.h"
#include "gui/workspace/DialogLook.h"

namespace tf {
namespace {

// The row height that the delegate's sizeHint returns for every entry.
constexpr int kEntryHeight = 45;
constexpr int kListWidth = 172;

// One instantiation per report type gives the table its factory. The constructor takes the dialogs
// by value, so each new report gets its own copy.
template <class TReport>
QWidget* NewReport(TGlobal& global, const TReportWindowDialogs& dialogs, QWidget* parent) {
  return new TReport(global, dialogs, parent);
}

// Bits 16–23 become red, 8–15 green and 0–7 blue, and any higher bits are dropped. For example,
// 0x123456 gives red 0x12, green 0x34 and blue 0x56.
QColor ToQColor(TColor colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Each entry 45 pixels high, its text centred and wrapped, in the grids'
// selection colours.
class TReportEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), kEntryHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.state & QStyle::State_HasFocus;
    // The entry's own focus state and the list's focus are separate checks. The focus state alone
    // does not tell whether the list itself has the keyboard.
    const bool listFocused = option.widget != nullptr && option.widget->hasFocus();
    QColor background = Qt::white;
    // A selected entry takes the active selection colour only while the list has focus; otherwise
    // it takes the inactive one. Unselected entries stay white.
    if (selected) background = ToQColor(listFocused ? SelectionColor() : InactiveSelectionColor());
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setFont(QFont(QString::fromLatin1(GridFontName()), 8));
    painter->setPen(Qt::black);
    DrawCellText(*painter, index.data().toString(), option.rect, THorizontalAlign::Centre,
                 TVerticalAlign::Centre, true);
    // The dotted frame is drawn only on the focused entry while the list has focus. Shrinking the
    // rectangle by one pixel keeps its right and bottom edges inside the entry.
    if (focused && listFocused) {
      QPen dotted(Qt::black, 1, Qt::DotLine);
      painter->setPen(dotted);
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }
};

}  // namespace

// The table is built once, on first call. The first entry has no Create function, so choosing it
// leaves the panel with its caption.
const std::vector<TMoreReportEntry>& MoreReportEntries() {
  static const std::vector<TMoreReportEntry> entries = {
      {"Select Report", {}},
      {"Financial Year Report - Income and Expense as a long list",
       NewReport<TfrmFinancialYearReport>},
      {"Expense Bar Report", NewReport<TfrmExpenseBarReport>},
      {"Expense Line Report ", NewReport<TfrmExpenseLineReport>},
      {"Compare Months", NewReport<TfrmMonthCompare>},
  };
  return entries;
}

TfrmMoreReports::TfrmMoreReports(TGlobal& global, TReportWindowDialogs dialogs, QWidget* parent)
    : QDialog(parent), Global_(global), Dialogs_(std::move(dialogs)) {
  setWindowTitle(QStringLiteral("More Reports"));
  setMinimumSize(750, 500);
  resize(750, 500);
  ApplyFormLook(*this);
  BuildControls();
  BuildLayout();
  // A press on another entry changes the row and shows its report; a click
  // on the entry already chosen starts that report afresh.
  connect(lbxReports, &QListWidget::currentRowChanged, this, &TfrmMoreReports::lbxReportsClick);
  // Clicking the entry already chosen changes no row, so currentRowChanged stays silent and this
  // handler restarts the report. On any other entry the row change has already built the report,
  // and the check stops a second build.
  connect(lbxReports, &QListWidget::itemClicked, this, [this] {
    if (lbxReports->currentRow() == RowAtPress_) lbxReportsClick();
  });
  // Mouse presses reach the list's viewport, not the list itself, so the filter goes there.
  lbxReports->viewport()->installEventFilter(this);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // The blocker keeps this first selection from calling ChooseReport, so the dialog opens on
  // "Select Report" with the caption showing.
  const QSignalBlocker blocker(lbxReports);
  lbxReports->setCurrentRow(0);
}

TfrmMoreReports::~TfrmMoreReports() {
  // Hosted_ is a QPointer, so a report already destroyed yields null here, and deleting null does
  // nothing.
  delete Hosted_.data();
}

void TfrmMoreReports::BuildControls() {
  lbxReports = new QListWidget(this);
  lbxReports->setObjectName(QStringLiteral("lbxReports"));
  lbxReports->setFixedWidth(kListWidth);
  lbxReports->setItemDelegate(new TReportEntryDelegate(lbxReports));
  lbxReports->setWordWrap(true);
  // The items are added in table order, so row i names entry i.
  for (const TMoreReportEntry& entry : MoreReportEntries())
    lbxReports->addItem(QString::fromUtf8(entry.Caption));
  pnlClient = new QFrame(this);
  pnlClient->setObjectName(QStringLiteral("pnlClient"));
  lblClientCaption =
      new QLabel(QStringLiteral("Please select a report from the list on the left"), pnlClient);
  lblClientCaption->setAlignment(Qt::AlignCenter);
  lblClientCaption->setWordWrap(true);
  pnlBottom = new QWidget(this);
  btnClose = new QPushButton(QStringLiteral("Close"), pnlBottom);
}

void TfrmMoreReports::BuildLayout() {
  auto* client = new QVBoxLayout(pnlClient);
  client->setContentsMargins(0, 0, 0, 0);
  client->addWidget(lblClientCaption);
  auto* bottom = new QHBoxLayout(pnlBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addStretch(1);
  bottom->addWidget(btnClose);
  auto* body = new QHBoxLayout;
  body->addWidget(lbxReports);
  body->addWidget(pnlClient, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  outer->addLayout(body, 1);
  outer->addWidget(pnlBottom);
}

void TfrmMoreReports::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog centres itself only on its first show; later shows keep wherever the user moved it.
  if (Centred_) return;
  Centred_ = true;
  CentreOnScreen(*this);
}

bool TfrmMoreReports::eventFilter(QObject* watched, QEvent* event) {
  // The row is recorded before the press changes it, and the event still passes on to the list.
  if (watched == lbxReports->viewport() && event->type() == QEvent::MouseButtonPress)
    RowAtPress_ = lbxReports->currentRow();
  return QDialog::eventFilter(watched, event);
}

void TfrmMoreReports::lbxReportsClick() {
  ChooseReport(lbxReports->currentRow());
}

void TfrmMoreReports::ChooseReport(int index) {
  const std::vector<TMoreReportEntry>& entries = MoreReportEntries();
  // Out-of-range indexes are ignored, including -1 when no row is current.
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  if (lbxReports->currentRow() != index) {
    // Setting the row from code must not re-enter through currentRowChanged, which would build the
    // report a second time.
    const QSignalBlocker blocker(lbxReports);
    lbxReports->setCurrentRow(index);
  }
  // The old report goes first, so that two never live side by side.
  ShowReport(nullptr);
  // Entry 0 has no factory, so the panel is left empty with its caption.
  if (entries[index].Create) ShowReport(entries[index].Create(Global_, Dialogs_, pnlClient));
}

void TfrmMoreReports::ShowReport(QWidget* report) {
  // Any report currently shown is deleted before the new pointer is stored.
  delete Hosted_.data();
  Hosted_ = report;
  lblClientCaption->setVisible(report == nullptr);
  if (report == nullptr) return;
  // Qt::Widget turns the report from a window of its own into a plain child widget that can sit in
  // the panel.
  report->setWindowFlags(Qt::Widget);
  report->setParent(pnlClient);
  // The report goes into the panel's layout after the caption, which is hidden whenever a report
  // is shown.
  pnlClient->layout()->addWidget(report);
  report->show();
}

}  // namespace tf
