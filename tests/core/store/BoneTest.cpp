/*
 * Checks how a tree of bones is written to bytes and read back. It covers the exact leading bytes
 * of an empty root, byte-for-byte round trips, and how stored columns, child tables and rows are
 * matched against the ones each class defines. Most tests fill a TAccount with FillSampleTree,
 * turn it into bytes with Content, reload those bytes through Load into a fresh TAccount and
 * compare with SameBytes. Others build records by hand with ObjectRecord and FieldRecord, to feed
 * a plain TBone values a saved tree would not hold.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "store/Bone.h"
#include "store/StoreError.h"

namespace tf {
namespace {

using namespace tf::testing;

// Reads the content into root through an in-memory source, so each round trip stays off the disk.
void Load(TAccount& root, const std::string& content) {
  TMemorySource source(content);
  root.LoadFromStream(source);
  root.Flag3 = false;  // as loading a file leaves it
}

TEST(Bone, EmptyRootBeginsAsTheFormatSays) {
  TAccount root;
  const std::string content = Content(root);
  // The pieces hold zero bytes, so the string is built with explicit lengths: 2 + 7 + 2 + 5 + 2 +
  // 27 + 2 + 4 = 51 bytes, then 10 and 2 more. A plain char pointer would stop at the first zero
  // byte.
  const std::string begin = std::string(
                                "\x06\x07"
                                "Account"
                                "\x06\x00"
                                "\x08\x08\x08"
                                "\x08"
                                "\x08"
                                "\x06\x1B"
                                "AccountName ( AccountType )"
                                "\x06\x04"
                                "list",
                                2 + 7 + 2 + 5 + 2 + 27 + 2 + 4) +
                            std::string("\x06\x00\x06\x00\x06\x00\x06\x00\x06\x00", 10) +
                            std::string("\x02\x00", 2);  // no accounts
  // Only the start of the content is fixed by bytes; the rest is covered by the round-trip check
  // below.
  EXPECT_EQ(content.substr(0, begin.size()), begin);
  TAccount back;
  Load(back, content);
  // Even an empty root comes back with three child tables, and each is reachable through its own
  // accessor.
  EXPECT_EQ(back.ChildCount(), 3);
  EXPECT_NE(back.TransactionsTable(), nullptr);
  EXPECT_NE(back.BudgetTable(), nullptr);
  EXPECT_NE(back.PatternTable(), nullptr);
  // The reloaded tree must save to the very same bytes.
  EXPECT_TRUE(SameBytes(Content(back), content));
}

TEST(Bone, FullTreeRoundTripsByteForByte) {
  TAccount root;
  FillSampleTree(root);
  const std::string content = Content(root);
  TAccount back;
  Load(back, content);
  // After the byte comparison, one value of each sort is checked: money text, the deleted flag,
  // UTF-8 text, list fields of root and account, and pattern text. This shows each value was read
  // into its field.
  EXPECT_TRUE(SameBytes(Content(back), content));
  ASSERT_EQ(back.RowCount(), 2);
  TTransactions* table = back.AccountAt(0)->TransactionsTable();
  ASSERT_EQ(table->RowCount(), 2);
  EXPECT_TRUE(table->TransactionAt(1)->Deleted);
  EXPECT_EQ(table->TransactionAt(0)->FieldAt(TTransactions::fAmount)->AsString(), "-12.34");
  EXPECT_EQ(back.AccountAt(1)->FieldAt(TAccount::fAccountName)->AsString(), "Caf\xC3\xA9 card");
  EXPECT_EQ(back.ListFieldAt(TAccount::lfPassword)->AsString(), "secret");
  EXPECT_EQ(back.AccountAt(0)->ListFieldAt(TAccount::lfAccountColour)->AsInteger(), 0x00FF8000);
  EXPECT_EQ(back.PatternTable()->PatternAt(0)->FieldAt(TImportSettings::fMatchType)->AsString(),
            "|*");
}

// A transaction row carries no table members of its own until it needs them;
// one that a file gives a stored procedure name keeps it through a save.
TEST(Bone, RowKeepsTheTableMembersAFileGivesIt) {
  TAccount root;
  FillSampleTree(root);
  // Built with an explicit length of 2 + 24 + 2 + 6 + 2 = 36 because it ends in a zero byte. The
  // replace below swaps its last two bytes for a record holding SPROC.
  const std::string row(
      "\x06\x18"
      "Description ( Category )"
      "\x06\x06"
      "single\x06\x00",
      2 + 24 + 2 + 6 + 2);
  std::string content = Content(root);
  const std::size_t at = content.find(row);
  // Without this assert, npos plus the offset would wrap around to 33 and the replace would hit an
  // unrelated place.
  ASSERT_NE(at, std::string::npos);
  content.replace(at + row.size() - 2, 2, "\x06\x05SPROC");
  TAccount back;
  Load(back, content);
  // The re-saved content still holds the added record, while the row has no rows of its own.
  EXPECT_TRUE(SameBytes(Content(back), content));
  EXPECT_EQ(back.AccountAt(0)->TransactionsTable()->TransactionAt(0)->RowCount(), 0);
}

TEST(Bone, ExtraColumnIsKeptAfterTheDefinedOnes) {
  TAccount root;
  FillSampleTree(root);
  TTransactions* row = root.AccountAt(0)->TransactionsTable()->TransactionAt(0);
  // The new text column, defaulting to empty, is appended at index 11, after the row's defined
  // columns.
  TBoneField* memo = row->Fields().AddField();
  memo->Define("Memo", "Memo", "", 0, true, TVariant::String(""), TBoneFieldKind::String);
  memo->SetValue(TVariant::String("paid in cash"));
  // Moving it from 11 to 4 shifts the defined columns from 4 on one place right in the saved row,
  // so the reader must match stored columns by name, not by position.
  row->MoveField(11, 4);  // in the middle of the row
  TAccount back;
  Load(back, Content(root));
  TTransactions* read = back.AccountAt(0)->TransactionsTable()->TransactionAt(0);
  // On load the defined columns return to their defined places and the unknown one follows them:
  // 11 defined plus Memo gives 12.
  ASSERT_EQ(read->Fields().Count(), 12);
  EXPECT_EQ(read->FieldAt(4)->FieldName(), "Amount");
  EXPECT_EQ(read->FieldAt(TTransactions::fAmount)->AsString(), "-12.34");
  EXPECT_EQ(read->FieldAt(11)->FieldName(), "Memo");
  EXPECT_EQ(read->FieldAt(11)->AsString(), "paid in cash");
  // Written back, read again: still there.
  TAccount again;
  // A second save and load checks that the extra column is written in its new place and keeps its
  // value.
  Load(again, Content(back));
  EXPECT_EQ(again.AccountAt(0)->TransactionsTable()->TransactionAt(0)->FieldAt(11)->AsString(),
            "paid in cash");
  EXPECT_TRUE(SameBytes(Content(again), Content(back)));
}

TEST(Bone, MissingColumnReadsAsItsDefault) {
  TAccount root;
  FillSampleTree(root);
  TTransactions* row = root.AccountAt(0)->TransactionsTable()->TransactionAt(0);
  // The column is set to true before it is deleted. Had that value leaked into the file, the
  // reloaded column would read true instead of its default false.
  row->FieldAt(TTransactions::fLockedForAutoMatching)->SetValue(TVariant::Bool(true));
  row->Fields().Delete(TTransactions::fLockedForAutoMatching);
  TAccount back;
  Load(back, Content(root));
  TTransactions* read = back.AccountAt(0)->TransactionsTable()->TransactionAt(0);
  // Loading completes the row with the missing defined column, back to 11 columns.
  ASSERT_EQ(read->Fields().Count(), 11);
  EXPECT_EQ(read->FieldAt(TTransactions::fLockedForAutoMatching)->GetValue(),
            TVariant::Bool(false));
}

TEST(Bone, MissingChildTablesAreCompletedInTheirOrder) {
  TAccount root;
  FillSampleTree(root);
  TAccount* account = root.AccountAt(0);
  // Child 2 is deleted before child 1. The other order would shift child 2 down to index 1 and
  // leave nothing at index 2.
  account->Children().Delete(2);
  account->Children().Delete(1);
  TAccount back;
  Load(back, Content(root));
  TAccount* read = back.AccountAt(0);
  // The reader puts the two missing tables back in their defined places, and the surviving
  // transactions table keeps its 2 rows.
  ASSERT_EQ(read->ChildCount(), 3);
  EXPECT_EQ(read->TransactionsTable()->RowCount(), 2);
  EXPECT_NE(read->BudgetTable(), nullptr);
  EXPECT_NE(read->PatternTable(), nullptr);
}

TEST(Bone, RowsKnowTheirClassWithoutACast) {
  TAccount root;
  FillSampleTree(root);
  // A bone of no subclass, so the casts are checked to reject it too.
  TBone plain(nullptr, TBoneKind::Single);
  TTransactions* table = root.AccountAt(0)->TransactionsTable();
  const TBone* const objects[] = {&root,
                                  root.AccountAt(0),
                                  table,
                                  table->RowAt(0),
                                  root.BudgetTable()->RowAt(0),
                                  root.PatternTable()->RowAt(0),
                                  &plain};
  for (const TBone* bone : objects) {
    SCOPED_TRACE(bone->Name());
    // For every object and class, BoneAs must give exactly what dynamic_cast gives: the object
    // itself when it is of that class, null otherwise.
    EXPECT_EQ(BoneAs<TAccount>(bone), dynamic_cast<const TAccount*>(bone));
    EXPECT_EQ(BoneAs<TTransactions>(bone), dynamic_cast<const TTransactions*>(bone));
    EXPECT_EQ(BoneAs<TBudget>(bone), dynamic_cast<const TBudget*>(bone));
    EXPECT_EQ(BoneAs<TImportSettings>(bone), dynamic_cast<const TImportSettings*>(bone));
  }
  EXPECT_EQ(BoneAs<TTransactions>(static_cast<const TBone*>(nullptr)), nullptr);
  // A row of another class in a transactions table is not taken for a transaction.
  table->AddRow(std::make_unique<TBone>(table, TBoneKind::Single));
  // The plain row is in a transactions table, yet TransactionAt gives null for it rather than a
  // pointer of the wrong class.
  EXPECT_EQ(table->TransactionAt(table->RowCount() - 1), nullptr);
}

TEST(Bone, StoredValueThatDoesNotFitReadsAsDefault) {
  // The bone defines no columns, so its one column comes only from this record: an integer column
  // holding the text abc, with ShortInt 9 as its default.
  const std::string content = ObjectRecord(
      "Plain", 1, FieldRecord("Count", "integer", TVariant::String("abc"), TVariant::ShortInt(9)));
  TBone bone(nullptr, TBoneKind::List);
  TMemorySource source(content);
  bone.LoadFromStream(source);
  ASSERT_EQ(bone.Fields().Count(), 1);
  // The text cannot become an integer, so nothing is held. GetValue falls back to the default,
  // widened from ShortInt 9 to Integer 9.
  EXPECT_TRUE(bone.FieldAt(0)->HeldValue().IsNull());
  EXPECT_EQ(bone.FieldAt(0)->GetValue(), TVariant::Integer(9));
  // The bone takes its name from the record.
  EXPECT_EQ(bone.Name(), "Plain");
}

TEST(Bone, StoredValuesOfTheDefinedColumnEndInTheirKindsForm) {
  // Values of the column's own form move in as they are; any other form is
  // converted as before, so what the row holds and writes is the same.
  struct TCase {
    const char* Name;
    TVariant Stored, Held;
  };
  // Every case but the null one should end holding Integer 5; the null case holds the default 7,
  // turned into an Integer.
  const TCase cases[] = {
      {"integer", TVariant::Integer(5), TVariant::Integer(5)},
      {"short integer", TVariant::ShortInt(5), TVariant::Integer(5)},
      {"text", TVariant::String("5"), TVariant::Integer(5)},
      {"null", TVariant::Null(), TVariant::Integer(7)},
  };
  std::string written;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBone bone(nullptr, TBoneKind::List);
    bone.Fields().AddField()->Define("N", "N", "", 0, true, TVariant::ShortInt(7),
                                     TBoneFieldKind::Integer);
    const std::string object =
        ObjectRecord("Plain", 1, FieldRecord("N", "integer", c.Stored, TVariant::ShortInt(7)));
    TMemorySource source(object);
    bone.LoadFromStream(source);
    ASSERT_EQ(bone.Fields().Count(), 1);
    EXPECT_EQ(bone.FieldAt(0)->HeldValue(), c.Held);
    // After a load the edit value matches the held value.
    EXPECT_EQ(bone.FieldAt(0)->GetEditValue(), c.Held);
    // Every case that holds 5 must write the same bytes, whatever form it was stored in. The first
    // such case sets the bytes the others are compared with.
    if (c.Held == TVariant::Integer(5)) {
      if (written.empty()) written = Content(bone);
      EXPECT_TRUE(SameBytes(Content(bone), written));
    }
  }
}

TEST(Bone, StoredEditValuesOfTheDefinedColumnSurviveTheQuickRead) {
  // An edit value other than the unset one this program writes, or a text
  // value in another form, leaves the one-compare read for the long one.
  struct TCase {
    const char* Name;
    TBoneFieldKind Kind;
    TVariant Stored, StoredEdit, Held, Edit;
  };
  // Each case differs from the unset edit value, either by value (3, "b") or by form (text stored
  // wide, or Currency 0 where the unset value is ShortInt 0).
  const TCase cases[] = {
      {"integer, edited", TBoneFieldKind::Integer, TVariant::ShortInt(5), TVariant::ShortInt(3),
       TVariant::Integer(5), TVariant::Integer(3)},
      {"text, edited", TBoneFieldKind::String, TVariant::String("a"), TVariant::String("b"),
       TVariant::String("a"), TVariant::String("b")},
      {"wide text", TBoneFieldKind::String, TVariant::WideString("\xc3\xa9"), TVariant::String("d"),
       TVariant::String("\xc3\xa9"), TVariant::String("d")},
      {"money, unset edit", TBoneFieldKind::Money, TVariant::Currency(TCurrency{12}),
       TVariant::Currency(TCurrency{0}), TVariant::Currency(TCurrency{12}),
       TVariant::Currency(TCurrency{0})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const char* kind = FieldKindName(c.Kind);
    TBone bone(nullptr, TBoneKind::List);
    // Text columns get "d" as their unset value and other kinds get ShortInt 0. This value serves
    // as both the defined and the stored default, so only the stored value and the edit value vary
    // between cases.
    const TVariant unset =
        c.Kind == TBoneFieldKind::String ? TVariant::String("d") : TVariant::ShortInt(0);
    bone.Fields().AddField()->Define("N", "N", "", 0, true, unset, c.Kind);
    const std::string object =
        ObjectRecord("Plain", 1, FieldRecord("N", kind, c.Stored, unset, c.StoredEdit));
    TMemorySource source(object);
    bone.LoadFromStream(source);
    ASSERT_EQ(bone.Fields().Count(), 1);
    // Wide text ends as narrow text with the same UTF-8 bytes, and the money edit keeps its
    // Currency form.
    EXPECT_EQ(bone.FieldAt(0)->HeldValue(), c.Held);
    EXPECT_EQ(bone.FieldAt(0)->GetEditValue(), c.Edit);
  }
}

// A class that defines one name twice.
class TTwice : public TBone {
 public:
  // Two columns with the same name and identical definitions.
  TTwice() : TBone(nullptr, TBoneKind::List) {
    for (int i = 0; i < 2; ++i)
      Fields().AddField()->Define("X", "X", "", 0, true, TVariant::String(""),
                                  TBoneFieldKind::String);
  }
};

TEST(Bone, StoredColumnFillsEveryDefinedColumnOfItsName) {
  const std::string content = ObjectRecord(
      "Twice", 1, FieldRecord("X", "string", TVariant::String("v"), TVariant::String("")));
  TTwice bone;
  TMemorySource source(content);
  bone.LoadFromStream(source);
  ASSERT_EQ(bone.Fields().Count(), 2);
  // The one stored X value lands in both defined columns, not only in the first.
  EXPECT_EQ(bone.FieldAt(0)->AsString(), "v");
  EXPECT_EQ(bone.FieldAt(1)->AsString(), "v");
}

TEST(Bone, StoredDefinitionReplacesTheDefinedOne) {
  // A file that stores "Amount" as text keeps it as text.
  TAccount root;
  // An ordinary account, to see which kind Balance has after a plain round trip.
  TAccount* account = root.NewAccount();
  (void)account;
  std::string content = Content(root);
  TAccount back;
  Load(back, content);
  // With no stored override, the balance column stays money.
  EXPECT_EQ(back.AccountAt(0)->FieldAt(TAccount::fBalance)->KindName(), "money");
  const std::string record =
      FieldRecord("Balance", "string", TVariant::String("n/a"), TVariant::String(""));
  TBone plain(nullptr, TBoneKind::List);
  TBoneField* defined = plain.Fields().AddField();
  defined->Define("Balance", "Balance", "", 0, true, TVariant::ShortInt(0), TBoneFieldKind::Money);
  const std::string object = ObjectRecord("Account", 1, record);
  TMemorySource source(object);
  plain.LoadFromStream(source);
  // The stored text definition takes the place of the defined money column instead of adding a
  // second Balance column, and its value is kept as text.
  ASSERT_EQ(plain.Fields().Count(), 1);
  EXPECT_EQ(plain.FieldAt(0)->KindName(), "string");
  EXPECT_EQ(plain.FieldAt(0)->AsString(), "n/a");
}

TEST(Bone, ContentAfterTheRootIsAnError) {
  TAccount root;
  // One zero byte after the complete root.
  std::string content = Content(root) + std::string("\x00", 1);
  TAccount back;
  TMemorySource source(content);
  try {
    back.LoadFromStream(source);
    FAIL();
  } catch (const EReadError& error) {
    // The FAIL above catches a load that accepted the trailing byte; a refused load must raise
    // EReadError with exactly this message.
    EXPECT_STREQ(error.what(), "Invalid stream operation");
  }
}

TEST(Bone, DeepNestingIsRefused) {
  std::string nested = ObjectRecord("Leaf", 0, "");
  // Wraps the leaf in kMaxDepth + 2 levels, each holding the previous record, which is deeper than
  // the reader allows.
  for (int i = 0; i < TBone::kMaxDepth + 2; ++i) nested = ObjectRecord("Level", 0, "", nested, 1);
  TBone bone(nullptr, TBoneKind::List);
  TMemorySource source(nested);
  // The load must throw instead of descending that far.
  EXPECT_THROW(bone.LoadFromStream(source), EReadError);
}

TEST(Bone, SortAndCounts) {
  TAccount root;
  FillSampleTree(root);
  EXPECT_EQ(root.RowCount(), 2);
  // Of the two transactions one is deleted, so LiveRowCount gives 1.
  EXPECT_EQ(root.AccountAt(0)->TransactionsTable()->LiveRowCount(), 1);
  // The comparator returns the sign of std::string::compare. Café card sorts before Cheque because
  // 'a' (0x61) is below 'h' (0x68), so the card moves to index 0.
  root.SortRows([](const TBone* a, const TBone* b) {
    return a->FieldAt(TAccount::fAccountName)
        ->AsString()
        .compare(b->FieldAt(TAccount::fAccountName)->AsString());
  });
  EXPECT_EQ(root.AccountAt(0)->FieldAt(TAccount::fAccountName)->AsString(), "Caf\xC3\xA9 card");
  EXPECT_EQ(root.DisplayText(), " (  )");  // the root's own columns are never filled
  // The display text takes the form Name ( Type ). With both columns empty, the root gives a
  // space, the brackets and two spaces.
  EXPECT_EQ(root.AccountAt(1)->DisplayText(), "Cheque ( Current Account )");
}

}  // namespace
}  // namespace tf
