// Undo and redo: what recording a step adds to a command (an import of
// 10,000 rows, "Assign to..." on 14 rows, an edited date), and how long
// undoing and redoing an import of 10,000 rows into an account of 100,000
// takes, in data files of 100,000 and 1,000,000 transactions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SampleData.h"
#include "base/CategoryList.h"
#include "base/Formats.h"
#include "import/StatementImport.h"
#include "model/Account.h"
#include "model/MonthIndex.h"
#include "model/Transactions.h"
#include "workspace/TransactionCommands.h"
#include "workspace/UndoHistory.h"

namespace tf::bench {
namespace {

constexpr int kAccountRows = 100'000;
constexpr int kImportRows = 10'000;
const char* const kImportMark = "BENCH IMPORT ";

// The data file: an account "Cheque" of 100,000 transactions over 30 years
// and the rest of `transactions` in five other accounts.
struct TData {
  TCategoryList Categories;
  TMonthIndex Index;
  TAccount Root;
  TAccount* Cheque = nullptr;

  explicit TData(int transactions) {
    TAccount other;
    FillAccounts(other, kAccountRows);
    FillAccounts(Root, transactions - kAccountRows);
    // FillAccounts' five accounts of 20,000 rows, as one of 100,000.
    Cheque = NewCurrentAccount(Root, "Cheque", kAccountRows);
    TTransactions& table = *Cheque->TransactionsTable();
    for (int a = 0; a < other.RowCount(); ++a) {
      TTransactions& from = *other.AccountAt(a)->TransactionsTable();
      for (int i = 0; i < from.RowCount(); ++i)
        table.NewTransaction()->AssignFields(from.RowAt(i), false);
    }
    Root.AttachLists(&Categories, &Index);
    SettleTransactions(*Cheque);
    Root.RecalculateBalances();
    Root.RebuildCategoryList();
  }
};

// 10,000 statement rows spread over the account's 30 years: once sorted,
// they sit all through the account's rows.
std::vector<TCSVLineData> Statement() {
  std::mt19937 random(42);
  std::vector<TCSVLineData> rows(kImportRows);
  const TDateTime start = EncodeDate(1995, 1, 1);
  for (int i = 0; i < kImportRows; ++i) {
    TCSVLineData& row = rows[static_cast<std::size_t>(i)];
    row.Date = start + static_cast<double>(random() % (30 * 365));
    row.DateText = FormatDisplayDate(row.Date);
    row.Description = kMerchants[random() % 12];
    row.Amount = TCurrency{-static_cast<std::int64_t>(random() % 2'000'000)};
    row.AmountText = CurrencyToText(row.Amount);
    row.RawLine = kImportMark + std::to_string(i);
  }
  return rows;
}

void Import(TData& data) {
  std::vector<TCSVLineData> rows = Statement();
  TImportCallbacks callbacks;
  callbacks.Message = [](const std::string&) {};
  ImportLines(data.Root, *data.Cheque, rows, true, callbacks);
  FinishImport(data.Root, *data.Cheque, nullptr);
}

// Takes the imported rows out again without any journal.
void RemoveImported(TData& data) {
  auto& items = data.Cheque->TransactionsTable()->Rows().Items();
  items.erase(
      std::remove_if(
          items.begin(), items.end(),
          [](const std::unique_ptr<TBone>& row) {
            return row->FieldAt(TTransactions::fRawLineData)->AsString().starts_with(kImportMark);
          }),
      items.end());
  data.Root.RecalculateBalances();
}

// Arg 0: transactions in the file; arg 1: 1 with recording.
void BM_ImportCommand(benchmark::State& state) {
  TData data(static_cast<int>(state.range(0)));
  const bool recording = state.range(1) != 0;
  std::optional<TUndoHistory> history;
  if (recording) history.emplace(data.Root);
  for (auto _ : state) {
    if (recording) history->Begin("Import");
    Import(data);
    if (recording) history->Commit();
    state.PauseTiming();
    // Back to the rows before; the undone step goes now rather than with
    // the next step, which would time destroying its 10,000 rows too.
    if (recording) {
      history->Undo();
      history->Clear();
    } else {
      RemoveImported(data);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportCommand)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// "Assign to..." on 14 rows of the account and what follows it, and an
// edited date with its sort; the categories alternate so each run changes
// the rows. The history keeps its last 200 steps as in use.
void BM_SmallCommands(benchmark::State& state) {
  TData data(static_cast<int>(state.range(0)));
  const bool recording = state.range(1) != 0;
  std::optional<TUndoHistory> history;
  if (recording) history.emplace(data.Root);
  TTransactions& table = *data.Cheque->TransactionsTable();
  std::mt19937 random(7);
  int round = 0;
  for (auto _ : state) {
    if (recording) history->Begin("Assign");
    std::vector<TTransactions*> rows;
    for (int i = 0; i < 14; ++i)
      rows.push_back(table.TransactionAt(static_cast<int>(random() % kAccountRows)));
    AssignCategory(rows, round++ % 2 == 0 ? "Food - groceries" : "Home - rent");
    SettleTransactions(*data.Cheque, false);
    if (recording) history->Commit();
    if (recording) history->Begin("Edit");
    TTransactions* row = table.TransactionAt(static_cast<int>(random() % kAccountRows));
    row->FieldAt(TTransactions::fDate)
        ->SetValue(TVariant::String(FormatDisplayDate(EncodeDate(1995 + round % 30, 6, 15))));
    row->ClearDateCache();
    SettleTransactions(*data.Cheque);
    if (recording) history->Commit();
  }
}
BENCHMARK(BM_SmallCommands)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// Undo (arg 1: 0) or redo (1) of the import, the follow-ups included.
void BM_UndoImport(benchmark::State& state) {
  TData data(static_cast<int>(state.range(0)));
  const bool redo = state.range(1) != 0;
  TUndoHistory history(data.Root);
  history.Begin("Import");
  Import(data);
  history.Commit();
  for (auto _ : state) {
    if (redo) {
      state.PauseTiming();
      history.Undo();
      state.ResumeTiming();
      benchmark::DoNotOptimize(history.Redo());
    } else {
      benchmark::DoNotOptimize(history.Undo());
      state.PauseTiming();
      history.Redo();
      state.ResumeTiming();
    }
  }
  state.counters["step_MB"] = static_cast<double>(history.Bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UndoImport)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace tf::bench

BENCHMARK_MAIN();
