#include "PageSample.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/Global.h"
#include "gui/app/FormLook.h"

namespace tf::bench {

int RunPageBenchmarks(int argc, char** argv, const std::function<void()>& closePages) {
  // Widgets without a display; the figures are the page's own work.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setFont(FormFont());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (closePages) closePages();
  Global().Reset();
  return 0;
}

}  // namespace tf::bench
