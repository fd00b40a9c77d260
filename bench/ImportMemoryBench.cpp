// Memory of a large statement import: a generated ABSA statement (20 MB by
// default; TALLYFOLD_BENCH_STATEMENT_MB=200 for the 3.9 million rows of a
// lifetime's export) read, checked, imported into an account of a loaded data
// file and saved, as the command line does it. Each run is a child process,
// so its peak resident memory is its own; the counters give the peak above
// the memory held once the data file was loaded, per statement byte and row,
// and the import's own memory: its peak above the resulting data file loaded
// afresh in another process (import_MB, import_x_statement), and the same
// for the save that follows (save_MB).
//
// Measured (2 cores, RelWithDebInfo), before and after the statement was
// read line by line and its rows made 136 bytes instead of 328:
//   20 MB, 395,518 rows: reading peaks at 118 MB (232), the import at
//     473 MB (546); the data loaded afresh holds 422 MB, so the import's own
//     memory is 51 MB, 2.5 times the statement. The save then peaks at
//     489 MB, 67 MB above the data (save_MB).
//   200 MB, 3.9 million rows: reading 1,156 MB (2,004), the import 4,637 MB
//     (5,343); loaded afresh 4,133 MB; the import's own 505 MB, 2.5 times
//     the statement; the save 4,668 MB.
// The rest is the imported rows as the store holds any row, about 1.1 KB.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SampleData.h"
#include "import/CSVParser.h"
#include "import/StatementCheck.h"
#include "import/StatementFormats.h"
#include "import/StatementImport.h"
#include "model/Account.h"

namespace tf::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kAbsaFormat = 1;

std::size_t StatementMegabytes() {
  const char* chosen = std::getenv("TALLYFOLD_BENCH_STATEMENT_MB");
  const long megabytes = chosen != nullptr ? std::atol(chosen) : 0;
  return megabytes > 0 ? static_cast<std::size_t>(megabytes) : 20;
}

// A statement of about `bytes`: a bank's heading, then date, description,
// amount and running balance, forty rows a day, descriptions of the kinds
// and merchants a real account sees, with a reference that keeps lines
// apart: about 52 bytes a row, as the banks' exports have.
std::string StatementFile(std::size_t bytes) {
  const fs::path path =
      fs::temp_directory_path() / ("tallyfold-bench-absa-" + std::to_string(bytes >> 20) + ".csv");
  std::error_code ec;
  if (fs::exists(path, ec) && fs::file_size(path, ec) >= bytes) return path.string();
  static const char* const kKinds[] = {"POS", "DEBIT", "EFT", "CARD", "IB"};
  static const char* const kShops[] = {"WOOLWORTHS SANDTON", "PICK N PAY CRESTA", "CHECKERS HYPER",
                                       "ENGEN GARAGE",       "NETFLIX.COM",       "UBER TRIP",
                                       "DISCHEM PHARMACY",   "TAKEALOT ONLINE",   "VODACOM PREPAID",
                                       "CITY OF JHB RATES",  "SALARY ACME LTD",   "ATM WITHDRAWAL"};
  std::ofstream out(path, std::ios::binary);
  out << "Date,Description,Amount,Balance\r\n";
  std::uint64_t seed = 7, written = 0;
  std::int64_t balance = 100000;
  char line[160];
  for (long row = 0; written < bytes; ++row) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::int64_t cents = static_cast<std::int64_t>((seed >> 33) % 100001) - 50000;
    balance += cents;
    const long day = row / 40;
    const int n = std::snprintf(
        line, sizeof line, "%04ld%02ld%02ld,%s %s %05ld,%.2f,%.2f\r\n", 2000 + day / 336,
        1 + day / 28 % 12, 1 + day % 28, kKinds[(seed >> 20) % 5], kShops[(seed >> 24) % 12],
        row % 100000, static_cast<double>(cents) / 100, static_cast<double>(balance) / 100);
    out.write(line, n);
    written += static_cast<std::uint64_t>(n);
  }
  return path.string();
}

// A data file of one account with recognition patterns.
std::string DataFile() {
  const fs::path path = fs::temp_directory_path() / "tallyfold-bench-import-memory.tfold";
  TAccount root;
  AddPatterns(root);
  NewCurrentAccount(root, "Cheque", 0);
  root.SaveToFile(path.string(), true);
  return path.string();
}

std::int64_t StatusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      std::int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

// Lets the peak count from now on; a kernel without it keeps the peak of the
// loading, which is at most the baseline's.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

struct TMeasure {
  double Seconds = 0;
  std::int64_t BaselineKb = 0, PeakKb = 0, Rows = 0;
  // The peak until the statement's rows were freed, before the save.
  std::int64_t ImportPeakKb = 0;
  // Resident once the imported data file is loaded in a fresh process: what
  // the imported rows cost as any loaded rows do.
  std::int64_t LoadedKb = 0;
};

// TALLYFOLD_BENCH_PHASES=1 prints the resident and peak memory after each
// step, to see which one holds what.
void Phase(const char* name) {
  if (std::getenv("TALLYFOLD_BENCH_PHASES") == nullptr) return;
  std::fprintf(stderr, "%-14s resident %7lld MB, peak %7lld MB\n", name,
               static_cast<long long>(StatusKilobytes("VmRSS:") / 1024),
               static_cast<long long>(StatusKilobytes("VmHWM:") / 1024));
}

TMeasure ImportOnce(const std::string& statement, const std::string& dataFile) {
  TAccount root;
  root.LoadFromFile(dataFile, true);
  TMeasure measure;
  measure.BaselineKb = StatusKilobytes("VmRSS:");
  ResetPeak();
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<TCSVParser> parser = CreateStatementParser(kAbsaFormat);
  if (!LoadCheckedStatement(*parser, kAbsaFormat, statement).empty()) std::_Exit(3);
  Phase("read");
  TAccount& account = *root.AccountAt(0);
  measure.Rows = ImportLines(root, account, parser->Lines, true, {}).Imported;
  Phase("imported");
  parser.reset();
  Phase("parser freed");
  measure.ImportPeakKb = StatusKilobytes("VmHWM:");
  FinishImport(root, account, [&] { root.SaveToFile(dataFile, true); });
  Phase("saved");
  measure.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measure.PeakKb = std::max(StatusKilobytes("VmHWM:"), measure.BaselineKb);
  return measure;
}

TMeasure LoadOnce(const std::string& dataFile) {
  TAccount root;
  root.LoadFromFile(dataFile, true);
  TMeasure measure;
  measure.LoadedKb = StatusKilobytes("VmRSS:");
  Phase("loaded afresh");
  return measure;
}

// `work` in a child process; its figures come back through a pipe.
template <typename TWork>
bool MeasureInChild(TWork work, TMeasure& out) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const TMeasure measure = work();
    const bool sent = write(ends[1], &measure, sizeof measure) == sizeof measure;
    std::_Exit(sent ? 0 : 4);  // the tree is left to the system, as the program does
  }
  close(ends[1]);
  const bool read = child > 0 && ::read(ends[0], &out, sizeof out) == sizeof out;
  close(ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ImportMemory(benchmark::State& state) {
  const std::string statement = StatementFile(StatementMegabytes() << 20);
  const std::string dataFile = DataFile();
  const auto bytes = static_cast<double>(fs::file_size(statement));
  TMeasure measure, loaded;
  for (auto _ : state) {
    if (!MeasureInChild([&] { return ImportOnce(statement, dataFile); }, measure) ||
        !MeasureInChild([&] { return LoadOnce(dataFile); }, loaded)) {
      state.SkipWithError("the import or the load in the child process failed");
      return;
    }
    state.SetIterationTime(measure.Seconds);
  }
  const double above = static_cast<double>(measure.PeakKb - measure.BaselineKb) * 1024;
  // The import's own memory: its peak above the same data loaded afresh; the
  // save's is its peak above that data too.
  const double working = static_cast<double>(measure.ImportPeakKb - loaded.LoadedKb) * 1024;
  const double saving = static_cast<double>(measure.PeakKb - loaded.LoadedKb) * 1024;
  state.counters["statement_MB"] = bytes / (1 << 20);
  state.counters["rows"] = static_cast<double>(measure.Rows);
  state.counters["baseline_MB"] = static_cast<double>(measure.BaselineKb) / 1024;
  state.counters["peak_above_MB"] = above / (1 << 20);
  state.counters["x_statement"] = above / bytes;
  state.counters["bytes_per_row"] =
      measure.Rows > 0 ? above / static_cast<double>(measure.Rows) : 0;
  state.counters["loaded_MB"] = static_cast<double>(loaded.LoadedKb) / 1024;
  state.counters["import_MB"] = working / (1 << 20);
  state.counters["import_x_statement"] = working / bytes;
  state.counters["save_MB"] = std::max(saving, 0.0) / (1 << 20);
}
BENCHMARK(BM_ImportMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tf::bench

BENCHMARK_MAIN();
