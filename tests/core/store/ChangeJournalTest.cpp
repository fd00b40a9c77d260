/*
 * Checks that a TChangeJournal, opened before and closed after a change, keeps a step that undoes
 * and redoes every kind of edit to its own tree. The fixture builds a root list of five text rows
 * and one child table, and ExpectReversible compares saved bytes to check each undo and redo.
 * Other tests set the limits: edits made before Open, objects made inside a step, and rows moved,
 * destroyed or reloaded outside a step. A second tree with its own journal is checked as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/ChangeJournal.h"
#include "store/ValueStream.h"

namespace tf {
namespace {

// The saved bytes of the whole tree serve as one value to compare tree states by.
std::string Saved(const TBone& root) {
  std::string out;
  root.SaveToStream(out);
  return out;
}

// A table of rows with two text columns and a child table.
class ChangeJournalTest : public ::testing::Test {
 protected:
  ChangeJournalTest() {
    for (int i = 0; i < 5; ++i) AddRow("row " + std::to_string(i));
    // The child table gets a row, so clearing its rows has something to undo.
    Root_.NewChild(TBoneKind::List)->NewRow(TBoneKind::Single);
  }

  TBone* AddRow(const std::string& text) {
    TBone* row = Root_.NewRow(TBoneKind::Single);
    row->Fields().AddField()->Define("Text", "Text", "", 0, true, TVariant::String(""),
                                     TBoneFieldKind::String);
    // The text is set after Define so each row differs from the empty default.
    row->FieldAt(0)->SetValue(TVariant::String(text));
    return row;
  }

  // Records `change` as one step, then checks that undo gives the tree as it
  // was and redo the tree as the change left it, twice over.
  void ExpectReversible(const std::function<void()>& change) {
    const std::string before = Saved(Root_);
    Journal_.Open();
    change();
    TJournalStep step = Journal_.Close();
    const std::string after = Saved(Root_);
    // A change that left the bytes equal would let undo and redo pass while doing nothing.
    ASSERT_NE(before, after);
    // Two rounds show that a step stays usable after it has been undone and redone once.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Journal_.Undo(step));
      EXPECT_EQ(Saved(Root_), before);
      ASSERT_TRUE(Journal_.Redo(step));
      EXPECT_EQ(Saved(Root_), after);
    }
  }

  TBone Root_{nullptr, TBoneKind::List};
  // The journal is bound to Root_ when it is constructed.
  TChangeJournal Journal_{Root_};
};

TEST_F(ChangeJournalTest, EveryKindOfChangeIsTakenBackAndDoneAgain) {
  ExpectReversible([&] { Root_.RowAt(1)->FieldAt(0)->SetValue(TVariant::String("changed")); });
  ExpectReversible([&] { Root_.RowAt(2)->Deleted = true; });
  ExpectReversible([&] { Root_.RowAt(2)->Flag1 = true; });
  ExpectReversible([&] { Root_.RowAt(0)->SetModified(true); });
  ExpectReversible([&] { Root_.SetName(std::string("Renamed")); });
  ExpectReversible([&] { Root_.ChildAt(0)->SetKindName("single"); });
  ExpectReversible([&] { Root_.RowAt(3)->FieldAt(0)->SetEditValue(TVariant::String("edit")); });
  ExpectReversible([&] {
    Root_.RowAt(3)->FieldAt(0)->ChangeDef([](TFieldDef& def) { def.DisplayName = TAtom("D"); });
  });
  ExpectReversible([&] { Root_.RowAt(4)->Fields().AddField(); });
  ExpectReversible([&] { Root_.ListFields().AddField(); });
  ExpectReversible([&] { Root_.MoveRow(0, 4); });
  ExpectReversible([&] { AddRow("new")->FieldAt(0)->SetValue(TVariant::String("newer")); });
  ExpectReversible([&] { Root_.Rows().Delete(2); });
  ExpectReversible([&] { Root_.Rows().Remove(Root_.RowAt(0)); });
  ExpectReversible([&] { Root_.ChildAt(0)->Rows().Clear(); });
  ExpectReversible([&] {
    Root_.SortRows([](const TBone* a, const TBone* b) {
      // Negating the compare sorts descending, so the order surely changes.
      return -a->FieldAt(0)->AsString().compare(b->FieldAt(0)->AsString());
    });
  });
}

TEST_F(ChangeJournalTest, RowsTakenOutStayAliveAndComeBackAsTheSameObjects) {
  TBone* second = Root_.RowAt(1);
  Journal_.Open();
  Root_.Rows().Delete(1);
  // The row is edited after it left the table, inside the same step. Undo restores both its place
  // and its old text.
  second->FieldAt(0)->SetValue(TVariant::String("while out"));
  TJournalStep step = Journal_.Close();
  EXPECT_EQ(second->FieldAt(0)->AsString(), "while out");  // alive, held by the step
  ASSERT_TRUE(Journal_.Undo(step));
  // Undo puts the very same object back at index 1, not a copy.
  EXPECT_EQ(Root_.RowAt(1), second);
  EXPECT_EQ(second->FieldAt(0)->AsString(), "row 1");
}

TEST_F(ChangeJournalTest, NothingIsRecordedOutsideAStepNorForObjectsTheStepMade) {
  Root_.RowAt(0)->FieldAt(0)->SetValue(TVariant::String("unrecorded"));
  Journal_.Open();
  TBone* made = AddRow("made in the step");
  made->Deleted = true;
  TJournalStep step = Journal_.Close();
  // Only the table's rows: the new row's own values go with it.
  ASSERT_EQ(step.Touched().size(), 1u);
  // The single touched object is the root, for its row list.
  EXPECT_EQ(step.Touched()[0], &Root_);
  ASSERT_TRUE(Journal_.Undo(step));
  // The edit made before Open is not in the step, so undo leaves it as it is.
  EXPECT_EQ(Root_.RowAt(0)->FieldAt(0)->AsString(), "unrecorded");
}

TEST_F(ChangeJournalTest, RowsMovedOutsideAStepMakeUndoRefuseWithoutChangingAnything) {
  Journal_.Open();
  AddRow("added");
  TJournalStep step = Journal_.Close();
  Root_.MoveRow(0, 1);
  const std::string moved = Saved(Root_);
  // Undo refuses because the rows no longer stand where the step expects, and the unchanged bytes
  // show it did nothing.
  EXPECT_FALSE(Journal_.Undo(step));
  EXPECT_EQ(Saved(Root_), moved);
}

TEST_F(ChangeJournalTest, ReadingOrDestroyingRowsOutsideAStepEndsTheStepsBefore) {
  Journal_.Open();
  Root_.RowAt(0)->Deleted = true;
  TJournalStep flagged = Journal_.Close();
  Root_.Rows().Delete(0);
  // Destroying a row outside a step makes the earlier step inapplicable, and Undo agrees.
  EXPECT_FALSE(Journal_.Applicable(flagged));
  EXPECT_FALSE(Journal_.Undo(flagged));

  Journal_.Open();
  Root_.RowAt(0)->FieldAt(0)->SetValue(TVariant::String("x"));
  TJournalStep edited = Journal_.Close();
  const std::string content = Saved(Root_);
  TMemorySource source(content);
  // Reloading from bytes replaces the rows, which spoils the edited step too.
  Root_.LoadFromStream(source);
  EXPECT_FALSE(Journal_.Undo(edited));
}

TEST_F(ChangeJournalTest, AnotherTreeIsNotRecordedAndItsJournalIsApart) {
  TBone other(nullptr, TBoneKind::List);
  other.NewRow(TBoneKind::Single);
  other.NewRow(TBoneKind::Single);
  TChangeJournal otherJournal(other);
  Journal_.Open();
  other.Rows().Delete(0);
  other.SetName(std::string("Other"));
  Root_.RowAt(0)->Deleted = true;
  TJournalStep step = Journal_.Close();
  // The changes to the other tree are ignored; only the row of Root_ is touched.
  ASSERT_EQ(step.Touched().size(), 1u);
  EXPECT_EQ(step.Touched()[0], Root_.RowAt(0));
  // Rows of the other tree destroyed outside a step spoil only its journal's steps.
  otherJournal.Open();
  other.SetName(std::string("Again"));
  TJournalStep otherStep = otherJournal.Close();
  other.Rows().Delete(0);
  EXPECT_FALSE(otherJournal.Applicable(otherStep));
  // The other journal's step is spoiled, but the step of Journal_ still undoes.
  EXPECT_TRUE(Journal_.Undo(step));
  EXPECT_FALSE(Root_.RowAt(0)->Deleted);
}

}  // namespace
}  // namespace tf
