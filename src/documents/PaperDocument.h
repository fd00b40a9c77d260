// The program's documents on paper: an HTML document (the financial year
// report, the budget document, the repayment schedule, the transaction
// table) laid out on pages whose tables break with their heading rows
// repeated, and a painting (a chart) drawn as vectors on one page. Both go
// to a PDF file or to any paged device, a printer included.
#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

#include "documents/PaperLayout.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace tf {

// Letter in the countries that use it (the United States, Canada, Mexico
// and a few more), A4 everywhere else.
QPageSize PaperSizeFor(const QLocale& locale);

class TPaperDocument {
 public:
  explicit TPaperDocument(const QString& html, const QLocale& locale = QLocale::system());
  ~TPaperDocument();
  TPaperDocument(const TPaperDocument&) = delete;
  TPaperDocument& operator=(const TPaperDocument&) = delete;

  // The locale's paper, landscape when the widest table does not fit the
  // width of a portrait page.
  QPageLayout PreferredLayout() const;
  // Lays the document out on the device's pages, scaled down where it is
  // still wider than the page so that nothing is cut at the edge; told the
  // share done after every page.
  void Print(QPagedPaintDevice& device, const TPaperProgress& progress = {}) const;

 private:
  std::unique_ptr<TPaperLayout> Layout_;
  QLocale Locale_;
};

// Draws into `area` (device units of the painter); called once per page.
using TPainting = std::function<void(QPainter& painter, const QRectF& area)>;

// One page of the locale's paper in the orientation given, the painting
// filling the page inside its margins.
QPageLayout PaintingLayout(QPageLayout::Orientation orientation,
                           const QLocale& locale = QLocale::system());
void PrintPainting(QPagedPaintDevice& device, const TPainting& paint);

// The PDF written whole or not at all (an existing file is replaced only
// when the new one is complete). The error text of the system on failure.
struct TPdfResult {
  bool Written = false;
  QString Error;
};
TPdfResult WriteDocumentPdf(const QString& path, const TPaperDocument& document,
                            const QString& title);
TPdfResult WritePaintingPdf(const QString& path, QPageLayout::Orientation orientation,
                            const TPainting& paint, const QString& title);

}  // namespace tf
