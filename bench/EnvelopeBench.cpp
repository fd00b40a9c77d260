// The encrypted data file against the plain one, 100,000 transactions: the
// opening as the program does it (read, password, tree, balances), the key
// derivation on its own, and a save after one change (the daily backup
// already kept). Goals: an encrypted open at most the derivation plus 15 %
// over the plain open; an encrypted save at most 15 % over the plain save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "SampleData.h"
#include "app/Global.h"
#include "model/Transactions.h"
#include "store/DataFile.h"
#include "store/Envelope.h"

namespace tf::bench {
namespace {

constexpr int kTransactions = 100000;
const std::string kPassword = "correct horse";

std::string BenchFile(bool encrypted) {
  return (std::filesystem::temp_directory_path() /
          (encrypted ? "tallyfold-bench-sealed" : "tallyfold-bench-plain") / "data.tfold")
      .string();
}

void UseGlobalOn(const std::string& path) {
  TGlobalServices services;
  services.PasswordPrompt = [](const std::string&) {
    return std::optional<std::string>(kPassword);
  };
  Global().Initialise(std::move(services));
  Global().SetDataFilePath(path);
}

// The sample with the password, plain or encrypted at the program's cost.
const std::string& PreparedFile(bool encrypted) {
  static std::string made[2];
  std::string& path = made[encrypted ? 1 : 0];
  if (!path.empty()) return path;
  path = BenchFile(encrypted);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(SampleFile(kTransactions), path);
  UseGlobalOn(path);
  Global().OpenDataFile();
  SetKeyCostForNewFiles(DefaultKeyCost());
  Global().SetUpPassword({kPassword, encrypted, false});
  Global().ShutDown();
  Global().Reset();
  return path;
}

void BM_Open(benchmark::State& state) {
  const std::string& path = PreparedFile(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    UseGlobalOn(path);
    state.ResumeTiming();
    if (!Global().OpenDataFile()) state.SkipWithError("the file did not open");
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  Global().Reset();
}

void BM_DeriveKey(benchmark::State& state) {
  const std::string file = ReadWholeFile(PreparedFile(true));
  for (auto _ : state) benchmark::DoNotOptimize(UnlockEnvelope(file, kPassword, "bench"));
}

void BM_SaveAfterOneChange(benchmark::State& state) {
  const std::string& path = PreparedFile(state.range(0) != 0);
  UseGlobalOn(path);
  if (!Global().OpenDataFile()) state.SkipWithError("the file did not open");
  Global().SaveFile();  // the day's backup is kept before the timing
  TTransactions* table = Global().Accounts.AccountAt(2)->TransactionsTable();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TTransactions* row = table->TransactionAt(table->RowCount() / 2 + round % 7);
    row->FieldAt(TTransactions::fDescription)
        ->SetValue(TVariant::String("edited " + std::to_string(++round)));
    Global().NoteChange();
    state.ResumeTiming();
    Global().SaveFile();
  }
  Global().ShutDown();
  Global().Reset();
}

BENCHMARK(BM_Open)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveAfterOneChange)
    ->ArgName("encrypted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace tf::bench

BENCHMARK_MAIN();
