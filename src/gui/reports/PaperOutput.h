// PDF and print for the windows: the documents (HTML laid out on pages) and
// the charts (drawn as vectors), the print question every window asks
// through one seam, and the notice after printing.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "documents/PaperDocument.h"

class QPrinter;
class QWidget;

namespace tf {

// Sets up the printer (the system's print dialog); true to go ahead and
// print on it as set up.
using TPrintQuestion = std::function<bool(QWidget* parent, QPrinter& printer)>;

// The question every window asks before it prints: the system's print
// dialog, unless a test put its own answer here (a PDF printer).
TPrintQuestion& PrintQuestion();

inline constexpr const char* kPdfFilter = "PDF File (*.pdf)";
inline constexpr const char* kCsvFigures = "CSV File (*.csv)";

// The name ends in .pdf, in any letter case.
bool IsPdfFileName(const QString& path);

// Writes the HTML document as PDF; empty when written, else the reason.
QString SaveHtmlAsPdf(const QString& path, const std::string& html, const QString& title);
QString SavePaintingAsPdf(const QString& path, const TPainting& paint, const QString& title);

// Asks the print question, prints and says so; false when the user
// cancelled. Documents start on the paper and orientation they fit best,
// charts on a landscape page.
bool PrintHtmlDocument(QWidget* parent, const std::string& html, const QString& title);
bool PrintChartPainting(QWidget* parent, const TPainting& paint, const QString& title);

}  // namespace tf
