#include "import/CSVParser.h"

#include <new>
#include <stdexcept>

#include "base/AmountFormat.h"
#include "import/StatementFile.h"
#include "import/StatementFileError.h"
#include "import/StatementText.h"

namespace tf {
namespace {

// Statement exports write -9999999.9999 where a value could not be produced.
constexpr TCurrency kFailedMarker = TCurrency::FromRaw(-99999999999);

// `number` may view `text`: it is read before `text` is replaced.
bool ConvertMoney(std::string_view number, TRowText& text, TCurrency& value) {
  TCurrency read;
  if (!TryTextToCurrency(number, read) || read == kFailedMarker) return false;
  value = read;
  text = FormatSystemAmount(read);
  return true;
}

}  // namespace

std::string TCSVParser::FilterLine(const std::string& line, int index) {
  return SkipHeadingLines(line, index, 1);
}

void TCSVParser::ParseLine(const std::string& text, TCSVLineData& row) {
  std::string line = BeginLine(text, row);
  row.DateText = TakeFirstField(line);
  row.BalanceText = TakeLastField(line);
  row.AmountText = TakeLastField(line);
  row.Description = CollapseBlanks(line);
  ClearValues(row);
  RowFault_ = TRowFault::NoDate;
  if (IsBlankText(row.DateText)) return;
  // Only an eight-digit number is a date here; dates with separators stay unread.
  if (WholeNumberOr0(row.DateText) > 0) ConvertDateYYYYMMDD(row);
  ConvertAmounts(row);
}

// Out of memory while the rows are made is said as such, never as the
// library's bare word.
void TCSVParser::LoadStatement(const std::string& fileName) {
  try {
    LoadText(ReadStatementText(fileName));
  } catch (const std::bad_alloc&) {
    throw TStatementFileError(fileName, StatementTooLargeMessage("reading the rows", fileName));
  }
}

void TCSVParser::LoadStatementBytes(std::string_view bytes) {
  try {
    LoadText(StatementBytesToText(std::string(bytes), "in memory"));
  } catch (const std::bad_alloc&) {
    throw TStatementFileError("in memory",
                              StatementTooLargeMessage("reading the rows", "in memory"));
  }
}

void TCSVParser::LoadLines(const std::vector<std::string>& lines) {
  AcceptLines(lines, lines.size());
}

void TCSVParser::LoadText(std::string_view text) {
  ReserveRows(text);
  int index = 0;
  std::string line;
  ForEachStatementLine(text, [&](std::string_view view) {
    line.assign(view);
    AcceptText(FilterLine(line, index++));
  });
}

void TCSVParser::ReserveRows(std::string_view text) {
  // Room for a row per line: grown by doubling instead, the rows of a large
  // statement would be moved while both copies are held. Lines left out only
  // reserve address space that is never touched; a file of millions of empty
  // lines may ask for more than there is, and then the rows simply grow.
  try {
    Lines.reserve(Lines.size() + StatementLineCount(text));
  } catch (const std::bad_alloc&) {
    // the rows grow as they are read
  } catch (const std::length_error&) {
    // the same
  }
}

void TCSVParser::LoadAllLines(std::string_view text) {
  LoadLines(SplitStatementLines(text));
}

std::string TCSVParser::TakeFirstField(std::string& line) {
  const std::size_t comma = line.find(',');
  std::string field;
  if (comma == std::string::npos) {
    field.swap(line);
  } else {
    field = line.substr(0, comma);
    line.erase(0, comma + 1);
  }
  return field;
}

std::string TCSVParser::TakeLastField(std::string& line) {
  const std::size_t comma = line.rfind(',');
  std::string field;
  if (comma == std::string::npos) {
    field.swap(line);
  } else {
    field = line.substr(comma + 1);
    line.erase(comma);
  }
  return field;
}

std::string TCSVParser::CollapseBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !result.empty() && result.back() == ' ') continue;
    result += c;
  }
  return result;
}

std::string TCSVParser::ExtractBetween(std::string_view text, std::string_view startTag,
                                       std::string_view endTag) {
  const std::size_t start = FindNoCase(text, startTag);
  if (start == std::string_view::npos) return {};
  const std::size_t from = start + startTag.size();
  const std::size_t end = FindNoCase(text, endTag, from);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(from, end - from));
}

void TCSVParser::AcceptLines(const std::vector<std::string>& lines, std::size_t end) {
  for (std::size_t i = 0; i < end && i < lines.size(); ++i) {
    AcceptText(FilterLine(lines[i], static_cast<int>(i)));
  }
}

void TCSVParser::AcceptText(const std::string& text) {
  if (IsBlankText(text)) return;
  TCSVLineData row;
  RowFault_ = TRowFault::None;
  ParseLine(text, row);
  switch (RowFault_) {
    case TRowFault::None:
      Lines.push_back(std::move(row));
      break;
    case TRowFault::NoDate:
      ++LeftOut.NoDate;
      break;
    case TRowFault::NoAmount:
      ++LeftOut.NoAmount;
      break;
  }
}

std::string TCSVParser::SkipHeadingLines(const std::string& line, int index, int count) {
  return index < count ? std::string() : line;
}

std::string TCSVParser::BeginLine(const std::string& text, TCSVLineData& row) {
  std::string line = std::string(Trimmed(text));
  if (!line.empty() && line.back() == ',') line.pop_back();
  row.Duplicate = false;
  row.RawLine = line;
  return line;
}

void TCSVParser::ClearValues(TCSVLineData& row) {
  row.Date = 0;
  row.Amount = TCurrency{};
  row.Balance = TCurrency{};
  row.HasBalance = false;
}

void TCSVParser::ConvertDateYYYYMMDD(TCSVLineData& row) {
  const std::string_view text = row.DateText;
  TDateTime date = 0;
  if (!TryEncodeDate(WholeNumberOr0(Slice(text, 0, 4)), WholeNumberOr0(Slice(text, 4, 2)),
                     WholeNumberOr0(Slice(text, 6, 2)), date)) {
    return;
  }
  row.Date = date;
  row.DateText = FormatDayMonthYear(date);
}

bool TCSVParser::ConvertAmount(TCSVLineData& row) {
  return ConvertMoney(row.AmountText, row.AmountText, row.Amount);
}

bool TCSVParser::ConvertAmountFrom(std::string_view number, TCSVLineData& row) {
  return ConvertMoney(number, row.AmountText, row.Amount);
}

void TCSVParser::ConvertBalance(TCSVLineData& row) {
  row.HasBalance = ConvertMoney(row.BalanceText, row.BalanceText, row.Balance);
}

TCSVParser::TRowFault TCSVParser::FaultOf(const TCSVLineData& row, bool hasAmount) {
  // An undated row would count in the balance yet drop out of every dated list.
  if (row.Date == 0) return TRowFault::NoDate;
  return hasAmount ? TRowFault::None : TRowFault::NoAmount;
}

void TCSVParser::ConvertSlashedDateAndAmount(TCSVLineData& row) {
  ClearValues(row);
  RowFault_ = TRowFault::NoDate;
  if (IsBlankText(row.DateText)) return;
  if (row.DateText.size() == 8) {
    row.DateText = RemoveAll(row.DateText, '/');
    ConvertDateYYYYMMDD(row);
  }
  ConvertAmounts(row);
}

void TCSVParser::ConvertAmounts(TCSVLineData& row) {
  const bool hasAmount = ConvertAmount(row);
  ConvertBalance(row);
  RowFault_ = FaultOf(row, hasAmount);
}

}  // namespace tf
