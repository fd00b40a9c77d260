/*
 * Checks the binary value stream: TStreamWriter writes integers, texts, money, extended floats and
 * variants as a tag byte followed by the value's bytes, and TStreamReader over a TMemorySource
 * reads them back. Most tests write through the Written helper, compare the output with a byte
 * string built by Bytes, and then read those same bytes back. The reader takes the stream strictly
 * in order, so one misread value leaves every later read out of step. Read failures come as
 * EReadError with one of two messages: one for a tag the read does not accept, and one for bytes
 * that run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "store/StoreError.h"
#include "store/ValueStream.h"

namespace tf {
namespace {

// Each int is cast to char, so values above 127 keep their low eight bits as one byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Runs write against a writer that appends to a fresh string, and returns everything it wrote.
template <class F>
std::string Written(F&& write) {
  std::string out;
  TStreamWriter writer(out);
  write(writer);
  return out;
}

// Each integer goes out in the fewest bytes that hold it, low byte first. 127 and -128 fit one
// byte, and 128 and -129 need two. 40000 = 0x9C40 is beyond a signed 16-bit range, so it takes
// four bytes, 40 9C 00 00.
TEST(ValueStream, IntegersTakeTheSmallestForm) {
  struct Case {
    std::int64_t value;
    std::string bytes;
  };
  const Case cases[] = {
      {127, Bytes({0x02, 0x7F})},
      {-128, Bytes({0x02, 0x80})},
      {128, Bytes({0x03, 0x80, 0x00})},
      {-129, Bytes({0x03, 0x7F, 0xFF})},
      {40000, Bytes({0x04, 0x40, 0x9C, 0x00, 0x00})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](TStreamWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
    TMemorySource source(c.bytes);
    TStreamReader reader(source);
    EXPECT_EQ(reader.ReadInteger(), c.value);
  }
  // 1 << 40 does not fit four bytes, so it goes out as eight, with its single set bit in the sixth
  // byte. LongWord(5) shrinks to the one-byte integer form like any small integer.
  EXPECT_EQ(Written([](TStreamWriter& w) { w.WriteVariant(TVariant::Int64(1LL << 40)); }),
            Bytes({0x13, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Written([](TStreamWriter& w) { w.WriteVariant(TVariant::LongWord(5)); }),
            Bytes({0x02, 0x05}));
}

// A text of up to 255 bytes takes a one-byte length, and 256 needs a four-byte length (00 01 00
// 00). A text with a byte above 127, such as the two-byte é in Café, gets another tag with a
// four-byte length of 5. An empty text still writes its tag and a zero length.
TEST(ValueStream, TextRule) {
  const std::string s255(255, 'a'), s256(256, 'b');
  EXPECT_EQ(Written([&](TStreamWriter& w) { w.WriteText(s255); }), Bytes({0x06, 0xFF}) + s255);
  EXPECT_EQ(Written([&](TStreamWriter& w) { w.WriteText(s256); }),
            Bytes({0x0C, 0x00, 0x01, 0x00, 0x00}) + s256);
  EXPECT_EQ(Written([](TStreamWriter& w) { w.WriteText("Caf\xC3\xA9"); }),
            Bytes({0x14, 5, 0, 0, 0}) + "Caf\xC3\xA9");
  EXPECT_EQ(Written([](TStreamWriter& w) { w.WriteText(""); }), Bytes({0x06, 0x00}));
}

// Wide texts store a count of UTF-16 units, not bytes: 2 units make 4 bytes. The reader turns each
// of the three forms into UTF-8, so 'C' followed by 0xE9 becomes C and C3 A9.
TEST(ValueStream, WideAndCodePageTextReadAsUtf8) {
  const std::string wide = Bytes({0x12, 2, 0, 0, 0, 'C', 0, 0xE9, 0}) +
                           Bytes({0x12, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}) +  // U+1F600
                           Bytes({0x06, 3, 'C', 0xE9, 0x80});                   // Windows-1252
  TMemorySource source(wide);
  TStreamReader reader(source);
  EXPECT_EQ(reader.ReadText(), "C\xC3\xA9");
  EXPECT_EQ(reader.ReadText(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(reader.ReadText(), "C\xC3\xA9\xE2\x82\xAC");
  EXPECT_TRUE(reader.AtEnd());
  // A wide variant beyond ASCII goes back out as UTF-16.
  EXPECT_EQ(Written([](TStreamWriter& w) { w.WriteVariant(TVariant::WideString("C\xC3\xA9")); }),
            Bytes({0x12, 2, 0, 0, 0, 'C', 0, 0xE9, 0}));
}

// What a text read from `stored` is written as, read as a text and as a variant.
std::pair<std::string, std::string> TextWrittenBack(const std::string& stored) {
  // Two sources over the same bytes are needed, because each reader uses up its own stream.
  TMemorySource textSource(stored), variantSource(stored);
  TStreamReader textReader(textSource), variantReader(variantSource);
  const std::string text = textReader.ReadText();
  const TVariant variant = variantReader.ReadVariant();
  return {Written([&](TStreamWriter& w) { w.WriteText(text); }),
          Written([&](TStreamWriter& w) { w.WriteVariant(variant); })};
}

// Texts that cannot become valid UTF-8 are written back in exactly the bytes they came in, both as
// a text and as a variant. These are lone or misordered UTF-16 surrogates, invalid UTF-8, and a
// surrogate pair encoded as UTF-8.
TEST(ValueStream, TextsNoReaderWouldTakeAsUtf8GoBackAsTheyCame) {
  const std::string loneHigh = Bytes({0x12, 3, 0, 0, 0, 'A', 0, 0x00, 0xD8, 'B', 0});
  const std::string loneLowLast = Bytes({0x12, 2, 0, 0, 0, 0xE9, 0, 0x00, 0xDC});
  const std::string lowThenHigh = Bytes({0x12, 2, 0, 0, 0, 0x00, 0xDC, 0x00, 0xD8});
  const std::string badBytes = Bytes({0x14, 6, 0, 0, 0, 'x', 0xFF, 0xC0, 0x80, 0xE2, 0x82});
  const std::string encodedPair = Bytes({0x14, 6, 0, 0, 0, 0xED, 0xA0, 0x80, 0xED, 0xB0, 0x80});
  struct Case {
    const char* name;
    std::string stored, asText, asVariant;
  };
  const Case cases[] = {
      {"lone high surrogate", loneHigh, loneHigh, loneHigh},
      {"lone low surrogate at the end", loneLowLast, loneLowLast, loneLowLast},
      {"low before high", lowThenHigh, lowThenHigh, lowThenHigh},
      {"bytes that are no UTF-8", badBytes, badBytes, badBytes},
      {"a surrogate pair spelt in UTF-8", encodedPair, encodedPair, encodedPair},
      // A lone surrogate spelt in UTF-8 has one form that every reader takes.
      {"a lone surrogate spelt in UTF-8", Bytes({0x14, 3, 0, 0, 0, 0xED, 0xA0, 0x80}),
       Bytes({0x12, 1, 0, 0, 0, 0x00, 0xD8}), Bytes({0x12, 1, 0, 0, 0, 0x00, 0xD8})},
      // Valid text keeps the text rule: UTF-8 for texts, UTF-16 for wide variants.
      {"valid UTF-16", Bytes({0x12, 1, 0, 0, 0, 0xE9, 0}), Bytes({0x14, 2, 0, 0, 0, 0xC3, 0xA9}),
       Bytes({0x12, 1, 0, 0, 0, 0xE9, 0})},
      {"valid UTF-8", Bytes({0x14, 2, 0, 0, 0, 0xC3, 0xA9}), Bytes({0x14, 2, 0, 0, 0, 0xC3, 0xA9}),
       Bytes({0x12, 1, 0, 0, 0, 0xE9, 0})},
      // Every byte of the code page is a character, undefined ones included.
      {"code page byte without a character", Bytes({0x06, 1, 0x81}),
       Bytes({0x14, 2, 0, 0, 0, 0xC2, 0x81}), Bytes({0x14, 2, 0, 0, 0, 0xC2, 0x81})},
  };
  // Each stored form is read as a text and as a variant, and both rewrites are compared. The text
  // rewrite is then read once more, to show that a second pass changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [asText, asVariant] = TextWrittenBack(c.stored);
    EXPECT_EQ(asText, c.asText);
    EXPECT_EQ(asVariant, c.asVariant);
    // And what was written reads back as the same text again.
    EXPECT_EQ(TextWrittenBack(asText).first, asText);
  }
}

// The count -123400 is written raw, in eight bytes with the low byte first: 123400 is 0x1E208, so
// its two's complement ends in FE1DF8 and the bytes run F8 1D FE FF FF FF FF FF.
TEST(ValueStream, MoneyIsTheExactCount) {
  EXPECT_EQ(
      Written([](TStreamWriter& w) { w.WriteVariant(TVariant::Currency(TCurrency{-123400})); }),
      Bytes({0x10, 0xF8, 0x1D, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// An extended value is ten bytes: a 64-bit mantissa with an explicit leading bit, then the sign
// bit and a 15-bit exponent biased by 16383. 1.0 has mantissa 0x8000000000000000 and exponent
// 0x3FFF. -2.5 = -1.25 × 2^1 has mantissa top byte A0 and exponent 0x4000 with the sign bit set,
// so the last two bytes are 00 C0.
TEST(ValueStream, ExtendedConvertsExactly) {
  std::uint8_t ext[10];
  DoubleToExtended(1.0, ext);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ext), 10),
            Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  DoubleToExtended(-2.5, ext);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ext), 10),
            Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}));
  const double values[] = {0.0,
                           -0.0,
                           0.1,
                           123456.789,
                           1e300,
                           -1e-300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::infinity()};
  // The round trip is compared with memcmp rather than ==, because 0.0 == -0.0 would hide a lost
  // sign. denorm_min and max test both ends of the double's range.
  for (double v : values) {
    DoubleToExtended(v, ext);
    const double back = ExtendedToDouble(ext);
    EXPECT_EQ(std::memcmp(&back, &v, 8), 0) << v;
  }
  // Only NaN-ness is checked here, not the NaN's bits.
  DoubleToExtended(std::nan(""), ext);
  EXPECT_TRUE(std::isnan(ExtendedToDouble(ext)));
  // An extended value between two doubles rounds to the nearer one.
  const std::string third = Bytes({0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F});
  EXPECT_DOUBLE_EQ(ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(third.data())), 1.0 / 3);
  // Beyond the range of a double: infinity, and below it zero.
  const std::string huge = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F});
  EXPECT_TRUE(std::isinf(ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(huge.data()))));
  const std::string tiny = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00});
  EXPECT_EQ(ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(tiny.data())), 0.0);
}

// Each value comes back under the tag of the form it was written in, so Integer(-5) reads as
// ShortInt. Payloads are compared through ToText.
TEST(ValueStream, VariantsReadBackWithTheirTags) {
  const TVariant values[] = {TVariant::Null(),        TVariant::Empty(),
                             TVariant::Bool(true),    TVariant::Integer(-5),
                             TVariant::Double(2.75),  TVariant::Currency(TCurrency{99}),
                             TVariant::Date(39452.5), TVariant::String("abc")};
  const TVarType tags[] = {TVarType::Null,     TVarType::Empty,  TVarType::Boolean,
                           TVarType::ShortInt, TVarType::Double, TVarType::Currency,
                           TVarType::Date,     TVarType::String};
  const std::string bytes = Written([&](TStreamWriter& w) {
    for (const TVariant& v : values) w.WriteVariant(v);
  });
  TMemorySource source(bytes);
  TStreamReader reader(source);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const TVariant v = reader.ReadVariant();
    EXPECT_EQ(v.Type(), tags[i]) << i;
    EXPECT_EQ(v.ToText(), values[i].ToText()) << i;
  }
}

// Each case makes one read. A tag that the read does not take gives "Invalid property value", and
// bytes that run out give "Stream read error". A length whose top byte is 0x80 is refused as a
// length, while top byte 0x7F asks for a huge length of which only two bytes exist. Empty input
// fails on the tag itself.
TEST(ValueStream, ReadingErrors) {
  struct Case {
    std::string bytes;
    const char* message;
    int what;
  };  // 0 integer, 1 text, 2 variant
  const Case cases[] = {
      {Bytes({0x06, 0x00}), "Invalid property value", 0},
      {Bytes({0x02}), "Stream read error", 0},
      {Bytes({0x09}), "Invalid property value", 1},
      {Bytes({0x0C, 0x00, 0x00, 0x00, 0x80}), "Invalid property value", 1},
      {Bytes({0x0C, 0x00, 0x00, 0x00, 0x7F, 'a', 'b'}), "Stream read error", 1},
      {Bytes({0x07}), "Invalid property value", 2},
      {Bytes({}), "Stream read error", 2},
  };
  for (const Case& c : cases) {
    TMemorySource source(c.bytes);
    TStreamReader reader(source);
    try {
      if (c.what == 0)
        reader.ReadInteger();
      else if (c.what == 1)
        reader.ReadText();
      else
        reader.ReadVariant();
      // &c - cases is the index of the case that did not throw.
      ADD_FAILURE() << "no error for case " << &c - cases;
    } catch (const EReadError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// ReadBool uses just one byte and reads 0x02 as false. The 0x01 left behind is refused by
// ReadInteger, which shows that no second byte was taken.
TEST(ValueStream, BooleanTakesOneByteWhateverItIs) {
  const std::string bytes = Bytes({0x02, 0x01});
  TMemorySource source(bytes);
  TStreamReader reader(source);
  EXPECT_FALSE(reader.ReadBool());
  EXPECT_THROW(reader.ReadInteger(), EReadError);  // now out of step
}

}  // namespace
}  // namespace tf
