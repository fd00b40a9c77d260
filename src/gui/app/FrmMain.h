// The main window: runs start-up (opening the data file, or the failure
// screen when the password was not given) and shutdown, hosts the four
// workspace pages behind the tab strip and carries the "Setup Password" and
// settings buttons.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/app/MainPages.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTimer;
class QVBoxLayout;

namespace tf {

class TGlobal;
class TNoticeBar;
class TSaveScheduler;
struct TSaveFailure;

// The questions the main window may have to ask; tests answer them from a
// script.
struct TStartDialogs {
  // Another program holds the data file (`message` says which): true opens
  // it read-only, false quits. Empty: a message box asks.
  std::function<bool(QWidget* parent, const QString& message)> OpenReadOnly;
  // The data file cannot be read (`message` says why); the backup at `path`,
  // of `day`, reads. True opens the backup. Empty: no backup is offered and
  // the error goes on to the error window.
  std::function<bool(const std::string& message, const std::string& day, const std::string& path)>
      OpenBackup;
  // The data file cannot be read and no backup reads (`message` says which
  // file and what the user can do). Empty: the error goes on to the error
  // window.
  std::function<void(QWidget* parent, const QString& message)> CannotRead;
  // A save of the data file failed (`message` says why and what becomes of
  // the change). Empty: a message box says it.
  std::function<void(QWidget* parent, const QString& message)> SaveFailed;
};

class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  // The class name under which the placement is stored ("TfrmMain_T", ...).
  static constexpr const char* kPlacementName = "TfrmMain";
  enum TTab : int { tabTransactions = 0, tabBudgets, tabReports, tabCalculators };

  // Start-up up to the opening of the data file: the command line (the
  // arguments after the program's name), the caption and the four pages.
  TfrmMain(TGlobal& global, const TMainPages& pages, const std::vector<std::string>& arguments,
           TStartDialogs dialogs = {}, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Takes the data file's lock (or, when another program holds it, opens
  // it read-only or quits, as the user chooses), opens the data file and
  // shows the first page. The password is asked until it opens the file;
  // "Quit" there ends the program (QuitRequested), and a prompt that asks
  // only once leaves the failure screen after a wrong entry. A file opened
  // with its recovery key is offered a new password once the window shows. A damaged file is
  // offered its newest backup that reads; without one (or declined) the window shows the tab strip
  // and no page, and a damaged file raises.
  void Start();
  // The user chose to quit rather than open a file another program holds.
  bool QuitRequested() const { return QuitRequested_; }
  TSaveScheduler& Saver() const { return *Saver_; }
  // Purges deleted rows and saves (nothing is written when the file was not
  // opened). Runs once; the destructor runs it when nobody did.
  void ShutDown();

  bool InFailureState() const { return Failed_; }
  QWidget* Page(int tab) const { return Pages_.at(static_cast<std::size_t>(tab)).Widget; }

  QWidget* pnlTabStrip;
  QTabBar* tcMain;
  QPushButton* btnUndo;
  QPushButton* btnRedo;
  QPushButton* btnPassword;
  QPushButton* btnMoreSettings;
  QWidget* pnlClient;
  QLabel* lblFailureMessage;
  TNoticeBar* pnlNotice;
  QTimer* TimerDebug;

 signals:
  // The settings button: the dialog is shown by whoever listens.
  void settingsRequested();

 public slots:
  void tcMainChange(int index);
  void btnPasswordClick();
  void btnMoreSettingsClick();
  void TimerDebugTimer();
  // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, and the notice line's button: the data
  // as it was before the newest step (or after the next undone one), shown
  // and saved.
  void UndoLast();
  void RedoLast();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The recovery key shown once, to copy, print or write down.
  void ShowRecoveryKey(const QString& key);
  // After an opening with the recovery key: "Setup Password", if the user wants.
  void OfferNewPassword();
  // What the notice line says after "Setup Password".
  static QString PasswordNotice(bool wasEncrypted, bool encrypted, const std::string& password);
  // The same for a file that is not encrypted; empty when nothing changed.
  static QString PlainPasswordNotice(const std::string& before, const std::string& now);
  void BuildTabStrip();
  void AddPageShortcuts();
  void AddUndoShortcuts();
  void ApplyStep(bool undo);
  // The strip's Undo and Redo: enabled while there is a step, the tooltip
  // naming it. After every save event and every undo or redo.
  void UpdateUndoButtons();
  // The open page reads the data anew; the transactions page, when hidden,
  // at its next showing (the others refresh whenever shown).
  void RefreshAfterUndo();
  void RefreshTransactionsPage();
  // The notice after a save that ended a named command: it offers Undo.
  void OfferUndo(const std::string& step);
  void BuildClientArea();
  void CreatePages(const TMainPages& pages);
  void AddPage(TTab tab, const TPageFactory& factory, const char* trace);
  void ShowFailure();
  void CentreOnScreen();
  bool TakeLock();
  enum class TOpening { Opened, WrongPassword, Declined };
  // A damaged file without a backup that reads is said (or, without a way
  // to say it, raises).
  TOpening OpenDataOrBackup();
  void UpdateCaption();
  // After every save event: the caption, the notice of a save that failed
  // or of a backup that could not be kept.
  void SaveStateChanged(bool unsaved);
  void SaveFailed(const TSaveFailure& failure);
  // Closing with changes not on disk: asks until they are saved, saved as a
  // copy elsewhere, or given up. False keeps the window open.
  bool SettleUnsavedChanges();
  bool SaveCopyElsewhere();

  TGlobal& Global_;
  QVBoxLayout* Layout_;
  std::array<TWorkspacePage, 4> Pages_;
  TStartDialogs Dialogs_;
  TSaveScheduler* Saver_;
  bool Failed_ = false;
  bool ShutDownDone_ = false;
  bool QuitRequested_ = false;
  // A failed save was already shown in a box; the next ones only update the
  // notice until a save succeeds.
  bool FailureShown_ = false;
  // Closing: a failed save is part of the question, not a box of its own.
  bool Closing_ = false;
  // The user gave up the changes (or saved them elsewhere): nothing more is
  // written to the data file.
  bool ChangesGivenUp_ = false;
  bool BackupWarned_ = false;
  bool TransactionsStale_ = false;
  std::unique_ptr<TSaveFailure> LastFailure_;
};

}  // namespace tf
