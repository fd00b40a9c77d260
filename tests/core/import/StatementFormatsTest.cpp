/*
 * Checks that each format number makes the right parser type, and that the format list, its lookup
 * and its dialog filter texts follow the file-dialog order. Numbers with no list entry, 8 among
 * them, make no parser.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "import/ABSACSVParser.h"
#include "import/FNBAdvancedCSVParser.h"
#include "import/FNBCSVParser.h"
#include "import/NedbankCheckingParser.h"
#include "import/OFXParser.h"
#include "import/QIFParser.h"
#include "import/StandardCSVParser.h"
#include "import/StatementFormats.h"
#include "import/TallyfoldCSVParser.h"

namespace tf::test {
namespace {

TEST(StatementFormats, FactoryMakesTheParserOfEachFormat) {
  // The expected dynamic type of the parser for each known number. 8 is skipped because it has no
  // parser of its own.
  const std::pair<int, const std::type_info*> cases[] = {
      {1, &typeid(TABSACSVParser)},      {2, &typeid(TNedbankCheckingParser)},
      {3, &typeid(TFNBCSVParser)},       {4, &typeid(TStandardCSVParser)},
      {5, &typeid(TOFXParser)},          {6, &typeid(TFNBAdvancedCSVParser)},
      {7, &typeid(TTallyfoldCSVParser)}, {9, &typeid(TQIFParser)},
  };
  for (const auto& [format, type] : cases) {
    const std::unique_ptr<TCSVParser> parser = CreateStatementParser(format);
    ASSERT_NE(parser, nullptr) << format;
    // typeid of the dereferenced parser gives its dynamic type here, so this checks the derived
    // class, not TCSVParser.
    EXPECT_EQ(typeid(*parser), *type) << format;
    EXPECT_TRUE(parser->Lines.empty());
  }
  // 8 is the window's "Other bank (CSV)", read through a saved column mapping.
  for (int unknown : {0, 8, 10, -1, 100})
    EXPECT_EQ(CreateStatementParser(unknown), nullptr) << unknown;
}

TEST(StatementFormats, ListFollowsTheFileDialogOrder) {
  const auto formats = StatementFormats();
  ASSERT_EQ(formats.size(), 8u);
  for (std::size_t i = 0; i < formats.size(); ++i) {
    // The first seven entries are numbered 1 to 7 and the eighth is kQifFormat, so 8 is absent.
    EXPECT_EQ(formats[i].Number, i < 7 ? static_cast<int>(i) + 1 : kQifFormat);
    EXPECT_NE(CreateStatementParser(formats[i].Number), nullptr);
    // The addresses can only match if StatementFormats gives a view of the same storage that
    // FindStatementFormat points into.
    EXPECT_EQ(FindStatementFormat(formats[i].Number), &formats[i]);
  }
  EXPECT_EQ(FindStatementFormat(8), nullptr);
  EXPECT_EQ(StatementFormatNumbers(), "1 to 7 or 9");
  // A filter is the format's name followed by its file pattern in parentheses.
  EXPECT_EQ(StatementFormatFilter(formats[7]), "QIF Format (Quicken Interchange Format) (*.qif)");
  EXPECT_EQ(StatementFormatFilter(formats[0]), "ABSA Statements CSV (*.csv)");
  EXPECT_EQ(StatementFormatFilter(formats[4]), "OFX Format (Open Financial Exchange) (*.ofx)");
  EXPECT_STREQ(formats[6].Name, "Tallyfold Standard (Use export to get sample)");
}

}  // namespace
}  // namespace tf::test
