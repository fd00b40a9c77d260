// What the page benchmarks share: a page built once per data size, and the
// run of the benchmarks on offscreen widgets in the program's font.
#pragma once

#include <functional>

namespace tf::bench {

// The one page of a benchmark program, built again (by the derived type's
// Build) only when another size is asked for; Global() holds the data of
// the last size asked for.
template <class TDerived>
struct TSizedPage {
  int Size = 0;

  static TDerived& Instance() {
    static TDerived page;
    return page;
  }
  static TDerived& For(int transactions) {
    TDerived& page = Instance();
    if (page.Size != transactions) {
      page.Build(transactions);
      page.Size = transactions;
    }
    return page;
  }
};

// Runs the benchmarks named on the command line. `closePages` drops the
// windows while the application object still stands; Global() is emptied
// last.
int RunPageBenchmarks(int argc, char** argv, const std::function<void()>& closePages = {});

}  // namespace tf::bench
