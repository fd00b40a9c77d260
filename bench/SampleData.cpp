/*
 * Builds deterministic sample data for the benchmarks: FillAccounts fills five accounts with
 * transactions drawn from a fixed-seed generator, so every run and every size gets the same rows.
 * LoadIntoGlobal puts that data into Global() with categories and balances recomputed, SampleFile
 * saves it once to a temporary file per size, and AddPatterns gives a root account ten import
 * patterns. The merchant and category tables are shared by index, so a row's description and
 * category always match.
 */
#include "SampleData.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/Global.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "store/DateTime.h"

namespace tf::bench {

// Indexed by the same `kind` as kCategories; index 4 is the one kind booked as income.
const char* const kMerchants[12] = {"POS PURCHASE WOOLWORTHS SANDTON",
                                    "DEBIT ORDER DISCOVERY HEALTH",
                                    "ATM WITHDRAWAL ABSA ROSEBANK",
                                    "INTERNET PMT TO J SMITH RENT",
                                    "SALARY ACME HOLDINGS (PTY) LTD",
                                    "POS PURCHASE ENGEN BRYANSTON",
                                    "MONTHLY ACCOUNT FEE",
                                    "PURCHASE TAKEALOT.COM",
                                    "DEBIT ORDER VODACOM CONTRACT",
                                    "POS PURCHASE PICK N PAY HYDE PARK",
                                    "INTEREST CREDIT",
                                    "PREPAID ELECTRICITY CITY POWER"};
const char* const kCategories[12] = {"Food - groceries",       "Personal - medical",
                                     "Other - miscellaneous",  "Home - rent",
                                     "Income - paycheck",      "Transportation - gas",
                                     "Other - bank charges",   "",
                                     "Utilities - cell phone", "Food - dining out",
                                     "Income - interest",      "Utilities - electric"};

void Set(TBone& row, int field, const std::string& text) {
  row.FieldAt(field)->SetValue(TVariant::String(text));
}

// The table's rows are reserved up front so that adding `transactions` rows does not grow the
// store on the way.
TAccount* NewCurrentAccount(TAccount& root, const std::string& name, int transactions) {
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  Set(*account, TAccount::fAccountName, name);
  Set(*account, TAccount::fAccountType, "Current Account");
  account->TransactionsTable()->Rows().Reserve(static_cast<std::size_t>(transactions));
  return account;
}

namespace {

const char* const kTypes[] = {"Current Account", "Credit Card", "Saving Account", "Home Loan",
                              "Vehicle Loan"};

// All 128 bits of two draws are printed as hex groups in braces, so each call consumes exactly two
// values of the generator.
std::string Guid(std::mt19937_64& random) {
  char buf[40];
  const auto a = random(), b = random();
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>(a >> 16) & 0xFFFF, static_cast<unsigned>(a) & 0xFFFF,
                static_cast<unsigned>(b >> 48),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
  return buf;
}

}  // namespace

void FillAccounts(TAccount& root, int transactions, int years) {
  // The fixed seed makes the accounts, amounts and identifiers the same on every run, which keeps
  // timings comparable.
  std::mt19937_64 random(20240105);
  const TDateTime start = EncodeDate(1995, 1, 1);
  for (int a = 0; a < 5; ++a) {
    TAccount* account = root.NewAccount();
    Set(*account, TAccount::fAccountID, Guid(random));
    Set(*account, TAccount::fAccountName, std::string("Account ") + char('A' + a));
    Set(*account, TAccount::fAccountType, kTypes[a]);
    TTransactions* table = account->TransactionsTable();
    // The rows are split as evenly as possible: 1,002 transactions give 201, 201, 200, 200, 200.
    const int count = transactions / 5 + (a < transactions % 5 ? 1 : 0);
    table->Rows().Reserve(static_cast<std::size_t>(count));
    std::int64_t balance = 0;
    // Rows of a day numbered from 0: the order the program sorts by, so a
    // sample reads as a file the program saved and a save sorts nothing.
    int sortOrder = 0;
    double previousDay = -1;
    for (int t = 0; t < count; ++t) {
      TTransactions* row = table->NewTransaction();
      // Dates are spread evenly over `years` years from the start: 2,000 rows over 10 years are
      // about 1.83 days apart, so some days hold no rows and, with more rows, days hold several.
      const TDateTime date = start + static_cast<double>(t) * (years * 365.25) / count;
      const std::size_t kind = random() % 12;
      // Only kind 4 is positive; every amount is under 2,500.00 in either direction.
      const std::int64_t cents =
          (kind == 4 ? 1 : -1) * static_cast<std::int64_t>(random() % 250000);
      balance += cents;
      Set(*row, TTransactions::fTransactionID, Guid(random));
      Set(*row, TTransactions::fDate, FormatDayMonthYear(date));
      const std::string description =
          std::string(kMerchants[kind]) + " " + std::to_string(random() % 100000);
      Set(*row, TTransactions::fDescription, description);
      Set(*row, TTransactions::fCategory, kCategories[kind]);
      row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{cents * 100}));
      row->FieldAt(TTransactions::fBalance)->SetValue(TVariant::Currency(TCurrency{balance * 100}));
      char raw[200];
      int y, m, d;
      DecodeDate(date, y, m, d);
      // The raw line is the date as yyyymmdd, then the description, amount and balance with two
      // decimals; the remainder goes through llabs so that -1234 cents prints as -12.34 rather
      // than -12.-34.
      std::snprintf(
          raw, sizeof raw, "%04d%02d%02d,%s,%lld.%02lld,%lld.%02lld", y, m, d, description.c_str(),
          static_cast<long long>(cents / 100), static_cast<long long>(std::llabs(cents % 100)),
          static_cast<long long>(balance / 100), static_cast<long long>(std::llabs(balance % 100)));
      Set(*row, TTransactions::fRawLineData, raw);
      row->FieldAt(TTransactions::fTransactionType)->SetValue(TVariant::Integer(kind == 4 ? 0 : 1));
      // DateOf drops the time of day, and previousDay starts at -1, so the first row and each new
      // day restart at 0, and further rows of the same day count up.
      sortOrder = DateOf(date) == previousDay ? sortOrder + 1 : 0;
      previousDay = DateOf(date);
      row->FieldAt(TTransactions::fSortOrder)->SetValue(TVariant::Integer(sortOrder));
    }
  }
}

// Global() is emptied first so no rows of an earlier size remain; categories and balances are
// rebuilt only after all rows exist.
void LoadIntoGlobal(int transactions, int years) {
  Global().Reset();
  FillAccounts(Global().Accounts, transactions, years);
  Global().Accounts.RebuildCategoryList();
  Global().Accounts.RecalculateBalances();
}

// Every pattern matches by containment and maps to the same category, so only how many rows match
// changes between statements.
void AddPatterns(TAccount& root) {
  const char* const matches[] = {"WOOLWORTHS", "ENGEN",      "SALARY",    "VODACOM",  "SHOP 1",
                                 "REF 99",     "CITY POWER", "DISCOVERY", "TAKEALOT", "PICK N PAY"};
  for (const char* match : matches) {
    TImportSettings* pattern = root.PatternTable()->NewPattern();
    pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String(match));
    pattern->SetMatchType(mtContains);
    pattern->FieldAt(TImportSettings::fCategoryName)
        ->SetValue(TVariant::String("Food - groceries"));
  }
}

std::string SampleFile(int transactions) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tallyfold-bench-" + std::to_string(transactions) + ".tfold"))
                               .string();
  // An existing file is reused without checking its contents, so rows changed in FillAccounts only
  // reach this file once the old one is deleted.
  if (!std::filesystem::exists(path)) {
    TAccount root;
    FillAccounts(root, transactions);
    root.SaveToFile(path, true);
  }
  return path;
}

}  // namespace tf::bench
