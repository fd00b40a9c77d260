// What the page says after a statement import: the rows new since the
// snapshot, the account they went to, their days, and whether the range
// shown leaves some of them out.
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "base/Formats.h"
#include "workspace/ImportOutcome.h"
#include "workspace/ImportStep.h"

namespace tf::testing {
namespace {

struct ImportOutcomeTest : WorkspaceTest {
  TAccount* Cheque = nullptr;
  TAccount* Card = nullptr;
  void SetUp() override {
    WorkspaceTest::SetUp();
    Cheque = AddAccount("Cheque", "{A}");
    Card = AddAccount("Card", "{B}");
    AddTransaction(*Cheque, "15 Dec 2026", "Old", -1);
  }
  static TDateTime Day(const char* text) { return ParseStatementDate(text); }
};

TEST_F(ImportOutcomeTest, CountsOnlyTheLiveRowsAddedSinceTheSnapshot) {
  const TRowsSnapshot before = SnapshotRows(Root());
  AddTransaction(*Cheque, "30 Nov 2026", "B", -2);
  AddTransaction(*Cheque, "02 Nov 2026", "A", -3);
  AddTransaction(*Cheque, "not a date", "Undated", -3);
  AddTransaction(*Card, "05 Oct 2026", "Elsewhere", -4);
  AddTransaction(*Cheque, "01 Jan 2020", "Gone", -5)->Deleted = true;
  const TImportOutcome outcome = NewRowsSince(Root(), before);
  EXPECT_EQ(outcome.Count, 4);
  EXPECT_EQ(outcome.Account, Cheque);
  EXPECT_EQ(outcome.First, Day("05 Oct 2026"));
  EXPECT_EQ(outcome.Last, Day("30 Nov 2026"));
  EXPECT_EQ(ImportOutcomeMessage(outcome),
            "4 transactions imported: 3 into Cheque and 1 into Card, 05 Oct 2026 to 30 Nov 2026.");
  const TDateRange months = RangeOfMonths(outcome);
  EXPECT_EQ(months.From, Day("01 Oct 2026"));
  EXPECT_EQ(months.To, Day("30 Nov 2026"));
}

// A whole book comes into several accounts at once: each is named with its count.
TEST_F(ImportOutcomeTest, RowsInThreeAccountsNameEach) {
  TAccount* cash = AddAccount("Cash", "{C}");
  const TRowsSnapshot before = SnapshotRows(Root());
  for (const char* day : {"01 Nov 2026", "02 Nov 2026"}) AddTransaction(*Card, day, "Card", -1);
  AddTransaction(*Cheque, "03 Nov 2026", "Cheque", -1);
  AddTransaction(*cash, "04 Nov 2026", "Cash", -1);
  const TImportOutcome outcome = NewRowsSince(Root(), before);
  EXPECT_EQ(outcome.Account, Card);
  EXPECT_EQ(ImportOutcomeMessage(outcome),
            "4 transactions imported: 1 into Cheque, 2 into Card and 1 into Cash, 01 Nov 2026 to "
            "04 Nov 2026.");
}

TEST_F(ImportOutcomeTest, NothingNewSaysSo) {
  const TRowsSnapshot before = SnapshotRows(Root());
  const TImportOutcome outcome = NewRowsSince(Root(), before);
  EXPECT_EQ(outcome.Count, 0);
  EXPECT_EQ(outcome.Account, nullptr);
  EXPECT_EQ(ImportOutcomeMessage(outcome),
            "No new transactions: the statement's rows were imported before.");
  EXPECT_FALSE(OutsideRange(outcome, MonthRange(Day("01 Dec 2026")), false));
}

TEST_F(ImportOutcomeTest, OneRowOnOneDay) {
  const TRowsSnapshot before = SnapshotRows(Root());
  AddTransaction(*Card, "07 Dec 2026", "Only", -1);
  const TImportOutcome outcome = NewRowsSince(Root(), before);
  EXPECT_EQ(ImportOutcomeMessage(outcome), "1 transaction imported into Card, 07 Dec 2026.");
}

TEST_F(ImportOutcomeTest, TheRangeShownLeavesRowsOutUnlessItHoldsThemAll) {
  TImportOutcome outcome;
  outcome.Count = 36;
  outcome.First = Day("02 Nov 2026");
  outcome.Last = Day("30 Nov 2026");
  const struct {
    const char* From;
    const char* To;
    bool Ignore;
    bool Outside;
  } cases[] = {
      {"01 Dec 2026", "31 Dec 2026", false, true},  // another month
      {"01 Nov 2026", "30 Nov 2026", false, false},
      {"15 Nov 2026", "31 Dec 2026", false, true},  // part of them
      {"01 Oct 2026", "31 Dec 2026", false, false},
      {"01 Dec 2026", "31 Dec 2026", true, false},  // dates ignored
  };
  for (const auto& c : cases)
    EXPECT_EQ(OutsideRange(outcome, {Day(c.From), Day(c.To)}, c.Ignore), c.Outside)
        << c.From << " to " << c.To;
  outcome.First = outcome.Last = 0;  // no readable date: listed only with dates ignored
  EXPECT_TRUE(OutsideRange(outcome, {Day("01 Nov 2026"), Day("30 Nov 2026")}, false));
}

// An import that brought nothing leaves no step; one into several accounts
// names them all.
TEST_F(ImportOutcomeTest, TheStepIsNamedAfterTheAccountsTheRowsWentTo) {
  TImportOutcome none;
  EXPECT_EQ(TImportStep::NameFor(none, *Cheque, false), "");
  EXPECT_EQ(TImportStep::NameFor(none, *Cheque, true), "Import 0 rows into Cheque");
  const TRowsSnapshot before = SnapshotRows(Root());
  AddTransaction(*Cheque, "30 Nov 2026", "B", -2);
  AddTransaction(*Card, "05 Oct 2026", "Elsewhere", -4);
  EXPECT_EQ(TImportStep::NameFor(NewRowsSince(Root(), before), *Cheque, false),
            "Import 2 rows into 2 accounts: Cheque and Card");
}

// Undoing the import goes back to the view before its notice's buttons moved
// the dates, once; redo, another step or a later import give nothing back.
TEST_F(ImportOutcomeTest, UndoingTheImportGivesBackTheViewBeforeItsButtons) {
  const TTransactionViewState december{{Day("01 Dec 2026"), Day("31 Dec 2026")}, false};
  const TTransactionViewState shown{{Day("01 Oct 2026"), Day("30 Nov 2026")}, true};
  TImportStep step;
  step.Imported("Import 2 rows into Cheque");
  step.ViewMoving(december);
  step.ViewMoving(shown);  // the first view is the one kept
  EXPECT_FALSE(step.Applied("Import 2 rows into Cheque", false));
  EXPECT_FALSE(step.Applied("Delete 1 transaction", true));
  const auto view = step.Applied("Import 2 rows into Cheque", true);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Range, december.Range);
  EXPECT_FALSE(view->IgnoreDates);
  EXPECT_FALSE(step.Applied("Import 2 rows into Cheque", true));
  step.Imported("");
  EXPECT_FALSE(step.Applied("", true));
}

}  // namespace
}  // namespace tf::testing
