// encrypt and decrypt, and every command reading an encrypted file with the
// password or the recovery key: exit 2 for a wrong one, 1 for a damaged
// file, the file left as it was.
#include <regex>

#include "CliFixture.h"
#include "app/DailyBackup.h"
#include "store/Envelope.h"
#include "support/CraftedEnvelope.h"

namespace tf::testing {
namespace {

// Argon2id at its least for new keys; a file's header says what it cost.
constexpr const char* kCheapKeys = "TALLYFOLD_KEY_COST=1,8";

struct EncryptCommandsTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    NamedAccount(root, "{A}", "Cheque");
    SaveData(root);
  }
  TRun Cli(const std::string& args, const std::string& input = "") {
    return RunAfter(kCheapKeys, DataArg() + args, input);
  }
};

TEST_F(EncryptCommandsTest, AFileEncryptedWithItsNewPasswordOpensWithItAndNothingElse) {
  const TRun encrypt = Cli("encrypt --password pw");
  ASSERT_EQ(encrypt.Status, 0) << encrypt.Err;
  EXPECT_NE(encrypt.Out.find("Encrypted \"" + Data() + "\""), std::string::npos) << encrypt.Out;
  const std::string sealed = ReadWholeFile(Data());
  ASSERT_TRUE(IsEnvelope(sealed));

  EXPECT_EQ(Cli("accounts --password pw").Out, "Cheque\t\t0.00\n");
  EXPECT_EQ(Cli("accounts", "pw\n").Status, 0);
  EXPECT_EQ(Cli("encrypt --password pw").Out, "\"" + Data() + "\" is encrypted already.\n");
  const struct {
    std::string Args, Stdin;
    int Status;
    std::string Message;
  } refused[] = {
      {"accounts --password PW", "", 2, "The password given with --password does not open"},
      {"accounts", "", 2, "is protected by a password"},
      {"accounts --recovery-key AAAAAA-AAAAAA-AAAAAA-AAAAAA-AAAAAA-AAAAAA-AAAAAA-AAAAAA", "", 2,
       "The recovery key given with --recovery-key does not open"},
      {"decrypt --password nope", "", 2, "does not open"},
      {"accounts --password pw --recovery-key X", "", 2, "not both"},
  };
  for (const auto& c : refused) {
    const TRun run = Cli(c.Args, c.Stdin);
    EXPECT_EQ(run.Status, c.Status) << c.Args << ": " << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << ": " << run.Err;
    EXPECT_EQ(ReadWholeFile(Data()), sealed) << c.Args;
  }
  // A backup copy stays encrypted; OFX statements are plain, and it says so first.
  ASSERT_EQ(Cli("backup " + Quoted(Path("copy.tfold")) + " --password pw").Status, 0);
  EXPECT_EQ(ReadWholeFile(Path("copy.tfold")), sealed);
  const TRun ofx = Cli("backup " + Quoted(Path("all.ofx")) + " --password pw");
  EXPECT_EQ(ofx.Status, 0) << ofx.Err;
  EXPECT_NE(ofx.Err.find("the OFX statements are written as plain text"), std::string::npos);
  // Read by the plain reader of an earlier version: refused, not misread.
  TAccount earlier;
  EXPECT_THROW(earlier.LoadFromFile(Data(), true), EStoreError);
}

TEST_F(EncryptCommandsTest, TheRecoveryKeyIsPrintedOnceAndOpensAndDecryptsTheFile) {
  const TRun encrypt = Cli("encrypt --new-recovery-key --password pw");
  ASSERT_EQ(encrypt.Status, 0) << encrypt.Err;
  std::smatch found;
  const std::regex keyLine("\n([0-9A-Z]{6}(-[0-9A-Z]{6}){7})\n");
  ASSERT_TRUE(std::regex_search(encrypt.Out, found, keyLine)) << encrypt.Out;
  const std::string key = found[1];

  EXPECT_EQ(Cli("accounts --recovery-key " + Quoted(key)).Out, "Cheque\t\t0.00\n");
  const TRun decrypt = Cli("decrypt --recovery-key " + Quoted(key));
  ASSERT_EQ(decrypt.Status, 0) << decrypt.Err;
  EXPECT_FALSE(IsEnvelope(ReadWholeFile(Data())));
  // Plain again, with its password kept.
  EXPECT_EQ(Cli("accounts", "").Status, 2);
  EXPECT_EQ(Cli("accounts --password pw").Status, 0);
  EXPECT_EQ(Cli("decrypt --password pw").Out, "\"" + Data() + "\" is not encrypted.\n");
}

TEST_F(EncryptCommandsTest, ADamagedFileFailsByNameAndAFileWithoutPasswordNeedsOne) {
  EXPECT_EQ(Cli("encrypt", "").Status, 2);
  EXPECT_FALSE(IsEnvelope(ReadWholeFile(Data())));
  ASSERT_EQ(Cli("encrypt", "typed\n").Status, 0);
  std::string damaged = ReadWholeFile(Data());
  damaged[damaged.size() - 3] ^= 0x10;
  WriteFileAtomically(Data(), damaged);
  for (const char* command : {"accounts", "dump", "recognise"}) {
    const TRun run = Cli(std::string(command) + " --password typed");
    EXPECT_EQ(run.Status, 1) << command << ": " << run.Err;
    EXPECT_NE(run.Err.find("The data file is damaged or was changed outside Tallyfold: \"" +
                           Data() + "\""),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(ReadWholeFile(Data()), damaged);
  }
}

// A cost raised in the header (its checksum is no secret) would have the
// reader derive for minutes with gigabytes: refused at once as changed.
TEST_F(EncryptCommandsTest, AHeaderAskingACostNoTallyfoldWritesIsADamagedFile) {
  ASSERT_EQ(Cli("encrypt --password pw").Status, 0);
  const std::string raised = test::WithKeyCost(ReadWholeFile(Data()), 64, 4u * 1024 * 1024);
  WriteFileAtomically(Data(), raised);
  const TRun run = Cli("accounts --password pw");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Err.find("The data file is damaged or was changed outside Tallyfold: \"" + Data() +
                         "\". Its header asks for a key derivation of 64 passes over 4096 MiB"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("A changed header is a changed file"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadWholeFile(Data()), raised);
}

// The same word typed on another keyboard: "Café" with its accent composed
// or as a letter and a combining accent.
TEST_F(EncryptCommandsTest, ThePasswordOpensInEitherUnicodeSpelling) {
  const std::string composed = "Caf\xC3\xA9", decomposed = "Cafe\xCC\x81";
  ASSERT_EQ(Cli("encrypt --password " + Quoted(decomposed)).Status, 0);
  EXPECT_EQ(Cli("accounts --password " + Quoted(composed)).Out, "Cheque\t\t0.00\n");
  EXPECT_EQ(Cli("accounts", composed + "\n").Status, 0);
  EXPECT_EQ(Cli("accounts --password Cafe").Status, 2);
}

// An encryption killed by an earlier version after its rename left today's
// backup plain beside the sealed file: running encrypt again seals it.
TEST_F(EncryptCommandsTest, TheNextWriterSealsAPlainBackupLeftBesideTheSealedFile) {
  const std::string plain = ReadWholeFile(Data());
  ASSERT_EQ(Cli("encrypt --password pw").Status, 0);
  const std::string backup = DailyBackupPath(Data(), Today());
  fs::create_directories(fs::path(backup).parent_path());
  WriteFileAtomically(backup, plain);
  WriteFileAtomically(backup + ".tmp-x1Y2z3", plain);
  EXPECT_EQ(Cli("accounts --password pw").Status, 0);  // a reader writes nothing
  EXPECT_EQ(ReadWholeFile(backup), plain);
  const TRun again = Cli("encrypt --password pw");
  EXPECT_EQ(again.Out, "\"" + Data() + "\" is encrypted already.\n");
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(backup)));
  EXPECT_FALSE(fs::exists(backup + ".tmp-x1Y2z3"));
}

// A plain backup of an earlier day that cannot be rewritten (read-only) is
// removed rather than left readable, and encrypt says so.
TEST_F(EncryptCommandsTest, APlainBackupThatCannotBeSealedIsRemovedAndSaid) {
  const std::string backup = DailyBackupPath(Data(), EncodeDate(2026, 1, 5));
  fs::create_directories(fs::path(backup).parent_path());
  WriteFileAtomically(backup, ReadWholeFile(Data()));
  fs::permissions(backup, fs::perms::owner_read);
  const TRun run = Cli("encrypt --password pw");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(Data())));
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_NE(run.Err.find("Warning: The daily backups in"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("It was removed instead, so that no readable copy stays."),
            std::string::npos)
      << run.Err;
}

// A new password that is nothing once blanks and control characters are
// gone would leave the file plain under an "Encrypted": each form of it is
// refused with 2 before anything is written.
TEST_F(EncryptCommandsTest, ABlankNewPasswordIsRefusedBeforeAnythingIsWritten) {
  WriteFileAtomically(Path("blank.txt"), "  \t \n");
  const struct {
    std::string Args, Stdin;
  } blank[] = {
      {"encrypt --password " + Quoted("   "), ""},
      {"encrypt --password " + Quoted("\t"), ""},
      {"encrypt --password " + Quoted("\x01"), ""},
      {"encrypt --password " + Quoted("\xC2\xA0\xE3\x80\x80"), ""},  // no-break, wide space
      {"encrypt", " \t\n"},
      {"encrypt", "\n"},
      {"encrypt --password-file " + Quoted(Path("blank.txt")), ""},
      {"encrypt --new-recovery-key --password " + Quoted("  "), ""},
  };
  const std::string plain = ReadWholeFile(Data());
  for (const auto& c : blank) {
    const TRun run = Cli(c.Args, c.Stdin);
    EXPECT_EQ(run.Status, 2) << c.Args << ": " << run.Out << run.Err;
    EXPECT_EQ(run.Out.find("Encrypted"), std::string::npos) << c.Args << ": " << run.Out;
    EXPECT_EQ(ReadWholeFile(Data()), plain) << c.Args;
    EXPECT_FALSE(fs::exists(Path("backups"))) << c.Args;
  }
  EXPECT_NE(Cli(blank[0].Args).Err.find("only blanks or control characters"), std::string::npos);
  // A password with blanks around it is a password.
  const TRun padded = Cli("encrypt --password " + Quoted(" pw\t"));
  ASSERT_EQ(padded.Status, 0) << padded.Err;
  EXPECT_TRUE(IsEnvelope(ReadWholeFile(Data())));
  EXPECT_EQ(Cli("accounts --password pw").Status, 0);
}

// resave writes plain data: it never turns an encrypted file into a readable one.
TEST_F(EncryptCommandsTest, ResaveLeavesAnEncryptedFileToDecrypt) {
  ASSERT_EQ(Cli("encrypt --password pw").Status, 0);
  const std::string out = Data() + ".out";
  const TRun resave = RunAfter(kCheapKeys, "resave " + Quoted(Data()) + " " + Quoted(out));
  EXPECT_EQ(resave.Status, 1);
  EXPECT_NE(resave.Err.find("is encrypted; resave reads plain data files only"), std::string::npos)
      << resave.Err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace tf::testing
