// chart NAME on a small data file: one case per chart, the account choice,
// and the mistakes a script can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CliFixture.h"
#include "base/CategoryList.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

// Cents is scaled by 100 in AddRows, so 10050 becomes raw 1005000 and the charts show it as 100.5.
// Rows default to expenses.
struct TRow {
  const char* Date;
  const char* Category;
  std::int64_t Cents;
  int Type = ttExpense;
};

// Each row is appended to the account's transaction table; the date is set as text.
void AddRows(TAccount& account, std::initializer_list<TRow> rows) {
  for (const TRow& r : rows) {
    TTransactions* t = account.TransactionsTable()->NewTransaction();
    t->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(r.Date));
    t->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(r.Category));
    t->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{r.Cents * 100}));
    t->SetTransactionType(r.Type);
  }
}

// Only id and name are set; --accounts is tested with both forms, "Card" and "{0A}".
TAccount& AddAccount(TAccount& root, const char* id, const char* name) {
  TAccount* account = root.NewAccount();
  account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String(id));
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  return *account;
}

struct ChartCommandTest : CliFixture {
  std::string data;

  // Data: Cheque has income 1000 in Feb and 1200 in Mar, and groceries of 100.5 in Feb and 300 in
  // Mar. It also has a 300 transfer in Feb and an uncategorised 25 in Mar. Card has dining of 40
  // in Feb and transport of 90 in Mar.
  void SetUp() override {
    CliFixture::SetUp();
    data = Path("data.tfold");
    TAccount root;
    TCategoryList categories;
    // Categories are "Main - sub" strings; the charts split them into main and sub, and a row with
    // no category shows as n/a.
    for (const char* entry :
         {"Food - dining out", "Food - groceries", "Income - paycheck", "Transport"})
      categories.Add(entry);
    root.ListFieldAt(TAccount::lfCategories)->SetValue(TVariant::String(categories.CommaText()));
    AddRows(AddAccount(root, "{0A}", "Cheque"),
            {{"05 Feb 2026", "Income - paycheck", 100000, ttIncome},
             {"06 Feb 2026", "Food - groceries", -10050},
             {"21 Feb 2026", "", -30000, ttTransfer},
             {"01 Mar 2026", "Income - paycheck", 120000, ttIncome},
             {"02 Mar 2026", "Food - groceries", -30000},
             {"05 Mar 2026", "", -2500}});
    AddRows(AddAccount(root, "{0B}", "Card"),
            {{"07 Feb 2026", "Food - dining out", -4000}, {"03 Mar 2026", "Transport", -9000}});
    root.SaveToFile(data, true);
  }

  TRun Chart(const std::string& arguments) {
    // --data goes last, after the test's own arguments.
    return Run("chart " + arguments + " --data " + Quoted(data));
  }
  // The output, expected to succeed.
  std::string Lines(const std::string& arguments) {
    const TRun run = Chart(arguments);
    EXPECT_EQ(run.Status, 0) << arguments << ": " << run.Err;
    return run.Out;
  }
};

TEST_F(ChartCommandTest, IncomeExpensesGivesThreeMonthsOfEachSeries) {
  // Worked: Feb expenses are 100.5 + 40 = 140.5; Mar expenses are 300 + 25 + 90 = 415. The
  // transfer is its own series. Jan is 0 because three months end at --month.
  EXPECT_EQ(Lines("income-expenses --month 'Mar 2026'"),
            "Income\tJan 2026\t0\nIncome\tFeb 2026\t1000\nIncome\tMar 2026\t1200\n"
            "Transfers\tJan 2026\t0\nTransfers\tFeb 2026\t300\nTransfers\tMar 2026\t0\n"
            "Expenses\tJan 2026\t0\nExpenses\tFeb 2026\t140.5\nExpenses\tMar 2026\t415\n");
}

TEST_F(ChartCommandTest, AccountsChooseWhatCounts) {
  EXPECT_EQ(Lines("income-expenses --month 'Mar 2026' --accounts Card"),
            "Income\tJan 2026\t0\nIncome\tFeb 2026\t0\nIncome\tMar 2026\t0\n"
            "Transfers\tJan 2026\t0\nTransfers\tFeb 2026\t0\nTransfers\tMar 2026\t0\n"
            "Expenses\tJan 2026\t0\nExpenses\tFeb 2026\t40\nExpenses\tMar 2026\t90\n");
  // Naming both accounts, one by name and one by id, equals the default of all accounts.
  EXPECT_EQ(Lines("income-expenses-pie --accounts 'Card,{0A}'"), Lines("income-expenses-pie"));
}

TEST_F(ChartCommandTest, PieAndItsBreakdowns) {
  // Over all months: income 1000 + 1200 = 2200, and expense 140.5 + 415 = 555.5.
  EXPECT_EQ(Lines("income-expenses-pie"),
            "Income vs Expense (Pie)\tIncome\t2200\nIncome vs Expense (Pie)\tExpense\t555.5\n");
  // All of Feb's expenses are Food; the uncategorised row falls in March.
  EXPECT_EQ(Lines("income-expenses-pie --month 'Feb 2026' --side Expenses"),
            "Income vs Expense (Pie - Main Cats)\tFood\t140.5\n");
  EXPECT_EQ(Lines("income-expenses-pie --side Expenses --main Food"),
            "Income vs Expense (Pie - Main Cats)\tdining out\t40\n"
            "Income vs Expense (Pie - Main Cats)\tgroceries\t400.5\n");
  // --main n/a selects the rows without a category, which is only the 25 on 5 Mar.
  EXPECT_EQ(Lines("income-expenses-pie --side Expenses --main n/a"),
            "Income vs Expense (Pie - Main Cats)\tn/a\t25\n");
}

TEST_F(ChartCommandTest, SpendingByCategoryAndSubCategory) {
  EXPECT_EQ(Lines("spending --month 'Mar 2026'"),
            "Category\tFood\t300\nCategory\tTransport\t90\nCategory\tn/a\t25\n");
  // Without --month every month counts: Food is 100.5 + 40 + 300 = 440.5.
  EXPECT_EQ(Lines("spending"),
            "Category\tFood\t440.5\nCategory\tTransport\t90\nCategory\tn/a\t25\n");
  EXPECT_EQ(Lines("spending --month 'Mar 2026' --main Food"), "Subcategory\tgroceries\t300\n");
}

TEST_F(ChartCommandTest, TrendsWithAndWithoutTheIceberg) {
  // Without --iceberg expenses are negative; months with no rows (Jan) are left out, and a year
  // with no rows gives empty output.
  EXPECT_EQ(Lines("trends --year 2026"),
            "Income\tFeb\t1000\nIncome\tMar\t1200\nExpenses\tFeb\t-140.5\nExpenses\tMar\t-415\n"
            "Transfers\tFeb\t300\nTransfers\tMar\t0\n");
  EXPECT_NE(Lines("trends --year 2026 --iceberg").find("Expenses\tMar\t415\n"), std::string::npos);
  EXPECT_EQ(Lines("trends --year 2030"), "");
}

TEST_F(ChartCommandTest, CompareStopsAtTodayInTodaysMonth) {
  const std::string out = Lines("compare --month 'Mar 2026' --today '05 Mar 2026'");
  // Today is 5 Mar, so each March series stops at day 5, while each February series runs its full
  // 28 days: 28 + 28 + 5 + 5 lines.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 28 + 28 + 5 + 5);
  EXPECT_NE(out.find("Expenses for Feb\t28\t140.5\n"), std::string::npos);
  // Running totals: Mar expenses reach 300 on the 2nd, 390 with the 90 on the 3rd and 415 with the
  // 25 on the 5th.
  EXPECT_NE(out.find("Expenses for Mar\t03\t390\nExpenses for Mar\t04\t390\n"
                     "Expenses for Mar\t05\t415\nIncome for Mar\t01\t1200\n"),
            std::string::npos);
  const std::string february = Lines("compare --month 'Feb 2026' --today '05 Mar 2026'");
  // February is not today's month, so both months run whole: two series of January's 31 days and
  // two of February's 28.
  EXPECT_EQ(std::count(february.begin(), february.end(), '\n'), 31 + 31 + 28 + 28);
}

// A mistake in the command line ends with status 2; an account the file does
// not hold with 1, as in every other command.
TEST_F(ChartCommandTest, MistakesEndWithAClearMessageAndTheirStatus) {
  const struct {
    const char* Arguments;
    int Status;
    const char* Message;
  } cases[] = {
      {"pie-chart", 2, "unknown chart \"pie-chart\""},
      {"income-expenses --month March", 2, "must be a month like Mar 2026"},
      {"income-expenses", 2, "--month"},
      {"income-expenses-pie --side Both", 2, "must be Income or Expenses"},
      {"income-expenses-pie --main Food", 2, "needs \"--side Income\""},
      {"spending --accounts Nobody", 1, "Nobody"},
      {"trends --year soon", 2, "--year"},
      {"trends --year 99999", 2, "\"--year\" must be a year like 2026, not \"99999\""},
      {"trends --year 2026 --colour red", 2, "--colour"},
      {"compare --month 'Mar 2026' --today tomorrow", 2, "--today"},
      {"trends --year 2026 --format xml", 2, "\"--format\" must be tsv, csv or json, not \"xml\""},
  };
  // Each mistake must leave stdout empty and name its cause on stderr.
  for (const auto& [arguments, status, message] : cases) {
    const TRun run = Chart(arguments);
    EXPECT_EQ(run.Status, status) << arguments;
    EXPECT_NE(run.Err.find(message), std::string::npos) << arguments << ": " << run.Err;
    EXPECT_EQ(run.Out, "") << arguments;
  }
}

// The same figures in every form: TSV stays the default, CSV has a heading
// and the chart's title on each line, JSON holds the series with numbers.
TEST_F(ChartCommandTest, FormatsGiveTheSameFigures) {
  const std::string chart = "spending --month 'Feb 2026' --main Food";
  EXPECT_EQ(Lines(chart), Lines(chart + " --format tsv"));
  // February's Food rows: dining out 40 and groceries 100.5.
  EXPECT_EQ(Lines(chart), "Subcategory\tdining out\t40\nSubcategory\tgroceries\t100.5\n");
  const std::string csv = Lines(chart + " --format csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "Chart,Series,Label,Value");
  EXPECT_NE(csv.find(",Subcategory,dining out,40\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",Subcategory,groceries,100.5\n"), std::string::npos) << csv;
  // One heading line plus the two rows.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  // --format is given before the chart name here, so options are accepted in either place.
  const std::string json = Lines("--format json " + chart);
  EXPECT_NE(json.find("\"series\": ["), std::string::npos) << json;
  EXPECT_NE(json.find("{\"label\": \"groceries\", \"value\": 100.5}"), std::string::npos) << json;
}

TEST_F(ChartCommandTest, HelpListsTheCharts) {
  // --help runs without --data.
  const TRun run = Run("chart --help");
  EXPECT_EQ(run.Status, 0);
  // The trailing space keeps "income-expenses" from matching inside "income-expenses-pie".
  for (const char* name :
       {"income-expenses ", "income-expenses-pie", "spending", "trends", "compare"})
    EXPECT_NE(run.Out.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace tf::testing
