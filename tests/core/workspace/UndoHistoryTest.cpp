// Undo and redo over random sequences of the commands the window and the
// command line run: after every undo and redo the data saves byte for byte
// as it did at that point before.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "base/CategoryList.h"
#include "base/Formats.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "budgets/BudgetMonth.h"
#include "import/CsvProfiles.h"
#include "import/StatementImport.h"
#include "model/Account.h"
#include "model/Budget.h"
#include "model/ImportSettings.h"
#include "model/MonthIndex.h"
#include "model/Transactions.h"
#include "store/ValueStream.h"
#include "workspace/AccountEntry.h"
#include "workspace/CategoryEditing.h"
#include "workspace/RecognitionRun.h"
#include "workspace/TransactionCommands.h"
#include "workspace/TransactionEntry.h"
#include "workspace/TransactionViewState.h"
#include "workspace/UndoHistory.h"

namespace tf {
namespace {

// Descriptions for the generated rows; patterns take their first four characters, so some patterns
// match some rows.
const char* const kDescriptions[] = {"WOOLWORTHS SANDTON", "PNP CRP ROSEBANK", "SHELL ULTRA CITY",
                                     "NETFLIX.COM",        "SALARY ACME LTD",  "CHECKERS HYPER",
                                     "DISCHEM PHARMACY",   "UBER TRIP",        "VODACOM AIRTIME"};
// The empty entry leaves some rows with no category, so recognition and category commands still
// find work.
const char* const kCategories[] = {
    "Food - groceries",  "Car - fuel", "Entertainment - streaming", "Income - salary",
    "Health - medicine", "",           "Transport - taxi",          "Phone - airtime"};

// Serialises the whole tree to a string; the tests treat this string as the state of the data and
// compare it byte for byte.
std::string Saved(const TBone& root) {
  std::string out;
  root.SaveToStream(out);
  return out;
}

void SetText(TBone& row, int field, const std::string& text) {
  row.FieldAt(field)->SetValue(TVariant::String(text));
}

// Owns a root account tree attached to a category list and a month index, a number format built
// over an in-memory preference store, and a seeded generator. Each seed therefore replays the same
// sample and the same commands.
class UndoHistoryTest : public ::testing::Test {
 protected:
  UndoHistoryTest() : Format_(Preferences_) {}

  // A data file of three accounts, patterns and budget lines, read as the
  // program reads one, with balances and categories brought up to date.
  void LoadSample(std::uint32_t seed) {
    // Seeding first makes both the sample and every later random command depend on the seed alone.
    Random_.seed(seed);
    // The sample is built in a separate tree, then saved and loaded into Root_, so Root_ holds
    // exactly what reading a file would give.
    TAccount built(nullptr, TBoneKind::List);
    for (const char* name : {"Cheque", "Visa", "Savings"}) {
      TAccount* account = built.NewAccount();
      account->AssignNewId();
      SetText(*account, TAccount::fAccountName, name);
      SetText(*account, TAccount::fAccountType, "Current Account");
      // 80 rows per account, dated in the first six months of 2024.
      for (int i = 0; i < 80; ++i) {
        TTransactions* row = NewDatedTransaction(*account->TransactionsTable(), RandomDay());
        SetText(*row, TTransactions::fDescription, Pick(kDescriptions));
        SetText(*row, TTransactions::fCategory, Pick(kCategories));
        // A distinct raw line for each row; Import reuses some of these lines to feed rows the
        // account already holds.
        SetText(*row, TTransactions::fRawLineData, "line " + std::to_string(Random_()));
        row->FieldAt(TTransactions::fAmount)
            ->SetValue(TVariant::Currency(TCurrency::FromDouble(RandomAmount())));
      }
    }
    for (int i = 0; i < 4; ++i) AddPattern(built);
    // A March 2024 budget that CreateBudget can later copy from.
    built.BudgetTable()->CreateMonth(EncodeDate(2024, 3, 1), 0);
    std::string content;
    built.SaveToStream(content);
    TMemorySource source(content);
    Root_.LoadFromStream(source);
    // Now() reads Categories_, so the category list attached here is part of every state that undo
    // and redo must restore.
    Root_.AttachLists(&Categories_, &Index_);
    for (int a = 0; a < Root_.RowCount(); ++a) SettleTransactions(*Root_.AccountAt(a));
    Root_.RebuildCategoryList();
  }

  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    // Indexes with the generator's output modulo N, always within the array.
    return items[Random_() % N];
  }
  // Returns 0 to count - 1, and 0 when count is zero or negative.
  int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Random_() % count); }
  // Days stop at 28, so every month from January to June gives a real date.
  TDateTime RandomDay() { return EncodeDate(2024, 1 + Below(6), 1 + Below(28)); }
  // Random_() % 200000 gives 0 to 199999; minus 150000 and divided by 100 that spans -1500.00 to
  // 499.99, mostly spending.
  double RandomAmount() { return (static_cast<int>(Random_() % 200000) - 150000) / 100.0; }

  TAccount& AnyAccount() {
    const std::vector<TAccount*> live = LiveAccounts(Root_);
    return *live[static_cast<std::size_t>(Below(static_cast<int>(live.size())))];
  }
  // Makes 1 to `most` random picks and skips deleted rows and repeats, so it can return fewer
  // rows, or none.
  std::vector<TTransactions*> SomeRows(TAccount& account, int most) {
    std::vector<TTransactions*> rows;
    TTransactions& table = *account.TransactionsTable();
    for (int n = 1 + Below(most); n > 0 && table.RowCount() > 0; --n) {
      TTransactions* row = table.TransactionAt(Below(table.RowCount()));
      if (!row->Deleted && std::find(rows.begin(), rows.end(), row) == rows.end())
        rows.push_back(row);
    }
    return rows;
  }
  std::vector<TTransactions*> LiveRows(TAccount& account) {
    std::vector<TTransactions*> rows;
    TTransactions& table = *account.TransactionsTable();
    for (int i = 0; i < table.RowCount(); ++i)
      if (!table.TransactionAt(i)->Deleted) rows.push_back(table.TransactionAt(i));
    return rows;
  }

  // Adds a pattern that matches the first four characters of a description, with random match
  // type, category and transaction type, each of the latter two drawn from 0 to 3.
  void AddPattern(TAccount& root) {
    TImportSettings* pattern = root.PatternTable()->NewPattern();
    SetText(*pattern, TImportSettings::fMatchValue, std::string(Pick(kDescriptions)).substr(0, 4));
    pattern->SetMatchType(Below(4));
    SetText(*pattern, TImportSettings::fCategoryName, Pick(kCategories));
    pattern->SetTransactionType(Below(4));
  }

  // Imports 1 to 25 generated statement lines into the account through the same two calls a real
  // import uses.
  void Import(TAccount& account) {
    std::vector<TCSVLineData> lines;
    const int count = 1 + Below(25);
    for (int i = 0; i < count; ++i) {
      TCSVLineData line;
      line.Date = RandomDay();
      line.DateText = FormatDisplayDate(line.Date);
      line.Description = Pick(kDescriptions);
      line.Amount = TCurrency::FromDouble(RandomAmount());
      line.AmountText = CurrencyToText(line.Amount);
      // Now and then a line the account already holds.
      const TTransactions& table = *account.TransactionsTable();
      // About one line in five reuses the raw line of a row already in the account, so the import
      // meets duplicates.
      line.RawLine = Below(5) == 0 && table.RowCount() > 0
                         ? table.TransactionAt(Below(table.RowCount()))
                               ->FieldAt(TTransactions::fRawLineData)
                               ->AsString()
                         : "import " + std::to_string(Random_());
      lines.push_back(line);
    }
    // Messages and progress are discarded; the test only needs the data the import changes.
    TImportCallbacks callbacks;
    callbacks.Message = [](const std::string&) {};
    callbacks.Progress = [](const std::string&, int, int) {};
    ImportLines(Root_, account, lines, true, callbacks);
    FinishImport(Root_, account, nullptr);
  }

  void BudgetCommand() {
    // Picks a month from January to June 2024; Refresh fills Rows() before any command reads it.
    TBudgetMonth month(Root_, 2024, 1 + Below(6));
    month.Refresh();
    // Tries up to eight random rows for a budget line and falls back to row 0.
    const auto lineRow = [&]() -> std::size_t {
      for (int tries = 0; tries < 8; ++tries) {
        const std::size_t row =
            static_cast<std::size_t>(Below(static_cast<int>(month.Rows().size())));
        if (month.Rows()[row].Kind == TBudgetRowKind::Line) return row;
      }
      return 0;
    };
    switch (Below(6)) {
      case 0:
        // Half the time creates an empty budget, half the time copies the March 2024 one.
        month.CreateBudget(Below(2) == 0 ? 0 : EncodeDate(2024, 3, 1));
        break;
      case 1:
        month.Synchronise();
        break;
      case 2:
        month.AddLine("Budgeted", "item " + std::to_string(Below(50)), Below(2) == 0);
        break;
      case 3:
        month.SetBudgeted(lineRow(), std::to_string(Below(2000)) + ".50");
        break;
      case 4:
        month.ChangeType(lineRow());
        break;
      default:
        month.CopyActualFromLastMonth(lineRow());
        break;
    }
  }

  // One command of every kind the data can be changed by, at random.
  void RandomCommand() {
    TAccount& account = AnyAccount();
    TTransactions& table = *account.TransactionsTable();
    // Values 0 to 16 pick one command each, with 9 and 10 both importing; 17 to 19 fall to the
    // budget commands.
    switch (Below(20)) {
      case 0: {  // add a transaction through the editor
        TTransactions* row = NewDatedTransaction(table, RandomDay());
        TTransactionEntry entry = LoadTransactionEntry(*row, Format_);
        entry.Description = Pick(kDescriptions);
        entry.Amount = std::to_string(Below(900)) + ".25";
        entry.Category = Pick(kCategories);
        entry.Type = Below(4);
        StoreTransactionEntry(*row, entry, Format_);
        // Settles the account after the editor stores, so balances and order follow the new row.
        SettleTransactions(account);
        break;
      }
      case 1: {  // edit one
        for (TTransactions* row : SomeRows(account, 1)) {
          TTransactionEntry entry = LoadTransactionEntry(*row, Format_);
          entry.Date = FormatDisplayDate(RandomDay());
          entry.Amount = std::to_string(Below(500)) + ".10";
          entry.Locked = Below(2) == 0;
          StoreTransactionEntry(*row, entry, Format_);
        }
        SettleTransactions(account);
        break;
      }
      case 2:
        MarkDeleted(SomeRows(account, 4));
        SettleTransactions(account, false);
        break;
      case 3:
        if (Below(2) == 0) {
          DuplicateToDate(table, SomeRows(account, 3), RandomDay());
        } else {  // copy, then paste into another account
          const std::vector<TTransactions*> rows = SomeRows(account, 1);
          if (rows.empty()) break;
          // A single-row slot stands in for the clipboard: the row is copied in, then pasted into
          // a random account, possibly the same one.
          TTransactions slot(nullptr, TBoneKind::Single);
          CopyToSlot(*rows[0], slot, Below(2) == 0);
          NewCopyOf(*AnyAccount().TransactionsTable(), slot);
        }
        // Settles every live account, because the duplicate or the paste can land in any of them.
        for (TAccount* live : LiveAccounts(Root_)) SettleTransactions(*live);
        break;
      case 4: {
        TAccount& target = AnyAccount();
        // Copying an account's rows into itself is not tried.
        if (&target == &account) break;
        CopyToAccount(SomeRows(account, 3), target);
        SettleTransactions(target);
        break;
      }
      case 5:
        RemoveDuplicates(LiveRows(account), Below(2) == 0
                                                ? TDuplicateRule::DateAndAmount
                                                : TDuplicateRule::DateDescriptionAndAmount);
        SettleTransactions(account, false);
        break;
      case 6:
        AssignCategory(SomeRows(account, 6), Pick(kCategories));
        SettleTransactions(account, false);
        break;
      case 7:
        ToggleRecognitionLock(SomeRows(account, 4));
        break;
      case 8:
        CountedRecognition(Root_);
        Root_.RebuildCategoryList();
        break;
      case 9:
      case 10:
        Import(account);
        break;
      case 11: {  // a new account
        TAccount* added = Root_.NewAccount();
        added->AssignNewId();
        SetText(*added, TAccount::fAccountName, "Account " + std::to_string(Below(1000)));
        SetText(*added, TAccount::fAccountType, AccountTypeItems()[Below(6)]);
        Root_.SortAccounts();
        break;
      }
      case 12: {  // the account editor, its opening balance included
        SetText(account, TAccount::fNotes, "note " + std::to_string(Below(100)));
        const TCurrency starting =
            StartingBalanceAfterEdit(account, "0.00", std::to_string(Below(5000)) + ".00");
        account.FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(starting));
        SettleTransactions(account, false);
        break;
      }
      case 13:
        // An account is deleted only while more than two are live, so AnyAccount always has at
        // least two to choose from.
        if (LiveAccounts(Root_).size() > 2) account.Deleted = true;
        Root_.RebuildCategoryList();
        break;
      case 14: {  // the category editor
        TCategoryEditing editing(*Root_.Categories());
        // A sub is added only when AddMain gave back a new main.
        if (const auto main = editing.AddMain("Main " + std::to_string(Below(30))))
          editing.AddSub(*main, "sub " + std::to_string(Below(30)));
        if (Below(2) == 0) editing.RenameSub("Food", "groceries", "shopping");
        editing.Store(Root_);
        break;
      }
      case 15:
        AddPattern(Root_);
        break;
      case 16: {  // edit, delete or move a pattern
        TImportSettings& patterns = *Root_.PatternTable();
        // At least two patterns are needed, so moving the first to the end actually reorders them.
        if (patterns.RowCount() < 2) break;
        TImportSettings* pattern = patterns.PatternAt(Below(patterns.RowCount()));
        if (Below(3) == 0)
          pattern->Deleted = true;
        else if (Below(2) == 0)
          SetText(*pattern, TImportSettings::fCategoryName, Pick(kCategories));
        else
          patterns.MovePattern(0, patterns.RowCount() - 1);
        Root_.RebuildCategoryList();
        break;
      }
      default:
        BudgetCommand();
        break;
    }
  }

  // What the user has at one point: the file and the category list.
  struct TState {
    std::string File;
    std::vector<std::string> Categories;
  };
  TState Now() const { return {Saved(Root_), Categories_.Entries()}; }

  // States[i] is what there was with the history's oldest i steps applied.
  void Command(TUndoHistory& history, std::deque<TState>& states) {
    // done is how many steps are applied now; before is how many the history holds.
    const std::size_t done = history.UndoCount();
    const std::size_t before = history.Count();
    {
      TUndoStep step(history, "command");
      RandomCommand();
    }
    TState now = Now();
    // With 200 steps and none undone, a kept step drops the oldest and the
    // counts stay as they were: there the changed file tells them apart.
    const bool keptAtTheLimit =
        before == TUndoHistory::kMaxSteps && done == before && now.File != states[done].File;
    // When neither count moved and the limit case does not apply, no step was recorded, so the
    // file must not have changed.
    if (history.UndoCount() == done && history.Count() == before && !keptAtTheLimit) {
      // Nothing recorded: then nothing changed either.
      ASSERT_EQ(now.File, states[done].File);
      return;
    }
    // A new step drops the redo states past done and appends the new state.
    states.resize(done + 1);
    states.push_back(std::move(now));
    while (states.size() > history.Count() + 1) states.pop_front();
    ASSERT_EQ(states.size(), history.Count() + 1);
  }

  // Undo and redo give the file and the category list of that point.
  void CheckUndo(TUndoHistory& history, const std::deque<TState>& states) {
    // After the undo, UndoCount is the new position, which indexes the state that must now hold.
    ASSERT_TRUE(history.Undo());
    ASSERT_EQ(Saved(Root_), states[history.UndoCount()].File) << "after undo";
    ASSERT_EQ(Categories_.Entries(), states[history.UndoCount()].Categories);
  }
  void CheckRedo(TUndoHistory& history, const std::deque<TState>& states) {
    ASSERT_TRUE(history.Redo());
    ASSERT_EQ(Saved(Root_), states[history.UndoCount()].File) << "after redo";
    ASSERT_EQ(Categories_.Entries(), states[history.UndoCount()].Categories);
  }

  // Declared before Format_, so the preference store exists when Format_ is built from it.
  TMemoryPreferenceStore Preferences_;
  TNumberFormat Format_;
  TCategoryList Categories_;
  TMonthIndex Index_;
  // Declared after Categories_ and Index_, so it is destroyed before the lists attached to it.
  TAccount Root_{nullptr, TBoneKind::List};
  std::mt19937 Random_;
};

class UndoPropertyTest : public UndoHistoryTest,
                         public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(UndoPropertyTest, UndoAllAndRedoAllGiveTheFilesBeforeAndAfter) {
  LoadSample(GetParam());
  TUndoHistory history(Root_);
  std::deque<TState> states{Now()};
  // 190 commands stay below the 200-step limit, so no step is dropped by count and the first state
  // remains the loaded sample.
  for (int i = 0; i < 190; ++i) {
    Command(history, states);
    // An ASSERT failing inside a helper only returns from that helper, so the loop stops here
    // instead of running on.
    if (HasFatalFailure()) return;
  }
  const TState after = Now();
  // Requires over 100 recorded steps, so most commands really changed the data.
  ASSERT_GT(history.Count(), 100u);
  while (history.CanUndo()) {
    CheckUndo(history, states);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Saved(Root_), states.front().File);
  while (history.CanRedo()) {
    CheckRedo(history, states);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Saved(Root_), after.File);
  EXPECT_EQ(Categories_.Entries(), after.Categories);
}

TEST_P(UndoPropertyTest, UndoAndRedoInterleavedWithNewCommands) {
  // Adding 1000 to the seed gives this test different samples from the first.
  LoadSample(GetParam() + 1000);
  TUndoHistory history(Root_);
  std::deque<TState> states{Now()};
  for (int i = 0; i < 400; ++i) {
    // A roll below 2 undoes when possible; below 4 it redoes when possible; otherwise it runs a
    // new command.
    const int roll = Below(10);
    if (roll < 2 && history.CanUndo())
      CheckUndo(history, states);
    else if (roll < 4 && history.CanRedo())
      CheckRedo(history, states);
    else
      Command(history, states);
    if (HasFatalFailure()) return;
  }
  while (history.CanUndo()) {
    CheckUndo(history, states);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoPropertyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 20261213u));

// 201 note steps against a 200-step limit: step 0 is dropped, and undoing all the rest stops at
// its note.
TEST_F(UndoHistoryTest, KeepsTheLast200StepsAndDropsTheOldestFirst) {
  LoadSample(7);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(0);
  const std::string first = Saved(Root_);
  for (int i = 0; i < 201; ++i) {
    TUndoStep step(history, "Note " + std::to_string(i));
    SetText(account, TAccount::fNotes, "note " + std::to_string(i));
  }
  EXPECT_EQ(history.Count(), 200u);
  EXPECT_EQ(history.UndoName(), "Note 200");
  while (history.CanUndo()) history.Undo();
  // The first step went: its note stays.
  EXPECT_EQ(account.FieldAt(TAccount::fNotes)->AsString(), "note 0");
  EXPECT_NE(Saved(Root_), first);
}

TEST_F(UndoHistoryTest, KeepsNoMoreThan64MegabytesOfSteps) {
  LoadSample(13);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(0);
  for (int i = 0; i < 80; ++i) {
    TUndoStep step(history, "Note " + std::to_string(i));
    // Each step writes 1 << 20 = 1,048,576 characters, with the letter cycling so that every step
    // changes the note.
    SetText(account, TAccount::fNotes, std::string(1 << 20, static_cast<char>('a' + i % 26)));
  }
  // The byte limit, not the step count, bounds the history here: between 50 and 70 of the 80 steps
  // stay.
  EXPECT_LT(history.Count(), 70u);
  EXPECT_GT(history.Count(), 50u);
  EXPECT_LE(history.Bytes(), TUndoHistory::kMaxBytes);
  EXPECT_EQ(history.UndoName(), "Note 79");
  // One step bigger than all of it is not kept, and the steps before it no
  // longer fit the data without it.
  {
    TUndoStep step(history, "Huge");
    SetText(account, TAccount::fNotes, "short");
    // 65 << 20 bytes is more than the 64-megabyte limit, even though the step ends with a short
    // note.
    SetText(*Root_.AccountAt(1), TAccount::fNotes, std::string(65 << 20, 'z'));
    SetText(*Root_.AccountAt(1), TAccount::fNotes, "short again");
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Count(), 0u);
}

TEST_F(UndoHistoryTest, ANewChangeAfterUndoDropsTheRedoSteps) {
  LoadSample(8);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(0);
  for (const char* note : {"a", "b"}) {
    TUndoStep step(history, note);
    SetText(account, TAccount::fNotes, note);
  }
  ASSERT_EQ(history.Undo(), "b");
  EXPECT_EQ(history.RedoName(), "b");
  {
    // After the undo the note is already "a", so this step changes nothing and is not recorded.
    TUndoStep nothing(history, "unchanged");
    SetText(account, TAccount::fNotes, "a");
  }
  EXPECT_TRUE(history.CanRedo()) << "a step that changed nothing keeps the redo steps";
  {
    TUndoStep step(history, "c");
    SetText(account, TAccount::fNotes, "c");
  }
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoName(), "c");
}

TEST_F(UndoHistoryTest, AnImportIsOneStepAndItsUndoRemovesEveryRow) {
  LoadSample(9);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(1);
  const std::string before = Saved(Root_);
  const int rows = account.TransactionsTable()->RowCount();
  {
    // The name comes from ImportStepName alone; the 22 is not the number of rows Import adds.
    TUndoStep step(history, ImportStepName(22, "Visa"));
    Import(account);
  }
  ASSERT_EQ(history.Count(), 1u);
  EXPECT_GT(account.TransactionsTable()->RowCount(), rows);
  EXPECT_EQ(history.Undo(), "Import 22 rows into Visa");
  EXPECT_EQ(account.TransactionsTable()->RowCount(), rows);
  EXPECT_EQ(Saved(Root_), before);
}

TEST_F(UndoHistoryTest, ThePasswordIsNoStepAndOutlivesUndo) {
  LoadSample(10);
  TUndoHistory history(Root_);
  {
    TUndoStep step(history, "Notes");
    SetText(*Root_.AccountAt(0), TAccount::fNotes, "x");
  }
  // Outside any step, as the password command does it.
  Root_.ListFieldAt(TAccount::lfPassword)->SetValue(TVariant::String("secret"));
  EXPECT_EQ(history.Count(), 1u);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(Root_.ListFieldAt(TAccount::lfPassword)->AsString(), "secret");
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(Root_.ListFieldAt(TAccount::lfPassword)->AsString(), "secret");
}

TEST_F(UndoHistoryTest, RowsDestroyedOutsideAStepEndTheHistory) {
  LoadSample(11);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(0);
  {
    TUndoStep step(history, "Delete");
    MarkDeleted(SomeRows(account, 3));
  }
  // What the program does before its last save.
  TTransactions& table = *account.TransactionsTable();
  // Rows are removed from the table itself, not just marked, outside any step; the history can
  // then no longer undo and is emptied.
  for (int i = table.RowCount() - 1; i >= 0; --i)
    if (table.RowAt(i)->Deleted) table.Rows().Delete(i);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoName(), "");
  EXPECT_FALSE(history.Undo());
}

TEST_F(UndoHistoryTest, CancelTakesBackWhatTheStepChanged) {
  LoadSample(12);
  TUndoHistory history(Root_);
  const std::string before = Saved(Root_);
  // Begin and Cancel called directly, without a TUndoStep scope.
  history.Begin("Import");
  Import(*Root_.AccountAt(2));
  history.Cancel();
  EXPECT_EQ(Saved(Root_), before);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoHistoryTest, WhatShowingTheDataChangedJoinsTheNewestStepAndKeepsRedo) {
  LoadSample(13);
  TUndoHistory history(Root_);
  TAccount& account = *Root_.AccountAt(0);
  const std::string before = Saved(Root_);
  {
    TUndoStep step(history, "Add");
    TTransactions* row = NewDatedTransaction(*account.TransactionsTable(), EncodeDate(2023, 1, 1));
    SetText(*row, TTransactions::fDescription, "EARLIEST");
  }
  // A page shown: the rows the step added sorted in, a figure written.
  history.Begin("");
  SettleTransactions(account);
  SetText(account, TAccount::fNotes, "shown");
  history.Fold();
  EXPECT_EQ(history.Count(), 1u);
  {
    TUndoStep step(history, "Notes");
    SetText(account, TAccount::fNotes, "typed");
  }
  ASSERT_EQ(history.Undo(), "Notes");
  // Shown again between the undo and the redo, with a sort that moves nothing.
  history.Begin("");
  SettleTransactions(account);
  SetText(*Root_.AccountAt(1), TAccount::fNotes, "shown again");
  history.Fold();
  EXPECT_EQ(history.RedoName(), "Notes");
  ASSERT_EQ(history.Redo(), "Notes");
  EXPECT_EQ(account.FieldAt(TAccount::fNotes)->AsString(), "typed");

  ASSERT_EQ(history.Undo(), "Notes");
  ASSERT_EQ(history.Undo(), "Add");
  // Undoing "Add" also takes back the sort and the note that were folded into it.
  EXPECT_EQ(Saved(Root_), before) << "the sort and the figures went back with the step";
  ASSERT_EQ(history.Redo(), "Add");
  EXPECT_EQ(account.TransactionsTable()
                ->TransactionAt(0)
                ->FieldAt(TTransactions::fDescription)
                ->AsString(),
            "EARLIEST");
  // Redo brings back the folded changes along with the step.
  EXPECT_EQ(account.FieldAt(TAccount::fNotes)->AsString(), "shown");
  EXPECT_EQ(Root_.AccountAt(1)->FieldAt(TAccount::fNotes)->AsString(), "shown again");
  // With no step applied, what is shown is kept by none and leaves redo alone.
  ASSERT_EQ(history.Undo(), "Add");
  // With no step applied, the folded change joins none and leaves the redo step in place.
  history.Begin("");
  SetText(account, TAccount::fNotes, "nothing to undo");
  history.Fold();
  EXPECT_EQ(history.RedoName(), "Add");
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(UndoHistoryTest, TheDatesAPageShowsAreNoStep) {
  LoadSample(14);
  TUndoHistory history(Root_);
  {
    TUndoStep step(history, "Look");
    // StoreViewState writes the shown dates and a flag into the root; alone they make no step.
    StoreViewState(Root_, {{EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)}, true});
  }
  EXPECT_EQ(history.Count(), 0u);
  {
    TUndoStep step(history, "Notes");
    StoreViewState(Root_, {{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)}, false});
    SetText(*Root_.AccountAt(0), TAccount::fNotes, "typed");
  }
  ASSERT_EQ(history.Undo(), "Notes");
  // The view dates written inside the "Notes" step stay after its undo.
  EXPECT_EQ(Root_.ListFieldAt(TAccount::lfStartDate)->AsString(), "01 Mar 2024");
  // Recording() is false once the step's scope has closed.
  EXPECT_FALSE(history.Recording());
}

TEST_F(UndoHistoryTest, AnImportThatSavedItsCsvMappingTakesBothBack) {
  LoadSample(15);
  TUndoHistory history(Root_);
  const std::string before = Saved(Root_);
  TCsvProfile profile;
  profile.Name = "Capitec";
  profile.AmountColumn = 3;
  profile.DescriptionColumns = {2};
  {
    // The mapping's table is made by the command, after the root's others.
    TUndoStep step(history, ImportStepName(3, "Cheque"));
    // StoreCsvProfile creates the profiles' table inside the step, so undo must remove that table
    // as well as the rows.
    StoreCsvProfile(Root_, profile);
    Import(*Root_.AccountAt(0));
  }
  const std::string after = Saved(Root_);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(Saved(Root_), before);
  // After the undo no stored profile is left.
  EXPECT_TRUE(LoadCsvProfiles(Root_).empty());
  ASSERT_TRUE(history.Redo());
  EXPECT_EQ(Saved(Root_), after);
  ASSERT_EQ(LoadCsvProfiles(Root_).size(), 1u);
  EXPECT_EQ(LoadCsvProfiles(Root_)[0].Name, "Capitec");
}

}  // namespace
}  // namespace tf
