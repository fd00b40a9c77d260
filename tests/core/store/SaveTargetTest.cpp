// Where a save writes and what it refuses: a linked data file stays a link,
// a read-only file, a named pipe or a device is refused by name instead of
// being replaced, blocking or read without end, and the temporary files of
// killed saves are cleared away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "store/DataFile.h"
#include "store/StoreError.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace tf::testing;

// Each test gets a folder of its own, named by process id and test name, emptied before use in
// case an earlier run left it behind, and removed afterwards.
struct SaveTargetTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tallyfold-target-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The names are sorted so that comparing them with a fixed list does not depend on the order the
  // directory is read in; the tests use this to show that a save left no extra file beside the
  // data file.
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Returns the message of an EFileError, or an empty string when nothing was thrown, so an
  // expected message never matches a save that quietly went through; any other exception passes
  // through to the test.
  static std::string ErrorOf(const std::function<void()>& work) {
    try {
      work();
    } catch (const EFileError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(SaveTargetTest, ALinkedDataFileStaysALinkAndItsTargetReceivesTheSave) {
  fs::create_directories(dir / "synced");
  fs::create_directories(dir / "documents");
  const std::string target = Path("synced/data.tfold");
  const std::string link = Path("documents/data.tfold");
  WriteFileAtomically(target, "old");
  // A relative link is resolved from the link's own folder, documents, so the save has to follow
  // it from there rather than from the working folder.
  fs::create_symlink("../synced/data.tfold", link);  // relative, as users make them

  TAccount root;
  FillSampleTree(root);
  root.SaveToFile(link, true);

  EXPECT_TRUE(fs::is_symlink(link));
  TAccount back;
  back.LoadFromFile(target, true);
  EXPECT_TRUE(SameBytes(Content(back), Content(root)));
  // One entry in each folder shows that the link was not replaced by a regular file and that no
  // temporary file was left beside either name.
  EXPECT_EQ(Entries(dir / "documents"), std::vector<std::string>{"data.tfold"});
  EXPECT_EQ(Entries(dir / "synced"), std::vector<std::string>{"data.tfold"});
}

TEST_F(SaveTargetTest, AReadOnlyFileIsNotReplaced) {
  const std::string path = Path("data.tfold");
  WriteFileAtomically(path, "kept as it is");
  ::chmod(path.c_str(), 0444);
  TAccount root;
  EXPECT_EQ(ErrorOf([&] { root.SaveToFile(path, true); }),
            "Cannot create file \"" + path + "\". The file is read-only.");
  EXPECT_EQ(ReadWholeFile(path), "kept as it is");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"data.tfold"});
}

TEST_F(SaveTargetTest, ANamedPipeIsRefusedByNameForReadingAndWriting) {
  const std::string fifo = Path("data.tfold");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // No writer ever opens the pipe: a read that waited for one would hang here.
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(fifo); }),
            "Cannot open file \"" + fifo + "\". It is a named pipe, not a regular file.");
  TAccount root;
  EXPECT_EQ(ErrorOf([&] { root.SaveToFile(fifo, true); }),
            "Cannot create file \"" + fifo + "\". It is a named pipe, not a regular file.");
  // After both refusals the path is still a named pipe, so the save did not put a regular file in
  // its place.
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST_F(SaveTargetTest, ADeviceIsRefusedInsteadOfReadWithoutEnd) {
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("/dev/zero"); }),
            "Cannot open file \"/dev/zero\". It is a character device, not a regular file.");
  TAccount root;
  // The reading refusal reaches the loader as an EStoreError.
  EXPECT_THROW(root.LoadFromFile("/dev/zero", true), EStoreError);
}

TEST_F(SaveTargetTest, StaleTemporaryFilesOfTheDataFileAreRemovedAndNothingElse) {
  const std::string path = Path("data.tfold");
  WriteFileAtomically(path, "data");
  for (const char* name :
       {"data.tfold.tmp-a1B2c3", "data.tfold.tmp-ZZZZZZ", "data.tfold.tmp-long12",
        "data.tfold.tmp-toolong", "other.tfold.tmp-a1B2c3", "data.tfold.bak"})
    WriteFileAtomically(Path(name), std::string(1000, 'x'));
  fs::create_directories(dir / "data.tfold.tmp-folder");

  // Three names match: the data file's name plus ".tmp-" and exactly six characters (a1B2c3,
  // ZZZZZZ, long12). "toolong" has seven, "other.tfold" belongs to another file, ".bak" is no
  // temporary, and the folder is not a file, so all of these stay.
  EXPECT_EQ(RemoveStaleTemporaries(path), 3);
  EXPECT_EQ(Entries(dir),
            (std::vector<std::string>{"data.tfold", "data.tfold.bak", "data.tfold.tmp-folder",
                                      "data.tfold.tmp-toolong", "other.tfold.tmp-a1B2c3"}));
}

// Each link points at the other, so resolving either never reaches a file; the save must name a in
// its error and leave both links as they were.
TEST_F(SaveTargetTest, ALinkLoopIsRefusedWithTheFileNamed) {
  const std::string a = Path("a.tfold"), b = Path("b.tfold");
  fs::create_symlink(b, a);
  fs::create_symlink(a, b);
  TAccount root;
  const std::string error = ErrorOf([&] { root.SaveToFile(a, true); });
  EXPECT_EQ(error.rfind("Cannot create file \"" + a + "\". ", 0), 0u) << error;
  EXPECT_TRUE(fs::is_symlink(a));
  EXPECT_TRUE(fs::is_symlink(b));
}

// Owner, group and permission bits of one path; the defaulted equality lets a single EXPECT_EQ
// check all three.
struct TOwner {
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
  friend bool operator==(const TOwner&, const TOwner&) = default;
};

TOwner OwnerOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  // The 07777 mask keeps the permission, set-id and sticky bits and drops the file-type bits of
  // st_mode, so 0640 compares equal to a regular file with that mode.
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

TEST_F(SaveTargetTest, TheSuperusersSaveOfAUsersFileLeavesItTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  constexpr uid_t kUser = 12345;
  constexpr gid_t kGroup = 23456;
  const std::string path = Path("data.tfold");
  TAccount root;
  root.SaveToFile(path, true);
  // Handing the file to another uid and gid before the second save shows whether a save by the
  // superuser keeps them or makes the file its own.
  ASSERT_EQ(::chown(path.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  FillSampleTree(root);
  root.SaveToFile(path, true);
  EXPECT_EQ(OwnerOf(path), (TOwner{kUser, kGroup, 0640}));
  // Through a link too, and a set-group-id bit survives the change of owner.
  ASSERT_EQ(::chmod(path.c_str(), 02660), 0);
  fs::create_symlink(path, Path("link.tfold"));
  root.SaveToFile(Path("link.tfold"), true);
  EXPECT_EQ(OwnerOf(path), (TOwner{kUser, kGroup, 02660}));
  // A new file is the saver's, as any new file.
  root.SaveToFile(Path("new.tfold"), true);
  EXPECT_EQ(OwnerOf(Path("new.tfold")).Uid, 0u);
}

TEST_F(SaveTargetTest, KeepOwnerOfGivesWhatTheSuperuserMadeBesideAFileToItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  const std::string user = Path("data.tfold"), made = Path("backups");
  WriteFileAtomically(user, "x");
  ASSERT_EQ(::chown(user.c_str(), 12345, 23456), 0);
  fs::create_directory(made);
  // The folder the superuser just made takes the uid and gid of the user's file, 12345 and 23456.
  KeepOwnerOf(made, user);
  EXPECT_EQ(OwnerOf(made).Uid, 12345u);
  EXPECT_EQ(OwnerOf(made).Gid, 23456u);
}

}  // namespace
}  // namespace tf
