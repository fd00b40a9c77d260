// The command line as a whole: options in any order and form, values that
// look like options, the help of the program and of each command, and the
// words a command takes as its own.
#include <gtest/gtest.h>

#include "CliFixture.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

// Two accounts, one with a name that starts like an option.
struct CommandLineTest : CliFixture {
  std::string data;

  void SetUp() override {
    CliFixture::SetUp();
    data = Path("data.tfold");
    TAccount root;
    for (const char* name : {"Cheque", "-Cash"}) {
      TAccount* account = root.NewAccount();
      account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
      for (const auto& [description, cents] :
           {std::pair("Shop", -10000), std::pair("Refund", 2550)}) {
        TTransactions* row = account->TransactionsTable()->NewTransaction();
        row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String("02 Mar 2024"));
        row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(description));
        row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{cents * 100}));
      }
    }
    root.SaveToFile(data, true);
  }
};

constexpr const char* kShop = "02 Mar 2024\tExpense\tShop\t\t-100.00\t-100.00\n";

TEST_F(CommandLineTest, OptionsStandAnywhereAndMayJoinTheirValueWithAnEqualsSign) {
  const std::string file = Quoted(data);
  for (const std::string& args : {
           "transactions --filter Shop --data " + file + " --to '31 Mar 2024' Cheque",
           "transactions Cheque --filter=Shop --data=" + file,
           "--data=" + file + " transactions --from='01 Mar 2024' Cheque --filter Shop",
       }) {
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, 0) << args << "\n" << run.Err;
    EXPECT_EQ(run.Out, kShop) << args;
  }
  // A command's own option before the command is none of the program's.
  const TRun early = Run("--filter Shop transactions --data " + file + " Cheque");
  EXPECT_EQ(early.Status, 2);
  EXPECT_NE(early.Err.find("unknown option \"--filter\""), std::string::npos) << early.Err;
}

// A value is taken as it stands, even when it starts with "-"; "--" ends the
// options, so a name that starts with "-" can follow it.
TEST_F(CommandLineTest, ValuesAndNamesThatStartWithADash) {
  const struct {
    std::string Args;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {"transactions Cheque --filter -100 --data " + Quoted(data), 0, kShop, ""},
      {"transactions --data " + Quoted(data) + " --filter Shop -- -Cash", 0, kShop, ""},
      {"transactions --data " + Quoted(data) + " -Cash", 2, "", "unknown option \"-Cash\""},
      {"loan --amount -5 --rate 10 --months 12 --start '01 Jan 2024'", 2, "",
       "\"--amount\" must be above 0"},
      {"loan --amount 100 --rate -0.5 --months 12 --start '01 Jan 2024'", 2, "",
       "\"--rate\" must not be below 0"},
      {"loan --amount 100 --rate 10 --months -3 --start '01 Jan 2024'", 2, "",
       "\"--months\" must be from 1 to 12000, not -3"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args << "\n" << run.Err;
    EXPECT_EQ(run.Out, c.Out) << c.Args;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << c.Args << "\n" << run.Err;
  }
}

// After the command every word is its own: a command's name is an
// argument there, and a second command is no command. A word before the
// command was meant as one.
TEST_F(CommandLineTest, WordsBeforeAndAfterTheCommand) {
  const struct {
    std::string Args;
    int Status;
    const char* Err;
  } cases[] = {
      {"transactions --data " + Quoted(data) + " report", 1, "no account \"report\""},
      {"accounts --data " + Quoted(data) + " categories", 2, "unexpected argument \"categories\""},
      {"report monthly finyear --data " + Quoted(data), 2, "unexpected argument \"finyear\""},
      {"report --data " + Quoted(data), 2, "unknown report\n"},
      {"chart --data " + Quoted(data), 2, "unknown chart; the charts are"},
      {"profile rename Old --data " + Quoted(data), 2,
       "say \"profile add NAME\" or \"profile delete NAME\""},
      {"frobnicate accounts --data " + Quoted(data), 2,
       "unknown command \"frobnicate\"\nusage: tallyfold-cli [--data FILE]"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    EXPECT_EQ(run.Out, "") << c.Args;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << c.Args << "\n" << run.Err;
  }
}

// Commands that never open the data file refuse its options, wherever they
// stand.
TEST_F(CommandLineTest, DataFileOptionsOnlyForCommandsOnTheDataFile) {
  const std::string loan = "loan --amount 100 --rate 10 --months 12 --start '01 Jan 2024'";
  for (const std::string& args :
       {"--data " + Quoted(data) + " " + loan, loan + " --password secret",
        std::string("parse --data x --format 1 s.csv"),
        std::string("resave --password-file p.txt in.tfold out.tfold")}) {
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, 2) << args;
    EXPECT_EQ(run.Out, "") << args;
    EXPECT_NE(run.Err.find("unknown option \"--"), std::string::npos) << args << "\n" << run.Err;
  }
}

TEST_F(CommandLineTest, HelpOfTheProgramAndOfEachCommand) {
  const std::string list = Run("--help").Out;
  ASSERT_NE(list.find("commands:\n"), std::string::npos) << list;
  for (const std::string& args :
       {std::string("-h"), std::string("help"), std::string("help accounts"),
        "--data " + Quoted(data) + " --help"}) {
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, 0) << args;
    EXPECT_EQ(run.Out, list) << args;
  }
  const TRun bare = Run("");
  EXPECT_EQ(bare.Status, 2);
  EXPECT_EQ(bare.Out, "");
  EXPECT_EQ(bare.Err, list);

  const std::pair<const char*, const char*> commands[] = {
      {"accounts --help", "usage: tallyfold-cli accounts [--data FILE]"},
      {"transactions -h", "usage: tallyfold-cli transactions"},
      {"import --help", "statement formats:\n  1  "},
      {"report --help", "usage: tallyfold-cli report monthly"},
      {"report monthly --help", "usage: tallyfold-cli report monthly"},
      {"profile add --help", "tallyfold-cli profile delete NAME"},
      {"chart trends --help", "  trends --year YYYY [--iceberg]\n"},
      {"loan --amount 5 --help", "usage: tallyfold-cli loan --amount A"},  // before the check
  };
  for (const auto& [args, usage] : commands) {
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, 0) << args;
    EXPECT_NE(run.Out.find(usage), std::string::npos) << args << "\n" << run.Out;
    EXPECT_EQ(run.Err, "") << args;
  }
}

}  // namespace
}  // namespace tf::testing
