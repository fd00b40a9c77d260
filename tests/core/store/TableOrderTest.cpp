// The root's tables are read into the classes their places give; a file whose
// tables stand elsewhere is refused instead of being read shifted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreFixtures.h"
#include "store/DataFile.h"
#include "store/StoreError.h"

namespace tf::testing {
namespace {

using TArrange = std::function<void(TAccount& root)>;

// Adds a list named "Notes" holding one row at the end, then moves it to index, so every table
// that stood at index or after it moves one place later. An index equal to the old child count
// leaves it last.
void PutUnknownTableAt(TBone& owner, int index) {
  TBone* unknown = owner.AddChild(std::make_unique<TBone>(&owner, TBoneKind::List));
  unknown->SetName("Notes");
  unknown->NewRow(TBoneKind::Single)->SetName("note");
  owner.MoveChild(owner.ChildCount() - 1, index);
}

// One file the reader must refuse. Arrange changes a freshly filled sample tree before it is
// saved, and Says is a part that the error message must contain.
struct TRefusedCase {
  const char* Name;
  TArrange Arrange;
  const char* Says;
};

class TableOrderTest : public TempFolderTest {};

TEST_F(TableOrderTest, FilesWithTheirTablesElsewhereAreRefusedNamingFileAndTable) {
  // The expected messages show the root's table order as Transactions, Budget, ImportSettings;
  // each case breaks that order in one way, and the message names the first table found out of its
  // place.
  const TRefusedCase cases[] = {
      {"unknown first table", [](TAccount& root) { PutUnknownTableAt(root, 0); },
       "Its tables are not in the order this version knows: the table \"Notes\" stands where "
       "\"Transactions\" belongs."},
      {"unknown table between", [](TAccount& root) { PutUnknownTableAt(root, 2); },
       "the table \"Notes\" stands where \"ImportSettings\" belongs."},
      {"budgets missing", [](TAccount& root) { root.Children().Delete(1); },
       "the table \"ImportSettings\" stands where \"Budget\" belongs."},
      {"budgets and patterns swapped", [](TAccount& root) { root.MoveChild(2, 1); },
       "the table \"ImportSettings\" stands where \"Budget\" belongs."},
      {"nameless table", [](TAccount& root) { root.ChildAt(0)->SetName(""); },
       "a table without a name stands where \"Transactions\" belongs."},
      {"table stored as a row", [](TAccount& root) { root.ChildAt(1)->SetKindName("single"); },
       "the table \"Budget\" is stored as a row, not as a table."},
      {"an account's tables shifted",
       [](TAccount& root) {
         // The first new account is left as it is, so the message must pick out the shifted one,
         // which it calls account 4.
         root.NewAccount();
         PutUnknownTableAt(*root.NewAccount(), 0);
       },
       "The tables of its account 4 are not in the order this version knows: the table "
       "\"Notes\" stands where \"Transactions\" belongs."},
  };
  // Every case saves to and reloads from the same path, overwriting the file of the case before
  // it.
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAccount written;
    FillSampleTree(written);
    c.Arrange(written);
    const std::string path = Path("data.tfold");
    written.SaveToFile(path, true);
    TAccount read;
    // LoadFromFile must throw; reaching ADD_FAILURE means the shifted file was accepted.
    try {
      read.LoadFromFile(path, true);
      ADD_FAILURE() << "the file was read";
    } catch (const EStoreError& error) {
      const std::string message = error.what();
      // rfind with position 0 can only match at the start, so this checks that the message begins
      // with the quoted path.
      EXPECT_EQ(message.rfind("Cannot read file \"" + path + "\". ", 0), 0u) << message;
      EXPECT_NE(message.find(c.Says), std::string::npos) << message;
      EXPECT_NE(message.find("The file was not opened and will not be changed."), std::string::npos)
          << message;
    }
  }
}

// Tables after the three known ones are not refused: the reloaded tree must write the very same
// bytes, so the unknown table is kept, and each known table is still found in its place with its
// one sample row.
TEST_F(TableOrderTest, TablesInTheirPlacesOpenAndUnknownOnesAfterThemAreKept) {
  const std::pair<const char*, TArrange> cases[] = {
      {"as written", [](TAccount&) {}},
      {"unknown table last", [](TAccount& root) { PutUnknownTableAt(root, 3); }},
      {"unknown table last in an account",
       [](TAccount& root) { PutUnknownTableAt(*root.AccountAt(0), 3); }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    TAccount written;
    FillSampleTree(written);
    arrange(written);
    // The content is read back from memory rather than from a file, and the reloaded tree's own
    // content must match it byte for byte.
    const std::string content = Content(written);
    TMemorySource source(content);
    TAccount read;
    read.LoadFromStream(source);
    read.Flag3 = false;  // as LoadFromFile leaves it
    EXPECT_TRUE(SameBytes(Content(read), content));
    EXPECT_EQ(read.BudgetTable()->RowCount(), 1);
    EXPECT_EQ(read.PatternTable()->RowCount(), 1);
  }
}

TEST_F(TableOrderTest, OlderFilesWithFewerTablesOpenCompleted) {
  // Files may end their list of tables early; the missing ones are added.
  TAccount written;
  FillSampleTree(written);
  // Index 2 is deleted before index 1; removing Budget first would move ImportSettings down to 1
  // and leave index 2 out of range.
  written.Children().Delete(2);
  written.Children().Delete(1);
  const std::string content = Content(written);
  TMemorySource source(content);
  TAccount read;
  read.LoadFromStream(source);
  // Three children after reading means both dropped tables were put back: Budget empty, and
  // ImportSettings under its own name in its place.
  ASSERT_EQ(read.ChildCount(), 3);
  EXPECT_EQ(read.BudgetTable()->RowCount(), 0);
  EXPECT_EQ(read.PatternTable()->Name(), "ImportSettings");
}

}  // namespace
}  // namespace tf::testing
