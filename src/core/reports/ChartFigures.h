// The figures behind a chart as text: the points of every series with their
// labels and values, for the command line's `chart` and for the reports'
// "figures as CSV". Values are plain numbers (point decimal, no grouping,
// no trailing zeros), as a spreadsheet or a script reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/ChartSeries.h"

namespace tf {

enum class TChartFiguresForm {
  Tsv,   // series, label, value separated by tabs; no heading line
  Csv,   // heading "Chart,Series,Label,Value", fields quoted where needed
  Json,  // {"title", "series": [{"title", "points": [{"label", "value"}]}]}
};

// "tsv", "csv" or "json"; no value for anything else.
std::optional<TChartFiguresForm> ChartFiguresFormOf(const std::string& name);

// One chart's figures; lines end in a line feed.
std::string ChartFiguresText(const TChartData& chart, TChartFiguresForm form);
// Several charts in one text: one heading for CSV, a JSON array, TSV lines
// one after the other.
std::string ChartFiguresText(const std::vector<TChartData>& charts, TChartFiguresForm form);

}  // namespace tf
