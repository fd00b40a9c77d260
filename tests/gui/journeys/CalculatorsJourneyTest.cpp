// Journeys through the "Calculators" page of the real program: the loan
// calculator's repayment and its schedule saved through the file dialog and
// handed to the desktop, and the capital investment calculator.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "JourneySupport.h"
#include "gui/app/FrmMain.h"
#include "gui/calculators/FrmCalcMain.h"
#include "gui/calculators/FrmCapitalInvestment.h"
#include "gui/calculators/FrmPersonalLoanCalc.h"

using namespace tf;
using namespace tf::test;

namespace {

void ClickTab(QTabBar& bar, int index) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

// Focus on the box, its text replaced by typing, as the user does.
void TypeInto(QLineEdit& box, const QString& text) {
  box.setFocus(Qt::TabFocusReason);
  box.selectAll();
  QTest::keyClicks(&box, text);
}

void TypeInto(QComboBox& box, const QString& text) {
  box.setFocus(Qt::TabFocusReason);
  box.lineEdit()->selectAll();
  QTest::keyClicks(box.lineEdit(), text);
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

class CalculatorsJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmCalcMain& Page() const {
    return *qobject_cast<TfrmCalcMain*>(Program_->Window().Page(TfrmMain::tabCalculators));
  }
  TfrmPersonalLoanCalc& Loan() const { return *Page().PersonalLoan; }
  TfrmCapitalInvestment& Investment() const { return *Page().CapitalInvestment; }

  // 10,000 at 10 % over `months`, typed into the loan calculator.
  void TypeLoan(const QString& months) {
    TypeInto(*Loan().edtLoanAmount, QStringLiteral("10000"));
    TypeInto(*Loan().edtAnnualInterestRate, QStringLiteral("10"));
    TypeInto(*Loan().cbxTermMonths, months);
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>();
    QVERIFY(Program_->Start());
    ClickTab(*Program_->Window().tcMain, TfrmMain::tabCalculators);
    QVERIFY(WaitFor([&] { return Page().isVisible() && Loan().isVisible(); }));
  }
  void cleanup() { Program_.reset(); }

  void loanRepaymentFollowsTheTerm_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("repayment");
    QTest::addColumn<QString>("years");
    QTest::newRow("one year") << "12"
                              << "879.16"
                              << "1";
    QTest::newRow("two years") << "24"
                               << "461.45"
                               << "2";
    QTest::newRow("eighteen months") << "18"
                                     << "600.57"
                                     << "1";
  }

  // The repayment and the total follow what is typed; the years follow
  // the months.
  void loanRepaymentFollowsTheTerm() {
    QFETCH(QString, months);
    QFETCH(QString, repayment);
    QFETCH(QString, years);
    QVERIFY(!Loan().btnRepaymentschedule->isEnabled());
    TypeLoan(months);
    QCOMPARE(Loan().edtRepayments->text(), repayment);
    QCOMPARE(Loan().cbxTermYear->currentText(), years);
    QVERIFY(Loan().btnRepaymentschedule->isEnabled());
  }

  void scheduleIsWrittenAndOpened_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("writtenName");
    QTest::newRow("a year, .htm typed") << "12"
                                        << "loan.htm"
                                        << "loan.htm";
    QTest::newRow("thirty months, .htm added") << "30"
                                               << "schedule"
                                               << "schedule.htm";
    // ".html" is the HTML filter's type spelt the long way: kept as typed.
    QTest::newRow("six months, .html typed") << "6"
                                             << "loan.html"
                                             << "loan.html";
  }

  // "Generate Repayment Schedule": the save dialog, one row a month in the
  // written document, the document handed to the desktop.
  void scheduleIsWrittenAndOpened() {
    QFETCH(QString, months);
    QFETCH(QString, typedName);
    QFETCH(QString, writtenName);
    TypeLoan(months);
    TDesktopOpens opens;
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(typedName)));
    QTest::mouseClick(Loan().btnRepaymentschedule, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    const QString written = Program_->PathOf(writtenName);
    const QString document = ReadText(written);
    QVERIFY2(document.contains(QStringLiteral("</html>"), Qt::CaseInsensitive),
             qPrintable(written));
    QCOMPARE(document.count(QStringLiteral("<td>#<b>")), months.toInt());
    QVERIFY(document.contains(QStringLiteral("10,000.00")));
    QVERIFY(WaitFor([&] { return !opens.Urls().isEmpty(); }));
    QCOMPARE(opens.Urls(), QList<QUrl>{QUrl::fromLocalFile(written)});
  }

  // 100,000 at 10 % over twenty years: the window's total, the heading's
  // totals and its end are those of the rows (131,606.05 of interest, not
  // 131,605.19; the last payment in Nov 2046, not Dec).
  void windowAndScheduleGiveOneTotal() {
    TypeInto(*Loan().edtLoanAmount, QStringLiteral("100000"));
    TypeInto(*Loan().edtAnnualInterestRate, QStringLiteral("10"));
    TypeInto(*Loan().cbxTermMonths, QStringLiteral("240"));
    Loan().dtpStartDate->setDate(QDate(2026, 12, 14));
    QCOMPARE(Loan().edtTotalRepayments->text(), QStringLiteral("231,606.05"));
    TDesktopOpens opens;
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("house.htm"))));
    QTest::mouseClick(Loan().btnRepaymentschedule, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    const QString document = ReadText(Program_->PathOf(QStringLiteral("house.htm")));
    QVERIFY(document.contains(QStringLiteral("<td>231,606.05</td>")));
    QVERIFY(document.contains(QStringLiteral("<td>131,606.05</td>")));
    QVERIFY(document.contains(QStringLiteral("<td>Nov 2046</td>")));
    QVERIFY(document.contains(QStringLiteral("#<b>240</b>")));
    QVERIFY(document.contains(QStringLiteral("&nbsp;&nbsp;Nov 2046")));  // the last row
    QVERIFY(!document.contains(QStringLiteral("Dec 2046")));
  }

  // Cancel in the save dialog writes nothing and opens nothing.
  void scheduleCancelledWritesNothing() {
    TypeLoan(QStringLiteral("12"));
    TDesktopOpens opens;
    TModalScript script;
    script.Then(CancelFileDialogStep());
    QTest::mouseClick(Loan().btnRepaymentschedule, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    QVERIFY(QDir(Program_->Folder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    QVERIFY(opens.Urls().isEmpty());
  }

  // A term beyond what a schedule covers is refused with a warning before
  // any file is asked for.
  void scheduleTooLongIsRefused() {
    TypeLoan(QStringLiteral("12001"));
    QVERIFY(Loan().btnRepaymentschedule->isEnabled());
    TDesktopOpens opens;
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("at most 12000 months"), QStringLiteral("OK")));
    QTest::mouseClick(Loan().btnRepaymentschedule, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(QDir(Program_->Folder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    QVERIFY(opens.Urls().isEmpty());
  }

  // The second tab: a once-off and a monthly deposit grow; a typed value
  // at maturity gives the deposit.
  void capitalInvestmentOnItsTab() {
    TypeLoan(QStringLiteral("12"));
    ClickTab(*Page().pagMain->tabBar(), 1);
    QVERIFY(WaitFor([&] { return Investment().isVisible(); }));
    TypeInto(*Investment().edtInvestAmount, QStringLiteral("100"));
    QCOMPARE(Investment().edtValueAtMaturity->text(), QStringLiteral("110.47"));
    QCOMPARE(Investment().edtInterestEarned->text(), QStringLiteral("10.47"));
    Investment().cbxDepositType->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Investment().cbxDepositType, Qt::Key_Down);
    QCOMPARE(Investment().cbxDepositType->currentText(), QStringLiteral("Monthly"));
    QCOMPARE(Investment().edtValueAtMaturity->text(), QStringLiteral("1,256.56"));
    QCOMPARE(Investment().edtInterestEarned->text(), QStringLiteral("56.56"));
    QTest::keyClick(Investment().cbxDepositType, Qt::Key_Up);
    TypeInto(*Investment().edtValueAtMaturity, QStringLiteral("1000"));
    QCOMPARE(Investment().edtInvestAmount->text(), QStringLiteral("905.21"));
    QCOMPARE(Investment().edtInterestEarned->text(), QStringLiteral("94.79"));
    // The loan calculator keeps its figures while the other tab is used.
    ClickTab(*Page().pagMain->tabBar(), 0);
    QVERIFY(WaitFor([&] { return Loan().isVisible(); }));
    QCOMPARE(Loan().edtRepayments->text(), QStringLiteral("879.16"));
  }
};

TF_JOURNEY_TEST_MAIN(CalculatorsJourneyTest)
#include "CalculatorsJourneyTest.moc"
