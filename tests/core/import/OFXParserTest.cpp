/*
 * Tests the OFX parser on the SGML form, where tags may stay unclosed, and on the XML form.
 * TagValue reads one element's value from a transaction block. LoadStatement and
 * LoadStatementBytes turn a file or text into TCSVLineData rows, and LeftOut counts entries
 * dropped for having no date or no amount. Each row's RawLine rebuilds date, name and amount as
 * the file wrote them, while Description is decoded. BankId joins the statement's BANKID and
 * ACCTID with the entry's FITID. One test drives FilterLine and AcceptText directly to show how
 * entries are gathered from lines, and the last test covers DecodeCharacterData.
 */
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "import/MarkupText.h"
#include "import/OFXParser.h"

namespace tf::test {
namespace {

// Values are trimmed and end at the next "<", which may be another tag or a comment. A CDATA
// section is the exception and stays whole. An empty or missing element gives "", and the tag name
// matches whatever its case.
TEST(OFXParser, TagValueInXmlAndSgmlForm) {
  struct Case {
    std::string block, name, expected;
  };
  const Case cases[] = {
      {"<STMTTRN><NAME> SHOP </NAME></STMTTRN>", "NAME", "SHOP"},
      {"<STMTTRN><NAME>SHOP<MEMO>x</STMTTRN>", "NAME", "SHOP"},
      {"<STMTTRN><NAME>SHOP   <!-- note --></STMTTRN>", "NAME", "SHOP"},
      {"<STMTTRN><MEMO></MEMO><NAME>SHOP</STMTTRN>", "MEMO", ""},
      {"<STMTTRN><TRNAMT>5</STMTTRN>", "NAME", ""},
      // A value ends at the next "<", wherever its closing tag stands.
      {"<STMTTRN><TRNAMT>-1.50<FITID>7<NAME>A</NAME></FITID></TRNAMT></STMTTRN>", "TRNAMT",
       "-1.50"},
      {"<STMTTRN><NAME>SHOP<!-- note --></NAME></STMTTRN>", "NAME", "SHOP"},
      // CDATA sections belong to the value, "<" and all.
      {"<STMTTRN><NAME> <![CDATA[A<B]]> </NAME></STMTTRN>", "NAME", "<![CDATA[A<B]]>"},
      {"<STMTTRN><name>lower</name></STMTTRN>", "NAME", "lower"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TOFXParser::TagValue(c.block, c.name), c.expected) << c.block;
}

TEST(OFXParser, SgmlFixture) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_sgml.ofx"));
  // 1,000.00 is no OFX amount (no thousand separators); the last element is
  // never closed.
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(parser.LeftOut.NoAmount, 1);
  EXPECT_EQ(parser.LeftOut.NoDate, 0);

  // The date is read from the start of DTPOSTED, while RawLine keeps the whole field, time and
  // zone included. An OFX entry carries no balance, so BalanceText stays empty.
  const TCSVLineData& shop = parser.Lines[0];
  EXPECT_EQ(shop.Date, EncodeDate(2008, 1, 31));
  EXPECT_EQ(shop.DateText, "31 Jan 2008");
  EXPECT_EQ(shop.Amount, Money("-12.5"));
  EXPECT_EQ(shop.AmountText, "-12.50");
  EXPECT_EQ(shop.Description, "SHOP");
  EXPECT_EQ(shop.RawLine, "20080131120000[5:EST],SHOP,-12.50");
  EXPECT_EQ(shop.BalanceText, "");

  const TCSVLineData& fees = parser.Lines[1];
  EXPECT_EQ(fees.Date, EncodeDate(2008, 2, 29));
  // Amounts keep all their digits: -0.015 is not rounded to cents.
  EXPECT_EQ(fees.Amount, Money("-0.015"));  // the comment after it is no part of it
  EXPECT_EQ(fees.Description, "Fees & charges");
  // The key keeps "&amp;" as written, while Description holds the decoded "&".
  EXPECT_EQ(fees.RawLine, "20080229,Fees &amp; charges,-0.015");
}

TEST(OFXParser, ACommaIsADecimalSeparatorInAmounts) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_decimal_comma.ofx"));
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_EQ(parser.Lines[0].Amount, Money("-200"));
  EXPECT_EQ(parser.Lines[1].Amount, Money("1500.5"));
  EXPECT_EQ(parser.Lines[2].Amount, Money("-12.34"));
  // The key keeps the amount as the bank wrote it.
  EXPECT_EQ(parser.Lines[0].RawLine, "20240305,MIETE MAERZ,-200,00");
  // -1.234,56 has a thousand separator: refused, never read as 0.
  EXPECT_EQ(parser.LeftOut.NoAmount, 1);
  EXPECT_EQ(parser.LeftOut.NoDate, 0);
}

// Entries close their elements only at the end of the parent, and none of the closing tags may end
// up in a value.
TEST(OFXParser, ClosingTagsAtTheEndOfTheParentEndNoValue) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_closing_at_end.ofx"));
  ASSERT_EQ(parser.Lines.size(), 2u);
  const TCSVLineData& shop = parser.Lines[0];
  EXPECT_EQ(shop.Date, EncodeDate(2023, 1, 5));
  EXPECT_EQ(shop.Amount, Money("-143.94"));
  EXPECT_EQ(shop.Description, "CARD PURCHASE");
  EXPECT_EQ(shop.RawLine, "20230105120000,CARD PURCHASE,-143.94");
  EXPECT_EQ(parser.Lines[1].Amount, Money("2500"));
  EXPECT_EQ(parser.Lines[1].Description, "SALARY");
  EXPECT_EQ(parser.LeftOut.Total(), 0);
}

// For each fixture: the descriptions kept, and how many entries were dropped for want of a date or
// an amount.
TEST(OFXParser, EntriesWithoutADateOrAnAmountAreLeftOutAndCounted) {
  struct Case {
    const char* fixture;
    std::vector<std::string> kept;
    int noDate, noAmount;
  };
  const Case cases[] = {
      {"ofx_empty_entry.ofx", {"FUEL"}, 1, 0},
      {"ofx_undated_entries.ofx", {"KEPT"}, 4, 2},
  };
  for (const Case& c : cases) {
    TOFXParser parser;
    parser.LoadStatement(Fixture(c.fixture));
    std::vector<std::string> kept;
    for (const TCSVLineData& row : parser.Lines) kept.push_back(row.Description);
    EXPECT_EQ(kept, c.kept) << c.fixture;
    EXPECT_EQ(parser.LeftOut.NoDate, c.noDate) << c.fixture;
    EXPECT_EQ(parser.LeftOut.NoAmount, c.noAmount) << c.fixture;
  }
}

TEST(OFXParser, EveryElementOfAOneLineStatementIsARow) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_one_line.ofx"));
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_EQ(parser.Lines[0].Date, EncodeDate(2008, 1, 5));
  EXPECT_EQ(parser.Lines[0].Amount, Money("-5"));
  EXPECT_EQ(parser.Lines[1].Description, "SECOND");
  EXPECT_EQ(parser.Lines[1].Date, EncodeDate(2008, 1, 6));
  EXPECT_EQ(parser.Lines[1].Amount, Money("7.25"));
  EXPECT_EQ(parser.Lines[2].Description, "THIRD");
  EXPECT_EQ(parser.Lines[2].RawLine, "20080107,THIRD,-1");
  // No unfinished block is left over once the whole file is read.
  EXPECT_TRUE(parser.PendingBlock.empty());
}

// Each reference is decoded once, so "&amp;lt;" becomes "&lt;". A bare "&" and an unknown name
// such as "&bogus;" are kept as written. RawLine keeps the text undecoded.
TEST(OFXParser, EntitiesAreDecodedOnlyInTheDescription) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_one_line.ofx"));
  ASSERT_FALSE(parser.Lines.empty());
  const std::string raw =
      "A &amp; B &#38; C &#x26; D &lt;E&gt; &quot;F&quot; &apos;G&apos; &amp;lt; H & I &bogus;";
  EXPECT_EQ(parser.Lines[0].Description, "A & B & C & D <E> \"F\" 'G' &lt; H & I &bogus;");
  EXPECT_EQ(parser.Lines[0].RawLine, "20080105," + raw + ",-5.00");
}

// The date loses its hyphens before reading. CDATA content is kept literally, while the "&amp;"
// outside it is decoded. FromRaw(1158331) is 115.8331 at the four decimal places the amounts are
// stored with.
TEST(OFXParser, XmlFixtureWithCdataAndEmptyMemo) {
  TOFXParser parser;
  parser.LoadStatement(Fixture("ofx_xml.ofx"));
  ASSERT_EQ(parser.Lines.size(), 2u);
  const TCSVLineData& cdata = parser.Lines[0];
  EXPECT_EQ(cdata.Date, EncodeDate(2008, 1, 31));  // hyphens of 2008-01-31 removed
  EXPECT_EQ(cdata.Description, "ALDI & <SONS> & co");
  EXPECT_EQ(cdata.RawLine, "20080131,<![CDATA[ALDI & <SONS>]]> &amp; co,-16.85");
  const TCSVLineData& named = parser.Lines[1];
  EXPECT_EQ(named.Description, "Café Müller");
  EXPECT_EQ(named.Amount, TCurrency::FromRaw(1158331));
}

// Elements broken over lines in odd places, as fed line by line.
TEST(OFXParser, CollectsElementsAcrossAndWithinLines) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> descriptions;
  };
  // Case by case: an entry split over two lines is completed. A new <STMTTRN> before the open one
  // closes drops the open one. Text outside any entry gives nothing, and an entry never closed by
  // the end gives no row.
  const Case cases[] = {
      {{"<STMTTRN><NAME>A", "</STMTTRN><STMTTRN><NAME>B</STMTTRN>"}, {"A", "B"}},
      {{"<STMTTRN><NAME>LOST", "<STMTTRN><NAME>KEPT", "</STMTTRN>"}, {"KEPT"}},
      {{"<STMTTRN><NAME>LOST<STMTTRN><NAME>KEPT</STMTTRN>"}, {"KEPT"}},
      {{"</STMTTRN>", "<NAME>OUTSIDE"}, {}},
      {{"<STMTTRN><NAME>OPEN"}, {}},
  };
  for (const Case& c : cases) {
    // Copies the reading loop: each line goes through FilterLine to AcceptText. Then FilterLine is
    // called with an empty line until it returns nothing, and each piece it returns is accepted,
    // so a line holding several entries gives each in turn.
    struct Feeder : TOFXParser {
      void Feed(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
          AcceptText(FilterLine(lines[i], static_cast<int>(i)));
          for (std::string more = FilterLine("", 0); !more.empty(); more = FilterLine("", 0)) {
            AcceptText(more);
          }
        }
      }
    } parser;
    parser.Feed(c.lines);
    std::vector<std::string> got;
    for (const TCSVLineData& row : parser.Lines) got.push_back(row.Description);
    EXPECT_EQ(got, c.descriptions) << c.lines.front();
  }
}

// Each entry's bank ID is its FITID after the BANKID and ACCTID of the
// statement it stands in, wherever the file breaks its lines.
TEST(OFXParser, EntriesCarryTheirFitIdWithTheirStatementsAccount) {
  // The FITID " 201 " is trimmed before joining. The card statement has no BANKID, so its IDs
  // begin with "/". The BANKACCTTO inside an entry does not change the account the later entries
  // are joined with.
  const std::string bank =
      "<STMTRS><BANKACCTFROM><BANKID>250655</BANKID>\n<ACCTID>62012345678</ACCTID>"
      "</BANKACCTFROM><BANKTRANLIST>\n"
      "<STMTTRN><DTPOSTED>20261201<TRNAMT>-80<FITID> 201 </FITID><NAME>A</STMTTRN>"
      "</BANKTRANLIST></STMTRS>";
  // A card statement after it: no bank ID, the other entry's BANKACCTTO is
  // inside its element and names nothing.
  const std::string card =
      "<CCSTMTRS><CCACCTFROM><ACCTID>4111</ACCTID></CCACCTFROM><BANKTRANLIST>"
      "<STMTTRN><DTPOSTED>20261202<TRNAMT>-5<FITID>201<NAME>B"
      "<BANKACCTTO><BANKID>1<ACCTID>2</BANKACCTTO></STMTTRN>"
      "<STMTTRN><DTPOSTED>20261203<TRNAMT>-6<FITID>202<NAME>C</STMTTRN>";
  const std::pair<std::string, std::string> layouts[] = {
      {"several lines", bank + "\n" + card},
      {"one line", bank + card},
  };
  // Both layouts must give the same rows and IDs, whether the statements are split over lines or
  // run together on one.
  for (const auto& [name, text] : layouts) {
    TOFXParser parser;
    parser.LoadStatementBytes(text);
    ASSERT_EQ(parser.Lines.size(), 3u) << name;
    EXPECT_EQ(parser.Lines[0].BankId, "250655/62012345678/201") << name;
    EXPECT_EQ(parser.Lines[1].BankId, "/4111/201") << name;
    EXPECT_EQ(parser.Lines[2].BankId, "/4111/202") << name;
    // The statement line stays the key earlier versions compare.
    EXPECT_EQ(parser.Lines[0].RawLine, "20261201,A,-80") << name;
  }
}

// A bank that gives no real IDs: none of its entries is known by one.
TEST(OFXParser, IdsOfZerosOrGivenTwiceIdentifyNoEntry) {
  // Entries 0 to 3 get no BankId: A's FITID is all zeros, B and C both give 55, so both lose it,
  // and D gives none. Only E, with the unique 56, is joined with the ACCTID 1 and an empty BANKID,
  // as "/1/56".
  TOFXParser parser;
  parser.LoadStatementBytes(
      "<ACCTID>1<STMTTRN><DTPOSTED>20261201<TRNAMT>-1<FITID>0000000<NAME>A</STMTTRN>"
      "<STMTTRN><DTPOSTED>20261201<TRNAMT>-2<FITID>55<NAME>B</STMTTRN>"
      "<STMTTRN><DTPOSTED>20261202<TRNAMT>-3<FITID>55<NAME>C</STMTTRN>"
      "<STMTTRN><DTPOSTED>20261202<TRNAMT>-4<NAME>D</STMTTRN>"
      "<STMTTRN><DTPOSTED>20261203<TRNAMT>-5<FITID>56<NAME>E</STMTTRN>");
  ASSERT_EQ(parser.Lines.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(parser.Lines[i].BankId, "") << i;
  EXPECT_EQ(parser.Lines[4].BankId, "/1/56");
}

// A reference of 0, a surrogate, a code point above the Unicode range, and empty "&#;" or "&#x;"
// stay as written. Valid numeric references come out as UTF-8 bytes. A CDATA section loses its
// markers but is not decoded, and an unclosed one is kept whole.
TEST(MarkupText, DecodesEachReferenceOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"S&amp;G", "S&G"},
      {"&amp;amp;", "&amp;"},
      {"&#233;t&#xE9;", "\xC3\xA9t\xC3\xA9"},
      {"&#0; &#xD800; &#x110000; &#; &#x;", "&#0; &#xD800; &#x110000; &#; &#x;"},
      {"A & B", "A & B"},
      {"<![CDATA[&amp;]]>&amp;", "&amp;&"},
      {"<![CDATA[open", "<![CDATA[open"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DecodeCharacterData(text), expected) << text;
}

}  // namespace
}  // namespace tf::test
