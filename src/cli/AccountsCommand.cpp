// accounts: every live account of the data file with its type and balance,
// one per line separated by tabs, the smallest check that a file opens.
#include <iostream>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "app/Global.h"
#include "model/BalanceRange.h"

namespace tf::cli {
namespace {

const std::string kAccountsUsage =
    std::string("usage: tallyfold-cli accounts ") + kDataOptionsUsage + "\n";

void PrintAccounts(std::ostream& out) {
  TGlobal& global = Global();
  const TAccount& root = global.Accounts;
  for (int i = 0; i < root.RowCount(); ++i) {
    const TAccount* account = root.AccountAt(i);
    if (account == nullptr || account->Deleted) continue;
    out << TabLine({account->FieldAt(TAccount::fAccountName)->AsString(),
                    account->FieldAt(TAccount::fAccountType)->AsString(),
                    BalanceText(*account->FieldAt(TAccount::fBalance), global.NumberFormat())});
  }
}

}  // namespace

void AddAccountsCommand(TCommandLine& line) {
  line.AddCommand("accounts", {kAccountsUsage}, [&line] {
    OpenDataFile(line.Data());
    PrintAccounts(std::cout);
  });
}

}  // namespace tf::cli
