#include "documents/PaperDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace tf {
namespace {

// The text document lays out in pixels of 96 to the inch.
constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 12.0;

// Wraps the leading rows of every table that hold only heading cells in
// <thead>, which the text document repeats at the top of every page the
// table runs onto. The documents' templates write their heading rows as
// plain rows of <th> cells.
QString MarkHeadingRows(const QString& html) {
  const QString lower = html.toLower();
  QString marked;
  marked.reserve(html.size() + 256);
  qsizetype copied = 0, table = 0;
  while ((table = lower.indexOf(QLatin1String("<table"), table)) >= 0) {
    const qsizetype close = lower.indexOf(QLatin1String("</table"), table);
    const qsizetype firstRow = lower.indexOf(QLatin1String("<tr"), table);
    if (firstRow < 0 || (close >= 0 && firstRow > close) ||
        lower.mid(table, firstRow - table).contains(QLatin1String("<thead"))) {
      table += 6;
      continue;
    }
    qsizetype end = firstRow;
    for (qsizetype row = firstRow; row >= 0 && (close < 0 || row < close);) {
      const qsizetype rowEnd = lower.indexOf(QLatin1String("</tr>"), row);
      if (rowEnd < 0) break;
      const QStringView cells = QStringView(lower).mid(row, rowEnd - row);
      if (!cells.contains(QLatin1String("<th")) || cells.contains(QLatin1String("<td"))) break;
      end = rowEnd + 5;
      row = lower.indexOf(QLatin1String("<tr"), end);
    }
    if (end > firstRow) {
      marked += QStringView(html).mid(copied, firstRow - copied);
      marked += QLatin1String("<thead>");
      marked += QStringView(html).mid(firstRow, end - firstRow);
      marked += QLatin1String("</thead>");
      copied = end;
    }
    table = std::max(end, table + 6);
  }
  marked += QStringView(html).mid(copied);
  return marked;
}

QPageLayout LayoutOf(const QLocale& locale, QPageLayout::Orientation orientation) {
  return QPageLayout(PaperSizeFor(locale), orientation,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

double BodyWidthPixels(const QPageLayout& layout) {
  return layout.paintRect(QPageLayout::Inch).width() * kLayoutDpi;
}

template <typename Print>
TPdfResult WritePdf(const QString& path, const QPageLayout& layout, const QString& title,
                    const Print& print) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
  {
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tallyfold"));
    writer.setPageLayout(layout);
    print(writer);
  }
  if (!file.commit()) return {false, file.errorString()};
  return {true, QString()};
}

}  // namespace

QPageSize PaperSizeFor(const QLocale& locale) {
  static constexpr QLocale::Territory kLetter[] = {
      QLocale::UnitedStates, QLocale::Canada,
      QLocale::Mexico,       QLocale::Chile,
      QLocale::Colombia,     QLocale::CostaRica,
      QLocale::ElSalvador,   QLocale::Guatemala,
      QLocale::Panama,       QLocale::DominicanRepublic,
      QLocale::Philippines,  QLocale::PuertoRico,
      QLocale::Venezuela};
  const bool letter =
      std::find(std::begin(kLetter), std::end(kLetter), locale.territory()) != std::end(kLetter);
  return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

TPaperDocument::TPaperDocument(const QString& html, const QLocale& locale)
    : Document_(std::make_unique<QTextDocument>()), Locale_(locale) {
  Document_->setHtml(MarkHeadingRows(html));
  QTextFrameFormat root = Document_->rootFrame()->frameFormat();
  root.setMargin(0);  // the page has its margins
  Document_->rootFrame()->setFrameFormat(root);
}

TPaperDocument::~TPaperDocument() = default;

double TPaperDocument::IdealWidthAt(double width) const {
  if (MeasuredAt_ != width) {
    Document_->setPageSize(QSizeF());
    Document_->setTextWidth(width);
    IdealWidth_ = Document_->idealWidth();
    MeasuredAt_ = width;
  }
  return IdealWidth_;
}

QPageLayout TPaperDocument::PreferredLayout() const {
  const QPageLayout portrait = LayoutOf(Locale_, QPageLayout::Portrait);
  const double width = BodyWidthPixels(portrait);
  // A fixed-width table wider than the page shows in the ideal width.
  const bool wide = IdealWidthAt(width) > width + 1;
  return wide ? LayoutOf(Locale_, QPageLayout::Landscape) : portrait;
}

void TPaperDocument::Print(QPagedPaintDevice& device) const {
  const double body = BodyWidthPixels(device.pageLayout());
  // Wider content is laid out at its own width and the page scaled to it.
  const double width = std::max(body, IdealWidthAt(body));
  const double ratio = double(device.height()) / std::max(1, device.width());
  Document_->setPageSize(QSizeF(width, width * ratio));
  Document_->print(&device);
}

QPageLayout PaintingLayout(QPageLayout::Orientation orientation, const QLocale& locale) {
  return LayoutOf(locale, orientation);
}

void PrintPainting(QPagedPaintDevice& device, const TPainting& paint) {
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, QRectF(0, 0, device.width(), device.height()));
}

TPdfResult WriteDocumentPdf(const QString& path, const TPaperDocument& document,
                            const QString& title) {
  return WritePdf(path, document.PreferredLayout(), title,
                  [&document](QPagedPaintDevice& device) { document.Print(device); });
}

TPdfResult WritePaintingPdf(const QString& path, QPageLayout::Orientation orientation,
                            const TPainting& paint, const QString& title) {
  return WritePdf(path, PaintingLayout(orientation), title,
                  [&paint](QPagedPaintDevice& device) { PrintPainting(device, paint); });
}

}  // namespace tf
