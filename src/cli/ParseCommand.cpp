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
#include "import/QIFParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFormats.h"
#include "store/Currency.h"
#include "store/Variant.h"

namespace tf::cli {
namespace {

// parse's options as typed.
struct TParseLine {
  std::string Format;
  std::optional<std::string> DateOrder;
  std::vector<std::string> Statements;
};

// The date as the import stores it, the amounts as plain numbers, so that
// a script can compare them without knowing the number format.
void PrintRow(const TCSVLineData& row) {
  std::cout << TabLine({row.Date == 0 ? std::string() : FormatDayMonthYear(row.Date),
                        row.Description, CurrencyToText(row.Amount), CurrencyToText(row.Balance),
                        row.RawLine});
}

std::string CategoryOf(const TCSVLineData& row) {
  if (row.SubCategoryText.empty()) return row.MainCategoryText;
  return row.MainCategoryText + " - " + row.SubCategoryText;
}

// Every account of the file, its rows with two more columns: the account's
// name and the category (or the transfer's type).
void ParseQif(const std::string& statement, const std::optional<std::string>& dateOrder) {
  const std::unique_ptr<TQIFParser> parser = LoadQifStatement(
      statement, dateOrder ? std::optional(DateOrderValue(*dateOrder)) : std::nullopt);
  for (const TQifAccount& account : parser->Accounts()) {
    for (const TCSVLineData& row : account.Rows)
      std::cout << TabLine({row.Date == 0 ? std::string() : FormatDayMonthYear(row.Date),
                            row.Description, CurrencyToText(row.Amount),
                            CurrencyToText(row.Balance), row.RawLine, account.Name,
                            row.TypeText.empty() ? CategoryOf(row) : row.TypeText});
    if (account.HasOpeningBalance)
      std::cerr << "Opening balance of \"" << account.Name
                << "\": " << CurrencyToText(account.OpeningBalance) << ".\n";
  }
  std::cerr << "Dates read as " << QifDateOrderName(parser->DateOrder()) << ".\n";
  for (const std::string& sentence : QifLeftOutSentences(parser->FileLeftOut()))
    std::cerr << sentence << '\n';
}

void Parse(const TParseLine& line) {
  int format = StatementFormatValue(line.Format);
  const std::string& statement = OnlyOne(line.Statements, "name one statement file");
  format = ResolveStatementFormat(format, statement);
  if (format == kQifFormat) return ParseQif(statement, line.DateOrder);
  if (line.DateOrder) throw ECliUsage("\"--date-order\" is for QIF files");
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
      "usage: tallyfold-cli parse --format N|qif|auto [--date-order mdy|dmy|ymd] STATEMENT\n" +
      StatementFormatList() +
      "A QIF file shows the rows of every account, with the account and the category after\n"
      "the key.\n";
  CLI::App& parse = line.AddCommand("parse", {usage, false}, [typed] { Parse(*typed); });
  parse.add_option("--format", typed->Format)->required();
  parse.add_option("--date-order", typed->DateOrder);
  parse.add_option("STATEMENT", typed->Statements);
}

}  // namespace tf::cli
