// The data file encrypted with its password: set up, opened again with the
// password or the recovery key and with nothing else, saved without deriving
// the key again, decrypted, and its backups encrypted with it, even when the
// encryption is killed half way.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GlobalFixture.h"
#include "app/Backup.h"
#include "app/DailyBackup.h"
#include "store/EncryptedFile.h"
#include "store/Envelope.h"
#include "store/StoreError.h"
#include "support/CraftedEnvelope.h"

namespace tf::testing {
namespace {

// The rename hook's calls so far and the one at which the process dies.
int RenameHookCalls = 0, DieAtRenameHookCall = 0;

void DieAtRename(const std::string&, bool) {
  if (++RenameHookCalls == DieAtRenameHookCall) ::_exit(0);
}

// The files under `folder` whose bytes read as a plain data file.
std::vector<std::string> ReadableFiles(const fs::path& folder) {
  std::vector<std::string> readable;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    try {
      TAccount probe(nullptr, TBoneKind::List);
      LoadRootFromCompressed(probe, ReadWholeFile(entry.path().string()), "probe");
      readable.push_back(entry.path().filename().string());
    } catch (const EStoreError&) {
      // sealed, or no data file at all
    }
  }
  return readable;
}

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

struct EncryptedDataFileTest : GlobalTest {
  void SetUp() override {
    SetKeyCostForNewFiles({1, 8});  // the header records it; opening needs nothing else
    GlobalTest::SetUp();
  }
  void TearDown() override {
    GlobalTest::TearDown();
    SetKeyCostForNewFiles(DefaultKeyCost());
  }

  // A file with one account opened, then encrypted with "Secret".
  std::string EncryptedFile(bool recoveryKey) {
    WriteDataFile(DataFile(), "", "Food");
    EXPECT_TRUE(Global().OpenDataFile());
    const std::string key = Global().SetUpPassword({" Secret ", true, recoveryKey});
    EXPECT_TRUE(Global().Encrypted());
    Global().ShutDown();
    return key;
  }
};

TEST_F(EncryptedDataFileTest, TheFileOpensWithThePasswordOrTheRecoveryKeyAndNothingElse) {
  const std::string recoveryKey = EncryptedFile(true);
  ASSERT_EQ(recoveryKey.size(), 55u);
  const std::string sealed = ReadWholeFile(DataFile());
  EXPECT_TRUE(IsEnvelope(sealed));
  EXPECT_EQ(sealed.find("Cheque"), std::string::npos);

  for (const std::optional<std::string>& wrong :
       {std::optional<std::string>("secret"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    Start();
    prompt.Answers = {wrong};
    EXPECT_FALSE(Global().OpenDataFile());
    EXPECT_EQ(Global().Accounts.RowCount(), 0);
    Global().ShutDown();
    EXPECT_EQ(ReadWholeFile(DataFile()), sealed);
  }
  prompt.InitialTexts.clear();
  for (const std::string& entry : {std::string("Secret"), recoveryKey}) {
    Start();
    prompt.Answers = {entry};
    ASSERT_TRUE(Global().OpenDataFile()) << entry;
    // One prompt only: the key was the proof, the stored password is not asked again.
    EXPECT_EQ(prompt.InitialTexts.size(), 1u);
    EXPECT_TRUE(Global().Encrypted());
    EXPECT_TRUE(Global().HasRecoveryKey());
    EXPECT_EQ(Global().Accounts.RowCount(), 1);
    EXPECT_EQ(Global().Password(), "Secret");
    Global().ShutDown();
    prompt.InitialTexts.clear();
  }
}

// The window's prompt at opening asks again after each entry that does not
// open the file, saying so, until one does or the user quits; the recovery
// key is taken in the same box and known afterwards. The command line's
// prompt is asked once.
TEST_F(EncryptedDataFileTest, TheOpeningPromptAsksAgainUntilAnEntryOpensOrTheUserQuits) {
  const std::string recoveryKey = EncryptedFile(true);
  const std::string sealed = ReadWholeFile(DataFile());
  const std::string guarded = Path("guarded.tfold");
  WriteDataFile(guarded, "Secret", "Food");
  using TAnswers = std::deque<std::optional<std::string>>;
  const struct {
    const char* Name;
    bool Encrypted;
    TAnswers Answers;
    bool Opens, Declined, WithRecoveryKey;
  } cases[] = {
      {"password at the third try", true, {"secret", "", " Secret "}, true, false, false},
      {"recovery key after a wrong one", true, {"nope", recoveryKey}, true, false, true},
      {"quit after a wrong one", true, {"nope", std::nullopt}, false, true, false},
      {"plain file, password at the second try", false, {"secret", "Secret"}, true, false, false},
      {"plain file, quit", false, {std::nullopt}, false, true, false},
  };
  for (const auto& c : cases) {
    openingPrompt = true;
    Start();
    if (!c.Encrypted) Global().SetDataFilePath(guarded);
    prompt.Answers = c.Answers;
    prompt.Requests.clear();
    EXPECT_EQ(Global().OpenDataFile(), c.Opens) << c.Name;
    ASSERT_EQ(prompt.Requests.size(), c.Answers.size()) << c.Name;
    for (std::size_t i = 0; i < prompt.Requests.size(); ++i) {
      EXPECT_EQ(prompt.Requests[i].Refused, i > 0) << c.Name;
      EXPECT_EQ(prompt.Requests[i].Encrypted, c.Encrypted) << c.Name;
      EXPECT_EQ(prompt.Requests[i].File, Global().DataFilePath()) << c.Name;
    }
    EXPECT_EQ(Global().PasswordDeclined(), c.Declined) << c.Name;
    EXPECT_EQ(Global().OpenedWithRecoveryKey(), c.WithRecoveryKey) << c.Name;
    EXPECT_EQ(Global().Accounts.RowCount(), c.Opens ? 1 : 0) << c.Name;
    Global().ShutDown();
    if (!c.Opens) {
      EXPECT_EQ(ReadWholeFile(DataFile()), sealed) << c.Name;
    }
  }
  // Asked once where the prompt cannot ask again: a wrong entry is not a quit.
  openingPrompt = false;
  Start();
  prompt.Answers = {"nope", "Secret"};
  EXPECT_FALSE(Global().OpenDataFile());
  EXPECT_FALSE(Global().PasswordDeclined());
  EXPECT_EQ(prompt.Answers.size(), 1u);
}

TEST_F(EncryptedDataFileTest, SavesSealWithTheKeyOfTheOpeningAndBackupsStayEncrypted) {
  EncryptedFile(false);
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  const std::string header = ReadWholeFile(DataFile()).substr(0, 36 + 73);
  Global().Accounts.NewAccount();
  Global().NoteChange();
  Global().SaveFile();
  // The same salt and wrapped key: the save did not derive a key again.
  const std::string saved = ReadWholeFile(DataFile());
  EXPECT_EQ(saved.substr(0, header.size()), header);
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(DailyBackupPath(DataFile(), Today()))));
  const std::vector<std::string> copy = Global().CreateBackup(Path("copy"), kBackupDataFile);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(copy[0])));

  // The copy opens as the data file does, with its password.
  Start();
  Global().SetDataFilePath(copy[0]);
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(Global().Accounts.RowCount(), 2);
}

TEST_F(EncryptedDataFileTest, PlainBackupsOfEarlierDaysAreEncryptedWhenEncryptionBegins) {
  WriteDataFile(DataFile(), "", "Food");
  clock = EncodeDate(2026, 12, 1);
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  Global().SaveFile();
  ASSERT_EQ(ListDailyBackups(DataFile()).size(), 1u);
  clock = EncodeDate(2026, 12, 2);
  Global().SetUpPassword({"Secret", true, false});
  const std::vector<TDailyBackup> backups = ListDailyBackups(DataFile());
  ASSERT_EQ(backups.size(), 2u);
  for (const TDailyBackup& backup : backups)
    EXPECT_TRUE(IsEnvelope(ReadWholeFile(backup.Path))) << backup.Path;
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(DataFile())));
  EXPECT_EQ(Global().TakeBackupWarning(), "");
}

// The process dies in turn right before and right after each rename of the
// encryption's save: whenever the data file is sealed, no file beside it
// reads as plain data, and the next writer leaves no temporary file and no
// plain backup.
TEST_F(EncryptedDataFileTest, AnEncryptionKilledAtAnyRenameLeavesNoPlainCopyBesideTheSealedFile) {
  const fs::path folder = fs::path(DataFile()).parent_path();
  bool finished = false;
  for (int dieAt = 1; !finished && dieAt < 20; ++dieAt) {
    Start();
    fs::remove_all(folder);
    WriteDataFile(DataFile(), "", "Food");
    // A plain backup of an earlier day; the encryption keeps today's.
    clock = EncodeDate(2026, 12, 1);
    ASSERT_TRUE(Global().OpenDataFile());
    Global().Accounts.NewAccount();
    Global().SaveFile();
    clock = EncodeDate(2026, 12, 2);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DieAtRenameHookCall = dieAt;
      SetRenameHookForTests(DieAtRename);
      Global().SetUpPassword({"Secret", true, false});
      ::_exit(Global().Encrypted() ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2);
    finished = WEXITSTATUS(status) == 1;
    Start();  // the killed writer's context is gone, its lock with it

    const bool sealed = IsEnvelope(ReadWholeFile(DataFile()));
    if (sealed) {
      EXPECT_EQ(ReadableFiles(folder), std::vector<std::string>()) << "died at hook " << dieAt;
    }
    if (finished) {
      EXPECT_TRUE(sealed);
    }

    // The next writer, window or command line, opens the file as it is.
    Global().LockDataFile("next writer");
    prompt.Answers = {std::string("Secret")};
    ASSERT_TRUE(Global().OpenDataFile()) << dieAt;
    EXPECT_EQ(Global().Encrypted(), sealed);
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>()) << "died at hook " << dieAt;
    if (sealed) {
      EXPECT_EQ(ReadableFiles(folder), std::vector<std::string>()) << dieAt;
      EXPECT_EQ(Global().TakeBackupWarning(), "");
    }
    Global().ShutDown();
  }
  EXPECT_TRUE(finished);
}

// What an encryption killed by an earlier version left: today's backup plain
// beside the sealed file and a temporary file in the backups folder. The next
// writer seals the one and removes the other, even if it saves nothing.
TEST_F(EncryptedDataFileTest, TheNextWriterSealsPlainBackupsAndRemovesTemporariesLeftBehind) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string plain = ReadWholeFile(DataFile());
  EncryptedFile(false);
  const std::string backup = DailyBackupPath(DataFile(), Today());
  fs::create_directories(fs::path(backup).parent_path());
  WriteFileAtomically(backup, plain);
  WriteFileAtomically(backup + ".tmp-Ab12Cd", plain);
  const std::string unrelated = fs::path(backup).parent_path() / "notes.txt.tmp-Ab12Cd";
  WriteFileAtomically(unrelated, "mine");

  // A reader changes nothing.
  Start();
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(ReadWholeFile(backup), plain);
  Start();
  Global().LockDataFile("next writer");
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(backup)));
  EXPECT_FALSE(fs::exists(backup + ".tmp-Ab12Cd"));
  EXPECT_EQ(ReadWholeFile(unrelated), "mine");
  EXPECT_EQ(ReadableFiles(fs::path(DataFile()).parent_path()), std::vector<std::string>());
  // The sealed backup opens with the password, as the data file it was.
  Start();
  Global().SetDataFilePath(backup);
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(Global().Accounts.RowCount(), 1);
}

// A backup that cannot be sealed goes rather than stay readable, and the
// user hears which.
TEST_F(EncryptedDataFileTest, APlainBackupThatCannotBeSealedIsRemovedAndSaidSo) {
  WriteDataFile(DataFile(), "", "Food");
  clock = EncodeDate(2026, 12, 1);
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  Global().SaveFile();
  const std::string backup = DailyBackupPath(DataFile(), clock);
  ASSERT_TRUE(fs::exists(backup));
  // Read-only: a save refuses to replace it.
  fs::remove(backup);
  WriteFileAtomically(backup, ReadWholeFile(DataFile()));
  fs::permissions(backup, fs::perms::owner_read);
  clock = EncodeDate(2026, 12, 2);
  Global().SetUpPassword({"Secret", true, false});
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(DataFile())));
  EXPECT_FALSE(fs::exists(backup));
  const std::string warning = Global().TakeBackupWarning();
  EXPECT_NE(warning.find("\"" + backup + "\""), std::string::npos) << warning;
  EXPECT_NE(warning.find("It was removed instead, so that no readable copy stays."),
            std::string::npos)
      << warning;
  EXPECT_EQ(ReadableFiles(fs::path(DataFile()).parent_path()), std::vector<std::string>());
}

// Typed on another keyboard, the accent composed or apart: the same word
// opens a plain file's password and an encrypted file alike.
TEST_F(EncryptedDataFileTest, ThePasswordIsTheSameWordInEitherUnicodeSpelling) {
  const std::string composed = "Caf\xC3\xA9", decomposed = "Cafe\xCC\x81";
  for (const auto& [set, typed] :
       {std::pair{composed, decomposed}, std::pair{decomposed, composed}}) {
    for (const bool encrypt : {false, true}) {
      Start();
      fs::remove_all(fs::path(DataFile()).parent_path());
      WriteDataFile(DataFile(), encrypt ? "" : set, "Food");
      if (encrypt) {
        ASSERT_TRUE(Global().OpenDataFile());
        Global().SetUpPassword({set, true, false});
        Global().ShutDown();
        Start();
      }
      prompt.Answers = {typed};
      EXPECT_TRUE(Global().OpenDataFile()) << encrypt;
      EXPECT_EQ(Global().Accounts.RowCount(), 1);
      Start();
      prompt.Answers = {std::string("Cafe")};
      EXPECT_FALSE(Global().OpenDataFile()) << encrypt;
    }
  }
}

// A header whose cost was raised is refused by name before the password is
// asked: no key is derived from it.
TEST_F(EncryptedDataFileTest, ARaisedKeyCostIsADamagedFileRefusedBeforeThePrompt) {
  EncryptedFile(false);
  const std::string raised = test::WithKeyCost(ReadWholeFile(DataFile()), 64, 4u * 1024 * 1024);
  WriteFileAtomically(DataFile(), raised);
  Start();
  prompt.Answers = {std::string("Secret")};
  try {
    Global().OpenDataFile();
    ADD_FAILURE() << "a raised cost was accepted";
  } catch (const EEnvelopeError& error) {
    EXPECT_NE(std::string(error.what()).find("A changed header is a changed file"),
              std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(prompt.InitialTexts.empty());
  EXPECT_FALSE(Global().FileLoaded());
  Global().ShutDown();
  EXPECT_EQ(ReadWholeFile(DataFile()), raised);
}

TEST_F(EncryptedDataFileTest, ClearingEncryptionOrThePasswordWritesThePlainFileAgain) {
  for (const bool removePassword : {false, true}) {
    Start();
    EncryptedFile(false);
    Start();
    prompt.Answers = {std::string("Secret")};
    ASSERT_TRUE(Global().OpenDataFile());
    Global().SetUpPassword(
        {removePassword ? "" : "Secret", true && !removePassword ? false : true, false});
    EXPECT_FALSE(Global().Encrypted());
    const std::string plain = ReadWholeFile(DataFile());
    ASSERT_GE(plain.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(plain[0]), 0x78) << removePassword;
    EXPECT_EQ(ReadPassword(DataFile()), removePassword ? "" : "Secret");
  }
}

TEST_F(EncryptedDataFileTest, ADamagedOrLaterFileIsRefusedByNameAndLeftAsItWas) {
  EncryptedFile(false);
  const std::string sealed = ReadWholeFile(DataFile());
  std::string changed = sealed;
  changed[changed.size() - 20] ^= 0x40;
  std::string later = sealed;
  later[8] = 9;
  for (const std::string& bytes : {changed, sealed.substr(0, sealed.size() - 1), later}) {
    Start();
    WriteFileAtomically(DataFile(), bytes);
    prompt.Answers = {std::string("Secret")};
    try {
      Global().OpenDataFile();
      ADD_FAILURE() << "a damaged file was opened";
    } catch (const EEnvelopeError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(DataFile()), std::string::npos) << message;
      EXPECT_TRUE(message.find("damaged or was changed outside Tallyfold") != std::string::npos ||
                  message.find("later version of Tallyfold") != std::string::npos)
          << message;
    }
    EXPECT_FALSE(Global().FileLoaded());
    Global().ShutDown();
    EXPECT_EQ(ReadWholeFile(DataFile()), bytes);
  }
}

TEST_F(EncryptedDataFileTest, ADamagedFileOpensFromItsEncryptedBackupWithTheKeyAlreadyGiven) {
  EncryptedFile(false);
  // Today's backup holds the file as the encryption wrote it.
  Start();
  prompt.Answers = {std::string("Secret")};
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  Global().NoteChange();
  Global().ShutDown();
  std::string damaged = ReadWholeFile(DataFile());
  damaged[damaged.size() - 5] ^= 1;
  WriteFileAtomically(DataFile(), damaged);

  Start();
  prompt.InitialTexts.clear();
  prompt.Answers = {std::string("Secret")};
  EXPECT_THROW(Global().OpenDataFile(), EEnvelopeError);
  const std::optional<TDailyBackup> backup = NewestReadableBackup(DataFile());
  ASSERT_TRUE(backup.has_value());
  ASSERT_TRUE(Global().OpenFromBackup(backup->Path));
  EXPECT_EQ(prompt.InitialTexts.size(), 1u);
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(DataFile())));
}

}  // namespace
}  // namespace tf::testing
