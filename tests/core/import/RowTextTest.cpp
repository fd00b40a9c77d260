#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "import/CSVLineData.h"
#include "import/RowText.h"

namespace tf::test {
namespace {

// Either side of the 11 bytes held inside, and text on the heap.
const std::string kLengths[] = {"", "a", std::string(11, 'x'), std::string(12, 'y'),
                                "POS WOOLWORTHS SANDTON 00042 WITH A LONG REFERENCE"};

TEST(RowText, HoldsTextOfEveryLengthThroughCopiesAndMoves) {
  for (const std::string& value : kLengths) {
    SCOPED_TRACE(value.size());
    TRowText text;
    text = value;
    EXPECT_EQ(text, value);
    EXPECT_EQ(text.size(), value.size());
    EXPECT_EQ(text.empty(), value.empty());
    const std::string back = text;
    EXPECT_EQ(back, value);

    TRowText copy(text);
    TRowText assigned;
    assigned = "something else entirely, on the heap";
    assigned = copy;
    EXPECT_EQ(copy, value);
    EXPECT_EQ(assigned, value);

    TRowText moved(std::move(copy));
    EXPECT_EQ(moved, value);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
    assigned = std::move(moved);
    EXPECT_EQ(assigned, value);

    assigned.clear();
    EXPECT_TRUE(assigned.empty());
  }
}

// A text given a part of itself, as a parser trims a field in place.
TEST(RowText, TakesAPartOfItself) {
  for (const std::string& value : kLengths) {
    if (value.empty()) continue;
    TRowText text;
    text = value;
    text = text.View().substr(1);
    EXPECT_EQ(text, value.substr(1));
    TRowText again;
    again = value;
    const TRowText& same = again;
    again = same;  // assigned to itself, it keeps the text
    EXPECT_EQ(again, value);
  }
}

TEST(RowText, JoinsComparesAndPrintsAsText) {
  TRowText date, amount;
  date = "31 Jan 2008";
  amount = "-1,234.50";
  EXPECT_EQ(date + "   " + amount, "31 Jan 2008   -1,234.50");
  EXPECT_EQ(std::string("on ") + date, "on 31 Jan 2008");
  EXPECT_EQ(date + amount, "31 Jan 2008-1,234.50");
  EXPECT_NE(date, amount);
  EXPECT_TRUE(std::string("31 Jan 2008") == date);
  std::ostringstream out;
  out << amount;
  EXPECT_EQ(out.str(), "-1,234.50");
}

// Every row of a statement is held until it is imported: its texts keep a
// row well under half the size it had with a std::string each.
TEST(RowText, KeepsAStatementRowSmall) {
  EXPECT_EQ(sizeof(TRowText), 12u);
  EXPECT_LE(sizeof(TCSVLineData), 136u);
}

}  // namespace
}  // namespace tf::test
