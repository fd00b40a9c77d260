// The commands of tallyfold-cli. Each adds itself to the command line: its
// options and positional arguments, its usage, and the work it does with
// them; messages go to stderr.
#pragma once

namespace tf::cli {

class TCommandLine;

void AddAccountsCommand(TCommandLine& line);
void AddBackupCommand(TCommandLine& line);
void AddBalanceCommand(TCommandLine& line);
void AddBudgetCommand(TCommandLine& line);
void AddCategoriesCommand(TCommandLine& line);
void AddChartCommand(TCommandLine& line);
void AddDecryptCommand(TCommandLine& line);
void AddDumpCommand(TCommandLine& line);
void AddEncryptCommand(TCommandLine& line);
void AddImportCommand(TCommandLine& line);
void AddInvestCommand(TCommandLine& line);
void AddLoanCommand(TCommandLine& line);
void AddParseCommand(TCommandLine& line);
void AddProfileCommand(TCommandLine& line);
void AddProfilesCommand(TCommandLine& line);
void AddRecogniseCommand(TCommandLine& line);
void AddReportCommand(TCommandLine& line);
void AddResaveCommand(TCommandLine& line);
void AddTransactionsCommand(TCommandLine& line);

}  // namespace tf::cli
