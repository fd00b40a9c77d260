// A file that is no statement says what it looks like and why it cannot be
// read, instead of "File seems to be empty".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/NotAStatement.h"
#include "import/OFXParser.h"
#include "import/StatementCheck.h"
#include "import/StatementImport.h"

namespace tf {
namespace {

using namespace std::string_literals;

// ForeignFileLook gets a file's leading bytes and returns a description for kinds it knows as
// binary, or "" for anything it reads as text. Only the start of the answer is compared, so the
// wording after each label may change. Text that merely begins with the same letters as a binary
// kind must still give "", and so must empty input.
TEST(NotAStatement, BinaryFilesAreKnownByTheirFirstBytes) {
  struct TCase {
    std::string Bytes;
    std::string Look;  // the start of what is said; empty for text
  } cases[] = {
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "it looks like an image (PNG)"},
      {"\xff\xd8\xff\xe0\0\x10JFIF"s, "it looks like an image (JPEG)"},
      {"GIF89a\x01\0\x01\0"s, "it looks like an image (GIF)"},
      {"BM\x36\x10\0\0\0\0\0\0\x36\0\0\0"s, "it looks like an image (BMP)"},
      {"RIFF\x10\0\0\0WEBPVP8 "s, "it looks like an image (WebP)"},
      {"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"s, "it looks like a PDF document"},
      {"PK\x03\x04\x14\0\0\0\x08\0[Content_Types].xml xl/workbook.xml"s,
       "it looks like an Excel workbook"},
      {"PK\x03\x04\x14\0\0\0\x08\0word/document.xml"s, "it looks like a word-processor document"},
      {"PK\x03\x04\x14\0\0\0\x08\0statement.csv"s, "it looks like a zip archive"},
      {"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0"s, "it looks like an older Office document"},
      {"\x1f\x8b\x08\0"s, "it looks like a compressed archive"},
      {"\xff\xfe"
       "D\0a\0t\0e\0"s,
       ""},  // UTF-16 is read as its text
      {"D\0a\0t\0e\0,\0"s, ""},
      {"\x01\x02\x03\x04\x05\x06\x07\x08"
       "abc"s,
       "it holds binary data"},
      {"Date,Description,Amount\r\n01/03/2024,Coffee,-3.50\r\n"s, ""},
      {"BMW service,2024-03-01,-500.00\n"s, ""},  // "BM" starting a text line
      {"Caf\xc3\xa9 \xe9t\xe9,1.00\n"s, ""},      // UTF-8 and Windows-1252 letters
      {""s, ""},
  };
  // A case with an empty Look needs an empty answer. Otherwise rfind(c.Look, 0) == 0 checks that
  // the answer begins with c.Look.
  for (const TCase& c : cases) {
    const std::string look = ForeignFileLook(c.Bytes);
    if (c.Look.empty())
      EXPECT_EQ(look, "") << c.Bytes;
    else
      EXPECT_EQ(look.rfind(c.Look, 0), 0u) << look;
  }
}

// UnreadableTextLook gets text that gave no rows, together with the Known flag. Empty or blank
// text gives "". With Known true, a complete OFX file without entries and a bare heading also give
// "", so a statement that has no rows is not called damaged. A cut or unreadable OFX, a web page,
// other XML and plain prose each get their own reason.
TEST(NotAStatement, TextThatGaveNoRowsSaysWhyOrStaysEmpty) {
  struct TCase {
    std::string Text;
    bool Known;
    std::string Look;
  } cases[] = {
      {"", false, ""},
      {" \r\n\r\n", false, ""},
      {"OFXHEADER:100\nDATA:OFXSGML\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>"
       "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2024",
       true, "it looks like an OFX statement, but it is damaged: it ends before"},
      {"<OFX><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>garbage<TRNAMT>x</STMTTRN></OFX>", true,
       "it looks like an OFX statement, but it is damaged: none of its transactions"},
      {"<OFX><BANKMSGSRSV1></BANKMSGSRSV1></OFX>", true, ""},  // a statement of no rows
      {"<!DOCTYPE html><html><body>Sign in</body></html>", false, "it looks like a web page"},
      {"<?xml version=\"1.0\"?><invoice/>", false, "it is an XML document, but no OFX"},
      {"Dear customer,\nyour statement is attached.\n", false, "it is plain text, but no line"},
      {"Date,Type,Description\n", true, ""},  // a known heading without rows
  };
  for (const TCase& c : cases) {
    const std::string look = UnreadableTextLook(c.Text, c.Known);
    if (c.Look.empty())
      EXPECT_EQ(look, "") << c.Text;
    else
      EXPECT_EQ(look.rfind(c.Look, 0), 0u) << look;
  }
}

// Each test gets its own folder under the temporary directory, named by the run's random seed.
// SetUp creates the folder and TearDown removes it with everything in it.
class NotAStatementFile : public ::testing::Test {
 protected:
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() /
      ("tf-not-a-statement-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  void SetUp() override { std::filesystem::create_directories(Folder); }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  // Binary mode keeps "\r\n" and NUL bytes exactly as given. The stream is a temporary, so it is
  // flushed and closed at the end of the statement, before the path is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = Folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

// The import's own check names the kind where "File seems to be empty" was
// said, and keeps that for a file with nothing in it.
TEST_F(NotAStatementFile, TheImportsCheckSaysWhatTheFileLooksLike) {
  // Every name ends in ".ofx" and each case is read with an OFX parser, so the refusal chosen
  // depends on the bytes, not on the name.
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Refusal;
  } cases[] = {
      {"chart.ofx", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"s,
       "This is not a bank statement Tallyfold can read: it looks like an image (PNG). Download "
       "the statement from your bank as CSV, OFX or QIF and import that file."},
      {"cut.ofx",
       "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
       "<BANKTRANLIST>\r\n<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>2026"s,
       "This is not a bank statement Tallyfold can read: it looks like an OFX statement, but it "
       "is damaged: it ends before its closing </OFX> tag, as a download cut short does. "
       "Download it again."},
      {"letter.ofx", "Dear customer,\r\nyour statement is attached.\r\n"s,
       "This is not a bank statement Tallyfold can read: it is plain text, but no line of it "
       "holds a date and an amount in a layout Tallyfold knows. If it is a CSV file from your "
       "bank, choose \"Other bank (CSV)\u2026\" to map its columns."},
      {"empty.ofx", ""s, kEmptyStatementMessage},
  };
  for (const TCase& c : cases) {
    TOFXParser parser;
    // LoadCheckedStatement returns the refusal text, or the empty-statement message for a file
    // with nothing in it.
    EXPECT_EQ(LoadCheckedStatement(parser, 5, Write(c.Name, c.Bytes)), c.Refusal) << c.Name;
  }
  // A CSV file that reads gets no message at all.
  EXPECT_EQ(ForeignFileMessage(Write("a.csv", "Date,Amount\n01/01/2024,1.00\n")), "");
}

}  // namespace
}  // namespace tf
