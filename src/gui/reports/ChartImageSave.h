// "Save as..." and "Print..." of the chart reports: the save dialog offering
// a bitmap (the first choice), a PNG image, a PDF (the chart as vectors) or
// the chart's figures as CSV, the extension of the chosen type added to a
// name without it, the file written, and a warning when it cannot be.
#pragma once

#include <QString>
#include <functional>

#include "documents/PaperDocument.h"
#include "reports/ChartSeries.h"

class QWidget;

namespace tf {

struct TReportWindowDialogs;

// Writes the image to the path in the format ("BMP" or "PNG"); false on failure.
using TChartImageWriter = std::function<bool(const QString& path, const char* format)>;

// What a chart report can give of its chart.
struct TChartOutputs {
  TChartImageWriter WriteImage;
  TPainting Paint;                      // the chart drawn into an area
  std::function<TChartData()> Figures;  // the figures it shows
  QString Title;                        // of the PDF and the printout
};

// The path written, or an empty text after Cancel or a failure.
QString SaveChartAs(QWidget* parent, const TReportWindowDialogs& dialogs,
                    const TChartOutputs& outputs);
// Prints the chart on a landscape page; false when the user cancelled.
bool PrintChart(QWidget* parent, const TChartOutputs& outputs);

}  // namespace tf
