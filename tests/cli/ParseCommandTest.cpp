// parse: the statement rows of two formats as plain tab-separated lines, and
// the refusals, with no data file touched.
#include "CliFixture.h"

namespace tf::testing {
namespace {

// Before each test, writes two statement files into the test folder: a CSV with CRLF line ends and
// a balance column, and an OFX with two STMTTRN entries.
struct ParseCommandTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    // The third row's date "31/03/2024" does not have the yyyymmdd shape of the others, and the
    // tests expect format 1 to leave that row out.
    WriteFileAtomically(Path("absa.csv"),
                        "Date,Description,Amount,Balance\r\n"
                        "20240301,SALARY  MARCH,12500.50,13000.00\r\n"
                        "20240302,SHOP,-500,12500.5\r\n"
                        "31/03/2024,ODD DATE,-1.25,12499.25\r\n");
    // The first entry has a tab inside its NAME. The second entry has no NAME but a MEMO, and a
    // DTPOSTED with a time after the date.
    WriteFileAtomically(Path("bank.ofx"),
                        "<OFX><BANKTRANLIST>"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240305<TRNAMT>-12.50<NAME>CAFE\tBAR"
                        "</STMTTRN>"
                        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240306120000<TRNAMT>100"
                        "<MEMO>REFUND</STMTTRN>"
                        "</BANKTRANLIST></OFX>\n");
  }
};

TEST_F(ParseCommandTest, PrintsTheRowsOfEachFormatAsPlainNumbers) {
  // Each output line holds the date, the description with runs of spaces closed up ("SALARY
  // MARCH" becomes "SALARY MARCH"), the amount and balance without trailing zeros, and the raw
  // line. OFX carries no per-row balance, so it shows 0, and its raw line is rebuilt from date,
  // name and amount. The two cases put --format before and after the file.
  const std::pair<std::string, std::string> cases[] = {
      {"--format 1 " + Quoted(Path("absa.csv")),
       "01 Mar 2024\tSALARY MARCH\t12500.5\t13000\t20240301,SALARY  MARCH,12500.50,13000.00\n"
       "02 Mar 2024\tSHOP\t-500\t12500.5\t20240302,SHOP,-500,12500.5\n"},
      {Quoted(Path("bank.ofx")) + " --format 5",
       "05 Mar 2024\tCAFE BAR\t-12.5\t0\t20240305,CAFE BAR,-12.50\n"
       "06 Mar 2024\tREFUND\t100\t0\t20240306120000,REFUND,100\n"},
  };
  for (const auto& [args, rows] : cases) {
    const TRun run = Run("parse " + args);
    ASSERT_EQ(run.Status, 0) << args << ": " << run.Err;
    EXPECT_EQ(run.Out, rows) << args;
  }
  EXPECT_FALSE(fs::exists(dir / "Documents"));  // no data file looked for
}

TEST_F(ParseCommandTest, EntriesLeftOutAreCountedBesideTheRows) {
  // The dropped row is only counted on stderr, so stdout holds nothing but parsed rows.
  const TRun run = Run("parse --format 1 " + Quoted(Path("absa.csv")));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.find("ODD DATE"), std::string::npos) << run.Out;
  // The bank's balance is the last kept row's balance, 12500.5 on 02 Mar 2024, not the dropped
  // row's 12499.25.
  EXPECT_NE(run.Err.find("1 entry left out: no valid date\n"), std::string::npos) << run.Err;
  // What the import will hold the account against.
  EXPECT_NE(run.Err.find("The bank's balance: 12500.5 on 02 Mar 2024.\n"), std::string::npos)
      << run.Err;
  const TRun ofx = Run("parse --format 5 " + Quoted(Path("bank.ofx")));
  // bank.ofx has no LEDGERBAL, so no balance line is printed.
  EXPECT_EQ(ofx.Err.find("The bank's balance"), std::string::npos) << ofx.Err;

  // An OFX statement's ledger balance, a card's owed as a negative one.
  WriteFileAtomically(Path("card.ofx"),
                      "<OFX><CCSTMTRS><CCACCTFROM><ACCTID>4111</CCACCTFROM><BANKTRANLIST>"
                      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240305<TRNAMT>-12.50<NAME>CAFE"
                      "</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>-1012.50"
                      "<DTASOF>20240306120000</LEDGERBAL></CCSTMTRS></OFX>\n");
  // The balance comes from LEDGERBAL's BALAMT, and its date from the first eight digits of DTASOF.
  const TRun card = Run("parse --format 5 " + Quoted(Path("card.ofx")));
  ASSERT_EQ(card.Status, 0) << card.Err;
  EXPECT_NE(card.Err.find("The bank's balance: -1012.5 on 06 Mar 2024.\n"), std::string::npos)
      << card.Err;
}

TEST_F(ParseCommandTest, ShowsWhatAWrongLayoutReadsAndRefusesIt) {
  // Read as ABSA, the account number is taken for the amount.
  WriteFileAtomically(Path("other.csv"),
                      "Date,Description,Amount,Account,Branch\n"
                      "20240301,SHOP,-20.00,1234567890,250655\n");
  // Format 1 still prints what it read from the row, but exits 1. Description takes columns 2 and
  // 3 together, amount takes column 4 and balance takes column 5.
  const TRun heading = Run("parse --format 1 " + Quoted(Path("other.csv")));
  EXPECT_EQ(heading.Status, 1);
  EXPECT_EQ(heading.Out,
            "01 Mar 2024\tSHOP,-20.00\t1234567890\t250655\t"
            "20240301,SHOP,-20.00,1234567890,250655\n")
      << heading.Err;
  EXPECT_NE(heading.Err.find("This file does not look like an ABSA statement: its heading puts "
                             "\"Amount\" in column 3, not column 4"),
            std::string::npos)
      << heading.Err;

  // A layout that reads no entry of the file shows no row.
  const TRun undated = Run("parse --format 7 " + Quoted(Path("absa.csv")));
  // When no line holds a date, nothing is printed before the refusal.
  EXPECT_EQ(undated.Status, 1);
  EXPECT_EQ(undated.Out, "") << undated.Err;
  EXPECT_NE(undated.Err.find("This file does not look like a Tallyfold CSV export: no line holds "
                             "a date"),
            std::string::npos)
      << undated.Err;
}

// Usage mistakes exit 2 and a path that cannot be read exits 1. In every case stdout stays empty.
TEST_F(ParseCommandTest, RefusesUnknownFormatsAndUnreadableFiles) {
  const struct {
    std::string Args;
    int Status;
    std::string Message;
  } cases[] = {
      {"--format 0 " + Quoted(Path("absa.csv")), 2,
       "\"--format\" must be a statement format from 1 to 7 or 9, qif or auto, not \"0\""},
      {"--format 8 " + Quoted(Path("absa.csv")), 2, "from 1 to 7 or 9, qif or auto, not \"8\""},
      {"--format ofx " + Quoted(Path("absa.csv")), 2, "from 1 to 7 or 9, qif or auto, not \"ofx\""},
      {"--format 1 " + Quoted(Path("none.csv")), 1, Path("none.csv")},
      {"--format 1 " + Quoted(dir.string()), 1, "is a folder"},
      {Quoted(Path("absa.csv")), 2, "\"--format\" is missing"},
      {"--format 1", 2, "name one statement file"},
      {"--format 1 --account Cheque " + Quoted(Path("absa.csv")), 2, "unknown option"},
  };
  for (const auto& c : cases) {
    const TRun run = Run("parse " + c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    EXPECT_EQ(run.Out, "") << c.Args;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << "\n" << run.Err;
  }
}

// The file holds two !Account blocks, and each entry belongs to the block above it.
TEST_F(ParseCommandTest, QifShowsEveryAccountWithItsCategories) {
  WriteFileAtomically(Path("book.qif"),
                      "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD1/2/2025\nT-1,234.50\nPRent\n"
                      "LHome:Rent\n^\nD1/20/2025\nT-10.00\nPTo card\nL[Card]\n^\n"
                      "!Account\nNCard\nTCCard\n^\n!Type:CCard\nD1/20/2025\nT10.00\nPFrom cheque\n"
                      "L[Cheque]\n^\n");
  const TRun run = Run("parse --format qif " + Quoted(Path("book.qif")));
  ASSERT_EQ(run.Status, 0) << run.Err;
  // QIF rows add two columns: the account name and the category. The raw line joins the entry's
  // lines with "|". "Home:Rent" is shown as "Home - Rent", and "-1,234.50" is read with its
  // thousands comma. A bracketed account is shown as "Transfer" on the paying side and "Deposit"
  // on the receiving side.
  EXPECT_EQ(run.Out,
            "02 Jan 2025\tRent\t-1234.5\t0\tD1/2/2025|T-1,234.50|PRent|LHome:Rent\tCheque\t"
            "Home - Rent\n"
            "20 Jan 2025\tTo card\t-10\t0\tD1/20/2025|T-10.00|PTo card|L[Card]\tCheque\tTransfer\n"
            "20 Jan 2025\tFrom cheque\t10\t0\tD1/20/2025|T10.00|PFrom cheque|L[Cheque]\tCard\t"
            "Deposit\n");
  // 1/20/2025 only fits month-day-year, so mdy is chosen and reported.
  EXPECT_NE(run.Err.find("Dates read as mdy."), std::string::npos) << run.Err;
  const TRun refused = Run("parse --format 1 --date-order dmy " + Quoted(Path("absa.csv")));
  // --date-order applies only to QIF, so with format 1 it is a usage mistake.
  EXPECT_EQ(refused.Status, 2);
  EXPECT_NE(refused.Err.find("\"--date-order\" is for QIF files"), std::string::npos)
      << refused.Err;
}

}  // namespace
}  // namespace tf::testing
