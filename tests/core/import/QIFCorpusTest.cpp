// Reads the real QIF files of the shared corpus, when it is present, and
// checks them against the counts and first records its README lists; every
// account's rows and opening balance must add up to the file's totals, and
// so must the accounts a whole-book import fills, once only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ImportTestSupport.h"
#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "import/StatementText.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::test {
namespace {

namespace fs = std::filesystem;

// The corpus root comes from the TALLYFOLD_SHARED_CORPUS build definition. The test looks for a
// qif folder beneath it and skips when that folder is absent, so a build without the corpus still
// passes.
const fs::path kCorpus = fs::path(TALLYFOLD_SHARED_CORPUS);

// Holds one README row, with its fields in the table's column order. DateFromIso reads the date
// cell as year-month-day text, and Money reads the amount cell.
struct Expected {
  int Accounts = 0, Transactions = 0, Splits = 0;
  std::string Date, Amount, Payee, Category;
};

// Splits a Markdown table row on '|', drops the text before the first bar and trims each cell. For
// "| a.qif | 2 |", getline yields "", " a.qif " and " 2 ", then fails at the end. The cells are
// {"a.qif", "2"}, so a trailing bar adds no empty cell.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) cells.push_back(std::string(Trimmed(cell)));
  return cells;
}

// The README's table: file, accounts, transactions, splits, first date,
// amount, payee, category (L), basis.
std::map<std::string, Expected> ReadExpectations(const fs::path& readme) {
  // A later row naming the same file replaces an earlier one, and the basis column is not kept.
  std::map<std::string, Expected> table;
  std::ifstream in(readme);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> c = Cells(line);
    // Header, separator and prose lines drop out here, because they have fewer than eight cells or
    // a first cell that is no .qif file name.
    if (c.size() < 8 || !c[0].ends_with(".qif")) continue;
    table[c[0]] = {
        WholeNumberOr0(c[1]), WholeNumberOr0(c[2]), WholeNumberOr0(c[3]), c[4], c[5], c[6], c[7]};
  }
  return table;
}

// Reads fixed positions of "YYYY-MM-DD", so "2024-01-31" gives 2024, 1, 31. Text shorter than
// eight characters makes substr throw std::out_of_range.
TDateTime DateFromIso(const std::string& text) {
  return EncodeDate(WholeNumberOr0(text.substr(0, 4)), WholeNumberOr0(text.substr(5, 2)),
                    WholeNumberOr0(text.substr(8, 2)));
}

// Gives a record's amount as the file writes it. That is the T total when it reads in the file's
// number style, otherwise the sum of the split amounts.
TCurrency Total(const TQIFParser& parser, const TQifRecord& record) {
  TCurrency total;
  if (!TryTextToCurrency(PlainQifAmount(record.Total, parser.NumberStyle()), total)) {
    for (const TQifSplit& split : record.Splits) {
      total = total + Money(PlainQifAmount(split.Amount, parser.NumberStyle()));
    }
  }
  return total;
}

void CheckBalances(const TQIFParser& parser) {
  // Accounts()[i] and Book().Sections[i] must describe the same account. The raw record totals,
  // opening-balance record included, must equal the opening balance plus the rows, so no money is
  // lost or doubled when records become rows.
  for (std::size_t i = 0; i < parser.Accounts().size(); ++i) {
    const TQifAccount& account = parser.Accounts()[i];
    SCOPED_TRACE(account.Name);
    TCurrency file, read = account.OpeningBalance;
    for (const TQifRecord& record : parser.Book().Sections[i].Records) {
      file = file + Total(parser, record);
    }
    for (const TCSVLineData& row : account.Rows) read = read + row.Amount;
    EXPECT_EQ(read, file);
  }
}

// The transactions the first record of the first account became.
std::vector<const TTransactions*> FirstRecordRows(const TQIFParser& parser,
                                                  const TAccount& account) {
  // Every row whose RowInfo names record 0 belongs to the first record, and a split record gives
  // several such rows. Their RawLine keys are then matched against the fRawLineData field of the
  // imported transactions.
  std::vector<std::string> keys;
  const TQifAccount& section = parser.Accounts().front();
  for (std::size_t r = 0; r < section.Rows.size(); ++r)
    if (section.RowInfo[r].Record == 0) keys.push_back(section.Rows[r].RawLine);
  std::vector<const TTransactions*> rows;
  const TTransactions* table = account.TransactionsTable();
  for (int i = 0; i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    if (std::ranges::find(keys, row->FieldAt(TTransactions::fRawLineData)->AsString()) !=
        keys.end())
      rows.push_back(row);
  }
  return rows;
}

void CheckFirstRecordImported(const TQIFParser& parser, const TQifBookImport& done,
                              const Expected& expected) {
  const TAccount& account = *done.Sections.front().Account;
  // A README payee of Opening Balance means the first record became the account's starting
  // balance, not a transaction, so only that balance is checked.
  if (expected.Payee == "Opening Balance") {
    EXPECT_EQ(account.FieldAt(TAccount::fStartingBalance)->AsCurrency(), Money(expected.Amount));
    return;
  }
  const std::vector<const TTransactions*> rows = FirstRecordRows(parser, account);
  ASSERT_FALSE(rows.empty());
  TCurrency total;
  for (const TTransactions* row : rows) {
    total = total + row->FieldAt(TTransactions::fAmount)->AsCurrency();
    EXPECT_EQ(row->FieldAt(TTransactions::fDate)->AsString(),
              FormatDayMonthYear(DateFromIso(expected.Date)));
  }
  EXPECT_EQ(total, Money(expected.Amount));
  const std::string& field = expected.Category;
  // A bracketed category is a transfer: a negative total is expected as ttTransfer and any other
  // total as ttDeposit. An empty category or --Split-- is not compared.
  if (field.starts_with('[')) {
    EXPECT_EQ(rows.front()->GetTransactionType(), total < TCurrency() ? ttTransfer : ttDeposit);
  } else if (!field.empty() && field != "--Split--") {
    EXPECT_EQ(rows.front()->FieldAt(TTransactions::fCategory)->AsString(), QifCategoryEntry(field));
  }
}

// Every section into a new account: each account holds what the file
// gives it, the first record is where the README says, and a second import
// brings nothing.
void CheckImport(const TQIFParser& parser, const Expected& expected) {
  // Both imports share this root, so the second import sees the accounts and rows the first one
  // made.
  TAccount root;
  const auto importAll = [&root, &parser] {
    const TQifBookImport done = ImportQifBook(
        root, parser, ProposeQifChoices(root, parser, "unnamed"), {}, /*ignoreZero=*/false);
    FinishQifImport(root, done, nullptr);
    return done;
  };
  const TQifBookImport done = importAll();
  ASSERT_EQ(done.Sections.size(), parser.Accounts().size());
  for (std::size_t i = 0; i < parser.Accounts().size(); ++i) {
    const TQifAccount& section = parser.Accounts()[i];
    TCurrency total = section.OpeningBalance;
    for (const TCSVLineData& row : section.Rows) total = total + row.Amount;
    // Every parsed row must be imported on the first pass. Each account's balance must then be its
    // opening balance plus those rows.
    EXPECT_EQ(done.Sections[i].Result.Imported, static_cast<int>(section.Rows.size()));
    EXPECT_EQ(done.Sections[i].Account->FieldAt(TAccount::fBalance)->AsCurrency(), total)
        << section.Name;
  }
  CheckFirstRecordImported(parser, done, expected);
  // Importing the same file again must add nothing.
  EXPECT_EQ(importAll().Imported(), 0);
}

void CheckFile(const fs::path& file, const Expected& expected) {
  SCOPED_TRACE(file.filename().string());
  TQIFParser parser;
  parser.LoadStatement(file.string());
  const TQifBook& book = parser.Book();
  EXPECT_EQ(parser.Accounts().size(), static_cast<std::size_t>(expected.Accounts));
  int transactions = 0, splits = 0;
  // Transactions and splits are counted from the raw book records, not from rows. A split record
  // gives one row per line, and an opening balance gives none.
  for (const TQifSection& section : book.Sections) {
    transactions += static_cast<int>(section.Records.size());
    for (const TQifRecord& record : section.Records) splits += record.Splits.size();
  }
  EXPECT_EQ(transactions, expected.Transactions);
  EXPECT_EQ(splits, expected.Splits);
  EXPECT_EQ(parser.FileLeftOut().NoDate + parser.FileLeftOut().NoAmount, 0);
  ASSERT_FALSE(book.Sections.empty());
  // at(0) throws when the first section holds no records, and gtest reports that as a failure.
  const TQifRecord& first = book.Sections.front().Records.at(0);
  EXPECT_EQ(ReadQifDate(first.Date, parser.DateOrder()), DateFromIso(expected.Date));
  EXPECT_EQ(Total(parser, first), Money(expected.Amount));
  EXPECT_EQ(first.Payee, expected.Payee);
  EXPECT_EQ(first.Category, expected.Category);
  CheckBalances(parser);
  CheckImport(parser, expected);
}

TEST(QIFCorpus, RealFilesGiveTheExpectedRecords) {
  const fs::path folder = kCorpus / "qif";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no shared corpus at " << folder;
  const std::map<std::string, Expected> table = ReadExpectations(folder / "README.md");
  ASSERT_FALSE(table.empty()) << "no expectations in " << folder / "README.md";
  int read = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".qif") continue;
    const auto expected = table.find(entry.path().filename().string());
    if (expected == table.end()) {
      ADD_FAILURE() << "no README row for " << entry.path();
      continue;
    }
    CheckFile(entry.path(), expected->second);
    ++read;
  }
  // read counts the files that matched a README row. File names are unique, so equality with the
  // table size means no README row lacks its file.
  EXPECT_EQ(read, static_cast<int>(table.size()));
}

}  // namespace
}  // namespace tf::test
