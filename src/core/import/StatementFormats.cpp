/*
 * Holds the table of statement formats offered for import and maps a format number to its parser.
 * The table lists 1 to 7 and 9; StatementFormats and FindStatementFormat read it, and
 * StatementFormatNumbers writes its numbers as text for messages. StatementFilterFormat joins a
 * name with its file pattern. CreateStatementParser builds the parser for a number and returns
 * null for any number it has no case for, 8 among them.
 */
#include "import/StatementFormats.h"

#include <array>

#include "import/ABSACSVParser.h"
#include "import/FNBAdvancedCSVParser.h"
#include "import/FNBCSVParser.h"
#include "import/NedbankCheckingParser.h"
#include "import/OFXParser.h"
#include "import/QIFParser.h"
#include "import/StandardCSVParser.h"
#include "import/TallyfoldCSVParser.h"

namespace tf {
namespace {

// Number 8 is the window's "Other bank (CSV)", which reads through a saved
// column mapping rather than a parser of its own; a stored preference holds it.
constexpr std::array<TStatementFormat, 8> kFormats = {{
    {1, "ABSA Statements CSV", "*.csv"},
    {2, "Nedbank Checking Statements CSV", "*.csv"},
    {3, "FNB Statements CSV", "*.csv"},
    {4, "Standard Bank Statements CSV", "*.csv"},
    {5, "OFX Format (Open Financial Exchange)", "*.ofx"},
    {6, "FNB Advanced Transaction History CSV", "*.csv"},
    {7, "Tallyfold Standard (Use export to get sample)", "*.csv"},
    {9, "QIF Format (Quicken Interchange Format)", "*.qif"},
}};

}  // namespace

std::span<const TStatementFormat> StatementFormats() {
  return kFormats;
}

const TStatementFormat* FindStatementFormat(int number) {
  // A linear search over the eight entries.
  for (const TStatementFormat& format : kFormats)
    if (format.Number == number) return &format;
  return nullptr;
}

std::string StatementFormatNumbers() {
  std::string text;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    const int number = kFormats[i].Number;
    // A number with a consecutive neighbour on both sides is skipped, so a run collapses to its
    // ends. Traced on the table: "1", then 2 to 6 skipped, " to 7" and " or 9", giving "1 to 7 or
    // 9".
    const bool follows = i > 0 && kFormats[i - 1].Number == number - 1;
    const bool followed = i + 1 < kFormats.size() && kFormats[i + 1].Number == number + 1;
    if (follows && followed) continue;
    // " to " closes a run, " or " comes before the last number, and ", " comes before any other.
    if (i > 0) text += follows ? " to " : (i + 1 == kFormats.size() ? " or " : ", ");
    text += std::to_string(number);
  }
  return text;
}

std::string StatementFormatFilter(const TStatementFormat& format) {
  // The name followed by its pattern in parentheses, such as "(*.csv)".
  return std::string(format.Name) + " (" + format.Pattern + ")";
}

std::unique_ptr<TCSVParser> CreateStatementParser(int format) {
  switch (format) {
    case 1:
      return std::make_unique<TABSACSVParser>();
    case 2:
      return std::make_unique<TNedbankCheckingParser>();
    case 3:
      return std::make_unique<TFNBCSVParser>();
    case 4:
      return std::make_unique<TStandardCSVParser>();
    case 5:
      return std::make_unique<TOFXParser>();
    case 6:
      return std::make_unique<TFNBAdvancedCSVParser>();
    case 7:
      return std::make_unique<TTallyfoldCSVParser>();
    case kQifFormat:
      return std::make_unique<TQIFParser>();
    default:
      return nullptr;
  }
}

}  // namespace tf
