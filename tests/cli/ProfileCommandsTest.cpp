// profiles, profile add|delete and import --profile through the command line.
#include <gtest/gtest.h>

#include "CliFixture.h"
#include "import/CsvProfiles.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf {
namespace {

using namespace tf::testing;

// Before each test, saves a data file holding one account, "Cheque" with ID {0A}, and no profiles.
struct ProfileCommands : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    NamedAccount(root, "{0A}", "Cheque");
    SaveData(root);
  }
  // --data goes after all other arguments, so these commands depend on option order not mattering.
  std::string WithData(const std::string& args) { return args + " --data " + Quoted(Data()); }
  static std::string Statement() {
    return Quoted(std::string(TALLYFOLD_TEST_DATA) + "/import/capitec_semicolon.csv");
  }
  // Columns count from 1. "--description-columns 3,1" joins column 3 and then column 1, so
  // description "Salary ACME" with Nr 1 imports as "Salary ACME 1".
  static constexpr const char* kCapitec =
      "profile add Capitec --separator ';' --skip 3 --date-column 2 --date-order dmy "
      "--in-column 4 --out-column 5 --description-columns 3,1 --decimal , --balance-column 6";
};

// Money in and out typed the wrong way round: checked against the bank's
// statement, the running balance swaps them and the command says so.
TEST_F(ProfileCommands, TheStatementsBalanceChecksMoneyInAndOut) {
  // In and out are given the wrong way round here, and no date order is set.
  const std::string turned =
      "profile add Capitec --separator ';' --skip 3 --date-column 2 --in-column 5 "
      "--out-column 4 --description-columns 3 --decimal , --balance-column 6";
  // With --statement the running balance is checked and the swap is corrected, so the saved
  // profile lists "in 4, out 5".
  const TRun add = Run(WithData(turned + " --statement " + Statement()));
  ASSERT_EQ(add.Status, 0) << add.Err;
  EXPECT_NE(add.Out.find("The running balance shows money in and money out the other way round, "
                         "so they were swapped: money in is column 4 (Money In), money out "
                         "column 5 (Money Out)."),
            std::string::npos)
      << add.Out;
  EXPECT_NE(add.Out.find("in 4, out 5"), std::string::npos) << add.Out;
  // Without a statement there is nothing to check against.
  const TRun unchecked = Run(WithData(turned + " --replace"));
  ASSERT_EQ(unchecked.Status, 0) << unchecked.Err;
  EXPECT_EQ(unchecked.Out.find("other way round"), std::string::npos) << unchecked.Out;
  EXPECT_NE(unchecked.Out.find("in 5, out 4"), std::string::npos) << unchecked.Out;
}

TEST_F(ProfileCommands, AProfileFromAScriptImportsItsBanksStatementOnce) {
  const TRun add = Run(WithData(kCapitec));
  ASSERT_EQ(add.Status, 0) << add.Err;
  const TRun list = Run(WithData("profiles"));
  ASSERT_EQ(list.Status, 0) << list.Err;
  // Each line holds the name, the account it was used for (empty until the first import) and a
  // summary of the columns.
  EXPECT_EQ(list.Out,
            "Capitec\t\tsemicolon, skip 3, date 2 (dmy), in 4, out 5, description 3,1, decimal ,"
            ", balance 6\n");

  // The lower-case "capitec" must find the saved "Capitec".
  const std::string import =
      WithData("import --profile capitec --account Cheque ") + " " + Statement();
  const TRun first = Run(import);
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_NE(first.Out.find("Imported 2 of 2 rows into \"Cheque\""), std::string::npos) << first.Out;
  EXPECT_NE(first.Err.find(":6: left out: \"31/02/2024\" is no date (day-month-year)"),
            std::string::npos)
      << first.Err;
  // Rows already in the account are not imported a second time.
  const TRun second = Run(import);
  ASSERT_EQ(second.Status, 0) << second.Err;
  EXPECT_NE(second.Out.find("Imported 0 of 2 rows"), std::string::npos) << second.Out;

  TAccount back;
  back.LoadFromFile(Data(), true);
  const TTransactions* table = back.AccountAt(0)->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 2);
  EXPECT_EQ(table->TransactionAt(0)->FieldAt(TTransactions::fDescription)->AsString(),
            "Salary ACME 1");
  // The out-column value 35,50 becomes -35.5, while the raw line keeps the original text,
  // including "10 929,50".
  EXPECT_EQ(table->TransactionAt(1)->FieldAt(TTransactions::fAmount)->AsString(), "-35.5");
  EXPECT_EQ(table->TransactionAt(1)->FieldAt(TTransactions::fRawLineData)->AsString(),
            "2;02/03/2024;Coffee  shop;;35,50;10 929,50");
  // The profile remembers the account it was used for.
  EXPECT_EQ(LoadCsvProfiles(back).at(0).AccountID, "{0A}");
  EXPECT_EQ(Run(WithData("profiles")).Out.substr(0, 15), "Capitec\tCheque\t");
}

// A balance the profile cannot read is no balance of 0: the import is held
// against the last balance that reads.
TEST_F(ProfileCommands, TheBanksBalanceIsTheLastOneThatReads) {
  // The second row's balance "pending" cannot be read. The opening balance is taken from the first
  // row instead: 10 965,00 minus the 10 000,00 salary gives 965.00, matched on 01 Mar 2024.
  ASSERT_EQ(Run(WithData(kCapitec)).Status, 0);
  WriteFileAtomically(Path("capitec.csv"),
                      "Capitec Bank statement\nAccount 1234567;;;;\n"
                      "Nr;Date;Description;Money In;Money Out;Balance\n"
                      "1;01/03/2024;Salary ACME;10 000,00;;10 965,00\n"
                      "2;02/03/2024;Coffee  shop;;35,50;pending\n");
  const TRun run =
      Run(WithData("import --profile Capitec --account Cheque --set-opening-balance ") + " " +
          Quoted(Path("capitec.csv")));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Opening balance of \"Cheque\" set to 965.00."), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("Matches the bank: 10,965.00 on 01 Mar 2024."), std::string::npos)
      << run.Out;
}

TEST_F(ProfileCommands, AutoFormatFallsBackOnASavedProfileThatFits) {
  const std::string import = WithData("import --format auto --account Cheque ") + " " + Statement();
  // No built-in layout reads this bank, and no profile is saved yet.
  const TRun refused = Run(import);
  // With no saved profile, auto exits 1 and points to --profile NAME.
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Err.find("--profile NAME"), std::string::npos) << refused.Err;

  ASSERT_EQ(Run(WithData(kCapitec)).Status, 0);
  const TRun run = Run(import);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Once Capitec is saved, auto falls back on it and says so on stderr.
  EXPECT_NE(run.Err.find("saved mapping \"Capitec\": reading it through that profile"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Out.find("Imported 2 of 2 rows into \"Cheque\""), std::string::npos) << run.Out;
}

TEST_F(ProfileCommands, MistakesAreRefusedWithTheDialogsWords) {
  // The data file must be byte-identical after every refused command below.
  const std::string before = ReadWholeFile(Data());
  // Date and amount both name column 1.
  TRun run =
      Run(WithData("profile add Bank --date-column 1 --amount-column 1 "
                   "--description-columns 2"));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("The date, amount and balance columns must all be different."),
            std::string::npos)
      << run.Err;
  run = Run(WithData("profile add Bank --date-column 1 --description-columns 2"));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("give --amount-column, or --in-column and --out-column"),
            std::string::npos);
  run =
      Run(WithData("profile add Bank --separator '|' --date-column 1 --amount-column 2 "
                   "--description-columns 3"));
  EXPECT_EQ(run.Status, 2);
  run = Run(WithData("import --profile Nobody --account Cheque ") + " " + Statement());
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("There is no profile named \"Nobody\""), std::string::npos) << run.Err;
  EXPECT_EQ(ReadWholeFile(Data()), before);

  ASSERT_EQ(Run(WithData(kCapitec)).Status, 0);
  // Adding a name that already exists fails with status 1 unless --replace is given.
  run = Run(WithData(kCapitec));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("exists already; add --replace"), std::string::npos) << run.Err;
  EXPECT_EQ(Run(WithData(std::string(kCapitec) + " --replace")).Status, 0);
  // Delete matches the name regardless of case, so "CAPITEC" removes "Capitec".
  EXPECT_EQ(Run(WithData("profile delete CAPITEC")).Status, 0);
  EXPECT_EQ(Run(WithData("profiles")).Out, "");
}

}  // namespace
}  // namespace tf
