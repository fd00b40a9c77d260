// The capital investment calculator driven through its boxes: a once-off or
// monthly deposit grown to its value, the deposit for a typed value, the
// kind switched, deposits without interest and a value in no time.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "CalculatorGuiSupport.h"
#include "calculators/CalcResult.h"
#include "calculators/InvestmentCalculation.h"
#include "gui/app/Application.h"
#include "gui/calculators/FrmCapitalInvestment.h"

using namespace tf;
using namespace tf::test;

// Every slot works on a new calculator context and form, which init shows and activates.
class InvestmentCalculatorTest : public QObject {
  Q_OBJECT

 private:
  // Created before the form and destroyed after it in cleanup, so the form never outlives the
  // context.
  std::unique_ptr<TCalculatorContext> Context_;
  std::unique_ptr<TfrmCapitalInvestment> Calc_;

  QString Help() const { return Calc_->mmoHelp->toPlainText(); }
  QString Value() const { return Calc_->edtValueAtMaturity->text(); }
  QString Deposit() const { return Calc_->edtInvestAmount->text(); }
  QString Interest() const { return Calc_->edtInterestEarned->text(); }

  // Focus first, then one Down press moves the combo from index 0, "Once off", to index 1,
  // "Monthly". The check fails the test if the key did not take.
  void ChooseMonthly() {
    Calc_->cbxDepositType->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Calc_->cbxDepositType, Qt::Key_Down);
    QCOMPARE(Calc_->cbxDepositType->currentText(), QStringLiteral("Monthly"));
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TCalculatorContext>();
    Calc_ = std::make_unique<TfrmCapitalInvestment>(Global());
    // A window that never becomes active fails the test here, before any typing.
    QVERIFY(ShowActive(*Calc_));
  }
  void cleanup() {
    Calc_.reset();
    // The application's error handler is reset to empty while the context still exists, and the
    // context is dropped last.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Context_.reset();
  }

  // The defaults are a 10 % rate and a one-year term shown as 12 months. The term lists hold 50
  // years and 115 months. Each caption must equal some label's full text.
  void opensWithTheStatedControls() {
    QCOMPARE(Calc_->windowTitle(), QStringLiteral("Capital Investment / Annuity"));
    QCOMPARE(Calc_->cbxDepositType->count(), 2);
    QCOMPARE(Calc_->cbxDepositType->itemText(0), QStringLiteral("Once off"));
    QCOMPARE(Calc_->cbxDepositType->itemText(1), QStringLiteral("Monthly"));
    QCOMPARE(Calc_->cbxDepositType->currentIndex(), 0);
    QVERIFY(!Calc_->cbxDepositType->isEditable());
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10"));
    QCOMPARE(Calc_->cbxTermYear->count(), 50);
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("1"));
    QCOMPARE(Calc_->cbxTermMonths->count(), 115);
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("12"));
    QVERIFY(Calc_->edtInterestEarned->isReadOnly());
    QCOMPARE(Help(),
             QStringLiteral(
                 "This calculator can calculate 2 values; if you enter a \u201CDeposit\u201D "
                 "it will \ncalculate the \u201CValue at maturity\u201D. If you enter a "
                 "\u201CValue at maturity\u201D it will calculate the \n\u201CDeposit\u201D."));
    for (const char* caption : {"Deposit :", "Interest Rate :", "%", "Term :", "Year(s)", " or ",
                                "Months", "Value at maturity :", "Interest Earned :"}) {
      bool found = false;
      for (QLabel* label : Calc_->findChildren<QLabel*>())
        found = found || label->text() == QString::fromUtf8(caption);
      QVERIFY2(found, caption);
    }
  }

  // 100 (1 + 0.1 / 12)^12 = 110.4713...
  void onceOffDepositGrows() {
    // Interest is the value less the deposit: 110.47 - 100 = 10.47. The box that was typed in
    // keeps its text unformatted.
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    QCOMPARE(Value(), QStringLiteral("110.47"));
    QCOMPARE(Interest(), QStringLiteral("10.47"));
    QCOMPARE(Deposit(), QStringLiteral("100"));  // as typed
  }

  // 10 (1.01^12 - 1) / 0.01 = 126.8250...
  void monthlyDepositsGrow() {
    // 12 % a year is 1 % a month, and twelve deposits of 10 grow to 126.83. Interest is 126.83 -
    // 120 paid in, which is 6.83.
    ChooseMonthly();
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("12"));
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("10"));
    QCOMPARE(Value(), QStringLiteral("126.83"));
    QCOMPARE(Interest(), QStringLiteral("6.83"));
  }

  void typedValueGivesTheDeposit() {
    // Solving backwards: 1000 / 1.104713 = 905.21, and 1000 - 905.21 = 94.79. Monthly at 1 %
    // inverts the earlier example, taking 126.83 back to 10.00.
    TypeInto(*Calc_->edtValueAtMaturity, QStringLiteral("1000"));
    QCOMPARE(Deposit(), QStringLiteral("905.21"));
    QCOMPARE(Interest(), QStringLiteral("94.79"));
    QCOMPARE(Value(), QStringLiteral("1000"));  // as typed
    ChooseMonthly();
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("12"));
    TypeInto(*Calc_->edtValueAtMaturity, QStringLiteral("126.83"));
    QCOMPARE(Deposit(), QStringLiteral("10.00"));
    QCOMPARE(Interest(), QStringLiteral("6.83"));
  }

  // 100 a month at 10 % grows to 1,256.56 in a year.
  void switchingTheKindRecalculates() {
    // Switching the kind recalculates from the deposit already typed. Twelve deposits of 100 at 10
    // % give 1,256.56, of which 56.56 is interest. Up returns the combo to "Once off" and the
    // value to 110.47.
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    ChooseMonthly();
    QCOMPARE(Value(), QStringLiteral("1,256.56"));
    QCOMPARE(Interest(), QStringLiteral("56.56"));
    QTest::keyClick(Calc_->cbxDepositType, Qt::Key_Up);
    QCOMPARE(Value(), QStringLiteral("110.47"));
  }

  // Years and months are kept in step: 40 years becomes 480 months, and 24 months becomes 2 years.
  // 100 (1 + 0.1 / 12)^24 = 122.04.
  void yearsFollowTheMonthsAndBack() {
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    TypeInto(*Calc_->cbxTermYear, QStringLiteral("40"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("480"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("24"));
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("2"));
    QCOMPARE(Value(), QStringLiteral("122.04"));
  }

  // Up adds 0.5, giving 10.50 and a value of 111.02. Shift+Down and Ctrl+Down each take off 0.25,
  // ending at 10.00 and 110.47. Stepped rates show two decimals.
  void arrowsInRateStepByHalfAPoint() {
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Up);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.50"));
    QCOMPARE(Value(), QStringLiteral("111.02"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.25"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.00"));
    QCOMPARE(Value(), QStringLiteral("110.47"));
  }

  // Without interest monthly deposits add up instead of giving 0.
  void monthlyDepositsWithoutInterestAddUp() {
    // At 0 %, twelve deposits of 10 make 120, and 1500 / 12 = 125. No error text replaces the
    // stored help.
    ChooseMonthly();
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("0"));
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("10"));
    QCOMPARE(Value(), QStringLiteral("120.00"));
    QCOMPARE(Interest(), QStringLiteral("0.00"));
    TypeInto(*Calc_->edtValueAtMaturity, QStringLiteral("1500"));
    QCOMPARE(Deposit(), QStringLiteral("125.00"));
    QCOMPARE(Interest(), QStringLiteral("0.00"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
  }

  // A once-off deposit at 0 % just keeps its value, with no interest.
  void onceOffWithoutInterestKeepsTheDeposit() {
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("0"));
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    QCOMPARE(Value(), QStringLiteral("100.00"));
    QCOMPARE(Interest(), QStringLiteral("0.00"));
  }

  // Monthly deposits cannot reach a value in no time: a message, no figure.
  void valueInNoTimeIsExplained() {
    // A term of 0 months gives the kTermTooShort message and zero figures. Setting 12 months and
    // retyping 1000 restores the help, and 1000 / 12.5656 = 79.58 a month.
    ChooseMonthly();
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("0"));
    TypeInto(*Calc_->edtValueAtMaturity, QStringLiteral("1000"));
    QCOMPARE(Help(), QString::fromLatin1(kTermTooShort));
    QCOMPARE(Deposit(), QStringLiteral("0.00"));
    QCOMPARE(Interest(), QStringLiteral("0.00"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("12"));
    TypeInto(*Calc_->edtValueAtMaturity, QStringLiteral("1000"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
    QCOMPARE(Deposit(), QStringLiteral("79.58"));
  }

  // With 10000 % over 10000 months the result overflows, so the message shows and the value is
  // 0.00. Lowering only the rate is not enough, but cutting the term to 120 months clears it.
  void growthBeyondAnyNumberIsExplained() {
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("10000"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("10000"));
    TypeInto(*Calc_->edtInvestAmount, QStringLiteral("100"));
    QCOMPARE(Help(), QString::fromLatin1(kBeyondAnyNumber));
    QCOMPARE(Value(), QStringLiteral("0.00"));
    // 10 % over 10000 months still grows past 38 digits: no amount shows that.
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("10"));
    QCOMPARE(Help(), QString::fromLatin1(kBeyondAnyNumber));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("120"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
  }

  // Tab visits the read-only interest box and the help memo, then wraps back to the deposit box.
  // That makes nine stops.
  void tabFollowsReadingOrder() {
    const QList<QWidget*> expected = {
        Calc_->edtInvestAmount,   Calc_->cbxDepositType, Calc_->edtAnnualInterestRate,
        Calc_->cbxTermYear,       Calc_->cbxTermMonths,  Calc_->edtValueAtMaturity,
        Calc_->edtInterestEarned, Calc_->mmoHelp,        Calc_->edtInvestAmount};
    QCOMPARE(TabVisits(*Calc_->edtInvestAmount, expected.size()), expected);
  }
};

TF_GUI_TEST_MAIN(InvestmentCalculatorTest)
#include "InvestmentCalculatorTest.moc"
