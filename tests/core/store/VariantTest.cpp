// A value keeps its text and its number in one place: copying, moving and
// assigning between every pair of tags must leave exactly the value given.
#include <gtest/gtest.h>

#include <vector>

#include "store/Variant.h"

namespace tf {
namespace {

// Ten values covering every tag these tests use: an empty, a short and a long text, and a wide
// text besides the number tags. Assignments between them therefore cross between number and text
// payloads in both directions.
std::vector<TVariant> Values() {
  return {TVariant::Null(),
          TVariant::Empty(),
          TVariant::Integer(-7),
          TVariant::Currency(TCurrency{125000}),
          TVariant::Double(1.5),
          TVariant::Bool(true),
          TVariant::String(""),
          TVariant::String("short"),
          TVariant::String("a description longer than any short text"),
          TVariant::WideString("caf\xC3\xA9")};
}

// Each of the 100 ordered pairs is checked three ways: copy-assigned over to, move-assigned from a
// copy of from, and move-constructed from the moved-into value.
TEST(Variant, EveryTagTakesEveryOtherByCopyAndMove) {
  for (const TVariant& from : Values()) {
    for (const TVariant& to : Values()) {
      TVariant copied = to;
      copied = from;
      EXPECT_EQ(copied, from) << to.ToText() << " <- " << from.ToText();
      EXPECT_EQ(copied.ToText(), from.ToText());
      TVariant source = from;
      TVariant moved = to;
      moved = std::move(source);
      EXPECT_EQ(moved, from) << to.ToText() << " <- " << from.ToText();
      TVariant constructed(std::move(moved));
      EXPECT_EQ(constructed, from);
    }
  }
}

TEST(Variant, SelfAssignmentKeepsTheValue) {
  for (const TVariant& value : Values()) {
    TVariant same = value;
    // Going through a reference makes this a self-assignment that the compiler does not see as
    // one.
    const TVariant& alias = same;
    same = alias;
    EXPECT_EQ(same, value);
  }
}

// Reading a payload of another tag gives zero, false or an empty text, never the shared storage
// read as the wrong type. TakeText on a currency leaves its number intact. On a long text it
// returns the whole text, and the value still counts as a text.
TEST(Variant, PayloadsOfAnotherTagReadAsNothing) {
  const TVariant text = TVariant::String("12");
  EXPECT_EQ(text.IntValue(), 0);
  EXPECT_EQ(text.FloatValue(), 0.0);
  EXPECT_FALSE(text.BoolValue());
  EXPECT_EQ(TVariant::Integer(12).Text(), "");
  TVariant number = TVariant::Currency(TCurrency{5});
  EXPECT_EQ(number.TakeText(), "");
  EXPECT_EQ(number.CurrencyValue(), TCurrency{5});
  TVariant owned = TVariant::String("a description longer than any short text");
  EXPECT_EQ(owned.TakeText(), "a description longer than any short text");
  EXPECT_TRUE(owned.IsText());
}

}  // namespace
}  // namespace tf
