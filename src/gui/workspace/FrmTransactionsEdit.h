// "Transaction Details": the modal dialog that edits one transaction row.
// It checks date and description on every change, suggests a category from
// the recognition patterns, and writes the row only when closed with Ok.
#pragma once

#include <QDialog>

#include "gui/app/WorkspaceDialogs.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tf {

class TAmountEdit;
class TGlobal;
class TTransactions;

class TfrmTransactionsEdit : public QDialog {
  Q_OBJECT

 public:
  TfrmTransactionsEdit(TGlobal& global, TTransactions& row, TWorkspaceDialogs dialogs,
                       QWidget* parent = nullptr);

  // Whether the input may be stored (what enables Ok).
  bool InputValid() const;

  QLabel* lbDate;
  QLineEdit* edDate;
  QToolButton* btnDateSelect;
  QLabel* lblDateFormat;
  QLabel* lbDescription;
  QComboBox* edDescription;
  QLabel* lbAmount;
  TAmountEdit* edAmount;
  QToolButton* btnPlusMinus;
  QLabel* lbCategory;
  QComboBox* edCategory;
  QComboBox* cbxSubCategory;
  QToolButton* btnCategoryManagement;
  QGroupBox* rgpTransType;
  QButtonGroup* TransTypes;
  QCheckBox* chkLocked;
  // A type kept against its category, said quietly beneath the types.
  QLabel* lblTypeNote;
  QPushButton* btnAutoRecognise;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 public slots:
  void edDateChange();
  void edCategoryChange();
  void btnDateSelectClick();
  void edDescriptionExit();
  void btnCategoryManagementClick();
  void btnAutoRecogniseClick();
  void btnOkClick();
  // The sign of the amount and the type agree: a chosen type turns the
  // sign, a typed minus or ± turns the type.
  void TypeClicked(int type);
  void edAmountEdited();
  void btnPlusMinusClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildLayout();
  void ConnectControls();
  void LoadRow();
  void FillCategories(const std::string& category);
  std::string Category() const;
  int SelectedType() const;
  void SelectType(int type);
  // The type follows the category until the user picks one.
  void FollowCategory();
  void ShowTypeNote();

  TGlobal& Global_;
  TTransactions& Row_;
  TWorkspaceDialogs Dialogs_;
  bool Loaded_ = false;
  // The type the dialog opened with, and whether it still follows the
  // chosen category: only for a new row whose type no one picked yet.
  int StartType_ = 1;
  bool TypeFollowsCategory_ = false;
};

}  // namespace tf
