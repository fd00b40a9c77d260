// The personal loan calculator driven through its boxes: the repayment from
// the amount, the amount from a typed repayment, the term from Up and Down
// in the repayment box, the rate steps, loans without interest and the
// repayment schedule written, saved and opened.
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "../reports/ReportWindowsSupport.h"
#include "CalculatorGuiSupport.h"
#include "calculators/Annuity.h"
#include "calculators/CalcResult.h"
#include "calculators/LoanCalculation.h"
#include "calculators/LoanScheduleDocument.h"
#include "gui/app/Application.h"
#include "gui/calculators/FrmPersonalLoanCalc.h"

using namespace tf;
using namespace tf::test;

namespace {

// What the calculator asked of the desktop.
struct TDesktopScript {
  std::optional<QString> ChosenFile;  // the save dialog's answer; none is Cancel
  // The default names offered to the save dialog, one per call in call order. An empty list shows
  // the dialog was never asked.
  QStringList DefaultNames;
  // Only the warning text is kept; the title passed to `Warn` is dropped.
  QStringList Warnings;
  QStringList Opened;
};

// The three lambdas hold a reference to `script`, so the script must outlive the dialogs returned
// here. The fixture keeps `Script_` as a member and resets it in place, so that holds.
TCalculatorDialogs ScriptedDialogs(TDesktopScript& script) {
  TCalculatorDialogs dialogs;
  dialogs.ChooseScheduleFile = [&script](QWidget*, const QString& defaultName) {
    script.DefaultNames.append(defaultName);
    // This returns whatever `ChosenFile` holds at the moment the calculator asks, so each test
    // sets it before clicking the schedule button.
    return script.ChosenFile;
  };
  dialogs.Warn = [&script](QWidget*, const QString&, const QString& text) {
    script.Warnings.append(text);
  };
  dialogs.Open = [&script](const QString& path) {
    script.Opened.append(path);
    // `Open` always reports success here, and each path handed to it is recorded.
    return true;
  };
  return dialogs;
}

// A file that cannot be opened reads as an empty array. That is why the golden file is checked for
// being non-empty before the byte comparison.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each private slot is one Qt Test case. `init` and `cleanup` run around every case, so each
// starts with a new context, an empty script and a freshly shown calculator.
class LoanCalculatorTest : public QObject {
  Q_OBJECT

 private:
  // `Context_` is made before the calculator and reset after it. Its `Home` folder is where the
  // schedule tests write their files.
  std::unique_ptr<TCalculatorContext> Context_;
  TDesktopScript Script_;
  TCalculatorDialogs Dialogs_;
  std::unique_ptr<TfrmPersonalLoanCalc> Calc_;

  // 10000 at the opening 10 % over the opening 12 months.
  TfrmPersonalLoanCalc& CarLoan() {
    // Only the amount is typed; the rate of 10 and the term of 12 months are the values the
    // calculator opens with.
    TypeInto(*Calc_->edtLoanAmount, QStringLiteral("10000"));
    return *Calc_;
  }

  // Tests compare this with `SavedHelpText` to tell whether a message has replaced the help text
  // or the help has come back.
  QString Help() const { return Calc_->mmoHelp->toPlainText(); }

  // Checks the four figure boxes for the text a non-finite double prints as ("inf" or "nan", in
  // any case). This is what a division by zero or an overflow would leave behind.
  void VerifyNoBrokenFigure() {
    for (QLineEdit* box : {Calc_->edtLoanAmount, Calc_->edtAnnualInterestRate, Calc_->edtRepayments,
                           Calc_->edtTotalRepayments}) {
      QVERIFY2(!box->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive),
               qPrintable(box->text()));
      QVERIFY2(!box->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive),
               qPrintable(box->text()));
    }
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TCalculatorContext>();
    // Assigning `{}` clears the member in place, so its address stays the same for the lambdas
    // built on the next line.
    Script_ = {};
    Dialogs_ = ScriptedDialogs(Script_);
    // The calculator is built after `Dialogs_` so that it receives the scripted dialogs. It must
    // be shown active before key presses can reach its boxes.
    Calc_ = std::make_unique<TfrmPersonalLoanCalc>(Global(), Dialogs_);
    QVERIFY(ShowActive(*Calc_));
  }
  void cleanup() {
    Calc_.reset();
    // An empty handler is set so that no handler installed during a test is left for the next one.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Context_.reset();
  }

  // The opening state: rate 10, term 1 year or 12 months, both results 0.00, and the schedule
  // button disabled until there is a figure.
  void opensWithTheStatedControls() {
    QCOMPARE(Calc_->windowTitle(), QStringLiteral("Personal Loan"));
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10"));
    QCOMPARE(Calc_->cbxTermYear->count(), 30);
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("1"));
    QCOMPARE(Calc_->cbxTermMonths->count(), 115);
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("12"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("0.00"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("0.00"));
    QVERIFY(Calc_->edtTotalRepayments->isReadOnly());
    QVERIFY(!Calc_->btnRepaymentschedule->isEnabled());
    QCOMPARE(Calc_->dtpStartDate->date(), QDate::currentDate());
    QCOMPARE(Calc_->dtpStartDate->displayFormat(), QStringLiteral("dd MMM yyyy"));
    const QString help = QStringLiteral(
        "This calculator can calculate 3 values; if you enter a \u201CLoan Amount\u201D it will \n"
        "calculate the Monthly Repayment. If you enter a \u201CMonthly Repayment\u201D it will \n"
        "calculate the \u201CLoan Amount\u201D. If you press the up or down key while you are in "
        "the \n"
        "\u201CMonthly Repayment\u201D box it will calculate the term of the loan.");
    QCOMPARE(Help(), help);
    // `SavedHelpText` holds the same text as the memo. Later tests restore the memo from it after
    // a message.
    QCOMPARE(Calc_->SavedHelpText, help);
    // Each caption only has to match the text of some label; the order and the widget are not
    // checked.
    for (const char* caption :
         {"Loan Amount :", "Interest Rate :", "%", "Term :", "Year(s)", " or ", "Months",
          "Monthly Repayment :", "Total Repayments :", "Start Date :"}) {
      bool found = false;
      for (QLabel* label : Calc_->findChildren<QLabel*>())
        found = found || label->text() == QString::fromUtf8(caption);
      QVERIFY2(found, caption);
    }
    QCOMPARE(Calc_->btnRepaymentschedule->text(), QStringLiteral("Generate Repayment Schedule"));
  }

  // 879.1588... a month; the total is what the schedule's rows pay (eleven
  // times 879.16 and 879.13), not 12 times the unrounded repayment.
  void amountGivesRepaymentAndTotal() {
    CarLoan();
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("879.16"));
    // 11 × 879.16 = 9,670.76, plus 879.13 gives 10,549.89. Twelve times 879.1588 would instead
    // round to 10,549.91.
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10,549.89"));
    QCOMPARE(Calc_->edtLoanAmount->text(), QStringLiteral("10000"));  // as typed
    QVERIFY(Calc_->btnRepaymentschedule->isEnabled());
  }

  void typedRepaymentGivesAmount() {
    TypeInto(*Calc_->edtRepayments, QStringLiteral("879.16"));
    // A typed 879.16 is a little above the exact 879.1588, so the amount comes out at 10,000.01.
    // The total then implies a last row of 10,549.90 − 9,670.76 = 879.14.
    QCOMPARE(Calc_->edtLoanAmount->text(), QStringLiteral("10,000.01"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("879.16"));          // as typed
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10,549.90"));  // its schedule's
    QVERIFY(Calc_->btnRepaymentschedule->isEnabled());
  }

  // The exact terms are 13.63, 12.76 and 10.72 months.
  void arrowsInRepaymentGiveTheTermRoundedUp() {
    CarLoan();
    // Down lowers the repayment by 100, 879.16 to 779.16. The term is rounded up from 13.63 to 14
    // months, and the years box shows 14 div 12 = 1.
    PressKey(*Calc_->edtRepayments, Qt::Key_Down);
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("779.16"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("14"));
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("1"));
    // After an arrow, the total is the rounded-up months times the shown repayment: 14 × 779.16 =
    // 10,908.24.
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10,908.24"));
    QCOMPARE(Calc_->edtLoanAmount->text(), QStringLiteral("10000"));  // the amount stays

    // Shift+Up adds 50, 779.16 to 829.16, giving 13 months and 13 × 829.16 = 10,779.08.
    PressKey(*Calc_->edtRepayments, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("829.16"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("13"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10,779.08"));

    PressKey(*Calc_->edtRepayments, Qt::Key_Up, Qt::ControlModifier);
    PressKey(*Calc_->edtRepayments, Qt::Key_Up, Qt::AltModifier);
    PressKey(*Calc_->edtRepayments, Qt::Key_Up, Qt::ShiftModifier);
    // The Ctrl, Alt and Shift presses together add 150, 829.16 to 979.16. That gives 11 months, 0
    // years, and 11 × 979.16 = 10,770.76.
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("979.16"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("11"));
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("0"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10,770.76"));
  }

  // A month's interest on 10000 at 10 % is 83.33: 79.16 never pays it off.
  void repaymentBelowTheInterestShowsTheMessage() {
    CarLoan();
    // Eight Downs of 100 each take 879.16 down to 79.16.
    for (int i = 0; i < 8; ++i) PressKey(*Calc_->edtRepayments, Qt::Key_Down);
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("79.16"));
    QCOMPARE(Help(), QString::fromLatin1(kRepaymentTooSmall));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("0.00"));
    QVERIFY(!Calc_->btnRepaymentschedule->isEnabled());
    // The term box keeps the 76 months worked out at 179.16; the step that gives the message does
    // not overwrite it.
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("76"));  // from 179.16, kept

    // Up brings the repayment back to 179.16, which clears the message. The years box shows 76 div
    // 12 = 6, and the total is 76 × 179.16 = 13,616.16.
    PressKey(*Calc_->edtRepayments, Qt::Key_Up);
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("76"));
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("6"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("13,616.16"));
  }

  // Up adds 0.5, Shift+Up adds 0.25 and Down subtracts 0.5. The rate is written back with two
  // decimals, and the repayment is recomputed at the new rate.
  void arrowsInRateStepByHalfAPoint() {
    CarLoan();
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Up);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.50"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("881.49"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.75"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("882.65"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Down);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.25"));
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Right);  // any other key: unchanged
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("10.25"));

    // An empty rate counts as 0 for the arrows. Down goes below zero to −0.50 and is not held at
    // 0.
    TypeInto(*Calc_->edtAnnualInterestRate, QString());
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Up);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("0.50"));
    TypeInto(*Calc_->edtAnnualInterestRate, QString());
    PressKey(*Calc_->edtAnnualInterestRate, Qt::Key_Down);
    QCOMPARE(Calc_->edtAnnualInterestRate->text(), QStringLiteral("-0.50"));
  }

  void yearsFollowTheMonthsAndBack() {
    CarLoan();
    // Choosing from the list with the keyboard counts as a change.
    PressKey(*Calc_->cbxTermYear, Qt::Key_Down);
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("2"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("24"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("30"));
    // Typing 30 months sets the years box to 30 div 12 = 2.
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("2"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("378.11"));
    TypeInto(*Calc_->cbxTermYear, QStringLiteral("3"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("36"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("322.67"));
    // A years box that holds no number stands for one year.
    TypeInto(*Calc_->cbxTermYear, QStringLiteral("x"));
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("12"));
    // One year brings back 12 months and the same 879.16 the calculator opens with.
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("879.16"));
  }

  // With the months box empty, the years box keeps 1 and nothing is computed. An Up in the
  // repayment box then gives the too-small message, and no box shows a non-finite figure.
  void emptyTermGivesNothingAndTheMessageOnArrows() {
    CarLoan();
    TypeInto(*Calc_->cbxTermMonths, QString());
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("1"));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("0.00"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("0.00"));
    QVERIFY(!Calc_->btnRepaymentschedule->isEnabled());
    PressKey(*Calc_->edtRepayments, Qt::Key_Up);
    QCOMPARE(Help(), QString::fromLatin1(kRepaymentTooSmall));
    VerifyNoBrokenFigure();
  }

  // Without interest the loan is spread evenly instead of giving 0.
  void loanWithoutInterestIsSpreadEvenly() {
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("0"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("24"));
    TypeInto(*Calc_->edtLoanAmount, QStringLiteral("12000"));
    // At 0 % the repayment is the amount divided by the months: 12,000 / 24 = 500.00.
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("500.00"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("12,000.00"));
    QVERIFY(Calc_->btnRepaymentschedule->isEnabled());

    // Up adds 100, giving 600. 12,000 / 600 is exactly 20 months.
    PressKey(*Calc_->edtRepayments, Qt::Key_Up);  // 600 a month: 20 months
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("20"));
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("12,000.00"));
    // 12,000 / 700 = 17.14, which rounds up to 18 months, or 1 year.
    PressKey(*Calc_->edtRepayments, Qt::Key_Up);  // 700 a month: 17.1 months
    QCOMPARE(Calc_->cbxTermMonths->currentText(), QStringLiteral("18"));
    QCOMPARE(Calc_->cbxTermYear->currentText(), QStringLiteral("1"));

    TypeInto(*Calc_->edtRepayments, QStringLiteral("250"));
    // The amount is the typed repayment times the 18-month term now shown: 250 × 18 = 4,500.00.
    QCOMPARE(Calc_->edtLoanAmount->text(), QStringLiteral("4,500.00"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
    VerifyNoBrokenFigure();
  }

  void figuresBeyondAnyNumberAreNotShown() {
    // 300 and 308 digits, as a paste would put them in.
    Calc_->edtAnnualInterestRate->setText(QString(300, QLatin1Char('9')));
    // The texts are set directly rather than typed. The amount box gets focus first, as a paste
    // would leave it.
    Calc_->edtLoanAmount->setFocus(Qt::TabFocusReason);
    // 308 nines is just under 1e308, which is still below the largest double (about 1.8e308). The
    // amount therefore parses, and the message comes from the calculation.
    Calc_->edtLoanAmount->setText(QString(308, QLatin1Char('9')));
    QCOMPARE(Calc_->edtRepayments->text(), QStringLiteral("0.00"));
    QCOMPARE(Help(), QString::fromLatin1(kBeyondAnyNumber));
    VerifyNoBrokenFigure();
    // At a rate of 300 digits even 1000 would be repaid with as many.
    TypeInto(*Calc_->edtLoanAmount, QStringLiteral("1000"));
    QCOMPARE(Help(), QString::fromLatin1(kBeyondAnyNumber));
    // A rate of 10 makes the result finite again, and the help text returns.
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("10"));
    QCOMPARE(Help(), Calc_->SavedHelpText);
  }

  // Eleven payments of 879.16 and a last one of 879.13, January to December.
  void scheduleIsWrittenSavedAndOpened() {
    CarLoan();
    // A fixed start date keeps the dates in the written file equal to those in the golden file.
    Calc_->dtpStartDate->setDate(QDate(2024, 1, 15));
    // The chosen name has no extension, so `.htm` is added to it.
    const QString chosen = QDir(Context_->Home->path()).filePath(QStringLiteral("car loan"));
    Script_.ChosenFile = chosen;
    QTest::mouseClick(Calc_->btnRepaymentschedule, Qt::LeftButton);
    QCOMPARE(Script_.DefaultNames, QStringList{QStringLiteral("Loan Repayment Schedule.htm")});
    const QString written = chosen + QStringLiteral(".htm");
    QCOMPARE(Script_.Opened, QStringList{written});
    const QByteArray golden =
        FileBytes(QStringLiteral(TALLYFOLD_TEST_DATA "/calculators/loan_schedule_10000_10_12.htm"));
    // This guards against a missing golden file, which would otherwise compare equal to a missing
    // output.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(FileBytes(written), golden);
  }

  // A name ending in .pdf keeps the schedule as PDF (not opened); Print
  // sends it to the printer, both with the heading on every page.
  void scheduleAsPdfAndPrintedRunOverPagesWithTheirHeadings() {
    TypeInto(*Calc_->edtLoanAmount, QStringLiteral("10000"));
    // 120 months gives a schedule long enough to run over at least three pages.
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("120"));
    Calc_->dtpStartDate->setDate(QDate(2024, 1, 15));
    const QString pdf = QDir(Context_->Home->path()).filePath(QStringLiteral("loan.pdf"));
    Script_.ChosenFile = pdf;
    QTest::mouseClick(Calc_->btnRepaymentschedule, Qt::LeftButton);
    QVERIFY(Script_.Opened.isEmpty());
    const int pages = tf::testing::PdfPageCount(pdf.toStdString());
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // Every page must carry the "Payment Number" heading, not just the first one.
    for (int page = 1; page <= pages; ++page)
      QVERIFY(tf::testing::PdfText(pdf.toStdString(), page).find("Payment Number") !=
              std::string::npos);
    const std::string text = tf::testing::PdfText(pdf.toStdString());
    QVERIFY(text.find("#120") != std::string::npos);
    // The 120th payment from a January 2024 start falls in December 2033.
    QVERIFY(text.find("Dec 2033") != std::string::npos);

    QVERIFY(Calc_->btnPrintSchedule->isEnabled());
    const tf::test::TPrintToPdf printer(
        QDir(Context_->Home->path()).filePath(QStringLiteral("printed.pdf")));
    QTest::mouseClick(Calc_->btnPrintSchedule, Qt::LeftButton);
    QCOMPARE(printer.Asked, 1);
    QCOMPARE(tf::testing::PdfText(printer.File()), text);
  }

  void scheduleUsesTheAnnuityForTheTermNotTheShownRepayment() {
    CarLoan();
    PressKey(*Calc_->edtRepayments, Qt::Key_Down);  // 779.16 a month, 14 months
    Calc_->dtpStartDate->setDate(QDate(2024, 1, 1));
    // The name already ends in `.HTM` (upper case), so it is used as given; the file is read back
    // from exactly that path.
    Script_.ChosenFile = QDir(Context_->Home->path()).filePath(QStringLiteral("s.HTM"));
    Calc_->btnRepaymentscheduleClick();
    const QByteArray text = FileBytes(*Script_.ChosenFile);
    QVERIFY(text.contains("<td>14 month(s) (1 year(s))</td>"));
    // Fourteen monthly payments starting January 2024 end in February 2025.
    QVERIFY(text.contains("<td>Feb 2025</td>"));  // the month of the last payment
    // The schedule is built from the annuity for the 14-month term, so the arrow-chosen 779.16
    // must not appear as a cell.
    QVERIFY(!text.contains(">779.16<"));
  }

  void scheduleWithoutInterestHasNone() {
    TypeInto(*Calc_->edtAnnualInterestRate, QStringLiteral("0"));
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("6"));
    TypeInto(*Calc_->edtLoanAmount, QStringLiteral("1000"));
    Script_.ChosenFile = QDir(Context_->Home->path()).filePath(QStringLiteral("free.htm"));
    Calc_->btnRepaymentscheduleClick();
    const QByteArray text = FileBytes(*Script_.ChosenFile);
    // 1,000 / 6 = 166.666..., so five payments of 166.67 make 833.35.
    QCOMPARE(text.count("<td class=\"money\">166.67</td>"), 5);
    // The last payment is 1,000 − 833.35 = 166.65.
    QVERIFY(text.contains("<td class=\"money\">166.65</td>"));  // the last takes the rounding
    // Six months times two interest cells each gives 12.
    QCOMPARE(text.count("rowspan=\"2\">0.00</td>"), 12);        // interest, and to date, each month
    QVERIFY(text.contains("<td>0.00</td>"));                    // the header's interest
    QVERIFY(text.contains("<td>1,000.00</td>"));
    QVERIFY(!text.contains("-0.00"));
  }

  void cancelledSaveWritesNothing() {
    CarLoan();
    Script_.ChosenFile.reset();
    Calc_->btnRepaymentscheduleClick();
    // The save dialog was still asked once; cancelling it only stops the writing and opening.
    QCOMPARE(Script_.DefaultNames.size(), 1);
    QVERIFY(Script_.Opened.isEmpty());
    QVERIFY(QDir(Context_->Home->path()).entryList({QStringLiteral("*.htm")}).isEmpty());
  }

  // The button stays enabled for this term. The limit is checked only on the click, and before the
  // save dialog, since no default name is recorded.
  void termTooLongForAScheduleIsExplained() {
    CarLoan();
    TypeInto(*Calc_->cbxTermMonths, QStringLiteral("20000"));
    QVERIFY(Calc_->btnRepaymentschedule->isEnabled());
    Script_.ChosenFile = QDir(Context_->Home->path()).filePath(QStringLiteral("long.htm"));
    Calc_->btnRepaymentscheduleClick();
    QCOMPARE(Script_.Warnings.size(), 1);
    QVERIFY(Script_.Warnings[0].contains(QStringLiteral("12000 months")));
    QVERIFY(Script_.DefaultNames.isEmpty());
    QVERIFY(Script_.Opened.isEmpty());
  }

  void tabFollowsReadingOrder() {
    // The list ends with the amount box again, so tabbing must wrap round to where it started.
    const QList<QWidget*> expected = {
        Calc_->edtLoanAmount,    Calc_->edtAnnualInterestRate, Calc_->cbxTermYear,
        Calc_->cbxTermMonths,    Calc_->edtRepayments,         Calc_->edtTotalRepayments,
        Calc_->mmoHelp,          Calc_->dtpStartDate,          Calc_->btnRepaymentschedule,
        Calc_->btnPrintSchedule, Calc_->edtLoanAmount};
    CarLoan();  // the button takes part once it is enabled
    QCOMPARE(TabVisits(*Calc_->edtLoanAmount, expected.size()), expected);
  }

  void resultsCanBeCopied() {
    CarLoan();
    Calc_->edtTotalRepayments->setFocus(Qt::TabFocusReason);
    // The total box is read-only but still lets its text be selected with Ctrl+A and copied.
    QTest::keyClick(Calc_->edtTotalRepayments, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Calc_->edtTotalRepayments, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10,549.89"));
    Calc_->mmoHelp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Calc_->mmoHelp, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Calc_->mmoHelp, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("This calculator")));
  }

  void amountsUseThePreferenceSeparators() {
    // These separators are set on `Global()` before the calculator computes anything. The typed
    // `879,16` is then read with the comma as its decimal mark.
    Global().SetThousandSeparator(".");
    Global().SetDecimalSeparator(",");
    CarLoan();
    QCOMPARE(Calc_->edtTotalRepayments->text(), QStringLiteral("10.549,89"));
    TypeInto(*Calc_->edtRepayments, QStringLiteral("879,16"));
    QCOMPARE(Calc_->edtLoanAmount->text(), QStringLiteral("10.000,01"));
  }
};

TF_GUI_TEST_MAIN(LoanCalculatorTest)
#include "LoanCalculatorTest.moc"
