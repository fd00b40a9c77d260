// Transfers between the user's own accounts: the other half found by the
// opposite amount within three days (the nearest, none on a tie), never a
// row the user typed or locked; both halves then count the money once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "import/OFXParser.h"
#include "import/StatementImport.h"
#include "import/TransferMatch.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "reports/ReportCharts.h"

namespace tf {
namespace {

using test::Money;

TCSVLineData Row(int day, const std::string& amount) {
  TCSVLineData row;
  row.Date = EncodeDate(2026, 12, day);
  row.Amount = Money(amount);
  row.RawLine = std::to_string(day) + "," + amount;
  return row;
}

struct TransferMatch : ::testing::Test {
  TAccount root{nullptr, TBoneKind::List};
  TAccount* cheque = Named("Cheque");
  TAccount* visa = Named("Visa");

  TAccount* Named(const char* name) {
    TAccount* account = root.NewAccount();
    account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
    return account;
  }
  // A row as an import leaves it: the type its sign gives.
  TTransactions* Add(TAccount* account, int day, const char* amount) {
    TTransactions* row = account->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fDate)
        ->SetValue(TVariant::String((day < 10 ? "0" : "") + std::to_string(day) + " Dec 2026"));
    row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::String(amount));
    row->SetTransactionType(Money(amount) < TCurrency() ? ttExpense : ttIncome);
    return row;
  }
};

TEST_F(TransferMatch, TheOppositeAmountWithinThreeDaysInAnotherAccountIsTheOtherHalf) {
  TTransactions* payment = Add(visa, 3, "500");
  Add(visa, 1, "-500");                     // same sign: not a half
  Add(cheque, 2, "500");                    // the statement's own account
  Add(visa, 20, "250");                     // too far
  TTransactions* far = Add(visa, 9, "75");  // four days from the row: too far
  const std::vector<TCSVLineData> rows = {Row(1, "-500"), Row(16, "-250"), Row(5, "-75"),
                                          Row(4, "12")};
  const auto matches = FindTransfers(root, *cheque, rows);
  ASSERT_TRUE(matches[0].has_value());
  EXPECT_EQ(matches[0]->Other, payment);
  EXPECT_EQ(TransferProposal(*matches[0]), "Transfer with Visa, 03 Dec 2026");
  EXPECT_FALSE(matches[1].has_value());
  EXPECT_FALSE(matches[2].has_value()) << far;
  EXPECT_FALSE(matches[3].has_value());
}

TEST_F(TransferMatch, TheNearestDateWinsATieGivesNoneAndAHalfIsTakenOnce) {
  TAccount* savings = Named("Savings");
  TTransactions* near = Add(visa, 4, "100");
  Add(savings, 6, "100");
  Add(visa, 8, "40");
  Add(savings, 12, "40");  // both two days from the 10th
  const std::vector<TCSVLineData> rows = {Row(3, "-100"), Row(10, "-40"), Row(4, "-100")};
  const auto matches = FindTransfers(root, *cheque, rows);
  ASSERT_TRUE(matches[0].has_value());
  EXPECT_EQ(matches[0]->Other, near);
  EXPECT_FALSE(matches[1].has_value());
  // The second 100 out finds the savings row, the Visa one being taken.
  ASSERT_TRUE(matches[2].has_value());
  EXPECT_EQ(matches[2]->OtherAccount, savings);
}

TEST_F(TransferMatch, RowsTheUserTypedOrLockedAreNeverHalves) {
  Add(visa, 3, "500")
      ->FieldAt(TTransactions::fLockedForAutoMatching)
      ->SetValue(TVariant::Bool(true));
  Add(visa, 3, "60")->SetTransactionType(ttExpense);  // money in typed as an expense
  Add(visa, 3, "70")->SetTransactionType(ttDeposit);  // already a transfer half: fine
  TCSVLineData typed = Row(3, "-80");
  typed.TypeText = "Expense";
  Add(visa, 3, "80");
  const std::vector<TCSVLineData> rows = {Row(3, "-500"), Row(3, "-60"), Row(3, "-70"), typed};
  const auto matches = FindTransfers(root, *cheque, rows, {true, true, true, true});
  EXPECT_FALSE(matches[0].has_value());
  EXPECT_FALSE(matches[1].has_value());
  EXPECT_TRUE(matches[2].has_value());
  EXPECT_FALSE(matches[3].has_value());
  // A declined proposal is no candidate.
  EXPECT_FALSE(FindTransfers(root, *cheque, rows, {true, true, false, true})[2].has_value());
}

// A row already of a transfer type is a half while it has none; once its
// other half is there it belongs to that pair, whichever account holds it.
TEST_F(TransferMatch, ARowAlreadyATransferIsAHalfOnlyWithoutItsOtherHalf) {
  TAccount* savings = Named("Savings");
  TTransactions* alone = Add(visa, 3, "300");
  alone->SetTransactionType(ttDeposit);                    // typed by hand: no other half anywhere
  Add(cheque, 5, "-200")->SetTransactionType(ttTransfer);  // paid the card before
  Add(visa, 6, "200")->SetTransactionType(ttDeposit);
  Add(savings, 10, "-50")->SetTransactionType(ttTransfer);  // savings to card
  Add(visa, 11, "50")->SetTransactionType(ttDeposit);
  std::vector<TCSVLineData> rows = {Row(3, "-300"), Row(7, "-200"), Row(10, "50"), Row(11, "-50")};
  const auto matches = FindTransfers(root, *cheque, rows);
  ASSERT_TRUE(matches[0].has_value());
  EXPECT_EQ(matches[0]->Other, alone);
  EXPECT_FALSE(matches[1].has_value());
  EXPECT_FALSE(matches[2].has_value());
  EXPECT_FALSE(matches[3].has_value());

  ASSERT_EQ(ImportLines(root, *cheque, rows, true, {}, {}, matches).Imported, 4);
  // Appended after the cheque's own earlier row.
  EXPECT_EQ(cheque->TransactionsTable()->TransactionAt(1)->GetTransactionType(), ttTransfer);
  EXPECT_EQ(alone->GetTransactionType(), ttDeposit);
  EXPECT_EQ(cheque->TransactionsTable()->TransactionAt(2)->GetTransactionType(), ttExpense);
}

TEST_F(TransferMatch, BothHalvesTakeTheirTypesAndTheMoneyCountsOnce) {
  TTransactions* in = Add(visa, 3, "500");
  TTransactions* out = Add(cheque, 2, "-500");
  ASSERT_TRUE(MakeTransfer(*out, *in));
  EXPECT_EQ(out->GetTransactionType(), ttTransfer);
  EXPECT_EQ(in->GetTransactionType(), ttDeposit);
  EXPECT_EQ(root.AccountAt(0)->TransactionsTable()->SumByType(2026, 0, 0, ttExpense), 0.0);
  EXPECT_EQ(root.AccountAt(1)->TransactionsTable()->SumByType(2026, 0, 0, ttIncome), 0.0);

  TTransactions* locked = Add(visa, 5, "9");
  locked->FieldAt(TTransactions::fLockedForAutoMatching)->SetValue(TVariant::Bool(true));
  TTransactions* other = Add(cheque, 5, "-9");
  EXPECT_FALSE(MakeTransfer(*other, *locked));
  EXPECT_EQ(other->GetTransactionType(), ttExpense);
}

// A card statement and the current-account statement that paid it: once
// both are imported, "Income vs. Expenses" counts the payment neither as
// income nor as an expense.
TEST_F(TransferMatch, ACardPaidFromTheCurrentAccountCountsOnceInTheCharts) {
  const auto import = [this](TAccount& account, const char* rows) {
    TOFXParser parser;
    parser.LoadStatementBytes(std::string("<OFX><BANKTRANLIST>") + rows + "</BANKTRANLIST></OFX>");
    const auto transfers = FindTransfers(root, account, parser.Lines);
    ImportLines(root, account, parser.Lines, true, {}, {}, transfers);
    FinishImport(root, account, {});
  };
  import(*visa,
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261201<TRNAMT>-120.00<NAME>SHOP</STMTTRN>"
         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261204<TRNAMT>500.00<NAME>PAYMENT</STMTTRN>");
  import(*cheque,
         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261201<TRNAMT>2000.00<NAME>SALARY</STMTTRN>"
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-500.00<NAME>VISA</STMTTRN>");
  const TChartData chart = IncomeVsExpensesPie(WholeScope(root, {}), {2026, 12});
  ASSERT_EQ(chart.Series.size(), 1u);
  ASSERT_EQ(chart.Series[0].Points.size(), 2u);
  EXPECT_EQ(chart.Series[0].Points[0].Value, 2000.0);  // the salary alone
  EXPECT_EQ(chart.Series[0].Points[1].Value, 120.0);   // the shop alone
}

}  // namespace
}  // namespace tf
