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
    row.HasBalance = true;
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

// The same statement opened again after its import: the rows the account
// holds already are in today's balance once and not added again; only the
// new rows that are ticked move the figure.
TEST_F(BankBalanceCheck, TheExpectedBalanceCountsRowsImportedBeforeOnce) {
  std::vector<TCSVLineData> rows = {Row(1, "-10", "90"), Row(2, "5", "95"), Row(3, "-20", "75")};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].RawLine = "line " + std::to_string(i);
  const TBankBalance bank = *StatementBalance(rows);
  ImportLines(root, *account, rows, true, {});
  FinishImport(root, *account, nullptr);
  ASSERT_EQ(BalanceOn(*account, bank.Day), Money("75"));
  std::vector<TCSVLineData> again = {Row(1, "-10", "90"), Row(2, "5", "95"), Row(3, "-20", "75"),
                                     Row(3, "-7", "68")};
  for (std::size_t i = 0; i < again.size(); ++i) again[i].RawLine = "line " + std::to_string(i);
  const TBankBalance later = *StatementBalance(again);
  EXPECT_EQ(ExpectedBalance(*account, bank, again), Money("68"));
  EXPECT_EQ(ExpectedBalance(*account, later, again, {true, true, true, false}), Money("75"));
  EXPECT_EQ(ExpectedBalanceSentence(ExpectedBalance(*account, later, again), later),
            "After the import: 68.00 on 03 Dec 2026, as the bank says.");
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

// A card statement states what is owed as a negative balance: a new card
// account opened from it owes that much after the import, and says so.
TEST(StatementBalance, ACardStatementOwesItsNegativeLedgerBalance) {
  TOFXParser parser;
  parser.LoadStatementBytes(
      "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CURDEF>ZAR"
      "<CCACCTFROM><ACCTID>4111000011112222</CCACCTFROM><BANKTRANLIST>\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261202<TRNAMT>-120.00<FITID>1<NAME>SHOP</STMTTRN>\n"
      "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261203<TRNAMT>500.00<FITID>2<NAME>PAYMENT</STMTTRN>\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261204<TRNAMT>-30.50<FITID>3<NAME>FUEL</STMTTRN>\n"
      "</BANKTRANLIST><LEDGERBAL><BALAMT>-1150.50<DTASOF>20261205</LEDGERBAL>"
      "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n");
  const std::optional<TBankBalance> bank = StatementBalance(parser);
  ASSERT_TRUE(bank.has_value());
  EXPECT_EQ(bank->Amount, Money("-1150.50"));
  // Owed before the statement: the balance less what the statement moved.
  EXPECT_EQ(OpeningBalanceFor(*bank, parser.Lines), Money("-1500"));

  TAccount root(nullptr, TBoneKind::List);
  TAccount* card = root.NewAccount();
  card->FieldAt(TAccount::fStartingBalance)
      ->SetValue(TVariant::Currency(OpeningBalanceFor(*bank, parser.Lines)));
  ImportLines(root, *card, parser.Lines, true, {});
  FinishImport(root, *card, {});
  EXPECT_EQ(BalanceCheckSentence(CheckBalance(*card, *bank)),
            "Matches the bank: -1,150.50 on 05 Dec 2026.");
  // A card opened at nothing owed is 1,500 short of the bank's word.
  card->FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(TCurrency()));
  EXPECT_EQ(BalanceCheckSentence(CheckBalance(*card, *bank)),
            "Differs from the bank by 1,500.00 on 05 Dec 2026: a transaction may be missing or "
            "imported twice.");
}

// Every statement of the shared corpus that carries a ledger balance,
// imported into a new account whose opening balance is the one the
// statement offers: those with rows and a balance end matching the bank; the
// others say nothing of it (no stated balance) or import nothing at all.
TEST(StatementBalance, CorpusStatementsMatchTheBankFromTheOpeningBalanceTheyGive) {
  const std::filesystem::path folder = std::filesystem::path(TALLYFOLD_SHARED_CORPUS) / "ofx";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no shared corpus at " << folder;
  const std::pair<const char*, const char*> statements[] = {
      {"countary__CapitecBankTransactionHistory_OFX1.ofx",
       "Matches the bank: 19,497.55 on 09 Apr 2023."},
      {"countary__CapitecBankTransactionHistory_OFX2.ofx",
       "Matches the bank: 67,576.34 on 05 Mar 2025."},
      {"countary__rmbpb_account_FNB.ofx", "Matches the bank: 53,541.31 on 07 Nov 2022."},
      {"libofx__example-listing1.ofx", "Matches the bank: 256.94 on 09 Feb 2009."},
      // A cheque and a card statement in one file: the first one's balance.
      {"libofx__ofx-2.1.1-sect-16.5.3.2.ofx", "Matches the bank: 2,156.56 on 31 Aug 2005."},
      {"libofx__ofx-2.1.1-sect-16.5.4.2.ofx", "Matches the bank: 2,156.56 on 31 Aug 2005."},
      {"libofx__ofx_spec160_stmtrs_example.ofx", "Matches the bank: 200.29 on 29 Oct 1996."},
      {"ofxparse__anzcc.ofx", "Matches the bank: -123.45 on 10 May 2017."},  // a card, owed
      {"ofxparse__bank_medium.ofx", "Matches the bank: 382.34 on 23 May 2009."},
      {"ofxparse__suncorp.ofx", "Matches the bank: 1,234.12 on 15 Dec 2013."},
      {"ofxparse__ofx-v102-empty-tags.ofx", "no balance"},  // an empty BALAMT
      {"ofxparse__fail_nice_date_missing.ofx", "no rows"},
      {"ofxparse__fail_nice_decimal_error.ofx", "no rows"},
  };
  for (const auto& [name, expected] : statements) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = folder / name;
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("<LEDGERBAL>"), std::string::npos);

    TOFXParser parser;
    parser.LoadStatement(file.string());
    const std::optional<TBankBalance> bank = StatementBalance(parser);
    if (parser.Lines.empty()) {
      EXPECT_STREQ(expected, "no rows");
      continue;
    }
    if (!bank) {
      EXPECT_STREQ(expected, "no balance");
      continue;
    }
    TAccount root(nullptr, TBoneKind::List);
    TAccount* account = root.NewAccount();
    ASSERT_TRUE(HoldsNoTransactions(*account));  // so the opening balance is offered
    // What the window offers: the rows it will import, zero amounts left out.
    std::vector<bool> imported;
    for (const TCSVLineData& row : parser.Lines) imported.push_back(row.Amount != TCurrency());
    account->FieldAt(TAccount::fStartingBalance)
        ->SetValue(TVariant::Currency(OpeningBalanceFor(*bank, parser.Lines, imported)));
    ImportLines(root, *account, parser.Lines, true, {});
    FinishImport(root, *account, {});
    EXPECT_EQ(BalanceCheckSentence(CheckBalance(*account, *bank)), expected);
  }
  // The thirteen are every file of the corpus with a ledger balance.
  int carrying = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().find("<LEDGERBAL>") != std::string::npos) ++carrying;
  }
  EXPECT_EQ(carrying, 13);
}

}  // namespace
}  // namespace tf
