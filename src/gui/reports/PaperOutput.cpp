/*
 * Turns HTML documents and chart paintings into PDF files or printed pages. Both print paths go
 * through AskAndPrint, which sets up a high-resolution printer with the page layout, document name
 * and creator, then asks the shared PrintQuestion. It prints only when that question says yes, and
 * afterwards shows a notice. The PDF savers hand back an empty string when the file was written,
 * else the writer's error text.
 */
#include "gui/reports/PaperOutput.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tf {
namespace {

bool AskWithPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print"));
  return dialog.exec() == QDialog::Accepted;
}

// The notice names the output file when the printer was set to write one, otherwise the printer's
// name; the box deletes itself when closed and does not block the window.
void ShowPrinted(QWidget* parent, const QString& title, const QPrinter& printer) {
  const QString where = printer.outputFileName().isEmpty()
                            ? QStringLiteral("the printer \"%1\"").arg(printer.printerName())
                            : QStringLiteral("\"%1\"").arg(printer.outputFileName());
  auto* box =
      new QMessageBox(QMessageBox::Information, QStringLiteral("Printed"),
                      QStringLiteral("%1 went to %2.").arg(title, where), QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("PrintedNotice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

template <typename Print>
bool AskAndPrint(QWidget* parent, const QPageLayout& layout, const QString& title,
                 const Print& print) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout);
  printer.setDocName(title);
  printer.setCreator(QStringLiteral("Tallyfold"));
  // The question is fetched on each call, so an answer put into PrintQuestion() counts from the
  // next print; on a cancel nothing is printed and no notice appears.
  if (!PrintQuestion()(parent, printer)) return false;
  print(printer);
  ShowPrinted(parent, title, printer);
  return true;
}

}  // namespace

TPrintQuestion& PrintQuestion() {
  // One question per program, set to the system dialog on first use and returned by reference so
  // it can be replaced.
  static TPrintQuestion question = AskWithPrintDialog;
  return question;
}

bool IsPdfFileName(const QString& path) {
  return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QString SaveHtmlAsPdf(const QString& path, const std::string& html, const QString& title) {
  const TPaperDocument document(QString::fromStdString(html));
  const TPdfResult result = WriteDocumentPdf(path, document, title);
  return result.Written ? QString() : result.Error;
}

QString SavePaintingAsPdf(const QString& path, const TPainting& paint, const QString& title) {
  const TPdfResult result = WritePaintingPdf(path, QPageLayout::Landscape, paint, title);
  return result.Written ? QString() : result.Error;
}

bool PrintHtmlDocument(QWidget* parent, const std::string& html, const QString& title) {
  const TPaperDocument document(QString::fromStdString(html));
  // The lambda takes the document by reference and runs inside AskAndPrint, while the document
  // still exists.
  return AskAndPrint(parent, document.PreferredLayout(), title,
                     [&document](QPrinter& printer) { document.Print(printer); });
}

bool PrintChartPainting(QWidget* parent, const TPainting& paint, const QString& title) {
  return AskAndPrint(parent, PaintingLayout(QPageLayout::Landscape), title,
                     [&paint](QPrinter& printer) { PrintPainting(printer, paint); });
}

}  // namespace tf
