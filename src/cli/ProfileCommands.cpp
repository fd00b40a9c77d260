// profiles and profile add|delete: the saved CSV column mappings of the data
// file, listed and made from a script with the checks the mapping dialog uses.
#include "ProfileCommands.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "app/Global.h"
#include "import/AmountSigns.h"
#include "import/CsvProfile.h"
#include "import/CsvProfiles.h"
#include "import/ProfileCSVParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFile.h"
#include "import/StatementImport.h"
#include "model/Account.h"

namespace tf::cli {
namespace {

const std::string kProfilesUsage =
    std::string("usage: tallyfold-cli profiles ") + kDataOptionsUsage + "\n";
// One usage text serves the profile group, and through FormOf also add and delete.
const std::string kProfileUsage =
    std::string(
        "usage: tallyfold-cli profile add NAME [--separator ,|;|tab] [--skip N]\n"
        "         --date-column N [--date-order dmy|mdy|ymd]\n"
        "         --amount-column N | --in-column N --out-column N\n"
        "         --description-columns N[,N...] [--decimal .|,] [--balance-column N]\n"
        "         [--statement FILE] [--replace] ") +
    kDataOptionsUsage + "\n       tallyfold-cli profile delete NAME " + kDataOptionsUsage +
    "\nColumns are counted from 1; --skip (default 1) is the number of heading lines.\n"
    "--statement checks the mapping against a statement of the bank: with a balance column,\n"
    "money in and money out are swapped when the running balance says they are the other\n"
    "way round.\n";

// One line describing a mapping, printed after saving and by the profiles listing. Two amount
// columns print as in and out, otherwise the single amount column; the balance column appears only
// when it is non-zero.
std::string ProfileSummary(const TCsvProfile& p) {
  std::string text = SeparatorName(p.Separator) + ", skip " + std::to_string(p.SkipLines) +
                     ", date " + std::to_string(p.DateColumn) + " (" + DateOrderCode(p.DateOrder) +
                     ")";
  if (p.TwoAmountColumns())
    text += ", in " + std::to_string(p.InColumn) + ", out " + std::to_string(p.OutColumn);
  else
    text += ", amount " + std::to_string(p.AmountColumn);
  text += ", description " + ColumnListText(p.DescriptionColumns) + ", decimal " +
          std::string(1, p.DecimalSeparator);
  if (p.BalanceColumn != 0) text += ", balance " + std::to_string(p.BalanceColumn);
  return text;
}

// profile add's options as typed.
struct TProfileLine {
  // Each optional text stays empty when not typed, so ProfileFromLine keeps the profile's default
  // for it.
  std::optional<std::string> Separator, Skip, DateOrder, AmountColumn, InColumn, OutColumn, Decimal,
      BalanceColumn, Statement;
  // Plain strings, because DeclareMapping marks both options required.
  std::string DateColumn, DescriptionColumns;
  bool Replace = false;
  std::vector<std::string> Names;
};

// Shared by add, delete and the group, so every misuse of NAME gets the same hint.
const char* const kNameMistake = "say \"profile add NAME\" or \"profile delete NAME\"";

// Accepts the symbol or the word. For tab it also accepts a literal tab character and the
// two-character text backslash-t.
char SeparatorValue(const std::string& text) {
  if (text == "," || text == "comma") return ',';
  if (text == ";" || text == "semicolon") return ';';
  if (text == "tab" || text == "\t" || text == "\\t") return '\t';
  throw ECliValue("\"--separator\" must be \",\", \";\" or \"tab\", not \"" + text + "\"");
}

// Columns are counted from 1; 0 stands for a column not given.
int ColumnValue(const std::string& name, const std::string& text) {
  // WholeNumberValue rejects non-numbers; this adds the lower bound, so --date-column 0 fails with
  // the column message.
  const int column = WholeNumberValue(name, text);
  if (column < 1)
    throw ECliValue("\"" + name + "\" must be a column number from 1, not \"" + text + "\"");
  return column;
}

// An absent option maps to 0, the mark for a column not given.
int ColumnValue(const std::string& name, const std::optional<std::string>& text) {
  return text ? ColumnValue(name, *text) : 0;
}

TCsvProfile ProfileFromLine(const std::string& name, const TProfileLine& line) {
  TCsvProfile p;
  p.Name = name;
  if (line.Separator) p.Separator = SeparatorValue(*line.Separator);
  if (line.Skip) p.SkipLines = WholeNumberValue("--skip", *line.Skip);
  p.DateColumn = ColumnValue("--date-column", line.DateColumn);
  if (line.DateOrder && !TryDateOrderFromCode(*line.DateOrder, p.DateOrder))
    throw ECliValue("\"--date-order\" must be dmy, mdy or ymd, not \"" + *line.DateOrder + "\"");
  p.AmountColumn = ColumnValue("--amount-column", line.AmountColumn);
  p.InColumn = ColumnValue("--in-column", line.InColumn);
  p.OutColumn = ColumnValue("--out-column", line.OutColumn);
  // Only the case where all three are absent is caught here; other combinations are left to the
  // profile check in AddProfile.
  if (p.AmountColumn == 0 && p.InColumn == 0 && p.OutColumn == 0)
    throw ECliUsage("give --amount-column, or --in-column and --out-column");
  if (!TryColumnListFromText(line.DescriptionColumns, p.DescriptionColumns))
    throw ECliValue("\"--description-columns\" takes column numbers joined by commas, not \"" +
                    line.DescriptionColumns + "\"");
  if (line.Decimal) {
    if (*line.Decimal != "." && *line.Decimal != ",")
      throw ECliValue("\"--decimal\" must be \".\" or \",\", not \"" + *line.Decimal + "\"");
    // Both accepted texts are a single character, so the first character is the separator.
    p.DecimalSeparator = (*line.Decimal)[0];
  }
  p.BalanceColumn = ColumnValue("--balance-column", line.BalanceColumn);
  return p;
}

// The profile is built and checked, then checked against a statement if one is given, and only
// then is the data file opened, so a bad mapping never opens it.
void AddProfile(const TProfileLine& line, const TDataOptions& data) {
  const std::string& name = OnlyOne(line.Names, kNameMistake);
  TCsvProfile profile = ProfileFromLine(name, line);
  std::string problem = ProfileProblem(profile);
  if (!problem.empty()) throw ECliValue(problem);
  // The bank's own statement: its shape is remembered and its balance
  // checks which column is money in, as the mapping dialog does.
  std::string swapped;
  // RememberFileShape may change the profile, so it is checked a second time before SettleInAndOut
  // may swap the in and out columns.
  if (line.Statement) {
    const std::vector<std::string> lines = ReadStatementLines(*line.Statement);
    RememberFileShape(profile, lines);
    problem = ProfileProblem(profile);
    if (!problem.empty()) throw ECliValue(problem);
    // Holds the sentence printed below when the columns were swapped; it stays empty when they
    // were not.
    swapped = SettleInAndOut(profile, lines);
  }
  TAccount& root = OpenDataFileForWriting(data, "profile").Accounts;
  TCsvProfile existing;
  // Without --replace an existing name stops here, before anything is stored or saved.
  if (FindCsvProfile(root, name, existing) && !line.Replace)
    throw std::runtime_error("A profile named \"" + existing.Name +
                             "\" exists already; add --replace to change it.");
  StoreCsvProfile(root, profile);
  SaveDataFile("The profile was not saved");
  // The swap note comes before the saved line, so the user sees why the summary's in and out may
  // differ from what was typed.
  if (!swapped.empty()) std::cout << swapped << '\n';
  std::cout << "Saved profile \"" << name << "\": " << ProfileSummary(profile) << '\n';
}

void RemoveProfile(const std::string& name, const TDataOptions& data) {
  // A false result means no profile had that name, and nothing is saved.
  if (!DeleteCsvProfile(OpenDataFileForWriting(data, "profile").Accounts, name))
    throw std::runtime_error("There is no profile named \"" + name + "\".");
  SaveDataFile("The profile was not deleted");
  std::cout << "Deleted profile \"" << name << "\"\n";
}

void ListProfiles(const TDataOptions& data) {
  const TAccount& root = ReadDataFile(data);
  // Each profile on one tab-separated line: its name, the name of the account its AccountID names,
  // and its summary.
  for (const TCsvProfile& profile : LoadCsvProfiles(root))
    std::cout << TabLine(
        {profile.Name, root.AccountNameOf(profile.AccountID), ProfileSummary(profile)});
}

// Declares every mapping option on the add command, writing into line, which must outlive parsing;
// AddProfileCommand passes the shared object.
void DeclareMapping(CLI::App& add, TProfileLine& line) {
  add.add_option("--separator", line.Separator);
  add.add_option("--skip", line.Skip);
  add.add_option("--date-column", line.DateColumn)->required();
  add.add_option("--date-order", line.DateOrder);
  add.add_option("--amount-column", line.AmountColumn);
  add.add_option("--in-column", line.InColumn);
  add.add_option("--out-column", line.OutColumn);
  add.add_option("--description-columns", line.DescriptionColumns)->required();
  add.add_option("--decimal", line.Decimal);
  add.add_option("--balance-column", line.BalanceColumn);
  add.add_option("--statement", line.Statement);
  AddFlag(add, "--replace", line.Replace);
  add.add_option("NAME", line.Names);
}

}  // namespace

void AddProfilesCommand(TCommandLine& line) {
  line.AddCommand("profiles", {kProfilesUsage}, [&line] { ListProfiles(line.Data()); });
}

void AddProfileCommand(TCommandLine& line) {
  CLI::App& group =
      line.AddGroup("profile", {kProfileUsage}, [](const std::string&) { return kNameMistake; });
  // Add and delete each keep their typed values in their own shared object, read by the callback
  // after parsing.
  const auto typed = std::make_shared<TProfileLine>();
  DeclareMapping(line.AddCommand(group, "add", line.FormOf(group),
                                 [typed, &line] { AddProfile(*typed, line.Data()); }),
                 *typed);
  const auto names = std::make_shared<std::vector<std::string>>();
  line.AddCommand(group, "delete", line.FormOf(group),
                  [names, &line] { RemoveProfile(OnlyOne(*names, kNameMistake), line.Data()); })
      .add_option("NAME", *names);
}

// Used by import for a named or guessed profile. It finds the profile, parses the statement with
// its mapping, and reports each unread line on stderr as file:line.
std::unique_ptr<TCSVParser> LoadProfileStatement(const TAccount& root, const std::string& name,
                                                 const std::string& statement) {
  TCsvProfile profile;
  if (!FindCsvProfile(root, name, profile))
    throw std::runtime_error("There is no profile named \"" + name +
                             "\"; \"tallyfold-cli profiles\" lists the saved ones.");
  auto parser = std::make_unique<TProfileCSVParser>(profile);
  parser->LoadStatement(statement);
  // Unread lines are reported but do not stop the import; only a statement with no rows at all
  // does.
  for (const TProfileCSVParser::TNotRead& line : parser->NotRead)
    std::cerr << statement << ':' << line.LineNumber << ": left out: " << line.Reason << '\n';
  // The empty-statement message gets the left-out text in brackets when there is any, so the user
  // can see why nothing was read.
  if (parser->Lines.empty()) {
    const std::string leftOut = LeftOutMessage(parser->LeftOut);
    throw std::runtime_error(std::string(kEmptyStatementMessage) +
                             (leftOut.empty() ? "" : " (" + leftOut + ")"));
  }
  return parser;
}

// When the profile is missing nothing changes. Otherwise the account's ID is stored on the profile
// through StoreCsvProfile, and the caller's save writes it.
void RememberProfileAccount(TAccount& root, const std::string& name, const TAccount& account) {
  TCsvProfile profile;
  if (!FindCsvProfile(root, name, profile)) return;
  profile.AccountID = account.FieldAt(TAccount::fAccountID)->AsString();
  StoreCsvProfile(root, profile);
}

}  // namespace tf::cli
