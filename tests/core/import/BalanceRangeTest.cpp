// Amounts that would carry an account's running balance past the range one
// amount can hold are refused at import, with the row named and nothing
// brought in; every figure that stays in the range is kept to the cent.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "import/BankBalance.h"
#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "import/StatementImport.h"
#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/Transactions.h"
#include "reports/TransactionExport.h"
#include "workspace/AccountEntry.h"
#include "workspace/ActivityTotals.h"
#include "workspace/CopyBalanceRange.h"
#include "workspace/TransactionCommands.h"

namespace tf::test {
namespace {

// Whether `text` holds `part`, with the text shown when it does not.
::testing::AssertionResult Holds(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" is not in: " << text;
}

// The largest amount in cents; the range ends at 922,337,203,685,477.5807.
constexpr const char* kMax = "922337203685477.58";

TAccount* AddAccount(TAccount& root, const std::string& name, const std::string& opening = "0") {
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  account->FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(Money(opening)));
  return account;
}

void AddRow(TAccount& account, const std::string& date, const std::string& amount) {
  TTransactions* row = account.TransactionsTable()->NewTransaction();
  row->AssignNewId();
  row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
  row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(Money(amount)));
  row->FieldAt(TTransactions::fRawLineData)->SetValue(TVariant::String(date + amount));
}

// A QIF file of one "Cheque" account with a row per amount, dated 20, 21,
// ... January 2026.
std::string Qif(const std::vector<std::string>& amounts) {
  std::string text = "!Account\nNCheque\nTBank\n^\n!Type:Bank\n";
  for (std::size_t i = 0; i < amounts.size(); ++i)
    text += "D1/" + std::to_string(20 + i) + "/2026\nT" + amounts[i] + "\nPRow " +
            std::to_string(i + 1) + "\n^\n";
  return text;
}

int LiveRows(const TAccount& account) {
  int live = 0;
  const TTransactions* table = account.TransactionsTable();
  for (int i = 0; i < table->RowCount(); ++i) live += table->TransactionAt(i)->Deleted ? 0 : 1;
  return live;
}

struct TRangeCase {
  const char* Name;
  const char* Opening;               // of the existing account "Cheque"; none: a new account
  std::vector<std::string> Held;     // rows it holds, dated 25 January 2026
  std::vector<std::string> Amounts;  // the QIF rows
  const char* Refused;               // the row the refusal names, or none
};

TEST(BalanceRange, QifRowsPastTheRangeAreRefusedNamingTheRow) {
  const std::vector<TRangeCase> cases = {
      {"two halves of the range", nullptr, {}, {"900000000000000", "900000000000000"}, "Row 2"},
      {"downwards", nullptr, {}, {"-900000000000000", "-900000000000000"}, "Row 2"},
      {"the range's end itself", nullptr, {}, {kMax}, nullptr},
      {"the range's end and a cent", nullptr, {}, {kMax, "0.01"}, "Row 2"},
      {"in and out and in again",
       nullptr,
       {},
       {"900000000000000", "-900000000000000", "900000000000000"},
       nullptr},
      {"on top of the opening balance", "100000000000000", {}, {"900000000000000"}, "Row 1"},
      // The row comes before one the account holds: the later balance breaks.
      {"before a held row", "0", {"900000000000000"}, {"100000000000000"}, "Row 1"},
      // The sixth row falls on the held row's day, after it by its sort order.
      {"after a held row that brings it back",
       "0",
       {"-900000000000000"},
       {"900000000000000", "1", "1", "1", "1", "900000000000000"},
       nullptr},
  };
  for (const TRangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAccount root;
    TAccount* held = nullptr;
    if (c.Opening != nullptr) {
      held = AddAccount(root, "Cheque", c.Opening);
      for (const std::string& amount : c.Held) AddRow(*held, "25 Jan 2026", amount);
      root.RecalculateBalances();
    }
    TQIFParser parser;
    parser.LoadStatementBytes(Qif(c.Amounts));
    const auto choices = ProposeQifChoices(root, parser, "unnamed");
    if (c.Refused == nullptr) {
      const TQifBookImport done = ImportQifBook(root, parser, choices, {}, true);
      FinishQifImport(root, done, nullptr);
      ASSERT_EQ(root.RowCount(), 1);
      EXPECT_EQ(LiveRows(*root.AccountAt(0)), static_cast<int>(c.Amounts.size() + c.Held.size()));
      continue;
    }
    try {
      ImportQifBook(root, parser, choices, {}, true);
      ADD_FAILURE() << "accepted";
    } catch (const TImportError& error) {
      EXPECT_TRUE(Holds(error.what(), "\"" + std::string(c.Refused) + "\""));
      EXPECT_TRUE(Holds(error.what(), "\"Cheque\""));
      EXPECT_TRUE(Holds(error.what(), "922,337,203,685,477.58"));
      EXPECT_TRUE(Holds(error.what(), "Nothing was imported."));
    }
    // Nothing came in: no new account, no row.
    ASSERT_EQ(root.RowCount(), held != nullptr ? 1 : 0);
    if (held != nullptr) {
      EXPECT_EQ(LiveRows(*held), static_cast<int>(c.Held.size()));
    }
  }
}

TEST(BalanceRange, TheRefusalNamesDateDescriptionAndAmount) {
  TAccount root;
  TQIFParser parser;
  parser.LoadStatementBytes(Qif({"900000000000000", "900000000000000"}));
  try {
    ImportQifBook(root, parser, ProposeQifChoices(root, parser, "unnamed"), {}, true);
    FAIL() << "accepted";
  } catch (const TImportError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The row 21 Jan 2026, \"Row 2\", 900,000,000,000,000.00 would take the balance of "
              "\"Cheque\" past 922,337,203,685,477.58 either way, the most an amount can hold. "
              "Nothing was imported.");
  }
}

// Every statement kind comes in through ImportLines: the same refusal, before
// any row is made, and rows left out do not count.
TEST(BalanceRange, StatementRowsPastTheRangeAreRefusedBeforeAnyRowIsMade) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque", "500000000000000");
  std::vector<TCSVLineData> rows(3);
  const char* amounts[] = {"300000000000000", "100000000000000", "200000000000000"};
  for (int i = 0; i < 3; ++i) {
    rows[i].Date = EncodeDate(2026, 1, 10 + i);
    rows[i].Description = "Deposit " + std::to_string(i + 1);
    rows[i].Amount = Money(amounts[i]);
    rows[i].RawLine = "line " + std::to_string(i);
  }
  std::vector<TCSVLineData> refused = rows;
  EXPECT_THROW(
      {
        try {
          ImportLines(root, *cheque, refused, true, {});
        } catch (const TImportError& error) {
          EXPECT_TRUE(Holds(error.what(), "\"Deposit 3\""));
          throw;
        }
      },
      TImportError);
  EXPECT_EQ(cheque->TransactionsTable()->RowCount(), 0);
  // Without the third row (unticked in the preview) the rest fits.
  const TImportResult done = ImportLines(root, *cheque, rows, true, {}, {true, true, false});
  EXPECT_EQ(done.Imported, 2);
  FinishImport(root, *cheque, nullptr);
  EXPECT_EQ(cheque->FieldAt(TAccount::fBalance)->AsCurrency(), Money("900000000000000"));
}

TEST(BalanceRange, StepsFollowTheTablesOrderOfDayThenSortOrder) {
  const TCurrency half = Money("500000000000000");
  // Same day: the coming row's sort order puts it after the held -half.
  std::vector<TBalanceStep> steps = {{EncodeDate(2026, 1, 5), 1, half, std::nullopt},
                                     {EncodeDate(2026, 1, 5), 2, -half, std::nullopt},
                                     {EncodeDate(2026, 1, 5), 3, half, 0}};
  EXPECT_FALSE(ComingRowPastMoneyRange(TCurrency{}, steps));
  // Now first of the day: half and half, past the range on the held row.
  steps[2].Order = 0;
  EXPECT_EQ(ComingRowPastMoneyRange(TCurrency{}, steps), 0u);
}

// The page's copies and the account editor's balance ask before they change
// anything; a transfer copied to another account arrives as its deposit.
TEST(BalanceRange, CopiesAndTheEnteredBalanceAreRefusedPastTheRange) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  TAccount* savings = AddAccount(root, "Savings", "600000000000000");
  AddRow(*cheque, "05 Jan 2026", "-400000000000000");
  TTransactions* out = cheque->TransactionsTable()->TransactionAt(0);
  out->SetTransactionType(ttTransfer);
  root.RecalculateBalances();
  const std::vector<TTransactions*> rows = {out};
  EXPECT_EQ(DuplicateBalanceRefusal(*cheque, rows, EncodeDate(2026, 1, 9)), "");
  EXPECT_EQ(CopyBalanceRefusal(rows, *savings),
            "The row 05 Jan 2026, \"\", 400,000,000,000,000.00 would take the balance of "
            "\"Savings\" past 922,337,203,685,477.58 either way, the most an amount can hold. "
            "Nothing was copied.");
  AddRow(*cheque, "06 Jan 2026", "-400000000000000");
  root.RecalculateBalances();
  EXPECT_NE(DuplicateBalanceRefusal(*cheque, rows, EncodeDate(2026, 1, 9)), "");
  // The balance shown, -800,000,000,000,000.00, typed over in the editor.
  const std::string loaded = "-800,000,000,000,000.00";
  EXPECT_EQ(StartingBalanceRefusal(*cheque, loaded, loaded), "");
  EXPECT_EQ(StartingBalanceRefusal(*cheque, loaded, "-922,000,000,000,000.00"), "");
  EXPECT_EQ(StartingBalanceAfterEdit(*cheque, loaded, "-922,000,000,000,000.00"),
            Money("-122000000000000"));
  // The opening balance itself (900 plus 800 trillion) cannot be held.
  EXPECT_EQ(StartingBalanceRefusal(*cheque, loaded, "900,000,000,000,000.00"),
            "With the balance 900,000,000,000,000.00 the running balance of \"Cheque\" would "
            "pass 922,337,203,685,477.58 either way, the most an amount can hold. Enter a smaller "
            "balance.");
}

// Deleting rows (one by one or as duplicates) is refused, naming the row,
// where it would carry a later balance past the range; a balance a file
// brought past it already is no reason to refuse.
TEST(BalanceRange, DeletesThatWouldTakeALaterBalancePastTheRangeAreRefused) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Rows;  // date, amount: "1 Jan" ... in order
    std::vector<int> Deleted;
    const char* Refused;  // the row named, "" when the delete may go ahead
  };
  const char* const in = "900000000000000";
  const char* const out = "-900000000000000";
  const std::vector<std::pair<const char*, const char*>> swings = {
      {"05 Jan 2026", in},
      {"06 Jan 2026", out},
      {"06 Jan 2026", out},
      {"07 Jan 2026", in},
      {"08 Jan 2026", in}};  // balances 900, 0, -900, 0, 900 trillion
  const TCase cases[] = {
      {"a payment out", swings, {1}, "06 Jan 2026, \"Row 2\", -900,000,000,000,000.00"},
      {"the first income", swings, {0}, "05 Jan 2026, \"Row 1\", 900,000,000,000,000.00"},
      {"the last income", swings, {4}, ""},
      {"a payment and the income after it", swings, {1, 3}, ""},
      {"both payments", swings, {1, 2}, "06 Jan 2026, \"Row 3\""},
      {"a file past the range already, taken back into it",
       {{"05 Jan 2026", in}, {"06 Jan 2026", in}, {"07 Jan 2026", out}, {"08 Jan 2026", "1"}},
       {1},
       ""},
      {"a file past the range already, a new place past it",
       {{"05 Jan 2026", in}, {"06 Jan 2026", in}, {"07 Jan 2026", out}, {"08 Jan 2026", "1"}},
       {2},
       "07 Jan 2026, \"Row 3\""},
  };
  for (const TCase& c : cases) {
    TAccount root;
    TAccount* cheque = AddAccount(root, "Cheque");
    std::vector<TTransactions*> rows;
    for (const auto& [date, amount] : c.Rows) {
      AddRow(*cheque, date, amount);
      rows.push_back(cheque->TransactionsTable()->TransactionAt(static_cast<int>(rows.size())));
      rows.back()
          ->FieldAt(TTransactions::fDescription)
          ->SetValue(TVariant::String("Row " + std::to_string(rows.size())));
    }
    std::vector<TTransactions*> deleted;
    for (int i : c.Deleted) deleted.push_back(rows[static_cast<std::size_t>(i)]);
    const std::string refusal = DeleteBalanceRefusal(*cheque, deleted);
    if (*c.Refused == 0) {
      EXPECT_EQ(refusal, "") << c.Name;
      continue;
    }
    EXPECT_TRUE(Holds(refusal, std::string("Deleting the row ") + c.Refused)) << c.Name;
    EXPECT_TRUE(Holds(refusal,
                      "would take the balance of \"Cheque\" past 922,337,203,685,477.58 "
                      "either way, the most an amount can hold. Nothing was deleted."))
        << c.Name;
  }
  // Remove Duplicates asks with the rows it would remove: one of the payments.
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  std::vector<TTransactions*> listed;
  for (const auto& [date, amount] : swings) {
    AddRow(*cheque, date, amount);
    listed.push_back(cheque->TransactionsTable()->TransactionAt(static_cast<int>(listed.size())));
  }
  const std::vector<TTransactions*> duplicates =
      DuplicatesIn(listed, TDuplicateRule::DateAndAmount);
  ASSERT_EQ(duplicates.size(), 1u);
  EXPECT_TRUE(Holds(DeleteBalanceRefusal(*cheque, duplicates), "Deleting the row 06 Jan 2026"));
  EXPECT_FALSE(listed[1]->Deleted || listed[2]->Deleted);
}

// Sums of many in-range amounts are exact past the range; a balance a file
// brings past it shows as such, never as the range's end.
TEST(BalanceRange, SumsPastTheRangeAreExactAndNoBalanceIsHeldAtItsEnd) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  AddRow(*cheque, "05 Jan 2026", "900000000000000");
  AddRow(*cheque, "06 Jan 2026", "900000000000000");
  AddRow(*cheque, "07 Jan 2026", "-900000000000000");
  const TTransactions* table = cheque->TransactionsTable();
  for (int i = 0; i < 3; ++i)
    table->TransactionAt(i)->SetTransactionType(i < 2 ? ttIncome : ttExpense);
  root.RecalculateBalances();
  const auto balance = [&](int row) {
    return table->TransactionAt(row)->FieldAt(TTransactions::fBalance);
  };
  TMemoryPreferenceStore preferences;
  TNumberFormat format(preferences);
  EXPECT_EQ(BalanceText(*balance(0), format), "900,000,000,000,000.00");
  EXPECT_EQ(BalanceText(*balance(1), format), "past range");
  EXPECT_EQ(BalanceText(*balance(2), format), "900,000,000,000,000.00");
  EXPECT_EQ(cheque->FieldAt(TAccount::fBalance)->AsCurrency(), Money("900000000000000"));
  // The export leaves it empty rather than write 0.
  EXPECT_EQ(ExportValues(*table->TransactionAt(1)).back(), "");
  EXPECT_EQ(ExportValues(*table->TransactionAt(2)).back(), "900000000000000");
  EXPECT_EQ(ExportValues(*table->TransactionAt(1)).back(), "");
  EXPECT_EQ(ExportValues(*table->TransactionAt(2)).back(), "900000000000000");

  const TActivityTotals totals = ActivityTotals({table->TransactionAt(0), table->TransactionAt(1)});
  EXPECT_EQ(CurrencyTotalToText(totals.Income.Raw()), "1800000000000000");
  EXPECT_EQ(ActivityItems(totals).front().Total, totals.Income);

  // The bank's check before and after an import, with the figures as they are.
  const TBankBalance bank{EncodeDate(2026, 1, 6), Money("-900000000000000")};
  EXPECT_EQ(BalanceCheckSentence(CheckBalance(*cheque, bank)),
            "Differs from the bank by 2,700,000,000,000,000.00 on 06 Jan 2026: a transaction may "
            "be missing or imported twice.");
  std::vector<TCSVLineData> rows(1);
  rows[0].Date = EncodeDate(2026, 1, 6);
  rows[0].Amount = Money("900000000000000");
  EXPECT_EQ(ExpectedBalanceSentence(ExpectedBalance(*cheque, bank, rows), bank),
            "After the import: 2,700,000,000,000,000.00 on 06 Jan 2026; the bank says "
            "-900,000,000,000,000.00.");
  EXPECT_THROW(OpeningBalanceFor(bank, {rows[0], rows[0]}), std::range_error);
}

}  // namespace
}  // namespace tf::test
