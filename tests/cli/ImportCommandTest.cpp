// import and backup through the command line, on data files the store writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "CliFixture.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "store/DataFile.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace tf::testing;

// Each test starts from a data file holding one account, Cheque with id {0A} and a starting
// balance of 100. A test that needs another start saves a new root over it.
struct ImportCommandTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    NamedAccount(root, "{0A}", "Cheque")
        ->FieldAt(TAccount::fStartingBalance)
        ->SetValue(TVariant::String("100"));
    SaveData(root);
  }
  // Builds the path of a file in the test data's import folder, wrapped in single quotes so the
  // command line keeps it as one word.
  std::string Fixture(const char* name) const {
    return std::string("'") + TALLYFOLD_TEST_DATA + "/import/" + name + "'";
  }
};

// Running the same import twice stores the statement's 3 rows only once; the second run reports 0
// of 3.
TEST_F(ImportCommandTest, ImportsOnceAndSkipsTheSameStatementTheSecondTime) {
  const std::string args =
      "import --data '" + Data() + "' --format 5 --account Cheque " + Fixture("ofx_one_line.ofx");
  const TRun first = Run(args);
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_NE(first.Out.find("Imported 3 of 3 rows into \"Cheque\""), std::string::npos) << first.Out;
  const TRun second = Run(args);
  ASSERT_EQ(second.Status, 0) << second.Err;
  EXPECT_NE(second.Out.find("Imported 0 of 3 rows"), std::string::npos) << second.Out;
  TAccount back;
  // Reading the data file back checks what was stored, not only what the command printed.
  back.LoadFromFile(Data(), true);
  const TTransactions* table = back.AccountAt(0)->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 3);
  // Sorted by date, balances running from the starting balance 100.
  EXPECT_EQ(table->TransactionAt(0)->FieldAt(TTransactions::fDate)->AsString(), "05 Jan 2008");
  // The last running balance, 101.25, is the starting 100 plus the statement's net 1.25.
  EXPECT_EQ(table->TransactionAt(2)->FieldAt(TTransactions::fBalance)->AsString(), "101.25");
  EXPECT_EQ(back.AccountAt(0)->FieldAt(TAccount::fBalance)->AsString(), "101.25");
}

// A plain file named backups sits where the daily backup folder would go, so the backup fails. The
// import still ends with status 0 and stores its rows, and only a warning naming that folder goes
// to standard error.
TEST_F(ImportCommandTest, ABackupThatCannotBeKeptIsAWarningAndTheImportStands) {
  // "backups" is a file: the day's backup cannot go there.
  std::ofstream(fs::path(Data()).parent_path() / "backups") << "not a folder";
  const TRun run = Run("import --data '" + Data() + "' --format 5 --account Cheque " +
                       Fixture("ofx_one_line.ofx"));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Imported 3 of 3 rows"), std::string::npos) << run.Out;
  const std::string folder = (fs::path(Data()).parent_path() / "backups").string();
  EXPECT_NE(run.Err.find("Warning: No daily backup could be kept in \"" + folder + "\""),
            std::string::npos)
      << run.Err;
  TAccount back;
  back.LoadFromFile(Data(), true);
  EXPECT_EQ(back.AccountAt(0)->TransactionsTable()->RowCount(), 3);
}

// Format 1 with absa.csv leaves the account at 100 - 150 + 234.56 = 184.56. Against the bank's
// -384.31, that gives the reported gap of 568.87.
TEST_F(ImportCommandTest, TheImportIsComparedWithTheBanksBalanceAndCanOpenAtIt) {
  const std::string import =
      "import --data '" + Data() + "' --format 1 --account Cheque " + Fixture("absa.csv");
  // Opening 100, then -150 and 234.56; the bank says -384.31.
  const TRun differs = Run(import);
  ASSERT_EQ(differs.Status, 0) << differs.Err;
  EXPECT_NE(differs.Out.find("Differs from the bank by 568.87 on 01 Feb 2008: a transaction may "
                             "be missing or imported twice."),
            std::string::npos)
      << differs.Out;
  // Not the first import any more: the opening balance stays.
  const TRun again = Run(import + " --set-opening-balance");
  // The first run already put rows in Cheque, so --set-opening-balance is declined with a message
  // instead of changing the opening.
  EXPECT_NE(again.Out.find("The opening balance was left as it is: \"Cheque\" held transactions "
                           "before this import."),
            std::string::npos)
      << again.Out;

  // A fresh account opens at the balance the statement gives and matches.
  TAccount root;
  // Saving a root with a bare Cheque replaces the data file. The account is empty again and no
  // longer has a starting balance of 100.
  NamedAccount(root, "{0A}", "Cheque");
  SaveData(root);
  const TRun opened = Run(import + " --set-opening-balance");
  ASSERT_EQ(opened.Status, 0) << opened.Err;
  // The opening is worked back from the bank's figure: -468.87 - 150 + 234.56 = -384.31.
  EXPECT_NE(opened.Out.find("Opening balance of \"Cheque\" set to -468.87."), std::string::npos)
      << opened.Out;
  EXPECT_NE(opened.Out.find("Matches the bank: -384.31 on 01 Feb 2008."), std::string::npos)
      << opened.Out;
  // The balance command, asked for the statement's date, must agree with the bank.
  EXPECT_EQ(Run("balance --data '" + Data() + "' Cheque --on '01 Feb 2008'").Out, "-384.31\n");

  // A statement without a balance says nothing of the bank.
  const TRun silent = Run("import --data '" + Data() + "' --format 5 --account Cheque " +
                          Fixture("ofx_one_line.ofx"));
  ASSERT_EQ(silent.Status, 0) << silent.Err;
  EXPECT_EQ(silent.Out.find("the bank"), std::string::npos) << silent.Out;
}

// Two downloads of the same cheque account: the second renames an entry the
// first brought and holds two equal coffees the bank tells apart by FITID.
TEST_F(ImportCommandTest, OfxEntriesAreKnownByTheBanksIdsAcrossDownloads) {
  // Builds an SGML OFX download with CRLF line ends, fixed bank and account ids, the given
  // entries, and a ledger balance as of a YYYYMMDD day.
  const auto download = [](const std::string& entries, const char* balance, const char* day) {
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
           "<BANKACCTFROM>\r\n<BANKID>250655\r\n<ACCTID>62012345678\r\n</BANKACCTFROM>\r\n"
           "<BANKTRANLIST>\r\n" +
           entries + "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" + balance + "\r\n<DTASOF>" + day +
           "\r\n</LEDGERBAL>\r\n</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
  };
  // Builds one statement entry: FITID is the bank's id for it and DTPOSTED its YYYYMMDD date.
  const auto entry = [](const char* id, const char* day, const char* memo, const char* amount) {
    return std::string("<STMTTRN>\r\n<TRNTYPE>POS\r\n<DTPOSTED>") + day + "\r\n<TRNAMT>" + amount +
           "\r\n<FITID>" + id + "\r\n<MEMO>" + memo + "\r\n</STMTTRN>\r\n";
  };
  // First download: 100 + 1000 - 84.99 = 1015.01, which its ledger balance matches.
  WriteFileAtomically(Path("first.ofx"),
                      download(entry("1001", "20261201", "POS PURCHASE", "-84.99") +
                                   entry("1002", "20261202", "SALARY", "1000.00"),
                               "1015.01", "20261202"));
  // The second download repeats 1001 and 1002, the first under a longer memo. It adds two coffees
  // alike in everything but FITID, and 1015.01 - 40 = 975.01.
  WriteFileAtomically(
      Path("second.ofx"),
      download(entry("1001", "20261201", "POS PURCHASE SHOPRITE CAPE TOWN", "-84.99") +
                   entry("1002", "20261202", "SALARY", "1000.00") +
                   entry("1003", "20261203", "COFFEE", "-20.00") +
                   entry("1004", "20261203", "COFFEE", "-20.00"),
               "975.01", "20261203"));
  const std::string import = "import " + DataArg() + "--format 5 --account Cheque ";

  const TRun first = Run(import + Quoted(Path("first.ofx")));
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_NE(first.Out.find("Imported 2 of 2 rows"), std::string::npos) << first.Out;
  EXPECT_NE(first.Out.find("Matches the bank: 1,015.01 on 02 Dec 2026."), std::string::npos)
      << first.Out;
  const TRun second = Run(import + Quoted(Path("second.ofx")));
  ASSERT_EQ(second.Status, 0) << second.Err;
  // Only 1003 and 1004 are new. The known ids are skipped despite the changed memo, and both equal
  // coffees are kept because their ids differ. A third run finds nothing new.
  EXPECT_NE(second.Out.find("Imported 2 of 4 rows"), std::string::npos) << second.Out;
  EXPECT_NE(second.Out.find("Matches the bank: 975.01 on 03 Dec 2026."), std::string::npos)
      << second.Out;
  EXPECT_NE(Run(import + Quoted(Path("second.ofx"))).Out.find("Imported 0 of 4 rows"),
            std::string::npos);

  TAccount back;
  back.LoadFromFile(Data(), true);
  const TTransactions* table = back.AccountAt(0)->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 4);
  // The earliest row keeps the memo from the first download; the repeat did not rewrite it.
  EXPECT_EQ(table->TransactionAt(0)->FieldAt(TTransactions::fDescription)->AsString(),
            "POS PURCHASE");
}

// fill resets the data file to an empty Cheque and a Visa holding one 5.00 income on 06 Jan 2008,
// so both runs below start from the same state.
TEST_F(ImportCommandTest, MoneyToAnotherOwnAccountBecomesATransferOnBothHalves) {
  const auto fill = [this] {
    TAccount root;
    NamedAccount(root, "{0A}", "Cheque");
    AddTransactionRows(*NamedAccount(root, "{0B}", "Visa"),
                       {{"06 Jan 2008", "PAYMENT THANK YOU", "", 500, ttIncome}});
    SaveData(root);
  };
  const std::string import =
      "import --data '" + Data() + "' --format 5 --account Cheque " + Fixture("ofx_one_line.ofx");
  // Reads back the type of the first row of each account. For Cheque that is the 05 Jan 2008
  // -5.00, its earliest row.
  const auto types = [this] {
    TAccount back;
    back.LoadFromFile(Data(), true);
    const TTransactions* cheque = back.AccountAt(0)->TransactionsTable();
    return std::make_pair(
        cheque->TransactionAt(0)->GetTransactionType(),
        back.AccountAt(1)->TransactionsTable()->TransactionAt(0)->GetTransactionType());
  };
  fill();
  const TRun run = Run(import);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("1 row is a transfer with your other accounts"), std::string::npos)
      << run.Out;
  // The -5.00 of 05 Jan 2008 went out to the Visa's +5.00 a day later.
  EXPECT_EQ(types(), std::make_pair(int(ttTransfer), int(ttDeposit)));

  fill();
  // With --no-transfers the pair is left alone: no transfer is mentioned, and the rows stay an
  // expense and an income.
  const TRun declined = Run(import + " --no-transfers");
  ASSERT_EQ(declined.Status, 0) << declined.Err;
  EXPECT_EQ(declined.Out.find("transfer"), std::string::npos) << declined.Out;
  EXPECT_EQ(types(), std::make_pair(int(ttExpense), int(ttIncome)));
}

// Uses format 7, names the account by its id and passes --keep-zero. Descriptions holding a comma
// or double quotes inside a quoted field must come through whole.
TEST_F(ImportCommandTest, OwnLayoutKeepsQuotedCommas) {
  const TRun run = Run("import --data '" + Data() + "' --format 7 --account '{0A}' --keep-zero " +
                       Fixture("tallyfold.csv"));
  ASSERT_EQ(run.Status, 0) << run.Err;
  TAccount back;
  back.LoadFromFile(Data(), true);
  const TTransactions* table = back.AccountAt(0)->TransactionsTable();
  std::vector<std::string> descriptions;
  for (int i = 0; i < table->RowCount(); ++i)
    descriptions.push_back(
        table->TransactionAt(i)->FieldAt(TTransactions::fDescription)->AsString());
  EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Smith, J refund"),
            descriptions.end());
  EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Say \"hi\" there"),
            descriptions.end());
}

// Usage mistakes end with status 2, and problems met with the account or the file end with status
// 1. Each writes its reason to standard error, none reports an import, and the data file stays
// byte for byte the same.
TEST_F(ImportCommandTest, MistakesAreRefusedAndNothingIsWritten) {
  const std::string before = ReadWholeFile(Data());
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  // x.ofx does not exist, so these first cases show the option errors reported ahead of any
  // missing file.
  const Case cases[] = {
      {"--format 10 --account Cheque x.ofx", 2, "\"--format\" must be a statement format"},
      {"--account Cheque x.ofx", 2, "\"--format\" is missing"},
      {"--format 5 x.ofx", 2, "\"--account\" is missing"},
      {"--format 5 --account Savings " + Fixture("ofx_sgml.ofx"), 1, "no account \"Savings\""},
      {"--format 5 --account Cheque '" + (dir / "missing.ofx").string() + "'", 1, "missing.ofx"},
      {"--format 1 --account Cheque " + Fixture("absa_heading_only.csv"), 1,
       "File seems to be empty, import will not continue"},
      {"--format 3 --account Cheque " + Fixture("standard.csv"), 1,
       "This file does not look like an FNB statement: no line holds a date"},
      {"--format 1 --account Cheque " + Fixture("other_bank_account_column.csv"), 1,
       "This file does not look like an ABSA statement: its heading puts \"Amount\" in column 3"},
  };
  for (const Case& c : cases) {
    const TRun run = Run("import --data '" + Data() + "' " + c.args);
    EXPECT_EQ(run.Status, c.status) << c.args;
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << c.args << ": " << run.Err;
    EXPECT_EQ(run.Out.find("Imported"), std::string::npos) << c.args << ": " << run.Out;
  }
  EXPECT_EQ(ReadWholeFile(Data()), before);
}

// A file that is no statement says what it looks like, whatever format was
// named, where "File seems to be empty" was said.
TEST_F(ImportCommandTest, AFileThatIsNoStatementSaysWhatItLooksLike) {
  const std::string before = ReadWholeFile(Data());
  // Giving the length 20 keeps the zero bytes that would otherwise end a C string early.
  std::ofstream(dir / "scan.png", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);
  std::ofstream(dir / "letter.txt") << "Dear customer,\nyour statement is attached.\n";
  // An OFX file cut off inside its first entry.
  std::ofstream(dir / "cut.ofx") << "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                                    "<STMTRS><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2010";
  const std::string lead = "This is not a bank statement Tallyfold can read: ";
  // The same diagnosis is expected whichever format is named, and the empty-file message never
  // appears.
  const std::pair<std::string, std::string> cases[] = {
      {"--format 5 scan.png", lead + "it looks like an image (PNG)"},
      {"--format auto scan.png", lead + "it looks like an image (PNG)"},
      {"--format qif scan.png", lead + "it looks like an image (PNG)"},
      {"--format 5 letter.txt", lead + "it is plain text, but no line of it holds a date"},
      {"--format auto letter.txt", lead + "it is plain text, but no line of it holds a date"},
      {"--format auto cut.ofx", lead + "it looks like an OFX statement, but it is damaged"},
  };
  for (const auto& [args, message] : cases) {
    // The file name is the last word of args and the options are the rest; the name is rejoined as
    // a quoted path under dir.
    const std::string file = args.substr(args.rfind(' ') + 1);
    const TRun run = Run("import --data '" + Data() + "' --account Cheque " +
                         args.substr(0, args.rfind(' ')) + " '" + (dir / file).string() + "'");
    EXPECT_EQ(run.Status, 1) << args;
    EXPECT_NE(run.Err.find(message), std::string::npos) << args << ": " << run.Err;
    EXPECT_EQ(run.Err.find("File seems to be empty"), std::string::npos) << args << ": " << run.Err;
  }
  EXPECT_EQ(ReadWholeFile(Data()), before);
}

TEST_F(ImportCommandTest, EntriesLeftOutAreCountedBesideTheImport) {
  // The rows are one good entry, an impossible 31 Feb, an overflowing 1e300, a nan and a real
  // zero. With --keep-zero only SHOP and FREE come in.
  std::ofstream(dir / "absa.csv") << "Date,Description,Amount,Balance\n"
                                     "20240229,SHOP,-12.34,87.66\n"
                                     "20240231,NO SUCH DAY,-1.00,86.66\n"
                                     "20240229,HUGE,1e300,0\n"
                                     "20240229,NOT A NUMBER,nan,0\n"
                                     "20240229,FREE,0.00,87.66\n";
  struct Case {
    std::string args;
    const char* imported;
    const char* leftOut;
    int added;
  };
  // All cases import into the same Cheque account, so added is the rows each case contributes and
  // rows their running total.
  const Case cases[] = {
      {"--format 5 " + Fixture("ofx_undated_entries.ofx"), "Imported 1 of 1 rows into \"Cheque\"\n",
       "4 entries left out: no valid date; 2 entries left out: no amount\n", 1},
      // A genuine 0 is kept; amounts that are no number are not imported as 0.
      {"--format 1 --keep-zero '" + (dir / "absa.csv").string() + "'",
       "Imported 2 of 2 rows into \"Cheque\"\n",
       "1 entry left out: no valid date; 2 entries left out: no amount\n", 2},
      {"--format 3 " + Fixture("fnb.csv"), "Imported 1 of 1 rows into \"Cheque\"\n",
       "1 entry left out: no valid date\n", 1},
  };
  int rows = 0;
  for (const Case& c : cases) {
    const TRun run = Run("import --data '" + Data() + "' --account Cheque " + c.args);
    ASSERT_EQ(run.Status, 0) << c.args << ": " << run.Err;
    EXPECT_NE(run.Out.find(c.imported), std::string::npos) << c.args << ": " << run.Out;
    EXPECT_NE(run.Out.find(c.leftOut), std::string::npos) << c.args << ": " << run.Out;
    TAccount back;
    back.LoadFromFile(Data(), true);
    const TTransactions* table = back.AccountAt(0)->TransactionsTable();
    rows += c.added;
    ASSERT_EQ(table->RowCount(), rows) << c.args;
    // No stored row has an empty date, so no entry lacking a valid date slipped in.
    for (int i = 0; i < rows; ++i)
      EXPECT_NE(table->TransactionAt(i)->FieldAt(TTransactions::fDate)->AsString(), "") << c.args;
  }
}

TEST_F(ImportCommandTest, BackupWritesACopyOrOneStatementPerAccount) {
  const TRun copy = Run("backup --data '" + Data() + "' '" + (dir / "saved.bak").string() + "'");
  ASSERT_EQ(copy.Status, 0) << copy.Err;
  EXPECT_TRUE(fs::exists(dir / "saved.tfold")) << copy.Out;
  TAccount back;
  back.LoadFromFile((dir / "saved.tfold").string(), true);
  EXPECT_EQ(back.AccountAt(0)->FieldAt(TAccount::fAccountName)->AsString(), "Cheque");
  fs::create_directories(dir / "ofx");
  const TRun ofx = Run("backup --data '" + Data() + "' '" +
                       (dir / "ofx" / "All Accounts Here.ofx").string() + "'");
  ASSERT_EQ(ofx.Status, 0) << ofx.Err;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir / "ofx"))
    files += entry.path().extension() == ".ofx";
  EXPECT_EQ(files, 1) << ofx.Out;
}

// ---- QIF ----

std::unique_ptr<TAccount> LoadBack(const std::string& data) {
  // Loads a data file into a fresh root; returning a pointer lets a test replace back with a later
  // load by assignment.
  auto back = std::make_unique<TAccount>();
  back->LoadFromFile(data, true);
  return back;
}

// Returns the first direct account of root whose name matches exactly, or nullptr if none does.
const TAccount* AccountNamed(const TAccount& root, const std::string& name) {
  for (int i = 0; i < root.RowCount(); ++i)
    if (root.AccountAt(i)->FieldAt(TAccount::fAccountName)->AsString() == name)
      return root.AccountAt(i);
  return nullptr;
}

// A missing account yields "(none)", so the comparison fails on that text instead of dereferencing
// null.
std::string BalanceOf(const TAccount& root, const std::string& name) {
  const TAccount* account = AccountNamed(root, name);
  return account ? account->FieldAt(TAccount::fBalance)->AsString() : "(none)";
}

// With --all-accounts, each QIF account goes to the data account of that name, made when missing.
// Cheque is filled while Savings and Card are created, giving 3 accounts. A rerun imports nothing.
// The February book, detected with --format auto, takes Cheque from 2580 to 4580 and Card from
// 194.5 to 169.5 without adding accounts.
TEST_F(ImportCommandTest, QifBookFillsTheAccountsOfItsNamesAndComesOnlyOnce) {
  const std::string import =
      "import " + DataArg() + "--format qif --all-accounts " + Fixture("qif/import_book.qif");
  const TRun first = Run(import);
  ASSERT_EQ(first.Status, 0) << first.Err;
  // "Cheque" is the user's own, empty until now: the file opens it.
  EXPECT_NE(first.Out.find("\"Cheque\": imported 6 of 6 rows; opening balance 1,000.00."),
            std::string::npos)
      << first.Out;
  EXPECT_NE(first.Out.find("\"Savings\" (new account): imported 2 of 2 rows"), std::string::npos)
      << first.Out;
  EXPECT_NE(first.Out.find("1 investment record left out"), std::string::npos) << first.Out;
  std::unique_ptr<TAccount> back = LoadBack(Data());
  EXPECT_EQ(back->RowCount(), 3);
  EXPECT_EQ(BalanceOf(*back, "Cheque"), "2580");
  EXPECT_EQ(BalanceOf(*back, "Savings"), "701.25");
  EXPECT_EQ(BalanceOf(*back, "Card"), "194.5");
  // The created account's type comes from the file.
  EXPECT_EQ(AccountNamed(*back, "Card")->FieldAt(TAccount::fAccountType)->AsString(),
            "Credit Card");

  const TRun again = Run(import);
  ASSERT_EQ(again.Status, 0) << again.Err;
  EXPECT_NE(again.Out.find("\"Cheque\": imported 0 of 6 rows (6 already imported)"),
            std::string::npos)
      << again.Out;
  const TRun february = Run("import " + DataArg() + "--format auto --all-accounts " +
                            Fixture("qif/import_book_february.qif"));
  ASSERT_EQ(february.Status, 0) << february.Err;
  EXPECT_NE(february.Err.find("Looks like a QIF file"), std::string::npos) << february.Err;
  back = LoadBack(Data());
  EXPECT_EQ(back->RowCount(), 3);
  EXPECT_EQ(BalanceOf(*back, "Cheque"), "4580");
  EXPECT_EQ(BalanceOf(*back, "Card"), "169.5");
}

// --qif-account takes only the file's Card entries, named here in lower case, into Cheque. Its
// balance becomes the starting 100 plus the card rows' 194.5.
TEST_F(ImportCommandTest, QifImportsOneAccountOfTheFileIntoTheAccountNamed) {
  const TRun card = Run("import " + DataArg() + "--format 9 --account Cheque --qif-account card " +
                        Fixture("qif/import_book.qif"));
  ASSERT_EQ(card.Status, 0) << card.Err;
  std::unique_ptr<TAccount> back = LoadBack(Data());
  ASSERT_EQ(back->RowCount(), 1);  // nothing created
  EXPECT_EQ(back->AccountAt(0)->TransactionsTable()->RowCount(), 3);
  EXPECT_EQ(BalanceOf(*back, "Cheque"), "294.5");  // 100 opening, the card's rows

  // Adds an empty Spare account with id {0B}. Importing the book into it without --qif-account
  // gives it the same 6 rows and 2580 balance that Cheque got from --all-accounts.
  NamedAccount(*back, "{0B}", "Spare");
  SaveData(*back);
  const TRun first =
      Run("import " + DataArg() + "--format qif --account Spare " + Fixture("qif/import_book.qif"));
  ASSERT_EQ(first.Status, 0) << first.Err;
  back = LoadBack(Data());
  EXPECT_EQ(AccountNamed(*back, "Spare")->TransactionsTable()->RowCount(), 6);
  EXPECT_EQ(BalanceOf(*back, "Spare"), "2580");
}

// Dates that are valid in two orders stop the import with status 2, each listed with both
// readings, and nothing is written. Naming --date-order dmy then imports 2 rows, the first on 01
// Feb 2025.
TEST_F(ImportCommandTest, QifDatesThatReadBothWaysAreAskedFor) {
  const std::string import =
      "import " + DataArg() + "--format qif --account Cheque " + Fixture("qif/ambiguous_dates.qif");
  const std::string before = ReadWholeFile(Data());
  const TRun asked = Run(import);
  EXPECT_EQ(asked.Status, 2);
  EXPECT_NE(asked.Err.find("can be read in more than one order"), std::string::npos) << asked.Err;
  EXPECT_NE(asked.Err.find("01/02/2025 reads as 02 Jan 2025 (mdy) or 01 Feb 2025 (dmy)"),
            std::string::npos)
      << asked.Err;
  EXPECT_NE(asked.Err.find("03/04/2025 reads as 04 Mar 2025 (mdy) or 03 Apr 2025 (dmy)"),
            std::string::npos)
      << asked.Err;
  EXPECT_EQ(ReadWholeFile(Data()), before);
  const TRun chosen = Run(import + " --date-order dmy");
  ASSERT_EQ(chosen.Status, 0) << chosen.Err;
  const std::unique_ptr<TAccount> back = LoadBack(Data());
  const TTransactions* rows = back->AccountAt(0)->TransactionsTable();
  ASSERT_EQ(rows->RowCount(), 2);
  EXPECT_EQ(rows->TransactionAt(0)->FieldAt(TTransactions::fDate)->AsString(), "01 Feb 2025");
  EXPECT_EQ(rows->TransactionAt(0)->FieldAt(TTransactions::fCategory)->AsString(), "Food");
}

TEST_F(ImportCommandTest, QifDatesAskedForSayWhichOrderReadsNoDate) {
  // Each case gives QIF records whose dates fit more than one order, the line the refusal must
  // hold, the order then chosen, and the first date stored.
  const struct {
    const char* Dates;
    const char* Line;
    const char* Order;
    const char* First;
  } cases[] = {
      {"D01/15/2026\nT-1.00\nPA\n^\nD2026/01/16\nT-2.00\nPB\n^\n",
       "01/15/2026 reads as 15 Jan 2026 (mdy) or does not read as a date (ymd)", "mdy",
       "15 Jan 2026"},
      // Day-month-year or a two-digit year first: 2012 and 2003, or 2013.
      {"D13/08/12\nT-1.00\nPA\n^\nD13/3/3\nT-2.00\nPB\n^\n",
       "13/08/12 reads as 13 Aug 2012 (dmy) or 12 Aug 2013 (ymd)", "ymd", "03 Mar 2013"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh, empty Cheque, so rows from the previous case are not counted.
    TAccount empty;
    NamedAccount(empty, "{0A}", "Cheque");
    SaveData(empty);
    // The case's records follow a !Type:Bank header; each record ends at ^.
    WriteFileAtomically(Path("dates.qif"), std::string("!Type:Bank\n") + c.Dates);
    const std::string import =
        "import " + DataArg() + "--format qif --account Cheque " + Quoted(Path("dates.qif"));
    const std::string before = ReadWholeFile(Data());
    const TRun asked = Run(import);
    EXPECT_EQ(asked.Status, 2) << c.Line;
    EXPECT_NE(asked.Err.find(c.Line), std::string::npos) << asked.Err;
    EXPECT_EQ(asked.Err.find("1899"), std::string::npos) << asked.Err;
    EXPECT_EQ(ReadWholeFile(Data()), before);
    const TRun chosen = Run(import + " --date-order " + c.Order);
    ASSERT_EQ(chosen.Status, 0) << chosen.Err;
    const std::unique_ptr<TAccount> back = LoadBack(Data());
    const TTransactions* rows = back->AccountAt(0)->TransactionsTable();
    ASSERT_GE(rows->RowCount(), 1);
    // Rows are sorted by date, so in the second case 13/3/3 read as ymd, 03 Mar 2013, comes before
    // 12 Aug 2013.
    EXPECT_EQ(rows->TransactionAt(0)->FieldAt(TTransactions::fDate)->AsString(), c.First);
  }
}

TEST_F(ImportCommandTest, QifGuessesAreSaidNotSilent) {
  // A UTF-16 file, an amount against the file's marks, a transfer to itself.
  std::string text =
      "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD1/31/2024\nT-1,234.56\nPRent\n^\n"
      "D1/31/2024\nT-10,50\nPShop\n^\nD1/31/2024\nT-5.00\nPMove\nL[Cheque]\n^\n";
  std::string utf16 = "\xFF\xFE";
  // Each character is followed by a zero byte after the FF FE mark. This gives UTF-16
  // little-endian only because text is plain ASCII.
  for (char c : text) utf16 += std::string{c, '\0'};
  WriteFileAtomically(Path("guesses.qif"), utf16);
  const TRun run =
      Run("import " + DataArg() + "--format qif --account Cheque " + Quoted(Path("guesses.qif")));
  ASSERT_EQ(run.Status, 0) << run.Err;
  // -1,234.56 sets comma as the thousands mark, so -10,50, written with a decimal comma, is left
  // out and 2 of the 3 entries come in.
  EXPECT_NE(run.Out.find("imported 2 of 2 rows"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("1 amount written against the file's number format left out"),
            std::string::npos)
      << run.Out;
  const std::unique_ptr<TAccount> back = LoadBack(Data());
  const TTransactions* rows = back->AccountAt(0)->TransactionsTable();
  ASSERT_EQ(rows->RowCount(), 2);
  // Finds the -5 row wherever the sort put it. The self-transfer stays an expense, with its target
  // kept in the description.
  for (int i = 0; i < 2; ++i) {
    const TTransactions* row = rows->TransactionAt(i);
    if (row->FieldAt(TTransactions::fAmount)->AsString() != "-5") continue;
    EXPECT_EQ(row->FieldAt(TTransactions::fDescription)->AsString(), "Move ([Cheque])");
    EXPECT_EQ(row->GetTransactionType(), ttExpense);
  }
}

// Options that contradict each other or do not apply end with status 2, and an unknown data
// account ends with 1. None of them changes the data file.
TEST_F(ImportCommandTest, QifOptionsThatDoNotFitAreRefusedAndNothingIsWritten) {
  const std::string before = ReadWholeFile(Data());
  const std::string book = Fixture("qif/import_book.qif");
  const struct {
    std::string Args;
    int Status;
    const char* Message;
  } cases[] = {
      {"--format qif --account Cheque --date-order dym " + book, 2,
       "\"--date-order\" must be mdy, dmy or ymd, not \"dym\""},
      {"--format qif --account Cheque --all-accounts " + book, 2,
       "give either --account or --all-accounts"},
      {"--format qif " + book, 2, "\"--account\" is missing"},
      {"--format 1 --account Cheque --date-order dmy " + Fixture("absa.csv"), 2,
       "are for QIF files"},
      {"--format qif --account Cheque --qif-account Nobody " + book, 2,
       "the QIF file has no account \"Nobody\"; it has \"Cheque\", \"Savings\", \"Card\""},
      {"--format qif --account Cheque --set-opening-balance " + book, 2,
       "sets it from its \"Opening Balance\" record"},
      {"--format qif --account Nobody " + book, 1, "no account \"Nobody\""},
  };
  for (const auto& c : cases) {
    const TRun run = Run("import " + DataArg() + c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << ": " << run.Err;
  }
  EXPECT_EQ(ReadWholeFile(Data()), before);
}

}  // namespace
}  // namespace tf
