/*
 * Turns the --format and --date-order text of parse and import into values and chooses a
 * statement's layout. StatementFormatValue maps "auto" to kAutoFormat and "qif" to kQifFormat, and
 * accepts a number only when CreateStatementParser makes a parser for it. ResolveStatementFormat,
 * IsBuiltInLayout and FittingProfileName each run recognition over the file: the first and last
 * report their choice on stderr and throw runtime_error when nothing fits. LoadQifStatement reads
 * a QIF file, refusing ambiguous dates with ECliValue when no order was given, and a file in which
 * no account has rows with runtime_error.
 */
#include "StatementFormatChoice.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "CliValues.h"
#include "import/CSVParser.h"
#include "import/CsvProfiles.h"
#include "import/NotAStatement.h"
#include "import/ProfileCSVParser.h"
#include "import/QIFParser.h"
#include "import/StatementFile.h"
#include "import/StatementFormats.h"
#include "import/StatementImport.h"
#include "import/StatementRecognition.h"
#include "model/ModelText.h"
#include "store/Variant.h"

namespace tf::cli {

// Gives one line per format, the number and then its filter, each indented by two blanks.
std::string StatementFormatList() {
  std::string list = "statement formats:\n";
  for (const TStatementFormat& format : StatementFormats())
    list += "  " + std::to_string(format.Number) + "  " + StatementFormatFilter(format) + "\n";
  return list;
}

bool IsAutoFormat(const std::string& text) {
  // Exact and case-sensitive, unlike "qif", which is compared ignoring case.
  return text == "auto";
}

int StatementFormatValue(const std::string& text) {
  if (IsAutoFormat(text)) return kAutoFormat;
  if (SameIgnoringCase(text, "qif")) return kQifFormat;
  std::int32_t format = 0;
  // Short-circuits, so CreateStatementParser is asked only about a text that parsed as a number. A
  // number with no parser is refused with the same message as a text that is not a number.
  if (!TryTextToInt32(text, format) || !CreateStatementParser(format))
    throw ECliValue("\"--format\" must be a statement format from " + StatementFormatNumbers() +
                    ", qif or auto, not \"" + text + "\"");
  return format;
}

int ResolveStatementFormat(int format, const std::string& statement) {
  // Any explicit format, kQifFormat included, passes through unchanged without the file being
  // read.
  if (format != kAutoFormat) return format;
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement);
  // Recognition that returns a result with format 0 is treated the same as no result at all.
  if (!found || found->Format == 0) {
    throw std::runtime_error(std::string(kUnrecognisedStatementMessage) + ": \"" + statement +
                             "\". Name its layout with --format N (" + StatementFormatNumbers() +
                             ").");
  }
  const TStatementFormat* chosen = FindStatementFormat(found->Format);
  // Written to stderr so stdout stays free for the command's own output. When FindStatementFormat
  // returns null, an empty name is printed.
  std::cerr << found->Sentence << ": reading it as format " << found->Format << ", "
            << (chosen ? chosen->Name : "") << '\n';
  return found->Format;
}

bool IsBuiltInLayout(const std::string& statement) {
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement);
  // Runs recognition afresh on every call; true only when a result exists and its format is
  // nonzero.
  return found && found->Format != 0;
}

std::string FittingProfileName(const TAccount& root, const std::string& statement) {
  // The candidates come from the CSV profiles saved under root, in the order ProfileCandidates
  // gives them.
  const std::vector<TFormatCandidate> candidates = ProfileCandidates(LoadCsvProfiles(root));
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement, candidates);
  // A negative Candidate means recognition matched none of the profiles.
  if (!found || found->Candidate < 0) {
    // Text in no columns: no layout or profile could read it.
    const std::string text = ReadStatementText(statement);
    const std::string look = UnreadableTextLook(text, false);
    // The not-a-statement message is used only when the text has an unreadable look and its lines
    // do not fall into columns; otherwise the message names --format and --profile.
    if (!look.empty() && !LooksLikeColumns(SplitStatementLines(text)))
      throw std::runtime_error(NotAStatementMessage(look));
    throw std::runtime_error(std::string(kUnrecognisedStatementMessage) + ": \"" + statement +
                             "\". Name its layout with --format N (" + StatementFormatNumbers() +
                             ") or --profile NAME.");
  }
  std::cerr << found->Sentence << ": reading it through that profile\n";
  // Candidate indexes the same vector that was passed to recognition.
  return candidates[static_cast<std::size_t>(found->Candidate)].Name;
}

TQifDateOrder DateOrderValue(const std::string& text) {
  const std::optional<TQifDateOrder> order = QifDateOrderFromName(text);
  // An unknown name gives an empty optional, which is refused here.
  if (!order) throw ECliValue("\"--date-order\" must be mdy, dmy or ymd, not \"" + text + "\"");
  return *order;
}

namespace {

// "  1/2/24 reads as 02 Jan 2024 (mdy) or 01 Feb 2024 (dmy)"; an order in
// which the text is no date says so: "… or does not read as a date (ymd)".
std::string ExampleLine(const TQifDateDecision& decision, const TQifDateExample& example) {
  std::string line = "  " + example.Text + " ";
  // Only as many entries as both lists hold, so neither is indexed past its end.
  const std::size_t count = std::min(decision.Orders.size(), example.Dates.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are joined by ", " except the last, which gets " or ": three orders read "A, B or
    // C".
    if (i > 0) line += i + 1 == count ? " or " : ", ";
    const TDateTime day = example.Dates[i];
    // "reads as" is written before the first date and again after any entry that did not read as a
    // date.
    const bool afterDay = i > 0 && example.Dates[i - 1] > 0;
    if (day > 0)
      line += (afterDay ? "" : "reads as ") + FormatDayMonthYear(day);
    else
      line += "does not read as a date";
    line += " (" + QifDateOrderName(decision.Orders[i]) + ")";
  }
  return line;
}

std::string AmbiguousDatesMessage(const std::string& statement, const TQifDateDecision& decision) {
  std::string message = "the dates of \"" + statement +
                        "\" can be read in more than one order, giving other days. Say how "
                        "the file writes them with --date-order mdy|dmy|ymd:";
  // Each example found by the date decision adds its own line below the message.
  for (const TQifDateExample& example : decision.Examples)
    message += "\n" + ExampleLine(decision, example);
  return message;
}

bool AnyRows(const TQIFParser& parser) {
  // Stops at the first account that has any row.
  for (const TQifAccount& account : parser.Accounts())
    if (!account.Rows.empty()) return true;
  return false;
}

}  // namespace

std::unique_ptr<TQIFParser> LoadQifStatement(const std::string& statement,
                                             std::optional<TQifDateOrder> order) {
  auto parser = std::make_unique<TQIFParser>();
  // The statement is loaded first because the date decision comes from reading it.
  parser->LoadStatement(statement);
  // A given order overrides the decision, so ambiguity is only checked when no order was given.
  if (order) {
    parser->SetDateOrder(*order);
  } else if (parser->DateDecision().Ambiguous) {
    throw ECliValue(AmbiguousDatesMessage(statement, parser->DateDecision()));
  }
  // Checked after the order is applied, so an empty file is refused whichever order was used.
  if (!AnyRows(*parser)) {
    std::string message = kEmptyStatementMessage;
    // Each sentence about what the file left out goes on its own line under the empty-statement
    // message.
    for (const std::string& sentence : QifLeftOutSentences(parser->FileLeftOut()))
      message += "\n" + sentence;
    throw std::runtime_error(message);
  }
  return parser;
}

}  // namespace tf::cli
