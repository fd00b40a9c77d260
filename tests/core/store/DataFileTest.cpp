/*
 * Checks saving and loading a tree through files, compressed or plain. DataFileTest is a
 * TempFolderTest; its ErrorOfLoading writes given bytes to data.tfold and returns the message of
 * the store error a load raises, or an empty string when the load succeeds. The compressed file
 * must be one zlib stream any inflater reads, must reuse unchanged blocks on the next save, and
 * must load correctly when large. Further tests cover damaged input, missing files and folders,
 * failed saves and renames, and texts no strict reader accepts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "StoreFixtures.h"
#include "store/BlockDeflater.h"
#include "store/DataFile.h"
#include "store/StoreError.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace tf::testing;

struct DataFileTest : TempFolderTest {
  std::string ErrorOfLoading(const std::string& bytes) {
    const std::string path = Path("data.tfold");
    WriteBytes(path, bytes);
    TAccount root;
    try {
      // Passing true selects the compressed format; the plain-file test passes false and gets the
      // raw content.
      root.LoadFromFile(path, true);
    } catch (const EStoreError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(DataFileTest, SavedFileIsOneZlibStreamOfTheContent) {
  TAccount root;
  FillSampleTree(root);
  const std::string path = Path("data.tfold");
  root.SaveToFile(path, true);
  const std::string bytes = ReadWholeFile(path);
  ASSERT_GE(bytes.size(), 6u);
  // The stream opens with the two-byte zlib header this writer produces.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xDA);
  // Any inflater reads it: plain zlib uncompress gives back the content.
  const std::string content = Content(root);
  // The buffer is exactly the content's size, so Z_OK means the whole stream inflated into it and
  // its checksum matched.
  std::string inflated(content.size(), '\0');
  uLongf size = static_cast<uLongf>(inflated.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                       reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
            Z_OK);
  EXPECT_TRUE(SameBytes(inflated, content));
  TAccount back;
  back.LoadFromFile(path, true);
  EXPECT_TRUE(SameBytes(Content(back), content));
  // A freshly loaded tree has Flag2 and Flag3 cleared.
  EXPECT_FALSE(back.Flag2);
  EXPECT_FALSE(back.Flag3);
  // After the save only the target file remains in the folder, with no temporary file left over.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "data.tfold") << "left behind";
}

TEST_F(DataFileTest, LargeFilesStayOneStreamWhenPartsAreReused) {
  TAccount root;
  FillLargeTree(root, 4000);
  const std::string path = Path("data.tfold");
  root.SaveToFile(path, true);
  const std::string first = ReadWholeFile(path);
  const std::string content = Content(root);
  // The content spans more than eight minimal blocks, so the edit in the middle has untouched
  // blocks on both sides.
  ASSERT_GT(content.size(), 8 * TBlockDeflater::kMinBlock);
  EXPECT_TRUE(SameBytes(Inflated(first, content.size()), content));
  // One edit in the middle, longer than before: the next save reuses the
  // untouched blocks and must still be exactly the new content.
  TTransactions* row = root.AccountAt(0)->TransactionsTable()->TransactionAt(2000);
  SetText(*row, TTransactions::fDescription, "EDITED AND MUCH LONGER THAN IT WAS BEFORE");
  root.SaveToFile(path, true);
  const std::string second = ReadWholeFile(path);
  // The inflate buffer gets 100 bytes of slack because the edit made the content longer.
  EXPECT_TRUE(SameBytes(Inflated(second, content.size() + 100), Content(root)));
  TAccount back;
  back.LoadFromFile(path, true);
  EXPECT_TRUE(SameBytes(Content(back), Content(root)));
  // Unchanged blocks reappear byte for byte in the new file (all but the
  // checksum at the end).
  const std::string a = first.substr(0, first.size() - 4), b = second.substr(0, second.size() - 4);
  std::size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::size_t commonEnd = 0;
  while (commonEnd < a.size() && commonEnd < b.size() &&
         a[a.size() - 1 - commonEnd] == b[b.size() - 1 - commonEnd])
    ++commonEnd;
  // Together, the equal prefix and the equal suffix must cover more than half of the compressed
  // bytes.
  EXPECT_GT(common + commonEnd, a.size() / 2);
}

TEST_F(DataFileTest, LargeFilesInflateAheadOfTheReader) {
  TAccount root;
  FillLargeTree(root, 20000);
  const std::string path = Path("data.tfold");
  root.SaveToFile(path, true);
  const std::string bytes = ReadWholeFile(path);
  // 256 KiB is the size this test counts as large enough for inflating on a second thread.
  ASSERT_GT(bytes.size(), 256u * 1024);  // large enough for the second thread
  TAccount back;
  back.LoadFromFile(path, true);
  EXPECT_TRUE(SameBytes(Content(back), Content(root)));
  // A fault found by the inflating thread reaches the reader as the same error.
  EXPECT_NE(ErrorOfLoading(bytes.substr(0, bytes.size() * 3 / 4)).find("Decompression error"),
            std::string::npos);
  std::string damaged = bytes;
  // Flipping one byte a third of the way in must give some error; which one depends on where the
  // damage is found.
  damaged[damaged.size() / 3] ^= 0x5A;
  EXPECT_NE(ErrorOfLoading(damaged), "");
}

TEST_F(DataFileTest, EmptyContentIsAValidStream) {
  // Even empty content deflates to a stream that inflates back to nothing; 300000 bytes of 'a'
  // cover a longer run.
  EXPECT_EQ(Inflated(DeflateContent(""), 0), "");
  const std::string text(300000, 'a');
  EXPECT_EQ(Inflated(DeflateContent(text), text.size()), text);
}

TEST_F(DataFileTest, UncompressedFilesToo) {
  TAccount root;
  FillSampleTree(root);
  const std::string path = Path("plain.bin");
  root.SaveToFile(path, false);
  EXPECT_TRUE(SameBytes(ReadWholeFile(path), Content(root)));
  TAccount back;
  back.LoadFromFile(path, false);
  EXPECT_TRUE(SameBytes(Content(back), Content(root)));
}

std::string Compressed(const std::string& content) {
  return DeflateContent(content);
}

TEST_F(DataFileTest, DamagedFilesRaiseOneClearError) {
  TAccount root;
  FillSampleTree(root);
  const std::string content = Content(root);
  const std::string good = Compressed(content);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x55;
  std::string badTrailer = good;
  badTrailer.back() ^= 0x01;
  // Built with an explicit size of 8: the five escaped bytes and abc.
  const std::string hugeLength =
      Compressed(std::string("\x0C\xFF\xFF\xFF\x7F"
                             "abc",
                             8));
  struct Case {
    const char* what;
    std::string bytes;
    const char* expect;
  };
  // Faults in the compressed layer report Decompression error, while faults in the inflated
  // content report the reader's own errors.
  const Case cases[] = {
      {"empty file", "", "Decompression error"},
      {"not zlib", "hello, world", "Decompression error"},
      {"cut short", good.substr(0, good.size() / 2), "Decompression error"},
      {"damaged data", flipped, "Decompression error"},
      {"wrong checksum", badTrailer, "Decompression error"},
      {"content cut short", Compressed(content.substr(0, content.size() - 3)), "Stream read error"},
      {"content after the root", Compressed(content + "x"), "Invalid stream operation"},
      {"a 2 GB length in a few bytes", hugeLength, "Stream read error"},
      {"wrong type byte", Compressed(std::string("\x09", 1)), "Invalid property value"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOfLoading(c.bytes);
    EXPECT_NE(message.find(c.expect), std::string::npos) << c.what << ": " << message;
    // Every message must also name the file that failed.
    EXPECT_NE(message.find(Path("data.tfold")), std::string::npos) << c.what << ": " << message;
  }
}

TEST_F(DataFileTest, MissingFile) {
  TAccount root;
  try {
    root.LoadFromFile(Path("absent.tfold"), true);
    FAIL();
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + Path("absent.tfold") + "\". No such file or directory");
  }
}

TEST_F(DataFileTest, FailedSaveLeavesTheOldFileAsItWas) {
  // Root can write into a folder without write permission, so the save would not fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TAccount root;
  FillSampleTree(root);
  const std::string path = Path("data.tfold");
  root.SaveToFile(path, true);
  const std::string before = ReadWholeFile(path);
  // With write permission removed from the folder, no new file can be created in it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  root.NewAccount();
  try {
    root.SaveToFile(path, true);
    FAIL();
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + path + "\". ", 0), 0u);
  }
  // Write permission is given back before the file is read again.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(DataFileTest, FailedRenameLeavesNothingBehind) {
  // A folder where the file should go: the write succeeds, the rename cannot.
  const std::string path = Path("data.tfold");
  // A folder with content holds the target name, so renaming a file over it fails.
  fs::create_directories(dir / "data.tfold" / "inside");
  TAccount root;
  EXPECT_THROW(root.SaveToFile(path, true), EFileError);
  EXPECT_TRUE(fs::is_directory(dir / "data.tfold" / "inside"));
  int entries = 0;
  // The folder itself should be the only entry; a second one would be a leftover temporary file.
  for (const auto& entry : fs::directory_iterator(dir)) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(DataFileTest, SaveIntoAMissingFolderNamesTheFile) {
  TAccount root;
  const std::string path = Path("no/such/folder/data.tfold");
  try {
    root.SaveToFile(path, true);
    FAIL();
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + path + "\". No such file or directory");
  }
}

TEST_F(DataFileTest, SaveReplacesTheOldFileWhole) {
  const std::string path = Path("data.tfold");
  // The old bytes far outnumber the new ones, so a save that wrote over the file in place would
  // leave some of them behind.
  WriteBytes(path, std::string(100000, 'z'));
  ::chmod(path.c_str(), 0600);
  TAccount root;
  root.SaveToFile(path, true);
  TAccount back;
  back.LoadFromFile(path, true);
  EXPECT_TRUE(SameBytes(Content(back), Content(root)));
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The replaced file keeps the old file's 0600 permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The short-string record this program writes for the ASCII `text`.
std::string ShortText(const std::string& text) {
  // The length goes into a single byte, so this helper fits texts of up to 255 bytes.
  return std::string(1, '\x06') + static_cast<char>(text.size()) + text;
}

void Replace(std::string& content, const std::string& from, const std::string& to) {
  const auto at = content.find(from);
  // ASSERT_NE in a void helper returns only from the helper; the failure is still recorded and the
  // test goes on.
  ASSERT_NE(at, std::string::npos) << from;
  content.replace(at, from.size(), to);
}

TEST_F(DataFileTest, TextsNoStrictReaderTakesSurviveALoadAndASaveByteForByte) {
  // A file as another program may have left it: texts with lone UTF-16
  // surrogates and texts whose bytes are no UTF-8, in a column, in a
  // table's own texts and in an account's.
  TAccount root;
  FillSampleTree(root);
  root.SetInfo("@info@");
  root.AccountAt(0)->SetInfo("@account-info@");
  SetText(*root.AccountAt(0), TAccount::fNotes, "@notes@");
  SetText(*root.AccountAt(1), TAccount::fNotes, "@more-notes@");
  std::string content = Content(root);
  // Both strings hold zero bytes, so they are built with explicit lengths.
  const std::string loneSurrogate = std::string("\x12\x02\0\0\0x\0\0\xD8", 9);
  const std::string badBytes = std::string("\x14\x04\0\0\0", 5) + "\xFF\xC0\x80\xE2";
  Replace(content, ShortText("@info@"), loneSurrogate);
  Replace(content, ShortText("@account-info@"), badBytes);
  Replace(content, ShortText("@notes@"), loneSurrogate);
  Replace(content, ShortText("@more-notes@"), badBytes);
  const std::string path = Path("data.tfold");
  WriteBytes(path, DeflateContent(content));

  TAccount loaded;
  loaded.LoadFromFile(path, true);
  loaded.SaveToFile(path, true);
  // After a load and a save through the file, the content must be exactly what was written, odd
  // texts included.
  EXPECT_TRUE(SameBytes(Inflated(ReadWholeFile(path), content.size()), content));
}

}  // namespace
}  // namespace tf
