// The preview of an import: rows marked new, imported before or left out for
// a zero amount, with the category each new row would get, all without
// changing the account; and the import of only the rows left ticked.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "import/StatementImport.h"
#include "import/StatementPreview.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf::test {
namespace {

// Builds one March 2024 row. The raw line joins a numeric date, the description and the amount
// text; day 4 gives "20240304,RENT,-500". Two rows therefore differ in their raw text whenever the
// day, description or amount differ.
TCSVLineData Row(int day, const std::string& description, const std::string& amount) {
  TCSVLineData row;
  row.Date = EncodeDate(2024, 3, day);
  row.Description = description;
  row.Amount = Money(amount);
  row.RawLine = std::to_string(20240300 + day) + "," + description + "," + amount;
  return row;
}

class StatementPreview : public ::testing::Test {
 protected:
  // The fixture holds one account with a fixed id under Root. Root's pattern table gets one rule:
  // rows starting with "SALARY" are income in "Income - Salary". In kMarch only "SALARY MARCH"
  // starts that way.
  StatementPreview() {
    Cheque = Root.NewAccount();
    Cheque->FieldAt(TAccount::fAccountID)
        ->SetValue(TVariant::String("{00000000-0000-0000-0000-00000000000A}"));
    TImportSettings* pattern = Root.PatternTable()->NewPattern();
    pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String("SALARY"));
    pattern->SetMatchType(mtStartsWith);
    pattern->FieldAt(TImportSettings::fCategoryName)->SetValue(TVariant::String("Income - Salary"));
    pattern->SetTransactionType(ttIncome);
  }

  // The fourth argument is true, the same flag that makes the preview mark zero amounts, and the
  // import counts such rows in SkippedZero. An empty chosen vector imports every non-zero row, as
  // the category test's import of five rows into four shows.
  TImportResult Import(std::vector<TCSVLineData> rows, const std::vector<bool>& chosen = {}) {
    return ImportLines(Root, *Cheque, rows, true, {}, chosen);
  }
  // Reads the description of each row in table order, so a test can check both which rows were
  // imported and the order they ended up in.
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    const TTransactions* table = Cheque->TransactionsTable();
    for (int i = 0; i < table->RowCount(); ++i)
      texts.push_back(table->TransactionAt(i)->FieldAt(TTransactions::fDescription)->AsString());
    return texts;
  }

  TAccount Root;
  TAccount* Cheque = nullptr;
};

// Four rows cover each case: an expense, the row the salary pattern catches, a zero amount and a
// second expense.
const std::vector<TCSVLineData> kMarch = {Row(1, "SHOP", "-12.50"), Row(2, "SALARY MARCH", "1000"),
                                          Row(3, "FEE", "0"), Row(4, "RENT", "-500")};

// Importing SHOP first makes row 0 a duplicate. The preview then gives Duplicate, New, ZeroAmount,
// New, and the account still holds only SHOP, so previewing writes nothing.
TEST_F(StatementPreview, MarksDuplicatesAndZeroRowsAndChangesNothing) {
  Import({kMarch[0]});
  const TImportPreview preview = PreviewStatementImport(Root, *Cheque, kMarch, true);

  ASSERT_EQ(preview.Rows.size(), 4u);
  const TPreviewMark marks[] = {TPreviewMark::Duplicate, TPreviewMark::New,
                                TPreviewMark::ZeroAmount, TPreviewMark::New};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(preview.Rows[i].Mark, marks[i]) << i;
  EXPECT_EQ(preview.NewRows, 2);
  EXPECT_EQ(preview.Duplicates, 1);
  EXPECT_EQ(preview.ZeroAmounts, 1);
  EXPECT_EQ(PreviewReason(preview.Rows[0].Mark), "Already imported");
  EXPECT_EQ(PreviewReason(preview.Rows[2].Mark), "Amount is 0");
  EXPECT_EQ(PreviewReason(preview.Rows[1].Mark), "");
  EXPECT_EQ(preview.Rows[0].Note, "Already imported");
  EXPECT_EQ(preview.Rows[1].Note, "");
  EXPECT_EQ(Descriptions(), std::vector<std::string>{"SHOP"});

  // With the flag false, the zero row counts as new and ZeroAmounts stays 0.
  const TImportPreview keepZero = PreviewStatementImport(Root, *Cheque, kMarch, false);
  EXPECT_EQ(keepZero.Rows[2].Mark, TPreviewMark::New);
  EXPECT_EQ(keepZero.ZeroAmounts, 0);
}

TEST_F(StatementPreview, GivesEachNewRowTheCategoryTheImportWill) {
  TCSVLineData own = Row(5, "TRANSFER OUT", "-50");
  own.TypeText = "Transfer";
  own.MainCategoryText = "Savings";
  own.SubCategoryText = "Holiday";
  std::vector<TCSVLineData> rows = kMarch;
  rows.push_back(own);

  // The preview is taken before the import, while every row is still new, so its categories can be
  // compared with what the import writes.
  const TImportPreview preview = PreviewStatementImport(Root, *Cheque, rows, false);
  Import(rows);
  const TTransactions* table = Cheque->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 4);  // the zero row is left out by the import
  // These are the preview indices of the rows that reach the table. Index 2, the zero row, is left
  // out, so table rows 0 to 3 map to preview rows 0, 1, 3 and 4.
  const std::size_t imported[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const TPreviewRow& row = preview.Rows[imported[i]];
    EXPECT_EQ(row.Category, table->TransactionAt(i)->FieldAt(TTransactions::fCategory)->AsString());
    EXPECT_EQ(row.TransactionType, table->TransactionAt(i)->GetTransactionType());
  }
  EXPECT_EQ(preview.Rows[1].Category, "Income - Salary");
  EXPECT_EQ(preview.Rows[1].TransactionType, ttIncome);
  EXPECT_EQ(preview.Rows[3].Category, "");
  // The row's own main and sub category texts are joined with " - ". Its type text "Transfer"
  // gives ttTransfer without any pattern.
  EXPECT_EQ(preview.Rows[4].Category, "Savings - Holiday");
  EXPECT_EQ(preview.Rows[4].TransactionType, ttTransfer);
}

TEST_F(StatementPreview, AnUntickedRowIsLeftOutAndStaysNewForTheNextImport) {
  // SHOP is ticked; SALARY is unticked; FEE is ticked but has a zero amount and is skipped; RENT
  // is ticked. That gives 2 imported, 1 unticked and 1 zero.
  const TImportResult result = Import(kMarch, {true, false, true, true});
  EXPECT_EQ(result.Imported, 2);
  EXPECT_EQ(result.Unticked, 1);
  EXPECT_EQ(result.SkippedZero, 1);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"SHOP", "RENT"}));
  // The statement's order is kept in the gaps the left-out rows leave.
  EXPECT_EQ(Cheque->TransactionsTable()
                ->TransactionAt(1)
                ->FieldAt(TTransactions::fSortOrder)
                ->AsInteger(),
            3);

  // SALARY was never imported, so it is new again. SHOP and RENT are now the two duplicates.
  const TImportPreview again = PreviewStatementImport(Root, *Cheque, kMarch, true);
  EXPECT_EQ(again.Rows[1].Mark, TPreviewMark::New);
  EXPECT_EQ(again.Duplicates, 2);
}

// After an import the counts left out are named only where they are not 0.
TEST(ImportLeftOutCounts, NameOnlyThePartsThatAreNotZero) {
  // The arguments are counted in the order already imported, zero amount, left out by choice, and
  // each is named only when it is not 0.
  EXPECT_EQ(LeftOutCounts(0, 0, 0), "");
  EXPECT_EQ(LeftOutCounts(36, 0, 0), "(36 already imported)");
  EXPECT_EQ(LeftOutCounts(0, 2, 0), "(2 of amount 0 left out)");
  EXPECT_EQ(LeftOutCounts(0, 0, 1), "(1 left out by choice)");
  EXPECT_EQ(LeftOutCounts(3, 1, 2),
            "(3 already imported, 1 of amount 0 left out, 2 left out by choice)");
}

TEST_F(StatementPreview, SummaryCountsWhatIsTickedAndWhatIsLeftOut) {
  Import({kMarch[0]});
  const TImportPreview preview = PreviewStatementImport(Root, *Cheque, kMarch, true);
  // The second argument is the number of rows ticked. The second case has no duplicates or zero
  // rows, so only the first part is printed.
  EXPECT_EQ(PreviewSummary(preview, 1),
            "1 of 2 new rows ticked; 1 already imported; 1 of amount 0 left out");
  EXPECT_EQ(PreviewSummary(PreviewStatementImport(Root, *Cheque, {kMarch[3]}, true), 1),
            "1 of 1 new rows ticked");
}

TEST_F(StatementPreview, AnUndatedRowIsNewWithANote) {
  TCSVLineData undated = kMarch[3];
  // A date of 0 still gives a new row, but with a note that it is imported undated.
  undated.Date = 0;
  const TImportPreview preview = PreviewStatementImport(Root, *Cheque, {undated}, true);
  EXPECT_EQ(preview.Rows[0].Mark, TPreviewMark::New);
  EXPECT_EQ(preview.Rows[0].Note, "No date: imported without one");
}

TEST_F(StatementPreview, RefusesATargetThatIsNoAccount) {
  // Passing Root as the target account as well as the root must throw TImportError.
  EXPECT_THROW(PreviewStatementImport(Root, Root, kMarch, true), TImportError);
}

}  // namespace
}  // namespace tf::test
