/*
 * Tests the parser for the program's own CSV export. The first test covers how TakeQuotedField
 * takes one field off the front of a line and leaves the rest after the separating comma in that
 * same string. The next test checks how the rows of the fixture file fill TCSVLineData and what is
 * counted in LeftOut. The last two tests show what ParseLine does with a single line whose fields
 * are unquoted, unreadable or missing a date.
 */
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "import/TallyfoldCSVParser.h"

namespace tf::test {
namespace {

// Doubled quotes give one quote, and a quote not followed by a comma stays as text. An unclosed
// quote runs to the next comma. An unquoted field ends at the comma with any quotes kept, and
// "ab"cd becomes abcd.
TEST(TallyfoldCSVParser, TakeQuotedFieldCases) {
  struct Case {
    std::string line, field, rest;
  };
  const Case cases[] = {
      {"\"a\",\"b\"", "a", "\"b\""},
      {"\"Smith, J\",x", "Smith, J", "x"},
      {"\"say \"\"hi\"\"\",x", "say \"hi\"", "x"},
      {"\"say \"\"hi\"\", bye\",x", "say \"hi\", bye", "x"},
      {"\"\"\"\",x", "\"", "x"},
      {"\"the \"best\" shop\",x", "the \"best\" shop", "x"},  // quotes as older exports wrote them
      {"\"say \"hi\"\",x", "say \"hi\"", "x"},
      {"\"\",x", "", "x"},
      {"\"last\"", "last", ""},
      {"plain,x", "plain", "x"},
      {"in\"side\",x", "in\"side\"", "x"},
      {"\"unclosed,x", "unclosed", "x"},
      {"\"ab\"cd,x", "abcd", "x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(TTallyfoldCSVParser::TakeQuotedField(line), c.field) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(TallyfoldCSVParser, FixtureReadsTheExportedLayout) {
  TTallyfoldCSVParser parser;
  parser.LoadStatement(Fixture("tallyfold.csv"));
  // Four rows remain; the row dated "8 Jan 2008" is counted under NoDate instead.
  ASSERT_EQ(parser.Lines.size(), 4u);

  const TCSVLineData& plain = parser.Lines[0];
  EXPECT_EQ(plain.Date, EncodeDate(2008, 1, 5));
  EXPECT_EQ(plain.DateText, "05 Jan 2008");
  EXPECT_EQ(plain.TypeText, "Expense");
  EXPECT_EQ(plain.Description, "Groceries");
  EXPECT_EQ(plain.MainCategoryText, "Food");
  EXPECT_EQ(plain.SubCategoryText, "groceries");
  EXPECT_EQ(plain.Amount, Money("-500"));
  EXPECT_EQ(plain.AmountText, "-500");  // texts stay as read
  EXPECT_EQ(plain.Balance, Money("1500.25"));
  EXPECT_EQ(
      plain.RawLine,
      "\"05 Jan 2008\",\"Expense\",\"Groceries\",\"Food\",\"groceries\",\"-500\",\"1500.25\"");

  const TCSVLineData& comma = parser.Lines[1];
  EXPECT_EQ(comma.Description, "Smith, J refund");
  EXPECT_EQ(comma.MainCategoryText, "Income");
  EXPECT_EQ(comma.SubCategoryText, "Other");
  EXPECT_EQ(comma.Amount, Money("12.5"));
  EXPECT_EQ(comma.Balance, Money("1512.75"));

  EXPECT_EQ(parser.Lines[2].Description, "Say \"hi\" there");
  // Amounts keep four decimal places, as -0.0001 shows.
  EXPECT_EQ(parser.Lines[2].Amount, Money("-0.0001"));
  EXPECT_EQ(parser.Lines[2].MainCategoryText, "");
  EXPECT_EQ(parser.Lines[3].Description, "The \"Best\" shop");
  EXPECT_EQ(parser.Lines[3].SubCategoryText, "dining out");

  EXPECT_EQ(parser.LeftOut.NoDate, 1);  // "8 Jan 2008" is not eleven characters
  EXPECT_EQ(parser.LeftOut.NoAmount, 0);
}

TEST(TallyfoldCSVParser, UnquotedFieldsAreReadAsTheyStand) {
  TTallyfoldCSVParser parser;
  TCSVLineData row;
  // Runs of blanks in the description shrink to one. An unreadable date gives 0 and an unreadable
  // amount gives the default currency, while the texts are kept as read.
  parser.ParseLine("8 Jan 2008,Deposit,Unquoted  two   blanks,Savings,,abc,x", row);
  EXPECT_EQ(row.Date, 0);
  EXPECT_EQ(row.TypeText, "Deposit");
  EXPECT_EQ(row.Description, "Unquoted two blanks");
  EXPECT_EQ(row.MainCategoryText, "Savings");
  EXPECT_EQ(row.Amount, TCurrency{});
  EXPECT_EQ(row.AmountText, "abc");
  EXPECT_EQ(row.BalanceText, "x");
}

TEST(TallyfoldCSVParser, AmountsAreReadEvenWithoutADate) {
  TTallyfoldCSVParser parser;
  TCSVLineData row;
  // The amount and balance are parsed even though the date is empty.
  parser.ParseLine("\"\",\"Income\",\"Gift\",\"\",\"\",\"25\",\"-9999999.9999\",", row);
  EXPECT_EQ(row.Date, 0);
  EXPECT_EQ(row.Amount, Money("25"));
  EXPECT_EQ(row.Balance, Money("-9999999.9999"));  // no failure marker in this layout
  EXPECT_EQ(row.RawLine.View().back(), ',');       // the final comma stays in the key
}

}  // namespace
}  // namespace tf::test
