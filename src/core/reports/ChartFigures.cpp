/*
 * Turns chart data into TSV, CSV or JSON text. The public ChartFiguresText overloads pick the
 * form, and the per-chart helpers either append one line per point or build one JSON object per
 * chart. The single-chart call wraps its chart in a one-element vector for TSV and CSV, so both
 * calls share one line format. JSON is the exception: one chart comes out as a bare object,
 * several as an array of objects indented by two spaces. Each form escapes fields its own way.
 */
#include "reports/ChartFigures.h"

#include "base/AmountFormat.h"
#include "store/Currency.h"
#include "store/TreeDump.h"

namespace tf {
namespace {

// -1500.5, 12, 0: as the command line has always printed them (a currency
// value: four decimals at most, no grouping).
std::string PlainNumber(double value) {
  return PlainDoubleText(value, ".");
}

// TSV has no quoting, so tab, CR and LF each become one space; otherwise a tab in a title would
// shift the columns and a line break would split the record. For example, "a\tb" becomes "a b".
std::string TsvField(const std::string& text) {
  std::string field;
  for (const char c : text) field += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  return field;
}

// Quoted when it holds a comma, a quote, a line break or an edge blank;
// quotes inside doubled.
std::string CsvField(const std::string& text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + '"';
}

// Stored texts may hold bytes that are no UTF-8; they come out as U+FFFD.
std::string JsonString(const std::string& text) {
  return JsonQuote(text);
}

// Writes three fields per point: series title, label and value. The chart title does not appear in
// TSV lines.
void AppendTsv(std::string& text, const TChartData& chart) {
  for (const TChartSeries& series : chart.Series)
    for (const TChartPoint& point : series.Points)
      text += TsvField(series.Title) + '\t' + TsvField(point.Label) + '\t' +
              PlainNumber(point.Value) + '\n';
}

// Writes four fields per point, chart title first, in the column order of the heading that
// ChartFiguresText writes.
void AppendCsv(std::string& text, const TChartData& chart) {
  for (const TChartSeries& series : chart.Series)
    for (const TChartPoint& point : series.Points)
      text += CsvField(chart.Title) + ',' + CsvField(series.Title) + ',' + CsvField(point.Label) +
              ',' + PlainNumber(point.Value) + '\n';
}

// Every line of the object starts with `indent`, so the object can nest inside the array written
// for several charts. Each series sits on its own line, with a comma before every series but the
// first, and all points of a series share that line.
std::string Json(const TChartData& chart, const std::string& indent) {
  std::string json = indent + "{\n" + indent + "  \"title\": " + JsonString(chart.Title) + ",\n" +
                     indent + "  \"series\": [";
  for (std::size_t s = 0; s < chart.Series.size(); ++s) {
    const TChartSeries& series = chart.Series[s];
    json += std::string(s ? "," : "") + "\n" + indent +
            "    {\"title\": " + JsonString(series.Title) + ", \"points\": [";
    for (std::size_t p = 0; p < series.Points.size(); ++p)
      json += std::string(p ? ", " : "") + "{\"label\": " + JsonString(series.Points[p].Label) +
              ", \"value\": " + PlainNumber(series.Points[p].Value) + "}";
    json += "]}";
  }
  // The closing bracket gets its own line only when series were written; with none the result
  // holds "\"series\": []".
  return json + (chart.Series.empty() ? "" : "\n" + indent + "  ") + "]\n" + indent + "}";
}

}  // namespace

std::optional<TChartFiguresForm> ChartFiguresFormOf(const std::string& name) {
  if (name == "tsv") return TChartFiguresForm::Tsv;
  if (name == "csv") return TChartFiguresForm::Csv;
  if (name == "json") return TChartFiguresForm::Json;
  return std::nullopt;
}

std::string ChartFiguresText(const TChartData& chart, TChartFiguresForm form) {
  // For JSON, one chart is the object itself rather than a one-element array; TSV and CSV reuse
  // the several-charts path.
  if (form == TChartFiguresForm::Json) return Json(chart, "") + '\n';
  return ChartFiguresText(std::vector<TChartData>{chart}, form);
}

std::string ChartFiguresText(const std::vector<TChartData>& charts, TChartFiguresForm form) {
  std::string text;
  switch (form) {
    case TChartFiguresForm::Tsv:
      for (const TChartData& chart : charts) AppendTsv(text, chart);
      break;
    case TChartFiguresForm::Csv:
      text = "Chart,Series,Label,Value\n";
      for (const TChartData& chart : charts) AppendCsv(text, chart);
      break;
    case TChartFiguresForm::Json:
      // An empty list gives "[]\n". Otherwise each chart object starts on a new line, with a comma
      // between objects.
      text = "[";
      for (std::size_t i = 0; i < charts.size(); ++i)
        text += std::string(i ? "," : "") + "\n" + Json(charts[i], "  ");
      text += charts.empty() ? "]\n" : "\n]\n";
      break;
  }
  return text;
}

}  // namespace tf
