// The data file encrypted with its password: set up, opened again with the
// password or the recovery key and with nothing else, saved without deriving
// the key again, decrypted, and its backups encrypted with it.
#include <gtest/gtest.h>

#include "GlobalFixture.h"
#include "app/Backup.h"
#include "app/DailyBackup.h"
#include "store/Envelope.h"
#include "store/StoreError.h"

namespace tf::testing {
namespace {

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
