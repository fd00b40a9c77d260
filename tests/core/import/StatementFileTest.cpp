#include <gtest/gtest.h>

#include <string>

#include "ImportTestSupport.h"
#include "import/ABSACSVParser.h"
#include "import/OFXParser.h"
#include "import/StatementFile.h"
#include "import/TextEncoding.h"

namespace tf::test {
namespace {

TEST(StatementFile, SplitsAtLineFeedAndCarriageReturnLineFeed) {
  using Lines = std::vector<std::string>;
  const std::pair<std::string, Lines> cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}, {"\n", {""}}, {"", {}},
      {"a\rb\r\n", {"a\rb"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(SplitStatementLines(text), expected);
    // Line by line, as a statement is read without holding a list of lines.
    Lines seen;
    ForEachStatementLine(text, [&seen](std::string_view line) { seen.emplace_back(line); });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(StatementLineCount(text), expected.size()) << text;
  }
}

TEST(StatementFile, EncodingIsSettledForTheWholeFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "caf\xC3\xA9"},                                             // BOM dropped
      {"caf\xE9 \x80 \x81", "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81"},  // Windows-1252
      {"\xC3\xA9 then \xE9", "\xC3\x83\xC2\xA9 then \xC3\xA9"},    // one stray byte decides
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},            // a surrogate is no UTF-8
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(StatementBytesToUtf8(bytes), expected);
    // The form without a copy gives the same text, and views the statement's
    // own bytes where they are UTF-8 already.
    std::string converted;
    const std::string_view text = StatementBytesAsUtf8(bytes, converted);
    EXPECT_EQ(text, expected);
    const bool inPlace = text.data() >= bytes.data() && text.data() <= bytes.data() + bytes.size();
    EXPECT_EQ(inPlace, converted.empty()) << bytes;
    EXPECT_EQ(StatementBytesToText(bytes, "in memory"), expected);
  }
}

// Some Windows programs write UTF-16: with its byte-order mark either way
// round, or without one; a lone surrogate or a last odd byte is U+FFFD.
TEST(StatementFile, Utf16IsReadAsItsText) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"\xFF\xFE"
       "c\0a\0f\0\xE9\0\n\0"s,
       "caf\xC3\xA9\n"},
      {"\xFE\xFF"
       "\0c\0a\0f\0\xE9\0\n"s,
       "caf\xC3\xA9\n"},
      {"D\0a\0t\0e\0,\0A\0"s, "Date,A"},  // no mark
      {"\xFF\xFE"
       "\x3D\xD8\x00\xDE"s,
       "\xF0\x9F\x98\x80"},  // a pair
      {"\xFF\xFE"
       "\x3D\xD8"
       "a\0"s,
       "\xEF\xBF\xBD"
       "a"},  // lone surrogate
      {"\xFF\xFE"
       "a\0b"s,
       "a\xEF\xBF\xBD"},  // odd byte
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(StatementBytesToUtf8(bytes), expected);
    EXPECT_EQ(StatementBytesToText(bytes, "in memory"), expected);
  }
}

// Every kind of statement reads the same in UTF-16 as in UTF-8.
TEST(StatementFile, Utf16StatementsOfEveryKindAreRead) {
  const auto utf16 = [](std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
  };
  TABSACSVParser csv;
  csv.LoadStatementBytes(utf16("Date,Description,Amount,Balance\r\n20080131,SHOP,-1.00,9.00\r\n"));
  ASSERT_EQ(csv.Lines.size(), 1u);
  EXPECT_EQ(csv.Lines[0].Description, "SHOP");
  TOFXParser ofx;
  ofx.LoadStatementBytes(
      utf16("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST><STMTTRN><TRNTYPE>POS"
            "<DTPOSTED>20080105<TRNAMT>-12.50<FITID>1<NAME>BAKERY</STMTTRN></BANKTRANLIST>"
            "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>"));
  ASSERT_EQ(ofx.Lines.size(), 1u);
  EXPECT_EQ(ofx.Lines[0].Amount, Money("-12.5"));
}

// A layout reads a statement line by line; the rows, the entries left out
// and the line numbers behind them are those of the list of its lines.
TEST(StatementFile, ReadingLineByLineGivesTheRowsOfTheLines) {
  const std::string text =
      "Date,Description,Amount,Balance\r\n20080131,SHOP,-1.00,9.00\n\n"
      "20240231,NO SUCH DAY,-2.00,7.00\r\n20080201,PAY,5.00,12.00";
  TABSACSVParser byLine, byList;
  byLine.LoadText(text);
  byList.LoadLines(SplitStatementLines(text));
  ASSERT_EQ(byLine.Lines.size(), 2u);
  ASSERT_EQ(byList.Lines.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(byLine.Lines[i].RawLine, byList.Lines[i].RawLine);
    EXPECT_EQ(byLine.Lines[i].Amount, byList.Lines[i].Amount);
  }
  EXPECT_EQ(byLine.LeftOut.NoDate, 1);
  EXPECT_EQ(byList.LeftOut.NoDate, 1);
}

TEST(StatementFile, Windows1252StatementsKeepTheirAccents) {
  TABSACSVParser csv;
  csv.LoadStatement(Fixture("absa_windows1252.csv"));
  ASSERT_EQ(csv.Lines.size(), 1u);
  EXPECT_EQ(csv.Lines[0].Description, "CAF\xC3\x89 M\xC3\x9CLLER \xE2\x82\xAC 5");
  EXPECT_TRUE(IsValidUtf8(csv.Lines[0].RawLine));

  TOFXParser ofx;
  ofx.LoadStatement(Fixture("ofx_windows1252.ofx"));
  ASSERT_EQ(ofx.Lines.size(), 1u);
  EXPECT_EQ(ofx.Lines[0].Description,
            "Caf\xC3\xA9 \xC2\xAB"
            "cr\xC3\xA8me\xC2\xBB");
}

TEST(StatementFile, ByteOrderMarkIsNotPartOfTheHeading) {
  TABSACSVParser parser;
  parser.LoadStatement(Fixture("absa_utf8_bom.csv"));
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].Description, "CAF\xC3\x89");
  EXPECT_EQ(parser.Lines[0].RawLine.View().substr(0, 8), "20080131");
}

}  // namespace
}  // namespace tf::test
