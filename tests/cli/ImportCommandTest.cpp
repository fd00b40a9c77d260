// import and backup through the command line, on data files the store writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CliFixture.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "store/DataFile.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace tf::testing;

struct ImportCommandTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    NamedAccount(root, "{0A}", "Cheque")
        ->FieldAt(TAccount::fStartingBalance)
        ->SetValue(TVariant::String("100"));
    SaveData(root);
  }
  std::string Fixture(const char* name) const {
    return std::string("'") + TALLYFOLD_TEST_DATA + "/import/" + name + "'";
  }
};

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
  back.LoadFromFile(Data(), true);
  const TTransactions* table = back.AccountAt(0)->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 3);
  // Sorted by date, balances running from the starting balance 100.
  EXPECT_EQ(table->TransactionAt(0)->FieldAt(TTransactions::fDate)->AsString(), "05 Jan 2008");
  EXPECT_EQ(table->TransactionAt(2)->FieldAt(TTransactions::fBalance)->AsString(), "101.25");
  EXPECT_EQ(back.AccountAt(0)->FieldAt(TAccount::fBalance)->AsString(), "101.25");
}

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
  EXPECT_NE(again.Out.find("The opening balance was left as it is: \"Cheque\" held transactions "
                           "before this import."),
            std::string::npos)
      << again.Out;

  // A fresh account opens at the balance the statement gives and matches.
  TAccount root;
  NamedAccount(root, "{0A}", "Cheque");
  SaveData(root);
  const TRun opened = Run(import + " --set-opening-balance");
  ASSERT_EQ(opened.Status, 0) << opened.Err;
  EXPECT_NE(opened.Out.find("Opening balance of \"Cheque\" set to -468.87."), std::string::npos)
      << opened.Out;
  EXPECT_NE(opened.Out.find("Matches the bank: -384.31 on 01 Feb 2008."), std::string::npos)
      << opened.Out;
  EXPECT_EQ(Run("balance --data '" + Data() + "' Cheque --on '01 Feb 2008'").Out, "-384.31\n");

  // A statement without a balance says nothing of the bank.
  const TRun silent = Run("import --data '" + Data() + "' --format 5 --account Cheque " +
                          Fixture("ofx_one_line.ofx"));
  ASSERT_EQ(silent.Status, 0) << silent.Err;
  EXPECT_EQ(silent.Out.find("the bank"), std::string::npos) << silent.Out;
}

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
  const TRun declined = Run(import + " --no-transfers");
  ASSERT_EQ(declined.Status, 0) << declined.Err;
  EXPECT_EQ(declined.Out.find("transfer"), std::string::npos) << declined.Out;
  EXPECT_EQ(types(), std::make_pair(int(ttExpense), int(ttIncome)));
}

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

TEST_F(ImportCommandTest, MistakesAreRefusedAndNothingIsWritten) {
  const std::string before = ReadWholeFile(Data());
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"--format 9 --account Cheque x.ofx", 2, "\"--format\" must be a statement format"},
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

TEST_F(ImportCommandTest, EntriesLeftOutAreCountedBesideTheImport) {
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
  const Case cases[] = {
      {"--format 5 " + Fixture("ofx_undated_entries.ofx"),
       "Imported 1 of 1 rows into \"Cheque\" (0 already imported, 0 of amount 0 left out)\n",
       "4 entries left out: no valid date; 2 entries left out: no amount\n", 1},
      // A genuine 0 is kept; amounts that are no number are not imported as 0.
      {"--format 1 --keep-zero '" + (dir / "absa.csv").string() + "'",
       "Imported 2 of 2 rows into \"Cheque\" (0 already imported, 0 of amount 0 left out)\n",
       "1 entry left out: no valid date; 2 entries left out: no amount\n", 2},
      {"--format 3 " + Fixture("fnb.csv"),
       "Imported 1 of 1 rows into \"Cheque\" (0 already imported, 0 of amount 0 left out)\n",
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

}  // namespace
}  // namespace tf
