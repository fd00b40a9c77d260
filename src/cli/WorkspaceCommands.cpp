// transactions, balance, categories and recognise: what the transactions
// page shows of an account, its running balance on a day, the category list,
// and its recognition run, for scripts.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "app/Global.h"
#include "base/AmountFormat.h"
#include "import/BankBalance.h"
#include "model/BalanceRange.h"
#include "model/Transactions.h"
#include "workspace/AccountLookup.h"
#include "workspace/RecognitionRun.h"
#include "workspace/TransactionQuery.h"

namespace tf::cli {
namespace {

// The usage shown for transactions; the other usages below follow the same pattern.
const std::string kTransactionsUsage =
    std::string("usage: tallyfold-cli transactions ") + kDataOptionsUsage +
    " [--from \"DD MMM YYYY\"] [--to \"DD MMM YYYY\"] [--filter TEXT] ACCOUNT\n";
const std::string kBalanceUsage = std::string("usage: tallyfold-cli balance ") + kDataOptionsUsage +
                                  " [--on \"DD MMM YYYY\"] ACCOUNT\n";
const std::string kCategoriesUsage =
    std::string("usage: tallyfold-cli categories ") + kDataOptionsUsage + "\n";
const std::string kRecogniseUsage =
    std::string("usage: tallyfold-cli recognise ") + kDataOptionsUsage + "\n";

// transactions' options as typed.
struct TTransactionsLine {
  // Optionals, so an option that was not given leaves the matching query field unset rather than
  // empty.
  std::optional<std::string> From, To, Filter;
  std::vector<std::string> Accounts;
};

TTransactionQuery QueryOf(const TTransactionsLine& line) {
  TTransactionQuery query;
  if (line.Filter) query.FilterBoxText = *line.Filter;
  if (line.From) query.From = DayValue("--from", *line.From);
  if (line.To) query.To = DayValue("--to", *line.To);
  // The order check happens only when both ends are given; an open-ended range is always accepted.
  if (query.From && query.To && *query.To < *query.From)
    throw ECliValue("\"--to\" lies before \"--from\"");
  return query;
}

// Date, type, description, category, amount and running balance, as the
// transactions grid shows them.
void PrintTransaction(const TTransactions& row, TGlobal& global) {
  // Each cell is taken from the row's fields by index. The amount is formatted through the global
  // format, and the balance goes through BalanceText with the global number format.
  std::cout << TabLine({row.FieldAt(TTransactions::fDate)->AsString(), row.TransactionTypeName(),
                        row.FieldAt(TTransactions::fDescription)->AsString(),
                        row.FieldAt(TTransactions::fCategory)->AsString(),
                        global.FormatAmount(row.FieldAt(TTransactions::fAmount)->AsCurrency()),
                        BalanceText(*row.FieldAt(TTransactions::fBalance), global.NumberFormat())});
}

void ListTransactions(const TTransactionsLine& line, const TDataOptions& data) {
  // The account name and the query are checked before OpenDataFile, so a bad command line fails
  // without reading the data file.
  const std::string& name = OnlyOne(line.Accounts, "name one account");
  const TTransactionQuery query = QueryOf(line);
  OpenDataFile(data);
  TGlobal& global = Global();
  const TAccount& account = FindAccountByNameOrId(global.Accounts, name);
  // Rows are printed in the order QueryTransactions returns them.
  for (const TTransactions* row : QueryTransactions(account, query)) PrintTransaction(*row, global);
}

// balance's options as typed.
struct TBalanceLine {
  std::optional<std::string> On;
  std::vector<std::string> Accounts;
};

// The running balance at the end of the day (today without --on), as a
// plain number for scripts that reconcile with the bank.
void PrintBalance(const TBalanceLine& line, const TDataOptions& data) {
  const std::string& name = OnlyOne(line.Accounts, "name one account");
  // Without --on the day is Today(); with it, the text is checked before the file opens.
  const TDateTime day = line.On ? DayValue("--on", *line.On) : Today();
  OpenDataFile(data);
  const TAccount& account = FindAccountByNameOrId(Global().Accounts, name);
  // The raw balance is printed through PlainTotalText rather than the currency format used by
  // transactions.
  std::cout << PlainTotalText(BalanceOn(account, day).Raw()) << '\n';
}

void Recognise(const TDataOptions& data) {
  // Opened through the writing path, unlike the read-only commands in this file, because the run
  // ends in a save.
  OpenDataFileForWriting(data, "recognise");
  TGlobal& global = Global();
  const int changed = ApplyRecognitionCounted(global.Accounts);
  // Balances are recomputed after recognition and before saving, so the saved file carries
  // balances from the updated transactions.
  global.Accounts.RecalculateBalances();
  SaveDataFile("No category was changed");
  // Singular only for exactly one: 0 and 2 both print "transactions".
  std::cout << changed << (changed == 1 ? " transaction" : " transactions")
            << " got a new category\n";
}

}  // namespace

void AddTransactionsCommand(TCommandLine& line) {
  // The callback and the option bindings share this struct through the pointer, so it lives as
  // long as the callback does.
  const auto typed = std::make_shared<TTransactionsLine>();
  CLI::App& transactions = line.AddCommand("transactions", {kTransactionsUsage}, [typed, &line] {
    ListTransactions(*typed, line.Data());
  });
  transactions.add_option("--from", typed->From);
  transactions.add_option("--to", typed->To);
  transactions.add_option("--filter", typed->Filter);
  transactions.add_option("ACCOUNT", typed->Accounts);
}

void AddBalanceCommand(TCommandLine& line) {
  const auto typed = std::make_shared<TBalanceLine>();
  CLI::App& balance = line.AddCommand("balance", {kBalanceUsage},
                                      [typed, &line] { PrintBalance(*typed, line.Data()); });
  balance.add_option("--on", typed->On);
  balance.add_option("ACCOUNT", typed->Accounts);
}

void AddCategoriesCommand(TCommandLine& line) {
  // categories has no options of its own, so the callback captures only line.
  line.AddCommand("categories", {kCategoriesUsage}, [&line] {
    OpenDataFile(line.Data());
    // Each category is written through TabLine as a line with a single field.
    for (const std::string& entry : Global().Categories.Entries()) std::cout << TabLine({entry});
  });
}

void AddRecogniseCommand(TCommandLine& line) {
  line.AddCommand("recognise", {kRecogniseUsage}, [&line] { Recognise(line.Data()); });
}

}  // namespace tf::cli
