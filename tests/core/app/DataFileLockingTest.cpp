// The context as one writer among several: it saves only under the data
// file's lock, refuses every save when opened read-only, and keeps track of
// changes that are not on disk yet.
#include <gtest/gtest.h>

#include "GlobalFixture.h"
#include "app/Backup.h"
#include "store/FileLock.h"
#include "store/StoreError.h"

namespace tf {
namespace {

using namespace tf::testing;

TEST_F(GlobalTest, ASaveWhileAnotherProcessHoldsTheFileChangesNothing) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string before = ReadWholeFile(DataFile());
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  // The second lock stands for another writer. The save must throw EFileLocked without touching
  // the file, and the new account stays counted as unsaved.
  const TDataFileLock other(DataFile(), "tallyfold-cli import");
  EXPECT_THROW(Global().SaveFile(), EFileLocked);
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
  EXPECT_TRUE(Global().HasUnsavedChanges());
}

TEST_F(GlobalTest, TheLockIsTakenBeforeOpeningAndClearsStaleTemporaries) {
  WriteDataFile(DataFile(), "", "Food");
  // Taking the lock removes a leftover temporary named after the data file with ".tmp-". While the
  // lock is held, any other lock on the file throws; after release, one succeeds.
  const std::string stale = DataFile() + ".tmp-Ab12Cd";
  WriteFileAtomically(stale, std::string(4096, 's'));
  Global().LockDataFile("Tallyfold");
  EXPECT_TRUE(Global().HoldsLock());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_THROW(TDataFileLock(DataFile(), "tallyfold-cli import"), EFileLocked);
  Global().ReleaseLock();
  EXPECT_NO_THROW(TDataFileLock(DataFile(), "tallyfold-cli import"));
}

TEST_F(GlobalTest, OpenedReadOnlyEverySaveIsRefusedAndShutdownWritesNothing) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string before = ReadWholeFile(DataFile());
  const TDataFileLock other(DataFile(), "tallyfold-cli import");
  // The text names the holder and reappears word for word in the refusal message.
  Global().SetReadOnly("tallyfold-cli import (process 1 on pc, since today)");
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  try {
    Global().SaveFile();
    ADD_FAILURE() << "a read-only save reported no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + DataFile() +
                  "\". It was opened read-only while tallyfold-cli import (process 1 on pc, since "
                  "today) has it open.");
  }
  Global().ShutDown();
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
  // A backup copy is still written from memory.
  const auto written = Global().CreateBackup(Path("copy.tfold"), kBackupDataFile);
  TAccount copy;
  copy.LoadFromFile(written.at(0), true);
  EXPECT_EQ(copy.RowCount(), 2);
}

TEST_F(GlobalTest, ChangesHeldInMemoryAreTrackedUntilASaveSucceeds) {
  std::vector<TSaveEvent> heard;
  // The listener hears each noted change and each save's outcome in order. A failed save leaves
  // the change unsaved until a later save succeeds.
  Global().SetSaveListener([&heard](TSaveEvent event) { heard.push_back(event); });
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_FALSE(Global().HasUnsavedChanges());
  Global().NoteChange();
  EXPECT_TRUE(Global().HasUnsavedChanges());
  fs::create_directories(DataFile());  // a folder where the file should go
  EXPECT_THROW(Global().SaveFile(), EFileError);
  EXPECT_TRUE(Global().HasUnsavedChanges());
  fs::remove(DataFile());
  Global().SaveFile();
  EXPECT_FALSE(Global().HasUnsavedChanges());
  EXPECT_EQ(heard, (std::vector<TSaveEvent>{TSaveEvent::ChangeNoted, TSaveEvent::SaveFailed,
                                            TSaveEvent::Saved}));
}

TEST_F(GlobalTest, AFailedSaveLeavesSaveFileUnlessAHandlerTakesItWithFileAndReason) {
  ASSERT_TRUE(Global().OpenDataFile());
  Global().NoteChange();
  fs::create_directories(DataFile());  // a folder where the file should go
  try {
    Global().SaveFile();
    ADD_FAILURE() << "the save did not fail";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + DataFile() + "\". It is a folder, not a regular file.");
  }

  // The window keeps the change and says so; the command goes on.
  std::vector<TSaveFailure> heard;
  // With a handler installed, a failed save is reported to it instead of throwing, with the path,
  // the reason and whether the file was read-only. A later successful save does not call the
  // handler.
  Global().SetSaveFailureHandler(
      [&heard](const TSaveFailure& failure) { heard.push_back(failure); });
  EXPECT_NO_THROW(Global().SaveFile());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].Path, DataFile());
  EXPECT_EQ(heard[0].Reason, "It is a folder, not a regular file.");
  EXPECT_FALSE(heard[0].ReadOnly);
  EXPECT_TRUE(Global().HasUnsavedChanges());

  fs::remove(DataFile());
  Global().SaveFile();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FALSE(Global().HasUnsavedChanges());
}

TEST_F(GlobalTest, ARefusedSaveOfAFileOpenedReadOnlySaysSo) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  Global().SetReadOnly("tallyfold-cli import (process 42)");
  std::vector<TSaveFailure> heard;
  Global().SetSaveFailureHandler(
      [&heard](const TSaveFailure& failure) { heard.push_back(failure); });
  Global().NoteChange();
  // A read-only refusal also goes to the handler, flagged ReadOnly, with the holder's text in the
  // reason.
  Global().SaveFile();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].ReadOnly);
  EXPECT_EQ(heard[0].Reason,
            "It was opened read-only while tallyfold-cli import (process 42) has it open.");
}

}  // namespace
}  // namespace tf
