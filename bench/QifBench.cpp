// Reading a QIF book of 1,000, 10,000 and 100,000 records (a lifetime of a
// household's transactions): two bank accounts and a card, every fifth
// record split in three, transfers between the accounts; and reading it again
// in another date order, as the import dialog does when the user chooses;
// importing it whole into new accounts, and importing it again (every row a
// duplicate) into the accounts that hold it. And one record of 4,000, 10,000
// and 100,000 split lines read from its file and imported, each in a child
// process so that its peak resident memory (peak_MB) is its own.
//
// Measured (2 cores, RelWithDebInfo) for the split record, with each split
// row keeping its own line and a digest of the record as its key, where it
// kept the whole record before (7.5 s and 1.6 GB for 4,000 lines; 70 s and
// 9.9 GB for 10,000; out of memory for 100,000):
//   4,000 lines: 42 ms, peak 13 MB; 10,000: 151 ms, 28 MB;
//   100,000: 1.7 to 2.2 s (a loaded machine), 244 MB.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "model/Account.h"

namespace tf::bench {
namespace {

std::string Date(int n) {
  return std::to_string(1 + n % 12) + "/" + std::to_string(1 + n % 28) + "'" +
         std::to_string(2000 + n / 4000 % 40);
}

void AddRecord(std::vector<std::string>& lines, int n) {
  lines.push_back("D" + Date(n));
  lines.push_back("T-" + std::to_string(1 + n % 997) + ".50");
  lines.push_back("CX");
  lines.push_back("PSUPPLIER " + std::to_string(n % 313));
  lines.push_back("MInvoice " + std::to_string(n));
  if (n % 5 == 0) {
    lines.push_back("L--Split--");
    for (const char* category : {"Food:Groceries", "Home:Cleaning", "Personal:Books"}) {
      lines.push_back(std::string("S") + category);
      lines.push_back("$-" + std::to_string(1 + n % 997) + (category[0] == 'F' ? ".50" : ".00"));
    }
  } else {
    lines.push_back(n % 7 == 0 ? "L[Savings]" : "LUtilities:Electric/Household");
  }
  lines.push_back("^");
}

std::vector<std::string> Book(int records) {
  std::vector<std::string> lines{"!Type:Cat", "NFood:Groceries", "^"};
  const char* accounts[][2] = {{"Everyday", "Bank"}, {"Savings", "Bank"}, {"Visa", "CCard"}};
  for (int a = 0; a < 3; ++a) {
    lines.insert(lines.end(),
                 {"!Account", std::string("N") + accounts[a][0], std::string("T") + accounts[a][1],
                  "^", std::string("!Type:") + accounts[a][1]});
    for (int n = a; n < records; n += 3) AddRecord(lines, n);
  }
  return lines;
}

void BM_ReadQifBook(benchmark::State& state) {
  const std::vector<std::string> lines = Book(static_cast<int>(state.range(0)));
  std::size_t rows = 0;
  for (auto _ : state) {
    TQIFParser parser;
    parser.LoadLines(lines);
    rows = parser.Lines.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows of the first account"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadQifBook)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadQifBookAgainInAnotherOrder(benchmark::State& state) {
  TQIFParser parser;
  parser.LoadLines(Book(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    parser.SetDateOrder(TQifDateOrder::DayMonthYear);
    benchmark::DoNotOptimize(parser.Lines.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadQifBookAgainInAnotherOrder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

TQifBookImport ImportWhole(TAccount& root, const TQIFParser& parser) {
  const TQifBookImport done =
      ImportQifBook(root, parser, ProposeQifChoices(root, parser, "book"), {});
  FinishQifImport(root, done, nullptr);
  return done;
}

void BM_ImportQifBook(benchmark::State& state) {
  TQIFParser parser;
  parser.LoadLines(Book(static_cast<int>(state.range(0))));
  int imported = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto root = std::make_unique<TAccount>();
    state.ResumeTiming();
    imported = ImportWhole(*root, parser).Imported();
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["transactions"] = imported;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportQifBook)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReimportQifBook(benchmark::State& state) {
  TQIFParser parser;
  parser.LoadLines(Book(static_cast<int>(state.range(0))));
  TAccount root;
  ImportWhole(root, parser);
  for (auto _ : state) benchmark::DoNotOptimize(ImportWhole(root, parser).Imported());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReimportQifBook)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One record of `lines` split lines, each of its own category, memo and amount.
std::string SplitRecordFile(int lines) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tallyfold-bench-split-" + std::to_string(lines) + ".qif");
  std::ofstream out(path, std::ios::binary);
  out << "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD1/31/2024\nT-" << lines
      << ".00\nPWHOLESALE CLUB\nL--Split--\n";
  for (int n = 0; n < lines; ++n)
    out << "SGroceries:Item " << n % 97 << "\nELine " << n << " of the invoice\n$-1.00\n";
  out << "^\n";
  return path.string();
}

std::int64_t PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      std::int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

struct TSplitMeasure {
  double Seconds = 0;
  std::int64_t PeakKb = 0;
  int Imported = 0;
};

// Read and imported as the command line does it, into the file's own account.
TSplitMeasure ImportSplitRecord(const std::string& file) {
  TAccount root;
  const auto start = std::chrono::steady_clock::now();
  TQIFParser parser;
  parser.LoadStatement(file);
  TSplitMeasure measure;
  measure.Imported = ImportWhole(root, parser).Imported();
  measure.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measure.PeakKb = PeakKilobytes();
  return measure;
}

void BM_ImportQifSplitRecord(benchmark::State& state) {
  const std::string file = SplitRecordFile(static_cast<int>(state.range(0)));
  TSplitMeasure measure;
  for (auto _ : state) {
    int ends[2];
    if (pipe(ends) != 0) return state.SkipWithError("no pipe");
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      const TSplitMeasure done = ImportSplitRecord(file);
      const bool sent = write(ends[1], &done, sizeof done) == sizeof done;
      std::_Exit(sent ? 0 : 4);
    }
    close(ends[1]);
    const bool read = child > 0 && ::read(ends[0], &measure, sizeof measure) == sizeof measure;
    close(ends[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return state.SkipWithError("the import in the child process failed");
    state.SetIterationTime(measure.Seconds);
  }
  state.counters["peak_MB"] = static_cast<double>(measure.PeakKb) / 1024;
  state.counters["rows"] = measure.Imported;
}
BENCHMARK(BM_ImportQifSplitRecord)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf::bench

BENCHMARK_MAIN();
