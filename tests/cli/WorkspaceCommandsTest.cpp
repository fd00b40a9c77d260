// transactions, categories and recognise on a small data file written
// through the store.
#include <gtest/gtest.h>

#include <sstream>

#include "CliFixture.h"
#include "base/CategoryList.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

// The start is in whole units, while row amounts are in hundredths. A start of 100 opens Cheque at
// 100.00, so the +250000 salary row brings it to 2,600.00 in the listing test.
TAccount* AddAccount(TAccount& root, const char* id, const char* name, std::int64_t start) {
  TAccount* account = NamedAccount(root, id, name);
  account->FieldAt(TAccount::fStartingBalance)
      ->SetValue(TVariant::Currency(TCurrency::FromUnits(start)));
  return account;
}

// Appends a rule to the root's pattern table: the text to match, how it is compared, and the
// category that recognise gives a matching row.
void AddPattern(TAccount& root, const char* match, int matchType, const char* category) {
  TImportSettings* pattern = root.PatternTable()->NewPattern();
  pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String(match));
  pattern->SetMatchType(matchType);
  pattern->FieldAt(TImportSettings::fCategoryName)->SetValue(TVariant::String(category));
}

// Two accounts; the balances stored in the file are stale (all 0), the
// commands recompute them. The rows are in stored order, not date order.
void FillData(TAccount& root) {
  TCategoryList categories(false);  // as typed, to be sorted when read
  // The last entry differs from the second only in case. The categories test expects three lines,
  // so it does not survive as a fourth category.
  for (const char* entry : {"Salary", "Food - groceries", "Car - fuel, oil", "food - GROCERIES"})
    categories.Add(entry);
  // The list is stored as comma text, so "Car - fuel, oil", which holds a comma itself, must come
  // back as one entry.
  root.ListFieldAt(TAccount::lfCategories)->SetValue(TVariant::String(categories.CommaText()));
  // A true sixth field marks the deleted "Gone" row, which neither the listing nor the balance
  // counts. The tab inside "SHOPRITE\tSANDTON" is listed as a space, so the output's columns stay
  // intact. The last two rows stay after 02 Apr in stored order, and the last one has no readable
  // date.
  AddTransactionRows(*AddAccount(root, "{0A}", "Cheque", 100),
                     {{"02 Mar 2024", "Pay", "Salary", 250000, ttIncome},
                      {"05 Mar 2024", "SHOPRITE\tSANDTON", "", -4525, ttExpense},
                      {"09 Mar 2024", "Gone", "", -100, ttExpense, true},
                      {"20 Mar 2024", "Fuel 100", "Car - fuel, oil", -11000, ttExpense},
                      {"02 Apr 2024", "Shoprite", "", -100000, ttExpense},
                      {"01 Mar 2024", "Late entry", "", -50, ttTransfer},
                      {"not a date", "Broken", "", -100, ttDeposit}});
  // Savings opens at 0, so its one row of -2000 lists as -20.00 with a running balance of -20.00.
  AddTransactionRows(*AddAccount(root, "{0B}", "Savings", 0),
                     {{"01 Mar 2024", "shoprite online", "", -2000, ttExpense}});
  // "shoprite" has to match the three shop rows whatever their case. "Fuel 100" starts with "fuel"
  // but already has a category, so recognise does not count it.
  AddPattern(root, "shoprite", mtContains, "Food - groceries");
  AddPattern(root, "fuel", mtStartsWith, "Car - fuel, oil");
}

struct WorkspaceCommandsTest : CliFixture {
  // Every test starts from the same file: the data is built in memory and written once through the
  // store before any command runs.
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    FillData(root);
    SaveData(root);
  }

  // The descriptions (third column) of a transactions listing.
  std::vector<std::string> Descriptions(const std::string& options) {
    const TRun run = Run("transactions " + DataArg() + options);
    EXPECT_EQ(run.Status, 0) << options << ": " << run.Err;
    std::vector<std::string> descriptions;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string field;
      // Three reads leave the third tab-separated field, the description, in field. A line with
      // fewer fields keeps the last field read.
      for (int i = 0; i < 3; ++i) std::getline(fields, field, '\t');
      descriptions.push_back(field);
    }
    return descriptions;
  }
};

TEST_F(WorkspaceCommandsTest, TransactionsListsTheLiveRowsWithRunningBalances) {
  // Rows come in stored order, with a running balance from the opening 100: 2,600.00, 2,554.75,
  // 2,444.75, 1,444.75. The 01 Mar row's -0.50 and the undated row's -1.00 then give 1,443.25. The
  // deposit keeps its stored negative amount.
  const TRun run = Run("transactions " + DataArg() + "Cheque");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "02 Mar 2024\tIncome\tPay\tSalary\t2,500.00\t2,600.00\n"
            "05 Mar 2024\tExpense\tSHOPRITE SANDTON\t\t-45.25\t2,554.75\n"
            "20 Mar 2024\tExpense\tFuel 100\tCar - fuel, oil\t-110.00\t2,444.75\n"
            "02 Apr 2024\tExpense\tShoprite\t\t-1,000.00\t1,444.75\n"
            "01 Mar 2024\tTransfer\tLate entry\t\t-0.50\t1,444.25\n"
            "not a date\tDeposit\tBroken\t\t-1.00\t1,443.25\n");
  // An account can also be named by its id.
  EXPECT_EQ(Run("transactions " + DataArg() + "'{0B}'").Out,
            "01 Mar 2024\tExpense\tshoprite online\t\t-20.00\t-20.00\n");
}

TEST_F(WorkspaceCommandsTest, DatesAndFilterNarrowTheListing) {
  using TNames = std::vector<std::string>;
  // Date bounds include the named day and drop the undated "Broken" row. "n/a" picks exactly the
  // rows with no category here, and when two options are given a row must match both.
  const std::pair<const char*, TNames> cases[] = {
      {"--from '05 Mar 2024'", {"SHOPRITE SANDTON", "Fuel 100", "Shoprite"}},
      {"--to '05 Mar 2024'", {"Pay", "SHOPRITE SANDTON", "Late entry"}},
      {"--from '02 Mar 2024' --to '20 Mar 2024'", {"Pay", "SHOPRITE SANDTON", "Fuel 100"}},
      {"--from '21 Mar 2024' --to '21 Mar 2024'", {}},
      {"--from '5 mar 2024' --to '20 MAR 2024'", {"SHOPRITE SANDTON", "Fuel 100"}},  // as typed
      {"--filter shoprite", {"SHOPRITE SANDTON", "Shoprite"}},
      {"--filter ' FUEL, '", {"Fuel 100"}},  // category text, trimmed
      {"--filter n/a", {"SHOPRITE SANDTON", "Shoprite", "Late entry", "Broken"}},
      {"--filter 100", {"Fuel 100"}},              // in the text, and -110 is near 100
      {"--filter '01 Mar 2024'", {"Late entry"}},  // a day
      {"--filter shoprite --to '31 Mar 2024'", {"SHOPRITE SANDTON"}},
  };
  // The options go before the account name.
  for (const auto& [options, names] : cases)
    EXPECT_EQ(Descriptions(std::string(options) + " Cheque"), names) << options;
}

TEST_F(WorkspaceCommandsTest, TransactionsRefusesWhatItCannotList) {
  // Status 1 means the file lacks the account. Status 2 means a malformed command line: an
  // impossible or wrongly written date, a reversed range, no account or two accounts, or an
  // unknown or repeated option.
  const struct {
    std::string Args;
    int Status;
    const char* Message;
  } cases[] = {
      {"Current", 1, "The data file has no account \"Current\"."},
      {"--from '31 Feb 2024' Cheque", 2, "\"--from\" must be a date like 01 Jan 2024"},
      {"--to 2024-03-01 Cheque", 2, "\"--to\" must be a date like"},
      {"--from '02 Mar 2024' --to '01 Mar 2024' Cheque", 2, "\"--to\" lies before \"--from\""},
      {"", 2, "usage: tallyfold-cli transactions"},
      {"Cheque Savings", 2, "name one account"},
      {"--colour red Cheque", 2, "unknown option \"--colour\""},
      {"--filter a --filter b Cheque", 2, "\"--filter\" is given twice"},
  };
  for (const auto& c : cases) {
    const TRun run = Run("transactions " + DataArg() + c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args;
    // No partial listing is printed on any refusal.
    EXPECT_EQ(run.Out, "") << c.Args;
    // The message is matched as a substring, so only its key phrase is fixed.
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Args << "\n" << run.Err;
  }
}

TEST_F(WorkspaceCommandsTest, BalanceIsTheRunningBalanceAtTheEndOfTheDay) {
  // Opening 100, the undated row (-1) first, the deleted row never.
  const std::pair<const char*, const char*> cases[] = {{"29 Feb 2024", "99"},
                                                       {"05 Mar 2024", "2553.25"},
                                                       {"31 Mar 2024", "2443.25"},
                                                       {"02 Apr 2024", "1443.25"}};
  // Worked from the opening 100: the undated -1 gives 99 before any day. By 05 Mar, adding 2,500,
  // -45.25 and the 01 Mar -0.50 gives 2553.25. The 20 Mar -110 gives 2443.25, and the 02 Apr
  // -1,000 gives 1443.25. The figure is plain decimal, without the listing's thousands separator.
  for (const auto& [day, balance] : cases) {
    const TRun run = Run("balance --data " + Quoted(Data()) + " Cheque --on " + Quoted(day));
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, std::string(balance) + "\n") << day;
  }
  // An impossible date is a usage error (2); an unknown account is a data error (1).
  EXPECT_EQ(Run("balance --data " + Quoted(Data()) + " Cheque --on '31 Feb 2024'").Status, 2);
  EXPECT_EQ(Run("balance --data " + Quoted(Data()) + " Visa").Status, 1);
}

TEST_F(WorkspaceCommandsTest, CategoriesPrintsTheFileListSortedOrTheDefaults) {
  const TRun run = Run("categories " + DataArg());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "Car - fuel, oil\nFood - groceries\nSalary\n");

  // A file holding only one new account and no category list falls back to the built-in defaults.
  TAccount bare;
  bare.NewAccount();
  bare.SaveToFile(Path("bare.tfold"), true);
  const TRun defaults = Run("categories --data " + Quoted(Path("bare.tfold")));
  ASSERT_EQ(defaults.Status, 0) << defaults.Err;
  TCategoryList list;
  list.LoadDefaultCategories();
  std::string lines;
  for (const std::string& entry : list.Entries()) lines += entry + "\n";
  EXPECT_EQ(defaults.Out, lines);
  // Checking the count keeps the comparison above from passing when both listings are empty.
  EXPECT_EQ(list.Count(), 50u);
  // Categories takes no account name, so an extra argument is a usage error.
  EXPECT_EQ(Run("categories " + DataArg() + "extra").Status, 2);
}

TEST_F(WorkspaceCommandsTest, RecogniseCountsTheNewCategoriesAndSaves) {
  const TRun run = Run("recognise " + DataArg());
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Both Shoprite rows of Cheque and the Savings one; "Fuel 100" had its category.
  EXPECT_EQ(run.Out, "3 transactions got a new category\n");
  TAccount back;
  back.LoadFromFile(Data(), true);
  const TTransactions* cheque = back.AccountAt(0)->TransactionsTable();
  // Indices follow stored order: 1 is "SHOPRITE\tSANDTON" and 4 is "Shoprite".
  for (int i : {1, 4})
    EXPECT_EQ(cheque->TransactionAt(i)->FieldAt(TTransactions::fCategory)->AsString(),
              "Food - groceries");
  EXPECT_EQ(back.AccountAt(1)
                ->TransactionsTable()
                ->TransactionAt(0)
                ->FieldAt(TTransactions::fCategory)
                ->AsString(),
            "Food - groceries");
  // The saved balances are the recomputed ones, not the stale zeros.
  EXPECT_EQ(cheque->TransactionAt(6)->FieldAt(TTransactions::fBalance)->AsString(), "1443.25");
  // The account's saved balance equals that of its last stored row, the undated "Broken" at index
  // 6.
  EXPECT_EQ(back.AccountAt(0)->FieldAt(TAccount::fBalance)->AsString(), "1443.25");

  // A second run finds every matching row already categorised, so it counts and changes nothing.
  const TRun again = Run("recognise " + DataArg());
  ASSERT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(again.Out, "0 transactions got a new category\n");
}

TEST_F(WorkspaceCommandsTest, RecogniseWritesNothingWhenTheFileDoesNotOpen) {
  // A file that does not load must give status 1, name the file in the error and keep its bytes.
  // An absent file must not be created.
  WriteFileAtomically(Path("damaged.tfold"), "not a data file");
  const TRun damaged = Run("recognise --data " + Quoted(Path("damaged.tfold")));
  EXPECT_EQ(damaged.Status, 1);
  EXPECT_NE(damaged.Err.find("damaged.tfold"), std::string::npos) << damaged.Err;
  EXPECT_EQ(ReadWholeFile(Path("damaged.tfold")), "not a data file");
  const TRun absent = Run("recognise --data " + Quoted(Path("absent.tfold")));
  EXPECT_EQ(absent.Status, 1);
  EXPECT_FALSE(fs::exists(Path("absent.tfold")));
}

}  // namespace
}  // namespace tf::testing
