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

enum TChartFileKind { kBmp = 1, kPng, kPdf, kCsv };

const char* const kExtensions[] = {"", ".bmp", ".png", ".pdf", ".csv"};

bool WriteFigures(const QString& path, const TChartOutputs& outputs) {
  try {
    WriteFileAtomically(path.toStdString(),
                        ChartFiguresText(outputs.Figures(), TChartFiguresForm::Csv));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteChartFile(const QString& path, int kind, const TChartOutputs& outputs) {
  switch (kind) {
    case kPng:
      return outputs.WriteImage(path, "PNG");
    case kPdf:
      return SavePaintingAsPdf(path, outputs.Paint, outputs.Title).isEmpty();
    case kCsv:
      return WriteFigures(path, outputs);
    default:
      return outputs.WriteImage(path, "BMP");
  }
}

}  // namespace

QString SaveChartAs(QWidget* parent, const TReportWindowDialogs& dialogs,
                    const TChartOutputs& outputs) {
  const QStringList filters = {
      QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG images (*.png)"),
      QString::fromLatin1(kPdfFilter), QStringLiteral("Figures as CSV (*.csv)")};
  const std::optional<TChosenFile> chosen =
      dialogs.ChooseSaveFile(parent, QStringLiteral("Save the chart"), filters, QString());
  if (!chosen || chosen->Path.isEmpty()) return QString();
  const int kind =
      chosen->FilterIndex >= kBmp && chosen->FilterIndex <= kCsv ? chosen->FilterIndex : kBmp;
  const QString path =
      QString::fromStdString(ChartImageFileName(chosen->Path.toStdString(), kExtensions[kind]));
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
