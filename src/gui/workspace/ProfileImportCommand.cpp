/*
 * Runs a CSV import through a column profile. It reads the file's lines, lets the user make or
 * pick a mapping in TfrmCsvMapping, parses the lines with that profile, then hands the parser to
 * TfrmStatementImport. An empty file, or a mapping that reads no line, ends with a warning and no
 * import; cancelling either dialog gives nullopt. The profile is stored once as soon as it reads
 * lines, and again with the account the import went into.
 */
#include "gui/workspace/ProfileImportCommand.h"

#include <QComboBox>

#include "app/Global.h"
#include "gui/app/RowCombos.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/FrmCsvMapping.h"
#include "gui/workspace/FrmStatementImport.h"
#include "import/CsvProfiles.h"
#include "import/ProfileCSVParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFile.h"
#include "import/StatementImport.h"
#include "model/Account.h"

namespace tf {
namespace {

// The account the profile was last used for, when it is still there.
TAccount* ProfileAccount(TAccount& root, const TCsvProfile& profile, TAccount* fallback) {
  // With no saved account, or one deleted or no longer found, the import starts on the account the
  // user had selected, which may be null.
  if (profile.AccountID.empty()) return fallback;
  TAccount* account = root.FindAccount(profile.AccountID);
  return account != nullptr && !account->Deleted ? account : fallback;
}

void Refuse(QWidget* parent, const TWorkspaceDialogs& dialogs, const TLeftOutEntries& leftOut) {
  QString text = QString::fromLatin1(kEmptyStatementMessage);
  const std::string reasons = LeftOutMessage(leftOut);
  // The reasons are added in parentheses only when the parser left rows out; an empty file passes
  // no entries and gets the bare message.
  if (!reasons.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(reasons));
  dialogs.Warn(parent, QStringLiteral("Warning"), text);
}

}  // namespace

std::optional<TAccountImport> ImportWithProfile(QWidget* parent, TGlobal& global,
                                                TAccount* selectedAccount,
                                                const TWorkspaceDialogs& dialogs,
                                                const std::string& fileName) {
  const std::vector<std::string> lines = ReadStatementLines(fileName);
  if (lines.empty()) {
    Refuse(parent, dialogs, {});
    return std::nullopt;
  }
  const std::vector<TCsvProfile> profiles = LoadCsvProfiles(global.Accounts);
  // The dialog gets two starting points: the first saved profile that fits the lines, and a
  // profile guessed from the lines themselves.
  TfrmCsvMapping mapping(lines, profiles, FirstFittingProfile(profiles, lines), GuessProfile(lines),
                         parent);
  if (dialogs.Exec(mapping) != QDialog::Accepted) return std::nullopt;
  TCsvProfile profile = mapping.Profile();
  TProfileCSVParser parser(profile);
  parser.LoadLines(lines);
  if (parser.Lines.empty()) {
    Refuse(parent, dialogs, parser.LeftOut);
    return std::nullopt;
  }
  // Kept even if the import is cancelled now: the next save writes it.
  StoreCsvProfile(global.Accounts, profile);
  TfrmStatementImport import(dialogs, parent);
  const std::optional<TAccountImport> done = import.ImportLines(
      parser, global.Accounts, ProfileAccount(global.Accounts, profile, selectedAccount));
  if (done) {
    // The profile remembers the account actually imported into, so the next file read with it
    // starts there.
    profile.AccountID = done->Account->FieldAt(TAccount::fAccountID)->AsString();
    StoreCsvProfile(global.Accounts, profile);
  }
  return done;
}

}  // namespace tf
