/*
 * Builds the personal loan window on the base dialog and hands its figures to CalculateLoan. The
 * keyboard focus and RepaymentsChangeDetached_ pick which figure the core works out, and the
 * answer writes back the repayment, loan amount or term. The core also chooses the help text,
 * fills the total repaid, and says whether a schedule can be made; that enables both schedule
 * buttons. A schedule is built from the window's figures by ScheduleDocument. It is then kept as
 * HTML or PDF through Dialogs_, or printed, and a TCalculatorError turns into a warning instead.
 */
#include "gui/calculators/FrmPersonalLoanCalc.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculators/CalcResult.h"
#include "calculators/CalculatorError.h"
#include "calculators/LoanCalculation.h"
#include "calculators/LoanScheduleDocument.h"
#include "calculators/RepaymentSchedule.h"
#include "gui/app/DateConversion.h"
#include "gui/app/DesktopServices.h"
#include "gui/reports/PaperOutput.h"
#include "reports/ReportFileName.h"

namespace tf {
namespace {

// Passed to BuildRepaymentSchedule as twelve repayments a year.
constexpr int kPerYear = 12;

const QStringList kHelpLines = {
    QStringLiteral("This calculator can calculate 3 values; if you enter a \u201CLoan Amount\u201D "
                   "it will "),
    QStringLiteral("calculate the Monthly Repayment. If you enter a \u201CMonthly Repayment\u201D "
                   "it will "),
    QStringLiteral("calculate the \u201CLoan Amount\u201D. If you press the up or down key while "
                   "you are in the "),
    QStringLiteral("\u201CMonthly Repayment\u201D box it will calculate the term of the loan."),
};

}  // namespace

TfrmPersonalLoanCalc::TfrmPersonalLoanCalc(TGlobal& global, TCalculatorDialogs dialogs,
                                           QWidget* parent)
    : TfrmCalculatorBaseDialog(global, parent), Dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("frmPersonalLoanCalc"));
  setWindowTitle(QStringLiteral("Personal Loan"));
  BuildControls();
  BuildLayout();
  SetUpTermAndHelp(30);
  // Today's date is the start. The date is read only when a schedule is made, so it starts no
  // recalculation.
  dtpStartDate->setDate(QDate::currentDate());
  Connect();
  Calculate();
}

void TfrmPersonalLoanCalc::BuildControls() {
  lblLoanAmount = new QLabel(QStringLiteral("Loan Amount :"), this);
  edtLoanAmount = NewAmountBox();
  BuildRateAndTermControls();
  lblRepayments = new QLabel(QStringLiteral("Monthly Repayment :"), this);
  edtRepayments = NewAmountBox();
  lblTotalRepayments = new QLabel(QStringLiteral("Total Repayments :"), this);
  edtTotalRepayments = NewAmountBox(true);
  mmoHelp = NewHelpMemo(kHelpLines);
  grpRepaymentSchedule = new QGroupBox(QStringLiteral("Repayment Schedule"), this);
  lblStartDate = new QLabel(QStringLiteral("Start Date :"), grpRepaymentSchedule);
  dtpStartDate = new QDateEdit(grpRepaymentSchedule);
  // A UK English locale makes the "dd MMM yyyy" format show an English three-letter month whatever
  // the system language.
  dtpStartDate->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  dtpStartDate->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
  dtpStartDate->setCalendarPopup(true);
  btnRepaymentschedule =
      new QPushButton(QStringLiteral("Generate Repayment Schedule"), grpRepaymentSchedule);
  // Both buttons start disabled; Calculate enables them when the core reports ScheduleEnabled.
  btnRepaymentschedule->setEnabled(false);
  btnPrintSchedule = new QPushButton(QStringLiteral("Print Schedule..."), grpRepaymentSchedule);
  btnPrintSchedule->setEnabled(false);
  for (QLabel* label : {lblLoanAmount, lblRepayments, lblTotalRepayments})
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblLoanAmount->setBuddy(edtLoanAmount);
  lblRepayments->setBuddy(edtRepayments);
  lblTotalRepayments->setBuddy(edtTotalRepayments);
  lblStartDate->setBuddy(dtpStartDate);
}

void TfrmPersonalLoanCalc::BuildLayout() {
  for (QLineEdit* box : {edtLoanAmount, edtRepayments, edtTotalRepayments}) box->setFixedWidth(150);
  auto* grid = new QGridLayout;
  grid->addWidget(lblLoanAmount, 0, 0);
  grid->addWidget(edtLoanAmount, 0, 1);
  grid->addWidget(lblInterestRate, 1, 0);
  // The rate and term rows span two columns, and column 2 takes the spare width.
  grid->addLayout(NewRateRow(), 1, 1, 1, 2);
  grid->addWidget(lblTerm, 2, 0);
  grid->addLayout(NewTermRow(), 2, 1, 1, 2);
  grid->addWidget(lblRepayments, 3, 0);
  grid->addWidget(edtRepayments, 3, 1);
  grid->addWidget(lblTotalRepayments, 4, 0);
  grid->addWidget(edtTotalRepayments, 4, 1);
  grid->setColumnStretch(2, 1);

  auto* schedule = new QGridLayout(grpRepaymentSchedule);
  schedule->addWidget(lblStartDate, 0, 0);
  schedule->addWidget(dtpStartDate, 0, 1);
  schedule->addWidget(btnRepaymentschedule, 1, 0, 1, 2);
  // The print button sits in the stretching third column, left-aligned beside the generate button.
  schedule->addWidget(btnPrintSchedule, 1, 2, Qt::AlignLeft);
  schedule->setColumnStretch(2, 1);

  auto* column = new QVBoxLayout;
  column->addLayout(grid);
  column->addWidget(mmoHelp);
  column->addWidget(grpRepaymentSchedule);
  column->addStretch();
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(16, 16, 16, 16);
  page->addLayout(column, 0);
  page->addStretch(1);
  SetTabOrder({edtLoanAmount, edtAnnualInterestRate, cbxTermYear, cbxTermMonths, edtRepayments,
               edtTotalRepayments, mmoHelp, dtpStartDate, btnRepaymentschedule, btnPrintSchedule});
}

void TfrmPersonalLoanCalc::Connect() {
  // Only these three boxes go to InputChange. The term boxes come through the base slots.
  for (QLineEdit* box : {edtLoanAmount, edtAnnualInterestRate, edtRepayments})
    connect(box, &QLineEdit::textChanged, this, &TfrmPersonalLoanCalc::InputChange);
  ConnectRateAndTerm();
  connect(btnRepaymentschedule, &QPushButton::clicked, this,
          &TfrmPersonalLoanCalc::btnRepaymentscheduleClick);
  connect(btnPrintSchedule, &QPushButton::clicked, this,
          &TfrmPersonalLoanCalc::btnPrintScheduleClick);
  // Both this filter and the rate box's filter from ConnectRateAndTerm arrive at this class's
  // eventFilter.
  edtRepayments->installEventFilter(this);
}

void TfrmPersonalLoanCalc::InputChange() {
  // edtRepaymentsKeyUp calls Calculate itself right after stepping. So the change event its
  // StepValue raises is dropped here, and the step is not calculated twice.
  if (sender() == edtRepayments && RepaymentsChangeDetached_) return;
  Calculate();
}

// The rate box's arrows are the base dialog's; the repayment box's work out the term.
bool TfrmPersonalLoanCalc::eventFilter(QObject* watched, QEvent* event) {
  // Rate-box and non-key events go to the base handler, which steps the rate.
  if (watched != edtRepayments || !IsKeyEvent(*event))
    return TfrmCalculatorBaseDialog::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // The step runs on release only. The press of an arrow is swallowed as well by the return below.
  if (event->type() == QEvent::KeyRelease) edtRepaymentsKeyUp(key);
  // The arrows belong to the box; nothing else may take them as well.
  return IsUpOrDown(key);
}

void TfrmPersonalLoanCalc::edtRepaymentsKeyUp(const QKeyEvent& key) {
  if (!IsUpOrDown(key)) return;
  // The flag must stay set through Calculate, which reads it to choose RepaymentStep. Example: a
  // repayment of 1000 with Up becomes 1100 (1050 with Shift), and the core then works out the
  // term. The box has focus, because it is receiving the key.
  RepaymentsChangeDetached_ = true;
  StepValue(*edtRepayments, key, 100);
  Calculate();
  RepaymentsChangeDetached_ = false;
}

void TfrmPersonalLoanCalc::Calculate() {
  const TLoanInputs inputs{ReadMemoAmount(*edtLoanAmount), ReadMemoAmount(*edtAnnualInterestRate),
                           ReadMemoAmount(*edtRepayments), ReadComboInteger(*cbxTermMonths)};
  TLoanEdit edit = TLoanEdit::AmountRateOrTerm;
  // With focus in the repayment box, a plain edit asks for the loan amount and an arrow step asks
  // for the term. Otherwise the repayment is worked out from the amount, rate and term.
  if (HasInputFocus(*edtRepayments))
    edit = RepaymentsChangeDetached_ ? TLoanEdit::RepaymentStep : TLoanEdit::Repayment;
  const TLoanOutcome outcome = CalculateLoan(inputs, edit);
  if (outcome.Repayment) WriteAmount(*edtRepayments, *outcome.Repayment);
  if (outcome.LoanAmount) WriteAmount(*edtLoanAmount, *outcome.LoanAmount);
  // The months write is blocked, so FollowMonths is called here to bring the years into line.
  if (outcome.Months) {
    WriteComboNumber(*cbxTermMonths, *outcome.Months);
    FollowMonths();
  }
  ShowHelp(outcome.Help);
  WriteAmount(*edtTotalRepayments, outcome.TotalRepayments);
  btnRepaymentschedule->setEnabled(outcome.ScheduleEnabled);
  btnPrintSchedule->setEnabled(outcome.ScheduleEnabled);
}

// TooSmall, BeyondAnyNumber and HelpText set the text outright. Unchanged keeps what shows, except
// that a lingering beyond-any-number message gives way to the opening help. A too-small message
// stays until the core says otherwise.
void TfrmPersonalLoanCalc::ShowHelp(TLoanHelp help) {
  const QString beyond = QString::fromLatin1(kBeyondAnyNumber);
  QString text = mmoHelp->toPlainText();
  switch (help) {
    case TLoanHelp::TooSmall:
      text = QString::fromLatin1(kRepaymentTooSmall);
      break;
    case TLoanHelp::BeyondAnyNumber:
      text = beyond;
      break;
    case TLoanHelp::HelpText:
      text = SavedHelpText;
      break;
    case TLoanHelp::Unchanged:
      if (text == beyond) text = SavedHelpText;
      break;
  }
  if (text != mmoHelp->toPlainText()) mmoHelp->setPlainText(text);
}

std::optional<std::string> TfrmPersonalLoanCalc::ScheduleDocument() {
  // Built from the term in months as it shows now. A TCalculatorError from building the schedule
  // or rendering it becomes a warning and no document; any other exception is not caught.
  const int months = ReadComboInteger(*cbxTermMonths);
  try {
    const TMortgageRecord record = BuildRepaymentSchedule(
        months, kPerYear, ReadMemoAmount(*edtLoanAmount), ReadMemoAmount(*edtAnnualInterestRate),
        FromQDate(dtpStartDate->date()));
    return LoanScheduleDocument(record, NumberFormat());
  } catch (const TCalculatorError& error) {
    Dialogs_.Warn(this, QStringLiteral("Repayment Schedule"), QString::fromStdString(error.what()));
    return std::nullopt;
  }
}

void TfrmPersonalLoanCalc::btnRepaymentscheduleClick() {
  // The document is built before asking for a file, so a failure warns without ever showing the
  // save dialog.
  const std::optional<std::string> document = ScheduleDocument();
  if (!document) return;
  const std::optional<QString> chosen =
      Dialogs_.ChooseScheduleFile(this, QString::fromLatin1(kLoanScheduleFileName));
  // An empty path is treated like Cancel.
  if (!chosen || chosen->isEmpty()) return;
  if (IsPdfFileName(*chosen)) {
    // SaveHtmlAsPdf hands back an empty string on success and an error text otherwise. A PDF is
    // reported as saved but not opened.
    const QString error =
        SaveHtmlAsPdf(*chosen, *document, QStringLiteral("Loan Repayment Schedule"));
    if (!error.isEmpty())
      return Dialogs_.Warn(this, QStringLiteral("Repayment Schedule"),
                           QStringLiteral("\"%1\" could not be written: %2").arg(*chosen, error));
    return ShowSaved(this, QStringLiteral("The repayment schedule"), *chosen, TOpening::NotAsked);
  }
  // The HTML path goes through ReportFileName first, and that settled path is the one written,
  // opened and reported. If the desktop has no program for it, the report says NoProgram.
  const QString path = QString::fromStdString(ReportFileName(chosen->toStdString()));
  SaveTextToFile(QString::fromStdString(*document), path);
  ShowSaved(this, QStringLiteral("The repayment schedule"), path,
            Dialogs_.Open(path) ? TOpening::Opened : TOpening::NoProgram);
}

void TfrmPersonalLoanCalc::btnPrintScheduleClick() {
  // Prints the same document the save button writes. A warning from ScheduleDocument means nothing
  // is printed.
  if (const std::optional<std::string> document = ScheduleDocument())
    PrintHtmlDocument(this, *document, QStringLiteral("The repayment schedule"));
}

}  // namespace tf
