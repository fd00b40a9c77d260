/*
 * Checks the form layer of the transaction editor: whether a typed date and description are valid,
 * how a category is joined from its two parts, and how a row is loaded into a TTransactionEntry of
 * texts and stored back through the number format. Storing normalises the date, parses the amount
 * and gives a typed amount the sign of its type. An amount left as it was shown keeps its exact
 * stored value and sign.
 */
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "base/Formats.h"
#include "model/Transactions.h"
#include "workspace/TransactionEntry.h"

namespace tf::testing {
namespace {

using TransactionEntryTest = WorkspaceTest;

TEST(TransactionEntry, TheDateIsADayAsPeopleTypeIt) {
  // A date is valid when it is day, month name and four-digit year, split by spaces, hyphens or
  // slashes. Case does not matter, surrounding spaces are allowed and the day may have one digit.
  // The day must exist, so 31 Feb fails and 29 Feb 2012, a leap year, passes.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"01 Jan 2010", true},   {"01-Jan-2010", true},
      {"01/jan/2010", true},   {" 01 Jan 2010 ", true},
      {"1 Jan 2010", true},    {"7 DEC 2026", true},
      {"31 Feb 2010", false},  {"29 Feb 2012", true},
      {"01 Jan 20100", false}, {"", false},
      {"01 Foo 2010", false},  {"1 Jan 10", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEntryDateValid(c.text), c.valid) << c.text;
}

// Both parts must hold: a valid date and a description that is not blank, where whitespace alone
// counts as blank.
TEST(TransactionEntry, TheInputNeedsADateAndADescription) {
  EXPECT_TRUE(IsTransactionEntryValid("01 Jan 2010", "Rent"));
  EXPECT_FALSE(IsTransactionEntryValid("01 Jan 2010", ""));
  EXPECT_FALSE(IsTransactionEntryValid("01 Jan 2010", "   \t"));
  EXPECT_FALSE(IsTransactionEntryValid("1 Jan 201", "Rent"));
}

// The parts join as "main - sub". Only when both are blank is the result empty; otherwise the
// separator stays even when one side is empty.
TEST(TransactionEntry, CategoryFromParts) {
  EXPECT_EQ(CategoryFromParts("", ""), "");
  EXPECT_EQ(CategoryFromParts("  ", " "), "");
  EXPECT_EQ(CategoryFromParts("Food", ""), "Food - ");
  EXPECT_EQ(CategoryFromParts("Food", "pets"), "Food - pets");
  EXPECT_EQ(CategoryFromParts("", "pets"), " - pets");
}

// The stored date is written back in display form, and DateValue must then read the new day and
// not a value cached from "05 Jan 2008".
TEST_F(TransactionEntryTest, StoringNormalisesTheDateAndClearsTheCachedDay) {
  TAccount* account = AddAccount("Cheque", "{A}");
  TTransactions* row = AddTransaction(*account, "05 Jan 2008", "Old", -5);
  ASSERT_EQ(FormatDisplayDate(row->DateValue()), "05 Jan 2008");
  TTransactionEntry entry = LoadTransactionEntry(*row, Global().NumberFormat());
  EXPECT_EQ(entry.Amount, "-5.00");
  entry.Date = "1 jan 2010";
  entry.Description = " New ";
  entry.Category = "Food - ";
  // Under the global number format a comma decimal is read, so this stores -12.5.
  entry.Amount = "-12,5";
  entry.Type = ttTransfer;
  entry.Locked = true;
  StoreTransactionEntry(*row, entry, Global().NumberFormat());
  EXPECT_EQ(row->FieldAt(TTransactions::fDate)->AsString(), "01 Jan 2010");
  EXPECT_EQ(FormatDisplayDate(row->DateValue()), "01 Jan 2010");
  EXPECT_EQ(row->FieldAt(TTransactions::fDescription)->AsString(), " New ");
  EXPECT_EQ(row->FieldAt(TTransactions::fCategory)->AsString(), "Food - ");
  EXPECT_EQ(row->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency::FromDouble(-12.5));
  EXPECT_EQ(row->GetTransactionType(), ttTransfer);
  EXPECT_TRUE(row->FieldAt(TTransactions::fLockedForAutoMatching)->AsBool());
}

// A lone minus yields no number, so the amount becomes a zero currency.
TEST_F(TransactionEntryTest, AnAmountThatDoesNotParseIsStoredAsZero) {
  TTransactions* row = AddTransaction(*AddAccount("Cheque", "{A}"), "05 Jan 2008", "x", 7);
  TTransactionEntry entry = LoadTransactionEntry(*row, Global().NumberFormat());
  entry.Amount = "-";
  StoreTransactionEntry(*row, entry, Global().NumberFormat());
  EXPECT_EQ(row->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency{});
}

// The shown text rounds 1234.5678 to "1,234.57". Storing that text unchanged must not overwrite
// the four-decimal value with the rounded one.
TEST_F(TransactionEntryTest, AnAmountLeftAsShownKeepsItsFourDecimals) {
  TTransactions* row = AddTransaction(*AddAccount("Cheque", "{A}"), "05 Jan 2008", "x", 1234.5678);
  const TTransactionEntry entry = LoadTransactionEntry(*row, Global().NumberFormat());
  EXPECT_EQ(entry.Amount, "1,234.57");
  StoreTransactionEntry(*row, entry, Global().NumberFormat());
  EXPECT_EQ(row->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency::FromDouble(1234.5678));
}

// Income and deposit are positive; expense and transfer are negative.
TEST(TransactionEntry, TheSignFollowsTheType) {
  EXPECT_EQ(TypeSign(ttIncome), 1);
  EXPECT_EQ(TypeSign(ttDeposit), 1);
  EXPECT_EQ(TypeSign(ttExpense), -1);
  EXPECT_EQ(TypeSign(ttTransfer), -1);
  // A sign that disagrees with the type swaps it for its counterpart, income with expense and
  // deposit with transfer; a sign that agrees keeps the type.
  const struct {
    int type, sign, expected;
  } types[] = {{ttIncome, -1, ttExpense},    {ttExpense, 1, ttIncome}, {ttTransfer, 1, ttDeposit},
               {ttDeposit, -1, ttTransfer},  {ttIncome, 1, ttIncome},  {ttExpense, -1, ttExpense},
               {ttTransfer, -1, ttTransfer}, {ttDeposit, 1, ttDeposit}};
  for (const auto& c : types) EXPECT_EQ(TypeWithSign(c.type, c.sign), c.expected) << c.type;
  // The sign is applied by adding or dropping a leading minus. Zero and empty text are left alone,
  // so "0.00" never becomes "-0.00".
  const struct {
    const char* text;
    int sign;
    const char* expected;
  } amounts[] = {{"1,234.50", -1, "-1,234.50"}, {"-1,234.50", 1, "1,234.50"}, {"35.5", 1, "35.5"},
                 {"-35.5", -1, "-35.5"},        {"0.00", -1, "0.00"},         {"", -1, ""}};
  for (const auto& c : amounts) EXPECT_EQ(AmountWithSign(c.text, c.sign), c.expected) << c.text;
}

// A typed amount without a minus goes the way its type says; a minus of the
// user's own is kept; an amount left as shown keeps its value, whatever
// its type, as rows read from statements do.
TEST_F(TransactionEntryTest, ATypedAmountTakesTheSignOfItsType) {
  // "35.50" typed as an expense stores -35.50. A minus the user typed is kept even for income. "1
  // 234,5" parses with a space grouping digits and a comma decimal.
  const struct {
    const char* typed;
    int type;
    double stored;
  } cases[] = {{"35.50", ttExpense, -35.50},    {"35.50", ttTransfer, -35.50},
               {"35.50", ttIncome, 35.50},      {"35.50", ttDeposit, 35.50},
               {"-35.50", ttExpense, -35.50},   {"-35.50", ttIncome, -35.50},
               {"1 234,5", ttExpense, -1234.5}, {"", ttExpense, 0}};
  for (const auto& c : cases) {
    // Each case gets a fresh account and row, so no case sees another's stored amount.
    TTransactions* row = AddTransaction(*AddAccount("Cheque", "{A}"), "05 Jan 2008", "x", 0);
    TTransactionEntry entry = LoadTransactionEntry(*row, Global().NumberFormat());
    entry.Amount = c.typed;
    entry.Type = c.type;
    StoreTransactionEntry(*row, entry, Global().NumberFormat());
    EXPECT_EQ(row->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency::FromDouble(c.stored))
        << c.typed << " as type " << c.type;
  }
}

// The row holds +12.34 as an expense; the loaded text is kept unchanged while the type becomes
// transfer, and the value stays positive.
TEST_F(TransactionEntryTest, AnAmountLeftAsShownKeepsItsSignWhateverTheType) {
  TTransactions* row = AddTransaction(*AddAccount("Cheque", "{A}"), "05 Jan 2008", "x", 12.34);
  row->SetTransactionType(ttExpense);
  TTransactionEntry entry = LoadTransactionEntry(*row, Global().NumberFormat());
  EXPECT_EQ(entry.Amount, "12.34");
  entry.Type = ttTransfer;
  StoreTransactionEntry(*row, entry, Global().NumberFormat());
  EXPECT_EQ(row->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency::FromDouble(12.34));
}

}  // namespace
}  // namespace tf::testing
