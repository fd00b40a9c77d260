/*
 * Tests the CSV parser's field helpers and its generic layout of date, description, amount and
 * balance. It covers cutting the first or last comma field off a line, collapsing runs of blanks,
 * taking text between two tags, converting amounts and eight-digit dates, and loading a fixture
 * file. Line-level tests call static helpers or ParseLine on a fresh TCSVLineData. Load tests call
 * LoadStatement and then inspect Lines and the LeftOut counters. One test changes the process-wide
 * SystemNumberFormat, parses while the change is in place, and puts the saved format back before
 * checking.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportTestSupport.h"
#include "base/SystemNumberFormat.h"
#include "import/ABSACSVParser.h"
#include "import/CSVParser.h"
#include "import/StatementFileError.h"

namespace tf::test {
namespace {

// Expected results of cutting one line from each end; the "rest" strings are what stays in the
// line after the cut, with the separating comma gone.
struct CutCase {
  std::string line;
  std::string first, restAfterFirst;
  std::string last, restAfterLast;
};

TEST(CSVParserFields, TakeFirstAndLastFieldCutAtCommasOnly) {
  // The cut is always at the nearest comma, so "a," gives a first field of "a" with nothing left,
  // and a last field of "" leaving "a". Inside quotes the first comma still splits, as the last
  // case shows.
  const CutCase cases[] = {
      {"a,b,c", "a", "b,c", "c", "a,b"},
      {"abc", "abc", "", "abc", ""},
      {"", "", "", "", ""},
      {",", "", "", "", ""},
      {"a,", "a", "", "", "a"},
      {"\"x,y\",z", "\"x", "y\",z", "z", "\"x,y\""},  // quotes mean nothing
  };
  for (const CutCase& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(TCSVParser::TakeFirstField(line), c.first) << c.line;
    EXPECT_EQ(line, c.restAfterFirst) << c.line;
    // TakeFirstField shortened the line, so it is reset before cutting from the other end.
    line = c.line;
    EXPECT_EQ(TCSVParser::TakeLastField(line), c.last) << c.line;
    EXPECT_EQ(line, c.restAfterLast) << c.line;
  }
}

// Once the only field is taken the line is empty, and further cuts from either end return ""
// instead of failing.
TEST(CSVParserFields, CuttingAUsedUpLineGivesEmptyFields) {
  std::string line = "only";
  EXPECT_EQ(TCSVParser::TakeFirstField(line), "only");
  EXPECT_EQ(TCSVParser::TakeFirstField(line), "");
  EXPECT_EQ(TCSVParser::TakeLastField(line), "");
}

// Only runs of spaces shrink to one space, and leading and trailing runs are shortened, not
// trimmed. Runs of tabs are left as they are.
TEST(CSVParserFields, CollapseBlanksKeepsOneOfEachRun) {
  const std::pair<std::string, std::string> cases[] = {
      {"PAYMENT TO  J   SMITH", "PAYMENT TO J SMITH"},
      {"  lead and trail  ", " lead and trail "},
      {"no runs", "no runs"},
      {"", ""},
      {"tab\t\tstays", "tab\t\tstays"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TCSVParser::CollapseBlanks(text), expected);
}

// Tags match whatever their case, and a missing start or end tag gives "". The end tag is looked
// for after the first start tag, so "<A>x<A>y<" gives "x".
TEST(CSVParserFields, ExtractBetweenIgnoresCaseAndNeedsBothTags) {
  struct Case {
    std::string text, start, end, expected;
  };
  const Case cases[] = {
      {"<NAME>Shop</NAME>", "<NAME>", "</NAME>", "Shop"},
      {"<name>Shop</Name>", "<NAME>", "</NAME>", "Shop"},
      {"<NAME>Shop", "<NAME>", "</NAME>", ""},
      {"Shop</NAME>", "<NAME>", "</NAME>", ""},
      {"<NAME><MEMO>x", "<NAME>", "<", ""},
      {"<A>x<A>y<", "<A>", "<", "x"},
      {"<A></A>", "<A>", "</A>", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TCSVParser::ExtractBetween(c.text, c.start, c.end), c.expected) << c.text;
  }
}

// The amount conversion seen through the generic layout's amount column.
TEST(CSVParserAmounts, ConvertsPlainDecimalsExactly) {
  // raw is TCurrency's stored value, which the cases show to be four decimal places: "-150.00"
  // gives -1500000. "0.00015" is 1.5 ten-thousandths, which rounds to the even 2, while "0.00005"
  // rounds to 0. Text that does not convert leaves Amount at 0 and AmountText as found.
  struct Case {
    std::string field;
    std::int64_t raw;
    std::string text;
  };
  const Case cases[] = {
      {"-150.00", -1500000, "-150.00"},
      {" 1234567.891 ", 12345678910, "1,234,567.89"},
      {"0.00005", 0, "0.00"},  // half a ten-thousandth rounds to even
      {"0.00015", 2, "0.00"},
      {"1e3", 10000000, "1,000.00"},
      {"+.5", 5000, "0.50"},
      {"1 234.56", 0, "1 234.56"},  // not a number: left as found
      {"R12.00", 0, "R12.00"},
      {"", 0, ""},
      {"-9999999.9999", 0, "-9999999.9999"},  // the exporters' "failed" marker
      {"99999999999999999999", 0, "99999999999999999999"},
  };
  for (const Case& c : cases) {
    // A fresh parser and row for each case, so nothing read from one case carries into the next.
    TABSACSVParser parser;
    TCSVLineData row;
    // The field under test stands third, where the generic layout reads the amount, with a balance
    // of 0 after it.
    parser.ParseLine("20080131,X," + c.field + ",0", row);
    EXPECT_EQ(row.Amount, TCurrency::FromRaw(c.raw)) << c.field;
    EXPECT_EQ(row.AmountText, c.text) << c.field;
  }
}

TEST(CSVParserAmounts, DisplayTextUsesTheSystemSeparators) {
  // The saved format is put back straight after ParseLine and before any check, so later tests see
  // it whatever these checks report.
  TSystemNumberFormat saved = SystemNumberFormat();
  SystemNumberFormat().ThousandSeparator = ".";
  SystemNumberFormat().DecimalSeparator = ",";
  TABSACSVParser parser;
  TCSVLineData row;
  parser.ParseLine("20080131,X,-1234.5,1234567.25", row);
  SystemNumberFormat() = saved;
  // -1234.5 is shown with two decimals and grouped thousands in the swapped separators.
  EXPECT_EQ(row.AmountText, "-1.234,50");
  EXPECT_EQ(row.BalanceText, "1.234.567,25");
}

TEST(CSVParserGenericLayout, ReadsDateDescriptionAmountBalance) {
  TABSACSVParser parser;
  TCSVLineData row;
  // Set beforehand so the check below shows that ParseLine clears it.
  row.Duplicate = true;
  // The last two fields are read as amount and balance, and everything between the date and them
  // becomes the description, commas kept and blank runs collapsed. RawLine loses the leading
  // blanks and the trailing blank field.
  parser.ParseLine("  20080131,PAYMENT TO  J  SMITH,REF 12,-150.00,350.25, ", row);
  EXPECT_EQ(row.Date, EncodeDate(2008, 1, 31));
  EXPECT_EQ(row.DateText, "31 Jan 2008");
  EXPECT_EQ(row.Description, "PAYMENT TO J SMITH,REF 12");
  EXPECT_EQ(row.Amount, Money("-150"));
  EXPECT_EQ(row.Balance, Money("350.25"));
  EXPECT_EQ(row.RawLine, "20080131,PAYMENT TO  J  SMITH,REF 12,-150.00,350.25");
  EXPECT_FALSE(row.Duplicate);
}

TEST(CSVParserGenericLayout, DatesOnlyAsEightDigitNumbers) {
  struct Case {
    std::string field;
    TDateTime date;
    std::string text;
  };
  // 20070229 falls in no leap year, so Date stays 0 and the text is kept. "2008013" reads its day
  // "3" from the seventh character on. "200801" is too short for any date.
  const Case cases[] = {
      {"20080131", EncodeDate(2008, 1, 31), "31 Jan 2008"},
      {"20080229", EncodeDate(2008, 2, 29), "29 Feb 2008"},
      {"20070229", 0, "20070229"},
      {"31/01/2008", 0, "31/01/2008"},
      {"2008013", EncodeDate(2008, 1, 3), "03 Jan 2008"},  // day from the seventh character on
      {"200801", 0, "200801"},
      {"-20080131", 0, "-20080131"},
  };
  for (const Case& c : cases) {
    TABSACSVParser parser;
    TCSVLineData row;
    parser.ParseLine(c.field + ",X,1.00,2.00", row);
    EXPECT_EQ(row.Date, c.date) << c.field;
    EXPECT_EQ(row.DateText, c.text) << c.field;
    EXPECT_EQ(row.Amount, Money("1")) << "amounts are read whatever the date: " << c.field;
  }
}

// A blank date leaves Amount and Balance at their default of zero, though AmountText still holds
// the field as found.
TEST(CSVParserGenericLayout, BlankDateLeavesAmountsUnread) {
  TABSACSVParser parser;
  TCSVLineData row;
  parser.ParseLine(" ,X,1.00,2.00", row);
  EXPECT_EQ(row.Amount, TCurrency{});
  EXPECT_EQ(row.Balance, TCurrency{});
  EXPECT_EQ(row.AmountText, "1.00");
}

TEST(CSVParserLoad, GenericFixtureKeepsRowsWithADateAndAnAmount) {
  TABSACSVParser parser;
  parser.LoadStatement(Fixture("absa.csv"));
  // ASSERT rather than EXPECT, so the indexing below never runs past the end of Lines.
  ASSERT_EQ(parser.Lines.size(), 2u);  // heading and blank line skipped
  EXPECT_EQ(parser.Lines[0].Description, "PAYMENT TO J SMITH,REF 12");
  // A thousand separator splits the amount: the parts are not numbers on their own.
  EXPECT_EQ(parser.Lines[1].Description, "BIG PURCHASE,1");
  EXPECT_EQ(parser.Lines[1].Amount, Money("234.56"));
  // 31/01/2008, the line of commas only and 20080230; the "failed" marker.
  EXPECT_EQ(parser.LeftOut.NoDate, 3);
  EXPECT_EQ(parser.LeftOut.NoAmount, 1);
}

// Recorder overrides FilterLine only to log each index passed in. The eight indexes 0 to 7 in
// order show that blank lines are numbered like any other.
TEST(CSVParserLoad, BlankLinesStillCountInTheLineIndex) {
  struct Recorder : TCSVParser {
    std::vector<int> seen;
    std::string FilterLine(const std::string& line, int index) override {
      seen.push_back(index);
      return TCSVParser::FilterLine(line, index);
    }
  };
  Recorder parser;
  parser.LoadStatement(Fixture("absa.csv"));
  EXPECT_EQ(parser.seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(CSVParserLoad, HeadingOnlyFileGivesNoRows) {
  TABSACSVParser parser;
  parser.LoadStatement(Fixture("absa_heading_only.csv"));
  EXPECT_TRUE(parser.Lines.empty());
}

// Both a missing path and a folder must raise TStatementFileError with FileName set and the name
// inside what(). ADD_FAILURE runs only if LoadStatement returns, and Lines must stay empty after
// the failure.
TEST(CSVParserLoad, UnreadableFileRaisesAnErrorNamingIt) {
  const std::string missing = Fixture("no_such_statement.csv");
  const std::string folder = std::string(TALLYFOLD_TEST_DATA) + "/import";
  for (const std::string& name : {missing, folder}) {
    TABSACSVParser parser;
    try {
      parser.LoadStatement(name);
      ADD_FAILURE() << "no error for " << name;
    } catch (const TStatementFileError& e) {
      EXPECT_EQ(e.FileName, name);
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_TRUE(parser.Lines.empty());
  }
}

}  // namespace
}  // namespace tf::test
