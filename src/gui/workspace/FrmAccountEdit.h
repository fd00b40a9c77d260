// "Account Details": the modal dialog that edits one account row. The user
// types the current balance, never the starting balance: a changed current
// balance recomputes the starting balance so that the running balance
// arrives at it.
#pragma once

#include <QDialog>
#include <string>

#include "gui/app/WorkspaceDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tf {

class TAccount;
class TAmountEdit;
class TColourCombo;
class TGlobal;

class TfrmAccountEdit : public QDialog {
  Q_OBJECT

 public:
  // Under the balance box, for an account without transactions and with them.
  static constexpr const char* kOpeningBalanceHint =
      "The balance before the first transaction you will import or type: the opening "
      "balance of the oldest statement you import, not today's balance.";
  static constexpr const char* kCurrentBalanceHint =
      "Today's balance, after all of this account's transactions; a new value here moves "
      "the balance before the first one.";
  static constexpr const char* kBalanceHelp =
      "Entering your current balance after you imported your newest statements\r\n"
      "will correct differences between this application's balance and your bank's balance.";

  TfrmAccountEdit(TGlobal& global, TAccount& account, TWorkspaceDialogs dialogs,
                  QWidget* parent = nullptr);

  bool InputValid() const;

  QLabel* lbAccountName;
  QLineEdit* edAccountName;
  QLabel* lbAccountType;
  QComboBox* edAccountType;
  QLabel* lblCurrentBalance;
  QLabel* lblBalanceHint;
  TAmountEdit* edtCurrentBalance;
  QToolButton* btnCurrentBalanceHelp;
  QLabel* lbNotes;
  QPlainTextEdit* edNotes;
  QLabel* lblColour;
  TColourCombo* cbxColours;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 public slots:
  void InputChange();
  void btnCurrentBalanceHelpClick();
  void btnOkClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void BuildLayout();
  void LoadAccount();
  void StoreAccount();

  TGlobal& Global_;
  TAccount& Account_;
  TWorkspaceDialogs Dialogs_;
  std::string LoadedBalance_;
  bool Loaded_ = false;
};

}  // namespace tf
