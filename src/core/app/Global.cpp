#include "app/Global.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/Backup.h"
#include "app/DailyBackup.h"
#include "app/DataFolder.h"
#include "app/LoadFailure.h"
#include "base/MemoryPreferenceStore.h"
#include "base/Text.h"
#include "import/StatementFormats.h"
#include "model/Budget.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "store/DataFile.h"
#include "store/EncryptedFile.h"
#include "store/Envelope.h"
#include "store/FileLock.h"
#include "store/StoreChanges.h"
#include "store/StoreError.h"
#include "store/ValueStream.h"
#include "workspace/UndoHistory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TF_HAS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TF_HAS_ADDRESS_SANITIZER
#define TF_HAS_ADDRESS_SANITIZER 0
#endif

namespace tf {
namespace {

// Runs `run` when the scope ends, however it ends.
template <typename F>
struct TAtExit {
  explicit TAtExit(F run) : Run(std::move(run)) {}
  ~TAtExit() { Run(); }
  TAtExit(const TAtExit&) = delete;
  TAtExit& operator=(const TAtExit&) = delete;
  F Run;
};

namespace fs = std::filesystem;

// Only a file that is certainly absent starts a new data set: when the
// system cannot tell, reading it reports the problem instead of a later save
// replacing a file that was there.
bool CertainlyAbsent(const std::string& path) {
  std::error_code error;
  return fs::status(path, error).type() == fs::file_type::not_found;
}

void PurgeMarkedRows(TBone* table) {
  if (table == nullptr) return;
  for (int i = table->RowCount() - 1; i >= 0; --i)
    if (table->RowAt(i)->Deleted) table->Rows().Delete(i);
}

std::string ListFieldText(const TAccount& root, int index) {
  const TBoneField* field = root.ListFieldAt(index);
  return field == nullptr ? std::string() : field->AsString();
}

}  // namespace

TGlobal::TGlobal() : Accounts(nullptr, TBoneKind::List), Categories(true) {
  // The model keeps these two up to date and finds them through its root.
  Accounts.AttachLists(&Categories, &MonthIndex);
  Reset();
}

TGlobal::~TGlobal() = default;

void TGlobal::Initialise(TGlobalServices services) {
  Services_ = std::move(services);
  if (!Services_.Preferences) Services_.Preferences = std::make_unique<TMemoryPreferenceStore>();
  NumberFormat_ = std::make_unique<TNumberFormat>(*Services_.Preferences);
  AppPreferences_ = std::make_unique<TAppPreferences>(*Services_.Preferences);
  DataFolder_.clear();
  DataFilePath_ = GetDataFolder() + kDataFileName;
  ClearAccounts();
  Categories.Clear();
  TraceLog_.Clear();
  MonthIndex.Clear();
  FileLoaded_ = false;
  ReleaseLock();
  Key_.reset();
  OpenedWithKey_ = false;
  PasswordDeclined_ = false;
  OpenedWithRecoveryKey_ = false;
  ProgramName_ = "Tallyfold";
  ReadOnlyHolder_.clear();
  Unsaved_ = false;
  CurrentPath_.clear();
  SaveListener_ = nullptr;
  SaveFailureHandler_ = nullptr;
  BackupWarning_.clear();
  Undo_.reset();
  OpenStepName_.clear();
  NamedStep_.clear();
}

void TGlobal::SetDataFilePath(const std::string& path) {
  if (path == DataFilePath_) return;
  // The lock belongs to the file it was taken for.
  ReleaseLock();
  DataFilePath_ = path;
}

const std::string& TGlobal::GetDataFolder() {
  if (DataFolder_.empty()) DataFolder_ = ResolveDataFolder(Services_);
  return DataFolder_;
}

bool TGlobal::LoadFile(const std::string& path) {
  Trace("global - Load File - 1");
  // The steps no longer fit data read anew, and reading is no command.
  const bool recording = Undo_ != nullptr;
  if (recording) {
    EndStep();
    Undo_->Clear();
  }
  const auto reopen = TAtExit([this, recording] {
    if (recording) OpenStep("");
  });
  const std::string file = path.empty() ? DataFilePath_ : path;
  PasswordDeclined_ = false;
  OpenedWithRecoveryKey_ = false;
  if (CertainlyAbsent(file)) {
    Trace("global - Load File - 2b");
    if (Categories.Empty()) Categories.LoadDefaultCategories();
    return true;
  }
  Trace("global - Load File - 2a");
  // The file is read once: the password comes from the tree that is kept
  // when it opens, and a refused tree is emptied so that nothing of it can
  // be saved or shown.
  if (!ReadIntoAccounts(file)) return false;
  const std::string stored(Trimmed(Password()));
  Trace("global - Load File - 3");
  // The key of an encrypted file was given already: the password or the
  // recovery key, which the user may give in place of a forgotten password.
  if (!stored.empty() && !OpenedWithKey_) {
    for (bool refused = false;; refused = true) {
      const std::optional<std::string> entry = AskAtOpening(file, false, refused);
      if (!entry) {
        ClearAccounts();
        return false;
      }
      // The same word typed on another keyboard (a composed or a decomposed
      // accent) is the same password.
      if (SamePassword(*entry, stored)) break;
    }
  }
  Trace("global - Load File - 4");
  Categories.Clear();
  Categories.SetCommaText(ListFieldText(Accounts, TAccount::lfCategories));
  if (Categories.Empty()) Categories.LoadDefaultCategories();
  Trace("global - Load File - 5");
  return true;
}

bool TGlobal::ReadIntoAccounts(const std::string& path) {
  std::string file = ReadWholeFile(path);
  std::string keyEntry;  // what opened it, when it was asked
  const bool encrypted = IsEnvelope(file);
  std::string compressed;
  if (encrypted) {
    CheckEnvelopeHeader(file, path);
    // A file sealed with the key at hand (a daily backup of this file) needs
    // no asking again.
    if (!Key_ || file.compare(0, Key_->Header().size(), Key_->Header()) != 0) {
      std::unique_ptr<TEnvelopeKey> key = AskForKey(file, path, keyEntry);
      if (!key) return false;
      // Kept before the content is checked, so that the backup of a damaged
      // file opens without asking twice.
      Key_ = std::move(key);
    }
    compressed = Key_->Open(file, path);
  } else {
    compressed = std::move(file);
  }
  try {
    LoadRootFromCompressed(Accounts, compressed, path);
  } catch (...) {
    // A half-read tree must not show up in the pages as if it were the data.
    ClearAccounts();
    throw;
  }
  if (!encrypted) Key_.reset();
  OpenedWithKey_ = encrypted;
  // Whatever opened the file and is not its password is its recovery key.
  OpenedWithRecoveryKey_ =
      NormalisedRecoveryKey(keyEntry).has_value() && keyEntry != std::string(Trimmed(Password()));
  return true;
}

std::unique_ptr<TEnvelopeKey> TGlobal::AskForKey(std::string_view file, const std::string& path,
                                                 std::string& entered) {
  for (bool refused = false;; refused = true) {
    const std::optional<std::string> entry = AskAtOpening(path, true, refused);
    if (!entry) return nullptr;
    if (entry->empty()) continue;
    std::unique_ptr<TEnvelopeKey> key = UnlockEnvelope(file, *entry, path);
    if (key) {
      entered = *entry;
      return key;
    }
  }
}

std::optional<std::string> TGlobal::AskAtOpening(const std::string& path, bool encrypted,
                                                 bool refused) {
  std::optional<std::string> entry;
  if (Services_.OpeningPrompt) {
    entry = Services_.OpeningPrompt({path, encrypted, refused});
    if (entry) entry = std::string(Trimmed(*entry));
  } else if (!refused) {
    entry = PromptPassword("");
  } else {
    // The plain prompt is asked once; a refused entry ends the opening.
    return std::nullopt;
  }
  if (!entry) PasswordDeclined_ = true;
  return entry;
}

void TGlobal::ClearAccounts() {
  // Reading an empty root's record back gives every field, flag and child
  // table the value of a new root.
  const TAccount empty(nullptr, TBoneKind::List);
  std::string record;
  empty.SaveToStream(record);
  TMemorySource source(record);
  Accounts.LoadFromStream(source);
  Accounts.Flag3 = false;
}

void TGlobal::SaveFile(const std::string& path) {
  if (!FileLoaded_) return;
  SyncCategoryField();
  if (!path.empty() && path != DataFilePath_) {
    // A copy is sealed as the data file is: a backup must not undo encryption.
    SaveRootToFile(Accounts, path, Key_.get());
    return;
  }
  // Every command ends with a save: what it changed becomes one step.
  if (Undo_ != nullptr && Undo_->Recording()) {
    EndStep();
    OpenStep("");
  }
  if (FileIsCurrent()) {
    // Rewriting the same content would cost the user seconds and the file its time.
    Unsaved_ = false;
    Notify(TSaveEvent::Saved);
    return;
  }
  try {
    SaveDataFile();
  } catch (const EStoreError& error) {
    Unsaved_ = true;
    Notify(TSaveEvent::SaveFailed);
    if (!SaveFailureHandler_) throw;
    Trace(std::string("global - Save File - ") + error.what());
    SaveFailureHandler_(SaveFailureOf(error.what()));
    return;
  }
  Unsaved_ = false;
  Notify(TSaveEvent::Saved);
}

TSaveFailure TGlobal::SaveFailureOf(const std::string& message) const {
  TSaveFailure failure{DataFilePath_, message, message, ReadOnly()};
  // The store's messages name the file first; the reason is what follows.
  for (const char* start : {"Cannot create file \"", "Cannot open file \""}) {
    const std::string named = start + DataFilePath_ + "\". ";
    if (message.rfind(named, 0) == 0) failure.Reason = message.substr(named.size());
  }
  return failure;
}

std::string TGlobal::TakeBackupWarning() {
  return std::exchange(BackupWarning_, std::string());
}

void TGlobal::SaveDataFile() {
  if (ReadOnly())
    throw EFileError("Cannot create file \"" + DataFilePath_ +
                     "\". It was opened read-only while " + ReadOnlyHolder_ + " has it open.");
  if (!Lock_) LockDataFile(ProgramName_);
  RemoveLeftovers();
  std::string backupWarning = KeepTodaysBackup();
  // Before the data file is replaced: no plain backup (today's, just kept
  // from the plain file, included) may outlive an encryption, not even when
  // the process dies right after the rename.
  if (Key_) {
    std::string sealWarning = SealPlainBackups();
    if (backupWarning.empty()) backupWarning = std::move(sealWarning);
  }
  SaveRootToFile(Accounts, DataFilePath_, Key_.get());
  MarkCurrent(DataFilePath_);
  BackupWarning_ = std::move(backupWarning);
}

void TGlobal::MarkCurrent(const std::string& path) {
  CurrentPath_ = path;
  CurrentAt_ = ContentChangeCount();
}

bool TGlobal::FileIsCurrent() const {
  // A change noted by a window counts even if the store did not see it.
  return !Unsaved_ && !CurrentPath_.empty() && CurrentPath_ == DataFilePath_ &&
         CurrentAt_ == ContentChangeCount();
}

std::string TGlobal::KeepTodaysBackup() {
  try {
    KeepDailyBackup(DataFilePath_, DateOf(CurrentTime()));
    return {};
  } catch (const std::exception& error) {
    // A missing backup must not cost the user the change itself: the save
    // goes ahead and the user hears of it after; the trace log keeps it too.
    Trace(std::string("global - Daily Backup - ") + error.what());
    std::string reason = error.what();
    if (!reason.empty() && reason.back() != '.') reason += '.';
    return "No daily backup could be kept in \"" + DailyBackupFolder(DataFilePath_) +
           "\": " + reason + " The data file was saved all the same.";
  }
}

TDateTime TGlobal::CurrentTime() const {
  return Services_.Clock ? Services_.Clock() : Now();
}

void TGlobal::Notify(TSaveEvent event) const {
  if (SaveListener_) SaveListener_(event);
}

void TGlobal::EnableUndo() {
  if (Undo_ != nullptr) return;
  Undo_ = std::make_unique<TUndoHistory>(Accounts);
  OpenStep("");
}

void TGlobal::SyncCategoryField() {
  Accounts.ListFieldAt(TAccount::lfCategories)->SetValue(TVariant::String(Categories.CommaText()));
}

void TGlobal::OpenStep(const std::string& name) {
  // The stored list as each step begins, so that the list a step puts back
  // on Undo and the field it puts back agree, and the save after Undo
  // changes nothing of its own.
  if (FileLoaded_) SyncCategoryField();
  OpenStepName_ = name;
  Undo_->Begin(name.empty() ? "Change" : name);
}

void TGlobal::EndStep() {
  if (Undo_ == nullptr || !Undo_->Recording()) return;
  const std::string name = std::exchange(OpenStepName_, std::string());
  if (Undo_->Commit() && !name.empty()) NamedStep_ = name;
}

void TGlobal::NameStep(const std::string& name) {
  if (Undo_ == nullptr) return;
  FoldOpenStep();
  OpenStep(name);
}

void TGlobal::FoldOpenStep() {
  if (Undo_ == nullptr || !Undo_->Recording()) return;
  // A command that named its step and saves later (a dialog's several
  // changes, saved when it closes) is a step of its own.
  if (!OpenStepName_.empty()) return EndStep();
  Undo_->Fold();
}

void TGlobal::RenameStep(const std::string& name) {
  if (Undo_ == nullptr || !Undo_->Recording()) return;
  OpenStepName_ = name;
  Undo_->Rename(name);
}

void TGlobal::FoldStep() {
  if (Undo_ == nullptr || !Undo_->Recording()) return;
  OpenStepName_.clear();
  Undo_->Fold();
  OpenStep("");
}

std::optional<std::string> TGlobal::UndoStep() {
  return ApplyStep(true);
}

std::optional<std::string> TGlobal::RedoStep() {
  return ApplyStep(false);
}

std::optional<std::string> TGlobal::ApplyStep(bool undo) {
  if (Undo_ == nullptr) return std::nullopt;
  FoldOpenStep();
  NamedStep_.clear();
  std::optional<std::string> name = undo ? Undo_->Undo() : Undo_->Redo();
  OpenStep("");
  return name;
}

void TGlobal::SaveAfterUndo() {
  // What showing the data changed (a sort, figures worked out anew) is no
  // change of the user's, and kept as a step it would drop the redo steps.
  if (Undo_ != nullptr && Undo_->Recording()) {
    FoldOpenStep();
    OpenStep("");
  }
  NoteChange();
  SaveFile();
}

std::string TGlobal::TakeNamedStep() {
  return std::exchange(NamedStep_, std::string());
}

void TGlobal::NoteChange() {
  // The save comes a moment later; the command is one step now, so that the
  // next command within that moment is a step of its own.
  if (Undo_ != nullptr && Undo_->Recording()) {
    EndStep();
    OpenStep("");
  }
  Unsaved_ = true;
  Notify(TSaveEvent::ChangeNoted);
}

void TGlobal::LockDataFile(const std::string& program) {
  ProgramName_ = program;
  if (!Lock_) Lock_ = std::make_unique<TDataFileLock>(DataFilePath_, program);
  RemoveLeftovers();
}

void TGlobal::RemoveLeftovers() {
  RemoveStaleTemporaries(DataFilePath_);
  RemoveStaleBackupTemporaries(DataFilePath_);
}

void TGlobal::ReleaseLock() {
  Lock_.reset();
}

void TGlobal::PurgeDeletedRows() {
  for (int i = Accounts.RowCount() - 1; i >= 0; --i) {
    TAccount* account = Accounts.AccountAt(i);
    if (account == nullptr || account->Deleted)
      Accounts.Rows().Delete(i);
    else
      PurgeMarkedRows(account->TransactionsTable());
  }
  PurgeMarkedRows(Accounts.BudgetTable());
  PurgeMarkedRows(Accounts.PatternTable());
}

bool TGlobal::TakeCommandLine(const std::vector<std::string>& args) {
  if (args.size() != 2) return false;
  std::error_code error;
  if (!fs::is_regular_file(args[1], error)) return false;
  SetDataFilePath(args[1]);
  return true;
}

bool TGlobal::OpenDataFile() {
  if (!LoadFile("")) return false;
  FileLoaded_ = true;
  if (!CertainlyAbsent(DataFilePath_)) MarkCurrent(DataFilePath_);
  // An encryption killed after its rename by an earlier version left plain
  // backups beside the sealed file: the next writer seals them.
  if (Encrypted() && HoldsLock() && !ReadOnly()) BackupWarning_ = SealPlainBackups();
  Accounts.RecalculateBalances();
  return true;
}

bool TGlobal::OpenFromBackup(const std::string& backupPath) {
  if (!LoadFile(backupPath)) return false;
  FileLoaded_ = true;
  Accounts.RecalculateBalances();
  if (ReadOnly()) return true;
  const std::string damaged = KeepDamagedFile(DataFilePath_, CurrentTime());
  Trace("global - Damaged file kept as " + damaged);
  SaveFile("");
  return true;
}

std::string TGlobal::LoadFailureMessage() const {
  return tf::LoadFailureMessage(DataFilePath_);
}

void TGlobal::ShutDown() {
  // The purge is no command, and the history ends with the program.
  EndStep();
  Undo_.reset();
  PurgeDeletedRows();
  // Opened read-only: the changes were refused as they were made.
  if (!ReadOnly()) SaveFile("");
  ReleaseLock();
}

void TGlobal::LeaveDataToExit() {
  // Whatever still runs must not save what is about to be gone.
  FileLoaded_ = false;
  ReleaseLock();
  Key_.reset();  // wiped now, not whenever the process ends
#if !defined(__SANITIZE_ADDRESS__) && !TF_HAS_ADDRESS_SANITIZER
  // Held by a static so that the rows stay reachable: a leak checker run on
  // such a build sees no lost memory either.
  static std::vector<std::unique_ptr<TBone>>* left = nullptr;
  if (left == nullptr) left = new std::vector<std::unique_ptr<TBone>>;
  for (auto& row : Accounts.Rows().Items()) left->push_back(std::move(row));
  Accounts.Rows().Clear();
#endif
}

std::optional<std::string> TGlobal::PromptPassword(const std::string& initial) {
  if (!Services_.PasswordPrompt) return std::nullopt;
  const std::optional<std::string> entry = Services_.PasswordPrompt(initial);
  if (!entry) return std::nullopt;
  return std::string(Trimmed(*entry));
}

bool TGlobal::ChangePassword() {
  const std::optional<std::string> entry = PromptPassword(Password());
  if (!entry) return false;
  EndStep();
  const auto reopen = TAtExit([this] {
    if (Undo_ != nullptr) OpenStep("");
  });
  ApplyPassword({*entry, Encrypted(), false});
  return true;
}

std::optional<TPasswordSetup> TGlobal::AskPasswordSetup() {
  if (Services_.PasswordSetup) {
    std::optional<TPasswordSetup> setup =
        Services_.PasswordSetup(Password(), Encrypted(), HasRecoveryKey());
    if (setup) setup->Password = std::string(Trimmed(setup->Password));
    return setup;
  }
  const std::optional<std::string> entry = PromptPassword(Password());
  if (!entry) return std::nullopt;
  return TPasswordSetup{*entry, Encrypted(), false};
}

std::string TGlobal::SetUpPassword(const TPasswordSetup& setup) {
  // Never a step: Undo must not take the password back (nor redo a removed
  // one). With no step open the saves below open none either.
  EndStep();
  const auto reopen = TAtExit([this] {
    if (Undo_ != nullptr) OpenStep("");
  });
  const bool wasEncrypted = Encrypted();
  std::string recoveryKey = ApplyPassword(setup);
  NoteChange();
  // Written now: a file that should be encrypted must not stay plain (or
  // keep its old password) until the next change. The save seals the plain
  // backups, today's (kept by this save) included, before the file itself.
  if ((wasEncrypted || Encrypted()) && FileLoaded_ && !ReadOnly()) SaveFile();
  return recoveryKey;
}

std::string TGlobal::ApplyPassword(const TPasswordSetup& setup) {
  const std::string password(Trimmed(setup.Password));
  const bool samePassword = password == Password();
  Accounts.ListFieldAt(TAccount::lfPassword)->SetValue(TVariant::String(password));
  if (password.empty() || !setup.Encrypt) {
    Key_.reset();
    return {};
  }
  if (setup.NewRecoveryKey || !Key_) {
    Key_ = TEnvelopeKey::Create(password, setup.NewRecoveryKey);
    return Key_->NewRecoveryKey();
  }
  // The same file key, wrapped anew: a recovery key made before still opens it.
  if (!samePassword) Key_ = Key_->Rewrapped(password);
  return {};
}

std::string TGlobal::SealPlainBackups() {
  try {
    SealDailyBackups(DataFilePath_, *Key_);
    return {};
  } catch (const std::exception& error) {
    Trace(std::string("global - Seal Backups - ") + error.what());
    return std::string("The daily backups in \"") + DailyBackupFolder(DataFilePath_) +
           "\" could not all be encrypted: " + error.what();
  }
}

bool TGlobal::HasRecoveryKey() const {
  return Key_ && Key_->HasRecoveryKey();
}

std::string TGlobal::Password() const {
  return ListFieldText(Accounts, TAccount::lfPassword);
}

std::vector<std::string> TGlobal::CreateBackup(const std::string& chosenPath, int fileType) {
  if (FileLoaded_ && !ReadOnly()) SaveFile("");
  return WriteBackup(chosenPath, fileType, false);
}

std::vector<std::string> TGlobal::CopyOpenedFile(const std::string& chosenPath, int fileType) {
  return WriteBackup(chosenPath, fileType, true);
}

std::vector<std::string> TGlobal::WriteBackup(const std::string& chosenPath, int fileType,
                                              bool exact) {
  // Saving does nothing while the data file is not open; a backup that
  // silently wrote nothing would look like one that worked.
  if (!FileLoaded_)
    throw EFileError("No backup was made: the data file \"" + DataFilePath_ +
                     "\" was not opened, so there is nothing to copy.");
  if (fileType != kBackupDataFile && fileType != kBackupOfx)
    throw std::invalid_argument("Unknown backup file type " + std::to_string(fileType));
  if (fileType == kBackupOfx) return Accounts.ExportOfx(BackupOfxFolder(chosenPath));
  const std::string copy = BackupCopyPath(chosenPath);
  if (exact)
    WriteFileAtomically(copy, ReadWholeFile(DataFilePath_));
  else
    SaveFile(copy);
  return {copy};
}

std::string TGlobal::ProposedBackupName(int fileType, TDateTime today) {
  return tf::ProposedBackupName(fileType, today);
}

std::unique_ptr<TCSVParser> TGlobal::CreateStatementParser(int format) {
  return tf::CreateStatementParser(format);
}

TGlobal& Global() {
  static TGlobal global;
  return global;
}

}  // namespace tf
