// The personal loan calculator: the monthly repayment from the loan amount,
// the amount from a typed repayment, or the term when the repayment is
// stepped with Up and Down; and the month-by-month repayment schedule as an
// HTML document. Which figure is worked out follows the keyboard focus.
#pragma once

#include <optional>
#include <string>

#include "gui/calculators/CalculatorDialogs.h"
#include "gui/calculators/FrmCalculatorBaseDialog.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tf {

enum class TLoanHelp;

class TfrmPersonalLoanCalc : public TfrmCalculatorBaseDialog {
  Q_OBJECT

 public:
  TfrmPersonalLoanCalc(TGlobal& global, TCalculatorDialogs dialogs, QWidget* parent = nullptr);

  void Calculate() override;

  QLabel* lblLoanAmount;
  QLineEdit* edtLoanAmount;
  QLabel* lblRepayments;
  QLineEdit* edtRepayments;
  QLabel* lblTotalRepayments;
  QLineEdit* edtTotalRepayments;
  QGroupBox* grpRepaymentSchedule;
  QLabel* lblStartDate;
  QDateEdit* dtpStartDate;
  QPushButton* btnRepaymentschedule;
  QPushButton* btnPrintSchedule;

 public slots:
  void InputChange();
  // Writes the schedule, asks where to keep it and opens it; a name ending
  // in .pdf keeps it as PDF, which is not opened.
  void btnRepaymentscheduleClick();
  void btnPrintScheduleClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildLayout();
  void Connect();
  void edtRepaymentsKeyUp(const QKeyEvent& key);
  void ShowHelp(TLoanHelp help);
  // The schedule document of the window's figures; none after a warning.
  std::optional<std::string> ScheduleDocument();

  TCalculatorDialogs Dialogs_;
  // Up or Down in the repayment box silences its change event for a moment,
  // which tells Calculate to work out the term.
  bool RepaymentsChangeDetached_ = false;
};

}  // namespace tf
