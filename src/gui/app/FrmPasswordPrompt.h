// The password prompt, shown when a protected data file is opened and by
// "Setup Password": one masked edit box, "Ok" and "Cancel". At opening it
// says whether the recovery key opens the file too and, after an entry that
// did not open it, that it did not; "Quit" ends the program there. For the
// setup it asks for the new password twice and offers to encrypt the data
// file with it, with the warning that a lost password means lost data, and
// a recovery key.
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
  // The prompt when a data file is opened.
  TfrmPasswordPrompt(const TPasswordRequest& request, QWidget* parent = nullptr);

  // What the data file is now, for the setup's check boxes.
  struct TSetupState {
    bool Encrypted = false;
    bool HasRecoveryKey = false;
  };
  // The prompt of "Setup Password": the password twice, the check boxes
  // shown and set from `state`.
  TfrmPasswordPrompt(const QString& initial, TSetupState state, QWidget* parent = nullptr);

  QString Entry() const;

  // Shows the prompt modally: the entry as typed after "Ok", no value after
  // "Cancel" (or Esc, or closing the window).
  static std::optional<std::string> Ask(QWidget* parent, const std::string& initial);
  // The same at opening; no value after "Quit".
  static std::optional<std::string> AskOpening(QWidget* parent, const TPasswordRequest& request);
  // Shows the setup prompt modally: the password and the choices after
  // "Ok", no value after "Cancel".
  static std::optional<TPasswordSetup> AskSetup(QWidget* parent, const std::string& initial,
                                                TSetupState state);

  // The texts at opening, by what the file is.
  static QString OpeningHeading(bool encrypted);
  static QString RefusedText(bool encrypted);

  QLabel* lblHeading;
  QLineEdit* edtPassword;
  QLabel* lblNote = nullptr;     // at opening: what opens the file
  QLabel* lblRefused = nullptr;  // at opening: the entry before did not
  QLabel* lblConfirm = nullptr;
  QLineEdit* edtConfirm = nullptr;
  QLabel* lblProblem = nullptr;  // setup: why "Ok" did not close
  QCheckBox* chkEncrypt = nullptr;
  QLabel* lblEncryptWarning = nullptr;
  QCheckBox* chkRecoveryKey = nullptr;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 private:
  void AddSetupControls(TSetupState state);
  void FitHeight();
  void Validate();
  // Setup: closes with OK only for an emptied box (no password) or a usable
  // password typed the same twice; otherwise says why and stays.
  void TryAccept();
};

}  // namespace tf
