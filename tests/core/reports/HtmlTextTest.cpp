// The small shared pieces of every HTML document: escaping, row colours and
// the saved file's name.
#include <gtest/gtest.h>

#include "reports/HtmlEscape.h"
#include "reports/ReportFileName.h"
#include "reports/RowColors.h"

namespace tf {
namespace {

// Each markup character becomes an entity, and so does the ampersand of text that already looks
// like an entity. UTF-8 bytes and other punctuation pass through byte for byte, and empty input
// stays empty.
TEST(HtmlEscapeTest, EscapesMarkupCharacters) {
  EXPECT_EQ(HtmlEscape("Fish & Chips <Ltd>"), "Fish &amp; Chips &lt;Ltd&gt;");
  EXPECT_EQ(HtmlEscape("\"Joe's\""), "&quot;Joe&#39;s&quot;");
  EXPECT_EQ(HtmlEscape("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscape("&amp;"), "&amp;amp;");  // data is never taken for markup
  EXPECT_EQ(HtmlEscape("Caf\xC3\xA9 - groceries |DATE|"), "Caf\xC3\xA9 - groceries |DATE|");
  EXPECT_EQ(HtmlEscape(""), "");
}

// The first colour is the shaded one. Reset returns the alternation to that start, so the next row
// is shaded again whatever the previous row was.
TEST(RowColorsTest, AlternatesFromShadedAndResets) {
  TRowColors colors;
  EXPECT_EQ(colors.Next(), "#F5F5F5");
  EXPECT_EQ(colors.Next(), "#FFFFFF");
  EXPECT_EQ(colors.Next(), "#F5F5F5");
  colors.Reset();
  EXPECT_EQ(colors.Next(), "#F5F5F5");
}

// The extension check ignores case and accepts both .htm and .html, but only at the end of the
// last path component. "report.xhtml" and a folder named "v1.htm" still get ".htm" appended.
TEST(ReportFileNameTest, AppendsHtmUnlessPresent) {
  const std::pair<const char*, const char*> cases[] = {
      {"report.htm", "report.htm"},
      {"report.HTM", "report.HTM"},
      {"Report.Htm", "Report.Htm"},
      {"report.txt", "report.txt.htm"},
      {"report.html", "report.html"},
      {"report.HTML", "report.HTML"},
      {"report.xhtml", "report.xhtml.htm"},
      {"report", "report.htm"},
      {"C:\\my.docs\\report", "C:\\my.docs\\report.htm"},
      {"/home/me/v1.2/Loan Repayment Schedule.htm", "/home/me/v1.2/Loan Repayment Schedule.htm"},
      {"/home/me/v1.htm/report", "/home/me/v1.htm/report.htm"},
  };
  for (const auto& [chosen, expected] : cases)
    EXPECT_EQ(ReportFileName(chosen), expected) << chosen;
}

}  // namespace
}  // namespace tf
