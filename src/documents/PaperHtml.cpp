/*
 * Reads the program's HTML into blocks for the paper layout: paragraphs of text runs, and tables
 * of rows of cells, each with its style worked out. THtmlReader walks the text once, splitting it
 * into text and tags. A style element is read into rules sorted by specificity, and each block,
 * paragraph or cell applies the rules that match it over a parent style. Text goes into the open
 * cell, or into the open paragraph outside tables. A table nested in a cell reads as text, and an
 * ended table gets its columns and heading rows.
 */
#include "documents/PaperHtml.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace tf {
namespace {

// One rule of the style sheet: "tag", ".class" or ".tableclass tag".
struct TCssRule {
  // An empty TableClass, Tag or Class means that part of the selector is absent and matches
  // anything.
  QString TableClass, Tag, Class;
  // Specificity counts 1 for a tag, 10 for a class and 10 for a table class; Order is the rule's
  // place in the sheet.
  int Specificity = 0, Order = 0;
  QString Declarations;
};

// A tag's few attributes in a list: cheaper than a hash for each of the
// many thousand cells of a long table.
struct TTag {
  QString Name;  // lower case
  bool End = false;
  std::vector<std::pair<QString, QString>> Attributes;

  // The first attribute of that name wins. A missing attribute gives `otherwise`, while one
  // written without a value gives an empty string.
  QString Value(QLatin1String name, const QString& otherwise = QString()) const {
    for (const auto& [key, value] : Attributes)
      if (key == name) return value;
    return otherwise;
  }
};

QColor ColorOf(QStringView text) {
  // Text that Qt cannot read as a color gives the invalid QColor, which callers take as no color.
  const QColor color = QColor::fromString(text.trimmed());
  return color.isValid() ? color : QColor();
}

// "0.70em", "12px" or "9pt" as a share of the body's 16 pixels.
double FontEmOf(QStringView value, double current) {
  // The unit is matched by suffix, and an unknown unit or a number that does not parse keeps
  // `current`. Example: "12px" gives 12/16 = 0.75, "9pt" gives 9/12 = 0.75, "0.70em" gives 0.7.
  value = value.trimmed();
  bool ok = false;
  if (value.endsWith(QLatin1String("em"))) {
    const double em = value.chopped(2).toDouble(&ok);
    return ok ? em : current;
  }
  if (value.endsWith(QLatin1String("px"))) {
    const double px = value.chopped(2).toDouble(&ok);
    return ok ? px / 16 : current;
  }
  if (value.endsWith(QLatin1String("pt"))) {
    const double pt = value.chopped(2).toDouble(&ok);
    return ok ? pt / 12 : current;
  }
  return current;
}

// "4px solid #DCDCDC", "none".
TPaperBorder BorderOf(QStringView value) {
  // The width starts at 0 and the color at black, so a value without a px part such as "none"
  // gives a zero-width border. Words that are no color, such as "solid", leave the color as it is.
  TPaperBorder border{0, QColor(Qt::black)};
  for (const QStringView part : value.split(u' ', Qt::SkipEmptyParts)) {
    if (part.endsWith(QLatin1String("px")))
      border.Width = part.chopped(2).toDouble();
    else if (part.startsWith(u'#') || part.at(0).isLetter()) {
      const QColor color = ColorOf(part);
      if (color.isValid()) border.Color = color;
    }
  }
  return border;
}

// Only right, center and left are known, in any case; anything else, an empty value included,
// keeps the current alignment.
Qt::Alignment AlignmentOf(QStringView value, Qt::Alignment current) {
  value = value.trimmed();
  if (value.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
  if (value.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0) return Qt::AlignHCenter;
  if (value.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) return Qt::AlignLeft;
  return current;
}

void ApplyDeclaration(TPaperStyle& style, const QString& name, QStringView value) {
  // Names arrive in lower case from ApplyDeclarations; properties not listed here are ignored.
  if (name == QLatin1String("font-size"))
    style.FontEm = FontEmOf(value, style.FontEm);
  else if (name == QLatin1String("font-weight"))
    style.Bold = value.trimmed() == QLatin1String("bold") || value.trimmed().toInt() >= 600;
  else if (name == QLatin1String("text-align"))
    style.Align = AlignmentOf(value, style.Align);
  else if (name == QLatin1String("color")) {
    // An unreadable color keeps the color as it was, whereas an unreadable background clears the
    // background.
    if (const QColor color = ColorOf(value); color.isValid()) style.Color = color;
  } else if (name == QLatin1String("background-color") || name == QLatin1String("background"))
    style.Background = ColorOf(value);
  else if (name == QLatin1String("border"))
    style.Top = style.Bottom = style.Left = style.Right = BorderOf(value);
  else if (name == QLatin1String("border-top"))
    style.Top = BorderOf(value);
  else if (name == QLatin1String("border-bottom"))
    style.Bottom = BorderOf(value);
  else if (name == QLatin1String("border-left"))
    style.Left = BorderOf(value);
  else if (name == QLatin1String("border-right"))
    style.Right = BorderOf(value);
  else if (name == QLatin1String("width") && value.trimmed().endsWith(QLatin1String("px")))
    style.WidthPx = value.trimmed().chopped(2).toDouble();
}

void ApplyDeclarations(TPaperStyle& style, const QString& declarations) {
  // A declaration without a colon, such as the empty text after the last ';', is skipped.
  for (const QStringView declaration : QStringView(declarations).split(u';')) {
    const qsizetype colon = declaration.indexOf(u':');
    if (colon < 0) continue;
    ApplyDeclaration(style, declaration.left(colon).trimmed().toString().toLower(),
                     declaration.mid(colon + 1));
  }
}

std::vector<TCssRule> ReadStyleSheet(QString css) {
  // Comments are removed first so that braces inside them cannot split rules. An unclosed comment
  // takes the rest of the sheet.
  for (qsizetype open; (open = css.indexOf(QLatin1String("/*"))) >= 0;) {
    const qsizetype close = css.indexOf(QLatin1String("*/"), open + 2);
    css.remove(open, close < 0 ? css.size() - open : close + 2 - open);
  }
  std::vector<TCssRule> rules;
  qsizetype at = 0;
  // Each pass reads one selector list, from `at` up to '{', and its declarations up to '}'. A
  // block that is never closed takes the rest of the sheet and ends the loop.
  for (qsizetype open; (open = css.indexOf(u'{', at)) >= 0;) {
    const qsizetype close = css.indexOf(u'}', open);
    const QString declarations = css.mid(open + 1, close < 0 ? -1 : close - open - 1);
    // A selector list such as "th, .total" gives one rule per selector, all sharing the same
    // declarations.
    for (const QString& selector : css.mid(at, open - at).split(u',')) {
      const QStringList parts = selector.simplified().toLower().split(u' ', Qt::SkipEmptyParts);
      // Only selectors of one or two parts are kept; longer ones are dropped.
      if (parts.isEmpty() || parts.size() > 2) continue;
      TCssRule rule;
      rule.Order = int(rules.size());
      rule.Declarations = declarations;
      const QString& last = parts.back();
      if (last.startsWith(u'.'))
        rule.Class = last.mid(1);
      else
        rule.Tag = last;
      if (parts.size() == 2) {
        // A two-part selector must start with a class, so "table td" is dropped.
        if (!parts.front().startsWith(u'.')) continue;  // only "table-class tag"
        rule.TableClass = parts.front().mid(1);
      }
      // Example: ".report td" gives 11, ".total" gives 10, "td" gives 1.
      rule.Specificity = (rule.Class.isEmpty() ? 0 : 10) + (rule.Tag.isEmpty() ? 0 : 1) +
                         (rule.TableClass.isEmpty() ? 0 : 10);
      rules.push_back(rule);
    }
    if (close < 0) break;
    at = close + 1;
  }
  // The stable sort keeps sheet order among rules of equal specificity. Applying the rules in
  // vector order then lets a more specific rule, or a later one, overwrite the earlier.
  std::stable_sort(rules.begin(), rules.end(), [](const TCssRule& a, const TCssRule& b) {
    return a.Specificity < b.Specificity;
  });
  return rules;
}

QString DecodeEntity(QStringView name) {
  static const QHash<QString, QChar> kNamed = {
      {QStringLiteral("nbsp"), QChar(0xA0)}, {QStringLiteral("amp"), u'&'},
      {QStringLiteral("lt"), u'<'},          {QStringLiteral("gt"), u'>'},
      {QStringLiteral("quot"), u'"'},        {QStringLiteral("apos"), u'\''}};
  // Numeric references are decimal, or hexadecimal after x. Zero, values above 0x10FFFF and text
  // that does not parse give an empty string, which DecodeText takes as no entity.
  if (name.startsWith(u'#')) {
    bool ok = false;
    const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X')
                          ? name.mid(2).toUInt(&ok, 16)
                          : name.mid(1).toUInt(&ok, 10);
    if (ok && code > 0 && code <= 0x10FFFF) {
      const char32_t character = code;
      return QString::fromUcs4(&character, 1);
    }
    return {};
  }
  // Only the six named entities in the table decode; any other name gives an empty string.
  const auto named = kNamed.constFind(name.toString());
  return named == kNamed.constEnd() ? QString() : QString(*named);
}

// Text with its entities decoded and runs of blanks made one space; a
// non-breaking space stays.
QString DecodeText(QStringView raw) {
  QString text;
  text.reserve(raw.size());
  bool blank = false;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw.at(i);
    // Example: "a \n  b" becomes "a b". A non-breaking space is not a blank here, so it stays.
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      if (!blank) text += u' ';
      blank = true;
      continue;
    }
    blank = false;
    if (c == u'&') {
      const qsizetype semi = raw.indexOf(u';', i);
      // An entity is looked for only when a ';' follows within 10 characters. Otherwise, or when
      // it does not decode, the '&' stays as text: "&amp;" gives "&", but "&x;" keeps all three
      // characters.
      if (semi > i && semi - i <= 10) {
        const QString decoded = DecodeEntity(raw.mid(i + 1, semi - i - 1));
        if (!decoded.isEmpty()) {
          text += decoded;
          i = semi;
          continue;
        }
      }
    }
    text += c;
  }
  return text;
}

class THtmlReader {
 public:
  explicit THtmlReader(const QString& html) : Html_(html) {}

  // The body style is the bottom of the parent stack. At the end, tables still open are closed and
  // the last paragraph is flushed, so HTML cut short still gives its blocks.
  std::vector<TPaperBlock> Read() {
    Parents_.push_back(BodyStyle());
    while (Position_ < Html_.size()) Step();
    while (InTable()) EndTable();
    EndParagraph();
    // The blocks are moved out, so a reader is read only once.
    return std::move(Blocks_);
  }

 private:
  void Step() {
    // Text up to the next '<', or up to the end, is handled in one piece.
    const qsizetype open = Html_.indexOf(u'<', Position_);
    if (open != Position_) {
      const qsizetype end = open < 0 ? Html_.size() : open;
      Text(QStringView(Html_).mid(Position_, end - Position_));
      Position_ = end;
      return;
    }
    // A comment is skipped whole; an unclosed one skips to the end.
    if (QStringView(Html_).mid(open).startsWith(QLatin1String("<!--"))) {
      const qsizetype close = Html_.indexOf(QLatin1String("-->"), open + 4);
      Position_ = close < 0 ? Html_.size() : close + 3;
      return;
    }
    const QChar next = open + 1 < Html_.size() ? Html_.at(open + 1) : QChar();
    // A doctype or a processing instruction is skipped up to the next '>'.
    if (next == u'!' || next == u'?') {
      SkipPast(u'>');
      return;
    }
    // A '<' followed by neither a letter nor '/' and a letter is no tag, and it is kept as text,
    // one character at a time.
    if (!next.isLetter() &&
        !(next == u'/' && open + 2 < Html_.size() && Html_.at(open + 2).isLetter())) {
      Text(QStringView(Html_).mid(open, 1));  // a lone "<" in the text
      ++Position_;
      return;
    }
    Tag(ReadTag());
  }

  void SkipPast(QChar c) {
    const qsizetype at = Html_.indexOf(c, Position_);
    Position_ = at < 0 ? Html_.size() : at + 1;
  }

  // The raw text up to the element's end tag (style, title, script).
  QString RawUntilEndOf(const QString& name) {
    // The end tag is found in any case; without one, the rest of the document is taken as raw
    // text.
    const qsizetype end = Html_.indexOf(QLatin1String("</") + name, Position_, Qt::CaseInsensitive);
    const QString raw = Html_.mid(Position_, end < 0 ? -1 : end - Position_);
    Position_ = end < 0 ? Html_.size() : end;
    SkipPast(u'>');
    return raw;
  }

  TTag ReadTag() {
    TTag tag;
    qsizetype i = Position_ + 1;
    // Step has checked that a letter, or '/' and a letter, follows the '<', so this index is
    // inside the text.
    if (Html_.at(i) == u'/') {
      tag.End = true;
      ++i;
    }
    const qsizetype nameStart = i;
    while (i < Html_.size() && (Html_.at(i).isLetterOrNumber())) ++i;
    tag.Name = Html_.mid(nameStart, i - nameStart).toLower();
    while (i < Html_.size() && Html_.at(i) != u'>') {
      // Blanks and '/' between attributes are skipped, so "<br/>" reads as a plain br.
      if (Html_.at(i).isSpace() || Html_.at(i) == u'/') {
        ++i;
        continue;
      }
      const qsizetype attrStart = i;
      while (i < Html_.size() && !Html_.at(i).isSpace() && Html_.at(i) != u'=' &&
             Html_.at(i) != u'>')
        ++i;
      const QString name = Html_.mid(attrStart, i - attrStart).toLower();
      QString value;
      if (i < Html_.size() && Html_.at(i) == u'=') {
        ++i;
        const QChar quote = i < Html_.size() ? Html_.at(i) : QChar();
        if (quote == u'"' || quote == u'\'') {
          const qsizetype close = Html_.indexOf(quote, i + 1);
          const qsizetype end = close < 0 ? Html_.size() : close;
          // Quoted values have their entities decoded and their blanks folded. Unquoted values are
          // taken as written, and every value is trimmed.
          value = DecodeText(QStringView(Html_).mid(i + 1, end - i - 1));
          i = end + 1;
        } else {
          const qsizetype valueStart = i;
          while (i < Html_.size() && !Html_.at(i).isSpace() && Html_.at(i) != u'>') ++i;
          value = Html_.mid(valueStart, i - valueStart);
        }
      }
      tag.Attributes.emplace_back(name, value.trimmed());
    }
    // The min keeps the position at the end of the text when a tag is never closed.
    Position_ = std::min(i + 1, Html_.size());
    return tag;
  }

  void Tag(const TTag& tag) {
    const QString& name = tag.Name;
    if (!tag.End && name == QLatin1String("style")) {
      // A style element replaces any earlier rules, and the body style at the bottom of the parent
      // stack is rebuilt from the new ones.
      Rules_ = ReadStyleSheet(RawUntilEndOf(name));
      Parents_.front() = BodyStyle();
    } else if (!tag.End && (name == QLatin1String("title") || name == QLatin1String("script"))) {
      RawUntilEndOf(name);
    } else if (name == QLatin1String("table")) {
      tag.End ? EndTable() : StartTable(tag);
    } else if (name == QLatin1String("tr")) {
      // Rows of a nested table are ignored; its text goes into the outer cell.
      if (TableDepth_ > 1) return;
      EndCell();
      // A row tag closes the open cell. A row outside any table adds nothing, and the row's
      // bgcolor, cleared at </tr>, becomes the background of its cells.
      if (!tag.End && InTable()) Table().Rows.emplace_back();
      RowBackground_ = tag.End ? QColor() : ColorOf(tag.Value(QLatin1String("bgcolor")));
    } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
      if (TableDepth_ > 1) {  // a nested table's cells: a space between them
        if (Cell_ && !tag.End) AppendText(Cell_->Runs, QStringLiteral(" "));
        return;
      }
      tag.End ? EndCell() : StartCell(tag);
    } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
      // Bold is counted through nesting, and stray end tags cannot take it below zero.
      Bold_ = std::max(0, Bold_ + (tag.End ? -1 : 1));
    } else if (name == QLatin1String("br")) {
      LineBreak();
    } else if (IsBlock(name)) {
      tag.End ? EndBlock() : StartBlock(tag);
    }
  }

  static bool IsBlock(const QString& name) {
    static const QStringList kBlocks = {"div", "p", "h1", "h2", "h3", "h4", "center", "body"};
    return kBlocks.contains(name);
  }

  bool InTable() const { return TableDepth_ > 0; }
  // Valid only while a table is open: StartTable pushed its block last, and no block is pushed
  // until the outermost table ends.
  TPaperTable& Table() { return Blocks_.back().Table; }

  void StartTable(const TTag& tag) {
    // The depth counts nested tables; only the outermost makes a block.
    if (TableDepth_++ > 0) return;  // a table in a cell reads as its text
    EndParagraph();
    TPaperBlock block;
    block.IsTable = true;
    TPaperTable& table = block.Table;
    const QString width = tag.Value(QLatin1String("width"));
    // A width of "80%" is a percentage; anything else is read as pixels, and text that is not a
    // number gives 0.
    if (width.endsWith(u'%'))
      table.WidthPercent = width.chopped(1).toDouble();
    else
      table.WidthPx = width.toDouble();
    // Without cellpadding a browser keeps 1 pixel padding and 2 spacing.
    table.Padding = tag.Value(QLatin1String("cellpadding"), QStringLiteral("3")).toDouble();
    table.GridPx = tag.Value(QLatin1String("border")).toDouble();
    // The table's classes are kept for the "table-class tag" rules of its cells.
    TableClasses_ = tag.Value(QLatin1String("class")).toLower().split(u' ', Qt::SkipEmptyParts);
    Blocks_.push_back(std::move(block));
  }

  void EndTable() {
    // A </table> with no table open is ignored, and an inner table's end only lowers the depth.
    if (TableDepth_ == 0 || --TableDepth_ > 0) return;
    EndCell();
    PlaceCells(Table());
  }

  void StartCell(const TTag& tag) {
    EndCell();
    if (!InTable()) return;
    // A cell before any <tr> opens a row, so "<table><td>" still reads.
    if (Table().Rows.empty()) Table().Rows.emplace_back();
    TPaperCell cell;
    cell.Heading = tag.Name == QLatin1String("th");
    // A colspan or rowspan below 1, or one that is not a number, becomes 1.
    cell.ColSpan = std::max(1, tag.Value(QLatin1String("colspan"), QStringLiteral("1")).toInt());
    cell.RowSpan = std::max(1, tag.Value(QLatin1String("rowspan"), QStringLiteral("1")).toInt());
    const QString width = tag.Value(QLatin1String("width"));
    if (width.endsWith(u'%'))
      cell.WidthPercent = width.chopped(1).toDouble();
    else
      cell.WidthPx = width.toDouble();
    cell.Style = CellStyle(tag);
    std::vector<TPaperCell>& cells = Table().Rows.back().Cells;
    cells.push_back(std::move(cell));
    // Every path that adds a row or a cell calls EndCell first, so Cell_ never points at an
    // element that has moved.
    Cell_ = &cells.back();
  }

  void EndCell() {
    // The cell's trailing blanks and line breaks are trimmed when it ends.
    if (Cell_) TrimEnd(Cell_->Runs);
    Cell_ = nullptr;
  }

  TPaperStyle CellStyle(const TTag& tag) {
    const QString classes = tag.Value(QLatin1String("class")).toLower();
    // The key holds everything the style depends on, so the cells of a long table that share tag,
    // classes, table classes, align, bgcolor and row background share one computed style.
    const QString key = tag.Name + u'|' + classes + u'|' + TableClasses_.join(u' ') + u'|' +
                        tag.Value(QLatin1String("align")) + u'|' +
                        tag.Value(QLatin1String("bgcolor")) + u'|' + RowBackground_.name();
    auto cached = CellStyles_.constFind(key);
    if (cached != CellStyles_.constEnd()) return *cached;
    // Cells start from the body style, not from the block around the table.
    TPaperStyle style = Parents_.front();
    style.WidthPx = 0;
    // A th is bold and centred before its align attribute and the sheet's rules apply.
    if (tag.Name == QLatin1String("th")) {
      style.Bold = true;
      style.Align = Qt::AlignHCenter;
    }
    style.Align = AlignmentOf(tag.Value(QLatin1String("align")), style.Align);
    // The row's bgcolor comes first, the cell's own bgcolor goes over it, and a background from
    // the sheet goes over both.
    style.Background = RowBackground_;
    if (const QColor own = ColorOf(tag.Value(QLatin1String("bgcolor"))); own.isValid())
      style.Background = own;
    Apply(style, tag.Name, classes.split(u' ', Qt::SkipEmptyParts), TableClasses_);
    return *CellStyles_.insert(key, style);
  }

  void Apply(TPaperStyle& style, const QString& tagName, const QStringList& classes,
             const QStringList& tableClasses) const {
    // The rules are sorted by specificity, so a later match overwrites what an earlier one set.
    for (const TCssRule& rule : Rules_) {
      if (!rule.Tag.isEmpty() && rule.Tag != tagName) continue;
      if (!rule.Class.isEmpty() && !classes.contains(rule.Class)) continue;
      if (!rule.TableClass.isEmpty() && !tableClasses.contains(rule.TableClass)) continue;
      ApplyDeclarations(style, rule.Declarations);
    }
  }

  TPaperStyle BodyStyle() const {
    TPaperStyle style;
    Apply(style, QStringLiteral("body"), {}, {});
    // A background or a width the sheet gives the body is dropped.
    style.Background = QColor();  // the paper stays white
    style.WidthPx = 0;
    return style;
  }

  void StartBlock(const TTag& tag) {
    // Block elements inside a table change nothing; their text stays in the cell.
    if (InTable()) return;
    EndParagraph();
    // A block inherits the style of the block around it. h1 gets 2 em and the other headings 1.5
    // em, bold, before the sheet's rules apply.
    TPaperStyle style = Parents_.back();
    style.Align = AlignmentOf(tag.Value(QLatin1String("align")), style.Align);
    if (tag.Name.startsWith(u'h') && tag.Name.size() == 2) {
      style.Bold = true;
      style.FontEm = tag.Name == QLatin1String("h1") ? 2 : 1.5;
    }
    Apply(style, tag.Name,
          tag.Value(QLatin1String("class")).toLower().split(u' ', Qt::SkipEmptyParts), {});
    Parents_.push_back(style);
  }

  void EndBlock() {
    if (InTable()) return;
    EndParagraph();
    // The body style at the bottom is never popped, so unbalanced end tags cannot empty the stack.
    if (Parents_.size() > 1) Parents_.pop_back();
  }

  void LineBreak() {
    // Inside a table, a br becomes a line break in the open cell; outside any cell it is dropped.
    if (Cell_ || InTable()) {
      if (Cell_) AppendRaw(Cell_->Runs, QStringLiteral("\n"));
      return;
    }
    // In a paragraph that has text, a br is a line break. Otherwise it makes a block of one
    // non-breaking space: an empty line that keeps its height.
    if (HasText(Paragraph_.Runs)) {
      AppendRaw(Paragraph_.Runs, QStringLiteral("\n"));
      return;
    }
    TPaperBlock blank;  // an empty line
    blank.Text.Style = Parents_.back();
    blank.Text.Runs.push_back({QString(QChar(0xA0)), false});
    Blocks_.push_back(std::move(blank));
  }

  void Text(QStringView raw) {
    if (Cell_) {
      AppendText(Cell_->Runs, DecodeText(raw));
    } else if (!InTable()) {
      // A paragraph takes the style of the block open when its first text arrives.
      if (Paragraph_.Runs.empty()) Paragraph_.Style = Parents_.back();
      AppendText(Paragraph_.Runs, DecodeText(raw));
    }
  }

  void EndParagraph() {
    TrimEnd(Paragraph_.Runs);
    // A paragraph of blanks alone gives no block.
    if (HasText(Paragraph_.Runs)) {
      TPaperBlock block;
      block.Text = std::move(Paragraph_);
      Blocks_.push_back(std::move(block));
    }
    Paragraph_ = TPaperCell();
  }

  static bool HasText(const std::vector<TPaperRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [](const TPaperRun& run) {
      // A non-breaking space counts as text, so the empty lines made by LineBreak are kept.
      return !run.Text.trimmed().isEmpty() || run.Text.contains(QChar(0xA0));
    });
  }

  // A space at the start of a line, or after another, is dropped.
  void AppendText(std::vector<TPaperRun>& runs, QString text) {
    const bool lineStart = runs.empty() || runs.back().Text.isEmpty() ||
                           runs.back().Text.endsWith(u' ') || runs.back().Text.endsWith(u'\n');
    // Example: a run "Total " followed by the text " 12" gives "Total 12".
    if (lineStart && text.startsWith(u' ')) text.remove(0, 1);
    AppendRaw(runs, text);
  }

  void AppendRaw(std::vector<TPaperRun>& runs, const QString& text) {
    if (text.isEmpty()) return;
    const bool bold = Bold_ > 0;
    // Text of the same boldness as the last run is merged into that run.
    if (!runs.empty() && runs.back().Bold == bold)
      runs.back().Text += text;
    else
      runs.push_back({text, bold});
  }

  // Runs left empty by the trimming are removed, so the last run ends in a visible character.
  static void TrimEnd(std::vector<TPaperRun>& runs) {
    while (!runs.empty()) {
      QString& text = runs.back().Text;
      while (text.endsWith(u' ') || text.endsWith(u'\n')) text.chop(1);
      if (!text.isEmpty()) return;
      runs.pop_back();
    }
  }

  // Gives every cell its column, skipping those that spans from the rows
  // above still hold; marks the leading rows of heading cells.
  static void PlaceCells(TPaperTable& table) {
    // busyUntil[c] is the first row where column c is free again.
    std::vector<int> busyUntil;
    const int rows = int(table.Rows.size());
    for (int r = 0; r < rows; ++r) {
      int column = 0;
      for (TPaperCell& cell : table.Rows[r].Cells) {
        while (column < int(busyUntil.size()) && busyUntil[column] > r) ++column;
        cell.Column = column;
        // A row span reaching past the last row is cut to the rows that are left.
        cell.RowSpan = std::min(cell.RowSpan, rows - r);
        if (int(busyUntil.size()) < column + cell.ColSpan)
          busyUntil.resize(column + cell.ColSpan, 0);
        for (int c = column; c < column + cell.ColSpan; ++c) busyUntil[c] = r + cell.RowSpan;
        column += cell.ColSpan;
      }
      // Columns is the widest row, spanned columns included.
      table.Columns = std::max(table.Columns, int(busyUntil.size()));
    }
    // Heading rows are the leading rows made only of th cells; a table made wholly of headings
    // gets none.
    while (table.HeadingRows < rows && IsHeadingRow(table.Rows[table.HeadingRows]))
      ++table.HeadingRows;
    if (table.HeadingRows == rows) table.HeadingRows = 0;  // nothing to head
  }

  static bool IsHeadingRow(const TPaperRow& row) {
    return !row.Cells.empty() && std::all_of(row.Cells.begin(), row.Cells.end(),
                                             [](const TPaperCell& cell) { return cell.Heading; });
  }

  // Only a reference to the HTML is held; ReadPaperHtml uses the reader within one expression,
  // while the text is alive.
  const QString& Html_;
  qsizetype Position_ = 0;
  std::vector<TCssRule> Rules_;
  std::vector<TPaperStyle> Parents_;
  std::vector<TPaperBlock> Blocks_;
  QHash<QString, TPaperStyle> CellStyles_;
  QStringList TableClasses_;
  QColor RowBackground_;
  TPaperCell Paragraph_;
  // Null outside a cell; text outside cells but inside a table is dropped.
  TPaperCell* Cell_ = nullptr;
  // TableDepth_ counts the open tables, Bold_ the open b and strong elements.
  int TableDepth_ = 0, Bold_ = 0;
};

}  // namespace

std::vector<TPaperBlock> ReadPaperHtml(const QString& html) {
  return THtmlReader(html).Read();
}

}  // namespace tf
