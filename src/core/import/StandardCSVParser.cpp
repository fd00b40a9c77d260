#include "import/StandardCSVParser.h"

#include "import/StatementText.h"

namespace tf {

std::string TStandardCSVParser::FilterLine(const std::string& line, int index) {
  return SkipHeadingLines(line, index, 4);
}

void TStandardCSVParser::ParseLine(const std::string& text, TCSVLineData& row) {
  std::string line = BeginLine(text, row);
  TakeFirstField(line);
  row.DateText = TakeFirstField(line);
  TakeFirstField(line);
  row.AmountText = TakeFirstField(line);
  const std::string reference = TakeFirstField(line);
  row.BalanceText.clear();
  row.Description = CollapseBlanks(DescribeWithReference(TakeFirstField(line), reference));
  ConvertSlashedDateAndAmount(row);
}

void TStandardCSVParser::LoadLines(const std::vector<std::string>& lines) {
  // The closing line is the last one the filter accepts, whatever it holds:
  // dropped before it is read, it cannot be counted as an entry left out.
  std::size_t closing = lines.size();
  while (closing > 0 && IsBlankText(FilterLine(lines[closing - 1], static_cast<int>(closing - 1))))
    --closing;
  if (closing > 0) --closing;
  AcceptLines(lines, closing);
}

std::string TStandardCSVParser::DescribeWithReference(const std::string& description,
                                                      const std::string& reference) {
  std::string result = description;
  if (!result.empty() && result.front() == '"') result = RemoveAll(result, '"');
  // A bare number says nothing to the user; the reference names the payment.
  if (WholeNumberOr0(result) > 0) {
    const std::string named = std::string(Trimmed(RemoveAll(reference, '"')));
    if (!named.empty()) result = named + " (" + result + ")";
  }
  return result;
}

}  // namespace tf
