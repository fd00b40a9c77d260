// The recovery key, shown once right after it was made: to print (the
// system's print dialog), to save as a text file that says what it is for,
// or to copy.
#pragma once

#include <QDialog>
#include <string>

#include "gui/app/WorkspaceDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tf {

class TfrmRecoveryKey : public QDialog {
  Q_OBJECT

 public:
  // `dialogs` gives the save dialog and the warning when the file cannot be written.
  TfrmRecoveryKey(const QString& key, const std::string& dataFilePath, TWorkspaceDialogs dialogs,
                  QWidget* parent = nullptr);

  QLabel* lblHeading;
  QLineEdit* edtKey;
  QLabel* lblAdvice;
  QLabel* lblDone;  // what the last button did
  QPushButton* btnPrint;
  QPushButton* btnSave;
  QPushButton* btnCopy;
  QPushButton* btnClose;

 private:
  void Print();
  void Save();
  void Copy();
  void Said(const QString& text);

  std::string Key_;
  std::string DataFilePath_;
  TWorkspaceDialogs Dialogs_;
};

}  // namespace tf
