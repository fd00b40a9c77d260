// The exit status of every command tells a mistake in the command line (2,
// a value it cannot accept included) from a failure of the work itself (1),
// and the message names the option and the value, or says what failed in
// whole sentences.
#include <string>

#include "CliFixture.h"

namespace tf::testing {
namespace {

struct TExitCase {
  std::string Args;
  int Status;
  std::string Message;
};

struct ExitCodesTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    AddTransactionRows(*NamedAccount(root, "{0A}", "Cheque"),
                       {{"02 Mar 2024", "Pay", "Salary", 250000, ttIncome}});
    SaveData(root);
    WriteFileAtomically(Path("s.csv"), "Date,Description,Amount,Balance\n");
  }

  // Each case's status and message, one line of it alone (a value needs no
  // usage after it), nothing on stdout, and the data file as it was.
  template <std::size_t N>
  void ExpectEach(const TExitCase (&cases)[N]) {
    const std::string before = ReadWholeFile(Data());
    for (const TExitCase& c : cases) {
      const TRun run = Run(c.Args);
      EXPECT_EQ(run.Status, c.Status) << c.Args << "\n" << run.Err;
      EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << "\n" << run.Err;
      EXPECT_EQ(run.Err.rfind("tallyfold-cli: ", 0), 0u) << c.Args << "\n" << run.Err;
      EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << c.Args << "\n" << run.Err;
      EXPECT_EQ(run.Out, "") << c.Args;
    }
    EXPECT_EQ(ReadWholeFile(Data()), before);
  }
};

constexpr const char* kMapping = " --amount-column 2 --description-columns 3 Bank";
constexpr const char* kLoan = "loan --rate 10 --months 12 --start '01 Jan 2024' --amount ";

TEST_F(ExitCodesTest, AValueTheCommandLineCannotAcceptEndsWithStatusTwo) {
  const std::string data = DataArg();
  const TExitCase cases[] = {
      {"transactions " + data + "--from '31 Feb 2024' Cheque", 2,
       "\"--from\" must be a date like 01 Jan 2024, not \"31 Feb 2024\""},
      {"report finyear " + data + "--from '01 Jan 2024' --to '30 Feb 2024' out.htm", 2,
       "\"--to\" must be a date like 01 Jan 2024, not \"30 Feb 2024\""},
      {"report finyear " + data + "--from '01 Mar 2024' --to '01 Feb 2024' out.htm", 2,
       "\"--to\" lies before \"--from\""},
      {"budget " + data + "--month 'Feb 24' out.csv", 2,
       "\"--month\" must be a month like Mar 2026, not \"Feb 24\""},
      {"budget " + data + "--month 'Feb 2024' out.txt", 2, "must end in .htm, .html, .csv or .pdf"},
      {"report monthly " + data + "--depth sub", 2, "\"--depth\" must be one of full, main"},
      {"chart trends " + data + "--year 0", 2, "\"--year\" must be a year like 2026, not \"0\""},
      {"chart spending " + data + "--accounts Cheque,,Card", 2,
       "\"--accounts\" holds an empty name: \"Cheque,,Card\""},
      {"profile add " + data + "--date-column 0" + kMapping, 2,
       "\"--date-column\" must be a column number from 1, not \"0\""},
      {"profile add " + data + "--date-column 501" + kMapping, 2,
       "Choose the date column (from 1 to 500)."},
      {"profile add " + data + "--date-column 99999999999" + kMapping, 2,
       "\"--date-column\" must be a smaller number, not \"99999999999\""},
      {"profile add " + data + "--date-column 1 --balance-column x" + kMapping, 2,
       "\"--balance-column\" must be a whole number, not \"x\""},
      {"profile add " + data + "--date-column 1 --separator ',,'" + kMapping, 2,
       "\"--separator\" must be \",\", \";\" or \"tab\", not \",,\""},
      {"profile add " + data + "--date-column 1 --decimal ',,'" + kMapping, 2,
       "\"--decimal\" must be \".\" or \",\", not \",,\""},
      {"profile add " + data + "--date-column 1 --date-order ddmm" + kMapping, 2,
       "\"--date-order\" must be dmy, mdy or ymd, not \"ddmm\""},
      {"import " + data + "--format 0 --account Cheque " + Quoted(Path("s.csv")), 2,
       "\"--format\" must be a statement format from 1 to 7 or 9, qif or auto, not \"0\""},
      {"parse --format 8 " + Quoted(Path("s.csv")), 2,
       "\"--format\" must be a statement format from 1 to 7 or 9, qif or auto, not \"8\""},
      {std::string(kLoan) + "ten", 2, "\"--amount\" must be a number like 10000 or 12.5"},
      {"loan --amount 100 --rate 10 --start '01 Jan 2024' --months 99999999999", 2,
       "\"--months\" must be a smaller number, not \"99999999999\""},
      {"invest --deposit 100 --rate 10 --months -99999999999", 2,
       "\"--months\" must be a larger number, not \"-99999999999\""},
  };
  ExpectEach(cases);
}

// The command line is sound; the data file or the statement is not.
TEST_F(ExitCodesTest, AFailureOfTheWorkEndsWithStatusOne) {
  const std::string data = DataArg();
  const TExitCase cases[] = {
      {"transactions " + data + "Nobody", 1, "The data file has no account \"Nobody\"."},
      {"chart spending " + data + "--accounts Cheque,Nobody", 1,
       "The data file has no account \"Nobody\"."},
      {"import " + data + "--format 1 --account Cheque " + Quoted(Path("gone.csv")), 1,
       "gone.csv\" does not exist."},
      {"import " + data + "--profile Nobody --account Cheque " + Quoted(Path("s.csv")), 1,
       "There is no profile named \"Nobody\""},
      {"profile delete " + data + "Nobody", 1, "There is no profile named \"Nobody\"."},
      {"accounts --data " + Quoted(Path("gone.tfold")), 1, "There is no data file"},
      {std::string(kLoan) + "100 " + Quoted(Path("no/folder/s.htm")), 1, "no/folder/s.htm"},
  };
  ExpectEach(cases);
}

// The window shows no figure beyond what an amount can hold to the cent, and
// neither does the command line: no repayment of 300 digits.
TEST_F(ExitCodesTest, FiguresBeyondWhatTheCalculatorShowsAreRefused) {
  const std::string beyond = "These figures are beyond any number the calculator can show.";
  const TExitCase cases[] = {
      {std::string(kLoan) + "1e300", 2, beyond},
      {std::string(kLoan) + "1e15", 2, beyond},
      {"loan --amount 1e15 --rate 0 --months 12 --start '01 Jan 2024'", 2, beyond},
      {"loan --amount 100 --rate 1e300 --months 12 --start '01 Jan 2024'", 2, beyond},
      {"invest --deposit 1e300 --rate 10 --months 12", 2, beyond},
      {"invest --deposit 1e14 --rate 10 --months 120 --monthly", 2, beyond},
      {"invest --value 1e20 --rate 10 --months 12", 2, beyond},
      {"invest --value 1e15 --rate 10 --months 12 --monthly", 2, beyond},
  };
  ExpectEach(cases);
  // Up to the limit the figures are shown to the cent.
  const TRun large = Run(std::string(kLoan) + "1e13");
  EXPECT_EQ(large.Status, 0) << large.Err;
  EXPECT_EQ(large.Out,
            "Monthly Repayment\t879,158,872,300.10\nTotal Repayments\t10,549,906,467,601.14\n"
            "Interest\t549,906,467,601.14\nLoan Ends\tDec 2024\n");
}

// A save the system refuses ("File too large", no full stop of its own) and
// our sentence after it: one full stop between, never none and never two.
TEST_F(ExitCodesTest, TheSystemsErrorAndOurSentenceNeverRunTogether) {
  TAccount root;
  TAccount* cheque = NamedAccount(root, "{0A}", "Cheque");
  for (int i = 0; i < 2000; ++i) {
    const std::string description = "Payment " + std::to_string(i * 7919 % 100003);
    AddTransactionRows(*cheque, {{"02 Mar 2024", description.c_str(), "", -100 - i, ttExpense}});
  }
  SaveData(root);
  const std::string before = ReadWholeFile(Data());
  ASSERT_GT(before.size(), 16u * 512);
  // Writes past 16 blocks fail with EFBIG instead of ending the process.
  const TRun run = RunAfter("trap '' XFSZ; ulimit -f 16;", "recognise " + DataArg());
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Err.find("File too large. No category was changed; the data file \"" + Data() +
                         "\" is as it was."),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Err.find(".."), std::string::npos) << run.Err;
  EXPECT_EQ(ReadWholeFile(Data()), before);
}

}  // namespace
}  // namespace tf::testing
