/*
 * Tests the statement import against an in-memory root account holding two accounts: new
 * transactions made from statement rows, duplicate detection, recognition patterns, progress and
 * message texts, and the finishing step. Rows come either from Row, with a synthetic raw line, or
 * from a minimal OFX download parsed by TOFXParser, which also carries a bank ID. Duplicates are
 * matched only within the target account and ignore deleted rows. Rows are matched by the bank ID
 * when one is stored, otherwise by the exact raw line. FinishImport sorts by date, recomputes
 * balances, calls the save callback and leaves the global month index stale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "app/Global.h"
#include "import/OFXParser.h"
#include "import/StatementImport.h"
#include "import/TallyfoldCSVParser.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf::test {
namespace {

// Says that nothing is imported, without the double negative.
std::string AllDuplicates(int total) {
  // The total is spliced into a fixed text whose CRLFs and tabs must match exactly.
  return "No records will be imported (Total records " + std::to_string(total) +
         ")\r\n\r\n"
         "\tAll entries in this import will not be \r\n"
         "\timported because they already exist as transactions from\r\n"
         "\tprevious imports";
}
// Fixed for 3 duplicates out of 25, the figures of both the sort-order test and the texts test.
const std::string kSomeDuplicates =
    "3 Record(s) will not be imported (Total records 25)\r\n\r\n"
    "\tThere are entries in this import that will not be \r\n"
    "\timported because they already exist as transactions from\r\n"
    "\tprevious imports";

// Day 0 gives date 0, an undated row. The raw line pads the day to two digits: for day 5,
// "105".substr(1) is "05", giving "20080105,SHOP 1,-12.50". The raw line is the text duplicate
// matching compares.
TCSVLineData Row(int day, const std::string& description, const std::string& amount) {
  TCSVLineData row;
  row.Date = day > 0 ? EncodeDate(2008, 1, day) : 0;
  row.Description = description;
  row.Amount = Money(amount);
  row.RawLine = "200801" + std::to_string(100 + day).substr(1) + "," + description + "," + amount;
  return row;
}

std::string Text(const TBone* row, int field) {
  return row->FieldAt(field)->AsString();
}

class StatementImport : public ::testing::Test {
 protected:
  // Savings' ID is the one the recognition test binds its SALARY pattern to.
  StatementImport() {
    Cheque = AddAccount("{00000000-0000-0000-0000-00000000000A}", "Cheque");
    Savings = AddAccount("{00000000-0000-0000-0000-00000000000B}", "Savings");
  }

  TAccount* AddAccount(const std::string& id, const std::string& name) {
    TAccount* account = Root.NewAccount();
    account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String(id));
    account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
    return account;
  }

  // An empty account ID makes the pattern apply to any account, as the "shop" pattern shows on
  // Cheque.
  TImportSettings* AddPattern(const std::string& text, int matchType, const std::string& category,
                              int type, const std::string& accountId = "") {
    TImportSettings* pattern = Root.PatternTable()->NewPattern();
    pattern->FieldAt(TImportSettings::fAccountID)->SetValue(TVariant::String(accountId));
    pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String(text));
    pattern->SetMatchType(matchType);
    pattern->FieldAt(TImportSettings::fCategoryName)->SetValue(TVariant::String(category));
    pattern->SetTransactionType(type);
    return pattern;
  }

  // Rows are taken by value so that marks ImportLines sets never reach the caller's list. Messages
  // and progress captions are recorded for later checks.
  TImportResult Import(TAccount* account, std::vector<TCSVLineData> rows, bool ignoreZero = true) {
    TImportCallbacks callbacks;
    callbacks.Message = [this](const std::string& text) { Messages.push_back(text); };
    callbacks.Progress = [this](const std::string& caption, int, int) {
      Captions.push_back(caption);
    };
    return ImportLines(Root, *account, rows, ignoreZero, callbacks);
  }

  // RowCount includes deleted rows: after one row is deleted and re-imported the count is 4.
  static int Count(const TAccount* account) { return account->TransactionsTable()->RowCount(); }
  static TTransactions* At(const TAccount* account, int i) {
    return account->TransactionsTable()->TransactionAt(i);
  }

  // Root acts as the container of accounts, and Cheque and Savings point into it.
  TAccount Root;
  TAccount* Cheque = nullptr;
  TAccount* Savings = nullptr;
  std::vector<std::string> Messages;
  std::vector<std::string> Captions;
};

const std::vector<TCSVLineData> kStatement = {Row(5, "SHOP 1", "-12.50"), Row(6, "SALARY", "1000"),
                                              Row(7, "RENT", "-500")};

// The undated row is still imported. The amount's sign picks the type: negative is expense,
// positive is income. The sort order is the row's position in the statement, and the ID has 38
// characters, the length of the braced account IDs above.
TEST_F(StatementImport, CreatesOneTransactionPerRowWithTheStatementValues) {
  const TImportResult result = Import(Cheque, {Row(5, "SHOP 1", "-12.50"), Row(0, "NO DATE", "3")});

  EXPECT_EQ(result.Rows, 2);
  EXPECT_EQ(result.Imported, 2);
  ASSERT_EQ(Count(Cheque), 2);
  const TTransactions* shop = At(Cheque, 0);
  EXPECT_EQ(Text(shop, TTransactions::fTransactionID).size(), 38u);
  EXPECT_EQ(Text(shop, TTransactions::fDate), "05 Jan 2008");
  EXPECT_EQ(Text(shop, TTransactions::fDescription), "SHOP 1");
  EXPECT_EQ(shop->FieldAt(TTransactions::fAmount)->AsCurrency(), Money("-12.50"));
  EXPECT_EQ(Text(shop, TTransactions::fRawLineData), "20080105,SHOP 1,-12.50");
  EXPECT_EQ(shop->GetTransactionType(), ttExpense);
  EXPECT_EQ(shop->FieldAt(TTransactions::fSortOrder)->AsInteger(), 0);

  const TTransactions* undated = At(Cheque, 1);
  EXPECT_EQ(Text(undated, TTransactions::fDate), "");
  EXPECT_EQ(undated->GetTransactionType(), ttIncome);
  EXPECT_EQ(undated->FieldAt(TTransactions::fSortOrder)->AsInteger(), 1);
  EXPECT_NE(Text(shop, TTransactions::fTransactionID),
            Text(undated, TTransactions::fTransactionID));
  EXPECT_TRUE(Messages.empty());
}

// The first import adds all three rows. The second finds all three and reports them in a single
// message.
TEST_F(StatementImport, TheSameStatementTwiceImportsNothingTheSecondTime) {
  Import(Cheque, kStatement);
  const TImportResult second = Import(Cheque, kStatement);

  EXPECT_EQ(second.Duplicates, 3);
  EXPECT_EQ(second.Imported, 0);
  EXPECT_EQ(Count(Cheque), 3);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], AllDuplicates(3));
}

// The rows already in Cheque are not searched when importing into Savings.
TEST_F(StatementImport, OnlyTheTargetAccountIsSearched) {
  Import(Cheque, kStatement);
  const TImportResult other = Import(Savings, kStatement);

  EXPECT_EQ(other.Duplicates, 0);
  EXPECT_EQ(Count(Savings), 3);
}

// Identical rows of one statement are not duplicates of each other. Later, both twins match rows
// already stored, while the new row between them is imported.
TEST_F(StatementImport, IdenticalLinesOfOneStatementAreBothImportedAndLaterBothSkipped) {
  const TCSVLineData twin = Row(9, "ATM", "-100");
  EXPECT_EQ(Import(Cheque, {twin, twin}).Imported, 2);

  std::vector<TCSVLineData> again = {twin, Row(10, "NEW", "-1"), twin};
  const TImportResult result = Import(Cheque, again);
  EXPECT_EQ(result.Duplicates, 2);
  EXPECT_EQ(result.Imported, 1);
  EXPECT_EQ(Count(Cheque), 3);
}

// The deleted SALARY row is not matched, so SALARY is imported again as a new live row at index 3.
TEST_F(StatementImport, DeletedTransactionsDoNotCountAsImported) {
  Import(Cheque, kStatement);
  At(Cheque, 1)->Deleted = true;

  const TImportResult result = Import(Cheque, kStatement);
  EXPECT_EQ(result.Duplicates, 2);
  ASSERT_EQ(Count(Cheque), 4);
  EXPECT_EQ(Text(At(Cheque, 3), TTransactions::fDescription), "SALARY");
  EXPECT_FALSE(At(Cheque, 3)->Deleted);
}

// Case and a trailing space both make a line differ. MarkDuplicates returns how many rows it
// marked.
TEST_F(StatementImport, LinesCompareAsExactText) {
  Import(Cheque, {Row(5, "shop", "-1")});
  std::vector<TCSVLineData> rows = {Row(5, "SHOP", "-1"), Row(5, "shop ", "-1")};
  EXPECT_EQ(MarkDuplicates(rows, *Cheque, {}), 0);
  EXPECT_FALSE(rows[0].Duplicate);
  EXPECT_FALSE(rows[1].Duplicate);
}

// The three pre-imported rows take indices 0 to 2. The 22 new rows keep their statement positions
// as sort orders, leaving gaps at 3, 10 and 24 with no renumbering.
TEST_F(StatementImport, SomeDuplicatesKeepTheRowPositionsAsSortOrder) {
  std::vector<TCSVLineData> rows;
  for (int day = 1; day <= 25; ++day) rows.push_back(Row(day, "ITEM " + std::to_string(day), "-1"));
  Import(Cheque, {rows[3], rows[10], rows[24]});
  Messages.clear();

  const TImportResult result = Import(Cheque, rows);
  EXPECT_EQ(result.Duplicates, 3);
  EXPECT_EQ(result.Imported, 22);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], kSomeDuplicates);
  std::vector<int> sortOrders;
  for (int i = 3; i < Count(Cheque); ++i) {
    sortOrders.push_back(At(Cheque, i)->FieldAt(TTransactions::fSortOrder)->AsInteger());
  }
  std::vector<int> expected;
  for (int i = 0; i < 25; ++i) {
    if (i != 3 && i != 10 && i != 24) expected.push_back(i);
  }
  EXPECT_EQ(sortOrders, expected);
}

// With the ignore choice on, both zero rows are skipped. With it off, they are kept, and a zero
// amount gives ttExpense.
TEST_F(StatementImport, ZeroRowsFollowTheIgnoreChoice) {
  const std::vector<TCSVLineData> rows = {Row(5, "FEE", "0"), Row(6, "UNREADABLE", "0"),
                                          Row(7, "SHOP", "-2")};
  const TImportResult ignored = Import(Cheque, rows, true);
  EXPECT_EQ(ignored.SkippedZero, 2);
  EXPECT_EQ(ignored.Imported, 1);
  EXPECT_EQ(Count(Cheque), 1);

  const TImportResult kept = Import(Savings, rows, false);
  EXPECT_EQ(kept.SkippedZero, 0);
  ASSERT_EQ(Count(Savings), 3);
  EXPECT_EQ(At(Savings, 0)->GetTransactionType(), ttExpense);
  EXPECT_EQ(At(Savings, 0)->FieldAt(TTransactions::fAmount)->AsCurrency(), TCurrency{});
}

// One OFX download of a cheque account: entries of FITID, date, memo, amount.
struct TOfxEntry {
  const char* Id;
  const char* Date;
  const char* Memo;
  const char* Amount;
};

// Builds a minimal OFX with bank 250655 and the given account number, with one DEBIT entry per
// element, and returns the parsed rows.
std::vector<TCSVLineData> OfxDownload(const std::vector<TOfxEntry>& entries,
                                      const std::string& account = "1234567890") {
  std::string text = "<OFX><STMTRS><BANKACCTFROM><BANKID>250655<ACCTID>" + account +
                     "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n";
  for (const TOfxEntry& e : entries) {
    text += std::string("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>") + e.Date + "<TRNAMT>" + e.Amount +
            "<FITID>" + e.Id + "<MEMO>" + e.Memo + "</STMTTRN>\n";
  }
  TOFXParser parser;
  parser.LoadStatementBytes(text + "</BANKTRANLIST></STMTRS></OFX>\n");
  return parser.Lines;
}

std::vector<std::string> Descriptions(const TAccount* account) {
  std::vector<std::string> texts;
  for (int i = 0; i < account->TransactionsTable()->RowCount(); ++i)
    texts.push_back(
        Text(account->TransactionsTable()->TransactionAt(i), TTransactions::fDescription));
  return texts;
}

// Same FITID with a new memo is a duplicate, and the stored description keeps the first memo. With
// account "999" the key differs, so the entry is new.
TEST_F(StatementImport, AnOfxEntryIsKnownByItsBankIdWhateverTheBankDoesToItsMemo) {
  Import(Cheque, OfxDownload({{"9001", "20261201", "POS PURCHASE", "-84.99"}}));
  // The next download names the same entry afresh and adds one.
  const TImportResult later =
      Import(Cheque, OfxDownload({{"9001", "20261201", "POS PURCHASE SHOPRITE CAPE TOWN", "-84.99"},
                                  {"9002", "20261202", "SALARY", "1000.00"}}));
  EXPECT_EQ(later.Duplicates, 1);
  EXPECT_EQ(Descriptions(Cheque), (std::vector<std::string>{"POS PURCHASE", "SALARY"}));
  // The same ID in another bank account of the same bank is another entry.
  EXPECT_EQ(Import(Cheque, OfxDownload({{"9001", "20261203", "FEE", "-5.00"}}, "999")).Imported, 1);
}

// Equal date, memo and amount but different FITIDs make two entries. A third download of both
// imports nothing.
TEST_F(StatementImport, EqualOfxEntriesOfDifferentBankIdsAreTwoEntries) {
  const TOfxEntry coffee = {"A1", "20261205", "COFFEE", "-3.50"};
  TOfxEntry second = coffee;
  second.Id = "A2";
  Import(Cheque, OfxDownload({coffee}));
  // The second coffee of the day reaches the bank's next download.
  const TImportResult later = Import(Cheque, OfxDownload({coffee, second}));
  EXPECT_EQ(later.Duplicates, 1);
  EXPECT_EQ(later.Imported, 1);
  EXPECT_EQ(Import(Cheque, OfxDownload({coffee, second})).Imported, 0);
  EXPECT_EQ(Count(Cheque), 2);
}

// What earlier versions stored: the statement line, no bank ID. Their rows
// keep their key, and one text matching two of them is no new entry.
TEST_F(StatementImport, RowsImportedBeforeBankIdsWereKeptStillKnowTheirStatement) {
  // Entries 7 and 8 give the same raw line, so two identical stored rows must be matched by two
  // identical incoming rows.
  const std::vector<TOfxEntry> download = {{"7", "20261201", "ATM", "-100.00"},
                                           {"8", "20261201", "ATM", "-100.00"},
                                           {"9", "20261202", "SHOP", "-20.00"}};
  for (const TCSVLineData& row : OfxDownload(download)) {
    TTransactions* old = Cheque->TransactionsTable()->NewTransaction();
    old->FieldAt(TTransactions::fRawLineData)->SetValue(TVariant::String(row.RawLine));
  }
  // The stored rows lack the bank-ID column, so only raw-line matching can find them.
  ASSERT_EQ(At(Cheque, 0)->Fields().Count(), TTransactions::fLockedForAutoMatching + 1);
  const TImportResult again = Import(Cheque, OfxDownload(download));
  EXPECT_EQ(again.Duplicates, 3);
  EXPECT_EQ(again.Imported, 0);
}

// The ID is kept in a column of its own beside the statement line, which
// stays as earlier versions compare it; the file keeps both.
TEST_F(StatementImport, TheBankIdIsWrittenToTheFileBesideTheStatementLine) {
  // Only a row with a bank ID gets the extra column, named BankTransactionID and holding
  // BANKID/ACCTID/FITID. Its raw line stays date, memo, amount.
  Import(Cheque, OfxDownload({{"9001", "20261201", "POS", "-84.99"}}));
  Import(Cheque, kStatement);  // a layout without IDs: rows as they always were
  ASSERT_EQ(At(Cheque, 0)->Fields().Count(), TTransactions::fLockedForAutoMatching + 2);
  EXPECT_EQ(At(Cheque, 0)->FieldAt(TTransactions::fLockedForAutoMatching + 1)->FieldName(),
            "BankTransactionID");
  EXPECT_EQ(Text(At(Cheque, 0), TTransactions::fLockedForAutoMatching + 1),
            "250655/1234567890/9001");
  EXPECT_EQ(Text(At(Cheque, 0), TTransactions::fRawLineData), "20261201,POS,-84.99");
  EXPECT_EQ(At(Cheque, 1)->Fields().Count(), TTransactions::fLockedForAutoMatching + 1);

  // After a compressed save and load, a renamed memo is still matched through the kept bank ID.
  std::string file;
  Root.SaveToCompressedStream(file);
  TAccount back;
  back.LoadFromCompressedStream(file);
  TAccount* cheque = back.AccountAt(0);
  std::vector<TCSVLineData> renamed = OfxDownload({{"9001", "20261201", "POS RENAMED", "-84.99"}});
  EXPECT_EQ(MarkDuplicates(renamed, *cheque, {}), 1);
}

// "shop" with starts-with matches "SHOP 1", so case is ignored here. The SALARY pattern is bound
// to Savings, so Cheque's salary keeps its income type from the sign. RENT matches no pattern.
TEST_F(StatementImport, RecognitionCategorisesTheNewTransactions) {
  AddPattern("shop", mtStartsWith, "Food - groceries", ttExpense);
  AddPattern("SALARY", mtExactMatch, "Salary", ttTransfer,
             "{00000000-0000-0000-0000-00000000000B}");
  Import(Cheque, kStatement);

  EXPECT_EQ(Text(At(Cheque, 0), TTransactions::fCategory), "Food - groceries");
  // The salary pattern belongs to another account.
  EXPECT_EQ(Text(At(Cheque, 1), TTransactions::fCategory), "");
  EXPECT_EQ(At(Cheque, 1)->GetTransactionType(), ttIncome);
  EXPECT_EQ(Text(At(Cheque, 2), TTransactions::fCategory), "");
}

// The layout's own type column wins over the pattern, as "deposit" does for a positive amount. A
// non-empty category, the two category columns joined by " - ", wins as well. Where the row's
// category is empty, the pattern's category is used.
TEST_F(StatementImport, OwnLayoutTypeAndCategoryOverrideRecognition) {
  AddPattern("LUNCH", mtContains, "Eating out", ttExpense);
  TTallyfoldCSVParser parser;
  for (const char* line : {R"("05 Jan 2008","Transfer","LUNCH","Food","groceries","-50","0")",
                           R"("06 Jan 2008","","LUNCH","Food","","-20","0")",
                           R"("07 Jan 2008","deposit","LUNCH","","","20","0")"}) {
    // emplace_back returns the new row, which ParseLine fills in place.
    parser.ParseLine(line, parser.Lines.emplace_back());
  }
  Import(Cheque, parser.Lines);

  ASSERT_EQ(Count(Cheque), 3);
  EXPECT_EQ(At(Cheque, 0)->GetTransactionType(), ttTransfer);
  EXPECT_EQ(Text(At(Cheque, 0), TTransactions::fCategory), "Food - groceries");
  EXPECT_EQ(At(Cheque, 1)->GetTransactionType(), ttExpense);
  EXPECT_EQ(Text(At(Cheque, 1), TTransactions::fCategory), "Eating out");
  EXPECT_EQ(At(Cheque, 2)->GetTransactionType(), ttDeposit);
  EXPECT_EQ(Text(At(Cheque, 2), TTransactions::fCategory), "Eating out");
}

// The duplicate check and the import pass each name every row as n of the total.
TEST_F(StatementImport, ProgressNamesEachRowOfBothPasses) {
  Import(Cheque, kStatement);
  const std::vector<std::string> expected = {"Checking for duplicate imports...1 of 3",
                                             "Checking for duplicate imports...2 of 3",
                                             "Checking for duplicate imports...3 of 3",
                                             "Importing...1 of 3",
                                             "Importing...2 of 3",
                                             "Importing...3 of 3"};
  EXPECT_EQ(Captions, expected);
}

// The root itself is refused. A deleted account is refused with its quoted name, and nothing is
// added to it.
TEST_F(StatementImport, TargetMustBeALiveAccount) {
  std::vector<TCSVLineData> rows = kStatement;
  EXPECT_THROW(ImportLines(Root, Root, rows, true, {}), TImportError);
  Savings->Deleted = true;
  try {
    ImportLines(Root, *Savings, rows, true, {});
    FAIL() << "a deleted account took the import";
  } catch (const TImportError& error) {
    EXPECT_NE(std::string(error.what()).find("\"Savings\""), std::string::npos) << error.what();
  }
  EXPECT_EQ(Count(Savings), 0);
}

TEST(StatementImportTexts, CaptionsAndMessages) {
  EXPECT_EQ(ImportButtonCaption(25), "Import 25 transactions");
  struct Case {
    int duplicates, total;
    std::string message;
  };
  const Case cases[] = {
      {0, 25, ""}, {3, 25, kSomeDuplicates}, {25, 25, AllDuplicates(25)}, {1, 1, AllDuplicates(1)}};
  for (const Case& c : cases) {
    EXPECT_EQ(DuplicatesMessage(c.duplicates, c.total), c.message)
        << c.duplicates << "/" << c.total;
  }
}

// Statement rows arrive in file order, not date order; the running balances
// must still follow the dates.
TEST_F(StatementImport, FinishingSortsBeforeTheBalancesAndSaves) {
  // Starting at 100, EARLY (+50) must come first: 100 + 50 = 150, then 150 - 30 = 120, which is
  // also the account balance.
  Cheque->FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(Money("100")));
  Import(Cheque, {Row(20, "LATE", "-30"), Row(2, "EARLY", "50")});
  bool saved = false;

  FinishImport(Root, *Cheque, [&] { saved = true; });

  EXPECT_TRUE(saved);
  ASSERT_EQ(Count(Cheque), 2);
  EXPECT_EQ(Text(At(Cheque, 0), TTransactions::fDescription), "EARLY");
  EXPECT_EQ(At(Cheque, 0)->FieldAt(TTransactions::fBalance)->AsCurrency(), Money("150"));
  EXPECT_EQ(At(Cheque, 1)->FieldAt(TTransactions::fBalance)->AsCurrency(), Money("120"));
  EXPECT_EQ(Cheque->FieldAt(TAccount::fBalance)->AsCurrency(), Money("120"));
}

TEST_F(StatementImport, FinishingLeavesTheMonthIndexToBeRebuilt) {
  // Uses the global accounts because the month index lives there. They are cleared at the end so
  // later tests start empty.
  TAccount* shared = Global().Accounts.NewAccount();
  shared->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String("{SHARED}"));
  std::vector<TCSVLineData> rows = kStatement;
  ImportLines(Global().Accounts, *shared, rows, true, {});
  Global().BuildMonthIndex(false);
  ASSERT_FALSE(Global().MonthIndex.Empty());

  // A null save callback is accepted.
  FinishImport(Global().Accounts, *shared, nullptr);

  // Sorting moved rows: the index knows it is stale without being told.
  EXPECT_TRUE(Global().MonthIndex.Stale());
  Global().Accounts.Rows().Clear();
}

}  // namespace
}  // namespace tf::test
