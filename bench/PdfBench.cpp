// Saving PDFs over five accounts sharing 1,000 to 100,000 transactions
// across ten years (1995-2004): the expense line report's ten years of
// monthly points run and written as a vector PDF (the goal: at most 1 s for
// 100,000 transactions); the financial year report laid out on pages over
// its last year and over all ten (10,000 rows: well under a second); the
// transaction export's table of 1,000 and 10,000 rows; a 30-year monthly
// loan schedule. Each document's page count is shown beside its time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QPushButton>
#include <memory>

#include "PageSample.h"
#include "SampleData.h"
#include "app/Global.h"
#include "calculators/LoanScheduleDocument.h"
#include "calculators/RepaymentSchedule.h"
#include "documents/PaperDocument.h"
#include "gui/reports/ChartView.h"
#include "gui/reports/FrmExpenseLineReport.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "model/Transactions.h"
#include "reports/FinancialYearReport.h"
#include "reports/TransactionExport.h"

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

TPdfResult WritePdfCounted(const QString& path, const TPaperDocument& document, int& pages) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
  QPdfWriter writer(&file);
  writer.setPageLayout(document.PreferredLayout());
  pages = 1;
  document.Print(writer, [&pages](double done) { pages += done < 1; });
  return {true, QString()};
}

// The document laid out and written as a PDF, its pages counted.
void WriteDocument(benchmark::State& state, const std::string& html, const char* name) {
  const QString path = OutFile(name);
  int pages = 0;
  for (auto _ : state) {
    const TPaperDocument document(QString::fromStdString(html));
    const TPdfResult result = WritePdfCounted(path, document, pages);
    if (!result.Written) state.SkipWithError(qPrintable(result.Error));
  }
  state.counters["pages"] = pages;
  QFile::remove(path);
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

// The document built, laid out on pages and written (the file made whole
// before it replaces the last one, as the program saves it).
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

// The first `count` transactions of the accounts, in table order.
std::vector<const TTransactions*> Transactions(int count) {
  std::vector<const TTransactions*> rows;
  for (int a = 0; a < Global().Accounts.RowCount(); ++a) {
    const TTransactions* table = Global().Accounts.AccountAt(a)->TransactionsTable();
    for (int r = 0; r < table->RowCount() && int(rows.size()) < count; ++r)
      rows.push_back(table->TransactionAt(r));
  }
  return rows;
}

// The transaction export's table of that many rows on pages.
void BM_TransactionTablePdf(benchmark::State& state) {
  UseData(10000);
  const std::vector<const TTransactions*> rows = Transactions(int(state.range(0)));
  WriteDocument(state, TransactionExportText(rows, TExportForm::Pdf), "tallyfold-bench-rows.pdf");
}

// 360 monthly payments of two rows each.
void BM_LoanSchedulePdf(benchmark::State& state) {
  const TMortgageRecord record =
      BuildRepaymentSchedule(360, 12, 250000, 10.5, EncodeDate(2025, 1, 1));
  WriteDocument(state, LoanScheduleDocument(record, TCalcNumberFormat()),
                "tallyfold-bench-loan.pdf");
}

// The financial year report's layout alone, the document given.
void BM_FinancialYearLayout(benchmark::State& state) {
  UseData(10000);
  WriteDocument(
      state,
      FinancialYearReport(Global().Accounts, EncodeDate(1995, 1, 1), EncodeDate(2004, 12, 31)),
      "tallyfold-bench-layout.pdf");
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
BENCHMARK(BM_FinancialYearLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionTablePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoanSchedulePdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunPageBenchmarks(argc, argv);
}
