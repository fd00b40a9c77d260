// A whole QIF book brought into the user's accounts: new accounts named as in
// the file, balances and category totals equal to the file's, transfers that
// are not brought twice, and re-imports that bring only what is new.
#include <gtest/gtest.h>

#include <map>

#include "ImportTestSupport.h"
#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::test {
namespace {

// Reads the named file from the qif fixtures into a fresh parser and returns that parser by value,
// so each test parses on its own.
TQIFParser ParseQif(const std::string& name) {
  TQIFParser parser;
  parser.LoadStatement(Fixture("qif/" + name));
  return parser;
}

// Makes a child account under root with a new id, the given name and a starting balance parsed
// from text; with the default "0" the account opens at zero. The balance field is not set here.
TAccount* AddAccount(TAccount& root, const std::string& name, const std::string& opening = "0") {
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  account->FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(Money(opening)));
  return account;
}

// Builds a row as an earlier import would have stored it. The key goes into the raw line data,
// which is what later imports compare to tell a row they already hold from a new one.
TTransactions* AddRow(TAccount& account, const std::string& date, const std::string& amount,
                      int type, const std::string& key) {
  TTransactions* row = account.TransactionsTable()->NewTransaction();
  row->AssignNewId();
  row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
  row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(Money(amount)));
  row->FieldAt(TTransactions::fRawLineData)->SetValue(TVariant::String(key));
  row->SetTransactionType(type);
  return row;
}

// Returns the first direct child whose name matches exactly, or nullptr when none does.
TAccount* Named(const TAccount& root, const std::string& name) {
  for (int i = 0; i < root.RowCount(); ++i)
    if (root.AccountAt(i)->FieldAt(TAccount::fAccountName)->AsString() == name)
      return root.AccountAt(i);
  return nullptr;
}

// Reads the balance the account keeps in its own field; nothing is summed here, so a test that
// checks it checks the import's own totals.
TCurrency Balance(const TAccount& account) {
  return account.FieldAt(TAccount::fBalance)->AsCurrency();
}

int Rows(const TAccount& account) {
  return account.TransactionsTable()->RowCount();
}

// Every live row's amount by category, the whole book over.
std::map<std::string, TCurrency> CategoryTotals(const TAccount& root) {
  // A category met for the first time starts from a default TCurrency, and each amount in that
  // category is added to it.
  std::map<std::string, TCurrency> totals;
  for (int a = 0; a < root.RowCount(); ++a) {
    const TTransactions* table = root.AccountAt(a)->TransactionsTable();
    for (int i = 0; i < table->RowCount(); ++i) {
      const TTransactions* row = table->TransactionAt(i);
      // Deleted rows are skipped, and so is any type from ttTransfer upward. As a result, a
      // transfer's two halves add nothing to any category, even though each half moves money.
      if (row->Deleted || row->GetTransactionType() >= ttTransfer) continue;
      // A row with no category is counted under the empty name, as the split's difference row is
      // in the book test.
      TCurrency& total = totals[row->FieldAt(TTransactions::fCategory)->AsString()];
      total = total + row->FieldAt(TTransactions::fAmount)->AsCurrency();
    }
  }
  return totals;
}

// Finds the first row whose stored date text and amount both match. The dates the tests pass, such
// as "16 Jan 2025", show the form in which the import stores dates.
const TTransactions* RowOf(const TAccount& account, const std::string& date,
                           const std::string& amount) {
  const TTransactions* table = account.TransactionsTable();
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    if (row->FieldAt(TTransactions::fDate)->AsString() == date &&
        row->FieldAt(TTransactions::fAmount)->AsCurrency() == Money(amount))
      return row;
  }
  return nullptr;
}

// Proposes choices against the accounts as they are now, with "unnamed" for a section that names
// no account. It then imports with no extra options and finishes. A second call therefore finds
// the accounts that the first call made.
TQifBookImport ImportAll(TAccount& root, const TQIFParser& parser, bool ignoreZero = true) {
  const TQifBookImport done =
      ImportQifBook(root, parser, ProposeQifChoices(root, parser, "unnamed"), {}, ignoreZero);
  FinishQifImport(root, done, nullptr);
  return done;
}

// ---- a book into empty accounts ----

TEST(QifImport, ProposesNewAccountsNamedAndTypedAsTheFileOrTheUsersOwn) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "CHEQUE");
  const std::vector<TQifSectionChoice> choices =
      ProposeQifChoices(root, ParseQif("import_book.qif"), "unnamed");
  ASSERT_EQ(choices.size(), 3u);
  // The user's account is spelled "CHEQUE" while the new accounts elsewhere are named "Cheque" as
  // in the file, so the proposal matches names regardless of case.
  EXPECT_EQ(choices[0].Target, TQifTarget::Existing);
  EXPECT_EQ(choices[0].Account, cheque);
  EXPECT_EQ(choices[1].Target, TQifTarget::NewAccount);
  EXPECT_EQ(choices[1].Name, "Savings");
  // The section's QIF type becomes the program's own name for the account type.
  EXPECT_EQ(choices[1].Type, "Current Account");
  EXPECT_EQ(choices[2].Type, "Credit Card");
  // A file without account names proposes the name the caller gives.
  TQIFParser bare;
  // A bare "!Type:Cash" section with no "!Account" block has no name of its own to propose.
  bare.LoadStatementBytes("!Type:Cash\nD1/2/2025\nT-1.00\nPBus\n^\n");
  const std::vector<TQifSectionChoice> one = ProposeQifChoices(root, bare, "wallet");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Name, "wallet");
  // A Cash section is proposed as "Other".
  EXPECT_EQ(one[0].Type, "Other");
}

TEST(QifImport, SectionsWithoutANameGetOneEachAndComeOnlyOnce) {
  // The second section's "!Account" block names no account.
  TQIFParser parser;
  parser.LoadStatementBytes(
      "!Type:Bank\nD1/2/2025\nT-1.00\nPBus\n^\n!Account\nTCCard\n^\n!Type:CCard\n"
      "D1/3/2025\nT-2.00\nPTrain\n^\n!Account\nNWallet 2\nTCash\n^\n!Type:Cash\n"
      "D1/4/2025\nT-3.00\nPTram\n^\n");
  // The first "!Type:Bank" section has no "!Account" block before it, yet it still counts as one
  // of the three accounts.
  ASSERT_EQ(parser.Accounts().size(), 3u);
  TAccount root;
  const std::vector<TQifSectionChoice> choices = ProposeQifChoices(root, parser, "wallet");
  EXPECT_EQ(choices[0].Name, "wallet");
  // "wallet" is already taken by the first section and "Wallet 2" by the file, so the next free
  // number is 3. This shows that the names are compared regardless of case.
  EXPECT_EQ(choices[1].Name, "wallet 3");  // the file has a "Wallet 2" of its own
  EXPECT_EQ(choices[2].Name, "Wallet 2");
  // The second import proposes the three accounts the first one made, so it finds every row there
  // and creates no fourth account.
  EXPECT_EQ(ImportAll(root, parser).Imported(), 3);
  EXPECT_EQ(ImportAll(root, parser).Imported(), 0);
  EXPECT_EQ(root.RowCount(), 3);
}

TEST(QifImport, BookIntoEmptyAccountsHoldsTheFilesBalancesAndCategoryTotals) {
  TAccount root;
  const TQIFParser parser = ParseQif("import_book.qif");
  const TQifBookImport done = ImportAll(root, parser);
  ASSERT_EQ(root.RowCount(), 3);
  TAccount* cheque = Named(root, "Cheque");
  TAccount* savings = Named(root, "Savings");
  TAccount* card = Named(root, "Card");
  ASSERT_TRUE(cheque && savings && card);
  EXPECT_EQ(cheque->FieldAt(TAccount::fAccountType)->AsString(), "Current Account");
  EXPECT_EQ(card->FieldAt(TAccount::fAccountType)->AsString(), "Credit Card");
  EXPECT_FALSE(cheque->FieldAt(TAccount::fAccountID)->AsString().empty());
  // The opening balance records are the accounts' opening balances, no rows.
  EXPECT_EQ(cheque->FieldAt(TAccount::fStartingBalance)->AsCurrency(), Money("1000"));
  EXPECT_EQ(savings->FieldAt(TAccount::fStartingBalance)->AsCurrency(), Money("200"));
  EXPECT_EQ(Rows(*cheque), 6);  // the split of two lines and its difference make three
  EXPECT_EQ(Rows(*savings), 2);
  EXPECT_EQ(Rows(*card), 3);
  EXPECT_EQ(Balance(*cheque), Money("2580"));
  EXPECT_EQ(Balance(*savings), Money("701.25"));
  EXPECT_EQ(Balance(*card), Money("194.50"));
  const std::map<std::string, TCurrency> expected{
      {"", Money("-10")},  // the split's difference, marked in its memo
      {"Food - Dining Out", Money("-60")},
      {"Food - Groceries", Money("-80")},
      {"Household - Cleaning", Money("-30")},
      {"Interest - Savings", Money("1.25")},
      {"Salary", Money("2500")},  // a main category alone is kept
      {"Transport - Fuel", Money("-45.50")},
  };
  EXPECT_EQ(CategoryTotals(root), expected);
  // Eleven is the row count of the three accounts: 6 in the cheque account, 2 in savings and 3 on
  // the card.
  EXPECT_EQ(done.Imported(), 11);
  ASSERT_EQ(done.Sections.size(), 3u);
  // The account was made by the import, and the file's opening record set its starting balance.
  EXPECT_TRUE(done.Sections[0].Created);
  EXPECT_EQ(done.Sections[0].Opening, TQifOpening::Set);
  // The file's investment section is counted as left out, which is why only three sections come
  // back.
  EXPECT_EQ(parser.FileLeftOut().Investment, 1);
}

TEST(QifImport, TransfersBetweenTheBooksAccountsAreOneHalfInEach) {
  TAccount root;
  ImportAll(root, ParseQif("import_book.qif"));
  // Each transfer is checked from both sides. The paying account holds the ttTransfer and the
  // receiving account holds a ttDeposit.
  const struct {
    const char* Account;
    const char* Date;
    const char* Amount;
    int Type;
  } halves[] = {{"Cheque", "16 Jan 2025", "-500", ttTransfer},
                {"Savings", "16 Jan 2025", "500", ttDeposit},
                {"Cheque", "20 Jan 2025", "-300", ttTransfer},
                {"Card", "20 Jan 2025", "300", ttDeposit}};
  for (const auto& half : halves) {
    const TTransactions* row = RowOf(*Named(root, half.Account), half.Date, half.Amount);
    // ASSERT stops the pass before a missing row is dereferenced on the next line.
    ASSERT_NE(row, nullptr) << half.Account << " " << half.Amount;
    EXPECT_EQ(row->GetTransactionType(), half.Type) << half.Account << " " << half.Amount;
  }
}

TEST(QifImport, ReimportBringsNothingAndAMonthMoreBringsOnlyThatMonth) {
  TAccount root;
  ImportAll(root, ParseQif("import_book.qif"));
  const TQifBookImport again = ImportAll(root, ParseQif("import_book.qif"));
  EXPECT_EQ(again.Imported(), 0);
  EXPECT_EQ(root.RowCount(), 3);  // the accounts of the first import are found by name
  // All six cheque rows of the first import are known again.
  EXPECT_EQ(again.Sections[0].Result.Duplicates, 6);
  const TQifBookImport more = ImportAll(root, ParseQif("import_book_february.qif"));
  EXPECT_EQ(more.Imported(), 4);
  // February adds 2000 to the cheque account, 500 to savings and -25 to the card: 2580 becomes
  // 4580, 701.25 becomes 1201.25, and 194.50 becomes 169.50.
  EXPECT_EQ(Balance(*Named(root, "Cheque")), Money("4580"));
  EXPECT_EQ(Balance(*Named(root, "Savings")), Money("1201.25"));
  EXPECT_EQ(Balance(*Named(root, "Card")), Money("169.50"));
  // The account now has rows, so the second file's opening record no longer sets its starting
  // balance.
  EXPECT_EQ(Named(root, "Cheque")->FieldAt(TAccount::fStartingBalance)->AsCurrency(),
            Money("1000"));
}

TQIFParser ParseText(const std::string& text) {
  TQIFParser parser;
  parser.LoadStatementBytes(text);
  return parser;
}

// A -100 record split into -60 and -30 leaves a -10 difference, which the import keeps as a third
// row.
constexpr const char* kSplitRecord =
    "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD1/31/2024\nT-100.00\nPSuperMart\n"
    "L--Split--\nSFood\nEFruit\n$-60.00\nSHome\nESoap\n$-30.00\n^\n";

TEST(QifImport, ASplitRecordImportedAgainIsKnownLineByLine) {
  TAccount root;
  EXPECT_EQ(ImportAll(root, ParseText(kSplitRecord)).Imported(), 3);  // with the difference row
  const TQifBookImport again = ImportAll(root, ParseText(kSplitRecord));
  EXPECT_EQ(again.Imported(), 0);
  EXPECT_EQ(again.Sections.at(0).Result.Duplicates, 3);
  // A line changed in the bank's program is a new row; the others stay known.
  std::string changed = kSplitRecord;
  // The memo "ESoap" is five bytes long, and it is replaced in place by "EBleach".
  changed.replace(changed.find("ESoap"), 5, "EBleach");
  const TQifBookImport edited = ImportAll(root, ParseText(changed));
  EXPECT_EQ(edited.Sections.at(0).Result.Duplicates, 0);  // the record is another record
  // Every line's key carries the whole record, so a single changed line makes all three rows new.
  EXPECT_EQ(edited.Imported(), 3);
}

TEST(QifImport, SplitLinesImportedWithTheWholeRecordInTheirKeyAreKnown) {
  const TQIFParser parser = ParseText(kSplitRecord);
  // The parser's key for the whole split record, which stored split keys are expected to begin
  // with.
  const std::string record = parser.Book().Sections.at(0).Records.at(0).Key;
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  // As earlier imports stored them: the record's lines, then the line's place.
  AddRow(*cheque, "31 Jan 2024", "-60", ttExpense, record + "|split 1");
  AddRow(*cheque, "31 Jan 2024", "-30", ttExpense, record + "|split 2");
  AddRow(*cheque, "31 Jan 2024", "-10", ttExpense, record + "|difference");
  const TQifBookImport again = ImportAll(root, parser);
  EXPECT_EQ(again.Imported(), 0);
  EXPECT_EQ(again.Sections.at(0).Result.Duplicates, 3);
  // Another record's long keys do not stand for this one.
  TAccount other;
  TAccount* second = AddAccount(other, "Cheque");
  // This key has the same date and line as the first split line but comes from a -99 record, so it
  // does not stand for the -100 record and all three rows are imported.
  AddRow(*second, "31 Jan 2024", "-60", ttExpense, "D1/31/2024|T-99.00|SFood|$-60.00|split 1");
  EXPECT_EQ(ImportAll(other, parser).Imported(), 3);
}

// ---- transfers with what the user's accounts hold already ----

TEST(QifImport, ATransferHalfAnotherStatementBroughtIsNotImportedAgain) {
  TAccount root;
  TAccount* savings = AddAccount(root, "Savings", "200");
  // The bank's own statement brought the deposit, and it was made a transfer.
  AddRow(*savings, "16 Jan 2025", "500", ttDeposit, "20250116,TRANSFER FROM CHEQUE,500.00");
  TQIFParser parser = ParseQif("import_book.qif");
  std::vector<TQifSectionChoice> choices = ProposeQifChoices(root, parser, "unnamed");
  // The card section is skipped, so only the cheque and savings sections run.
  choices[2].Target = TQifTarget::Skip;
  const TQifBookImport done = ImportQifBook(root, parser, choices, {});
  FinishQifImport(root, done, nullptr);
  ASSERT_EQ(done.Sections.size(), 2u);
  // The savings section's record of the 500 from the cheque account matches the deposit the
  // account already holds, so that record is counted and not imported.
  EXPECT_EQ(done.Sections[1].HalvesThere, 1);
  EXPECT_EQ(Rows(*savings), 2);  // the held deposit and the interest
  // 200 opening + 500 held deposit + 1.25 interest = 701.25, the same as a full import into empty
  // accounts.
  EXPECT_EQ(Balance(*savings), Money("701.25"));
  // The cheque's half is its own and comes in.
  EXPECT_NE(RowOf(*Named(root, "Cheque"), "16 Jan 2025", "-500"), nullptr);
}

TEST(QifImport, ATransferJoinsTheOtherHalfTheNamedAccountHolds) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  TAccount* savings = AddAccount(root, "Savings");
  // The held deposit is dated a day after the file's transfer, and it is still joined.
  TTransactions* deposit = AddRow(*savings, "17 Jan 2025", "500", ttIncome, "bank line");
  TAccount* stranger = AddAccount(root, "Other");
  TTransactions* unrelated = AddRow(*stranger, "16 Jan 2025", "500", ttIncome, "other line");
  TQIFParser parser = ParseQif("import_book.qif");
  std::vector<TQifSectionChoice> choices = ProposeQifChoices(root, parser, "unnamed");
  // Only the cheque section is imported, so the transfer's other half can come only from what the
  // savings account already holds.
  choices[1].Target = choices[2].Target = TQifTarget::Skip;
  const TQifBookImport done = ImportQifBook(root, parser, choices, {});
  ASSERT_EQ(done.Sections.size(), 1u);
  EXPECT_EQ(done.Sections[0].Account, cheque);
  EXPECT_EQ(done.Sections[0].Result.Transfers, 1);
  EXPECT_EQ(deposit->GetTransactionType(), ttDeposit);
  // Only the account the transfer names is looked at.
  EXPECT_EQ(unrelated->GetTransactionType(), ttIncome);
  // The savings account still has its single row, because the join changes that row's type and
  // adds nothing.
  EXPECT_EQ(Rows(*savings), 1);
  // Without linking, the other account is left as it was.
  TAccount root2;
  AddAccount(root2, "Cheque");
  TTransactions* alone = AddRow(*AddAccount(root2, "Savings"), "17 Jan 2025", "500", ttIncome, "x");
  std::vector<TQifSectionChoice> choices2 = ProposeQifChoices(root2, parser, "unnamed");
  choices2[1].Target = choices2[2].Target = TQifTarget::Skip;
  // The fifth argument keeps zero amounts ignored as ImportAll does, and the sixth, false, turns
  // the joining off.
  ImportQifBook(root2, parser, choices2, {}, true, false);
  EXPECT_EQ(alone->GetTransactionType(), ttIncome);
}

TEST(QifImport, AHalfJoinedWithTheBanksRowIsNotBroughtAgainFromTheFile) {
  TAccount root;
  TAccount* savings = AddAccount(root, "Savings", "200");
  // The bank's statement brought the deposit; nothing made it a transfer yet.
  TTransactions* deposit = AddRow(*savings, "16 Jan 2025", "500", ttIncome, "bank line");
  const TQifBookImport done = ImportAll(root, ParseQif("import_book.qif"));
  ASSERT_EQ(done.Sections.size(), 3u);
  // The cheque section runs first and turns the bank's income row into the deposit half.
  EXPECT_EQ(done.Sections[0].Result.Transfers, 1);  // the cheque's half joined it
  EXPECT_EQ(deposit->GetTransactionType(), ttDeposit);
  // By the time the savings section runs, its transfer record finds that joined row and is kept
  // out.
  EXPECT_EQ(done.Sections[1].HalvesThere, 1);  // so the file's record of it stays out
  EXPECT_EQ(Rows(*savings), 2);
  // 200 + 500 + 1.25 again: neither the deposit nor the balance is counted twice.
  EXPECT_EQ(Balance(*savings), Money("701.25"));
}

TEST(QifImport, ARowTheNamedAccountHoldsIsTheOtherHalfOfOneFileRowOnly) {
  TAccount root;
  TTransactions* deposit =
      AddRow(*AddAccount(root, "Savings"), "16 Jan 2025", "500", ttIncome, "bank line");
  TQIFParser parser;
  parser.LoadStatementBytes(
      "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD1/16/2025\nT-500.00\nPTo savings\n"
      "L[Savings]\n^\n!Account\nNCard\nTCCard\n^\n!Type:CCard\nD1/16/2025\nT-500.00\n"
      "PTo savings too\nL[Savings]\n^\n");
  const TQifBookImport done = ImportAll(root, parser);
  ASSERT_EQ(done.Sections.size(), 2u);
  // Both file rows name Savings with the same date and amount, yet the one held deposit is joined
  // to only one of them.
  EXPECT_EQ(done.Sections[0].Result.Transfers + done.Sections[1].Result.Transfers, 1);
  EXPECT_EQ(deposit->GetTransactionType(), ttDeposit);
}

// ---- choices ----

TEST(QifImport, UnusableChoicesAreRefusedBeforeAnythingChanges) {
  TAccount root;
  TAccount* cheque = AddAccount(root, "Cheque");
  const TQIFParser parser = ParseQif("import_book.qif");
  const std::vector<TQifSectionChoice> proposed = ProposeQifChoices(root, parser, "unnamed");
  // Four copies of the proposal, each spoiled in one way.
  std::vector<std::vector<TQifSectionChoice>> bad(4, proposed);
  bad[0].pop_back();                                        // a choice too few
  bad[1][1] = {TQifTarget::Existing, nullptr, "", "", {}};  // no account
  bad[2][1] = {TQifTarget::Existing, cheque, "", "", {}};   // two sections into one account
  bad[3][2].Name = "  ";                                    // a new account without a name
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_THROW(ImportQifBook(root, parser, bad[i], {}), TImportError) << i;
    // A refused choice must leave the book exactly as it was: one account and no rows.
    EXPECT_EQ(root.RowCount(), 1) << i;
    EXPECT_EQ(Rows(*cheque), 0) << i;
  }
}

TEST(QifImport, AnAccountWithAHistoryKeepsItsOpeningBalance) {
  TAccount root;
  // The account already has a starting balance of 50 and a row of its own before the import.
  TAccount* cheque = AddAccount(root, "Cheque", "50");
  AddRow(*cheque, "02 Dec 2024", "-5", ttExpense, "earlier");
  TQIFParser parser = ParseQif("import_book.qif");
  std::vector<TQifSectionChoice> choices = ProposeQifChoices(root, parser, "unnamed");
  choices[1].Target = choices[2].Target = TQifTarget::Skip;
  // Only two ticks are given for six rows, and the counts below show that the rows after them are
  // taken as ticked: 5 imported and 1 unticked.
  choices[0].Chosen = {true, false};  // the preview's ticks: the second row left out
  const TQifBookImport done = ImportQifBook(root, parser, choices, {});
  // The account has a history, so the file's 1000 opening balance is reported but not applied.
  EXPECT_EQ(done.Sections[0].Opening, TQifOpening::Kept);
  EXPECT_EQ(cheque->FieldAt(TAccount::fStartingBalance)->AsCurrency(), Money("50"));
  EXPECT_EQ(done.Sections[0].Result.Unticked, 1);
  EXPECT_EQ(done.Sections[0].Result.Imported, 5);
  // With a single section imported there is a single sentence, and it gives the kept balance
  // beside the file's figure.
  const std::vector<std::string> lines = QifImportSentences(done);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "\"Cheque\": imported 5 of 6 rows (1 left out by choice); opening balance left as it "
            "was (the file gives 1,000.00).");
}

}  // namespace
}  // namespace tf::test
