/*
 * Checks the text conversions of the store's value types: fixed-point currency to and from text,
 * day-count dates, float text with its switch to exponent form, and strict integer and boolean
 * parsing.
 */
#include <gtest/gtest.h>

#include "store/Currency.h"
#include "store/DateTime.h"
#include "store/Variant.h"

namespace tf {
namespace {

TEST(Currency, TextRoundTrip) {
  struct Case {
    const char* text;
    std::int64_t raw;
    const char* back;
  };
  // Raw holds the amount times 10000, so 12.5 becomes 125000 and the smallest step, 0.0001, is 1.
  // Halves round to even: 0.00005 is half a step and gives 0, while 0.00015 is one and a half
  // steps and gives 2.
  const Case cases[] = {
      {"12.5", 125000, "12.5"},  {"-12.34", -123400, "-12.34"},
      {"  7 ", 70000, "7"},      {"0.0001", 1, "0.0001"},
      {"0.00005", 0, "0"},       {"0.00015", 2, "0.0002"},  // halves to even
      {"1.5e2", 1500000, "150"}, {"+3.", 30000, "3"},
      {".25", 2500, "0.25"},     {"922337203685477.5807", INT64_MAX, "922337203685477.5807"},
  };
  for (const Case& c : cases) {
    TCurrency value;
    ASSERT_TRUE(TryTextToCurrency(c.text, value)) << c.text;
    EXPECT_EQ(value.Raw, c.raw) << c.text;
    EXPECT_EQ(CurrencyToText(value), c.back) << c.text;
  }
}

TEST(Currency, RefusesWhatIsNoNumber) {
  // 922337203685477.5808 is one step above INT64_MAX and must be refused rather than wrap.
  for (const char* text : {"", "abc", "12x", "1.2.3", "--1", "1e", "922337203685477.5808", "1 2"}) {
    TCurrency value;
    EXPECT_FALSE(TryTextToCurrency(text, value)) << text;
  }
}

TEST(DateTime, DaysSince1899) {
  // Day 0 is 30 December 1899, so 1 January 1900 is day 2. An impossible date such as 30 February
  // gives 0.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2008, 1, 5), 39452);
  EXPECT_EQ(EncodeDate(2008, 2, 30), 0);
  int y, m, d;
  // The fraction .75 is a time of day and leaves the date as it is.
  DecodeDate(39452.75, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20080105);
  EXPECT_EQ(FormatDayMonthYear(EncodeDate(2024, 2, 29)), "29 Feb 2024");
}

TEST(Variant, FloatText) {
  struct Case {
    double value;
    const char* text;
  };
  // Output keeps 15 significant digits, as 1/3 shows. 1e15 needs 16 digits and turns to exponent
  // form; 0.000001 does too, while 0.00001 stays plain.
  const Case cases[] = {{0.1, "0.1"},
                        {-2.5, "-2.5"},
                        {100, "100"},
                        {1e15, "1E15"},
                        {123456789012345, "123456789012345"},
                        {0.00001, "0.00001"},
                        {0.000001, "1E-6"},
                        {1.0 / 3, "0.333333333333333"}};
  for (const Case& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
  double back;
  ASSERT_TRUE(TryTextToDouble("1E-6", back));
  EXPECT_DOUBLE_EQ(back, 1e-6);
}

TEST(Variant, IntegerAndBooleanText) {
  std::int32_t i;
  // A leading $ reads hex, so $1F is 31. A leading space is refused, and 2147483648 is one past
  // the Int32 range.
  EXPECT_TRUE(TryTextToInt32("$1F", i));
  EXPECT_EQ(i, 31);
  EXPECT_TRUE(TryTextToInt32("-2147483648", i));
  EXPECT_FALSE(TryTextToInt32("2147483648", i));
  EXPECT_FALSE(TryTextToInt32("12x", i));
  EXPECT_FALSE(TryTextToInt32(" 1", i));
  bool b;
  // True is accepted in any letter case, and any number counts, nonzero as true; words such as yes
  // are refused.
  EXPECT_TRUE(TryTextToBool("tRuE", b) && b);
  EXPECT_TRUE(TryTextToBool("0", b) && !b);
  EXPECT_TRUE(TryTextToBool("-3", b) && b);
  EXPECT_FALSE(TryTextToBool("yes", b));
}

}  // namespace
}  // namespace tf
