/*
 * Tests TCategoryEditing, which keeps a working list of entries of the form "Main - sub" and
 * splits them into main names and their subs. Adding, deleting and renaming trim names, compare
 * them without letter case, and refuse blanks or duplicates. Added or renamed entries are only put
 * in order when Sort is called. Store writes the working list into the root and rebuilds the
 * global categories, and CheckCategorySelection judges a main and a sub typed in against the
 * existing entries.
 */
#include <gtest/gtest.h>

#include "WorkspaceFixture.h"
#include "base/ListText.h"
#include "workspace/CategoryEditing.h"

namespace tf::testing {
namespace {

struct CategoryEditingTest : WorkspaceTest {
  TCategoryList categories;
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The entries are given unsorted, and "Other" has no separator.
    for (const char* entry : {"Food - pets", "Food - groceries", "Home - rent", "Other"})
      categories.Add(entry);
  }
};

TEST_F(CategoryEditingTest, StartsSortedWithTheMainsAndTheirSubs) {
  const TCategoryEditing editing(categories);
  EXPECT_EQ(editing.MainNames(), (std::vector<std::string>{"Food", "Home", "Other"}));
  EXPECT_EQ(editing.SubNames("Food"), (std::vector<std::string>{"groceries", "pets"}));
  // An entry without " - " stands as its own main and as its only sub.
  EXPECT_EQ(editing.SubNames("Other"), (std::vector<std::string>{"Other"}));
}

TEST_F(CategoryEditingTest, AddingAMainAddsItAloneUntilItsFirstSub) {
  TCategoryEditing editing(categories);
  // The name is trimmed. While it has no sub, the main is held as the entry "Travel - ", which
  // counts toward the five.
  EXPECT_EQ(editing.AddMain("  Travel "), std::optional<std::string>("Travel"));
  EXPECT_EQ(editing.SubNames("Travel"), std::vector<std::string>{});
  EXPECT_GE(editing.Working().IndexOf("Travel - "), 0);
  // "food" matches "Food" without letter case and is refused, as is a blank name; neither changes
  // the count.
  EXPECT_EQ(editing.AddMain("food"), std::nullopt);
  EXPECT_EQ(editing.AddMain("   "), std::nullopt);
  EXPECT_EQ(editing.Working().Count(), 5u);
  // The first sub-category takes the place of the main alone.
  EXPECT_TRUE(editing.AddSub("Travel", "flights"));
  EXPECT_EQ(editing.SubNames("Travel"), std::vector<std::string>{"flights"});
  EXPECT_EQ(editing.Working().IndexOf("Travel - "), -1);
  EXPECT_EQ(editing.Working().Count(), 5u);
}

TEST_F(CategoryEditingTest, AddingASubOnlyWhenNew) {
  TCategoryEditing editing(categories);
  // The sub is trimmed. "PETS" matches "pets" without letter case and is refused, as is an empty
  // sub. The new sub is only put in order by Sort.
  EXPECT_TRUE(editing.AddSub("Food", " dining out "));
  EXPECT_FALSE(editing.AddSub("Food", "PETS"));
  EXPECT_FALSE(editing.AddSub("Food", ""));
  editing.Sort();
  EXPECT_EQ(editing.SubNames("Food"),
            (std::vector<std::string>{"dining out", "groceries", "pets"}));
}

TEST_F(CategoryEditingTest, DeletingTheLastSubRemovesTheMain) {
  TCategoryEditing editing(categories);
  // Deleting "rent", Home's only sub, returns false, and Home is gone from the mains afterwards.
  EXPECT_TRUE(editing.DeleteSub("Food", "pets"));
  EXPECT_FALSE(editing.DeleteSub("Home", "rent"));
  EXPECT_EQ(editing.MainNames(), (std::vector<std::string>{"Food", "Other"}));
  // DeleteMain matches without letter case and removes every Food entry.
  editing.DeleteMain("food");
  EXPECT_EQ(editing.MainNames(), (std::vector<std::string>{"Other"}));
}

TEST_F(CategoryEditingTest, RenamingAMainRenamesEachOfItsEntries) {
  TCategoryEditing editing(categories);
  EXPECT_TRUE(editing.RenameMain("Food", "Meals"));
  // A blank new name is refused and leaves Home as it is.
  EXPECT_FALSE(editing.RenameMain("Home", "  "));
  editing.Sort();
  EXPECT_EQ(
      editing.Working().Entries(),
      (std::vector<std::string>{"Home - rent", "Meals - groceries", "Meals - pets", "Other"}));
  // RenameSub replaces only the sub part of the one matching entry.
  EXPECT_TRUE(editing.RenameSub("Home", "rent", "levy"));
  EXPECT_EQ(editing.SubNames("Home"), (std::vector<std::string>{"levy"}));
}

TEST_F(CategoryEditingTest, StoringKeepsTheCustomListAndRebuildsWithCategoriesInUse) {
  TAccount* account = AddAccount("Cheque", "{A}");
  AddTransaction(*account, "01 Jan 2010", "vet", -10, "Food - pets");
  TCategoryEditing editing(categories);
  editing.DeleteMain("Food");
  // Store writes the working list as CRLF-ended lines. The global list still holds "Food - pets",
  // because a transaction uses it.
  editing.Store(Root());
  EXPECT_EQ(Root().ListFieldAt(TAccount::lfCustomCategories)->AsString(),
            "Home - rent\r\nOther\r\n");
  EXPECT_EQ(Global().Categories.Entries(),
            (std::vector<std::string>{"Food - pets", "Home - rent", "Other"}));
}

TEST(CategorySelection, NeedsAMainAndASubAndWarnsOfABudgetedOne) {
  const std::vector<std::string> existing = {"Food - groceries"};
  const struct {
    const char* main;
    const char* sub;
    bool valid, mainMissing, subMissing, listed;
  } cases[] = {
      {"Food", "pets", true, false, false, false},
      {"food ", " GROCERIES", true, false, false, true},
      {"Food", "  ", false, false, true, false},
      {"", "pets", false, true, false, false},
      {" ", "", false, true, false, false},
  };
  for (const auto& c : cases) {
    // Main and sub are trimmed and matched against the existing entries without letter case.
    // AlreadyListed only warns and leaves the choice valid. A blank main reports MainMissing
    // alone, even when the sub is blank too.
    const TCategorySelectionCheck check = CheckCategorySelection(c.main, c.sub, existing);
    EXPECT_EQ(check.Valid, c.valid) << c.main << "/" << c.sub;
    EXPECT_EQ(check.MainMissing, c.mainMissing) << c.main << "/" << c.sub;
    EXPECT_EQ(check.SubMissing, c.subMissing) << c.main << "/" << c.sub;
    EXPECT_EQ(check.AlreadyListed, c.listed) << c.main << "/" << c.sub;
  }
}

}  // namespace
}  // namespace tf::testing
