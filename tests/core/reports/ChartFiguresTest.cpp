// The figures of a chart as TSV, CSV and JSON: labels that would break a
// line or a field, values to the cent, and several charts in one text.
#include <gtest/gtest.h>

#include "reports/ChartFigures.h"

namespace tf {
namespace {

// Wraps the points in a single series, so each test states only the title, the series name and the
// points.
TChartData Chart(std::string title, std::string series, std::vector<TChartPoint> points) {
  return {std::move(title), {{std::move(series), std::move(points)}}};
}

// Names match only in lower case; "CSV" and the empty string give no form.
TEST(ChartFiguresTest, FormNamesAreTheThreeForms) {
  EXPECT_EQ(ChartFiguresFormOf("tsv"), TChartFiguresForm::Tsv);
  EXPECT_EQ(ChartFiguresFormOf("csv"), TChartFiguresForm::Csv);
  EXPECT_EQ(ChartFiguresFormOf("json"), TChartFiguresForm::Json);
  EXPECT_FALSE(ChartFiguresFormOf("CSV"));
  EXPECT_FALSE(ChartFiguresFormOf(""));
}

TEST(ChartFiguresTest, AwkwardLabelsStayOneField) {
  const TChartData chart = Chart("Spending, March", "Category",
                                 {{"Food \"take-away\"", -1500.5},
                                  {"Tab\there\nnext", 0.1 + 0.2},
                                  {" edge", 1234567.89},
                                  {"", 0}});
  // TSV has no heading and no chart title: each row holds series, label and value. The tab and
  // newline inside a label become spaces, quotes stay as they are, and 0.1 + 0.2 prints as 0.3.
  EXPECT_EQ(ChartFiguresText(chart, TChartFiguresForm::Tsv),
            "Category\tFood \"take-away\"\t-1500.5\n"
            "Category\tTab here next\t0.3\n"
            "Category\t edge\t1234567.89\n"
            "Category\t\t0\n");
  // CSV starts with a heading row. A field holding a comma, quote, tab, newline or leading space
  // is quoted and an inner quote is doubled, while the tab and newline stay raw inside the quotes;
  // an empty label becomes an empty field.
  EXPECT_EQ(ChartFiguresText(chart, TChartFiguresForm::Csv),
            "Chart,Series,Label,Value\n"
            "\"Spending, March\",Category,\"Food \"\"take-away\"\"\",-1500.5\n"
            "\"Spending, March\",Category,\"Tab\there\nnext\",0.3\n"
            "\"Spending, March\",Category,\" edge\",1234567.89\n"
            "\"Spending, March\",Category,,0\n");
  // JSON escapes quotes, tab and newline with backslashes and writes each series with all its
  // points on one line.
  EXPECT_EQ(ChartFiguresText(chart, TChartFiguresForm::Json),
            "{\n"
            "  \"title\": \"Spending, March\",\n"
            "  \"series\": [\n"
            "    {\"title\": \"Category\", \"points\": [{\"label\": \"Food \\\"take-away\\\"\", "
            "\"value\": -1500.5}, {\"label\": \"Tab\\there\\nnext\", \"value\": 0.3}, "
            "{\"label\": \" edge\", \"value\": 1234567.89}, {\"label\": \"\", \"value\": 0}]}\n"
            "  ]\n"
            "}\n");
}

TEST(ChartFiguresTest, SeveralChartsShareOneHeadingOrOneArray) {
  const std::vector<TChartData> charts = {Chart("Trends", "Income", {{"Jan 2026", 10}}),
                                          {"Empty", {}}};
  // Both charts share one heading row, and the chart with no series adds no row.
  EXPECT_EQ(ChartFiguresText(charts, TChartFiguresForm::Csv),
            "Chart,Series,Label,Value\nTrends,Income,Jan 2026,10\n");
  // Several charts become one array, each object indented two more spaces, and a chart without
  // series gets an empty series array.
  EXPECT_EQ(
      ChartFiguresText(charts, TChartFiguresForm::Json),
      "[\n"
      "  {\n"
      "    \"title\": \"Trends\",\n"
      "    \"series\": [\n"
      "      {\"title\": \"Income\", \"points\": [{\"label\": \"Jan 2026\", \"value\": 10}]}\n"
      "    ]\n"
      "  },\n"
      "  {\n"
      "    \"title\": \"Empty\",\n"
      "    \"series\": []\n"
      "  }\n"
      "]\n");
  // An empty list of charts gives an empty array on one line.
  EXPECT_EQ(ChartFiguresText(std::vector<TChartData>{}, TChartFiguresForm::Json), "[]\n");
}

}  // namespace
}  // namespace tf
