/*
 * Checks that running recognition over the root applies each pattern to transactions and counts
 * only the live rows in live accounts whose category changed. It also checks how such a count, of
 * rows and of accounts, is turned into the sentence the user is shown.
 */
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "workspace/RecognitionRun.h"

namespace tf::testing {
namespace {

// Reads back the category text that recognition wrote to a row.
std::string CategoryOf(const TTransactions* row) {
  return row->FieldAt(TTransactions::fCategory)->AsString();
}

using RecognitionRunTest = WorkspaceTest;

// Sets up one row for each case a pattern run can meet: a match, a match that already has the
// category, a type-only pattern, a locked row, a pattern bound to another account, a deleted row
// and a row in a deleted account.
TEST_F(RecognitionRunTest, CountsTheLiveTransactionsGivenAnotherCategory) {
  TAccount* cheque = AddAccount("Cheque", "{A}");
  TAccount* closed = AddAccount("Closed", "{B}");
  closed->Deleted = true;
  AddPattern("shop", mtContains, "Food");
  // An empty category makes this pattern set only the type, so "Salary" keeps "Pay" and becomes
  // income.
  AddPattern("salary", mtStartsWith, "", "", ttIncome);  // type only
  AddPattern("fuel", mtContains, "Car", "{B}");          // another account's
  TTransactions* shop = AddTransaction(*cheque, "01 Mar 2010", "SHOP", -10);
  TTransactions* same = AddTransaction(*cheque, "02 Mar 2010", "shop", -5, "Food");
  TTransactions* salary = AddTransaction(*cheque, "03 Mar 2010", "Salary", 9, "Pay");
  TTransactions* locked = AddTransaction(*cheque, "04 Mar 2010", "shop", -1, "Old");
  locked->FieldAt(TTransactions::fLockedForAutoMatching)->SetValue(TVariant::Bool(true));
  TTransactions* fuel = AddTransaction(*cheque, "05 Mar 2010", "fuel", -3);
  TTransactions* deleted = AddTransaction(*cheque, "06 Mar 2010", "shop", -2);
  deleted->Deleted = true;
  TTransactions* hidden = AddTransaction(*closed, "07 Mar 2010", "fuel", -4);

  // Only "SHOP" counts: "same" already had "Food", and the deleted row and the row in the closed
  // account change without being counted.
  EXPECT_EQ(ApplyRecognitionCounted(Root()), 1);  // only "SHOP"
  // The run itself is ApplyRecognition's: deleted rows are recognised too.
  EXPECT_EQ(CategoryOf(shop), "Food");
  EXPECT_EQ(CategoryOf(same), "Food");
  EXPECT_EQ(CategoryOf(salary), "Pay");
  EXPECT_EQ(salary->GetTransactionType(), ttIncome);
  EXPECT_EQ(CategoryOf(locked), "Old");
  // The "fuel" pattern is bound to account {B}, so it is not applied in Cheque.
  EXPECT_EQ(CategoryOf(fuel), "");
  EXPECT_EQ(CategoryOf(deleted), "Food");
  EXPECT_EQ(CategoryOf(hidden), "Car");
  EXPECT_EQ(ApplyRecognitionCounted(Root()), 0);  // a second run changes nothing
}

TEST_F(RecognitionRunTest, CountsTheAccountsAndSaysWhatChanged) {
  TAccount* cheque = AddAccount("Cheque", "{A}");
  TAccount* card = AddAccount("Card", "{C}");
  AddAccount("Savings", "{S}");
  AddPattern("shop", mtContains, "Food");
  AddTransaction(*cheque, "01 Mar 2010", "SHOP", -10);
  AddTransaction(*cheque, "02 Mar 2010", "shop rite", -5);
  AddTransaction(*card, "03 Mar 2010", "Coffee shop", -3);
  // A single run yields both numbers: the rows that changed and the accounts holding them.
  const TRecognitionCount count = CountedRecognition(Root());
  EXPECT_EQ(count.Transactions, 3);
  // Savings has no rows, so only Cheque and Card count: 2.
  EXPECT_EQ(count.Accounts, 2);
  EXPECT_EQ(RecognitionSentence(count),
            "Recognition done: 3 transactions got a category, in 2 accounts.");
  EXPECT_EQ(RecognitionSentence({1, 1}),
            "Recognition done: 1 transaction got a category, in 1 account.");
  // A second run finds every row already categorised and gets the wording for nothing changed.
  EXPECT_EQ(RecognitionSentence(CountedRecognition(Root())),
            "Recognition done: no transaction got another category.");
}

}  // namespace
}  // namespace tf::testing
