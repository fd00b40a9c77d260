// Which of a bank's two amount columns is money in: "Debit" is money out of
// the account, "Credit" money in, and where the file has a running balance
// it has the last word, whichever order the bank lists its rows in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/AmountSigns.h"
#include "import/ProfileCSVParser.h"

namespace tf {
namespace {

// A bank that lists Debit before Credit, oldest row first.
const std::vector<std::string> kDebitCredit = {
    "Date;Description;Debit;Credit;Running Balance", "01/03/2024;Salary;;1000,00;1500,00",
    "02/03/2024;Coffee shop;35,00;;1465,00", "03/03/2024;Rent;800,00;;665,00"};

// The same rows newest first, with headings that say nothing of the sides.
const std::vector<std::string> kNewestFirst = {
    "Date;Description;Amount A;Amount B;Balance", "03/03/2024;Rent;800,00;;665,00",
    "02/03/2024;Coffee shop;35,00;;1465,00", "01/03/2024;Salary;;1000,00;1500,00"};

TEST(AmountSigns, TheGuessTakesDebitAsMoneyOutAndCreditAsMoneyIn) {
  const TCsvProfile p = GuessProfile(kDebitCredit);
  EXPECT_EQ(p.InColumn, 4);
  EXPECT_EQ(p.OutColumn, 3);
  EXPECT_EQ(p.BalanceColumn, 5);
  TProfileCSVParser parser(p);
  parser.LoadLines(kDebitCredit);
  ASSERT_EQ(parser.Lines.size(), 3u);
  EXPECT_EQ(CurrencyToText(parser.Lines[0].Amount), "1000");
  EXPECT_EQ(CurrencyToText(parser.Lines[1].Amount), "-35");
  // Nothing for the balance to mend.
  TCsvProfile settled = p;
  EXPECT_EQ(SettleInAndOut(settled, kDebitCredit), "");
  EXPECT_EQ(settled.InColumn, 4);
}

TEST(AmountSigns, TheHeadingsWordsPickTheSides) {
  struct TCase {
    std::vector<std::string> Heading;
    int In, Out;
  } cases[] = {
      {{"Date", "Text", "Debit", "Credit"}, 4, 3},
      {{"Date", "Text", "Credit", "Debit"}, 3, 4},
      {{"Date", "Text", "Withdrawals", "Deposits"}, 4, 3},
      {{"Date", "Text", " money out ", "Money In"}, 4, 3},
      {{"Date", "Text", "Paid in", "Paid out"}, 3, 4},
      {{"Date", "Text", "A", "B"}, 3, 4},  // no word: left as it is
  };
  for (const TCase& c : cases) {
    TCsvProfile p;
    p.AmountColumn = 0;
    p.InColumn = 3;
    p.OutColumn = 4;
    NameInAndOut(p, c.Heading);
    EXPECT_EQ(p.InColumn, c.In) << c.Heading[2];
    EXPECT_EQ(p.OutColumn, c.Out) << c.Heading[2];
  }
}

// Columns the wrong way round: the balance, oldest first or newest first,
// says so and they are swapped; the right way round they are kept.
TEST(AmountSigns, TheRunningBalanceSwapsColumnsItContradicts) {
  for (const std::vector<std::string>* lines : {&kDebitCredit, &kNewestFirst}) {
    TCsvProfile p;
    p.Separator = ';';
    p.DecimalSeparator = ',';
    p.AmountColumn = 0;
    p.InColumn = 3;  // the money out, taken as money in
    p.OutColumn = 4;
    p.DescriptionColumns = {2};
    p.BalanceColumn = 5;
    const TBalanceSigns signs = CheckAgainstBalance(p, *lines);
    EXPECT_EQ(signs.Agree, 0) << (*lines)[0];
    EXPECT_EQ(signs.Contradict, 2) << (*lines)[0];
    const std::string said = SettleInAndOut(p, *lines);
    EXPECT_EQ(p.InColumn, 4);
    EXPECT_EQ(p.OutColumn, 3);
    EXPECT_NE(said.find("other way round"), std::string::npos) << said;
    EXPECT_FALSE(CheckAgainstBalance(p, *lines).Turned());
    EXPECT_EQ(SettleInAndOut(p, *lines), "");
  }
  TCsvProfile p = GuessProfile(kDebitCredit);
  std::swap(p.InColumn, p.OutColumn);
  EXPECT_EQ(SettleInAndOut(p, kDebitCredit),
            "The running balance shows money in and money out the other way round, so they were "
            "swapped: money in is column 4 (Credit), money out column 3 (Debit).");
}

// Without a balance column, or with one amount column, nothing is checked.
TEST(AmountSigns, NothingToCheckWithoutABalanceOrWithOneAmount) {
  TCsvProfile p = GuessProfile(kDebitCredit);
  std::swap(p.InColumn, p.OutColumn);
  p.BalanceColumn = 0;
  EXPECT_EQ(SettleInAndOut(p, kDebitCredit), "");
  EXPECT_EQ(p.InColumn, 3);
}

}  // namespace
}  // namespace tf
