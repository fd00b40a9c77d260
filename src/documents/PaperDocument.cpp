/*
 * Turns a document or a painting into pages of the locale's paper with 12 mm margins on every
 * side, and lets the document's widest table choose between portrait and landscape. WritePdf opens
 * a QSaveFile, lets a PDF writer draw into it through the print function it is given, and commits
 * only once the writer is gone. On disk there is then either the whole new PDF or the file as it
 * was.
 */
#include "documents/PaperDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "documents/PaperLayout.h"

namespace tf {
namespace {

// The documents' lengths are CSS pixels, 96 to the inch.
constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 12.0;

QPageLayout LayoutOf(const QLocale& locale, QPageLayout::Orientation orientation) {
  return QPageLayout(PaperSizeFor(locale), orientation,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

// The width inside the margins in inches, times 96, so that it can be compared with the layout's
// preferred width in CSS pixels. Example: A4 portrait is 210 mm; less 24 mm of margins that leaves
// 186 mm, about 7.32 in, about 703 pixels.
double BodyWidthPixels(const QPageLayout& layout) {
  return layout.paintRect(QPageLayout::Inch).width() * kLayoutDpi;
}

template <typename Print>
TPdfResult WritePdf(const QString& path, const QPageLayout& layout, const QString& title,
                    const Print& print) {
  QSaveFile file(path);
  // When the file cannot be opened, its error text comes back and nothing is written.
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
    : Layout_(std::make_unique<TPaperLayout>(ReadPaperHtml(html))), Locale_(locale) {}

TPaperDocument::~TPaperDocument() = default;

QPageLayout TPaperDocument::PreferredLayout() const {
  const QPageLayout portrait = LayoutOf(Locale_, QPageLayout::Portrait);
  // A table whose columns would have to wrap in portrait is wide.
  const bool wide = Layout_->PreferredWidth() > BodyWidthPixels(portrait) + 1;
  return wide ? LayoutOf(Locale_, QPageLayout::Landscape) : portrait;
}

void TPaperDocument::Print(QPagedPaintDevice& device, const TPaperProgress& progress) const {
  Layout_->Print(device, progress);
}

QPageLayout PaintingLayout(QPageLayout::Orientation orientation, const QLocale& locale) {
  return LayoutOf(locale, orientation);
}

void PrintPainting(QPagedPaintDevice& device, const TPainting& paint) {
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  // The painting gets the device's full width and height in device units, which is the page inside
  // its margins.
  paint(painter, QRectF(0, 0, device.width(), device.height()));
}

TPdfResult WriteDocumentPdf(const QString& path, const TPaperDocument& document,
                            const QString& title) {
  // The layout is chosen before writing, so a document with a wide table is written on landscape
  // pages.
  return WritePdf(path, document.PreferredLayout(), title,
                  [&document](QPagedPaintDevice& device) { document.Print(device); });
}

TPdfResult WritePaintingPdf(const QString& path, QPageLayout::Orientation orientation,
                            const TPainting& paint, const QString& title) {
  return WritePdf(path, PaintingLayout(orientation), title,
                  [&paint](QPagedPaintDevice& device) { PrintPainting(device, paint); });
}

}  // namespace tf
