// A statement file read with the layout of another bank, or with nothing to
// import, is refused with a message that names the layout and what differed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ImportTestSupport.h"
#include "import/OFXParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFormats.h"
#include "import/StatementImport.h"

namespace tf::test {
namespace {

// Builds the parser for a format number and runs the checked load on a named fixture, so the
// result is the refusal text, or empty when the file reads with that layout. The format must be
// one CreateStatementParser knows, since for other numbers it gives no parser to dereference.
std::string Refusal(int format, const std::string& fixture) {
  const std::unique_ptr<TCSVParser> parser = CreateStatementParser(format);
  return LoadCheckedStatement(*parser, format, Fixture(fixture));
}

// Pairs a format number with the fixture file written in that layout.
struct TOwnFixture {
  int Format;
  const char* File;
};

// One fixture for each of the layouts 1 to 7. QIF (9) has no fixture here, but it is still tried
// as an "other" layout against each of these files.
const TOwnFixture kFixtures[] = {
    {1, "absa.csv"},     {2, "nedbank.csv"},      {3, "fnb.csv"},       {4, "standard.csv"},
    {5, "ofx_sgml.ofx"}, {6, "fnb_advanced.csv"}, {7, "tallyfold.csv"},
};

// A file must read cleanly, with an empty refusal, under its own format number.
TEST(StatementCheck, EachFixtureReadsWithItsOwnLayout) {
  for (const TOwnFixture& own : kFixtures) EXPECT_EQ(Refusal(own.Format, own.File), "") << own.File;
}

// Cross product: each of the 7 fixtures is read with the listed formats other than its own, so 8
// listed formats give 7 reads per file and 49 in all.
TEST(StatementCheck, EveryOtherLayoutRefusesIt) {
  for (const TOwnFixture& own : kFixtures) {
    for (const TStatementFormat& format : StatementFormats()) {
      if (format.Number == own.Format) continue;
      const std::string refusal = Refusal(format.Number, own.File);
      // Prefixes are compared because a mismatch goes on to name the layout and the difference,
      // and the empty-statement message may be followed by a line that counts left-out entries.
      const bool refused = refusal.starts_with("This file does not look like ") ||
                           refusal.starts_with(kEmptyStatementMessage);
      EXPECT_TRUE(refused) << own.File << " read as " << format.Name << ": \"" << refusal << "\"";
    }
  }
}

TEST(StatementCheck, TheRefusalNamesTheLayoutAndWhatDiffered) {
  struct Case {
    int format;
    const char* file;
    std::string refusal;
  };
  const Case cases[] = {
      {3, "standard.csv", "This file does not look like an FNB statement: no line holds a date"},
      {4, "absa.csv",
       "This file does not look like a Standard Bank statement: no line holds a date"},
      // Read as ABSA, the account number would be every row's amount.
      {1, "other_bank_account_column.csv",
       "This file does not look like an ABSA statement: its heading puts \"Amount\" in column 3, "
       "not column 4"},
      {2, "absa.csv",
       "This file does not look like a Nedbank cheque account statement: its heading puts "
       "\"Amount\" in column 3, not column 2"},
      {1, "absa_heading_only.csv", kEmptyStatementMessage},
      // Another layout's file gives the OFX reader nothing: it says whose it is.
      {5, "absa.csv", "This file does not look like an OFX statement: it is an ABSA statement"},
  };
  // These texts are compared whole: the layout's display name and the column numbers or reason are
  // part of the contract.
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.format, c.file), c.refusal) << c.file;
}

// Files without a heading that names the columns: the rows decide.
TEST(StatementCheck, RowsWithoutDatesOrAmountsGiveNoStatement) {
  // Each case is the raw lines of a file plus the reason expected after the ABSA prefix, with
  // empty meaning the rows fit.
  struct Case {
    std::vector<std::string> lines;
    std::string why;
  };
  // With ABSA: yyyymmdd dates fit, so the first case has no mismatch. 31/03/2024 is not that form,
  // so no line holds a date. In the third case both dated rows have a blank or zero amount, so
  // zero counts as no amount.
  const Case cases[] = {
      {{"heading", "20240301,SHOP,-5.00,95.00"}, ""},
      {{"heading", "31/03/2024,SHOP,-5.00,95.00"}, "no line holds a date"},
      {{"heading", "20240301,SHOP,,", "20240302,FEE,0,0"}, "no dated line holds an amount"},
  };
  // LayoutMismatch is given both the raw lines and the rows the parser kept, so it can judge from
  // what was dropped.
  for (const Case& c : cases) {
    const std::unique_ptr<TCSVParser> parser = CreateStatementParser(1);
    parser->LoadLines(c.lines);
    const std::string mismatch = LayoutMismatch(1, c.lines, parser->Lines);
    EXPECT_EQ(mismatch,
              c.why.empty() ? "" : "This file does not look like an ABSA statement: " + c.why)
        << c.lines[1];
  }
}

// Cases give the no-date count first and the no-amount count second. One entry is singular, and
// when both counts are set the date reason comes first, joined by "; ".
TEST(StatementCheck, EntriesLeftOutAreCountedByReason) {
  struct Case {
    TLeftOutEntries leftOut;
    std::string message;
  };
  const Case cases[] = {
      {{0, 0}, ""},
      {{1, 0}, "1 entry left out: no valid date"},
      {{0, 3}, "3 entries left out: no amount"},
      {{2, 1}, "2 entries left out: no valid date; 1 entry left out: no amount"},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftOutMessage(c.leftOut), c.message) << c.message;
}

// The first entry has no DTPOSTED and the second posts on 31 February, so both count as no valid
// date. The empty-statement message then carries the count on a new line.
TEST(StatementCheck, AStatementOfEntriesAllLeftOutIsEmptyAndSaysWhy) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tallyfold-all-left-out.ofx";
  // The temporary ofstream is closed at the end of this statement, so the file is complete before
  // the parser opens it.
  std::ofstream(file) << "<OFX><STMTTRN><TRNAMT>-1</STMTTRN>"
                         "<STMTTRN><DTPOSTED>20240231<TRNAMT>-2</STMTTRN></OFX>\n";
  TOFXParser parser;
  EXPECT_EQ(LoadCheckedStatement(parser, 5, file.string()),
            std::string(kEmptyStatementMessage) + "\n2 entries left out: no valid date");
  std::filesystem::remove(file);
}

// A bank layout that keeps no row of a file says how the file differs.
TEST(StatementCheck, ACsvStatementOfEntriesAllLeftOutSaysHowItDiffers) {
  struct Case {
    std::string rows;
    std::string refusal;
  };
  const std::string unlike = "This file does not look like an ABSA statement: ";
  // A non-existent 31 February and a dd/mm/yyyy date leave no dated line. 1e300 and nan are not
  // taken as amounts. In the last case the only valid date is on the inf row, so there is a dated
  // line but no amount.
  const Case cases[] = {
      {"20240231,SHOP,-1.00,9.00\n31/01/2024,SHOP,-1.00,9.00\n", unlike + "no line holds a date"},
      {"20240229,SHOP,1e300,9.00\n20240229,SHOP,nan,9.00\n",
       unlike + "no dated line holds an amount"},
      {"20240231,SHOP,-1.00,9.00\n20240229,SHOP,inf,9.00\n",
       unlike + "no dated line holds an amount"},
  };
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tallyfold-csv-all-left-out.csv";
  for (const Case& c : cases) {
    // Each case rewrites the same temporary file, truncating what the last case left.
    std::ofstream(file) << "Date,Description,Amount,Balance\n" << c.rows;
    const std::unique_ptr<TCSVParser> parser = CreateStatementParser(1);
    EXPECT_EQ(LoadCheckedStatement(*parser, 1, file.string()), c.refusal) << c.rows;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tf::test
