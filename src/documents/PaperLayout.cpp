#include "documents/PaperLayout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace tf {
namespace {

constexpr double kCssDpi = 96;
constexpr double kBodyPx = 16;        // the body's font, 12 pt
constexpr double kFit = 0.01;         // rounding slack when comparing widths
constexpr double kLongestWord = 240;  // wider words break: 2.5 inches

// Fonts and text measured for one paint device, in CSS pixels: each font's
// point size is chosen so that its pixels on the device are CSS pixels,
// which the painter then scales to the paper.
class TTypesetter {
 public:
  // A line of text as glyphs placed once, drawn as often as it occurs.
  // Without glyphs (a script that needs shaping, a character the font
  // lacks) the text is drawn through the painter's own layout.
  struct TShape {
    double Width = 0;
    QGlyphRun Glyphs;
  };
  struct TFace {
    QFont Font;
    QFontMetricsF Metrics;
    QRawFont Raw;
    QHash<QString, TShape> Shapes;
  };

  explicit TTypesetter(QPaintDevice* device)
      : Device_(device), Dpi_(std::max(1, device->logicalDpiY())) {}

  TFace& Face(double em, bool bold) {
    const int key = int(em * 1000) * 2 + (bold ? 1 : 0);
    auto found = Faces_.find(key);
    if (found != Faces_.end()) return *found->second;
    QFont font;
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"),
                      QStringLiteral("Times New Roman"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(em * kBodyPx * 72.0 / Dpi_);
    font.setBold(bold);
    font = QFont(font, Device_);
    auto face = std::make_unique<TFace>(
        TFace{font, QFontMetricsF(font, Device_), QRawFont::fromFont(font), {}});
    return *Faces_.emplace(key, std::move(face)).first->second;
  }

  const TShape& Shape(TFace& face, const QString& text) {
    auto found = face.Shapes.constFind(text);
    if (found != face.Shapes.constEnd()) return *found;
    TShape shape;
    if (NeedsNoShaping(text) && face.Raw.isValid()) {
      const QList<quint32> glyphs = face.Raw.glyphIndexesForString(text);
      if (!glyphs.contains(0u)) shape = Placed(face.Raw, glyphs);
    }
    if (shape.Glyphs.isEmpty()) shape.Width = face.Metrics.horizontalAdvance(text);
    return *face.Shapes.insert(text, shape);
  }

  double Width(TFace& face, const QString& text) { return Shape(face, text).Width; }
  double LineHeight(double em) { return Face(em, false).Metrics.height(); }
  QPaintDevice* Device() const { return Device_; }

 private:
  // Latin letters, punctuation and currency signs read one glyph a letter.
  static bool NeedsNoShaping(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
      return c.unicode() < 0x0300 || (c.unicode() >= 0x2000 && c.unicode() < 0x20D0);
    });
  }

  static TShape Placed(const QRawFont& raw, const QList<quint32>& glyphs) {
    const QList<QPointF> advances =
        raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& advance : advances) {
      positions.append(QPointF(x, 0));
      x += advance.x();
    }
    TShape shape;
    shape.Width = x;
    shape.Glyphs.setRawFont(raw);
    shape.Glyphs.setGlyphIndexes(glyphs);
    shape.Glyphs.setPositions(positions);
    return shape;
  }

  QPaintDevice* Device_;
  int Dpi_;
  std::unordered_map<int, std::unique_ptr<TFace>> Faces_;
};

// A cell's text split at its line breaks, each line a list of runs.
using TLine = std::vector<TPaperRun>;

std::vector<TLine> LinesOf(const std::vector<TPaperRun>& runs) {
  std::vector<TLine> lines(1);
  for (const TPaperRun& run : runs) {
    const QStringList parts = run.Text.split(u'\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) lines.emplace_back();
      if (!parts[i].isEmpty()) lines.back().push_back({parts[i], run.Bold});
    }
  }
  return lines;
}

bool IsOneLine(const std::vector<TPaperRun>& runs) {
  return runs.size() == 1 && !runs.front().Text.contains(u'\n');
}

// The shaped text of a page gathered by font and colour and drawn as one
// run each: the PDF writer's cost is in its calls more than in its glyphs.
class TGlyphBatches {
 public:
  void Add(const TTypesetter::TFace& face, const QColor& color, const QPointF& at,
           const QGlyphRun& run) {
    TBatch& batch = Batches_[{&face, color.rgba()}];
    batch.Glyphs.append(run.glyphIndexes());
    for (const QPointF& position : run.positions()) batch.Positions.append(position + at);
  }

  void Draw(QPainter& painter) {
    for (const auto& [key, batch] : Batches_) {
      QGlyphRun run;
      run.setRawFont(key.first->Raw);
      run.setGlyphIndexes(batch.Glyphs);
      run.setPositions(batch.Positions);
      painter.setPen(QColor::fromRgba(key.second));
      painter.drawGlyphRun(QPointF(), run);
    }
    Batches_.clear();
  }

 private:
  struct TBatch {
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
  };
  std::map<std::pair<const TTypesetter::TFace*, QRgb>, TBatch> Batches_;
};

// Measures and paints the text of cells and paragraphs: a line that fits
// is drawn as it stands, a longer one wrapped at words (within a word where
// one word is wider than the cell).
class TCellText {
 public:
  explicit TCellText(TTypesetter& type) : Type_(type) {}

  // The face of a run: bold where the run or the whole cell is.
  TTypesetter::TFace& FaceOf(const TPaperStyle& style, const TPaperRun& run) {
    return Type_.Face(style.FontEm, style.Bold || run.Bold);
  }

  double LineWidth(const TLine& line, const TPaperStyle& style) {
    double width = 0;
    for (const TPaperRun& run : line) width += Type_.Width(FaceOf(style, run), run.Text);
    return width;
  }

  double NaturalWidth(const TPaperCell& cell) {
    if (cell.Runs.empty()) return 0;
    if (IsOneLine(cell.Runs)) return LineWidth(cell.Runs, cell.Style);
    double widest = 0;
    for (const TLine& line : LinesOf(cell.Runs))
      widest = std::max(widest, LineWidth(line, cell.Style));
    return widest;
  }

  // The widest word: the least the cell can be without breaking a word. A
  // longer word (an account number, a reference) is broken instead of
  // shrinking the whole document to fit it.
  double MinimumWidth(const TPaperCell& cell) {
    double widest = 0;
    for (const TPaperRun& run : cell.Runs) {
      TTypesetter::TFace& face = FaceOf(cell.Style, run);
      for (const QStringView word : QStringView(run.Text).split(u' ', Qt::SkipEmptyParts))
        for (const QStringView part : word.split(u'\n', Qt::SkipEmptyParts))
          widest = std::max(widest, Type_.Width(face, part.toString()));
    }
    return std::min(widest, kLongestWord);
  }

  double Height(const TPaperCell& cell, double width) {
    if (cell.Runs.empty()) return 0;
    const double line = Type_.LineHeight(cell.Style.FontEm);
    if (IsOneLine(cell.Runs) && LineWidth(cell.Runs, cell.Style) <= width + kFit) return line;
    double height = 0;
    for (const TLine& each : LinesOf(cell.Runs))
      height += LineWidth(each, cell.Style) <= width + kFit
                    ? line
                    : Wrapped(each, cell.Style, width, nullptr, QPointF());
    return height;
  }

  // Paints the text in `box` (its lines at the top; the caller centres).
  // Shaped runs go to `batches` when given, to be drawn with the page's.
  void Paint(QPainter& painter, const TPaperCell& cell, const QRectF& box,
             TGlyphBatches* batches = nullptr) {
    if (cell.Runs.empty()) return;
    painter.setPen(cell.Style.Color);
    const double line = Type_.LineHeight(cell.Style.FontEm);
    double y = box.top();
    const auto paintLine = [&](const TLine& each) {
      const double width = LineWidth(each, cell.Style);
      if (width > box.width() + kFit) {
        y += Wrapped(each, cell.Style, box.width(), &painter, QPointF(box.left(), y));
        return;
      }
      double x = box.left();
      if (cell.Style.Align & Qt::AlignRight)
        x = box.right() - width;
      else if (cell.Style.Align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
      for (const TPaperRun& run : each) {
        TTypesetter::TFace& face = FaceOf(cell.Style, run);
        const TTypesetter::TShape& shape = Type_.Shape(face, run.Text);
        const QPointF baseline(x, y + face.Metrics.ascent());
        if (!shape.Glyphs.isEmpty() && batches)
          batches->Add(face, cell.Style.Color, baseline, shape.Glyphs);
        else if (!shape.Glyphs.isEmpty())
          painter.drawGlyphRun(baseline, shape.Glyphs);
        else {
          painter.setFont(face.Font);
          painter.drawText(baseline, run.Text);
        }
        x += shape.Width;
      }
      y += line;
    };
    if (IsOneLine(cell.Runs))
      paintLine(cell.Runs);
    else
      for (const TLine& each : LinesOf(cell.Runs)) paintLine(each);
  }

 private:
  // Lays one line out wrapped at `width`; paints it when given a painter.
  // Returns its height.
  double Wrapped(const TLine& line, const TPaperStyle& style, double width, QPainter* painter,
                 const QPointF& at) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const TPaperRun& run : line) {
      if (run.Bold && !style.Bold) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        formats.append({int(text.size()), int(run.Text.size()), bold});
      }
      text += run.Text;
    }
    QTextLayout layout(text, Type_.Face(style.FontEm, style.Bold).Font, Type_.Device());
    QTextOption option(style.Align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(formats);
    double height = 0;
    layout.beginLayout();
    for (QTextLine each = layout.createLine(); each.isValid(); each = layout.createLine()) {
      each.setLineWidth(width);
      each.setPosition(QPointF(0, height));
      height += each.height();
    }
    layout.endLayout();
    if (painter) layout.draw(painter, at);
    return height;
  }

  TTypesetter& Type_;
};

double HorizontalFrame(const TPaperCell& cell, const TPaperTable& table) {
  return 2 * table.Padding + cell.Style.Left.Width + cell.Style.Right.Width;
}

double VerticalFrame(const TPaperCell& cell, const TPaperTable& table) {
  return 2 * table.Padding + cell.Style.Top.Width + cell.Style.Bottom.Width;
}

// Widens the columns under a spanning cell evenly to what the cell needs.
void CoverSpan(std::vector<double>& widths, const TPaperCell& cell, double needed) {
  const auto first = widths.begin() + cell.Column;
  const auto last = first + cell.ColSpan;
  const double has = std::accumulate(first, last, 0.0);
  if (needed > has)
    for (auto column = first; column != last; ++column) *column += (needed - has) / cell.ColSpan;
}

TPaperColumnWidths ContentWidths(const TPaperTable& table, TCellText& text) {
  TPaperColumnWidths widths{std::vector<double>(table.Columns, 0),
                            std::vector<double>(table.Columns, 0)};
  for (const bool spans : {false, true}) {
    for (const TPaperRow& row : table.Rows)
      for (const TPaperCell& cell : row.Cells) {
        if ((cell.ColSpan > 1) != spans) continue;
        // The slack keeps a line whole when measured again on the printer.
        const double frame = HorizontalFrame(cell, table) + 0.5;
        const double natural = text.NaturalWidth(cell) + frame;
        if (spans) {
          CoverSpan(widths.Natural, cell, natural);
          CoverSpan(widths.Minimum, cell, text.MinimumWidth(cell) + frame);
          continue;
        }
        double& least = widths.Minimum[cell.Column];
        widths.Natural[cell.Column] = std::max(widths.Natural[cell.Column], natural);
        // A cell no wider than the column's least cannot widen it.
        if (natural > least) least = std::max(least, text.MinimumWidth(cell) + frame);
      }
  }
  return widths;
}

bool IsAutoWidth(const TPaperTable& table) {
  return table.WidthPx <= 0 && table.WidthPercent <= 0;
}

double Sum(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

// Content-sized columns: on one line where the page allows, otherwise each
// shrunk towards its longest word in proportion to what it would lose.
std::vector<double> AutoColumns(const TPaperColumnWidths& content, double available) {
  const double natural = Sum(content.Natural), least = Sum(content.Minimum);
  if (natural <= available || natural <= least) return content.Natural;
  if (least >= available) return content.Minimum;
  const double share = (available - least) / (natural - least);
  std::vector<double> widths(content.Natural.size());
  for (std::size_t c = 0; c < widths.size(); ++c)
    widths[c] = content.Minimum[c] + (content.Natural[c] - content.Minimum[c]) * share;
  return widths;
}

// The widths the cells of a table of given width ask for; 0 where none.
std::vector<double> AskedWidths(const TPaperTable& table, double width) {
  std::vector<double> widths(table.Columns, 0);
  for (const TPaperRow& row : table.Rows)
    for (const TPaperCell& cell : row.Cells) {
      if (cell.ColSpan != 1 || widths[cell.Column] > 0) continue;
      widths[cell.Column] = cell.WidthPercent > 0 ? width * cell.WidthPercent / 100 : cell.WidthPx;
    }
  return widths;
}

bool HasOpenColumns(const TPaperTable& table) {
  const std::vector<double> asked = AskedWidths(table, 100);
  return std::find(asked.begin(), asked.end(), 0.0) != asked.end();
}

// Columns of a table of given width: the widths its cells ask for, the rest
// shared by the other columns after their text, as a browser does.
std::vector<double> FixedColumns(const TPaperTable& table, const TPaperColumnWidths& content,
                                 double width) {
  std::vector<double> widths = AskedWidths(table, width);
  std::vector<int> open;
  for (int c = 0; c < table.Columns; ++c)
    if (widths[c] <= 0) open.push_back(c);
  const double left = std::max(0.0, width - Sum(widths));
  if (open.empty()) {
    const double total = Sum(widths);
    if (total > 0)
      for (double& each : widths) each *= width / total;
    return widths;
  }
  TPaperColumnWidths rest;
  for (const int c : open) {
    rest.Natural.push_back(content.Natural.empty() ? 1 : content.Natural[c]);
    rest.Minimum.push_back(content.Minimum.empty() ? 0 : content.Minimum[c]);
  }
  std::vector<double> shared = AutoColumns(rest, left);
  const double used = Sum(shared), natural = Sum(rest.Natural);
  for (std::size_t i = 0; i < open.size(); ++i) {
    const double share = natural > 0 ? rest.Natural[i] / natural : 1.0 / double(open.size());
    widths[open[i]] = shared[i] + std::max(0.0, left - used) * share;
  }
  return widths;
}

std::vector<double> ColumnEdges(const TPaperTable& table, const TPaperColumnWidths& content,
                                double available) {
  std::vector<double> widths;
  if (IsAutoWidth(table))
    widths = AutoColumns(content, available);
  else {
    const double width = table.WidthPx > 0 ? table.WidthPx : available * table.WidthPercent / 100;
    widths = FixedColumns(table, content, width);
  }
  std::vector<double> edges(widths.size() + 1, 0);
  std::partial_sum(widths.begin(), widths.end(), edges.begin() + 1);
  return edges;
}

// Paints blocks down the pages of a device, turning the page where the next
// row or paragraph would not fit.
class TPager {
 public:
  TPager(QPagedPaintDevice& device, TTypesetter& type, double scale, const TPaperProgress& progress,
         int units)
      : Device_(device),
        Painter_(&device),
        Text_(type),
        Progress_(progress),
        Units_(std::max(1, units)) {
    const double toDevice = device.logicalDpiY() / kCssDpi * scale;
    Painter_.scale(device.logicalDpiX() / kCssDpi * scale, toDevice);
    Width_ = device.width() / (device.logicalDpiX() / kCssDpi * scale);
    Height_ = device.height() / toDevice;
  }

  void Paragraph(const TPaperCell& paragraph) {
    const double width =
        paragraph.Style.WidthPx > 0 ? std::min(paragraph.Style.WidthPx, Width_) : Width_;
    const double height = Text_.Height(paragraph, width);
    MakeRoom(height);
    Ink_.Texts.push_back({&paragraph, QRectF(0, Y_, width, height)});
    Y_ += height;
    ++Done_;
  }

  void Table(const TPaperTable& table, const TPaperColumnWidths& content) {
    const std::vector<double> edges = ColumnEdges(table, content, Width_);
    const int rows = int(table.Rows.size());
    const std::vector<double> heading = RowHeights(table, edges, 0, table.HeadingRows);
    const double headingHeight = std::accumulate(heading.begin(), heading.end(), 0.0);
    std::vector<double> heights = RowHeights(table, edges, 0, GroupEnd(table, 0));
    for (int row = 0; row < rows;) {
      const int end = GroupEnd(table, row);
      const int nextEnd = end < rows ? GroupEnd(table, end) : end;
      std::vector<double> next = RowHeights(table, edges, end, nextEnd);
      const double needed = Sum(heights) + KeptBelow(table, edges, row, end, next);
      if (!MakeRoom(needed) && row >= table.HeadingRows && table.HeadingRows > 0) {
        PaintRows(table, edges, 0, heading);
        Y_ += headingHeight;
      }
      PaintRows(table, edges, row, heights);
      Y_ += std::accumulate(heights.begin(), heights.end(), 0.0);
      Done_ += end - row;
      row = end;
      heights = std::move(next);
    }
  }

  void Finish() {
    PaintPage();
    Painter_.end();
    if (Progress_) Progress_(1.0);
  }

 private:
  // Turns the page unless `height` fits below; true when it stayed.
  bool MakeRoom(double height) {
    if (Y_ <= 0 || Y_ + height <= Height_ + kFit) return true;
    PaintPage();
    Device_.newPage();
    Y_ = 0;
    if (Progress_) Progress_(std::min(1.0, double(Done_) / Units_));
    return false;
  }

  // The rows from `row` that cells spanning down tie together.
  static int GroupEnd(const TPaperTable& table, int row) {
    const int rows = int(table.Rows.size());
    if (row < table.HeadingRows) return table.HeadingRows;
    int end = std::min(row + 1, rows);
    for (int r = row; r < end; ++r)
      for (const TPaperCell& cell : table.Rows[r].Cells) end = std::max(end, r + cell.RowSpan);
    return end;
  }

  // The height of the rows a group keeps below it on its page: the next
  // group while each one heads the one after (a category's heading, then
  // its sub-category's, then the first row).
  double KeptBelow(const TPaperTable& table, const std::vector<double>& edges, int row, int end,
                   const std::vector<double>& next) {
    const int rows = int(table.Rows.size());
    double kept = 0;
    for (int heads = row, first = end; first < rows && KeptWithNext(table, heads, first);) {
      const int last = GroupEnd(table, first);
      kept += first == end ? Sum(next) : Sum(RowHeights(table, edges, first, last));
      heads = first;
      first = last;
      if (kept > Height_) break;  // more than a page: break where it must
    }
    return kept;
  }

  // The heading rows and a row that only heads what follows (one cell the
  // table's width) are not left alone at the foot of a page.
  static bool KeptWithNext(const TPaperTable& table, int row, int end) {
    if (row < table.HeadingRows) return true;
    const std::vector<TPaperCell>& cells = table.Rows[row].Cells;
    return end == row + 1 && cells.size() == 1 && cells.front().ColSpan >= table.Columns;
  }

  std::vector<double> RowHeights(const TPaperTable& table, const std::vector<double>& edges,
                                 int first, int end) {
    std::vector<double> heights(end - first, 0);
    for (const bool spans : {false, true})
      for (int r = first; r < end; ++r)
        for (const TPaperCell& cell : table.Rows[r].Cells) {
          if ((cell.RowSpan > 1) != spans) continue;
          const double needed = CellHeight(table, edges, cell);
          const auto top = heights.begin() + (r - first);
          const auto bottom = top + cell.RowSpan;
          const double has = std::accumulate(top, bottom, 0.0);
          if (needed > has) *(bottom - 1) += needed - has;
        }
    return heights;
  }

  double CellHeight(const TPaperTable& table, const std::vector<double>& edges,
                    const TPaperCell& cell) {
    const double width = CellWidth(edges, cell) - HorizontalFrame(cell, table);
    return Text_.Height(cell, std::max(1.0, width)) + VerticalFrame(cell, table);
  }

  static double CellWidth(const std::vector<double>& edges, const TPaperCell& cell) {
    const int last = std::min(int(edges.size()) - 1, cell.Column + cell.ColSpan);
    return edges[last] - edges[std::min(cell.Column, last)];
  }

  void PaintRows(const TPaperTable& table, const std::vector<double>& edges, int first,
                 const std::vector<double>& heights) {
    std::vector<double> tops(heights.size() + 1, Y_);
    for (std::size_t i = 1; i < tops.size(); ++i) tops[i] = tops[i - 1] + heights[i - 1];
    for (int r = first; r < first + int(heights.size()); ++r)
      for (const TPaperCell& cell : table.Rows[r].Cells) {
        const int top = r - first;
        const int bottom = std::min(int(heights.size()), top + cell.RowSpan);
        const QRectF rect(edges[std::min(cell.Column, int(edges.size()) - 1)], tops[top],
                          CellWidth(edges, cell), tops[bottom] - tops[top]);
        PaintCell(table, cell, rect);
      }
  }

  // Backgrounds and borders wait for the page's end, where rectangles of
  // one colour are filled together; the text goes over them.
  void PaintCell(const TPaperTable& table, const TPaperCell& cell, const QRectF& rect) {
    const TPaperStyle& style = cell.Style;
    if (style.Background.isValid()) Ink_.Add(Ink_.Backgrounds, style.Background, rect);
    AddBorders(style, rect);
    if (table.GridPx > 0) Ink_.Grid[table.GridPx].push_back(rect);
    const QRectF inner =
        rect.adjusted(style.Left.Width + table.Padding, style.Top.Width + table.Padding,
                      -style.Right.Width - table.Padding, -style.Bottom.Width - table.Padding);
    const double height = Text_.Height(cell, std::max(1.0, inner.width()));
    const double top = inner.top() + std::max(0.0, (inner.height() - height) / 2);
    Ink_.Texts.push_back({&cell, QRectF(inner.left(), top, inner.width(), height)});
  }

  void AddBorders(const TPaperStyle& style, const QRectF& rect) {
    const auto add = [this](const TPaperBorder& border, const QRectF& area) {
      if (border.Width > 0) Ink_.Add(Ink_.Borders, border.Color, area);
    };
    add(style.Top, QRectF(rect.left(), rect.top(), rect.width(), style.Top.Width));
    add(style.Bottom,
        QRectF(rect.left(), rect.bottom() - style.Bottom.Width, rect.width(), style.Bottom.Width));
    add(style.Left, QRectF(rect.left(), rect.top(), style.Left.Width, rect.height()));
    add(style.Right,
        QRectF(rect.right() - style.Right.Width, rect.top(), style.Right.Width, rect.height()));
  }

  void PaintPage() {
    Painter_.setPen(Qt::NoPen);
    for (const auto* layer : {&Ink_.Backgrounds, &Ink_.Borders})
      for (const auto& [color, rects] : *layer) {
        Painter_.setBrush(QColor::fromRgba(color));
        Painter_.drawRects(rects.data(), int(rects.size()));
      }
    Painter_.setBrush(Qt::NoBrush);
    for (const auto& [width, rects] : Ink_.Grid) {
      Painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), width));
      Painter_.drawRects(rects.data(), int(rects.size()));
    }
    TGlyphBatches batches;
    for (const TPageInk::TText& text : Ink_.Texts)
      Text_.Paint(Painter_, *text.Cell, text.Box, &batches);
    batches.Draw(Painter_);
    Ink_ = TPageInk();
  }

  // What a page holds until it is painted.
  struct TPageInk {
    struct TText {
      const TPaperCell* Cell;
      QRectF Box;
    };
    using TLayer = std::map<QRgb, std::vector<QRectF>>;
    TLayer Backgrounds, Borders;
    std::map<double, std::vector<QRectF>> Grid;  // outlines by line width
    std::vector<TText> Texts;

    // A rectangle that continues the last one of its colour on the same
    // line makes it longer instead (a row's cells, a rule across them).
    static void Add(TLayer& layer, const QColor& color, const QRectF& rect) {
      std::vector<QRectF>& rects = layer[color.rgba()];
      if (!rects.empty()) {
        QRectF& last = rects.back();
        if (qFuzzyCompare(last.top(), rect.top()) && qFuzzyCompare(last.height(), rect.height()) &&
            std::abs(last.right() - rect.left()) < kFit) {
          last.setRight(rect.right());
          return;
        }
      }
      rects.push_back(rect);
    }
  };

  QPagedPaintDevice& Device_;
  QPainter Painter_;
  TCellText Text_;
  TPaperProgress Progress_;
  TPageInk Ink_;
  double Width_ = 0, Height_ = 0, Y_ = 0;
  int Units_ = 1, Done_ = 0;
};

// A device to measure on before the real one is known: a PDF writer that
// writes nothing, of the resolution the PDF and the printer use.
class TReferenceDevice {
 public:
  TReferenceDevice() : Writer_(&Buffer_) {}
  QPaintDevice* Device() { return &Writer_; }

 private:
  QBuffer Buffer_;
  QPdfWriter Writer_;
};

}  // namespace

struct TPaperMeasuring {
  TReferenceDevice Device;
  TTypesetter Type{Device.Device()};
};

TPaperLayout::TPaperLayout(std::vector<TPaperBlock> blocks) : Blocks_(std::move(blocks)) {}

TPaperLayout::~TPaperLayout() = default;

double TPaperLayout::PreferredWidth() const {
  Measure();
  return PreferredWidth_;
}

double TPaperLayout::RequiredWidth() const {
  Measure();
  return RequiredWidth_;
}

// Once, on the reference device: the printer's fonts give the same widths
// in CSS pixels, the glyphs being placed by the fonts' design widths.
void TPaperLayout::Measure() const {
  if (RequiredWidth_ >= 0) return;
  Measuring_ = std::make_unique<TPaperMeasuring>();
  TCellText text(Measuring_->Type);
  PreferredWidth_ = RequiredWidth_ = 0;
  Columns_.assign(Blocks_.size(), {});
  for (std::size_t i = 0; i < Blocks_.size(); ++i) {
    const TPaperTable& table = Blocks_[i].Table;
    if (!Blocks_[i].IsTable) continue;
    double preferred = table.WidthPx, required = table.WidthPx;
    if (IsAutoWidth(table)) {
      Columns_[i] = ContentWidths(table, text);
      preferred = Sum(Columns_[i].Natural);
      required = Sum(Columns_[i].Minimum);
    } else if (HasOpenColumns(table)) {
      Columns_[i] = ContentWidths(table, text);
    }
    PreferredWidth_ = std::max(PreferredWidth_, preferred);
    RequiredWidth_ = std::max(RequiredWidth_, required);
  }
}

void TPaperLayout::Print(QPagedPaintDevice& device, const TPaperProgress& progress) const {
  const double body = device.width() * kCssDpi / std::max(1, device.logicalDpiX());
  const double scale = body / std::max(body, RequiredWidth());
  int units = 0;
  for (const TPaperBlock& block : Blocks_)
    units += block.IsTable ? int(block.Table.Rows.size()) : 1;
  // The text shaped while measuring serves again on a device of the same
  // resolution (the PDF writer's, a high-resolution printer's).
  std::unique_ptr<TTypesetter> own;
  if (device.logicalDpiY() != Measuring_->Device.Device()->logicalDpiY() ||
      device.logicalDpiX() != device.logicalDpiY())
    own = std::make_unique<TTypesetter>(&device);
  TPager pager(device, own ? *own : Measuring_->Type, scale, progress, units);
  for (std::size_t i = 0; i < Blocks_.size(); ++i) {
    if (Blocks_[i].IsTable)
      pager.Table(Blocks_[i].Table, Columns_[i]);
    else
      pager.Paragraph(Blocks_[i].Text);
  }
  pager.Finish();
}

}  // namespace tf
