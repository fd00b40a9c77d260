/*
 * Decides whether a statement file, read with the parser of a chosen format, must be refused.
 * LoadCheckedStatement reads the text and lets the parser load it. When no row is kept,
 * NothingKept explains why; otherwise LayoutMismatch compares the kept rows and the file's heading
 * with the format's layout. A layout lists the column where it reads each caption. The heading is
 * the first of the first 20 lines that names Date and at least one other known caption, and a
 * caption it places elsewhere makes the file look like another kind. FindLayout gives null for
 * numbers the layouts do not list, such as 8.
 */
#include "import/StatementCheck.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string_view>

#include "import/NotAStatement.h"
#include "import/StatementFile.h"
#include "import/StatementFileError.h"
#include "import/StatementImport.h"
#include "import/StatementRecognition.h"
#include "import/StatementText.h"

namespace tf {
namespace {

// Where a layout reads a column: from 1, or counted from the end (-1 the last).
struct TCaptionColumn {
  std::string_view Caption;
  int Column;
};

struct TLayout {
  int Format;
  std::string_view Statement;  // how a refusal names the file the user meant
  // Empty for formats 5 and 9: HeadingMismatch then finds nothing to compare, and NothingKept
  // skips its layout refusal.
  std::vector<TCaptionColumn> Columns;
};

const std::vector<TLayout>& Layouts() {
  // A function-local static, built once on the first call.
  static const std::vector<TLayout> layouts = {
      {1, "an ABSA statement", {{"Date", 1}, {"Amount", -2}, {"Balance", -1}}},
      {2, "a Nedbank cheque account statement", {{"Date", 1}, {"Amount", -3}, {"Balance", -2}}},
      {3, "an FNB statement", {{"Date", 1}, {"Amount", 2}, {"Balance", 3}, {"Description", 4}}},
      {4, "a Standard Bank statement", {{"Date", 2}, {"Amount", 4}, {"Description", 6}}},
      {5, "an OFX statement", {}},
      {6, "an FNB advanced transaction history", {{"Date", 1}, {"Description", 3}, {"Amount", 6}}},
      {7,
       "a Tallyfold CSV export",
       {{"Date", 1},
        {"Type", 2},
        {"Description", 3},
        {"Category", 4},
        {"Amount", 6},
        {"Balance", 7}}},
      {9, "a QIF file", {}},
  };
  return layouts;
}

constexpr std::string_view kCaptions[] = {"Date",        "Amount", "Balance",
                                          "Description", "Type",   "Category"};
// Headings are short; a caption line further down is no heading.
constexpr std::size_t kHeadingSearch = 20;

bool SameCaption(std::string_view a, std::string_view b) {
  // Equal length and a match at position 0 make this a case-insensitive comparison of the whole
  // text.
  return a.size() == b.size() && FindNoCase(a, b) == 0;
}

std::vector<std::string> CaptionFields(std::string_view line) {
  std::string rest = std::string(Trimmed(line));
  // A trailing comma is dropped so that it adds no empty last field.
  if (!rest.empty() && rest.back() == ',') rest.pop_back();
  std::vector<std::string> fields;
  // The loop ends only because TakeFirstField removes the field it returns from `rest`.
  while (!rest.empty())
    fields.push_back(std::string(Trimmed(RemoveAll(TCSVParser::TakeFirstField(rest), '"'))));
  return fields;
}

// The 1-based column holding `caption`, 0 when none does.
int ColumnOf(const std::vector<std::string>& fields, std::string_view caption) {
  const auto found = std::ranges::find_if(
      fields, [caption](const std::string& field) { return SameCaption(field, caption); });
  // When a caption occurs twice, the first column holding it wins.
  return found == fields.end() ? 0 : static_cast<int>(found - fields.begin()) + 1;
}

// A line naming the date column and at least one other: the file's own
// description of its columns.
std::vector<std::string> CaptionLine(const std::vector<std::string>& fileLines) {
  const std::size_t count = std::min(fileLines.size(), kHeadingSearch);
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<std::string> fields = CaptionFields(fileLines[i]);
    const auto named = std::ranges::count_if(
        kCaptions, [&fields](std::string_view caption) { return ColumnOf(fields, caption) != 0; });
    // `named` counts Date too, so 2 means Date and at least one other caption.
    if (ColumnOf(fields, "Date") != 0 && named >= 2) return fields;
  }
  return {};
}

// The lines a heading may be on.
std::vector<std::string> HeadingLines(std::string_view text) {
  std::size_t end = 0;
  // Moves `end` past up to 20 line feeds; for a 50-line text it stops after the 20th line's line
  // feed.
  for (std::size_t i = 0; i < kHeadingSearch && end < text.size(); ++i) {
    const std::size_t lineFeed = text.find('\n', end);
    end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
  }
  return SplitStatementLines(text.substr(0, end));
}

std::string HeadingMismatch(const TLayout& layout, const std::vector<std::string>& fileLines) {
  const std::vector<std::string> fields = CaptionLine(fileLines);
  const int width = static_cast<int>(fields.size());
  for (const TCaptionColumn& column : layout.Columns) {
    const int found = ColumnOf(fields, column.Caption);
    // Example: with 5 fields, column -2 is 5 + 1 - 2 = 4. Without a caption line `fields` is
    // empty, so `found` is 0 and nothing differs.
    const int expected = column.Column > 0 ? column.Column : width + 1 + column.Column;
    // A caption missing from the heading is no mismatch; only one placed in another column is.
    if (found != 0 && found != expected) {
      return "its heading puts \"" + std::string(column.Caption) + "\" in column " +
             std::to_string(found) + ", not column " + std::to_string(expected);
    }
  }
  return {};
}

std::string RowsMismatch(const std::vector<TCSVLineData>& rows) {
  const auto dated = [](const TCSVLineData& row) { return row.Date != 0; };
  // A file with no dates is named as such before amounts are checked.
  if (std::ranges::none_of(rows, dated)) return "no line holds a date";
  const auto datedWithAmount = [](const TCSVLineData& row) {
    // The default TCurrency counts as no amount.
    return row.Date != 0 && row.Amount != TCurrency{};
  };
  if (std::ranges::none_of(rows, datedWithAmount)) return "no dated line holds an amount";
  return {};
}

const TLayout* FindLayout(int format) {
  const auto layout =
      std::ranges::find_if(Layouts(), [format](const TLayout& l) { return l.Format == format; });
  return layout == Layouts().end() ? nullptr : &*layout;
}

std::string Unlike(const TLayout& layout, const std::string& why) {
  return "This file does not look like " + std::string(layout.Statement) + ": " + why;
}

// No row was kept. A CSV layout that refused every entry is most likely the
// wrong one for the file, which says more than counting its lines; a file
// that is no statement says what it looks like; otherwise the file is
// empty, and the entries left out say why.
std::string NothingKept(int format, const TLeftOutEntries& leftOut, std::string_view text) {
  const TLayout* layout = FindLayout(format);
  // Applies only to a layout with columns. The message says "no date" only when every entry left
  // out lacked a date.
  if (leftOut.Total() > 0 && layout != nullptr && !layout->Columns.empty()) {
    return Unlike(*layout, leftOut.NoDate == leftOut.Total() ? "no line holds a date"
                                                             : "no dated line holds an amount");
  }
  if (leftOut.Total() == 0) {
    const std::vector<std::string> heading = HeadingLines(text);
    const std::optional<TStatementRecognition> known = RecogniseStatementFormat(heading);
    // Another known format is named only when the chosen format has a layout that can name the
    // file.
    if (known && known->Format != 0 && known->Format != format && layout != nullptr)
      return Unlike(*layout, "it is " + StatementKindName(known->Format));
    // A heading with captions and no rows is an empty statement.
    const bool tabular = known.has_value() || !CaptionLine(heading).empty();
    const std::string look = UnreadableTextLook(text, tabular);
    if (!look.empty()) return NotAStatementMessage(look);
  }
  const std::string reasons = LeftOutMessage(leftOut);
  // The reasons follow the empty-statement message on a line of their own.
  return reasons.empty() ? kEmptyStatementMessage : kEmptyStatementMessage + ("\n" + reasons);
}

std::string Entries(int count) {
  // 1 gives "1 entry left out: " and 3 gives "3 entries left out: ".
  return std::to_string(count) + (count == 1 ? " entry" : " entries") + " left out: ";
}

}  // namespace

std::string LayoutMismatch(int format, const std::vector<std::string>& fileLines,
                           const std::vector<TCSVLineData>& rows) {
  const TLayout* layout = FindLayout(format);
  if (layout == nullptr) return {};
  std::string why = RowsMismatch(rows);
  // The heading is compared only when the rows themselves show nothing wrong.
  if (why.empty()) why = HeadingMismatch(*layout, fileLines);
  return why.empty() ? std::string() : Unlike(*layout, why);
}

std::string StatementKindName(int format) {
  const TLayout* layout = FindLayout(format);
  return layout == nullptr ? std::string() : std::string(layout->Statement);
}

std::string LeftOutMessage(const TLeftOutEntries& leftOut) {
  std::string message;
  if (leftOut.NoDate > 0) message = Entries(leftOut.NoDate) + "no valid date";
  if (leftOut.NoAmount > 0) {
    if (!message.empty()) message += "; ";
    message += Entries(leftOut.NoAmount) + "no amount";
  }
  return message;
}

std::string LoadCheckedStatement(TCSVParser& parser, int format, const std::string& fileName) {
  // A foreign file is refused before its text is read.
  if (std::string foreign = ForeignFileMessage(fileName); !foreign.empty()) return foreign;
  const std::string text = ReadStatementText(fileName);
  try {
    parser.LoadText(text);
  } catch (const std::bad_alloc&) {
    throw TStatementFileError(fileName, StatementTooLargeMessage("reading the rows", fileName));
  }
  if (parser.Lines.empty()) return NothingKept(format, parser.LeftOut, text);
  // The heading is taken again from the first 20 lines of the text, not from the parser's rows.
  return LayoutMismatch(format, HeadingLines(text), parser.Lines);
}

}  // namespace tf
