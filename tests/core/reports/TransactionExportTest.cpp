/*
 * Tests the export of transaction rows as CSV text and as an HTML table written to an .xls file,
 * along with the file name chosen for each export form and the writing of the file. The fixture
 * creates one account under a root account and fills rows field by field through Add. The pointers
 * it returns are passed to the export functions in the order they should be written. A round trip
 * writes CSV to a temporary file and reads it back with the program's own statement parser. The
 * HTML table is compared with a golden file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import/TallyfoldCSVParser.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "reports/TransactionExport.h"
#include "store/StoreError.h"
#include "support/GoldenFile.h"

namespace tf::test {
namespace {

// TALLYFOLD_TEST_DATA is a path prefix macro supplied to the test build.
const std::string kGolden = std::string(TALLYFOLD_TEST_DATA) + "/reports/transaction_export.xls";

// Bad money text throws, so a mistyped amount fails the test instead of becoming a silent value.
TCurrency Money(const std::string& text) {
  TCurrency value;
  if (!TryTextToCurrency(text, value)) throw std::invalid_argument("bad money in test: " + text);
  return value;
}

class TransactionExport : public ::testing::Test {
 protected:
  // Root is declared before Account, so it is built first and can create the account this
  // initializer stores.
  TransactionExport() : Account(Root.NewAccount()) {}

  // Each field is set through FieldAt and SetValue, and the type through SetTransactionType.
  const TTransactions* Add(const std::string& date, int type, const std::string& description,
                           const std::string& category, const std::string& amount,
                           const std::string& balance) {
    TTransactions* row = Account->TransactionsTable()->NewTransaction();
    row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
    row->SetTransactionType(type);
    row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(description));
    row->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(category));
    row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(Money(amount)));
    row->FieldAt(TTransactions::fBalance)->SetValue(TVariant::Currency(Money(balance)));
    return row;
  }

  TAccount Root;
  TAccount* Account;
};

TEST_F(TransactionExport, CsvWritesTheListedRowsInListedOrder) {
  const TTransactions* food =
      Add("05 Jan 2008", ttExpense, "Groceries", "Food - groceries", "-500", "1500");
  const TTransactions* salary = Add("25 Jan 2008", ttIncome, "Pay", "Salary", "12.5", "1512.5");
  const TTransactions* loose = Add("26 Jan 2008", ttTransfer, "To savings", "", "-0.0001", "0");

  // Null entries are skipped and rows come out in list order, not date order. "Salary" has no " -
  // ", so it fills both category columns, while an empty category gives two empty fields. The
  // header is unquoted, every value is quoted and each line ends in CRLF.
  const std::string text = TransactionsCsvText({loose, nullptr, food, salary});

  EXPECT_EQ(text,
            "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"
            "\"26 Jan 2008\",\"Transfer\",\"To savings\",\"\",\"\",\"-0.0001\",\"0\"\r\n"
            "\"05 Jan 2008\",\"Expense\",\"Groceries\",\"Food\",\"groceries\",\"-500\",\"1500\"\r\n"
            "\"25 Jan 2008\",\"Income\",\"Pay\",\"Salary\",\"Salary\",\"12.5\",\"1512.5\"\r\n");
}

TEST_F(TransactionExport, EmptyListsKeepTheirHeadings) {
  // An empty list still writes the CSV header line, and the table still holds its heading row and
  // closes the document.
  EXPECT_EQ(TransactionsCsvText({}),
            "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n");
  const std::string table = TransactionsXlsText({});
  EXPECT_NE(table.find("  <th>Balance</th>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"),
            std::string::npos)
      << table;
}

TEST(TransactionExportQuoting, InnerQuotesAreDoubled) {
  struct Case {
    std::string value, quoted;
  };
  // Every value is wrapped in quotes, even an empty one, and each inner quote is doubled.
  const Case cases[] = {{"", "\"\""},
                        {"Smith, J", "\"Smith, J\""},
                        {"say \"hi\"", "\"say \"\"hi\"\"\""},
                        {"\"", "\"\"\"\""}};
  for (const Case& c : cases) EXPECT_EQ(QuoteCsvValue(c.value), c.quoted) << c.value;
}

// What the export writes, the own statement layout reads back unchanged.
TEST_F(TransactionExport, CsvReadsBackThroughTheOwnLayout) {
  // The descriptions put commas and quotes at the start, middle and end, plus a lone quote, a lone
  // comma and empty text. The category has a comma inside its sub-category.
  const std::vector<std::string> descriptions = {
      "Smith, J refund", "say \"hi\", bye", "the \"best\" shop", "ends in \"", "\"", ",", ""};
  std::vector<const TTransactions*> rows;
  for (const std::string& description : descriptions) {
    rows.push_back(Add("07 Feb 2008", ttDeposit, description, "Food - take, away", "-1234.5", "3"));
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / "tallyfold_export_roundtrip.csv").string();
  WriteTransactionExport(path, TransactionsCsvText(rows));

  TTallyfoldCSVParser parser;
  parser.LoadStatement(path);
  // The file is removed before the assertions, so a failing check does not leave it behind.
  std::filesystem::remove(path);

  ASSERT_EQ(parser.Lines.size(), descriptions.size());
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    const TCSVLineData& line = parser.Lines[i];
    EXPECT_EQ(line.Description, descriptions[i]);
    EXPECT_EQ(line.TypeText, "Deposit") << descriptions[i];
    EXPECT_EQ(line.MainCategoryText, "Food") << descriptions[i];
    EXPECT_EQ(line.SubCategoryText, "take, away") << descriptions[i];
    EXPECT_EQ(line.Amount, Money("-1234.5")) << descriptions[i];
    EXPECT_EQ(line.Balance, Money("3")) << descriptions[i];
    EXPECT_EQ(line.Date, EncodeDate(2008, 2, 7)) << descriptions[i];
  }
}

TEST_F(TransactionExport, XlsTableEscapesEveryValue) {
  // Markup, ampersands and both kinds of quote appear in the description and in both halves of the
  // category.
  const TTransactions* markup =
      Add("05 Jan 2008", ttExpense, "<b>Fish & Chips</b> \"best\" 'n' more",
          "Food <&> - take \"away\"", "-12.5", "87.5");
  const TTransactions* plain = Add("06 Jan 2008", ttIncome, "Salary", "Salary", "1000", "1087.5");

  tf::testing::ExpectMatchesGolden(TransactionsXlsText({markup, plain}), kGolden);
}

TEST(TransactionExportFileName, TheFormGivesTheExtension) {
  struct Case {
    std::string chosen;
    TExportForm form;
    std::string expected;
  };
  // Only the extension after the last dot of the last path component is replaced, and it is
  // appended when there is none. Dots in folder names are ignored, "archive.tar.gz" loses only
  // ".gz", and ".hidden" counts as having no extension.
  const Case cases[] = {
      {"report.txt", TExportForm::Xls, "report.xls"},
      {"report", TExportForm::Csv, "report.csv"},
      {"report.csv", TExportForm::Csv, "report.csv"},
      {"report.CSV", TExportForm::Xls, "report.xls"},
      {"archive.tar.gz", TExportForm::Csv, "archive.tar.csv"},
      {"/home/me/v1.2/report", TExportForm::Csv, "/home/me/v1.2/report.csv"},
      {"C:\\My.Files\\report", TExportForm::Xls, "C:\\My.Files\\report.xls"},
      {"/home/me/.hidden", TExportForm::Csv, "/home/me/.hidden.csv"},
      {"report.xls", TExportForm::Pdf, "report.pdf"},
      {"report", TExportForm::Pdf, "report.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.chosen, c.form), c.expected) << c.chosen;
}

// The form only selects between the two text builders, with no change to their output.
TEST_F(TransactionExport, TheTextFollowsTheChosenForm) {
  const std::vector<const TTransactions*> rows = {Add("05 Jan 2008", ttIncome, "A", "", "1", "1")};
  EXPECT_EQ(TransactionExportText(rows, TExportForm::Csv), TransactionsCsvText(rows));
  EXPECT_EQ(TransactionExportText(rows, TExportForm::Xls), TransactionsXlsText(rows));
}

// The EFileError message must contain the path that could not be written.
TEST(TransactionExportWrite, AFailedWriteNamesTheFile) {
  const std::string path = "/nonexistent-folder/export.csv";
  try {
    WriteTransactionExport(path, "x");
    FAIL() << "writing into a missing folder succeeded";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tf::test
