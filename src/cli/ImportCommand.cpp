// import and backup: the statement import and the backup as the window runs
// them, so both can be scripted and checked without a display.
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "ProfileCommands.h"
#include "StatementFormatChoice.h"
#include "app/Backup.h"
#include "app/Global.h"
#include "import/BankBalance.h"
#include "import/CSVParser.h"
#include "import/NotAStatement.h"
#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "import/StatementCheck.h"
#include "import/StatementFileError.h"
#include "import/StatementFormats.h"
#include "import/StatementImport.h"
#include "import/StatementPreview.h"
#include "import/TransferMatch.h"
#include "model/ModelText.h"
#include "store/Variant.h"
#include "workspace/AccountLookup.h"

namespace tf::cli {
namespace {

// Put together on each call from the shared data-option usage and the statement format list,
// followed by the QIF-only options.
std::string ImportUsage() {
  return std::string("usage: tallyfold-cli import --format N|qif|auto|--profile NAME --account ") +
         "NAME|ID [--keep-zero] [--set-opening-balance] [--no-transfers] " + kDataOptionsUsage +
         " STATEMENT\n" + StatementFormatList() +
         "QIF (--format 9, qif or auto): --account NAME|ID imports the file's first account, or\n"
         "  the one --qif-account NAME names; --all-accounts imports every account of the file\n"
         "  into your account of its name, or a new one; --date-order mdy|dmy|ymd says how the\n"
         "  file writes its dates when they read both ways.\n";
}
const std::string kBackupUsage =
    std::string("usage: tallyfold-cli backup ") + kDataOptionsUsage + " OUT.tfold|OUT.ofx\n";

// import's options as typed.
struct TImportLine {
  // Each option stays empty when not typed, so ImportOptionsOf can tell an absent option from a
  // given one and report missing or conflicting ones.
  std::optional<std::string> Format, Profile, Account, QifAccount, DateOrder;
  bool KeepZero = false;
  bool SetOpeningBalance = false;
  bool NoTransfers = false;
  bool AllAccounts = false;
  // Every positional word is gathered here, so that a count other than one can be reported by
  // OnlyOne with its own message.
  std::vector<std::string> Statements;
};

// What only a QIF file takes.
struct TQifOptions {
  std::optional<std::string> Section;  // --qif-account
  std::optional<TQifDateOrder> DateOrder;
  bool AllAccounts = false;
  // True when any QIF-only option was given; Import uses it to refuse these options for a
  // statement that is not QIF.
  bool Any() const { return Section || DateOrder || AllAccounts; }
};

struct TImportOptions {
  // Stays 0 when only a profile is named; Import then reads the statement through the profile
  // instead of a format.
  int Format = 0;
  std::string Profile;  // a saved CSV profile instead of a format
  std::string Account, Statement;
  bool KeepZero = false;
  bool SetOpeningBalance = false;
  bool NoTransfers = false;
  TQifOptions Qif;
};

// Reads the QIF-only options and rejects the contradicting pairs: --all-accounts picks every
// section and its target itself, so neither --account nor --qif-account may come with it.
TQifOptions QifOptionsOf(const TImportLine& line) {
  TQifOptions qif;
  qif.Section = line.QifAccount;
  // The date order text is checked here, even for a statement that will not turn out to be QIF, so
  // a mistaken value fails before any file is read.
  if (line.DateOrder) qif.DateOrder = DateOrderValue(*line.DateOrder);
  qif.AllAccounts = line.AllAccounts;
  if (qif.AllAccounts && line.Account) throw ECliUsage("give either --account or --all-accounts");
  if (qif.AllAccounts && qif.Section)
    throw ECliUsage("give either --qif-account or --all-accounts");
  return qif;
}

// Checks run in this order: the format text, then --format against --profile, then the QIF
// options, then the account. With a bad --format value and a --profile, the bad value is reported
// rather than the conflict.
TImportOptions ImportOptionsOf(const TImportLine& line) {
  TImportOptions options;
  if (line.Format) options.Format = StatementFormatValue(*line.Format);
  if (!line.Format && !line.Profile)
    throw ECliUsage("\"--format\" is missing (or --profile NAME for a saved CSV profile)");
  if (line.Format && line.Profile) throw ECliUsage("give either --format or --profile");
  options.Qif = QifOptionsOf(line);
  // --account may be left out only with --all-accounts, where each QIF section finds or makes its
  // own account.
  if (!line.Account && !options.Qif.AllAccounts)
    throw ECliUsage("\"--account\" is missing (or --all-accounts for every account of a QIF file)");
  // An empty Profile later means no profile was named; Import tests it with empty().
  options.Profile = line.Profile.value_or("");
  options.Account = line.Account.value_or("");
  options.KeepZero = line.KeepZero;
  options.SetOpeningBalance = line.SetOpeningBalance;
  options.NoTransfers = line.NoTransfers;
  options.Statement = OnlyOne(line.Statements, "name one statement file");
  return options;
}

// The opening balance the statement gives an account it is the first import
// of, so that the account matches the bank afterwards; the line that says
// what was done.
std::string SetOpeningBalance(TAccount& account, const std::optional<TBankBalance>& bank,
                              const std::vector<TCSVLineData>& rows) {
  const std::string name = account.FieldAt(TAccount::fAccountName)->AsString();
  // Without a bank balance from the statement nothing changes, and the returned line says so
  // instead of failing the import.
  if (!bank) return "The statement gives no balance: the opening balance was left as it is.";
  // Only an account with no transactions is given an opening balance; an account already in use
  // keeps its own.
  if (!HoldsNoTransactions(account))
    return "The opening balance was left as it is: \"" + name +
           "\" held transactions before this import.";
  // Worked out from the bank's balance and the statement's rows; Import calls this before the rows
  // are imported.
  const TCurrency opening = OpeningBalanceFor(*bank, rows);
  account.FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(opening));
  return "Opening balance of \"" + name + "\" set to " + Global().FormatAmount(opening) + ".";
}

// The section --qif-account names (letter case ignored), or the first.
std::size_t ChosenSection(const TQIFParser& parser, const std::optional<std::string>& name) {
  const std::vector<TQifAccount>& sections = parser.Accounts();
  // Without --qif-account the first section is taken, index 0, even when that section has no name.
  if (!name) return 0;
  std::string names;
  // Names are compared ignoring case and the first match wins, so two sections whose names differ
  // only in case resolve to the earlier one.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (SameIgnoringCase(sections[i].Name, *name)) return i;
    // Unnamed sections are left out of the error's list. For example, sections "Cash", "" and
    // "Card" give: it has "Cash", "Card".
    if (!sections[i].Name.empty())
      names += (names.empty() ? "\"" : ", \"") + sections[i].Name + "\"";
  }
  // When no section has a name, the message says the file names none instead of listing nothing.
  throw ECliValue("the QIF file has no account \"" + *name + "\"" +
                  (names.empty() ? std::string(" (it names none)") : "; it has " + names));
}

// --all-accounts: every section as proposed (the user's account of its name,
// or a new one); otherwise the one section into --account.
std::vector<TQifSectionChoice> QifChoices(const TAccount& root, const TQIFParser& parser,
                                          const TImportOptions& options) {
  // The statement's file name without its folder or extension; for example, "bank/savings.qif"
  // gives "savings".
  const std::string stem = std::filesystem::path(options.Statement).stem().string();
  std::vector<TQifSectionChoice> choices = ProposeQifChoices(root, parser, stem);
  if (options.Qif.AllAccounts) return choices;
  // ChosenSection throws before any choice is changed when --qif-account names no section.
  const std::size_t chosen = ChosenSection(parser, options.Qif.Section);
  // Every proposed section is first set to Skip, and then only the chosen one is pointed at the
  // account --account names, so the returned choices name no new account.
  for (TQifSectionChoice& choice : choices) choice.Target = TQifTarget::Skip;
  choices[chosen].Target = TQifTarget::Existing;
  // Only the account's address is kept in the choice, so the account must outlive the import that
  // uses it.
  choices[chosen].Account = &FindAccountByNameOrId(root, options.Account);
  return choices;
}

// An import that runs out of memory says so in words and writes nothing.
template <typename TWork>
auto WithinMemory(const std::string& statement, TWork work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw std::runtime_error(StatementTooLargeMessage("importing the rows", statement));
  }
}

// The QIF path: the parsed file's sections are matched to accounts, imported together, and saved
// once.
void ImportQif(const TImportOptions& options, const TDataOptions& data) {
  // Rejected before anything is read, since a QIF file carries its own opening balance record.
  if (options.SetOpeningBalance)
    throw ECliUsage(
        "\"--set-opening-balance\" is for statements that carry the bank's balance; a QIF "
        "file sets it from its \"Opening Balance\" record");
  // The statement is parsed before the data file is opened, so a file that cannot be read leaves
  // the data file unopened.
  const std::unique_ptr<TQIFParser> parser =
      LoadQifStatement(options.Statement, options.Qif.DateOrder);
  OpenDataFileForWriting(data, "import");
  TGlobal& global = Global();
  // The choices need the data file's accounts, so they come after it is opened. An unknown
  // --account or --qif-account stops here, before any row is imported.
  const std::vector<TQifSectionChoice> choices = QifChoices(global.Accounts, *parser, options);
  TImportCallbacks callbacks;
  // Each message from the import goes straight to stdout, one per line.
  callbacks.Message = [](const std::string& text) { std::cout << text << '\n'; };
  const TQifBookImport done = WithinMemory(options.Statement, [&] {
    // The two booleans are the negations of --keep-zero and --no-transfers: zero rows are dropped
    // and transfers matched unless the flags say otherwise.
    return ImportQifBook(global.Accounts, *parser, choices, callbacks, !options.KeepZero,
                         !options.NoTransfers);
  });
  // The save is passed in as a callback, so FinishQifImport decides whether and when it runs.
  FinishQifImport(global.Accounts, done, [] { SaveDataFile("Nothing was imported"); });
  // The summary uses the data file's own separators, so amounts print as the user writes them.
  for (const std::string& line :
       QifImportSentences(done, global.GetThousandSeparator(), global.GetDecimalSeparator()))
    std::cout << line << '\n';
  // After the imported totals comes what the parser left out of the file.
  for (const std::string& line : QifLeftOutSentences(parser->FileLeftOut()))
    std::cout << line << '\n';
}

// The order matters. The statement is classified and, for a built-in layout, parsed before the
// data file is opened. A profile's statement can only be read afterwards, because the profile
// lives in the data file.
void Import(TImportOptions options, const TDataOptions& data) {
  // An image or a PDF is said as such, whatever format was named.
  if (const std::string foreign = ForeignFileMessage(options.Statement); !foreign.empty())
    throw std::runtime_error(foreign);
  // A QIF file read as such, whether named or recognised.
  if (options.Profile.empty() && options.Format == kAutoFormat &&
      IsBuiltInLayout(options.Statement))
    options.Format = ResolveStatementFormat(options.Format, options.Statement);
  // A QIF file goes its own way and returns here; the rest handles CSV layouts and profiles.
  if (options.Format == kQifFormat) return ImportQif(options, data);
  if (options.Qif.Any())
    throw ECliUsage("--qif-account, --all-accounts and --date-order are for QIF files");
  // The statement first: a file that is refused leaves the data file unread.
  std::unique_ptr<TCSVParser> parser;
  // A statement no built-in layout reads may still fit a saved profile,
  // which only the data file knows.
  bool profileGuess = false;
  // With a named profile no format is resolved; the profile's mapping decides how the file is
  // read.
  if (options.Profile.empty()) {
    // Auto with a file no built-in layout recognises is left to a saved profile that fits, so
    // parsing waits until the data file is open.
    profileGuess = options.Format == kAutoFormat && !IsBuiltInLayout(options.Statement);
    if (!profileGuess) {
      // An explicit format, or auto that a built-in layout recognised, is resolved to its number,
      // and the file is parsed and checked at once.
      options.Format = ResolveStatementFormat(options.Format, options.Statement);
      parser = CreateStatementParser(options.Format);
      const std::string refusal = LoadCheckedStatement(*parser, options.Format, options.Statement);
      // A refusal stops the import with the checker's own words, before the data file is opened.
      if (!refusal.empty()) throw std::runtime_error(refusal);
    }
  }
  OpenDataFileForWriting(data, "import");
  TGlobal& global = Global();
  // In the guessed case, the profile name is only known once the data file's accounts can be
  // searched.
  if (profileGuess) options.Profile = FittingProfileName(global.Accounts, options.Statement);
  // A profile lives in the data file, so its statement is read after it.
  if (!options.Profile.empty())
    parser = LoadProfileStatement(global.Accounts, options.Profile, options.Statement);
  // The account is looked up after the statement is read, so a bad statement is reported before a
  // bad account name.
  TAccount& account = FindAccountByNameOrId(global.Accounts, options.Account);
  TImportCallbacks callbacks;
  callbacks.Message = [](const std::string& text) { std::cout << text << '\n'; };
  // Read once and used twice: to set the opening balance, and to compare the account with the bank
  // after the import.
  const std::optional<TBankBalance> bank = StatementBalance(*parser);
  std::string opening;
  // This must come before ImportLines. Once the rows are in, the account holds transactions and
  // SetOpeningBalance would leave the balance unchanged.
  if (options.SetOpeningBalance) opening = SetOpeningBalance(account, bank, parser->Lines);
  // Money moved between the user's own accounts is counted once.
  const auto transfers = options.NoTransfers
                             ? std::vector<std::optional<TTransferMatch>>()
                             : FindTransfers(global.Accounts, account, parser->Lines);
  // The transfers found above go to ImportLines, or an empty list with --no-transfers; the {}
  // argument is passed value-initialised.
  const TImportResult result = WithinMemory(options.Statement, [&] {
    return ImportLines(global.Accounts, account, parser->Lines, !options.KeepZero, callbacks, {},
                       transfers);
  });
  // The profile is updated before the save below, so the remembered account is written together
  // with the imported rows.
  if (!options.Profile.empty()) RememberProfileAccount(global.Accounts, options.Profile, account);
  FinishImport(global.Accounts, account, [] { SaveDataFile("Nothing was imported"); });
  const std::string leftOutCounts = LeftOutCounts(result.Duplicates, result.SkippedZero, 0);
  // The left-out counts are appended only when LeftOutCounts returns text.
  std::cout << "Imported " << result.Imported << " of " << result.Rows << " rows into \""
            << account.FieldAt(TAccount::fAccountName)->AsString() << "\""
            << (leftOutCounts.empty() ? "" : " " + leftOutCounts) << "\n";
  const std::string leftOut = LeftOutMessage(parser->LeftOut);
  if (!leftOut.empty()) std::cout << leftOut << '\n';
  // Singular and plural differ: 1 gives "1 row is a transfer", 3 gives "3 rows are transfers".
  if (result.Transfers > 0)
    std::cout << result.Transfers
              << (result.Transfers == 1 ? " row is a transfer" : " rows are transfers")
              << " with your other accounts (types Transfer and Deposit on both halves)\n";
  if (!opening.empty()) std::cout << opening << '\n';
  // The check runs after the import, comparing the account as it now stands with the bank's
  // balance.
  if (bank)
    std::cout << BalanceCheckSentence(CheckBalance(account, *bank), global.GetThousandSeparator(),
                                      global.GetDecimalSeparator())
              << '\n';
}

// Copies the opened data file either as a data file or as OFX statements, chosen by the output
// name's extension.
void Backup(const std::string& chosen, const TDataOptions& data) {
  // Only ".ofx" and ".OFX" select OFX; a mixed case such as ".Ofx" is copied as a data file. A
  // name shorter than four characters is never OFX.
  const bool ofx = chosen.size() >= 4 && (chosen.compare(chosen.size() - 4, 4, ".ofx") == 0 ||
                                          chosen.compare(chosen.size() - 4, 4, ".OFX") == 0);
  OpenDataFile(data);
  // The note goes to stderr, so stdout keeps only the written paths.
  if (ofx && Global().Encrypted())
    std::cerr << "Note: the data file is encrypted, but the OFX statements are written as plain "
                 "text.\n";
  // CopyOpenedFile returns the paths it wrote, and each is printed on its own line.
  for (const std::string& path :
       Global().CopyOpenedFile(chosen, ofx ? kBackupOfx : kBackupDataFile))
    std::cout << path << '\n';
}

}  // namespace

// The typed options live in a shared object captured by the callback. CLI11 writes into them while
// parsing, the callback reads them afterwards, and the shared_ptr keeps them alive as long as the
// command.
void AddImportCommand(TCommandLine& line) {
  const auto typed = std::make_shared<TImportLine>();
  // ImportOptionsOf runs inside the callback, so its usage errors surface only when import is the
  // command chosen.
  CLI::App& import = line.AddCommand(
      "import", {ImportUsage()}, [typed, &line] { Import(ImportOptionsOf(*typed), line.Data()); });
  import.add_option("--format", typed->Format);
  import.add_option("--profile", typed->Profile);
  import.add_option("--account", typed->Account);
  import.add_option("--qif-account", typed->QifAccount);
  import.add_option("--date-order", typed->DateOrder);
  AddFlag(import, "--all-accounts", typed->AllAccounts);
  AddFlag(import, "--keep-zero", typed->KeepZero);
  AddFlag(import, "--set-opening-balance", typed->SetOpeningBalance);
  AddFlag(import, "--no-transfers", typed->NoTransfers);
  import.add_option("STATEMENT", typed->Statements);
}

void AddBackupCommand(TCommandLine& line) {
  // As with import, a shared vector collects the positional names, so a missing or extra OUT is
  // reported by OnlyOne.
  const auto files = std::make_shared<std::vector<std::string>>();
  line.AddCommand("backup", {kBackupUsage},
                  [files, &line] { Backup(OnlyOne(*files, "name one backup file"), line.Data()); })
      .add_option("OUT", *files);
}

}  // namespace tf::cli
