// parse: the rows a statement parser reads from a file, shown without any
// data file, to check a bank's file before importing it.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "StatementFormatChoice.h"
#include "import/BankBalance.h"
#include "import/CSVParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFormats.h"
#include "store/Currency.h"
#include "store/Variant.h"

namespace tf::cli {
namespace {

// parse's options as typed.
struct TParseLine {
  std::string Format;
  std::vector<std::string> Statements;
};

// The date as the import stores it, the amounts as plain numbers, so that
// a script can compare them without knowing the number format.
void PrintRow(const TCSVLineData& row) {
  std::cout << TabLine({row.Date == 0 ? std::string() : FormatDayMonthYear(row.Date),
                        row.Description, CurrencyToText(row.Amount), CurrencyToText(row.Balance),
                        row.RawLine});
}

void Parse(const TParseLine& line) {
  int format = StatementFormatValue(line.Format);
  const std::string& statement = OnlyOne(line.Statements, "name one statement file");
  format = ResolveStatementFormat(format, statement);
  const std::unique_ptr<TCSVParser> parser = CreateStatementParser(format);
  const std::string refusal = LoadCheckedStatement(*parser, format, statement);
  for (const TCSVLineData& row : parser->Lines) PrintRow(row);
  // The rows above show what the layout made of the file; the import refuses it.
  if (!refusal.empty()) throw std::runtime_error(refusal);
  const std::string leftOut = LeftOutMessage(parser->LeftOut);
  if (!leftOut.empty()) std::cerr << leftOut << '\n';
  // What an import will compare the account with, beside the rows.
  if (const std::optional<TBankBalance> bank = StatementBalance(*parser))
    std::cerr << "The bank's balance: " << CurrencyToText(bank->Amount) << " on "
              << FormatDayMonthYear(bank->Day) << ".\n";
}

}  // namespace

void AddParseCommand(TCommandLine& line) {
  const auto typed = std::make_shared<TParseLine>();
  const std::string usage =
      "usage: tallyfold-cli parse --format N|auto STATEMENT\n" + StatementFormatList();
  CLI::App& parse = line.AddCommand("parse", {usage, false}, [typed] { Parse(*typed); });
  parse.add_option("--format", typed->Format)->required();
  parse.add_option("STATEMENT", typed->Statements);
}

}  // namespace tf::cli
