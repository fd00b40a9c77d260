// report monthly: income and expense totals per category and month, as a
// table, CSV or JSON on stdout.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace tf::cli {

extern const std::string kMonthlyReportUsage;

class TCommandLine;

// "monthly" within the group `report`.
void AddMonthlyReportCommand(TCommandLine& line, CLI::App& report);

}  // namespace tf::cli
