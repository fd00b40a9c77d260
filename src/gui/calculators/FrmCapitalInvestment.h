// The capital investment calculator: what a once-off or monthly deposit
// grows to at a rate compounded monthly, or the deposit that reaches a typed
// value at maturity, and the interest earned. Which figure is worked out
// follows the keyboard focus.
#pragma once

#include "gui/calculators/FrmCalculatorBaseDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tf {

class TfrmCapitalInvestment : public TfrmCalculatorBaseDialog {
  Q_OBJECT

 public:
  explicit TfrmCapitalInvestment(TGlobal& global, QWidget* parent = nullptr);

  void Calculate() override;

  QLabel* lblDeposit;
  QLineEdit* edtInvestAmount;
  QComboBox* cbxDepositType;
  QLabel* lblValueAtMaturity;
  QLineEdit* edtValueAtMaturity;
  QLabel* lblInterestEarned;
  QLineEdit* edtInterestEarned;

 public slots:
  void InputChange();

 private:
  void BuildControls();
  void BuildLayout();
  void Connect();
  void ShowMessage(const char* message);
};

}  // namespace tf
