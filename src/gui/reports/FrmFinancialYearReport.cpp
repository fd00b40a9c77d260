/*
 * Runs the financial year report window, a form with period pickers, quick-period links, "Run
 * Report" and "Print..." but no chart. Run Report builds the document with FinancialYearReport for
 * the chosen period and saves it as HTML, then offers to open it, or saves it as PDF without
 * opening. Print sends a freshly built copy of the same HTML to printing. The pickers keep the
 * period in order in two ways. Typed changes go through OrderedAfterChange. A calendar popup's
 * change is settled only when the popup hides, which eventFilter catches and passes to dtpCloseUp
 * with the edge that was edited. LastReportFile_ records the path of the last successful save.
 */
#include "gui/reports/FrmFinancialYearReport.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/FormLook.h"
#include "gui/app/LinkLabel.h"
#include "gui/reports/PaperOutput.h"
#include "gui/reports/ReportControls.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "reports/FinancialYearReport.h"
#include "reports/ReportCharts.h"
#include "reports/ReportFileName.h"
#include "store/StoreError.h"

namespace tf {

TfrmFinancialYearReport::TfrmFinancialYearReport(TGlobal& global, TReportWindowDialogs dialogs,
                                                 QWidget* parent)
    : QWidget(parent), Global_(global), Dialogs_(std::move(dialogs)) {
  setWindowTitle(QStringLiteral("Financial Year Report"));
  ApplyFormLook(*this);
  BuildControls();
  BuildLayout();
  Connect();
  SetPeriod(QuickPeriod(TQuickPeriod::ThisYear, Today()));
}

void TfrmFinancialYearReport::BuildControls() {
  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  lblHeading = NewReportHeading(QStringLiteral("Financial Year Report"), pnlTop);
  lblDateRange = new QLabel(QStringLiteral("From :"), pnlTop);
  dtpFrom = NewReportDatePicker(QStringLiteral("dd MMM yyyy"), pnlTop);
  lblto = new QLabel(QStringLiteral("to "), pnlTop);
  dtpTo = NewReportDatePicker(QStringLiteral("dd MMM yyyy"), pnlTop);
  lblThisYear = NewPeriodLink(QStringLiteral("This Year"), pnlTop);
  lblLastYear = NewPeriodLink(QStringLiteral("Last Year"), pnlTop);
  lblLast3Months = NewPeriodLink(QStringLiteral("The Last 3 Months"), pnlTop);
  lblLast12Months = NewPeriodLink(QStringLiteral("Last 12 Months"), pnlTop);
  btnRunReport = new QPushButton(QStringLiteral("Run Report"), pnlTop);
  btnRunReport->setDefault(true);
  btnPrint = new QPushButton(QStringLiteral("Print..."), pnlTop);
  // The filter sits on each calendar popup's window so that its Hide event reaches eventFilter,
  // marking the close-up.
  for (QDateEdit* picker : {dtpFrom, dtpTo})
    picker->calendarWidget()->window()->installEventFilter(this);
}

// The panel stays centred in the window whatever its size.
void TfrmFinancialYearReport::BuildLayout() {
  auto* dates = new QHBoxLayout;
  for (QWidget* control : std::initializer_list<QWidget*>{lblDateRange, dtpFrom, lblto, dtpTo})
    dates->addWidget(control);
  auto* links = new QHBoxLayout;
  links->addStretch(1);
  for (QWidget* link :
       std::initializer_list<QWidget*>{lblThisYear, lblLastYear, lblLast3Months, lblLast12Months})
    links->addWidget(link);
  links->addStretch(1);
  auto* panel = new QVBoxLayout(pnlTop);
  panel->addWidget(lblHeading);
  panel->addSpacing(12);
  panel->addLayout(dates);
  panel->addLayout(links);
  panel->addSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnRunReport);
  buttons->addWidget(btnPrint);
  buttons->addStretch(1);
  panel->addLayout(buttons);

  auto* outer = new QGridLayout(this);
  // The empty outer rows and columns take all spare room, which keeps the panel in the centre
  // cell.
  outer->setRowStretch(0, 1);
  outer->setRowStretch(2, 1);
  outer->setColumnStretch(0, 1);
  outer->setColumnStretch(2, 1);
  outer->addWidget(pnlTop, 1, 1);
}

void TfrmFinancialYearReport::Connect() {
  ConnectPeriodLinks(*dtpFrom, *dtpTo,
                     {{lblThisYear, TQuickPeriod::ThisYear},
                      {lblLastYear, TQuickPeriod::LastYear},
                      {lblLast3Months, TQuickPeriod::LastThreeMonths},
                      {lblLast12Months, TQuickPeriod::LastTwelveMonths}});
  connect(dtpFrom, &QDateEdit::dateChanged, this, [this] { dtpChange(dtpFrom); });
  connect(dtpTo, &QDateEdit::dateChanged, this, [this] { dtpChange(dtpTo); });
  connect(btnRunReport, &QPushButton::clicked, this, &TfrmFinancialYearReport::btnRunReportClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmFinancialYearReport::btnPrintClick);
}

TPeriod TfrmFinancialYearReport::Period() const {
  return PickerPeriod(*dtpFrom, *dtpTo);
}

void TfrmFinancialYearReport::SetPeriod(const TPeriod& period) {
  SetPickerPeriod(*dtpFrom, *dtpTo, period);
}

void TfrmFinancialYearReport::dtpChange(QDateEdit* picker) {
  // While the calendar is open the date follows the browsing; the closing decides.
  if (picker->calendarWidget()->isVisible()) return;
  // The period is reordered after each typed change; the rule lives in OrderedAfterChange.
  SetPeriod(OrderedAfterChange(Period()));
}

void TfrmFinancialYearReport::dtpCloseUp(QDateEdit* picker) {
  // The edge passed tells OrderedAfterCloseUp which date the user just picked.
  SetPeriod(OrderedAfterCloseUp(Period(), picker == dtpFrom ? TPeriodEdge::From : TPeriodEdge::To));
}

bool TfrmFinancialYearReport::eventFilter(QObject* watched, QEvent* event) {
  // Only the hiding of one of the two calendar popups counts. Every other event passes on
  // unchanged.
  if (event->type() == QEvent::Hide) {
    if (watched == dtpFrom->calendarWidget()->window())
      dtpCloseUp(dtpFrom);
    else if (watched == dtpTo->calendarWidget()->window())
      dtpCloseUp(dtpTo);
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmFinancialYearReport::btnRunReportClick() {
  const TPeriod period = Period();
  const std::string document = FinancialYearReport(Global_.Accounts, period.From, period.To);
  const QString defaultName =
      QString::fromStdString(FinancialYearReportFileName(period.From, period.To));
  const QStringList filters = {QStringLiteral("HTML File (*.htm)"),
                               QString::fromLatin1(kPdfFilter)};
  const std::optional<TChosenFile> chosen =
      Dialogs_.ChooseSaveFile(this, QStringLiteral("Save Report"), filters, defaultName);
  // A cancelled dialog or an empty path ends the run without writing anything.
  if (!chosen || chosen->Path.isEmpty()) return;
  const TChosenFile file = SettledSaveFile(*chosen, filters);
  // The filter list has two entries, so index 2 is the PDF filter. Any other index falls through
  // to writing HTML.
  if (file.FilterIndex == 2) return SavePdf(document, file.Path);
  const QString& path = file.Path;
  // Only EFileError is caught and shown as a warning. LastReportFile_ and the confirmation are
  // reached only after a successful write.
  try {
    SaveTextToFile(QString::fromStdString(document), path);
  } catch (const EFileError& error) {
    Dialogs_.Warn(this, QStringLiteral("Financial Year Report"),
                  QString::fromStdString(error.what()));
    return;
  }
  LastReportFile_ = path;
  // Whether a program opened the file decides which confirmation ShowSaved gives.
  ShowSaved(this, QStringLiteral("The report"), path,
            Dialogs_.OpenDocument(path) ? TOpening::Opened : TOpening::NoProgram);
}

// A PDF is for keeping or sending on, so it is not opened.
void TfrmFinancialYearReport::SavePdf(const std::string& document, const QString& path) {
  // An empty error string means the PDF was written. Any other text is shown together with the
  // path.
  const QString error = SaveHtmlAsPdf(path, document, QStringLiteral("Financial Year Report"));
  if (!error.isEmpty()) {
    Dialogs_.Warn(this, QStringLiteral("Financial Year Report"),
                  QStringLiteral("\"%1\" could not be written: %2").arg(path, error));
    return;
  }
  LastReportFile_ = path;
  ShowSaved(this, QStringLiteral("The report"), path, TOpening::NotAsked);
}

void TfrmFinancialYearReport::btnPrintClick() {
  const TPeriod period = Period();
  // The document is built again from the current pickers, independent of any earlier save.
  PrintHtmlDocument(this, FinancialYearReport(Global_.Accounts, period.From, period.To),
                    QStringLiteral("The financial year report"));
}

}  // namespace tf
