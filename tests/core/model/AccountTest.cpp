/*
 * Tests the account tree: running balances and their recalculation, totals and category sums,
 * account types, sorting, lookup by id, new ids, the three child tables, the global category list,
 * descriptions and pattern recognition. Each test builds accounts and rows under Root() with
 * AddAccount and AddTransaction from the fixtures. It then calls one method, usually on the root,
 * and reads fields back with MoneyOf or AsString. The category list lives in Global(), and after
 * ResetGlobalData both it and the root's rows are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ModelFixtures.h"
#include "app/Global.h"

namespace tf::testing {
namespace {

using AccountTest = ModelTest;

// Starting from 100: the first row gives 70, the deleted -1000 is passed over, and the last row
// gives 120. The deleted row keeps the 7 set by hand, and the account balance equals the last
// running balance.
TEST_F(AccountTest, RunningBalancesSkipDeletedRows) {
  TAccount* account = AddAccount(Root(), "{A}", "Cheque", "Current Account", 100);
  TTransactions* first = AddTransaction(*account, {"01 Jan 2024", -30});
  TTransactions* gone = AddTransaction(*account, {"02 Jan 2024", -1000});
  TTransactions* last = AddTransaction(*account, {"03 Jan 2024", 50});
  gone->Deleted = true;
  gone->FieldAt(TTransactions::fBalance)->SetValue(Money(7));
  Root().RecalculateBalances();
  EXPECT_EQ(MoneyOf(*first, TTransactions::fBalance), 70);
  EXPECT_EQ(MoneyOf(*last, TTransactions::fBalance), 120);
  EXPECT_EQ(MoneyOf(*gone, TTransactions::fBalance), 7);
  EXPECT_EQ(MoneyOf(*account, TAccount::fBalance), 120);
}

TEST_F(AccountTest, BalancesFollowEveryChangeAfterARecalculation) {
  // The root skips a recalculation when nothing changed since its last one;
  // each change a balance depends on must still reach the balances.
  struct TCase {
    // Names the case in SCOPED_TRACE output.
    const char* Name;
    // Change is applied between the two recalculations to the account and to its first and last
    // rows.
    std::function<void(TAccount&, TTransactions&, TTransactions&)> Change;
    // These are the expected account balance and the expected balance of the 3 January row.
    double Balance, LastRowBalance;
  };
  // Every case starts from 100 - 30 + 50 = 120. A first amount of -40 gives 110, and deleting the
  // first row gives 150. A 5 on 4 January lifts the account to 125 but leaves the 3 January row at
  // 120. A starting balance of 0 gives 20, and the 1 set by hand is replaced by 120.
  const TCase cases[] = {
      {"nothing", [](TAccount&, TTransactions&, TTransactions&) {}, 120, 120},
      {"an amount",
       [](TAccount&, TTransactions& first, TTransactions&) {
         first.FieldAt(TTransactions::fAmount)->SetValue(Money(-40));
       },
       110, 110},
      {"a deleted row",
       [](TAccount&, TTransactions& first, TTransactions&) { first.Deleted = true; }, 150, 150},
      {"a new row",
       [](TAccount& account, TTransactions&, TTransactions&) {
         AddTransaction(account, {"04 Jan 2024", 5, ttIncome, "", "", 0});
       },
       125, 120},
      {"the starting balance",
       [](TAccount& account, TTransactions&, TTransactions&) {
         account.FieldAt(TAccount::fStartingBalance)->SetValue(Money(0));
       },
       20, 20},
      {"a balance set by hand",
       [](TAccount&, TTransactions&, TTransactions& last) {
         last.FieldAt(TTransactions::fBalance)->SetValue(Money(1));
       },
       120, 120},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts each case from empty data, so no account or recalculation state carries over from the
    // previous case.
    ResetGlobalData();
    TAccount* account = AddAccount(Root(), "{A}", "Cheque", "Current Account", 100);
    TTransactions* first = AddTransaction(*account, {"01 Jan 2024", -30, ttExpense, "", "", 0});
    TTransactions* last = AddTransaction(*account, {"03 Jan 2024", 50, ttIncome, "", "", 0});
    // This first recalculation makes the second one a repeat, so the second only gives new
    // balances if the change was noticed.
    Root().RecalculateBalances();
    c.Change(*account, *first, *last);
    Root().RecalculateBalances();
    EXPECT_EQ(MoneyOf(*account, TAccount::fBalance), c.Balance);
    EXPECT_EQ(MoneyOf(*last, TTransactions::fBalance), c.LastRowBalance);
  }
}

TEST_F(AccountTest, BalancesOfEveryAccountAndExactCents) {
  // A deleted account still gets its balance, 5 + 1 = 6.
  TAccount* deleted = AddAccount(Root(), "{D}", "", "", 5);
  deleted->Deleted = true;
  AddTransaction(*deleted, {"", 1});
  TAccount* cents = AddAccount(Root(), "{C}", "", "", 0.3);
  // Seven steps of 0.1 on 0.3 must equal exactly one unit of currency, with no floating-point
  // remainder.
  for (int i = 0; i < 7; ++i) AddTransaction(*cents, {"", 0.1});
  TAccount* empty = AddAccount(Root(), "{E}", "", "", -2.5);
  Root().RecalculateBalances();
  EXPECT_EQ(deleted->FieldAt(TAccount::fBalance)->AsCurrency(), TCurrency::FromUnits(6));
  EXPECT_EQ(cents->FieldAt(TAccount::fBalance)->AsCurrency(), TCurrency::FromUnits(1));
  // An account with no rows keeps its starting balance.
  EXPECT_EQ(MoneyOf(*empty, TAccount::fBalance), -2.5);
}

// TotalAmount adds the amounts of rows that are not deleted and leaves out the starting balance,
// so account a gives -30 + 50 = 20. Root's 20.25 includes the 0.25 of deleted account b.
TEST_F(AccountTest, TotalAmount) {
  TAccount* a = AddAccount(Root(), "{A}", "", "", 100);
  AddTransaction(*a, {"", -30});
  AddTransaction(*a, {"", 50});
  AddTransaction(*a, {"", 999})->Deleted = true;
  TAccount* b = AddAccount(Root(), "{B}");
  b->Deleted = true;
  AddTransaction(*b, {"", 0.25});
  EXPECT_DOUBLE_EQ(a->TotalAmount(), 20);
  EXPECT_DOUBLE_EQ(Root().TotalAmount(), 20.25);
  EXPECT_EQ(AddAccount(Root(), "{C}")->TotalAmount(), 0);
}

TEST_F(AccountTest, SumCategoryAddsIncomeAndExpenseOfLiveAccounts) {
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"05 Jan 2024", 200, ttIncome, "Food"});
  AddTransaction(*a, {"06 Jan 2024", -50, ttExpense, "Food"});
  AddTransaction(*a, {"07 Jan 2024", -999, ttTransfer, "Food"});
  TAccount* b = AddAccount(Root(), "{B}");
  AddTransaction(*b, {"08 Jan 2024", -25, ttExpense, "Food - pets"});
  TAccount* gone = AddAccount(Root(), "{G}");
  gone->Deleted = true;
  AddTransaction(*gone, {"08 Jan 2024", -1000, ttExpense, "Food"});
  // Income 200 plus expense -50 gives 150; the transfer is not counted. With the main category
  // flag on, b's "Food - pets" also counts, giving 125. The deleted account never counts, and
  // February has no rows, so it gives 0.
  EXPECT_DOUBLE_EQ(a->SumCategory(2024, 1, 0, "Food", false), 150);
  EXPECT_DOUBLE_EQ(Root().SumCategory(2024, 1, 0, "Food", false), 150);
  EXPECT_DOUBLE_EQ(Root().SumCategory(2024, 1, 0, "Food", true), 125);
  EXPECT_DOUBLE_EQ(Root().SumCategory(2024, 2, 0, "Food", true), 0);
}

// The one-pass sums must give what one SumCategory call per selector gives,
// including categories without a sub part, the special selectors and a
// selector named twice.
TEST_F(AccountTest, AllCategorySumsAtOnceEqualOneCallPerSelector) {
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"05 Jan 2024", 200, ttIncome, "Salary"});
  AddTransaction(*a, {"06 Jan 2024", -50, ttExpense, "Food - groceries"});
  AddTransaction(*a, {"07 Jan 2024", -20, ttExpense, "Food"});
  AddTransaction(*a, {"08 Jan 2024", -7, ttExpense, ""});
  AddTransaction(*a, {"09 Jan 2024", -999, ttTransfer, "Food"});
  AddTransaction(*a, {"10 Feb 2024", -3, ttExpense, "Food - dining out"});
  AddTransaction(*a, {"11 Jan 2024", -1000, ttExpense, "Food"})->Deleted = true;
  TAccount* b = AddAccount(Root(), "{B}");
  AddTransaction(*b, {"12 Jan 2024", -25, ttExpense, "Food - pets"});
  // The selectors include a name given twice, both special selectors, a name no row has and the
  // empty string.
  const std::vector<std::string> selectors = {"Food",
                                              "Food - groceries",
                                              "Salary",
                                              "Food",
                                              kSelectAllCategories,
                                              kSelectUncategorised,
                                              "Nothing",
                                              ""};
  for (bool mainCategory : {false, true}) {
    for (int month : {0, 1}) {
      const std::vector<TMoneySum> sums =
          Root().SumCategoriesExact(month ? 2024 : 0, month, 0, selectors, mainCategory);
      ASSERT_EQ(sums.size(), selectors.size());
      for (std::size_t i = 0; i < selectors.size(); ++i)
        EXPECT_DOUBLE_EQ(sums[i].ToDouble(),
                         Root().SumCategory(month ? 2024 : 0, month, 0, selectors[i], mainCategory))
            << "selector " << i << ", month " << month << ", main " << mainCategory;
    }
  }
}

// The type text must match in case: "current account" falls to 5 like any unknown text. Of all the
// types here, only Current Account and Saving Account get an OFX type other than CREDITLINE.
TEST_F(AccountTest, AccountTypeIndexAndOfxType) {
  const struct {
    const char* Type;
    int Index;
    const char* Ofx;
  } cases[] = {
      {"Current Account", 0, "CHECKING"},   {"Credit Card", 1, "CREDITLINE"},
      {"Saving Account", 2, "SAVINGS"},     {"Home Loan", 3, "CREDITLINE"},
      {"Vehicle Loan", 4, "CREDITLINE"},    {"Other", 5, "CREDITLINE"},
      {"current account", 5, "CREDITLINE"}, {"", 5, "CREDITLINE"},
  };
  TAccount* account = AddAccount(Root(), "{A}");
  for (const auto& c : cases) {
    SetText(*account, TAccount::fAccountType, c.Type);
    EXPECT_EQ(account->AccountTypeIndex(), c.Index) << c.Type;
    EXPECT_EQ(account->OfxAccountType(), c.Ofx) << c.Type;
  }
}

TEST_F(AccountTest, SortsByTypeThenNameIgnoringCase) {
  const std::pair<const char*, const char*> accounts[] = {
      {"Vehicle Loan", "Car"},  {"current account", "b"},    {"Current Account", "A"},
      {"Credit Card", "Visa"},  {"Saving Account", "Rainy"}, {"Home Loan", "House"},
      {"Current Account", "C"},
  };
  for (const auto& [type, name] : accounts) AddAccount(Root(), "", name, type);
  Root().SortAccounts();
  std::string order;
  for (int i = 0; i < Root().RowCount(); ++i)
    order += Root().AccountAt(i)->FieldAt(TAccount::fAccountName)->AsString() + " ";
  // Accounts are ordered by type text, ignoring case, and then by name, ignoring case. So "current
  // account" groups with "Current Account", and A, b, C come out in that order.
  EXPECT_EQ(order, "Visa A b C House Rainy Car ");
  // Comparing an account with a transactions table gives 0.
  EXPECT_EQ(TAccount::CompareAccounts(Root().AccountAt(0), Root().TransactionsTable()), 0);
}

TEST_F(AccountTest, FindAccountAndItsName) {
  AddAccount(Root(), "{X}", "Deleted twin")->Deleted = true;
  AddAccount(Root(), "{X}", "Live twin");
  AddAccount(Root(), "{Y}", "Savings");
  // The first account with the id is used even though it is deleted, and "{y}" finds nothing, so
  // ids match with case.
  EXPECT_EQ(Root().AccountNameOf("{X}"), "Deleted twin");
  EXPECT_EQ(Root().AccountNameOf("{Y}"), "Savings");
  EXPECT_EQ(Root().AccountNameOf("{y}"), "");
  EXPECT_EQ(Root().AccountNameOf("{NONE}"), "");
  // FindAccount called on an account finds that account itself, but not its sibling with "{X}".
  EXPECT_EQ(Root().AccountAt(2)->FindAccount("{Y}"), Root().AccountAt(2));
  EXPECT_EQ(Root().AccountAt(2)->FindAccount("{X}"), nullptr);
}

TEST_F(AccountTest, IdentityAndCompactId) {
  TAccount* account = AddAccount(Root(), "{OLD}");
  account->AssignNewId();
  const std::string id = account->FieldAt(TAccount::fAccountID)->AsString();
  ASSERT_EQ(id.size(), 38u);
  EXPECT_EQ(id.front(), '{');
  // The 38-character id starts with a brace. CompactId keeps the five groups starting at positions
  // 1, 10, 15, 20 and 25 and drops the characters between them.
  EXPECT_EQ(account->CompactId(), id.substr(1, 8) + id.substr(10, 4) + id.substr(15, 4) +
                                      id.substr(20, 4) + id.substr(25, 12));
}

TEST_F(AccountTest, EveryAccountObjectOwnsItsThreeTables) {
  TAccount* row = Root().NewAccount();
  ASSERT_EQ(row->ChildCount(), 3);
  EXPECT_NE(row->TransactionsTable(), nullptr);
  EXPECT_NE(row->BudgetTable(), nullptr);
  EXPECT_NE(row->PatternTable(), nullptr);
}

TEST_F(AccountTest, AnAccountReadWithOneTableGetsAllThree) {
  TAccount source(nullptr, TBoneKind::List);
  TAccount* account = AddAccount(source, "{A}", "Cheque");
  AddTransaction(*account, {"05 Jan 2024", -5});
  account->Children().Delete(2);
  // Deleting index 2 before index 1 keeps the second index pointing at the intended child.
  account->Children().Delete(1);  // only the transactions table is left
  const std::string path =
      (std::filesystem::temp_directory_path() / "tallyfold_model_tables.tfold").string();
  source.SaveToFile(path, true);
  TAccount read(nullptr, TBoneKind::List);
  // Loading must add back the two tables that were missing from the file, while keeping the one
  // transaction.
  read.LoadFromFile(path, true);
  std::filesystem::remove(path);
  const TAccount* row = read.AccountAt(0);
  ASSERT_EQ(row->ChildCount(), 3);
  EXPECT_NE(row->TransactionsTable(), nullptr);
  EXPECT_NE(row->BudgetTable(), nullptr);
  EXPECT_NE(row->PatternTable(), nullptr);
  EXPECT_EQ(read.AccountAt(0)->TransactionsTable()->RowCount(), 1);
}

class CategoryListTest : public ModelTest {};

TEST_F(CategoryListTest, WithoutCustomListOrDataTheDefaultsExactly) {
  Root().RebuildCategoryList();
  TCategoryList defaults;
  defaults.LoadDefaultCategories();
  EXPECT_EQ(Global().Categories.Entries(), defaults.Entries());
  // With no custom list and no data, rebuilding gives exactly the 50 default categories.
  EXPECT_EQ(Global().Categories.Count(), 50u);
}

TEST_F(CategoryListTest, CustomListPlusEveryLiveCategoryInUse) {
  Global().Categories.Add("Stale");
  Root().ListFieldAt(TAccount::lfCustomCategories)->SetValue(TVariant::String("Home\r\nFood"));
  TAccount* a = AddAccount(Root(), "{A}");
  AddTransaction(*a, {"", 0, ttExpense, " Pets "});
  AddTransaction(*a, {"", 0, ttExpense, "   "});
  AddTransaction(*a, {"", 0, ttExpense, "food"});
  AddTransaction(*a, {"", 0, ttExpense, "Deleted row"})->Deleted = true;
  TAccount* gone = AddAccount(Root(), "{G}");
  gone->Deleted = true;
  AddTransaction(*gone, {"", 0, ttExpense, "Deleted account"});
  TImportSettings* pattern = Root().PatternTable()->NewPattern();
  SetText(*pattern, TImportSettings::fCategoryName, "Rent");
  TImportSettings* deadPattern = Root().PatternTable()->NewPattern();
  SetText(*deadPattern, TImportSettings::fCategoryName, "Dead pattern");
  deadPattern->Deleted = true;
  SetText(*Root().BudgetTable()->NewBudget(), TBudget::fCategoryName, "Savings");
  Root().RebuildCategoryList();
  // "Stale" is dropped by the rebuild. The list is the custom list plus the categories of live
  // rows, live patterns and budgets, in sorted order. " Pets " keeps its blanks, the all-blank
  // category is left out, and "food" merges into "Food". Deleted rows, accounts and patterns add
  // nothing.
  const std::vector<std::string> expected = {" Pets ", "Food", "Home", "Rent", "Savings"};
  EXPECT_EQ(Global().Categories.Entries(), expected);
}

TEST_F(CategoryListTest, AllDescriptionsOncePerTextIgnoringCase) {
  TAccount* a = AddAccount(Root(), "{A}");
  for (const char* text : {"Rent", "ATM", "rent", "atm cash"})
    AddTransaction(*a, {"", 0, 1, "", text});
  AddTransaction(*a, {"", 0, 1, "", "Gone"})->Deleted = true;
  TAccount* gone = AddAccount(Root(), "{G}");
  gone->Deleted = true;
  AddTransaction(*gone, {"", 0, 1, "", "Hidden"});
  // Each description appears once, ignoring case, with the first spelling kept. The list is sorted
  // ignoring case, each entry ends in CRLF, and rows of deleted rows or deleted accounts are left
  // out.
  EXPECT_EQ(Root().AllDescriptions(), "ATM\r\natm cash\r\nRent\r\n");
  ResetGlobalData();
  EXPECT_EQ(Root().AllDescriptions(), "");
}

TEST_F(AccountTest, ApplyRecognitionRunsTheRootPatternsOverEveryAccount) {
  TImportSettings* pattern = Root().PatternTable()->NewPattern();
  SetText(*pattern, TImportSettings::fMatchValue, "shop");
  SetText(*pattern, TImportSettings::fCategoryName, "Food");
  pattern->SetMatchType(mtContains);
  TAccount* a = AddAccount(Root(), "{A}");
  TTransactions* deletedRow = AddTransaction(*a, {"", 0, ttIncome, "", "SHOPRITE"});
  deletedRow->Deleted = true;
  TAccount* b = AddAccount(Root(), "{B}");
  b->Deleted = true;
  TTransactions* other = AddTransaction(*b, {"", 0, ttIncome, "", "the shop"});
  TTransactions* miss = AddTransaction(*b, {"", 0, ttIncome, "Old", "garage"});
  // The root's "shop" pattern matches "SHOPRITE" and "the shop" ignoring case, even on a deleted
  // row and in a deleted account. Matching rows get Food and come out as ttExpense, while "garage"
  // keeps "Old" and income.
  Root().ApplyRecognition();
  for (const TTransactions* row : {deletedRow, other}) {
    EXPECT_EQ(row->FieldAt(TTransactions::fCategory)->AsString(), "Food");
    EXPECT_EQ(row->GetTransactionType(), ttExpense);
  }
  EXPECT_EQ(miss->FieldAt(TTransactions::fCategory)->AsString(), "Old");
  EXPECT_EQ(miss->GetTransactionType(), ttIncome);
}

}  // namespace
}  // namespace tf::testing
