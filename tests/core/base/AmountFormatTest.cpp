// Every written form of an amount: the grouping rule they share and the
// separators of each variant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "base/AmountFormat.h"
#include "base/SystemNumberFormat.h"

namespace tf {
namespace {

// TCurrency::FromRaw takes ten-thousandths, so 1234567800 is 123456.7800 and -50000 is -5.0000.
// INT64_MIN is -922337203685477.5808, which rounds to .58 and still prints with its minus sign and
// full grouping.
TEST(GroupedAmountTest, ExactFromTheTenThousandths) {
  const struct {
    std::int64_t Raw;
    const char* Thousand;
    const char* Decimal;
    const char* Expected;
  } cases[] = {
      {1234567800, ",", ".", "123,456.78"},
      {-50000, ",", ".", "-5.00"},
      {1234567800, " ", ",", "123 456,78"},
      {125, ",", ".", "0.01"},  // 0.0125 rounds away from zero
      {-125, ",", ".", "-0.01"},
      {-49, ",", ".", "0.00"},  // no minus before a zero
      {INT64_MIN, ",", ".", "-922,337,203,685,477.58"},
  };
  // The raw value is streamed on failure to identify the case, since several cases share the same
  // separators.
  for (const auto& c : cases)
    EXPECT_EQ(FormatGroupedAmount(TCurrency::FromRaw(c.Raw), c.Thousand, c.Decimal), c.Expected)
        << c.Raw;
}

// The exact and the double form agree wherever both can hold the amount.
TEST(GroupedAmountTest, ExactAndDoubleFormsAgree) {
  // Every amount has at most two decimals, so FromDouble and the double overload must round alike
  // and give identical text.
  for (const double amount : {0.0, 0.01, -0.5, 999.99, 1234.5, -987654.32, 123456789.12})
    EXPECT_EQ(FormatGroupedAmount(TCurrency::FromDouble(amount), ",", "."),
              FormatGroupedAmount(amount, ",", "."))
        << amount;
}

// Trailing zeros and grouping are dropped: -15005000 is -1500.5000 and prints "-1500.5", and
// 1000000 prints "100". The second argument replaces the decimal separator.
TEST(PlainAmountTest, ShortestFormWithoutGrouping) {
  EXPECT_EQ(PlainAmountText(TCurrency::FromRaw(-15005000)), "-1500.5");
  EXPECT_EQ(PlainAmountText(TCurrency::FromRaw(1000000)), "100");
  EXPECT_EQ(PlainAmountText(TCurrency::FromRaw(-2500), ","), "-0,25");
}

// Restores the system separators the tests change.
class SystemAmountTest : public ::testing::Test {
 protected:
  // SystemNumberFormat() is assigned through, so it is shared state; restoring the copy stops
  // separators set in one test from reaching the next.
  void TearDown() override { SystemNumberFormat() = saved_; }
  void UseSystem(const char* thousand, const char* decimal) {
    SystemNumberFormat().ThousandSeparator = thousand;
    SystemNumberFormat().DecimalSeparator = decimal;
  }

 private:
  // The initialiser runs when the fixture is built, before any UseSystem call, so this holds the
  // separators as they stood.
  TSystemNumberFormat saved_ = SystemNumberFormat();
};

TEST_F(SystemAmountTest, UsesTheSystemSeparators) {
  UseSystem(",", ".");
  EXPECT_EQ(FormatSystemAmount(-1234.5), "-1,234.50");
  EXPECT_EQ(FormatSystemAmount(TCurrency::FromRaw(-12345000)), "-1,234.50");
  UseSystem(".", ",");
  EXPECT_EQ(FormatSystemAmount(-1234.5), "-1.234,50");
  // The no-break space is two UTF-8 bytes. The expected literal is split because a hex escape
  // would otherwise swallow the digits after it.
  UseSystem("\xC2\xA0", ",");
  EXPECT_EQ(FormatSystemAmount(1234567.891),
            "1\xC2\xA0"
            "234\xC2\xA0"
            "567,89");
}

// 999.999 carries into a new group as 1,000.00, and -0.004 loses its minus. 1e18 needs 1e22
// ten-thousandths, more than int64 holds, yet still formats through the double overload.
TEST_F(SystemAmountTest, PatternCases) {
  UseSystem(",", ".");
  const std::pair<double, const char*> cases[] = {{0, "0.00"},
                                                  {0.5, "0.50"},
                                                  {-80, "-80.00"},
                                                  {999.999, "1,000.00"},
                                                  {0.125, "0.13"},
                                                  {-0.125, "-0.13"},  // halves away from zero
                                                  {-0.004, "0.00"},
                                                  {123456789012.34, "123,456,789,012.34"},
                                                  {1e18, "1,000,000,000,000,000,000.00"}};
  for (const auto& [amount, expected] : cases)
    EXPECT_EQ(FormatSystemAmount(amount), expected) << amount;
}

// NaN and infinity throw domain_error instead of yielding text.
TEST_F(SystemAmountTest, NotANumberIsRefused) {
  EXPECT_THROW(FormatSystemAmount(std::nan("")), std::domain_error);
  EXPECT_THROW(FormatSystemAmount(INFINITY), std::domain_error);
}

}  // namespace
}  // namespace tf
