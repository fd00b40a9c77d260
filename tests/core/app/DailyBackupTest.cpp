// The backups the program keeps by itself: one per day, taken by the day's
// first save from the file as it was, the newest fourteen kept; a data file
// that cannot be read is offered the newest backup that reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "GlobalFixture.h"
#include "app/DailyBackup.h"
#include "store/FileLock.h"
#include "store/StoreError.h"
#include "support/TmpfsMount.h"

namespace tf {
namespace {

using namespace tf::testing;

std::vector<std::string> Names(const std::vector<TDailyBackup>& backups) {
  std::vector<std::string> names;
  for (const TDailyBackup& backup : backups) names.push_back(fs::path(backup.Path).filename());
  return names;
}

void AddAccount(const std::string& name) {
  Global().Accounts.NewAccount()->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
}

TEST(DailyBackupNames, TheDataFilesNameAndTheDayInTheBackupsFolder) {
  EXPECT_EQ(DailyBackupPath("/d/data.tfold", EncodeDate(2026, 12, 1)),
            "/d/backups/data-2026-12-01.tfold");
  EXPECT_EQ(DailyBackupPath("/d/My Money.tfold", EncodeDate(2008, 1, 5)),
            "/d/backups/My Money-2008-01-05.tfold");
  EXPECT_EQ(DailyBackupFolder("/d/data.tfold"), "/d/backups");
}

TEST_F(GlobalTest, ThreeSavesOnTwoDaysLeaveTwoBackupsOfTheFileAsItWas) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string first = ReadWholeFile(DataFile());
  ASSERT_TRUE(Global().OpenDataFile());
  clock = EncodeDate(2026, 12, 9) + 0.5;
  AddAccount("Monday");
  Global().SaveFile();
  const std::string afterMonday = ReadWholeFile(DataFile());
  AddAccount("Monday evening");
  Global().SaveFile();
  clock = EncodeDate(2026, 12, 10) + 0.25;
  AddAccount("Tuesday");
  Global().SaveFile();

  const auto backups = ListDailyBackups(DataFile());
  EXPECT_EQ(Names(backups),
            (std::vector<std::string>{"data-2026-12-10.tfold", "data-2026-12-09.tfold"}));
  EXPECT_EQ(ReadWholeFile(backups[1].Path), first);  // before the day's first save
  EXPECT_NE(ReadWholeFile(backups[0].Path), afterMonday);
  TAccount tuesday;
  tuesday.LoadFromFile(backups[0].Path, true);
  EXPECT_EQ(tuesday.RowCount(), 3);  // the file as the evening left it
}

TEST_F(GlobalTest, TheFifteenthDayRemovesTheOldestBackup) {
  ASSERT_TRUE(Global().OpenDataFile());
  Global().SaveFile();  // the file exists from here on
  for (int day = 1; day <= 15; ++day) {
    clock = EncodeDate(2026, 11, day);
    AddAccount("day " + std::to_string(day));
    Global().SaveFile();
  }
  const auto backups = ListDailyBackups(DataFile());
  ASSERT_EQ(backups.size(), 14u);
  EXPECT_EQ(Names(backups).front(), "data-2026-11-15.tfold");
  EXPECT_EQ(Names(backups).back(), "data-2026-11-02.tfold");
  EXPECT_TRUE(fs::exists(fs::path(DataFile()).parent_path() / "backups"));
}

TEST_F(GlobalTest, TheSuperusersSaveLeavesFileAndBackupsTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_EQ(::chown(DataFile().c_str(), 12345, 23456), 0);
  ASSERT_TRUE(Global().OpenDataFile());
  AddAccount("Savings");
  Global().SaveFile();
  const auto backups = ListDailyBackups(DataFile());
  ASSERT_EQ(backups.size(), 1u);
  for (const std::string& path : {DataFile(), DailyBackupFolder(DataFile()), backups[0].Path}) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    EXPECT_EQ(info.st_uid, 12345u) << path;
    EXPECT_EQ(info.st_gid, 23456u) << path;
  }
}

TEST_F(GlobalTest, OtherFilesInTheBackupsFolderAreLeftAlone) {
  WriteDataFile(DataFile(), "", "Food");
  const fs::path folder = fs::path(DailyBackupFolder(DataFile()));
  fs::create_directories(folder);
  for (const char* name : {"notes.txt", "data-2020-01-01.tfold.old",
                           "data-damaged-2020-01-01.tfold", "other-2020-01-01.tfold"})
    WriteFileAtomically((folder / name).string(), "x");
  ASSERT_TRUE(Global().OpenDataFile());
  for (int day = 1; day <= 20; ++day) {
    clock = EncodeDate(2026, 10, day);
    AddAccount("day " + std::to_string(day));  // a save with nothing to write keeps no backup
    Global().SaveFile();
  }
  EXPECT_EQ(ListDailyBackups(DataFile()).size(), 14u);
  for (const char* name : {"notes.txt", "data-2020-01-01.tfold.old",
                           "data-damaged-2020-01-01.tfold", "other-2020-01-01.tfold"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
}

TEST_F(GlobalTest, ADamagedDataFileIsOfferedTheNewestBackupThatReads) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  clock = EncodeDate(2026, 12, 9);
  AddAccount("Savings");
  Global().SaveFile();  // keeps the file of one account as the 9th's backup
  clock = EncodeDate(2026, 12, 10);
  AddAccount("Loan");
  Global().SaveFile();  // keeps two accounts as the 10th's
  Start();
  // The 10th's backup and the data file are damaged since.
  WriteFileAtomically(DailyBackupPath(DataFile(), EncodeDate(2026, 12, 10)), "damaged");
  WriteFileAtomically(DataFile(), "damaged too");
  EXPECT_THROW(Global().OpenDataFile(), EStoreError);

  const std::optional<TDailyBackup> backup = NewestReadableBackup(DataFile());
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(BackupDayText(*backup), "09 Dec 2026");
  EXPECT_EQ(ReadWholeFile(DataFile()), "damaged too");  // nothing written until the user chooses

  clock = EncodeDate(2026, 12, 11) + 0.5;
  ASSERT_TRUE(Global().OpenFromBackup(backup->Path));
  EXPECT_EQ(Global().Accounts.RowCount(), 1);
  const fs::path kept = fs::path(DataFile()).parent_path() / "data-damaged-2026-12-11-120000.tfold";
  EXPECT_EQ(ReadWholeFile(kept.string()), "damaged too");
  TAccount restored;
  restored.LoadFromFile(DataFile(), true);
  EXPECT_EQ(restored.RowCount(), 1);
}

// A file whose tables stand out of place counts as damaged: refused, kept
// as it was, and a backup of it is never the one offered.
TEST_F(GlobalTest, AFileWithItsTablesOutOfPlaceIsDamagedAndSoIsItsBackup) {
  WriteDataFile(DataFile(), "", "Food");
  fs::create_directories(DailyBackupFolder(DataFile()));
  fs::copy_file(DataFile(), DailyBackupPath(DataFile(), EncodeDate(2026, 12, 9)));
  TAccount shifted;
  shifted.LoadFromFile(DataFile(), true);
  shifted.AddChild(std::make_unique<TBone>(&shifted, TBoneKind::List))->SetName("Notes");
  shifted.MoveChild(3, 0);
  shifted.SaveToFile(DataFile(), true);
  shifted.SaveToFile(DailyBackupPath(DataFile(), EncodeDate(2026, 12, 10)), true);
  const std::string before = ReadWholeFile(DataFile());

  try {
    Global().OpenDataFile();
    ADD_FAILURE() << "opened";
  } catch (const EStoreError& error) {
    EXPECT_NE(std::string(error.what()).find("the table \"Notes\" stands where"), std::string::npos)
        << error.what();
  }
  const std::optional<TDailyBackup> backup = NewestReadableBackup(DataFile());
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(BackupDayText(*backup), "09 Dec 2026");
  Global().ShutDown();
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
}

TEST_F(GlobalTest, WithoutABackupThatReadsNoneIsOffered) {
  WriteFileAtomically(DataFile(), "damaged");
  fs::create_directories(DailyBackupFolder(DataFile()));
  WriteFileAtomically(DailyBackupPath(DataFile(), EncodeDate(2026, 1, 1)), "damaged as well");
  EXPECT_FALSE(NewestReadableBackup(DataFile()).has_value());
}

// A backups folder the day's backup cannot go into: the save goes ahead (the
// change matters more) and the warning names the folder and the reason, once.
struct TBackupTrouble {
  const char* Name;
  const char* Reason;  // what the warning must say
};

class BackupTrouble : public GlobalTest, public ::testing::WithParamInterface<TBackupTrouble> {};

TEST_P(BackupTrouble, TheSaveGoesAheadAndTheWarningNamesFolderAndReason) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  const std::string folder = DailyBackupFolder(DataFile());
  const std::string kind = GetParam().Name;
  std::unique_ptr<test::TTmpfsMount> mount;
  if (kind == "a file") {
    WriteFileAtomically(folder, "not a folder");
  } else {
    // Another file system, so that the backup is a copy, not a link.
    mount = std::make_unique<test::TTmpfsMount>(folder, 64 * 1024, kind == "read-only");
    if (!mount->Mounted()) GTEST_SKIP() << mount->WhyNot();
    if (kind == "full") mount->Fill();
  }
  AddAccount("Tuesday");
  EXPECT_NO_THROW(Global().SaveFile());

  TAccount saved;
  saved.LoadFromFile(DataFile(), true);
  EXPECT_EQ(saved.RowCount(), 2);
  const std::string warning = Global().TakeBackupWarning();
  EXPECT_NE(warning.find("No daily backup could be kept in \"" + folder + "\""), std::string::npos)
      << warning;
  EXPECT_NE(warning.find(GetParam().Reason), std::string::npos) << warning;
  EXPECT_NE(warning.find("The data file was saved all the same."), std::string::npos) << warning;
  EXPECT_EQ(Global().TakeBackupWarning(), "");  // said once
}

INSTANTIATE_TEST_SUITE_P(Folders, BackupTrouble,
                         ::testing::Values(TBackupTrouble{"a file", "Not a directory"},
                                           TBackupTrouble{"read-only", "Read-only file system"},
                                           TBackupTrouble{"full", "No space left on device"}),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace tf
