// Documents on pages, read back from the PDF: heading rows repeated on every
// page a table runs onto, a long report with every row once and nothing
// outside the margins, rows that a cell spans kept on one page, a table
// wider than the page turned to landscape and scaled so that its last column
// is still there, the paper by country, a painting kept as vectors, and a
// file that cannot be written. Then the reading of the HTML itself.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "../../support/PdfReadBack.h"
#include "GuiTestSupport.h"
#include "base/ReportTemplate.h"
#include "documents/PaperDocument.h"
#include "documents/PaperHtml.h"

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

// The financial year report's own template with `rows` transactions in
// groups of 7 under main categories of three groups; each row's description is
// "Row N." and its balance N.00.
QString YearReport(int rows) {
  const std::string page = LoadTemplate(0);
  std::string blocks[5];
  std::string text = page;
  for (int block = 1; block <= 4; ++block) {
    const std::string marker = "<!-- #" + std::to_string(block) + "# -->";
    blocks[block] = ExtractBetween(page, marker, marker);
    for (std::size_t at; (at = text.find(marker + blocks[block] + marker)) != std::string::npos;)
      text.replace(at + marker.size(), blocks[block].size(), "");
  }
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    if (row % 21 == 1) out += FillToken("CATEGORY", "Main " + std::to_string(row / 21), blocks[1]);
    if (row % 7 == 1) out += FillToken("SUBCATEGORY", "Sub " + std::to_string(row / 7), blocks[2]);
    AppendFilledTokens(out, blocks[3],
                       {{"ROWCOLOR", row % 2 ? "#F5F5F5" : "#FFFFFF"},
                        {"DATE", "01 Jan 2024"},
                        {"DESC", "Row " + std::to_string(row) + "."},
                        {"PLUS", "0.00"},
                        {"MINUS", "-1.00"},
                        {"BALANCE", std::to_string(row) + ".00"}});
    if (row % 7 == 0 || row == rows)
      AppendFilledTokens(out, blocks[4],
                         {{"TOTALDESC", "Sub total"},
                          {"STYLEID", "2"},
                          {"PLUSBALANCE", "0.00"},
                          {"MINUSBALANCE", "-50.00"},
                          {"BALANCE", "-50.00"}});
  }
  const std::string pair = "<!-- #1# --><!-- #1# -->";
  text.replace(text.find(pair), pair.size(), out);
  return QString::fromStdString(
      FillToken("PERIODEND", "31 Dec 2024", FillToken("PERIODSTART", "01 Jan 2024", text)));
}

// Words of a page (pdftotext -bbox) that reach into the margin or beyond
// the sheet, where a printer would cut them.
QStringList WordsOutsideTheMargins(const QString& path, double margin) {
  const QString boxes = QString::fromStdString(
      PdfCommandOutput("pdftotext -bbox " + PdfShellQuoted(path.toStdString()) + " -"));
  static const QRegularExpression kPage(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
  static const QRegularExpression kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re");
  QStringList outside;
  double width = 0, height = 0;
  for (const QString& line : boxes.split(u'\n')) {
    if (const auto page = kPage.match(line); page.hasMatch()) {
      width = page.captured(1).toDouble();
      height = page.captured(2).toDouble();
    } else if (const auto word = kWord.match(line); word.hasMatch()) {
      const double left = word.captured(1).toDouble(), top = word.captured(2).toDouble();
      if (left < margin - 1 || top < margin - 1 ||
          word.captured(3).toDouble() > width - margin + 1 ||
          word.captured(4).toDouble() > height - margin + 1)
        outside += word.captured(5);
    }
  }
  return outside;
}

const TPaperCell& CellAt(const std::vector<TPaperBlock>& blocks, int row, int cell) {
  return blocks.back().Table.Rows.at(row).Cells.at(cell);
}

QString TextOf(const TPaperCell& cell) {
  QString text;
  for (const TPaperRun& run : cell.Runs) text += run.Text;
  return text;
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

  // Two thousand rows of the real template: every row exactly once, in
  // order, its figures whole; the heading on every page, and no page ending
  // in a category's heading; no word in the margins (12 mm, 34 points).
  void aLongReportKeepsEveryRowWithinThePage() {
    QTemporaryDir dir;
    const QString path = dir.filePath("year.pdf");
    const TPaperDocument document(YearReport(2000));
    QVERIFY(WriteDocumentPdf(path, document, "Financial Year Report").Written);
    const int pages = PdfPageCount(path.toStdString());
    QVERIFY2(pages >= 30 && pages <= 80, qPrintable(QString::number(pages)));
    const QString text = QString::fromStdString(PdfText(path.toStdString()));
    const QStringList sheets = text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(sheets.size(), pages);
    static const QRegularExpression kHeadingLast(R"((Main|Sub) \d+\s*$)");
    for (const QString& sheet : sheets) {
      QVERIFY(sheet.contains("Description"));
      QVERIFY2(!kHeadingLast.match(sheet).hasMatch(), qPrintable(sheet.right(200)));
    }
    static const QRegularExpression kRow(R"(Row (\d+)\.\s+0\.00\s+-1\.00\s+(\d+)\.00)");
    int expected = 1;
    for (auto match = kRow.globalMatch(text); match.hasNext(); ++expected) {
      const auto row = match.next();
      QCOMPARE(row.captured(1).toInt(), expected);
      QCOMPARE(row.captured(2).toInt(), expected);
    }
    QCOMPARE(expected - 1, 2000);
    QVERIFY(sheets.back().contains("Row 2000."));
    QVERIFY(sheets.back().contains("-50.00"));
    const QStringList outside = WordsOutsideTheMargins(path, 34);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 10).join(u' ')));
  }

  // Printing tells the share done after every page, up to the whole.
  void printingTellsItsProgress() {
    const TPaperDocument document(YearReport(600));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(document.PreferredLayout());
    std::vector<double> told;
    document.Print(writer, [&told](double done) { told.push_back(done); });
    QVERIFY(told.size() > 5);
    QVERIFY(std::is_sorted(told.begin(), told.end()));
    QVERIFY(told.front() > 0);
    QCOMPARE(told.back(), 1.0);
    QVERIFY(told[told.size() - 2] < 1.0);
  }

  // A payment's two rows are tied by the cells that span both: never split
  // by a page's end, so each page holds whole payments under the headings.
  void rowsThatACellSpansStayOnOnePage() {
    QString html = QStringLiteral(
        "<table width=\"600\"><tr><th>Number</th><th>Interest</th></tr>"
        "<tr><th>Date</th><th>&nbsp;</th></tr>");
    for (int i = 1; i <= 400; ++i)
      html += QStringLiteral(
                  "<tr><td>#<b>%1</b></td><td rowspan=\"2\">interest%1</td></tr>"
                  "<tr><td>date%1</td></tr>")
                  .arg(i);
    QTemporaryDir dir;
    const QString path = dir.filePath("spans.pdf");
    QVERIFY(WriteDocumentPdf(path, TPaperDocument(html + "</table>"), "Spans").Written);
    const int pages = PdfPageCount(path.toStdString());
    QVERIFY(pages > 3);
    static const QRegularExpression kNumber(R"(#(\d+))");
    int seen = 0;
    for (int page = 1; page <= pages; ++page) {
      const QString text = QString::fromStdString(PdfText(path.toStdString(), page));
      QVERIFY(text.contains("Number") && text.contains("Date"));
      for (auto match = kNumber.globalMatch(text); match.hasNext(); ++seen) {
        const QString n = match.next().captured(1);
        QVERIFY2(text.contains("interest" + n + " ") || text.contains("interest" + n + "\n"),
                 qPrintable(n));
        QVERIFY2(text.contains(QRegularExpression("date" + n + "\\b")), qPrintable(n));
      }
    }
    QCOMPARE(seen, 400);
  }

  // A narrow column wraps its text, a word longer than the column breaks
  // inside; nothing runs out of the column or off the page.
  void textWiderThanItsColumnWraps() {
    const QString word = QString(60, u'W');
    const QString html = QStringLiteral(
                             "<table width=\"700\" border=\"1\"><tr><td width=\"10%\">%1 end</td>"
                             "<td>%2</td></tr></table>")
                             .arg(word, QString("many words in a row ").repeated(20));
    QTemporaryDir dir;
    const QString path = dir.filePath("wrap.pdf");
    QVERIFY(WriteDocumentPdf(path, TPaperDocument(html), "Wrap").Written);
    QCOMPARE(PdfPageCount(path.toStdString()), 1);
    const QString text = QString::fromStdString(PdfText(path.toStdString()));
    QCOMPARE(text.count(u'W'), 60);
    QVERIFY(text.contains("end"));
    QCOMPARE(text.count("many"), 20);  // whole words on the lines they wrap to
    QCOMPARE(text.count("row"), 20);
    QVERIFY(WordsOutsideTheMargins(path, 34).isEmpty());

    // In a table sized by its text a reference of 300 letters breaks too,
    // rather than shrinking the page to a width where it fits whole.
    const QString reference = QString(300, u'R');
    const TPaperDocument sized(
        QStringLiteral("<table><tr><td>%1</td><td>after</td></tr></table>").arg(reference));
    const QString sizedPath = dir.filePath("sized.pdf");
    QVERIFY(WriteDocumentPdf(sizedPath, sized, "Sized").Written);
    const QString sizedText = QString::fromStdString(PdfText(sizedPath.toStdString()));
    QCOMPARE(sizedText.count(u'R'), 300);
    QVERIFY(sizedText.section(u'\n', 0, 0).count(u'R') < 300);  // on several lines
    QVERIFY(WordsOutsideTheMargins(sizedPath, 34).isEmpty());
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

  // The reader: entities and blanks as a browser shows them, a line break,
  // bold runs, spans placed past the cells spanning down from above, and
  // the leading rows of heading cells counted.
  void theReaderPlacesCellsAndText() {
    const std::vector<TPaperBlock> blocks =
        ReadPaperHtml(QStringLiteral("<p>Fish &amp; <b>Chips</b> &#39;x&#39;</p>"
                                     "<table><tr><th>A</th><th colspan=\"2\">B</th></tr>"
                                     "<tr><td rowspan=\"2\">tall</td><td>\r\n  two   "
                                     "words\r\n</td><td>&nbsp;&nbsp;x<br/>y</td></tr>"
                                     "<tr><td>under</td><td>a < b</td></tr></table>"));
    QCOMPARE(blocks.size(), std::size_t(2));
    QCOMPARE(TextOf(blocks[0].Text), QStringLiteral("Fish & Chips 'x'"));
    QCOMPARE(blocks[0].Text.Runs.size(), std::size_t(3));
    QVERIFY(blocks[0].Text.Runs[1].Bold && !blocks[0].Text.Runs[0].Bold);
    const TPaperTable& table = blocks[1].Table;
    QCOMPARE(table.Columns, 3);
    QCOMPARE(table.HeadingRows, 1);
    QCOMPARE(CellAt(blocks, 0, 1).Column, 1);
    QCOMPARE(TextOf(CellAt(blocks, 1, 1)), QStringLiteral("two words"));
    QCOMPARE(TextOf(CellAt(blocks, 1, 2)), QString(QChar(0xA0)) + QChar(0xA0) + "x\ny");
    QCOMPARE(CellAt(blocks, 2, 0).Column, 1);  // beside the cell spanning down
    QCOMPARE(CellAt(blocks, 2, 1).Column, 2);
    QCOMPARE(TextOf(CellAt(blocks, 2, 1)), QStringLiteral("a < b"));
  }

  // The style sheet: a class rule over the tag rule, a rule for the cells
  // of one table's class, the row's colour under the cell, the template's
  // classes completed by a token (money1: the heavy rule).
  void theReaderAppliesTheStyleSheet() {
    const std::vector<TPaperBlock> blocks = ReadPaperHtml(QStringLiteral(
        "<style>td, th { font-size: 0.70em; } .report td { border-bottom: 1px solid #DCDCDC; }"
        ".main { font-weight: bold; font-size: 0.75em; } .money1 { text-align: right;"
        " border-top: 4px solid #DCDCDC; } .moneyleftR { color: #FF0000; }</style>"
        "<table class=\"report\"><tr bgcolor=\"#F5F5F5\"><td class=\"main\">M</td>"
        "<td class=\"money1\">1.00</td><td class=\"moneyleftR\">-2.00</td><th>H</th></tr></table>"
        "<table><tr><td>plain</td></tr></table>"));
    const TPaperTable& report = blocks.at(0).Table;
    const TPaperStyle& main = report.Rows[0].Cells[0].Style;
    QVERIFY(main.Bold);
    QCOMPARE(main.FontEm, 0.75);
    QCOMPARE(main.Bottom.Width, 1.0);
    QCOMPARE(main.Background, QColor("#F5F5F5"));
    const TPaperStyle& money = report.Rows[0].Cells[1].Style;
    QCOMPARE(money.FontEm, 0.70);
    QCOMPARE(money.Align, Qt::AlignRight);
    QCOMPARE(money.Top.Width, 4.0);
    QCOMPARE(money.Top.Color, QColor("#DCDCDC"));
    QCOMPARE(report.Rows[0].Cells[2].Style.Color, QColor("#FF0000"));
    QVERIFY(report.Rows[0].Cells[3].Style.Bold);  // a heading cell
    const TPaperStyle& plain = blocks.at(1).Table.Rows[0].Cells[0].Style;
    QCOMPARE(plain.Bottom.Width, 0.0);  // not a cell of the report table
    QVERIFY(!plain.Background.isValid());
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
