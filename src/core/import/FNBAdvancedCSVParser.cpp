/*
 * FNB advanced layout: eight heading lines are skipped, then each line gives date, description and
 * amount from fixed comma positions, and the balance is left empty.
 */
#include "import/FNBAdvancedCSVParser.h"

#include "import/StatementText.h"

namespace tf {

std::string TFNBAdvancedCSVParser::FilterLine(const std::string& line, int index) {
  return SkipHeadingLines(line, index, 8);
}

void TFNBAdvancedCSVParser::ParseLine(const std::string& text, TCSVLineData& row) {
  std::string line = BeginLine(text, row);
  row.DateText = std::string(Trimmed(TakeFirstField(line)));
  // Columns two, four and five are read and dropped.
  TakeFirstField(line);
  row.Description = CollapseBlanks(TakeFirstField(line));
  TakeFirstField(line);
  TakeFirstField(line);
  row.AmountText = TakeFirstField(line);
  row.BalanceText.clear();
  ConvertSlashedDateAndAmount(row);
}

}  // namespace tf
