#include "gui/workspace/StatementImportCommand.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/ProfileImportCommand.h"
#include "import/CSVParser.h"
#include "import/CsvProfiles.h"
#include "import/NotAStatement.h"
#include "import/ProfileCSVParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFile.h"
#include "import/StatementFileError.h"
#include "import/StatementFormats.h"
#include "import/StatementRecognition.h"

namespace tf {
namespace {

// The layout the file's first lines show, where one does; 0 otherwise. The
// sentence is empty when nothing was recognised.
int RecognisedFormat(const std::vector<std::string>& lines,
                     const std::vector<TCsvProfile>& profiles, std::string& sentence,
                     bool& fitsProfile) {
  const std::vector<TFormatCandidate> candidates = ProfileCandidates(profiles);
  const std::optional<TStatementRecognition> found = RecogniseStatementFormat(lines, candidates);
  fitsProfile = found && found->Candidate >= 0;
  if (!found || found->Format == 0) return 0;
  sentence = found->Sentence;
  return found->Format;
}

bool IsCsvLayout(int format) {
  const TStatementFormat* found = FindStatementFormat(format);
  return found != nullptr && std::string_view(found->Pattern) == "*.csv";
}

// Why a file no layout reads and that is cut into no columns is refused.
QString UnreadableText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const std::string look = UnreadableTextLook(text, false);
  return QString::fromStdString(look.empty() ? std::string(kEmptyStatementMessage)
                                             : NotAStatementMessage(look));
}

}  // namespace

int StatementFilterIndex(int format) {
  return format + 1;
}

int StatementFilterFormat(int filterIndex) {
  const int format = filterIndex - 1;
  const bool named = FindStatementFormat(format) != nullptr || format == kOtherBankFilter;
  return named ? format : 0;
}

QStringList StatementOpenFilters() {
  QStringList filters{QString::fromUtf8(kAllStatementsFilterText)};
  // After "All statements" a filter's position is its format number plus
  // one: "Other bank (CSV)…" holds its place (8) among the parsers' formats.
  int number = 1;
  for (const TStatementFormat& format : StatementFormats()) {
    if (number == kOtherBankFilter && format.Number > kOtherBankFilter) {
      filters << QString::fromUtf8(kOtherBankFilterText);
      ++number;
    }
    filters << QString::fromStdString(StatementFormatFilter(format));
    number = format.Number + 1;
  }
  if (number <= kOtherBankFilter) filters << QString::fromUtf8(kOtherBankFilterText);
  filters << QString::fromUtf8(kAllFilesFilterText);
  return filters;
}

std::optional<TAccountImport> ImportStatement(QWidget* parent, TGlobal& global,
                                              TAccount* selectedAccount,
                                              const TWorkspaceDialogs& dialogs) {
  const QString title = QString::fromLatin1(kStatementOpenTitle);
  const QString folder = QString::fromStdString(global.GetImportFolder());
  const int initial = StatementFilterIndex(global.GetImportFileIndex());
  const std::optional<TChosenFile> chosen =
      dialogs.ChooseOpenFileIn
          ? dialogs.ChooseOpenFileIn(parent, title, StatementOpenFilters(), initial, folder)
          : dialogs.ChooseOpenFile(parent, title, StatementOpenFilters(), initial);
  if (!chosen || chosen->Path.isEmpty()) return std::nullopt;
  global.SetImportFolder(QFileInfo(chosen->Path).absolutePath().toStdString());
  const std::string fileName = QFile::encodeName(chosen->Path).toStdString();
  if (const std::string foreign = ForeignFileMessage(fileName); !foreign.empty()) {
    dialogs.Warn(parent, QStringLiteral("Warning"), QString::fromStdString(foreign));
    return std::nullopt;
  }
  // The file's content decides; the filter only for a file that shows nothing.
  const int chosenFormat = StatementFilterFormat(chosen->FilterIndex);
  const std::vector<std::string> lines = ReadStatementLines(fileName);
  std::string recognition;
  bool fitsProfile = false;
  int format = RecognisedFormat(lines, LoadCsvProfiles(global.Accounts), recognition, fitsProfile);
  // A bank's CSV layout the user names is tried (and a file unlike it
  // refused with the difference); any other filter leaves an unknown file
  // cut into columns to the mapping.
  const bool namedLayout = IsCsvLayout(chosenFormat);
  const bool toMapping = format == 0 && (fitsProfile || chosenFormat == kOtherBankFilter ||
                                         (!namedLayout && LooksLikeColumns(lines)));
  if (toMapping) {
    global.SetImportFileIndex(kOtherBankFilter);
    return ImportWithProfile(parent, global, selectedAccount, dialogs, fileName);
  }
  if (format == 0) format = chosenFormat;
  if (format == 0) {
    dialogs.Warn(parent, QStringLiteral("Warning"), UnreadableText(lines));
    return std::nullopt;
  }
  global.SetImportFileIndex(format);
  const auto read = [&global, fileName](int as, std::string& refusal) {
    std::unique_ptr<TCSVParser> parser = global.CreateStatementParser(as);
    if (parser) refusal = LoadCheckedStatement(*parser, as, fileName);
    return parser;
  };
  std::string refusal;
  const std::unique_ptr<TCSVParser> parser = read(format, refusal);
  if (!refusal.empty()) {
    dialogs.Warn(parent, QStringLiteral("Warning"), QString::fromStdString(refusal));
    return std::nullopt;
  }
  // Read again from the dialog, a file gone meanwhile is said there.
  const auto readAgain = [read](int as, std::string& refusal) {
    try {
      std::unique_ptr<TCSVParser> parser = read(as, refusal);
      if (!parser) refusal = "This format cannot be read here.";
      return parser;
    } catch (const TStatementFileError& error) {
      refusal = error.what();
      return std::unique_ptr<TCSVParser>();
    }
  };
  TfrmStatementImport dialog(dialogs, parent);
  dialog.OfferFormats(format, recognition, readAgain);
  dialog.NameStatement(QFileInfo(chosen->Path).completeBaseName().toStdString());
  std::optional<TAccountImport> done;
  try {
    done = dialog.ImportLines(*parser, global.Accounts, selectedAccount);
  } catch (const std::bad_alloc&) {
    throw TImportError(StatementTooLargeMessage("importing the rows", fileName));
  }
  if (done) global.SetImportFileIndex(dialog.Format());
  // A whole book went into several accounts: the page's notice names one.
  if (done && dialog.BookWorthSaying()) {
    QStringList lines;
    for (const std::string& sentence : dialog.BookSentences())
      lines << QString::fromStdString(sentence);
    dialogs.Inform(parent, QStringLiteral("Information"), lines.join(QLatin1Char('\n')));
  }
  return done;
}

}  // namespace tf
