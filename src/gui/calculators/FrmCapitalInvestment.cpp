/*
 * Builds the capital investment window on the base dialog and hands its figures to
 * CalculateInvestment. Construction runs in a set order: controls, layout, SetUpTermAndHelp with
 * up to 50 years, the signals, then one first calculation. Each Calculate reads the deposit, rate,
 * value at maturity and term in months. It also tells the core whether the value box has focus,
 * then writes back whichever figures come back. Last it shows the core's message, or the saved
 * help text when there is none.
 */
#include "gui/calculators/FrmCapitalInvestment.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "calculators/InvestmentCalculation.h"

namespace tf {
namespace {

// The memo is sized to these three lines: as wide as the longest, as high as the count plus one.
const QStringList kHelpLines = {
    QStringLiteral("This calculator can calculate 2 values; if you enter a \u201CDeposit\u201D it "
                   "will "),
    QStringLiteral("calculate the \u201CValue at maturity\u201D. If you enter a \u201CValue at "
                   "maturity\u201D it will calculate the "),
    QStringLiteral("\u201CDeposit\u201D."),
};

}  // namespace

TfrmCapitalInvestment::TfrmCapitalInvestment(TGlobal& global, QWidget* parent)
    : TfrmCalculatorBaseDialog(global, parent) {
  setObjectName(QStringLiteral("frmCapitalInvestment"));
  setWindowTitle(QStringLiteral("Capital Investment / Annuity"));
  BuildControls();
  BuildLayout();
  SetUpTermAndHelp(50);
  Connect();
  // The first calculation starts from the set-up figures: a rate of 10, twelve months and empty
  // amount boxes.
  Calculate();
}

void TfrmCapitalInvestment::BuildControls() {
  lblDeposit = new QLabel(QStringLiteral("Deposit :"), this);
  edtInvestAmount = NewAmountBox();
  cbxDepositType = new QComboBox(this);
  // Calculate relies on this order: index 1 is Monthly and every other index is once off.
  cbxDepositType->addItems({QStringLiteral("Once off"), QStringLiteral("Monthly")});
  cbxDepositType->setCurrentIndex(0);
  BuildRateAndTermControls();
  lblValueAtMaturity = new QLabel(QStringLiteral("Value at maturity :"), this);
  edtValueAtMaturity = NewAmountBox();
  lblInterestEarned = new QLabel(QStringLiteral("Interest Earned :"), this);
  // Read-only: interest earned is only ever written by Calculate.
  edtInterestEarned = NewAmountBox(true);
  mmoHelp = NewHelpMemo(kHelpLines);
  for (QLabel* label : {lblDeposit, lblValueAtMaturity, lblInterestEarned})
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblDeposit->setBuddy(edtInvestAmount);
  lblValueAtMaturity->setBuddy(edtValueAtMaturity);
  lblInterestEarned->setBuddy(edtInterestEarned);
}

void TfrmCapitalInvestment::BuildLayout() {
  auto* deposit = new QHBoxLayout;
  deposit->setContentsMargins(0, 0, 0, 0);
  deposit->addWidget(edtInvestAmount);
  deposit->addWidget(cbxDepositType);
  deposit->addStretch();

  auto* grid = new QGridLayout;
  grid->addWidget(lblDeposit, 0, 0);
  grid->addLayout(deposit, 0, 1);
  grid->addWidget(lblInterestRate, 1, 0);
  grid->addLayout(NewRateRow(), 1, 1);
  grid->addWidget(lblTerm, 2, 0);
  grid->addLayout(NewTermRow(), 2, 1);
  grid->addWidget(lblValueAtMaturity, 3, 0);
  grid->addWidget(edtValueAtMaturity, 3, 1, Qt::AlignLeft);
  grid->addWidget(lblInterestEarned, 4, 0);
  grid->addWidget(edtInterestEarned, 4, 1, Qt::AlignLeft);
  const int boxWidth = 150;
  // The deposit, value and interest boxes share one fixed width of 150.
  for (QLineEdit* box : {edtInvestAmount, edtValueAtMaturity, edtInterestEarned})
    box->setFixedWidth(boxWidth);

  auto* column = new QVBoxLayout;
  column->addLayout(grid);
  column->addWidget(mmoHelp);
  column->addStretch();
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(16, 16, 16, 16);
  // The trailing stretch of 1 keeps the column at its natural width at the left of the window.
  page->addLayout(column, 0);
  page->addStretch(1);
  SetTabOrder({edtInvestAmount, cbxDepositType, edtAnnualInterestRate, cbxTermYear, cbxTermMonths,
               edtValueAtMaturity, edtInterestEarned, mmoHelp});
}

void TfrmCapitalInvestment::Connect() {
  // The deposit and value boxes are both inputs and outputs. Calculate's own WriteAmount into them
  // also raises textChanged and so reaches InputChange.
  for (QLineEdit* box : {edtInvestAmount, edtAnnualInterestRate, edtValueAtMaturity})
    connect(box, &QLineEdit::textChanged, this, &TfrmCapitalInvestment::InputChange);
  // Switching between once off and monthly recalculates at once.
  connect(cbxDepositType, &QComboBox::currentIndexChanged, this,
          &TfrmCapitalInvestment::InputChange);
  ConnectRateAndTerm();
}

void TfrmCapitalInvestment::InputChange() {
  Calculate();
}

void TfrmCapitalInvestment::Calculate() {
  const TInvestmentInputs inputs{
      ReadMemoAmount(*edtInvestAmount), ReadMemoAmount(*edtAnnualInterestRate),
      ReadMemoAmount(*edtValueAtMaturity), ReadComboInteger(*cbxTermMonths)};
  const TDepositKind kind =
      cbxDepositType->currentIndex() == 1 ? TDepositKind::Monthly : TDepositKind::OnceOff;
  // Focus in the value box tells the core that the value is the given figure and the deposit is to
  // be worked out. Otherwise the deposit is the given figure.
  const TInvestmentOutcome outcome =
      CalculateInvestment(inputs, kind, HasInputFocus(*edtValueAtMaturity));
  // Only figures the core hands back are written, so the box being typed in keeps its text.
  if (outcome.ValueAtMaturity) WriteAmount(*edtValueAtMaturity, *outcome.ValueAtMaturity);
  if (outcome.Deposit) WriteAmount(*edtInvestAmount, *outcome.Deposit);
  // Interest earned is written on every pass.
  WriteAmount(*edtInterestEarned, outcome.InterestEarned);
  ShowMessage(outcome.Message);
}

void TfrmCapitalInvestment::ShowMessage(const char* message) {
  // A null message brings back the opening help. A message is read as Latin-1. Writing only on a
  // change avoids setPlainText resetting the memo's cursor and scroll position.
  const QString text = message ? QString::fromLatin1(message) : SavedHelpText;
  if (text != mmoHelp->toPlainText()) mmoHelp->setPlainText(text);
}

}  // namespace tf
