/*
 * FNB layout: seven heading lines are skipped, and each line gives date, amount and balance first,
 * with all the rest, commas included, as the description.
 */
#include "import/FNBCSVParser.h"

#include "import/StatementText.h"

namespace tf {

std::string TFNBCSVParser::FilterLine(const std::string& line, int index) {
  return SkipHeadingLines(line, index, 7);
}

void TFNBCSVParser::ParseLine(const std::string& text, TCSVLineData& row) {
  std::string line = BeginLine(text, row);
  row.DateText = TakeFirstField(line);
  row.AmountText = TakeFirstField(line);
  row.BalanceText = TakeFirstField(line);
  row.Description = CollapseBlanks(line);
  ClearValues(row);
  RowFault_ = TRowFault::NoDate;
  if (IsBlankText(row.DateText)) return;
  // Only a ten-character date is read, once its slashes are removed; any other length leaves it
  // unread.
  if (row.DateText.size() == 10) {
    row.DateText = RemoveAll(row.DateText, '/');
    ConvertDateYYYYMMDD(row);
  }
  ConvertAmounts(row);
}

}  // namespace tf
