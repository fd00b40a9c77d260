// tallyfold-cli: the command-line front end for scripting and checking. A thin
// layer over the core; each command lives in its own unit and declares its
// options on the command line, which CLI11 reads.
#include <algorithm>
#include <cstring>
#include <string>

#include "CliCommand.h"
#include "CommandLine.h"
#include "app/Global.h"

namespace {

// Add registers the command on the command line; Usage and Summary are read only by Help.
struct TCommandEntry {
  void (*Add)(tf::cli::TCommandLine&);
  const char* Usage;
  const char* Summary;
};

// The commands in the order the help lists them.
constexpr TCommandEntry kCommands[] = {
    {tf::cli::AddAccountsCommand, "accounts", "the accounts and their balances"},
    {tf::cli::AddBackupCommand, "backup OUT.tfold|OUT.ofx",
     "a copy of the data file, or one OFX statement per account beside OUT"},
    {tf::cli::AddBalanceCommand, "balance ACCOUNT [--on DATE]",
     "the account's running balance at the end of a day (\"DD MMM YYYY\", today without)"},
    {tf::cli::AddBudgetCommand, "budget --month \"MMM YYYY\" OUT",
     "one month's budget as HTML, CSV or PDF (by OUT's extension)"},
    {tf::cli::AddCategoriesCommand, "categories", "the category list, one per line"},
    {tf::cli::AddChartCommand, "chart NAME [--accounts A,B]",
     "the series a chart of the reports page draws; --format tsv|csv|json (chart --help)"},
    {tf::cli::AddDecryptCommand, "decrypt", "write an encrypted data file plain again"},
    {tf::cli::AddDumpCommand, "dump FILE", "print the whole data file as JSON"},
    {tf::cli::AddEncryptCommand, "encrypt [--new-recovery-key]",
     "encrypt the data file with its password (a lost password means lost data)"},
    {tf::cli::AddImportCommand, "import --format N --account A FILE",
     "import a bank statement into account A (name or ID); N is 1 to 7, 9 (qif) or auto; "
     "--keep-zero; --set-opening-balance; --no-transfers; --profile P (a saved CSV mapping) in "
     "place of --format; QIF: --all-accounts, --qif-account NAME, --date-order mdy|dmy|ymd"},
    {tf::cli::AddInvestCommand, "invest --deposit D|--value V",
     "value at maturity, or the deposit for it; --rate R --months N [--monthly]"},
    {tf::cli::AddLoanCommand, "loan --amount A --rate R --months N",
     "repayment, total, interest; --start \"DD MMM YYYY\" [OUT] (schedule, HTML or PDF)"},
    {tf::cli::AddParseCommand, "parse --format N FILE",
     "the rows a statement parser reads (N 1 to 7, 9 (qif) or auto), no data file touched"},
    {tf::cli::AddProfileCommand, "profile add|delete NAME",
     "save or delete a CSV column mapping for import --profile"},
    {tf::cli::AddProfilesCommand, "profiles", "the saved CSV profiles, one per line"},
    {tf::cli::AddRecogniseCommand, "recognise",
     "run the recognition patterns over every transaction, then save"},
    {tf::cli::AddReportCommand, "report finyear|monthly",
     "finyear --from --to OUT: the year's report as HTML or PDF; monthly: category totals per "
     "month"},
    {tf::cli::AddResaveCommand, "resave IN OUT", "read IN and write it to OUT through the store"},
    {tf::cli::AddTransactionsCommand, "transactions ACCOUNT",
     "an account's transactions; --from, --to \"DD MMM YYYY\", --filter TEXT"},
};

// Usage text, padded out so that every summary starts in the same column.
std::string Help() {
  std::string help =
      "usage: tallyfold-cli [--data FILE] [--password-file FILE | --password TEXT | "
      "--recovery-key TEXT] COMMAND "
      "[ARGUMENTS]\n\ncommands:\n";
  // A usage longer than its column still gets two blanks before the summary.
  for (const TCommandEntry& command : kCommands)
    help += "  " + std::string(command.Usage) +
            std::string(38 - std::min<std::size_t>(36, std::strlen(command.Usage)), ' ') +
            command.Summary + '\n';
  // "--help" (6 characters) plus 32 blanks makes 38, so its summary lines up with the commands
  // above.
  return help + "  --help" + std::string(32, ' ') + "show this list\n\n" +
         "Commands on the data file take --data FILE (default: Tallyfold/data.tfold in the\n"
         "documents folder). A file with a password takes --password-file FILE or\n"
         "--password TEXT, or asks for it on the terminal (one line of stdin otherwise);\n"
         "an encrypted file opens with its password or with --recovery-key TEXT.\n"
         "Exit status: 0 done, 1 failed, 2 a mistake in the command line (a value it cannot\n"
         "accept included) or a wrong password, 3 the data file is held by another program\n"
         "(import, recognise, profile, resave, encrypt and decrypt change it).\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The help text is given when the command line is built, before any command is added.
  tf::cli::TCommandLine line(Help());
  // Commands are registered in table order, the same order Help lists them.
  for (const TCommandEntry& command : kCommands) command.Add(line);
  const int status = line.Run(argc, argv);
  // Called after Run returns, whatever status it returned.
  tf::Global().LeaveDataToExit();
  // Run's status becomes the exit status; the help text lists 0 to 3.
  return status;
}
