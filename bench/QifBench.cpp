// Reading a QIF book of 1,000, 10,000 and 100,000 records (a lifetime of a
// household's transactions): two bank accounts and a card, every fifth
// record split in three, transfers between the accounts; and reading it again
// in another date order, as the import dialog does when the user chooses;
// importing it whole into new accounts, and importing it again (every row a
// duplicate) into the accounts that hold it.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace tf::bench

BENCHMARK_MAIN();
