/*
 * Saves a chart report as a PNG or BMP image, a PDF or its figures as CSV, and prints it.
 * SaveChartAs offers the four filters through the report window's dialogs, settles the chosen path
 * and filter, and hands them to WriteChartFile, which picks the writer by filter index. A saved
 * file is announced; a failed one brings a warning. Printing passes the outputs' painting and
 * title to PrintChartPainting.
 */
#include "gui/reports/ChartImageSave.h"

#include <QStringList>

#include "gui/app/DesktopServices.h"
#include "gui/reports/PaperOutput.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "reports/ChartFigures.h"
#include "reports/ReportCharts.h"
#include "store/DataFile.h"

namespace tf {
namespace {

// PNG first: smaller than a bitmap and read everywhere.
enum TChartFileKind { kPng = 1, kBmp, kPdf, kCsv };

// Any std::exception thrown while building the CSV text or writing the file becomes false, so the
// caller shows its warning instead.
bool WriteFigures(const QString& path, const TChartOutputs& outputs) {
  try {
    WriteFileAtomically(path.toStdString(),
                        ChartFiguresText(outputs.Figures(), TChartFiguresForm::Csv));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Any kind other than BMP, PDF or CSV, including an unmatched index, writes a PNG.
bool WriteChartFile(const QString& path, int kind, const TChartOutputs& outputs) {
  switch (kind) {
    case kBmp:
      return outputs.WriteImage(path, "BMP");
    case kPdf:
      // An empty text from SavePaintingAsPdf counts as success.
      return SavePaintingAsPdf(path, outputs.Paint, outputs.Title).isEmpty();
    case kCsv:
      return WriteFigures(path, outputs);
    default:
      return outputs.WriteImage(path, "PNG");
  }
}

}  // namespace

QString SaveChartAs(QWidget* parent, const TReportWindowDialogs& dialogs,
                    const TChartOutputs& outputs) {
  const QStringList filters = {QStringLiteral("PNG images (*.png)"),
                               QStringLiteral("Bitmaps (*.bmp)"), QString::fromLatin1(kPdfFilter),
                               QStringLiteral("Figures as CSV (*.csv)")};
  const std::optional<TChosenFile> chosen =
      dialogs.ChooseSaveFile(parent, QStringLiteral("Save the chart"), filters, QString());
  // Cancel or an empty name returns an empty text without any warning.
  if (!chosen || chosen->Path.isEmpty()) return QString();
  const TChosenFile file = SettledSaveFile(*chosen, filters);
  const int kind = file.FilterIndex;
  const QString& path = file.Path;
  if (WriteChartFile(path, kind, outputs)) {
    ShowSaved(parent,
              kind == kCsv ? QStringLiteral("The chart's figures") : QStringLiteral("The chart"),
              path, TOpening::NotAsked);
    return path;
  }
  dialogs.Warn(parent, QStringLiteral("Warning"),
               QStringLiteral("The chart could not be saved as \"%1\". Choose a folder you can "
                              "write to and try again.")
                   .arg(path));
  return QString();
}

bool PrintChart(QWidget* parent, const TChartOutputs& outputs) {
  return PrintChartPainting(parent, outputs.Paint, outputs.Title);
}

}  // namespace tf
