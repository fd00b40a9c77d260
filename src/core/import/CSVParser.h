// Base of every statement parser: reads a file line by line into statement
// rows, lets a layout pick and split its lines, and offers the field cutting
// and conversions the layouts share. Its own ParseLine is the generic layout.
// A line without a valid date or amount is counted in LeftOut, not made a row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/BankBalance.h"
#include "import/CSVLineData.h"

namespace tf {

// Statement entries a parser found but could not make a row of, by reason.
// A date is looked at first: an entry without either counts as undated.
struct TLeftOutEntries {
  int NoDate = 0;    // the date is missing, empty or impossible
  int NoAmount = 0;  // the amount is missing, not a number or beyond what money holds
  int Total() const { return NoDate + NoAmount; }
};

class TCSVParser {
 public:
  virtual ~TCSVParser() = default;

  // The text to parse, or empty text to skip the line. `index` counts every
  // line of the file from 0, blank ones included. Skips the heading line.
  virtual std::string FilterLine(const std::string& line, int index);
  // Generic layout: date (yyyymmdd), description (commas allowed), amount,
  // balance. Fills the row whether or not it can be imported; RowFault_ says.
  virtual void ParseLine(const std::string& text, TCSVLineData& row);
  // Reads the file and hands its lines to LoadLines; throws TStatementFileError
  // on an unreadable file.
  virtual void LoadStatement(const std::string& fileName);
  // The same for a statement's bytes already in memory.
  void LoadStatementBytes(std::string_view bytes);
  // Appends a row per accepted line of a file already read that has a valid
  // date and amount; counts the others in LeftOut.
  virtual void LoadLines(const std::vector<std::string>& lines);
  // The same for a statement's UTF-8 text. Lines are read one at a time, so
  // a large statement is never held a second time as a list of lines; a
  // layout with a LoadLines of its own overrides this with LoadAllLines.
  virtual void LoadText(std::string_view text);

  // Cut up to the first (last) comma off the line; without one, the whole line.
  // Quotes mean nothing here.
  static std::string TakeFirstField(std::string& line);
  static std::string TakeLastField(std::string& line);
  static std::string CollapseBlanks(std::string_view text);
  // Text between the tags (letter case ignored), empty when either is missing.
  static std::string ExtractBetween(std::string_view text, std::string_view startTag,
                                    std::string_view endTag);

  std::vector<TCSVLineData> Lines;
  // Entries the layout refuses rather than importing them wrongly.
  TLeftOutEntries LeftOut;
  // The rows' balance column is the bank's word on the account; the
  // program's own export carries its own running balance instead.
  virtual bool RowBalancesAreTheBanks() const { return true; }
  // The balance the statement states on its own, apart from its rows (OFX's
  // ledger balance with its date); none where the layout has no such thing.
  std::optional<TBankBalance> StatedBalance;

 protected:
  // Why a line cannot become a row; the date is looked at first.
  enum class TRowFault { None, NoDate, NoAmount };
  // Room in Lines for a row per line of `text`, where the memory allows.
  void ReserveRows(std::string_view text);
  // LoadLines over all the lines of `text`, held at once.
  void LoadAllLines(std::string_view text);
  // LoadLines over the lines before `end` only.
  void AcceptLines(const std::vector<std::string>& lines, std::size_t end);
  // Reads the filtered text when it is not blank; appends the row or counts it.
  void AcceptText(const std::string& text);
  // Lines below `count` are headings.
  static std::string SkipHeadingLines(const std::string& line, int index, int count);

  // Trims, drops one final comma and keys the row; returns the line to cut.
  static std::string BeginLine(const std::string& text, TCSVLineData& row);
  static void ClearValues(TCSVLineData& row);
  // Sets Date and DateText when DateText holds a valid yyyymmdd date.
  static void ConvertDateYYYYMMDD(TCSVLineData& row);
  // False, with Amount 0 and AmountText as found, when it is no amount.
  static bool ConvertAmount(TCSVLineData& row);
  // Reads `number` (AmountText or a form of it) into Amount and AmountText;
  // false, with both left alone, when it is no amount.
  static bool ConvertAmountFrom(std::string_view number, TCSVLineData& row);
  static void ConvertBalance(TCSVLineData& row);
  // What keeps a row out of an import: no date first, then no amount.
  static TRowFault FaultOf(const TCSVLineData& row, bool hasAmount);
  // Amount and balance once the layout has read the date; sets RowFault_.
  void ConvertAmounts(TCSVLineData& row);
  // The Standard Bank and FNB advanced rule: a blank date is no row; an
  // eight-character date is yyyymmdd once its "/" are gone; then the amount.
  void ConvertSlashedDateAndAmount(TCSVLineData& row);

  // Why the row ParseLine just read cannot be imported. A layout that does
  // not set it keeps every row it reads.
  TRowFault RowFault_ = TRowFault::None;
};

}  // namespace tf
