// The program's HTML documents read into what goes on paper: paragraphs and
// tables of styled cells. Only what the documents use is understood (tables
// with spans and widths, bold, line breaks, entities, a style sheet of tag,
// class and "table-class tag" rules); anything else is read as plain text.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace tf {

struct TPaperBorder {
  double Width = 0;  // CSS pixels
  QColor Color;
};

struct TPaperStyle {
  double FontEm = 1;  // of the body's 12 pt
  bool Bold = false;
  Qt::Alignment Align = Qt::AlignLeft;
  QColor Color = Qt::black;
  QColor Background;  // invalid: none
  TPaperBorder Top, Bottom, Left, Right;
  double WidthPx = 0;  // a paragraph's own width; 0 for the whole line
};

// One stretch of text in a cell or paragraph; a line break is "\n".
struct TPaperRun {
  QString Text;
  bool Bold = false;
};

struct TPaperCell {
  std::vector<TPaperRun> Runs;
  TPaperStyle Style;
  int ColSpan = 1, RowSpan = 1;
  double WidthPercent = 0, WidthPx = 0;
  bool Heading = false;
  int Column = 0;  // placed by the reader, spans of the rows above skipped
};

struct TPaperRow {
  std::vector<TPaperCell> Cells;
};

struct TPaperTable {
  std::vector<TPaperRow> Rows;
  int Columns = 0;
  int HeadingRows = 0;  // leading rows of heading cells only, repeated on each page
  double WidthPx = 0, WidthPercent = 0;  // neither: as wide as the content
  double Padding = 1;
  double GridPx = 0;  // the border attribute: lines around every cell
};

// A paragraph (Table empty, Text filled) or a table.
struct TPaperBlock {
  bool IsTable = false;
  TPaperCell Text;
  TPaperTable Table;
};

std::vector<TPaperBlock> ReadPaperHtml(const QString& html);

}  // namespace tf
