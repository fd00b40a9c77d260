/*
 * Tests profile-driven CSV reading. A TCsvProfile sets the separator, the heading lines to skip,
 * the date column and its order, and either one amount column or separate money in and money out
 * columns, plus description and balance columns. ReadProfileLine reads one line into a TProfileRow
 * that holds either the row or a Problem text. TProfileCSVParser applies a profile to a whole
 * file, keeping rows in Lines and lines that failed in NotRead. The other tests cover field
 * splitting around quotes, guessing a separator or a whole profile from sample lines, remembering
 * a file's shape so later files can be checked with ProfileFits, and ProfileProblem's messages.
 */
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "import/BankBalance.h"
#include "import/ProfileCSVParser.h"

namespace tf {
namespace {

using test::Money;

// Columns count from 1, as the cases and the "from 1 to 500" message show. Fields not set here
// keep TCsvProfile's defaults.
TCsvProfile Profile(char separator, int skip, int dateColumn, TDateOrder order) {
  TCsvProfile p;
  p.Name = "Test bank";
  p.Separator = separator;
  p.SkipLines = skip;
  p.DateColumn = dateColumn;
  p.DateOrder = order;
  return p;
}

// One line read through one profile: what the row holds, or why it does not read.
struct TLineCase {
  const char* Name;
  TCsvProfile Profile;
  std::string Line;
  std::string Date;  // dd MMM yyyy, or empty when the line does not read
  std::string Amount;
  std::string Description;
  std::string Problem;  // empty when the line reads
};

// A balance column of 0 leaves the profile without one.
TCsvProfile WithAmount(TCsvProfile p, int amount, std::vector<int> description, char decimal = '.',
                       int balance = 0) {
  p.AmountColumn = amount;
  p.DescriptionColumns = std::move(description);
  p.DecimalSeparator = decimal;
  p.BalanceColumn = balance;
  return p;
}

// The amount column is set to 0 because ProfileProblem refuses a profile that has both one amount
// column and in and out columns.
TCsvProfile WithInOut(TCsvProfile p, int in, int out, std::vector<int> description) {
  p.AmountColumn = 0;
  p.InColumn = in;
  p.OutColumn = out;
  p.DescriptionColumns = std::move(description);
  return p;
}

const TCsvProfile kComma = Profile(',', 1, 1, TDateOrder::DayMonthYear);
// The date stands in column 2 here, so column 1 is free for a description, as in the decimal-comma
// case.
const TCsvProfile kSemicolon = Profile(';', 1, 2, TDateOrder::DayMonthYear);
const TCsvProfile kTab = Profile('\t', 1, 1, TDateOrder::YearMonthDay);
const TCsvProfile kMonthFirst = Profile(',', 1, 1, TDateOrder::MonthDayYear);

// Worked examples: with the description columns {1, 3}, "A1" and "Rent" are joined by a space, and
// "-1.250,50" reads -1250.5. "(R 1 200.00)" reads -1200: the brackets make it negative, and the
// sign and blanks are dropped. Money out is negative whether or not it carries its own minus sign.
// Each Problem names the column or text at fault.
std::vector<TLineCase> LineCases() {
  return {
      {"comma, day-month-year with slashes", WithAmount(kComma, 3, {2}),
       "31/01/2024,SHOP  ONE,-150.00", "31 Jan 2024", "-150", "SHOP ONE", ""},
      {"quoted fields keep their commas", WithAmount(kComma, 3, {2}),
       "\"05/02/2024\",\"PAY, \"\"REF\"\" 1\",\"1,234.56\"", "05 Feb 2024", "1234.56",
       "PAY, \"REF\" 1", ""},
      {"semicolon and decimal comma", WithAmount(kSemicolon, 4, {1, 3}, ','),
       "A1;02.03.2024;Rent;-1.250,50", "02 Mar 2024", "-1250.5", "A1 Rent", ""},
      {"tab, year-month-day", WithAmount(kTab, 2, {3}), "2024-12-31\t99.95\tInterest",
       "31 Dec 2024", "99.95", "Interest", ""},
      {"year-month-day without separators", WithAmount(kTab, 2, {3}), "20240115\t-5\tFee",
       "15 Jan 2024", "-5", "Fee", ""},
      {"month-day-year", WithAmount(kMonthFirst, 2, {3}), "01/31/2024,10,Refund", "31 Jan 2024",
       "10", "Refund", ""},
      {"month name without separators", WithAmount(kComma, 2, {3}), "31Jan2024,10,X", "31 Jan 2024",
       "10", "X", ""},
      {"month name first in month-day-year", WithAmount(kMonthFirst, 2, {3}),
       "\"Feb 29, 2024\",7,Leap", "29 Feb 2024", "7", "Leap", ""},
      {"day-month-year without separators, two-digit year", WithAmount(kComma, 2, {3}),
       "311224,1,Y", "31 Dec 2024", "1", "Y", ""},
      {"a time after the date is ignored", WithAmount(kTab, 2, {3}), "2024-01-31 13:45\t1\tT",
       "31 Jan 2024", "1", "T", ""},
      {"brackets and a currency sign", WithAmount(kComma, 2, {3}), "01/01/2024,(R 1 200.00),B",
       "01 Jan 2024", "-1200", "B", ""},
      {"money in", WithInOut(kComma, 2, 3, {4}), "01/01/2024,500.00,,Salary", "01 Jan 2024", "500",
       "Salary", ""},
      {"money out without its sign is taken off", WithInOut(kComma, 2, 3, {4}),
       "01/01/2024,,45.10,Shop", "01 Jan 2024", "-45.1", "Shop", ""},
      {"money out with its sign too", WithInOut(kComma, 2, 3, {4}), "01/01/2024,,-45.10,Shop",
       "01 Jan 2024", "-45.1", "Shop", ""},
      {"neither money in nor out", WithInOut(kComma, 2, 3, {4}), "01/01/2024,,,Nothing", "", "", "",
       "no amount in column 2 or 3"},
      {"impossible date", WithAmount(kComma, 2, {3}), "31/02/2024,1,X", "", "", "",
       "\"31/02/2024\" is no date (day-month-year)"},
      {"the wrong order for the file", WithAmount(kMonthFirst, 2, {3}), "31/01/2024,1,X", "", "",
       "", "\"31/01/2024\" is no date (month-day-year)"},
      {"empty date", WithAmount(kComma, 2, {3}), ",1,X", "", "", "", "no date in column 1"},
      {"decimal comma read with a point", WithAmount(kSemicolon, 4, {3}), "A;01.01.2024;X;12,50",
       "", "", "", "\"12,50\" is no amount"},
      {"text for an amount", WithAmount(kComma, 2, {3}), "01/01/2024,abc,X", "", "", "",
       "\"abc\" is no amount"},
      {"too few columns", WithAmount(kComma, 4, {2}), "01/01/2024,X", "", "", "",
       "only 2 columns; column 4 is missing"},
  };
}

class ProfileLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(ProfileLine, ReadsAsTheProfileSays) {
  const TLineCase& c = GetParam();
  // TLineCase has no field for this third argument, so the same 5 is passed for every case.
  const TProfileRow read = ReadProfileLine(c.Profile, c.Line, 5);
  EXPECT_EQ(read.Problem, c.Problem);
  if (!c.Problem.empty()) return;
  EXPECT_EQ(read.Row.DateText, c.Date);
  EXPECT_EQ(read.Row.Amount, Money(c.Amount));
  EXPECT_EQ(read.Row.Description, c.Description);
  // Read only when the line reads, since the return above skips these checks for a Problem case.
  EXPECT_EQ(read.Row.RawLine, c.Line);  // the duplicate key is the line as read
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLine, ::testing::ValuesIn(LineCases()),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.Name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Three heading lines and the blank line are skipped. "10 000,00" reads 10000, with blanks
// grouping the thousands. The closing-balance line fails its date, so it goes into NotRead with
// line number 7, its place counted from 1, and is counted as NoDate.
void ExpectCapitecRows(const TProfileCSVParser& parser) {
  ASSERT_EQ(parser.Lines.size(), 2u);
  EXPECT_EQ(parser.Lines[0].Description, "Coffee");
  EXPECT_EQ(parser.Lines[0].Balance, Money("965"));
  EXPECT_EQ(parser.Lines[1].Amount, Money("10000"));
  EXPECT_EQ(parser.Lines[1].RawLine, "02/03/2024;Salary;10 000,00;10 965,00");
  ASSERT_EQ(parser.NotRead.size(), 1u);
  EXPECT_EQ(parser.NotRead[0].LineNumber, 7);
  EXPECT_EQ(parser.NotRead[0].Reason, "\"Closing balance\" is no date (day-month-year)");
  EXPECT_EQ(parser.LeftOut.NoDate, 1);
}

// The same whether the lines come as a list or the file's text is read
// line by line.
TEST(ProfileCSVParser, SkipsHeadingsAndBlankLinesAndLeavesOutRowsThatDoNotRead) {
  // Three lines are skipped, amounts use a decimal comma, and the balance stands in column 4.
  TCsvProfile p = WithAmount(Profile(';', 3, 1, TDateOrder::DayMonthYear), 3, {2}, ',', 4);
  const std::vector<std::string> lines = {"Capitec statement",
                                          "Account 1234;;;",
                                          "Date;Description;Amount;Balance",
                                          "01/03/2024;Coffee;-35,00;965,00",
                                          "",
                                          "02/03/2024;Salary;10 000,00;10 965,00",
                                          "Closing balance;;;10 965,00"};
  std::string text;
  // Every line ends in "\r\n", so LoadText must drop the carriage returns for RawLine and the
  // other checks to match the list form.
  for (const std::string& line : lines) text += line + "\r\n";
  for (const bool byLine : {false, true}) {
    SCOPED_TRACE(byLine ? "line by line" : "as a list");
    TProfileCSVParser parser(p);
    if (byLine)
      parser.LoadText(text);
    else
      parser.LoadLines(lines);
    ExpectCapitecRows(parser);
  }
}

// A balance that does not read is no balance of 0: the bank's balance comes
// from the rows that have one, and from none when no row has.
TEST(ProfileCSVParser, ABalanceThatDoesNotReadIsNoBalance) {
  // The balance "see below" does not read and the last balance is empty, so neither row has a
  // balance. StatementBalance then takes the only row that has one: 965 on 1 March 2024.
  const TCsvProfile p = WithAmount(Profile(';', 1, 1, TDateOrder::DayMonthYear), 3, {2}, ',', 4);
  TProfileCSVParser parser(p);
  parser.LoadLines({"Date;Description;Amount;Balance", "01/03/2024;Coffee;-35,00;965,00",
                    "02/03/2024;Salary;10 000,00;see below", "02/03/2024;Fee;-5,00;"});
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_TRUE(parser.Lines[0].HasBalance);
  EXPECT_FALSE(parser.Lines[1].HasBalance);
  EXPECT_EQ(parser.Lines[1].BalanceText, "see below");  // shown as found
  EXPECT_FALSE(parser.Lines[2].HasBalance);
  const std::optional<TBankBalance> bank = StatementBalance(parser);
  ASSERT_TRUE(bank.has_value());
  EXPECT_EQ(bank->Day, EncodeDate(2024, 3, 1));
  EXPECT_EQ(bank->Amount, Money("965"));

  TProfileCSVParser unread(p);
  // No row's balance reads, so StatementBalance gives no value rather than a balance of 0.
  unread.LoadLines({"Date;Description;Amount;Balance", "01/03/2024;Coffee;-35,00;n/a",
                    "02/03/2024;Fee;-5,00;unknown"});
  ASSERT_EQ(unread.Lines.size(), 2u);
  EXPECT_FALSE(StatementBalance(unread).has_value());
}

TEST(ProfileCSVParser, SplitsOnlyOutsideQuotes) {
  // A doubled quote inside quotes gives one quote. The separator not chosen is ordinary text.
  EXPECT_EQ(SplitCsvLine("a,\"b,c\",,\"d\"\"e\"", ','),
            (std::vector<std::string>{"a", "b,c", "", "d\"e"}));
  EXPECT_EQ(SplitCsvLine("a;b,c", ';'), (std::vector<std::string>{"a", "b,c"}));
}

TEST(ProfileCSVParser, KeepsAQuoteInsideAnUnquotedField) {
  const struct {
    const char* Line;
    std::vector<std::string> Fields;
  } cases[] = {
      {"09/01/2025;RENT \"FLAT 2\";;8500,00;4454,50",
       {"09/01/2025", "RENT \"FLAT 2\"", "", "8500,00", "4454,50"}},
      {"a;5\" TV;b", {"a", "5\" TV", "b"}},
      {"a; \"quoted; text\";b", {"a", "quoted; text", "b"}},
      {"\"x\"\"y\";RENT \"A;B\"", {"x\"y", "RENT \"A", "B\""}},
  };
  // A quote is special only where a field begins, after any blanks. "5\" TV" keeps its quote,
  // while " \"quoted; text\"" is a quoted field, leading blank dropped. In "RENT \"A;B\"" the
  // quote is mid-field, so the ";" inside it still splits.
  for (const auto& c : cases) EXPECT_EQ(SplitCsvLine(c.Line, ';'), c.Fields) << c.Line;
}

TEST(ProfileCSVParser, GuessesTheSeparatorFromMostLines) {
  // The first line holds no separator at all. The semicolon wins over the comma found inside a
  // field of the last line.
  EXPECT_EQ(GuessSeparator({"Statement", "Date;Text;Amount", "01.01.2024;A, B;1,00"}), ';');
  EXPECT_EQ(GuessSeparator({"Date\tText\tAmount", "2024-01-01\tA,B\t1.00"}), '\t');
  EXPECT_EQ(GuessSeparator({"Date,Text,Amount", "2024-01-01,A;B,1.00"}), ',');
}

TEST(ProfileCSVParser, GuessesAMappingThatReadsTheFile) {
  const std::vector<std::string> lines = {"My Bank export", "Date;Description;In;Out;Balance",
                                          "01/03/2024;Salary;1000,00;;1500,00",
                                          "02/03/2024;Coffee shop;;35,00;1465,00"};
  // The guess skips the title and the heading, reads the decimal comma, and maps the In and Out
  // columns as money in and money out, with column 5 as the balance.
  TCsvProfile p = GuessProfile(lines);
  EXPECT_EQ(p.Separator, ';');
  EXPECT_EQ(p.SkipLines, 2);
  EXPECT_EQ(p.DateColumn, 1);
  EXPECT_EQ(p.DecimalSeparator, ',');
  EXPECT_EQ(p.InColumn, 3);
  EXPECT_EQ(p.OutColumn, 4);
  EXPECT_EQ(p.BalanceColumn, 5);
  EXPECT_EQ(p.DescriptionColumns, std::vector<int>{2});
}

TEST(ProfileCSVParser, FitsTheNextStatementOfTheSameBankOnly) {
  TCsvProfile p = WithAmount(Profile(',', 1, 1, TDateOrder::DayMonthYear), 3, {2});
  const std::vector<std::string> january = {"Date,Description,Amount", "05/01/2024,A,1.00"};
  // RememberFileShape records the column count and the heading line from the sample.
  RememberFileShape(p, january);
  EXPECT_EQ(p.ColumnCount, 3);
  EXPECT_EQ(p.Heading, "Date,Description,Amount");
  // A later file fits only with the same heading, the same number of columns, and dates the
  // profile's order can read. "2024-02-03" fails for day-month-year.
  EXPECT_TRUE(ProfileFits(p, {"Date,Description,Amount", "03/02/2024,B,-2.00"}));
  EXPECT_FALSE(ProfileFits(p, {"Date,Text,Amount", "03/02/2024,B,-2.00"}));  // other heading
  EXPECT_FALSE(ProfileFits(p, {"Date,Description,Amount", "03/02/2024,B,-2.00,X"}));  // columns
  EXPECT_FALSE(ProfileFits(p, {"Date,Description,Amount", "2024-02-03,B,-2.00"}));    // date form
}

// The same checks for the dialog and the command line.
TEST(CsvProfile, ProblemsNameWhatToChange) {
  // ProfileProblem gives "" for a profile it accepts. Otherwise it gives one message, and each
  // case changes a single thing from this profile.
  TCsvProfile good = WithAmount(kComma, 3, {2});
  EXPECT_EQ(ProfileProblem(good), "");
  struct TCase {
    // The lambdas capture nothing, so each converts to a plain function pointer.
    void (*Change)(TCsvProfile&);
    const char* Problem;
  } cases[] = {
      {[](TCsvProfile& p) { p.Name = " "; }, "Give the profile a name, such as the bank's."},
      {[](TCsvProfile& p) { p.Separator = '|'; },
       "The separator must be a comma, a semicolon or a tab."},
      {[](TCsvProfile& p) { p.DateColumn = 0; }, "Choose the date column (from 1 to 500)."},
      {[](TCsvProfile& p) { p.AmountColumn = 1; },
       "The date, amount and balance columns must all be different."},
      {[](TCsvProfile& p) { p.InColumn = 4; },
       "Choose either one amount column or the money in and money out columns, not both."},
      {[](TCsvProfile& p) {
         p.AmountColumn = 0;
         p.InColumn = p.OutColumn = 4;
       },
       "Money in and money out must be two different columns."},
      {[](TCsvProfile& p) { p.DescriptionColumns.clear(); },
       "Choose at least one description column."},
      {[](TCsvProfile& p) {
         // Column 3 is already the amount column.
         p.DescriptionColumns = {2, 3};
       },
       "Column 3 is read as a date or an amount; it cannot be part of the description."},
      {[](TCsvProfile& p) { p.ColumnCount = 2; },
       "The amount column 3 is beyond the file's 2 columns."},
      {[](TCsvProfile& p) { p.DecimalSeparator = ';'; },
       "The decimal separator must be a point or a comma."},
  };
  for (const TCase& c : cases) {
    TCsvProfile p = good;
    c.Change(p);
    EXPECT_EQ(ProfileProblem(p), c.Problem);
  }
}

}  // namespace
}  // namespace tf
