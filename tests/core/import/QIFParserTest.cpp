// QIF statements and books: dates and amounts decided over the whole file,
// split transactions, transfers, categories, several accounts, the lists a
// bank account cannot take, and the text forms banks and programs write.
#include <gtest/gtest.h>

#include <map>
#include <new>
#include <set>

#include "ImportTestSupport.h"
#include "base/CategoryList.h"
#include "import/QIFParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFileError.h"
#include "import/StatementFormats.h"

namespace tf::test {
namespace {

// Reads QIF text held in memory. ParseFixture below reads a file from the fixtures' qif folder
// instead.
TQIFParser Parse(const std::string& text) {
  TQIFParser parser;
  parser.LoadStatementBytes(text);
  return parser;
}

TQIFParser ParseFixture(const std::string& name) {
  TQIFParser parser;
  parser.LoadStatement(Fixture("qif/" + name));
  return parser;
}

TCurrency Sum(const std::vector<TCSVLineData>& rows) {
  TCurrency sum;
  for (const TCSVLineData& row : rows) sum = sum + row.Amount;
  return sum;
}

// Writes a row's category the way the expectations spell it. That is the main category alone when
// there is no sub, or both joined, as in "Food - Groceries".
std::string CategoryOf(const TCSVLineData& row) {
  if (row.SubCategoryText.empty()) return row.MainCategoryText;
  return JoinCategory(row.MainCategoryText, row.SubCategoryText);
}

// ---- dates ----

struct DateCase {
  const char* Text;
  TQifDateOrder Order;
  int Year, Month, Day;  // 0 when the text means no date in that order
};

class QifDateReading : public testing::TestWithParam<DateCase> {};

TEST_P(QifDateReading, ReadsTheDayTheFileMeans) {
  const DateCase& c = GetParam();
  // A Year of 0 stands for text that gives no day in that order, and ReadQifDate reports such text
  // as 0.
  const TDateTime expected = c.Year == 0 ? 0 : EncodeDate(c.Year, c.Month, c.Day);
  EXPECT_EQ(ReadQifDate(c.Text, c.Order), expected)
      << c.Text << " as " << QifDateOrderName(c.Order);
}

constexpr auto MDY = TQifDateOrder::MonthDayYear;
constexpr auto DMY = TQifDateOrder::DayMonthYear;
constexpr auto YMD = TQifDateOrder::YearMonthDay;

// Two-digit years below 50 fall in the 2000s and the rest in the 1900s, so 49 gives 2049 and 50
// gives 1950. Three digits add 1900, so 099 is 1999 and 105 is 2005, while five digits read
// nothing. Eight digits with no separators read in the given order. A day that does not exist,
// such as 29 February 2023, reads nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, QifDateReading,
    testing::Values(DateCase{"6/ 1/94", MDY, 1994, 6, 1},  // blank for a zero
                    DateCase{"6/ 1/94", DMY, 1994, 1, 6}, DateCase{"6/ 1/94", YMD, 0, 0, 0},
                    DateCase{"1/ 1'00", MDY, 2000, 1, 1},  // "'" before the year
                    DateCase{"1/ 1' 0", MDY, 2000, 1, 1}, DateCase{"2/10'2020", MDY, 2020, 2, 10},
                    DateCase{"2/10'2020", DMY, 2020, 10, 2}, DateCase{"2/10'2020", YMD, 0, 0, 0},
                    DateCase{"1/5'49", MDY, 2049, 1, 5},  // 20xx below 50
                    DateCase{"1/5/50", MDY, 1950, 1, 5}, DateCase{"12/31/1999", MDY, 1999, 12, 31},
                    DateCase{"12/31/1999", DMY, 0, 0, 0}, DateCase{"31.12.2021", DMY, 2021, 12, 31},
                    DateCase{"2021-12-31", YMD, 2021, 12, 31}, DateCase{"2021-12-31", MDY, 0, 0, 0},
                    // A two-digit year first reads; one digit does not.
                    DateCase{"21-12-31", YMD, 2021, 12, 31}, DateCase{"13/08/12", YMD, 2013, 8, 12},
                    DateCase{"13/08/12", DMY, 2012, 8, 13}, DateCase{"5/08/12", YMD, 0, 0, 0},
                    DateCase{"20211231", YMD, 2021, 12, 31},
                    DateCase{"12312021", MDY, 2021, 12, 31},
                    DateCase{" 2/29/2024 ", MDY, 2024, 2, 29}, DateCase{"2/29/2023", MDY, 0, 0, 0},
                    DateCase{"1'5/23", MDY, 0, 0, 0}, DateCase{"1/2/3/4", MDY, 0, 0, 0},
                    DateCase{"1/2", MDY, 0, 0, 0}, DateCase{"1/x/2020", MDY, 0, 0, 0},
                    // Three digits count from 1900, as old programs wrote them.
                    DateCase{"03/25/099", MDY, 1999, 3, 25}, DateCase{"1/2/105", MDY, 2005, 1, 2},
                    DateCase{"1/2/12345", MDY, 0, 0, 0}, DateCase{"", MDY, 0, 0, 0}));

struct DecisionCase {
  // Orders lists every order that reads all the readable dates, and the first of them is the one
  // taken. Ambiguous says those orders give different days. Examples holds the dates that read
  // differently, each listed once.
  std::vector<std::string> Dates;
  std::vector<TQifDateOrder> Orders;
  bool Ambiguous;
  std::vector<std::string> Examples;
};

class QifDateDecision : public testing::TestWithParam<DecisionCase> {};

TEST_P(QifDateDecision, TakesTheOrderThatReadsEveryDate) {
  const DecisionCase& c = GetParam();
  const TQifDateDecision decision = DecideQifDateOrder(c.Dates);
  EXPECT_EQ(decision.Orders, c.Orders);
  // Order is only compared when some order survives; with no order left, its value is not checked.
  if (!c.Orders.empty()) {
    EXPECT_EQ(decision.Order, c.Orders.front());
  }
  EXPECT_EQ(decision.Ambiguous, c.Ambiguous);
  std::vector<std::string> examples;
  for (const TQifDateExample& example : decision.Examples) {
    examples.push_back(example.Text);
    // Each example carries one date per surviving order, listed in the same sequence as Orders.
    EXPECT_EQ(example.Dates.size(), decision.Orders.size());
  }
  EXPECT_EQ(examples, c.Examples);
}

// 5/5/2020 reads the same in both orders, so it is no example. Of the three dates that differ,
// only 1/2/2020 and 3/4/2020 are expected, and the repeated 1/2/2020 appears once. 03/25/099 can
// only be month-day-year, since 25 is no month. A date no order reads is set aside, and with
// nothing readable no order remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, QifDateDecision,
    testing::Values(DecisionCase{{"1/31/2020", "2/14/2020"}, {MDY}, false, {}},
                    DecisionCase{{"31/01/2020", "14/02/2020"}, {DMY}, false, {}},
                    DecisionCase{{"2020-01-31", "2020-02-01"}, {YMD}, false, {}},
                    // Days that read the same either way leave nothing to ask.
                    DecisionCase{{"5/5/2020", "1/ 1'00"}, {MDY, DMY}, false, {}},
                    DecisionCase{{"5/5/2020", "1/2/2020", "1/2/2020", "3/4/2020", "6/7/2020"},
                                 {MDY, DMY},
                                 true,
                                 {"1/2/2020", "3/4/2020"}},
                    // Day-month-year or year-month-day: 2012 and 2003, or 2013.
                    DecisionCase{{"13/08/12", "13/3/3"}, {DMY, YMD}, true, {"13/08/12", "13/3/3"}},
                    DecisionCase{{"03/25/099", "12/31/099"}, {MDY}, false, {}},
                    // One date no order reads: the orders that read the rest.
                    DecisionCase{{"1/31/2020", "rubbish"}, {MDY}, false, {}},
                    DecisionCase{{"rubbish"}, {}, false, {}}));

TEST(QifDateDecision, ExamplesGiveTheDayEachOrderReads) {
  const TQifDateDecision decision = DecideQifDateOrder({"3/4/2021"});
  ASSERT_EQ(decision.Examples.size(), 1u);
  // The dates follow Orders: month-day-year reads 4 March and day-month-year reads 3 April.
  EXPECT_EQ(decision.Examples[0].Dates,
            (std::vector<TDateTime>{EncodeDate(2021, 3, 4), EncodeDate(2021, 4, 3)}));
}

// A year first that puts a day years ahead is not how the file writes it.
TEST(QifDateDecision, AnOrderThatReadsADayYearsAheadIsNotTheFiles) {
  // Today is 14 December 2026. Read year first, 31/01/24 is 24 January 2031, so year-month-day is
  // dropped. Read year first, 13/08/12 and 13/3/3 fall in 2013, so that order stays. 30/01/28 is
  // 30 January 2028 or 28 January 2030, both ahead, so both orders stay.
  const TDateTime today = EncodeDate(2026, 12, 14);
  const TQifDateDecision uk = DecideQifDateOrder({"31/01/24", "14/02/24"}, today);
  EXPECT_EQ(uk.Orders, std::vector<TQifDateOrder>{DMY});  // not 2031
  EXPECT_FALSE(uk.Ambiguous);
  const TQifDateDecision asked = DecideQifDateOrder({"13/08/12", "13/3/3"}, today);
  EXPECT_EQ(asked.Orders, (std::vector<TQifDateOrder>{DMY, YMD}));
  EXPECT_TRUE(asked.Ambiguous);
  // When every order reads a day ahead, none is dropped.
  EXPECT_EQ(DecideQifDateOrder({"30/01/28"}, today).Orders, (std::vector<TQifDateOrder>{DMY, YMD}));
}

TEST(QifDateOrderNames, RoundTripAndRefuseOtherWords) {
  // Every order's name reads back to the same order. Spaces around a name are ignored, and an
  // unknown word gives no value.
  for (TQifDateOrder order : kQifDateOrders) {
    EXPECT_EQ(QifDateOrderFromName(QifDateOrderName(order)), order);
  }
  EXPECT_EQ(QifDateOrderFromName(" DMY "), DMY);
  EXPECT_FALSE(QifDateOrderFromName("dym").has_value());
}

TEST(QIFParser, AmbiguousFileIsReadAgainInTheChosenOrder) {
  // 3/4/2021 is read first as month-day-year. SetDateOrder reads the rows again, which changes
  // both the date and its DateText.
  TQIFParser parser = Parse("!Type:Bank\nD3/4/2021\nT-1.00\nPA\n^\n");
  ASSERT_TRUE(parser.DateDecision().Ambiguous);
  EXPECT_EQ(parser.Lines.at(0).Date, EncodeDate(2021, 3, 4));
  parser.SetDateOrder(DMY);
  EXPECT_EQ(parser.Lines.at(0).Date, EncodeDate(2021, 4, 3));
  EXPECT_EQ(parser.Lines.at(0).DateText, "03 Apr 2021");
}

// ---- amounts ----

struct AmountCase {
  std::vector<std::string_view> File;  // every amount of the file
  // Amount is one of File's amounts, and Plain is that amount with a '.' decimal point and no
  // grouping marks.
  std::string_view Amount;
  const char* Plain;
};

class QifAmountReading : public testing::TestWithParam<AmountCase> {};

TEST_P(QifAmountReading, DecidesTheDecimalMarkOverTheWholeFile) {
  const AmountCase& c = GetParam();
  // The number style comes from every amount in File, and only then is the one amount made plain.
  // The same text can therefore read differently in different files.
  EXPECT_EQ(PlainQifAmount(c.Amount, DecideQifNumberStyle(c.File)), c.Plain);
}

// "1,000" on its own takes the comma as grouping. Next to "12,50" the comma is the decimal mark,
// so it becomes 1.000. Spaces and apostrophes are grouping marks and are removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, QifAmountReading,
    testing::Values(AmountCase{{"-1,000.00", "75.00"}, "-1,000.00", "-1000.00"},
                    AmountCase{{"-1.000,00", "75,00"}, "-1.000,00", "-1000.00"},
                    AmountCase{{"1.234.567"}, "1.234.567", "1234567"},
                    // "1,000" alone may be either; the decimal point is the rule.
                    AmountCase{{"1,000"}, "1,000", "1000"},
                    // In a file of decimal commas it is one and no thousand.
                    AmountCase{{"1,000", "12,50"}, "1,000", "1.000"},
                    AmountCase{{"1 234,50", "3,10"}, "1 234,50", "1234.50"},
                    AmountCase{{"1'234.50"}, "1'234.50", "1234.50"}));

struct StyleCase {
  std::vector<std::string_view> File;
  std::string_view Amount;
  bool Follows;
};

class QifAmountStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(QifAmountStyle, AnAmountAgainstTheFilesMarksIsNotGuessedAt) {
  const StyleCase& c = GetParam();
  // FollowsQifNumberStyle says whether an amount's marks fit the decided style. An amount that
  // does not fit is refused rather than read another way.
  EXPECT_EQ(FollowsQifNumberStyle(c.Amount, DecideQifNumberStyle(c.File)), c.Follows) << c.Amount;
}

// These cases use a style of comma grouping and point decimals. In it, -10,50 has a group of two
// digits, ,5 has no digits before the comma, 1,2345.00 has a group of four, 1.5.0 has two decimal
// points and 1.234,5 has the marks swapped. -12.5 still fits. In a comma-decimal file, 1.5 does
// not fit.
INSTANTIATE_TEST_SUITE_P(Cases, QifAmountStyle,
                         testing::Values(StyleCase{{"-1,234.56"}, "-1,234.56", true},
                                         StyleCase{{"-1,234.56"}, "-1,234,567.00", true},
                                         StyleCase{
                                             {"-1,234.56"}, "-10,50", false},    // not -1,050.00
                                         StyleCase{{"-1,234.56"}, ",5", false},  // not 5.00
                                         StyleCase{{"-1,234.56"}, "1,2345.00", false},
                                         StyleCase{{"-1,234.56"}, "1.5.0", false},
                                         StyleCase{{"-1,234.56"}, "1.234,5", false},
                                         StyleCase{{"-1,234.56"}, "-12.5", true},
                                         StyleCase{{"1.234,56", "3,10"}, "1.234,56", true},
                                         StyleCase{{"1.234,56", "3,10"}, "1.5", false}));

TEST(QIFParser, AmountsAgainstTheFilesMarksAreCountedAndLeftOut) {
  // Of the four records, -10,50 and ,5 are refused and their records left out. The last record has
  // splits of -10,00 and -10.00 against a total of -20.00.
  const TQIFParser parser = Parse(
      "!Type:Bank\nD1/31/2024\nT-1,234.56\nPRent\n^\nD1/31/2024\nT-10,50\nPShop\n^\n"
      "D1/31/2024\nT,5\nPCafe\n^\nD1/31/2024\nT-20.00\nPMarket\nSFood\n$-10,00\nSHome\n"
      "$-10.00\n^\n");
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_EQ(parser.Lines[0].Amount, Money("-1234.56"));
  // The split line against the marks is left out; its money stays in the difference.
  EXPECT_EQ(parser.Lines[1].Amount, Money("-10"));
  EXPECT_TRUE(parser.Accounts()[0].RowInfo[2].Difference);
  EXPECT_EQ(parser.Lines[2].Amount, Money("-10"));
  // The three counted are two record totals and one split amount, and none of them counts as a
  // missing amount.
  EXPECT_EQ(parser.FileLeftOut().AgainstNumberStyle, 3);
  EXPECT_EQ(parser.FileLeftOut().NoAmount, 0);
  EXPECT_EQ(
      QifLeftOutSentences(parser.FileLeftOut()),
      std::vector<std::string>{"3 amounts written against the file's number format left out"});
}

struct TotalCase {
  const char* Fields;
  const char* Amount;
};

class QifTotals : public testing::TestWithParam<TotalCase> {};

TEST_P(QifTotals, UWinsWhenItOnlyRoundsDifferently) {
  // U is taken as the record's total instead of T when the two agree after rounding, as -10.0049
  // and -10.00 do, whichever line comes first. -12.00 against -10.00 leaves T in place. U alone is
  // used when there is no T, and U follows the file's number style too.
  const TQIFParser parser =
      Parse(std::string("!Type:Bank\nD1/31/2024\nPShop\n") + GetParam().Fields + "^\n");
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].Amount, Money(GetParam().Amount));
}

INSTANTIATE_TEST_SUITE_P(Cases, QifTotals,
                         testing::Values(TotalCase{"T-10.00\nU-10.0049\n", "-10.0049"},
                                         TotalCase{"U-10.0049\nT-10.00\n", "-10.0049"},
                                         TotalCase{"T-10.00\nU-12.00\n", "-10.00"},
                                         TotalCase{"U-7.25\n", "-7.25"},
                                         TotalCase{"T-1.234,56\nU-1.234,56\n", "-1234.56"}));

TEST(QIFParser, RecordsWithoutDateOrAmountAreCountedNotImported) {
  // Two records have no usable date: one lacks a D line and 2/30/2024 is no day. Three have no
  // usable amount: a missing T, abc, and a figure too large to hold. Only the last record becomes
  // a row.
  const TQIFParser parser = Parse(
      "!Type:Bank\nT-1.00\nPNo date\n^\nD2/30/2024\nT-1.00\nPImpossible\n^\n"
      "D1/31/2024\nPNo amount\n^\nD1/31/2024\nTabc\nPBad amount\n^\n"
      "D1/31/2024\nT99999999999999999999\nPToo large\n^\nD1/31/2024\nT-2.00\nPKept\n^\n");
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].Description, "Kept");
  EXPECT_EQ(parser.LeftOut.NoDate, 2);
  EXPECT_EQ(parser.LeftOut.NoAmount, 3);
  EXPECT_EQ(parser.FileLeftOut().NoAmount, 3);
}

// ---- splits, transfers, categories ----

TEST(QIFParser, SplitTransactionBecomesOneRowPerSplitLine) {
  // A --Split-- record gives one row per S line. Each row's description is the payee followed by
  // the split's E memo in brackets, or by the record's M memo when the split has none.
  const TQIFParser parser = Parse(
      "!Type:Bank\nD1/31/2024\nT-100.00\nPSuperMart\nMWeekly shop\nL--Split--\n"
      "SFood:Groceries\nEFruit\n$-60.00\nSHousehold:Cleaning\n$-40.00\n^\n");
  ASSERT_EQ(parser.Lines.size(), 2u);
  const TCSVLineData& fruit = parser.Lines[0];
  EXPECT_EQ(fruit.Description, "SuperMart (Fruit)");
  EXPECT_EQ(CategoryOf(fruit), "Food - Groceries");
  EXPECT_EQ(fruit.Amount, Money("-60"));
  // A split without its own memo keeps the transaction's.
  EXPECT_EQ(parser.Lines[1].Description, "SuperMart (Weekly shop)");
  EXPECT_EQ(CategoryOf(parser.Lines[1]), "Household - Cleaning");
  EXPECT_EQ(Sum(parser.Lines), Money("-100"));
  // Split rows share the record's date, yet their RawLine keys differ. The second split line has
  // Split 1.
  EXPECT_EQ(parser.Lines[0].Date, parser.Lines[1].Date);
  EXPECT_NE(parser.Lines[0].RawLine, parser.Lines[1].RawLine);
  EXPECT_EQ(parser.Accounts()[0].RowInfo[1].Split, 1);
}

TEST(QIFParser, SplitsThatDoNotAddUpLeaveTheDifferenceInARowOfItsOwn) {
  // The readable splits give -90 against a total of -100, and the abc split is dropped. A third
  // row of -10 therefore carries the record's L category, Food, and the difference memo, which
  // keeps the rows' sum at the total.
  const TQIFParser parser = Parse(
      "!Type:Bank\nD1/31/2024\nT-100.00\nPSuperMart\nLFood\n"
      "SFood:Groceries\n$-60.00\nSHousehold\n$-30.00\nSBroken\n$abc\n^\n");
  ASSERT_EQ(parser.Lines.size(), 3u);
  const TCSVLineData& difference = parser.Lines[2];
  EXPECT_EQ(difference.Amount, Money("-10"));
  EXPECT_EQ(difference.Description, std::string("SuperMart (") + kQifSplitDifferenceMemo + ")");
  EXPECT_EQ(CategoryOf(difference), "Food");
  EXPECT_TRUE(parser.Accounts()[0].RowInfo[2].Difference);
  EXPECT_EQ(Sum(parser.Lines), Money("-100"));
}

TEST(QIFParser, SplitLinesKeepTheirOwnTextsOnly) {
  // A split row's RawLine holds its own memo and amount, not its sibling's memo or the payee. Even
  // so, two records that differ only in payee give different keys.
  const TQIFParser parser = Parse(
      "!Type:Bank\nD1/31/2024\nT-100.00\nPSuperMart\nL--Split--\n"
      "SFood:Groceries\nEFruit\n$-60.00\nSHousehold:Cleaning\nESoap\n$-40.00\n^\n");
  ASSERT_EQ(parser.Lines.size(), 2u);
  const std::string fruit = parser.Lines[0].RawLine, soap = parser.Lines[1].RawLine;
  EXPECT_NE(fruit.find("Fruit"), std::string::npos);
  EXPECT_NE(fruit.find("-60.00"), std::string::npos);
  EXPECT_EQ(fruit.find("Soap"), std::string::npos) << fruit;
  EXPECT_EQ(soap.find("Fruit"), std::string::npos) << soap;
  EXPECT_EQ(soap.find("SuperMart"), std::string::npos) << soap;
  EXPECT_EQ(parser.Lines[0].Description, "SuperMart (Fruit)");
  EXPECT_EQ(parser.Lines[1].Description, "SuperMart (Soap)");
  // Another record of the same lines but for its payee is another record.
  const TQIFParser other = Parse(
      "!Type:Bank\nD1/31/2024\nT-100.00\nPMegaMart\nL--Split--\n"
      "SFood:Groceries\nEFruit\n$-60.00\nSHousehold:Cleaning\nESoap\n$-40.00\n^\n");
  EXPECT_NE(other.Lines.at(0).RawLine, parser.Lines[0].RawLine);
}

TEST(QIFParser, SplitKeysStayShortHoweverManyLinesTheRecordHas) {
  // 2000 split lines give 2000 rows. No key grows with the size of the record: each stays under
  // 100 characters.
  std::string text = "!Type:Bank\nD1/31/2024\nPShop\n";
  for (int i = 0; i < 2000; ++i) text += "SFood\nEItem " + std::to_string(i) + "\n$-1.00\n";
  const TQIFParser parser = Parse(text + "^\n");
  ASSERT_EQ(parser.Lines.size(), 2000u);
  std::size_t longest = 0;
  for (const TCSVLineData& row : parser.Lines) longest = std::max(longest, row.RawLine.size());
  EXPECT_LT(longest, 100u);
}

TEST(QIFParser, SplitsWithoutATotalAddUpToTheirOwnSum) {
  // With no T line, the record's total is the splits' own sum of -4, so only the two split rows
  // appear.
  const TQIFParser parser = Parse("!Type:Bank\nD1/31/2024\nPShop\nSA\n$-1.50\nSB\n$-2.50\n^\n");
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(Sum(parser.Lines), Money("-4"));
}

TEST(QIFParser, TransfersNameTheAccountAndTheirDirection) {
  // A bracketed L or S names another account: a negative amount is a Transfer and a positive one a
  // Deposit. The /Household class after the bracket is dropped and leaves no category. A split
  // into [Savings] makes a transfer row, while the Fees line beside it stays an ordinary row with
  // no type.
  const TQIFParser parser = Parse(
      "!Type:Bank\nD1/31/2024\nT-50.00\nPTo savings\nL[Savings]\n^\n"
      "D1/31/2024\nT75.00\nPFrom card\nL[Visa Card]/Household\n^\n"
      "D1/31/2024\nT-10.00\nPSplit\nS[Savings]\n$-9.00\nSFees\n$-1.00\n^\n");
  ASSERT_EQ(parser.Lines.size(), 4u);
  const std::vector<TQifRowInfo>& info = parser.Accounts()[0].RowInfo;
  EXPECT_EQ(parser.Lines[0].TypeText, "Transfer");
  EXPECT_EQ(info[0].TransferAccount, "Savings");
  EXPECT_EQ(parser.Lines[1].TypeText, "Deposit");
  EXPECT_EQ(info[1].TransferAccount, "Visa Card");
  EXPECT_EQ(CategoryOf(parser.Lines[1]), "");
  EXPECT_EQ(parser.Lines[2].TypeText, "Transfer");
  EXPECT_EQ(info[2].TransferAccount, "Savings");
  EXPECT_EQ(parser.Lines[3].TypeText, "");
  EXPECT_EQ(CategoryOf(parser.Lines[3]), "Fees");
}

struct CategoryCase {
  const char* Field;
  const char* Main;
  const char* Sub;
};

class QifCategories : public testing::TestWithParam<CategoryCase> {};

TEST_P(QifCategories, BecomeMainAndSubCategory) {
  const TQIFParser parser =
      Parse(std::string("!Type:Bank\nD1/31/2024\nT-1.00\nPShop\nL") + GetParam().Field + "\n^\n");
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].MainCategoryText, GetParam().Main);
  EXPECT_EQ(parser.Lines[0].SubCategoryText, GetParam().Sub);
}

// A colon separates the main category from the sub, and later colons join into the sub with " - ".
// A class after / is dropped. --Split-- or a class alone leaves both categories empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, QifCategories,
    testing::Values(CategoryCase{"Food:Groceries", "Food", "Groceries"},
                    CategoryCase{"Bills:Cell Phone/Test class", "Bills", "Cell Phone"},
                    CategoryCase{"Entertain", "Entertain", ""},
                    CategoryCase{"Auto:Fuel:Diesel", "Auto", "Fuel - Diesel"},
                    CategoryCase{"--Split--", "", ""}, CategoryCase{"/Only a class", "", ""}));

// ---- a whole book ----

TEST(QIFParser, BookListsItsAccountsWithTheirRows) {
  // The first account of book.qif has five records: an opening balance that gives no row, three
  // single records and a split of three lines, which makes six rows.
  const TQIFParser parser = ParseFixture("book.qif");
  const std::vector<TQifAccount>& accounts = parser.Accounts();
  ASSERT_EQ(accounts.size(), 3u);
  const std::vector<std::string> names{accounts[0].Name, accounts[1].Name, accounts[2].Name};
  EXPECT_EQ(names, (std::vector<std::string>{"Everyday", "Savings", "Visa"}));
  EXPECT_EQ(accounts[0].Description, "Cheque account");
  EXPECT_EQ(accounts[2].Type, "CCard");
  EXPECT_EQ(QifAccountTypeText(accounts[0].Type), "Current Account");
  EXPECT_EQ(QifAccountTypeText(accounts[2].Type), "Credit Card");
  EXPECT_EQ(accounts[0].Records, 5);
  EXPECT_EQ(accounts[0].Rows.size(), 6u);  // the opening balance is none, the split three
  EXPECT_EQ(parser.Lines.size(), 6u);      // the first account until another is chosen
  // Categories() gives two names, although the rows use five, as the totals in the next test show.
  EXPECT_EQ(parser.Categories(), (std::vector<std::string>{"Food - Groceries", "Salary"}));
  EXPECT_EQ(parser.Classes(), (std::vector<std::string>{"Household"}));
}

TEST(QIFParser, BookBalancesAndCategoryTotalsEqualTheFile) {
  const TQIFParser parser = ParseFixture("book.qif");
  const std::vector<TQifAccount>& accounts = parser.Accounts();
  // Each pair is an opening balance and a closing balance: Everyday goes from 1000 to 2580,
  // Savings from 200 to 700, and Visa has no opening balance and ends at 194.50.
  const std::map<std::string, std::pair<std::string, std::string>> expected{
      {"Everyday", {"1000", "2580"}}, {"Savings", {"200", "700"}}, {"Visa", {"0", "194.50"}}};
  std::map<std::string, TCurrency> categories;
  for (const TQifAccount& account : accounts) {
    SCOPED_TRACE(account.Name);
    const auto& [opening, balance] = expected.at(account.Name);
    EXPECT_EQ(account.HasOpeningBalance, opening != "0");
    EXPECT_EQ(account.OpeningBalance, Money(opening));
    EXPECT_EQ(account.OpeningBalance + Sum(account.Rows), Money(balance));
    for (const TCSVLineData& row : account.Rows) {
      // Only untyped rows are summed, which keeps transfers out of the category totals.
      if (row.TypeText.empty())
        categories[CategoryOf(row)] = categories[CategoryOf(row)] + row.Amount;
    }
  }
  EXPECT_EQ(accounts[0].OpeningDate, EncodeDate(2024, 1, 1));
  const std::map<std::string, TCurrency> totals{{"Food - Dining Out", Money("-60")},
                                                {"Food - Groceries", Money("-90")},
                                                {"Household - Cleaning", Money("-30")},
                                                {"Salary", Money("2500")},
                                                {"Transport - Fuel", Money("-45.50")}};
  EXPECT_EQ(categories, totals);
}

TEST(QIFParser, BookTransfersPairUpAcrossAccounts) {
  const TQIFParser parser = ParseFixture("book.qif");
  // Each Transfer row is written as going from this account to the other, with its sign turned.
  // Each Deposit is written as coming from the other account into this one. Equal multisets mean
  // every outgoing half has a matching incoming half in the other account.
  std::multiset<std::string> outs, ins;
  for (const TQifAccount& account : parser.Accounts()) {
    for (std::size_t i = 0; i < account.Rows.size(); ++i) {
      const TCSVLineData& row = account.Rows[i];
      const std::string& other = account.RowInfo[i].TransferAccount;
      if (row.TypeText == "Transfer")
        outs.insert(account.Name + ">" + other + CurrencyToText(-row.Amount));
      if (row.TypeText == "Deposit")
        ins.insert(other + ">" + account.Name + CurrencyToText(row.Amount));
    }
  }
  EXPECT_EQ(outs, (std::multiset<std::string>{"Everyday>Savings500", "Everyday>Visa300"}));
  EXPECT_EQ(outs, ins);
}

TEST(QIFParser, BookCountsWhatABankAccountCannotTake) {
  const TQIFParser parser = ParseFixture("book.qif");
  const TQifLeftOut leftOut = parser.FileLeftOut();
  // The seven are two investment records and one each of the five other kinds.
  EXPECT_EQ(leftOut.Total(), 7);
  EXPECT_EQ(QifLeftOutSentences(leftOut),
            (std::vector<std::string>{"2 investment records left out", "1 security left out",
                                      "1 memorised transaction left out", "1 price left out",
                                      "1 budget record left out", "1 unknown line left out"}));
  // The record with the unknown line is still imported.
  EXPECT_EQ(parser.Lines.at(0).Description, "Acme Payroll (January salary)");
}

TEST(QIFParser, TransferHalvesAreFoundInTheOtherAccount) {
  const TQIFParser parser = ParseFixture("book.qif");
  const std::vector<TQifAccount>& accounts = parser.Accounts();
  // Everyday's rows: salary, to savings, to the card, three of the split.
  const std::optional<TQifRowPlace> savings = FindQifTransferHalf(accounts, {0, 1});
  // A TQifRowPlace holds an account index and a row index. Everyday's row 1, the transfer to
  // savings, finds its other half in Savings, and from there the search leads back to row 1. The
  // salary at row 0 has a category and no other half.
  ASSERT_TRUE(savings.has_value());
  EXPECT_EQ(savings->Account, 1u);
  EXPECT_EQ(accounts[1].Rows[savings->Row].Description, "Transfer from everyday");
  const std::optional<TQifRowPlace> back = FindQifTransferHalf(accounts, *savings);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Row, 1u);
  EXPECT_TRUE(FindQifTransferHalf(accounts, {0, 2}).has_value());
  EXPECT_FALSE(FindQifTransferHalf(accounts, {0, 0}).has_value());  // a category
}

TEST(QIFParser, SelectingAnAccountPutsItsRowsInLines) {
  TQIFParser parser = ParseFixture("book.qif");
  // SelectAccount(2) puts Visa's three rows in Lines. An index past the last account leaves Lines
  // empty.
  parser.SelectAccount(2);
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_EQ(parser.Lines[0].Description, "Petrol Station");
  parser.SelectAccount(7);
  EXPECT_TRUE(parser.Lines.empty());
}

TEST(QIFParser, SectionsOfOneAccountNameAreOneAccount) {
  // Account names are matched without regard to case. The third section, named cash, therefore
  // adds its row to the first account, Cash, and the book has two accounts.
  const TQIFParser parser = Parse(
      "!Account\nNCash\nTCash\n^\n!Type:Cash\nD1/31/2024\nT-1.00\nPA\n^\n"
      "!Account\nNBank\nTBank\n^\n!Type:Bank\nD1/31/2024\nT-2.00\nPB\n^\n"
      "!Account\nNcash\nTCash\n^\n!Type:Cash\nD2/1/2024\nT-3.00\nPC\n^\n");
  ASSERT_EQ(parser.Accounts().size(), 2u);
  EXPECT_EQ(parser.Accounts()[0].Rows.size(), 2u);
}

TEST(QIFParser, OpeningBalanceOfAnotherAccountIsAnOrdinaryTransfer) {
  // An Opening Balance payee sets the opening balance only when no other account is named. With
  // [Elsewhere], the record stays a positive transfer, typed Deposit.
  const TQIFParser parser = Parse(
      "!Account\nNMain\nTBank\n^\n!Type:Bank\nD1/31/2024\nT100.00\nPOpening Balance\n"
      "L[Elsewhere]\n^\n");
  EXPECT_FALSE(parser.Accounts()[0].HasOpeningBalance);
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].TypeText, "Deposit");
}

TEST(QIFParser, BracketsThatNameNoOtherAccountMakeAnOrdinaryRow) {
  // None of these four rows is a transfer: brackets naming this account, empty brackets, an
  // unclosed bracket, and the account's name padded with spaces. Each row stays untyped, and its
  // bracket text moves into the memo after any memo of its own, as in note, []. Only [Savings]
  // makes a transfer.
  const TQIFParser parser = Parse(
      "!Account\nNCheque\nTBank\n^\n!Type:Bank\n"
      "D1/31/2024\nT-1.00\nPOwn\nL[Cheque]\n^\nD1/31/2024\nT-2.00\nPEmpty\nMnote\nL[]\n^\n"
      "D1/31/2024\nT-3.00\nPOpen\nL[Savings\n^\nD1/31/2024\nT-4.00\nPSplit\nS[ Cheque "
      "]\n$-4.00\n^\n"
      "D1/31/2024\nT-5.00\nPReal\nL[Savings]\n^\n");
  ASSERT_EQ(parser.Lines.size(), 5u);
  const std::vector<TQifRowInfo>& info = parser.Accounts()[0].RowInfo;
  const char* memos[] = {"[Cheque]", "note, []", "[Savings", "[ Cheque ]"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(info[i].TransferAccount, "") << i;
    EXPECT_EQ(parser.Lines[i].TypeText, "") << i;
    EXPECT_EQ(info[i].Memo, memos[i]) << i;
  }
  EXPECT_EQ(parser.Lines[0].Description, "Own ([Cheque])");
  EXPECT_EQ(info[4].TransferAccount, "Savings");
  EXPECT_EQ(parser.Lines[4].TypeText, "Transfer");
}

// ---- text as written ----

struct TextCase {
  // Each named fixture is expected to give the same two records, whatever its encoding.
  const char* File;
};

class QifText : public testing::TestWithParam<TextCase> {};

TEST_P(QifText, PayeeKeepsItsLettersWhateverTheEncodingAndLineEnds) {
  const TQIFParser parser = ParseFixture(GetParam().File);
  ASSERT_EQ(parser.Lines.size(), 2u);  // the last record may lack its "^"
  // Ending on a letter beyond ASCII, which a byte-wise trim could cut.
  EXPECT_EQ(parser.Accounts()[0].RowInfo[0].Payee, "M\xc3\xbcller Caf\xc3\xa9");
  EXPECT_EQ(parser.Lines[0].Description, "M\xc3\xbcller Caf\xc3\xa9 (Table for two)");
  EXPECT_EQ(parser.Lines[1].Description, "Bakery");
  EXPECT_EQ(parser.Lines[1].Amount, Money("-3"));
  // No carriage return may stay in the row's key.
  EXPECT_EQ(parser.Lines[1].RawLine.View().find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, QifText,
                         testing::Values(TextCase{"payee_windows1252.qif"},
                                         TextCase{"payee_utf8_bom.qif"},
                                         TextCase{"payee_utf16le_bom.qif"},
                                         TextCase{"payee_utf16be_bom.qif"}));

TEST(QIFParser, LinesEndedByCarriageReturnsAloneAreLines) {
  // A carriage return on its own ends a line, just as a line feed does.
  const TQIFParser parser =
      Parse("!Type:Bank\rD1/31/2024\rT-5.00\rPShop\r^\rD2/1/2024\rT7.00\rPRefund\r^\r");
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(parser.Lines[1].Description, "Refund");
  EXPECT_EQ(parser.Lines[1].Amount, Money("7"));
}

TEST(QIFParser, TextBeforeAnyHeaderAndStrayCaretsAreNoRecords) {
  // The comment line before the first header counts as one unknown line. Carets with no fields
  // before them make no record, so the account has one record.
  const TQIFParser parser =
      Parse("### exported by hand\n^\n!Type:Bank\n^\nD1/31/2024\nT-1.00\nPA\n^\n^\n");
  EXPECT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Accounts()[0].Records, 1);
  EXPECT_EQ(parser.FileLeftOut().UnknownLines, 1);
}

TEST(QIFParser, AnUnknownListIsCountedAndTheSectionsAfterItRead) {
  // A !Type the parser does not take has its record counted as another record, and reading goes on
  // at the next header.
  const TQIFParser parser =
      Parse("!Type:Invoice\nD1/31/2024\nT-1.00\n^\n!Type:Bank\nD1/31/2024\nT-2.00\nPA\n^\n");
  EXPECT_EQ(parser.FileLeftOut().OtherRecords, 1);
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_EQ(parser.Lines[0].Amount, Money("-2"));
}

struct LookCase {
  // Lines are the first lines of a file, and Qif says whether they should be taken for QIF.
  std::vector<std::string> Lines;
  bool Qif;
};

class QifRecognition : public testing::TestWithParam<LookCase> {};

TEST_P(QifRecognition, KnowsAQifFileByItsFirstHeader) {
  // Blank lines and a ### comment before the first header are passed over, and the header's case
  // does not matter. !Option or !Account also start a file. Any other first line is no QIF, even
  // when a !Type comes after it.
  EXPECT_EQ(LooksLikeQif(GetParam().Lines), GetParam().Qif);
}

INSTANTIATE_TEST_SUITE_P(Cases, QifRecognition,
                         testing::Values(LookCase{{"!Type:Bank", "D1/1/24"}, true},
                                         LookCase{{"### comment", "", "!type:cat"}, true},
                                         LookCase{{"!Option:AutoSwitch", "!Account"}, true},
                                         LookCase{{"!Account"}, true},
                                         LookCase{{"OFXHEADER:100"}, false},
                                         LookCase{{"Date,Description,Amount", "!Type:Bank"}, false},
                                         LookCase{{"!Typo:Bank"}, false},
                                         LookCase{{"", ""}, false}));

// Memory runs out while the rows are made.
class TStarvedParser : public TQIFParser {
 public:
  // Throws as if reading the rows had run out of memory, to see how LoadStatement reports it.
  void LoadLines(const std::vector<std::string>&) override { throw std::bad_alloc(); }
};

TEST(QIFParser, RunningOutOfMemoryIsSaidInWordsNamingTheFile) {
  const std::string file = Fixture("qif/book.qif");
  TStarvedParser parser;
  try {
    // LoadStatement turns the bad_alloc into a TStatementFileError that names the file, and
    // LoadCheckedStatement lets that error through.
    parser.LoadStatement(file);
    FAIL() << "no error";
  } catch (const TStatementFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The statement is too large to import: reading the rows of \"" + file +
                  "\" needs more memory than there is.");
    EXPECT_EQ(error.FileName, file);
  }
  EXPECT_THROW(LoadCheckedStatement(parser, kQifFormat, file), TStatementFileError);
}

// ---- duplicates on re-import ----

TEST(QIFParser, ReadingTheFileAgainGivesTheSameKeys) {
  // Reading the same file twice gives the same key for each row, and no two rows of one account
  // share a key. Rows can therefore be matched one to one between two reads.
  const TQIFParser first = ParseFixture("book.qif");
  const TQIFParser second = ParseFixture("book.qif");
  for (std::size_t a = 0; a < first.Accounts().size(); ++a) {
    const auto& rows = first.Accounts()[a].Rows;
    const auto& again = second.Accounts()[a].Rows;
    ASSERT_EQ(rows.size(), again.size());
    std::set<std::string> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].RawLine, again[i].RawLine);
      keys.insert(rows[i].RawLine);
    }
    EXPECT_EQ(keys.size(), rows.size()) << "every row of a different record or split line differs";
  }
}

TEST(QIFParser, ReconcilingARecordKeepsItsKey) {
  // The two texts differ only in the C cleared field, and the key stays the same, so the key does
  // not depend on the cleared status.
  const std::string before = "!Type:Bank\nD1/31/2024\nT-1.00\nC*\nPA\n^\n";
  const std::string after = "!Type:Bank\nD1/31/2024\nT-1.00\nCX\nPA\n^\n";
  EXPECT_EQ(Parse(before).Lines.at(0).RawLine, Parse(after).Lines.at(0).RawLine);
}

}  // namespace
}  // namespace tf::test
