// The transactions page on offscreen widgets, with one account of 1,000,
// 10,000 and 100,000 transactions listed in full ("Ignore Dates"): one
// keystroke in the filter box up to the repainted grid, and choosing the
// account up to the painted page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <random>
#include <string>

#include "PageSample.h"
#include "SampleData.h"
#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "store/DateTime.h"

namespace {

using namespace tf;
using namespace tf::bench;

TAccount* NewAccount(const std::string& name, int transactions, std::mt19937_64& random) {
  TAccount* account = NewCurrentAccount(Global().Accounts, name, transactions);
  TTransactions* table = account->TransactionsTable();
  const TDateTime start = EncodeDate(1995, 1, 1);
  for (int t = 0; t < transactions; ++t) {
    TTransactions* row = table->NewTransaction();
    const std::size_t kind = random() % 12;
    const auto cents = (kind == 4 ? 1 : -1) * static_cast<std::int64_t>(random() % 250000);
    row->AssignNewId();
    Set(*row, TTransactions::fDate,
        FormatDayMonthYear(start + static_cast<double>(t) * 11000.0 / transactions));
    Set(*row, TTransactions::fDescription,
        std::string(kMerchants[kind]) + " " + std::to_string(random() % 100000));
    Set(*row, TTransactions::fCategory, kCategories[kind]);
    row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{cents * 100}));
    row->SetTransactionType(kind == 4 ? ttIncome : ttExpense);
  }
  return account;
}

// The page over a data set of one large and one small account, made once
// per size; Global() holds the data of the last size asked for.
struct TPage : TSizedPage<TPage> {
  std::unique_ptr<TfrmTransactionViewer> Viewer;

  void Build(int transactions) {
    Viewer.reset();
    Global().Reset();
    std::mt19937_64 random(20240105);
    NewAccount("Cheque", transactions, random);
    NewAccount("Savings", 10, random);
    Global().Accounts.RebuildCategoryList();
    Viewer = std::make_unique<TfrmTransactionViewer>(Global(), DesktopDialogs(Global()));
    Viewer->resize(1100, 700);
    Viewer->show();
    QApplication::processEvents();
    SetIgnoreDates(true);
    SelectAccount(0);
    QApplication::processEvents();
  }

  void SelectAccount(int row) {
    Viewer->grdAccounts->setCurrentIndex(Viewer->grdAccounts->model()->index(row, 0));
  }
  void SetIgnoreDates(bool ignore) {
    if (Viewer->chkIgnoreDates->isChecked() != ignore) Viewer->chkIgnoreDates->click();
  }
  int Listed() const { return Viewer->grdMain->model()->rowCount(); }
};

// "PURCHAS" and "PURCHASE" list about a third of the rows; each iteration
// is one keystroke (a letter typed or taken back) and the grid's repaint.
void BM_FilterKeystroke(benchmark::State& state) {
  TPage& page = TPage::For(static_cast<int>(state.range(0)));
  page.SelectAccount(0);
  QLineEdit& filter = *page.Viewer->edtTransactionsFilter;
  filter.setText(QStringLiteral("PURCHAS"));
  QApplication::processEvents();
  bool typing = true;
  for (auto _ : state) {
    if (typing)
      filter.insert(QStringLiteral("E"));
    else
      filter.backspace();
    typing = !typing;
    page.Viewer->grdMain->viewport()->repaint();
  }
  state.counters["listed"] = page.Listed();
  filter.clear();
  QApplication::processEvents();
}

// Choosing the large account in the accounts grid (coming from the small
// one) until the page has painted its first screen; every row listed, or
// (second argument 0) only those of the date range, which is this month.
void BM_SelectAccount(benchmark::State& state) {
  TPage& page = TPage::For(static_cast<int>(state.range(0)));
  page.SetIgnoreDates(state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    page.SelectAccount(1);
    page.Viewer->repaint();
    state.ResumeTiming();
    page.SelectAccount(0);
    page.Viewer->repaint();
  }
  state.counters["listed"] = page.Listed();
  page.SetIgnoreDates(true);
}

BENCHMARK(BM_FilterKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAccount)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"", "all"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunPageBenchmarks(argc, argv, [] { TPage::Instance().Viewer.reset(); });
}
