// Documents on pages, read back from the PDF: heading rows repeated on every
// page a table runs onto, a table wider than the page turned to landscape
// and scaled so that its last column is still there, the paper by country,
// a painting kept as vectors, and a file that cannot be written.
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "../../support/PdfReadBack.h"
#include "GuiTestSupport.h"
#include "documents/PaperDocument.h"

using namespace tf;
using namespace tf::testing;

namespace {

QString Table(int rows, int width, const QString& last) {
  QString html = QStringLiteral("<html><body><table width=\"%1\" border=\"1\">").arg(width);
  html += QStringLiteral("<tr><th>Heading A</th><th>Heading B</th></tr>");
  for (int i = 1; i <= rows; ++i)
    html +=
        QStringLiteral("<tr><td>row %1</td><td>%2</td></tr>").arg(i).arg(i == rows ? last : "x");
  return html + QStringLiteral("</table></body></html>");
}

}  // namespace

class PaperDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void headingRowsRepeatOnEveryPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    const TPaperDocument document(Table(400, 500, "the end"));
    QCOMPARE(document.PreferredLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(WriteDocumentPdf(path, document, "Long").Written);
    const int pages = PdfPageCount(path.toStdString());
    QVERIFY2(pages > 3, qPrintable(QString::number(pages)));
    for (int page = 1; page <= pages; ++page)
      QVERIFY(PdfText(path.toStdString(), page).find("Heading A") != std::string::npos);
    const std::string text = PdfText(path.toStdString());
    for (const char* row : {"row 1 ", "row 200 ", "row 400 ", "the end"})
      QVERIFY2(text.find(row) != std::string::npos, row);
    QCOMPARE(PdfInfo(path.toStdString(), "Title"), std::string("Long"));
  }

  void aWideTableTurnsTheSheetAndKeepsItsLastColumn() {
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.pdf");
    const TPaperDocument document(Table(3, 2400, "RIGHTMOST"));
    QCOMPARE(document.PreferredLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(WriteDocumentPdf(path, document, "Wide").Written);
    QVERIFY(PdfText(path.toStdString()).find("RIGHTMOST") != std::string::npos);
    QVERIFY(PdfInfo(path.toStdString(), "Page size").find("842 x 595") != std::string::npos ||
            PdfInfo(path.toStdString(), "Page size").find("792 x 612") != std::string::npos);
  }

  void paperFollowsTheCountry() {
    QCOMPARE(PaperSizeFor(QLocale(QLocale::English, QLocale::UnitedStates)).id(),
             QPageSize::Letter);
    QCOMPARE(PaperSizeFor(QLocale(QLocale::Spanish, QLocale::Mexico)).id(), QPageSize::Letter);
    QCOMPARE(PaperSizeFor(QLocale(QLocale::English, QLocale::SouthAfrica)).id(), QPageSize::A4);
    QCOMPARE(PaperSizeFor(QLocale(QLocale::German, QLocale::Germany)).id(), QPageSize::A4);
    QCOMPARE(PaperSizeFor(QLocale::c()).id(), QPageSize::A4);
    const TPaperDocument letter(Table(2, 300, "y"), QLocale(QLocale::English, QLocale::Canada));
    QCOMPARE(letter.PreferredLayout().pageSize().id(), QPageSize::Letter);
  }

  void aPaintingStaysVectors() {
    QTemporaryDir dir;
    const QString path = dir.filePath("painting.pdf");
    const TPdfResult result = WritePaintingPdf(
        path, QPageLayout::Landscape,
        [](QPainter& painter, const QRectF& area) {
          painter.drawRect(area.adjusted(10, 10, -10, -10));
          painter.drawText(area, Qt::AlignCenter, QStringLiteral("Drawn text"));
        },
        QStringLiteral("Painting"));
    QVERIFY(result.Written);
    QCOMPARE(PdfPageCount(path.toStdString()), 1);
    QCOMPARE(PdfImageCount(path.toStdString()), 0);
    QVERIFY(PdfText(path.toStdString()).find("Drawn text") != std::string::npos);
  }

  // A folder that is not there: the reason, and no file left behind.
  void aFileThatCannotBeWrittenSaysWhy() {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/out.pdf");
    const TPdfResult result = WriteDocumentPdf(path, TPaperDocument(Table(2, 300, "y")), "x");
    QVERIFY(!result.Written);
    QVERIFY(!result.Error.isEmpty());
    QVERIFY(!QFile::exists(path));
  }
};

TF_GUI_TEST_MAIN(PaperDocumentTest)
#include "PaperDocumentTest.moc"
