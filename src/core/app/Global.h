// The application context: the one object that owns the data of the running
// program (the accounts tree, the category list, the month index, the trace
// log) and knows where the data file is, how to open, save and back it up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppPreferences.h"
#include "app/GlobalServices.h"
#include "base/CategoryList.h"
#include "base/NumberFormat.h"
#include "base/TraceLog.h"
#include "import/CSVParser.h"
#include "model/Account.h"
#include "model/MonthIndex.h"
#include "store/DateTime.h"

namespace tf {

class TDataFileLock;
class TEnvelopeKey;
class TUndoHistory;

// What the window's save scheduler hears from the context.
enum class TSaveEvent { ChangeNoted, Saved, SaveFailed };

// A save of the data file that did not reach the disk.
struct TSaveFailure {
  std::string Path;       // the data file
  std::string Reason;     // the system's words ("No space left on device")
  std::string Message;    // the whole message of the error
  bool ReadOnly = false;  // refused because the file was opened read-only
};

class TGlobal {
 public:
  TGlobal();
  ~TGlobal();
  TGlobal(const TGlobal&) = delete;
  TGlobal& operator=(const TGlobal&) = delete;

  // Puts the context into the state in which the program starts, now with
  // these services: the data folder is computed anew, the data is emptied.
  // The desktop program calls it once before its main window exists; tests
  // call it (or Reset) before each case.
  void Initialise(TGlobalServices services);
  // Initialise without any services: preferences in memory, no documents
  // folder (so nothing is created on disk), every password prompt cancelled.
  void Reset() { Initialise(TGlobalServices{}); }

  TAccount Accounts;         // the root of the data file
  TCategoryList Categories;  // sorted, duplicates ignored
  TMonthIndex MonthIndex;

  // --- the data file
  // The folder of the data file ending with "/", computed on the first call.
  const std::string& GetDataFolder();
  const std::string& DataFilePath() const { return DataFilePath_; }
  void SetDataFilePath(const std::string& path);
  // The data file was opened (or did not exist yet); nothing is ever
  // written to it while this is false.
  bool FileLoaded() const { return FileLoaded_; }

  // Reads the data file (an empty path means DataFilePath) after the password
  // check. False when the password was not given; a missing file is a new,
  // empty data set. Errors of reading leave this function.
  bool LoadFile(const std::string& path = "");
  // Writes the whole data file; nothing while FileLoaded is false. A failure
  // raises EFileError and leaves the old file as it was. The data file itself
  // is written only under its lock (taken here if need be: EFileLocked when
  // another process holds it), after the day's backup was kept.
  void SaveFile(const std::string& path = "");

  // --- one writer at a time
  // Takes the data file's lock in the name of `program` and removes what
  // killed saves left behind. EFileLocked names the process that holds it.
  void LockDataFile(const std::string& program);
  bool HoldsLock() const { return Lock_ != nullptr; }
  void ReleaseLock();
  // The data file was opened without its lock: every save of it is refused,
  // naming `holder`, and shutdown writes nothing.
  void SetReadOnly(const std::string& holder) { ReadOnlyHolder_ = holder; }
  bool ReadOnly() const { return !ReadOnlyHolder_.empty(); }

  // --- changes held in memory
  // A change that has not reached the file yet; the window saves it soon.
  void NoteChange();
  // Changes since the last successful save of the data file.
  bool HasUnsavedChanges() const { return Unsaved_; }
  // The data file on disk holds what the tree would write: it was read or
  // saved, and nothing in the record store changed since. A save of the data
  // file then writes nothing.
  bool FileIsCurrent() const;
  void SetSaveListener(std::function<void(TSaveEvent)> listener) {
    SaveListener_ = std::move(listener);
  }
  // Where a failed save of the data file goes. Without a handler it leaves
  // SaveFile as EFileError (the command line reports it and exits); the
  // window sets one, keeps the change in memory and says so, so that the
  // command that made the change still finishes.
  void SetSaveFailureHandler(std::function<void(const TSaveFailure&)> handler) {
    SaveFailureHandler_ = std::move(handler);
  }
  // The day's backup could not be kept at the last save that tried (the save
  // itself went ahead): the sentence that says so, once; empty otherwise.
  std::string TakeBackupWarning();
  // The current local date and time, from the services' clock.
  TDateTime CurrentTime() const;
  // Removes every row marked Deleted: accounts, transactions, budget lines
  // and recognition patterns.
  void PurgeDeletedRows();

  // --- undo and redo (the window's; the command line records nothing)
  // Records every change from now on: a step is always open, and each save
  // of the data file or change noted for the delayed save ends it (as
  // "Change" unless a command named it) and opens the next, for every
  // command ends with one of them. Reading the data anew clears the history.
  void EnableUndo();
  const TUndoHistory* UndoHistory() const { return Undo_.get(); }
  // A command that knows what it does: its changes become one step under
  // `name`. A step another command named before is ended as its own; an
  // unnamed one only showed the data (every command commits its step when
  // it saves or notes its change), so it joins the newest step rather than
  // dropping the redo steps.
  void NameStep(const std::string& name);
  // The open step's name, once the command knows what it did.
  void RenameStep(const std::string& name);
  // A command that changed nothing after all (an import that brought no
  // row): what it did only showed the data and joins the newest step, as
  // the follow-ups of Undo do, rather than standing as a step of its own.
  void FoldStep();
  // Ends the open step as NameStep does, then applies the newest step
  // backwards (or the next undone one forwards). The step's name, or
  // nothing when there was none.
  // The window then shows the data anew and calls SaveAfterUndo.
  std::optional<std::string> UndoStep();
  std::optional<std::string> RedoStep();
  // Joins what showing the data anew changed to the newest step applied,
  // then saves.
  void SaveAfterUndo();
  // The name of a step a command named and the last save ended; empty when
  // none since the last call.
  std::string TakeNamedStep();

  // --- start-up and shutdown, in the order the main window calls them
  // The arguments after the program's name: exactly two, the second an
  // existing file, make that file the data file. True when it was taken.
  bool TakeCommandLine(const std::vector<std::string>& args);
  // LoadFile of DataFilePath; on success the file counts as loaded and the
  // balances are brought up to date. False after a wrong password.
  bool OpenDataFile();
  // In place of a data file that cannot be read: opens the backup (after its
  // password check) as the data; unless read-only, the damaged file is kept
  // beside it as "<name>-damaged-YYYY-MM-DD-HHMMSS<ext>" and the backup's
  // data is saved as the data file. False after a wrong password.
  bool OpenFromBackup(const std::string& backupPath);
  // The last opening ended because the user gave no password (the prompt's
  // "Quit" or "Cancel"), not because a wrong one was given.
  bool PasswordDeclined() const { return PasswordDeclined_; }
  // The last opening took the recovery key in place of the password.
  bool OpenedWithRecoveryKey() const { return OpenedWithRecoveryKey_; }
  // The failure text shown after a wrong password, ending with DataFilePath.
  std::string LoadFailureMessage() const;
  // The last steps after the event loop: purge, then save.
  void ShutDown();
  // For the very end of the process, after the last save and output: the
  // data tree is handed to the system, which takes the memory back at once,
  // where freeing it row by row cost seconds. Builds with sanitizers free it
  // as usual, so leak checks see every row go. Nothing is saved afterwards.
  void LeaveDataToExit();

  // --- password
  // The prompt's entry trimmed after "Ok"; no value after "Cancel".
  std::optional<std::string> PromptPassword(const std::string& initial);
  // Asks with the current password in the box; "Ok" stores the trimmed entry
  // (an emptied box removes the password), "Cancel" keeps the password.
  // True when it was stored. The change reaches the file with the next save.
  bool ChangePassword();
  std::string Password() const;

  using TPasswordSetup = tf::TPasswordSetup;
  // The password setup (or, without one, the prompt) with the current
  // password and encryption; no value after "Cancel".
  std::optional<TPasswordSetup> AskPasswordSetup();
  // Stores the password and encrypts the data file with it, or decrypts it
  // when encryption is not wanted or the password is removed. A change of
  // the encryption (or of the password of an encrypted file) re-writes the
  // open file at once; a plain password reaches it with the next save. The
  // new recovery key, to be shown once; empty when none was made.
  std::string SetUpPassword(const TPasswordSetup& setup);
  // The data file is encrypted (read so, or set up so since).
  bool Encrypted() const { return Key_ != nullptr; }
  // An encrypted data file that a recovery key also opens.
  bool HasRecoveryKey() const;

  // --- backup
  // Saves the regular file (unless it is open read-only), then writes the
  // backup for the chosen name from memory: kBackupDataFile a copy under
  // that name with the extension ".tfold", kBackupOfx one statement per
  // account into its folder. The paths written.
  std::vector<std::string> CreateBackup(const std::string& chosenPath, int fileType);
  // The same backup of the file as it was opened, without writing the data
  // file: the copy holds its bytes exactly.
  std::vector<std::string> CopyOpenedFile(const std::string& chosenPath, int fileType);
  static std::string ProposedBackupName(int fileType, TDateTime today = Today());

  // --- trace log
  void Trace(const std::string& message) { TraceLog_.Add(message); }
  // "ERROR - " and the message, as every unhandled error is traced.
  void TraceError(const std::string& message) { Trace("ERROR - " + message); }
  const TTraceLog& TraceLog() const { return TraceLog_; }

  // --- month index
  void BuildMonthIndex(bool onlyIfEmpty) { MonthIndex.Build(Accounts, onlyIfEmpty); }
  void ClearMonthIndex() { MonthIndex.Clear(); }
  std::pair<int, int> FindMonthRange(const std::string& accountId, TDateTime start, TDateTime end) {
    BuildMonthIndex(true);
    return MonthIndex.FindMonthRange(accountId, start, end);
  }

  // --- preferences and formats
  TPreferenceStore& Preferences() { return *Services_.Preferences; }
  std::string ReadSetting(const std::string& name) { return Preferences().ReadSetting(name); }
  void WriteSetting(const std::string& name, const std::string& value) {
    Preferences().WriteSetting(name, value);
  }
  TNumberFormat& NumberFormat() { return *NumberFormat_; }
  void LoadNumberFormat() { NumberFormat_->LoadNumberFormat(); }
  void SaveNumberFormat() { NumberFormat_->SaveNumberFormat(); }
  bool NumberFormatLoaded() const { return NumberFormat_->NumberFormatLoaded(); }
  std::string GetThousandSeparator() { return NumberFormat_->GetThousandSeparator(); }
  std::string GetDecimalSeparator() { return NumberFormat_->GetDecimalSeparator(); }
  void SetThousandSeparator(const std::string& text) { NumberFormat_->SetThousandSeparator(text); }
  void SetDecimalSeparator(const std::string& text) { NumberFormat_->SetDecimalSeparator(text); }
  std::string FormatAmount(double amount) { return NumberFormat_->FormatAmount(amount); }
  std::string FormatAmount(TCurrency amount) { return NumberFormat_->FormatAmount(amount); }

  int GetImportFileIndex() const { return AppPreferences_->GetImportFileIndex(); }
  void SetImportFileIndex(int index) { AppPreferences_->SetImportFileIndex(index); }
  std::string GetImportFolder() const { return AppPreferences_->GetImportFolder(); }
  void SetImportFolder(const std::string& folder) { AppPreferences_->SetImportFolder(folder); }
  bool ShowHelp() const { return AppPreferences_->ShowHelp(); }
  void SetShowHelp(bool show) { AppPreferences_->SetShowHelp(show); }

  void LoadDefaultCategories() { Categories.LoadDefaultCategories(); }
  // A new parser for statement formats 1 to 7 and 9; nullptr for any other number.
  static std::unique_ptr<TCSVParser> CreateStatementParser(int format);

 private:
  // False when the file is encrypted and no key was given for it.
  bool ReadIntoAccounts(const std::string& path);
  std::string ApplyPassword(const TPasswordSetup& setup);
  // Seals the daily backups that are still plain with the key; the warning
  // when one could not be, empty when all are sealed.
  std::string SealPlainBackups();
  // Removes the temporary files killed saves left beside the data file and
  // in its backups folder.
  void RemoveLeftovers();
  // Asks until an entry opens the file (kept in `entered`) or no more is asked.
  std::unique_ptr<TEnvelopeKey> AskForKey(std::string_view file, const std::string& path,
                                          std::string& entered);
  // The prompt at opening (the window's asks again after a refusal, the
  // plain one only once); the entry trimmed, no value when nothing more is
  // asked.
  std::optional<std::string> AskAtOpening(const std::string& path, bool encrypted, bool refused);
  void ClearAccounts();
  void SaveDataFile();
  // The tree now equals the file at `path` (read from it or written to it).
  void MarkCurrent(const std::string& path);
  // The warning when the day's backup could not be kept; empty when it was.
  std::string KeepTodaysBackup();
  TSaveFailure SaveFailureOf(const std::string& message) const;
  void Notify(TSaveEvent event) const;
  // Ends the open step (kept when it changed something) and opens none.
  void EndStep();
  void OpenStep(const std::string& name);
  // Ends the open step: a named one as its own step; an unnamed one only
  // showed the data (every command commits its step when it saves or notes
  // its change), so it joins the newest step and the redo steps stay.
  void FoldOpenStep();
  // The category list into the root's field that the file stores.
  void SyncCategoryField();
  std::optional<std::string> ApplyStep(bool undo);
  std::vector<std::string> WriteBackup(const std::string& chosenPath, int fileType, bool exact);

  TGlobalServices Services_;
  std::unique_ptr<TNumberFormat> NumberFormat_;
  std::unique_ptr<TAppPreferences> AppPreferences_;
  std::string DataFolder_;
  std::string DataFilePath_;
  TTraceLog TraceLog_;
  bool FileLoaded_ = false;
  std::unique_ptr<TDataFileLock> Lock_;
  std::unique_ptr<TEnvelopeKey> Key_;  // an encrypted file's key, derived once
  bool OpenedWithKey_ = false;         // the last read needed the key, not the password
  bool PasswordDeclined_ = false;
  bool OpenedWithRecoveryKey_ = false;
  std::string ProgramName_ = "Tallyfold";
  std::string ReadOnlyHolder_;
  bool Unsaved_ = false;
  std::string CurrentPath_;      // the file the tree equals, empty when none
  std::uint64_t CurrentAt_ = 0;  // the content count at which it did
  std::function<void(TSaveEvent)> SaveListener_;
  std::function<void(const TSaveFailure&)> SaveFailureHandler_;
  std::string BackupWarning_;
  std::unique_ptr<tf::TUndoHistory> Undo_;
  std::string OpenStepName_;  // a command's name for the open step, or empty
  std::string NamedStep_;     // for TakeNamedStep
};

// The process's one context.
TGlobal& Global();

}  // namespace tf
