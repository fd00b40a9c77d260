// Saving PDFs over five accounts sharing 1,000 to 100,000 transactions
// across ten years (1995-2004): the expense line report's ten years of
// monthly points run and written as a vector PDF (the goal: at most 1 s for
// 100,000 transactions), and the financial year report laid out on pages
// over its last year and over all ten.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <memory>

#include "PageSample.h"
#include "SampleData.h"
#include "app/Global.h"
#include "documents/PaperDocument.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/FrmExpenseLineReport.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "reports/FinancialYearReport.h"

namespace {

using namespace tf;

void UseData(int transactions) {
  static int size = 0;
  if (size == transactions) return;
  bench::LoadIntoGlobal(transactions, 10);
  size = transactions;
}

QString OutFile(const char* name) {
  return QDir::temp().filePath(QString::fromLatin1(name));
}

// From "Run Report" over ten years to the written PDF of the chart.
void BM_ExpenseLinesTenYearsPdf(benchmark::State& state) {
  UseData(static_cast<int>(state.range(0)));
  TfrmExpenseLineReport report(Global(), DesktopReportWindowDialogs());
  report.resize(900, 700);
  report.show();
  QApplication::processEvents();
  const QString path = OutFile("tallyfold-bench-lines.pdf");
  for (auto _ : state) {
    report.SetPeriod({EncodeDate(1995, 1, 1), EncodeDate(2004, 12, 31)});
    report.btnRunReport->click();
    const TPdfResult result = WritePaintingPdf(
        path, QPageLayout::Landscape,
        [&report](QPainter& painter, const QRectF& area) {
          report.chartExpenses->PaintClient(painter, area, QRect());
        },
        QStringLiteral("Expense Line Report"));
    if (!result.Written) state.SkipWithError(qPrintable(result.Error));
  }
  QFile::remove(path);
}

// The document built, laid out on pages and written.
void BM_FinancialYearPdf(benchmark::State& state) {
  UseData(static_cast<int>(state.range(0)));
  const TDateTime from = EncodeDate(state.range(1) ? 1995 : 2004, 1, 1);
  const QString path = OutFile("tallyfold-bench-year.pdf");
  for (auto _ : state) {
    const TPaperDocument document(QString::fromStdString(
        FinancialYearReport(Global().Accounts, from, EncodeDate(2004, 12, 31))));
    const TPdfResult result =
        WriteDocumentPdf(path, document, QStringLiteral("Financial Year Report"));
    if (!result.Written) state.SkipWithError(qPrintable(result.Error));
  }
  QFile::remove(path);
}

BENCHMARK(BM_ExpenseLinesTenYearsPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinancialYearPdf)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"", "all"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunPageBenchmarks(argc, argv);
}
