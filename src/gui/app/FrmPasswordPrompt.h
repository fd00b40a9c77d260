// The password prompt, shown when a protected data file is opened and by
// "Setup Password": one masked edit box, "Ok" and "Cancel". For the setup
// it also offers to encrypt the data file with the password, with the
// warning that a lost password means lost data, and a recovery key.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "app/GlobalServices.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tf {

class TfrmPasswordPrompt : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmPasswordPrompt(const QString& initial, QWidget* parent = nullptr);

  // What the data file is now, for the setup's check boxes.
  struct TSetupState {
    bool Encrypted = false;
    bool HasRecoveryKey = false;
  };
  // The prompt of "Setup Password": the check boxes shown and set from `state`.
  TfrmPasswordPrompt(const QString& initial, TSetupState state, QWidget* parent = nullptr);

  QString Entry() const;

  // Shows the prompt modally: the entry as typed after "Ok", no value after
  // "Cancel" (or Esc, or closing the window).
  static std::optional<std::string> Ask(QWidget* parent, const std::string& initial);
  // Shows the setup prompt modally: the password and the choices after
  // "Ok", no value after "Cancel".
  static std::optional<TPasswordSetup> AskSetup(QWidget* parent, const std::string& initial,
                                                TSetupState state);

  QLabel* lblHeading;
  QLineEdit* edtPassword;
  QCheckBox* chkEncrypt = nullptr;
  QLabel* lblEncryptWarning = nullptr;
  QCheckBox* chkRecoveryKey = nullptr;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 private:
  void AddSetupControls(TSetupState state);
  void Validate();
};

}  // namespace tf
