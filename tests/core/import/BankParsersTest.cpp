/*
 * Tests the built-in statement layouts. Each parser reads one line into a TCSVLineData through
 * ParseLine. LoadStatement (from a fixture path) or LoadLines skips the layout's heading lines,
 * keeps the readable rows in Lines and counts the dropped ones in LeftOut by reason.
 * CreateStatementParser builds a parser from a format number, so the last test drives every layout
 * through the same list of good and bad lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ImportTestSupport.h"
#include "import/FNBAdvancedCSVParser.h"
#include "import/FNBCSVParser.h"
#include "import/NedbankCheckingParser.h"
#include "import/StandardCSVParser.h"
#include "import/StatementFormats.h"

namespace tf::test {
namespace {

// field is the date column as written, date the expected TDateTime (0 when it cannot be read), and
// text the DateText the row keeps.
struct DateCase {
  std::string field;
  TDateTime date;
  std::string text;
};

TEST(NedbankCheckingParser, DatesWithoutSeparators) {
  // The month is three letters in either case and a one-digit day is padded in DateText. A slash
  // form or an impossible day gives date 0, with DateText left as written.
  const DateCase cases[] = {
      {"1Jan2008", EncodeDate(2008, 1, 1), "01 Jan 2008"},
      {"01Jan2008", EncodeDate(2008, 1, 1), "01 Jan 2008"},
      {"31dec2007", EncodeDate(2007, 12, 31), "31 Dec 2007"},
      {"01/01/2008", 0, "01/01/2008"},
      {"31Feb2008", 0, "31Feb2008"},
  };
  for (const DateCase& c : cases) {
    TNedbankCheckingParser parser;
    TCSVLineData row;
    // Columns: date, description, amount, balance, a final column. The amount is read even when
    // the date fails, so every case still expects -1.00.
    parser.ParseLine(c.field + ",SHOP,-1.00,99.00,X", row);
    EXPECT_EQ(row.Date, c.date) << c.field;
    EXPECT_EQ(row.DateText, c.text) << c.field;
    EXPECT_EQ(row.Amount, Money("-1")) << c.field;
  }
}

TEST(NedbankCheckingParser, FixtureSkipsFourHeadingLinesAndTheFinalColumn) {
  TNedbankCheckingParser parser;
  parser.LoadStatement(Fixture("nedbank.csv"));
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(parser.Lines[0].Description, "OPENING DEPOSIT");
  EXPECT_EQ(parser.Lines[0].Amount, Money("1000"));
  EXPECT_EQ(parser.Lines[0].Balance, Money("1000"));
  EXPECT_EQ(parser.Lines[1].Description, "CARD, SHOP");
  EXPECT_EQ(parser.Lines[1].Amount, Money("-25.5"));
  EXPECT_EQ(parser.Lines[1].Balance, Money("974.5"));
  // The comma inside "CARD, SHOP" stays in the description, and RawLine keeps the line exactly as
  // read.
  EXPECT_EQ(parser.Lines[1].RawLine, "01Jan2008,CARD, SHOP,-25.50,974.50,X");
  EXPECT_EQ(parser.LeftOut.NoDate, 1);  // 01/01/2008
  EXPECT_EQ(parser.LeftOut.NoAmount, 0);
}

TEST(FNBCSVParser, DatesWithSlashes) {
  const DateCase cases[] = {
      {"2008/01/31", EncodeDate(2008, 1, 31), "31 Jan 2008"},
      {"2008-01-31", 0, "2008-01-31"},  // ten characters, but hyphens are not removed
      {"20080131", 0, "20080131"},      // only the ten-character form is read
      {"2008/13/01", 0, "20081301"},
  };
  for (const DateCase& c : cases) {
    TFNBCSVParser parser;
    TCSVLineData row;
    // This layout puts the amount and balance before the description.
    parser.ParseLine(c.field + ",-20.00,80.00,SHOP", row);
    EXPECT_EQ(row.Date, c.date) << c.field;
    EXPECT_EQ(row.DateText, c.text) << c.field;
  }
}

TEST(FNBCSVParser, FixtureSkipsSevenHeadingLinesAndKeepsCommasInTheDescription) {
  TFNBCSVParser parser;
  parser.LoadStatement(Fixture("fnb.csv"));
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].Date, EncodeDate(2008, 1, 31));
  EXPECT_EQ(parser.Lines[0].Amount, Money("-20"));
  EXPECT_EQ(parser.Lines[0].Balance, Money("80"));
  EXPECT_EQ(parser.Lines[0].Description, "POS PURCHASE, CAPE TOWN");
  EXPECT_EQ(parser.LeftOut.NoDate, 1);  // 2008-01-31
  EXPECT_EQ(parser.LeftOut.NoAmount, 0);
}

TEST(StandardCSVParser, NumericDescriptionTakesTheReference) {
  struct Case {
    std::string reference, description, expected;
  };
  // An all-digit description gets the reference in front, with the digits in brackets. Quotes and
  // outer spaces are trimmed and double spaces inside are closed up. An empty reference leaves the
  // digits alone, and "0" stays as it is.
  const Case cases[] = {
      {"ACME PAYMENT", "000123", "ACME PAYMENT (000123)"},
      {"\" ACME \"", "\"000123\"", "ACME (000123)"},
      {"ACME PAYMENT", "SALARY", "SALARY"},
      {"", "000123", "000123"},
      {"ACME", "0", "0"},
      {"ACME", "\"SALARY  NOW\"", "SALARY NOW"},
  };
  for (const Case& c : cases) {
    TStandardCSVParser parser;
    TCSVLineData row;
    parser.ParseLine("HIST,20080131,01,-1.00," + c.reference + "," + c.description, row);
    EXPECT_EQ(row.Description, c.expected) << c.description;
    EXPECT_EQ(row.Balance, TCurrency{});
  }
}

TEST(StandardCSVParser, FixtureDropsHeadingsAndTheClosingLine) {
  TStandardCSVParser parser;
  parser.LoadStatement(Fixture("standard.csv"));
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(parser.Lines[0].Date, EncodeDate(2008, 1, 31));
  EXPECT_EQ(parser.Lines[0].Description, "ACME PAYMENT (000123)");
  EXPECT_EQ(parser.Lines[0].Amount, Money("-150"));
  EXPECT_EQ(parser.Lines[1].Description, "SALARY ADVANCE");
  EXPECT_EQ(parser.LeftOut.NoDate, 1);  // 2008/2/3 is eight characters, 200823 no date
  EXPECT_EQ(parser.LeftOut.NoAmount, 0);
}

// The closing line goes by its place, so one that reads as no entry is not
// counted, and a real last entry never takes its place.
TEST(StandardCSVParser, ClosingLineIsDroppedWhateverItHolds) {
  const std::vector<std::string> heading = {"Standard Bank", "Account", "Statement",
                                            "Type,Date,Code,Amount,Reference,Description"};
  const std::string entry = "HIST,20080131,01,-1.00,REF,SHOP";
  struct Case {
    std::vector<std::string> rest;
    std::size_t rows;
  };
  // Trailing blank lines are not taken as the closing line. A lone entry is itself dropped as the
  // closing line, so it gives no rows.
  const Case cases[] = {
      {{entry, entry, "CLOSE,,,,,"}, 2},
      {{entry, entry, "CLOSE,20080229,99,774.75,,CLOSING BALANCE", "", "  "}, 2},
      {{entry}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = heading;
    lines.insert(lines.end(), c.rest.begin(), c.rest.end());
    TStandardCSVParser parser;
    parser.LoadLines(lines);
    EXPECT_EQ(parser.Lines.size(), c.rows) << c.rest.size();
    // The dropped closing line is never counted in LeftOut, even "CLOSE,,,,," with no date or
    // amount.
    EXPECT_EQ(parser.LeftOut.Total(), 0) << c.rest.size();
  }
}

TEST(FNBAdvancedCSVParser, FixtureReadsFixedColumnsAfterEightHeadingLines) {
  TFNBAdvancedCSVParser parser;
  parser.LoadStatement(Fixture("fnb_advanced.csv"));
  ASSERT_EQ(parser.Lines.size(), 1u);
  const TCSVLineData& first = parser.Lines[0];
  EXPECT_EQ(first.Date, EncodeDate(2008, 1, 31));
  EXPECT_EQ(first.DateText, "31 Jan 2008");
  EXPECT_EQ(first.Description, "GROCER A");
  EXPECT_EQ(first.Amount, Money("-98.91"));
  EXPECT_EQ(first.BalanceText, "");
  // The date column's trailing space is trimmed, the double space in the description is closed up,
  // and the columns after the amount are ignored. BalanceText stays empty.
  EXPECT_EQ(first.RawLine, "20080131 ,POS,GROCER  A,123,X,-98.91,extra,columns");
  EXPECT_EQ(parser.LeftOut.NoDate, 1);  // 31/01/08 gives 310108, not yyyymmdd
  EXPECT_EQ(parser.LeftOut.NoAmount, 0);
}

// How each layout writes a statement line, with its date forms.
struct TLayoutForm {
  // The number handed to CreateStatementParser.
  int Format;
  // Lines skipped before the first row, filled here with "Heading".
  int HeadingLines;
  const char* Leap;        // 29 Feb 2024 as the layout writes it
  const char* Impossible;  // 31 Feb 2024
  const char* Unreadable;  // a form the layout does not read
  // Builds one line of the layout from a date text and an amount text.
  std::function<std::string(const std::string& date, const std::string& amount)> Line;
};

// Each layout's own heading count and column order, matching the fixtures read in the tests above.
const TLayoutForm kLayouts[] = {
    {1, 1, "20240229", "20240231", "2024-02-29",
     [](const std::string& d, const std::string& a) { return d + ",SHOP," + a + ",100.00"; }},
    {2, 4, "29Feb2024", "31Feb2024", "29/02/2024",
     [](const std::string& d, const std::string& a) { return d + ",SHOP," + a + ",100.00,X"; }},
    {3, 7, "2024/02/29", "2024/02/31", "2024-02-29",
     [](const std::string& d, const std::string& a) { return d + "," + a + ",100.00,SHOP"; }},
    {4, 4, "20240229", "20240231", "29/02/24",
     [](const std::string& d, const std::string& a) {
       return "HIST," + d + ",01," + a + ",R,SHOP";
     }},
    {6, 8, "20240229", "20240231", "29/02/24",
     [](const std::string& d, const std::string& a) { return d + ",POS,SHOP,1,X," + a; }},
    {7, 1, "29 Feb 2024", "31 Feb 2024", "2024-02-29",
     [](const std::string& d, const std::string& a) {
       return "\"" + d + "\",\"Expense\",\"SHOP\",\"\",\"\",\"" + a + "\",\"100\"";
     }},
};

// Amounts no layout may read as a number: beyond the range money holds, not
// finite, or no number at all.
const char* const kNoAmounts[] = {
    "1e300",
    "12345678901234567890",
    "922337203685477.5808",
    "-922337203685477.5809",
    "nan",
    "inf",
    "-inf",
    "12.00 CR",
    "",
    " ",
};

// Every built-in layout keeps only rows with a valid date and amount and
// counts the others by reason; a genuine zero stays a row.
TEST(BankParsers, EveryLayoutLeavesOutRowsWithoutAValidDateOrAmount) {
  // Each layout gets the same list of lines. Three rows must survive: the leap day, the range's
  // top and a zero amount.
  for (const TLayoutForm& layout : kLayouts) {
    std::vector<std::string> lines(layout.HeadingLines, "Heading");
    lines.push_back(layout.Line(layout.Leap, "-12.34"));
    lines.push_back(layout.Line(layout.Impossible, "-1.00"));
    lines.push_back(layout.Line(layout.Unreadable, "-1.00"));
    lines.push_back(layout.Line("", "-1.00"));
    lines.push_back(layout.Line(layout.Impossible, "nan"));  // the date is named first
    for (const char* amount : kNoAmounts) lines.push_back(layout.Line(layout.Leap, amount));
    lines.push_back(layout.Line(layout.Leap, "922337203685477.5807"));
    lines.push_back(layout.Line(layout.Leap, "0.00"));
    // This layout drops its last line by place, so a closing line is added to keep the final real
    // row.
    if (layout.Format == 4) lines.push_back("CLOSE,20240229,99,0,,CLOSING BALANCE");

    // The caller owns the parser through the unique_ptr and reaches it only through the TCSVParser
    // base.
    const std::unique_ptr<TCSVParser> parser = CreateStatementParser(layout.Format);
    parser->LoadLines(lines);
    const std::vector<TCSVLineData>& rows = parser->Lines;
    ASSERT_EQ(rows.size(), 3u) << "format " << layout.Format;
    for (const TCSVLineData& row : rows) EXPECT_EQ(row.Date, EncodeDate(2024, 2, 29));
    EXPECT_EQ(rows[0].Amount, Money("-12.34")) << "format " << layout.Format;
    EXPECT_EQ(rows[1].Amount, TCurrency::FromRaw(INT64_MAX)) << "format " << layout.Format;
    EXPECT_EQ(rows[2].Amount, TCurrency{}) << "format " << layout.Format;
    // Four rows lack a date: the impossible, unreadable and empty dates, plus the impossible date
    // carrying "nan".
    EXPECT_EQ(parser->LeftOut.NoDate, 4) << "format " << layout.Format;
    // One per entry of kNoAmounts, ten in all. This holds for whitespace and "12.00 CR" just as
    // for the overflowing and non-finite values.
    EXPECT_EQ(parser->LeftOut.NoAmount, static_cast<int>(std::size(kNoAmounts)))
        << "format " << layout.Format;
  }
}

}  // namespace
}  // namespace tf::test
