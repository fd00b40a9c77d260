#include "StatementFormatChoice.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "CliValues.h"
#include "import/CSVParser.h"
#include "import/CsvProfiles.h"
#include "import/ProfileCSVParser.h"
#include "import/StatementFormats.h"
#include "import/StatementRecognition.h"
#include "store/Variant.h"

namespace tf::cli {

std::string StatementFormatList() {
  std::string list = "statement formats:\n";
  for (const TStatementFormat& format : StatementFormats())
    list += "  " + std::to_string(format.Number) + "  " + StatementFormatFilter(format) + "\n";
  return list;
}

bool IsAutoFormat(const std::string& text) {
  return text == "auto";
}

int StatementFormatValue(const std::string& text) {
  if (IsAutoFormat(text)) return kAutoFormat;
  std::int32_t format = 0;
  if (!TryTextToInt32(text, format) || !CreateStatementParser(format))
    throw ECliValue("\"--format\" must be a statement format from 1 to " +
                    std::to_string(StatementFormats().size()) + ", not \"" + text + "\"");
  return format;
}

int ResolveStatementFormat(int format, const std::string& statement) {
  if (format != kAutoFormat) return format;
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement);
  if (!found || found->Format == 0) {
    throw std::runtime_error(std::string(kUnrecognisedStatementMessage) + ": \"" + statement +
                             "\". Name its layout with --format N (1 to 7).");
  }
  const TStatementFormat& chosen = StatementFormats()[static_cast<std::size_t>(found->Format - 1)];
  std::cerr << found->Sentence << ": reading it as format " << chosen.Number << ", " << chosen.Name
            << '\n';
  return found->Format;
}

bool IsBuiltInLayout(const std::string& statement) {
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement);
  return found && found->Format != 0;
}

std::string FittingProfileName(const TAccount& root, const std::string& statement) {
  const std::vector<TFormatCandidate> candidates = ProfileCandidates(LoadCsvProfiles(root));
  const std::optional<TStatementRecognition> found = RecogniseStatementFile(statement, candidates);
  if (!found || found->Candidate < 0) {
    throw std::runtime_error(std::string(kUnrecognisedStatementMessage) + ": \"" + statement +
                             "\". Name its layout with --format N (1 to 7) or --profile NAME.");
  }
  std::cerr << found->Sentence << ": reading it through that profile\n";
  return candidates[static_cast<std::size_t>(found->Candidate)].Name;
}

}  // namespace tf::cli
