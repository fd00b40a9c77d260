// The name and type of a file saved through a dialog offering several types.
#include <gtest/gtest.h>

#include "base/SaveFileName.h"

namespace tf {
namespace {

using TFilters = std::vector<std::string>;

const TFilters kBudget = {"Comma Delimited File (*.csv)", "HTML File (*.htm)", "PDF File (*.pdf)"};
const TFilters kBudgetPage = {"HTML File (*.htm)"};
const TFilters kPages = {"Web pages (*.html)", "Pictures (*.jpg)"};
const TFilters kCharts = {"PNG images (*.png)", "Bitmaps (*.bmp)", "PDF File (*.pdf)",
                          "Figures as CSV (*.csv)"};

TEST(SaveFileName, ReadsTheExtensionsOfAFilter) {
  EXPECT_EQ(FilterExtensions("HTML File (*.htm)"), (std::vector<std::string>{".htm"}));
  EXPECT_EQ(FilterExtensions("Pages (*.HTM *.html)"), (std::vector<std::string>{".htm", ".html"}));
  EXPECT_TRUE(FilterExtensions("All files (*)").empty());
  EXPECT_TRUE(FilterExtensions("No patterns").empty());
  EXPECT_EQ(FilterExtensions("Data (v2) (*.tfd)"), (std::vector<std::string>{".tfd"}));
}

struct TNameCase {
  const TFilters* Offered;
  const char* Typed;
  int Chosen;
  const char* Path;
  int Type;
};

TEST(SaveFileName, ATypedExtensionPicksItsType) {
  const TNameCase cases[] = {
      // The extension of another offered type wins over the chosen filter.
      {&kBudget, "/home/a/budget_dec.pdf", 2, "/home/a/budget_dec.pdf", 3},
      {&kBudget, "/home/a/budget_dec.CSV", 2, "/home/a/budget_dec.CSV", 1},
      {&kCharts, "charts.bmp", 1, "charts.bmp", 2},
      {&kCharts, "charts.Png", 2, "charts.Png", 1},
      // The chosen filter's own extension is kept in any letter case.
      {&kBudget, "report.HTM", 2, "report.HTM", 2},
      // Without an offered extension the chosen type's is appended.
      {&kBudget, "budget_dec", 2, "budget_dec.htm", 2},
      {&kBudget, "report.txt", 3, "report.txt.pdf", 3},
      // Two spellings of one type are one type, typed either way.
      {&kBudgetPage, "/home/a/report.html", 1, "/home/a/report.html", 1},
      {&kBudgetPage, "report.HTML", 1, "report.HTML", 1},
      {&kBudget, "report.html", 1, "report.html", 2},
      {&kPages, "report.htm", 2, "report.htm", 1},
      {&kPages, "photo.jpeg", 1, "photo.jpeg", 2},
      {&kBudgetPage, "report.xhtml", 1, "report.xhtml.htm", 1},
      {&kCharts, "charts.", 1, "charts.png", 1},
      // A dot in a folder's name or a leading dot is no extension.
      {&kCharts, "/home/a.pdf/charts", 1, "/home/a.pdf/charts.png", 1},
      {&kCharts, "/home/a/.pdf", 2, "/home/a/.pdf.bmp", 2},
      // A chosen filter out of range counts as the first.
      {&kCharts, "charts", 0, "charts.png", 1},
      {&kCharts, "charts", 9, "charts.png", 1},
  };
  for (const TNameCase& c : cases) {
    const TSaveFileName name = SaveFileName(c.Typed, *c.Offered, c.Chosen);
    EXPECT_EQ(name.Path, c.Path) << c.Typed << " under filter " << c.Chosen;
    EXPECT_EQ(name.Type, c.Type) << c.Typed << " under filter " << c.Chosen;
  }
}

TEST(SaveFileName, AFilterWithoutExtensionKeepsTheName) {
  const TFilters any = {"All files (*)"};
  const TSaveFileName name = SaveFileName("notes", any, 1);
  EXPECT_EQ(name.Path, "notes");
  EXPECT_EQ(name.Type, 1);
  EXPECT_EQ(SaveFileName("notes", {}, 1).Path, "notes");
}

}  // namespace
}  // namespace tf
