// The bank's balance a statement carries, found whatever the row order, and
// the account compared with it; the opening balance that makes a new
// account match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "import/BankBalance.h"
#include "import/OFXParser.h"
#include "import/StatementImport.h"
#include "import/TallyfoldCSVParser.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf {
namespace {

using test::Money;

// "03 Dec 2026, -10.00, 90.00" as a statement row; an empty balance is a
// layout without a balance column.
TCSVLineData Row(int day, const std::string& amount, const std::string& balance) {
  TCSVLineData row;
  row.Date = EncodeDate(2026, 12, day);
  row.Amount = Money(amount);
  row.AmountText = amount;
  if (!balance.empty()) {
    row.Balance = Money(balance);
    row.BalanceText = balance;
  }
  return row;
}

struct TStatementCase {
  const char* Name;
  std::vector<TCSVLineData> Rows;
  std::optional<std::pair<int, std::string>> Expected;  // day of December, balance
};

TEST(StatementBalance, IsTheBalanceAfterTheLastRowOfTheLastDayInAnyOrder) {
  const std::vector<TStatementCase> cases = {
      {"oldest first", {Row(1, "-10", "90"), Row(2, "5", "95"), Row(3, "-20", "75")}, {{3, "75"}}},
      {"newest first", {Row(3, "-20", "75"), Row(2, "5", "95"), Row(1, "-10", "90")}, {{3, "75"}}},
      {"dates out of order",
       {Row(2, "5", "95"), Row(3, "-20", "75"), Row(1, "-10", "90")},
       {{3, "75"}}},
      // Three rows on the last day listed newest first: the chain of
      // balances says which came last, not the file's order.
      {"several rows on the last day",
       {Row(1, "-10", "90"), Row(4, "-10", "74"), Row(4, "-1", "84"), Row(4, "-5", "85")},
       {{4, "74"}}},
      {"a credit card owed money",
       {Row(1, "-100", "-100"), Row(2, "-50.50", "-150.50")},
       {{2, "-150.50"}}},
      {"no balance column", {Row(1, "-10", ""), Row(2, "5", "")}, std::nullopt},
      {"no rows", {}, std::nullopt},
  };
  for (const TStatementCase& c : cases) {
    const std::optional<TBankBalance> found = StatementBalance(c.Rows);
    ASSERT_EQ(found.has_value(), c.Expected.has_value()) << c.Name;
    if (!found) continue;
    EXPECT_EQ(found->Day, EncodeDate(2026, 12, c.Expected->first)) << c.Name;
    EXPECT_EQ(found->Amount, Money(c.Expected->second)) << c.Name;
  }
}

struct BankBalanceCheck : ::testing::Test {
  TAccount root{nullptr, TBoneKind::List};
  TAccount* account = nullptr;

  void SetUp() override {
    account = root.NewAccount();
    account->FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::String("100"));
  }
  TTransactions* Add(const char* date, const char* amount) {
    TTransactions* row = account->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
    row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::String(amount));
    return row;
  }
};

TEST_F(BankBalanceCheck, TheAccountOnTheBanksDayIsComparedAndSaidEitherWay) {
  Add("01 Dec 2026", "-10");
  Add("03 Dec 2026", "1000");
  Add("02 Dec 2026", "-15.50");
  Add("05 Dec 2026", "-999");  // after the bank's day: not counted
  Add("02 Dec 2026", "-500")->Deleted = true;

  const TBalanceCheck matching =
      CheckBalance(*account, {EncodeDate(2026, 12, 3), Money("1074.50")});
  EXPECT_TRUE(matching.Matches());
  EXPECT_EQ(BalanceCheckSentence(matching), "Matches the bank: 1,074.50 on 03 Dec 2026.");

  const TBalanceCheck short_ = CheckBalance(*account, {EncodeDate(2026, 12, 3), Money("1120")});
  EXPECT_FALSE(short_.Matches());
  EXPECT_EQ(short_.Difference(), Money("-45.50"));
  EXPECT_EQ(BalanceCheckSentence(short_),
            "Differs from the bank by 45.50 on 03 Dec 2026: a transaction may be missing or "
            "imported twice.");
  EXPECT_EQ(BalanceCheckSentence(short_, ".", ","),
            "Differs from the bank by 45,50 on 03 Dec 2026: a transaction may be missing or "
            "imported twice.");
}

TEST_F(BankBalanceCheck, TheOpeningBalanceFromTheStatementMakesANewAccountMatch) {
  const std::vector<TCSVLineData> rows = {Row(3, "-20", "1054.50"), Row(2, "5", "1074.50"),
                                          Row(1, "-10", "1069.50"), Row(4, "0", "1054.50")};
  const TBankBalance bank = *StatementBalance(rows);
  // The first balance less the first amount: 1069.50 + 10.
  EXPECT_EQ(OpeningBalanceFor(bank, rows), Money("1079.50"));

  account->FieldAt(TAccount::fStartingBalance)
      ->SetValue(TVariant::Currency(OpeningBalanceFor(bank, rows)));
  Add("03 Dec 2026", "-20");
  Add("02 Dec 2026", "5");
  Add("01 Dec 2026", "-10");
  Add("04 Dec 2026", "0");
  EXPECT_TRUE(CheckBalance(*account, bank).Matches());

  // A row left out of the import: the opening balance makes up for it.
  EXPECT_EQ(OpeningBalanceFor(bank, rows, {true, false, true, true}), Money("1084.50"));
}

struct TLedgerCase {
  const char* Name;
  const char* Text;
  std::optional<std::pair<int, std::string>> Expected;  // day of December 2026, balance
};

TEST(StatementBalance, OfxStatesItsLedgerBalanceWithItsDay) {
  const char* trn = "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261130<TRNAMT>-5.00<NAME>A</STMTTRN>";
  const std::vector<TLedgerCase> cases = {
      {"SGML over several lines, not closed",
       "<BANKTRANLIST>\n%T\n</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>1074,50\n"
       "<DTASOF>20261201120000[-5:EST]\n<AVAILBAL>\n<BALAMT>9.99\n<DTASOF>20261203\n",
       {{1, "1074.50"}}},
      {"XML on one line",
       "<BANKTRANLIST>%T</BANKTRANLIST><LEDGERBAL><BALAMT>-150.50</BALAMT>"
       "<DTASOF>20261202</DTASOF></LEDGERBAL>",
       {{2, "-150.50"}}},
      {"no ledger balance", "<BANKTRANLIST>%T</BANKTRANLIST>", std::nullopt},
      {"a ledger balance without a date", "%T<LEDGERBAL><BALAMT>10</LEDGERBAL>", std::nullopt},
  };
  for (const TLedgerCase& c : cases) {
    std::string text = c.Text;
    text.replace(text.find("%T"), 2, trn);
    TOFXParser parser;
    parser.LoadStatementBytes(text);
    ASSERT_EQ(parser.Lines.size(), 1u) << c.Name;
    const std::optional<TBankBalance> found = StatementBalance(parser);
    ASSERT_EQ(found.has_value(), c.Expected.has_value()) << c.Name;
    if (!found) continue;
    EXPECT_EQ(found->Day, EncodeDate(2026, 12, c.Expected->first)) << c.Name;
    EXPECT_EQ(found->Amount, Money(c.Expected->second)) << c.Name;
  }
}

TEST(StatementBalance, TheProgramsOwnExportIsNoBanksWord) {
  // Its balance column is another data file's running balance.
  TTallyfoldCSVParser parser;
  parser.LoadStatementBytes(
      "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"
      "\"02 Mar 2010\",\"Expense\",\"SHOP\",\"\",\"\",\"-84.99\",\"915.01\"\r\n");
  ASSERT_EQ(parser.Lines.size(), 1u);
  EXPECT_FALSE(StatementBalance(parser).has_value());
}

// Every statement of the shared corpus that states its balance, imported into
// a new account opened at the balance the statement gives, matches the bank.
TEST(StatementBalance, CorpusStatementsMatchTheBankFromTheOpeningBalanceTheyGive) {
  const std::filesystem::path folder = std::filesystem::path(TALLYFOLD_SHARED_CORPUS) / "ofx";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no shared corpus at " << folder;
  int matched = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    TOFXParser parser;
    parser.LoadStatement(entry.path().string());
    if (parser.Lines.empty()) continue;
    const std::optional<TBankBalance> bank = StatementBalance(parser);
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // One file states an empty ledger balance: no balance, nothing said.
    const bool states = bytes.str().find("<BALAMT>") != std::string::npos &&
                        bytes.str().find("<BALAMT></BALAMT>") == std::string::npos;
    ASSERT_EQ(bank.has_value(), states) << entry.path();
    if (!bank) continue;
    TAccount root(nullptr, TBoneKind::List);
    TAccount* account = root.NewAccount();
    account->FieldAt(TAccount::fStartingBalance)
        ->SetValue(TVariant::Currency(OpeningBalanceFor(*bank, parser.Lines)));
    ImportLines(root, *account, parser.Lines, false, {});
    FinishImport(root, *account, {});
    const TBalanceCheck check = CheckBalance(*account, *bank);
    EXPECT_TRUE(check.Matches()) << entry.path() << ": " << BalanceCheckSentence(check);
    ++matched;
  }
  // Thirteen files carry a ledger balance element: one empty, two whose
  // every entry is left out; the other ten give rows and a balance.
  EXPECT_EQ(matched, 10);
}

}  // namespace
}  // namespace tf
