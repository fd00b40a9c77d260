/*
 * Turns typed values into the tagged little-endian bytes of the data file and reads them back.
 * TStreamWriter appends a type byte and the value's bytes to Out_, and RowBoundary hands the
 * buffer to a block sink at points chosen by row content. TStreamReader pulls bytes from a
 * TByteSource through a window it refills, and throws EReadError on a short stream or an unknown
 * type byte. Texts go as short or long single-byte strings, UTF-8 or UTF-16, whichever their
 * content needs; doubles go as 80-bit extended values and come back rounded to nearest, ties to
 * even.
 */
#include "store/ValueStream.h"

#include <cstring>

#include "store/BlockDeflater.h"
#include "store/StoreError.h"
#include "store/TextCodec.h"

namespace tf {
namespace {

// The reader's window starts this size; Refill grows it only when one read needs more.
constexpr std::size_t kWindow = 64 * 1024;

// How a text beyond ASCII goes into the file.
enum class TTextForm {
  Utf8,   // valid UTF-8
  Utf16,  // holds a lone surrogate, which only UTF-16 can carry
  Bytes,  // bytes that are no text in any form: as the file gave them
};

// The code point of the sequence at `i` and its length, surrogates allowed
// (they stand for lone UTF-16 surrogates); length 0 for anything that is not
// a shortest-form sequence.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  // Lead bytes 0xC0, 0xC1 and above 0xF4 fall to the last branch and give 0. Example: "C3 A9"
  // starts with 0xC3, so length 2 and cp 3, then (3 << 6) | 0x29 gives 0xE9.
  if (c >= 0xC2 && c <= 0xDF)
    length = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF)
    length = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4)
    length = 4, cp = c & 0x07;
  else
    return c < 0x80 ? (cp = c, 1) : 0;
  // A sequence cut off by the end of the text gives 0, which makes the whole text Bytes.
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Two-byte overlongs are already shut out by the 0xC2 lower bound. "E0 80 80" decodes to 0,
  // below 0x800, and is refused; "F4 90 80 80" decodes to 0x110000 and is refused as beyond
  // Unicode.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  return overlong || cp > 0x10FFFF ? 0 : length;
}

// Lone surrogates come from UTF-16 text and go back as UTF-16, the one form
// that holds them; a UTF-8 text with them would be refused by every strict
// reader. A high surrogate followed by a low one can come from no UTF-16
// text (that would be one character), so such bytes are kept as bytes.
TTextForm FormOf(std::string_view text) {
  // afterHigh records whether the previous sequence was a high surrogate. "ED A0 80 ED B0 80"
  // decodes to D800 then DC00, a pair, so the text is Bytes.
  bool surrogates = false, afterHigh = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = SequenceAt(text, i, cp);
    if (length == 0) return TTextForm::Bytes;
    const bool high = cp >= 0xD800 && cp < 0xDC00, low = cp >= 0xDC00 && cp < 0xE000;
    if (low && afterHigh) return TTextForm::Bytes;
    surrogates |= high || low;
    afterHigh = high;
    i += length;
  }
  // Reached only when every sequence was well formed; an all-ASCII text also gives Utf8, though
  // WriteText never asks about one.
  return surrogates ? TTextForm::Utf16 : TTextForm::Utf8;
}

}  // namespace

// Every word is ORed together and the top bit of each byte is tested once at the end, so the loop
// has no branch per byte; tail bytes land in the low byte, which the mask also covers.
bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every text of a row passes here while reading.
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    any |= word;
  }
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & 0x8080808080808080ULL) == 0;
}

// A byte that starts no complete sequence, or a sequence above 0x10FFFF, gives one U+FFFD, and the
// scan moves on by a single byte, so the bytes after it are decoded afresh.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
      len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
      cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      bool ok = i + len <= text.size();
      for (std::size_t k = 1; ok && k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(text[i + k]);
        ok = (cc & 0xC0) == 0x80;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (!ok || cp > 0x10FFFF) cp = 0xFFFD, len = 1;
    }
    // U+1F600 gives 0xF600 after the subtraction, so high D800 + 0x3D = D83D and low DC00 + 0x200
    // = DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);  // lone surrogates from WTF-8 come back as they were
    }
    i += len;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Only a high unit directly followed by a low one is joined; any other surrogate is passed
    // alone to AppendCodePoint.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendCodePoint(out, c);
  }
  return out;
}

// The output is eight bytes of a 64-bit mantissa with an explicit integer bit, low byte first,
// then the sign and a 15-bit exponent biased by 16383. 1.0 has exponent 1023, so biased 0x3FFF and
// mantissa 1 << 63: bytes 00 00 00 00 00 00 00 80 FF 3F.
void DoubleToExtended(double value, std::uint8_t out[10]) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  const unsigned sign = static_cast<unsigned>(bits >> 63);
  int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & ((1ULL << 52) - 1);
  std::uint64_t mantissa = 0;
  unsigned biased = 0;
  // Infinity has fraction 0 and so mantissa 1 << 63; a NaN keeps its payload in the upper fraction
  // bits.
  if (exponent == 0x7FF) {  // infinity or NaN
    biased = 0x7FFF;
    mantissa = (1ULL << 63) | (fraction << 11);
  } else if (exponent == 0 && fraction == 0) {
    biased = 0;
  } else {
    // Each shift that moves the hidden bit towards bit 52 lowers the exponent by one: the smallest
    // subnormal shifts 52 times to exponent -51, biased 15309.
    if (exponent == 0) {  // subnormal double: normalise, extended has the range
      exponent = 1;
      while ((fraction & (1ULL << 52)) == 0) fraction <<= 1, --exponent;
      fraction &= (1ULL << 52) - 1;
    }
    biased = static_cast<unsigned>(exponent - 1023 + 16383);
    mantissa = (1ULL << 63) | (fraction << 11);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const unsigned top = (sign << 15) | biased;
  out[8] = static_cast<std::uint8_t>(top);
  out[9] = static_cast<std::uint8_t>(top >> 8);
}

// Exponents above double's range give infinity and those below it give subnormals or zero, each
// keeping the sign.
double ExtendedToDouble(const std::uint8_t in[10]) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  const unsigned top = in[8] | (in[9] << 8);
  const std::uint64_t sign = static_cast<std::uint64_t>(top >> 15) << 63;
  const int biased = static_cast<int>(top & 0x7FFF);
  auto make = [&](std::uint64_t bits) {
    bits |= sign;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  };
  if (biased == 0x7FFF) {
    // A mantissa that is zero without the integer bit is infinity. If the payload lies only in the
    // low 11 bits, which do not fit, bit 51 is set so the result is still a NaN and not infinity.
    const std::uint64_t payload = (mantissa << 1) >> 12;  // drop the integer bit
    if ((mantissa << 1) == 0) return make(0x7FFULL << 52);
    return make((0x7FFULL << 52) | (payload ? payload : 1ULL << 51));
  }
  // A zero mantissa gives signed zero, whatever the exponent.
  if (mantissa == 0) return make(0);
  // value = mantissa * 2^(e - 63), mantissa normalised so bit 63 is set.
  int e = (biased == 0 ? 1 : biased) - 16383;
  while ((mantissa & (1ULL << 63)) == 0) mantissa <<= 1, --e;
  // 1.0 has e 0 and shift 11, so kept is 1 << 52 with rest 0, and the bits come out as 1023 << 52.
  int shift = 11;                     // 64 bits down to 53
  // Each step below -1022 shifts off one more bit: e = -1030 gives shift 19. With shift 64 nothing
  // is kept and the whole mantissa is rest, which rounds up to the smallest subnormal only when
  // above half.
  if (e < -1022) shift += -1022 - e;  // subnormal result
  if (shift > 64) return make(0);
  std::uint64_t kept = shift == 64 ? 0 : mantissa >> shift;
  const std::uint64_t rest = shift == 64 ? mantissa : mantissa & ((1ULL << shift) - 1);
  const std::uint64_t half = 1ULL << (shift - 1);
  if (rest > half || (rest == half && (kept & 1))) ++kept;  // halves to even
  if (e < -1022) {
    // kept may have rounded up into the smallest normal, which the bits express naturally.
    return make(kept);
  }
  // Rounding up a kept of 53 ones carries into 1 << 53; halving it and raising e keeps the value.
  if (kept == (1ULL << 53)) kept >>= 1, ++e;
  // Too large for a double after rounding: infinity with the sign.
  if (e > 1023) return make(0x7FFULL << 52);
  return make((static_cast<std::uint64_t>(e + 1023) << 52) | (kept & ((1ULL << 52) - 1)));
}

// Nothing happens without a sink. Once the buffer holds kMinBlock bytes, the row just ended closes
// a block when its hash has the low six bits zero (about one row in 64) or when the buffer has
// reached kMaxBlock. Only whole eight-byte words of the row enter the hash.
void TStreamWriter::RowBoundary() {
  if (Sink_ == nullptr) return;
  const std::size_t size = Out_.size();
  if (size >= TBlockDeflater::kMinBlock) {
    // Blocks end after rows chosen by their own bytes, so an edit moves no
    // boundary elsewhere and the blocks around it stay the same.
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    const char* row = Out_.data() + RowStart_;
    const std::size_t length = size - RowStart_;
    for (std::size_t i = 0; i + 8 <= length; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + i, 8);
      hash = (hash ^ word) * 0x100000001B3ULL;
      hash ^= hash >> 29;
    }
    if ((hash & 63) == 0 || size >= TBlockDeflater::kMaxBlock) {
      Sink_->AddBlock(std::move(Out_));
      // The sink supplies the next buffer to write into.
      Out_ = Sink_->TakeBuffer();
    }
  }
  // RowStart_ marks where the next row begins, so the hash covers only that row.
  RowStart_ = Out_.size();
}

void TStreamWriter::WriteLE(std::uint64_t value, int bytes) {
  char buf[8];
  for (int i = 0; i < bytes; ++i) buf[i] = static_cast<char>(value >> (8 * i));
  Out_.append(buf, static_cast<std::size_t>(bytes));
}

// The smallest of three widths that holds the value: 100 goes as Int8, 200 as Int16 (C8 00), 70000
// as Int32. WriteVariant sends values beyond 32 bits as Int64 itself.
void TStreamWriter::WriteInteger(std::int64_t value) {
  if (value >= -128 && value <= 127) {
    Out_.push_back(static_cast<char>(vt::Int8));
    Out_.push_back(static_cast<char>(value));
  } else if (value >= -32768 && value <= 32767) {
    Out_.push_back(static_cast<char>(vt::Int16));
    WriteLE(static_cast<std::uint64_t>(value), 2);
  } else {
    Out_.push_back(static_cast<char>(vt::Int32));
    WriteLE(static_cast<std::uint64_t>(value), 4);
  }
}

// The count is in UTF-16 units: "é" gives count 1, then E9 00.
void TStreamWriter::WriteUtf16(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  Out_.push_back(static_cast<char>(vt::WString));
  WriteLE(units.size(), 4);
  for (char16_t u : units) WriteLE(u, 2);
}

// ASCII up to 255 bytes has a one-byte length, longer ASCII a four-byte one. Other text goes as
// UTF-8 with a four-byte length unless FormOf finds lone surrogates, so bytes in the Bytes form
// are kept as stored and come back unchanged through ReadText.
void TStreamWriter::WriteText(std::string_view text) {
  if (!IsAscii(text)) {
    if (FormOf(text) == TTextForm::Utf16) return WriteUtf16(text);
    // Valid UTF-8, or bytes that a file held in this form and get back as they were.
    Out_.push_back(static_cast<char>(vt::UTF8String));
    WriteLE(text.size(), 4);
  } else if (text.size() <= 255) {
    Out_.push_back(static_cast<char>(vt::String));
    Out_.push_back(static_cast<char>(text.size()));
  } else {
    Out_.push_back(static_cast<char>(vt::LString));
    WriteLE(text.size(), 4);
  }
  Out_.append(text);
}

// Every small integer type goes through WriteInteger by value, so a Byte 200 is stored as Int16
// and read back as SmallInt.
void TStreamWriter::WriteVariant(const TVariant& value) {
  switch (value.Type()) {
    case TVarType::Empty:
      Out_.push_back(static_cast<char>(vt::Nil));
      return;
    case TVarType::Null:
      Out_.push_back(static_cast<char>(vt::Null));
      return;
    case TVarType::Boolean:
      WriteBool(value.BoolValue());
      return;
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
      WriteInteger(value.IntValue());
      return;
    case TVarType::LongWord:
    case TVarType::Int64:
      if (value.IntValue() >= INT32_MIN && value.IntValue() <= INT32_MAX) {
        WriteInteger(value.IntValue());
      } else {
        Out_.push_back(static_cast<char>(vt::Int64));
        WriteLE(static_cast<std::uint64_t>(value.IntValue()), 8);
      }
      return;
    // Narrowed to float here; ReadVariant returns it as a Double.
    case TVarType::Single: {
      Out_.push_back(static_cast<char>(vt::Single));
      const float f = static_cast<float>(value.FloatValue());
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      WriteLE(bits, 4);
      return;
    }
    // Doubles are stored as the 10-byte extended form.
    case TVarType::Double: {
      Out_.push_back(static_cast<char>(vt::Extended));
      std::uint8_t ext[10];
      DoubleToExtended(value.FloatValue(), ext);
      Out_.append(reinterpret_cast<const char*>(ext), 10);
      return;
    }
    // The raw 64-bit integer of the currency value, as IntValue gives it.
    case TVarType::Currency:
      Out_.push_back(static_cast<char>(vt::Currency));
      WriteLE(static_cast<std::uint64_t>(value.IntValue()), 8);
      return;
    // Dates keep the double's own eight bytes, with no extended conversion.
    case TVarType::Date: {
      Out_.push_back(static_cast<char>(vt::Date));
      const double d = value.FloatValue();
      std::uint64_t bits;
      std::memcpy(&bits, &d, 8);
      WriteLE(bits, 8);
      return;
    }
    case TVarType::String:
      WriteText(value.Text());
      return;
    case TVarType::WideString:
      // Bytes that are no text came from the file's UTF-8 form; in UTF-16
      // they would turn into replacement characters.
      if (IsAscii(value.Text()) || FormOf(value.Text()) == TTextForm::Bytes)
        WriteText(value.Text());
      else
        WriteUtf16(value.Text());
      return;
  }
}

// Returns 0 once everything is read, which Refill takes as the end of the stream.
std::size_t TMemorySource::Read(std::uint8_t* buffer, std::size_t max) {
  const std::size_t n = std::min(max, Bytes_.size() - Pos_);
  std::memcpy(buffer, Bytes_.data() + Pos_, n);
  Pos_ += n;
  return n;
}

TStreamReader::TStreamReader(TByteSource& source) : Source_(source), Window_(kWindow) {}

void TStreamReader::Fail(const char* what) {
  throw EReadError(what);
}

// Moves the unread bytes to the front, grows the window if `count` exceeds it, and reads until
// `count` unread bytes are there. When the source returns 0, Exhausted_ stays set and every later
// call fails at once; bytes read before stay in the window.
bool TStreamReader::Refill(std::size_t count) {
  if (Exhausted_) return false;
  if (Pos_ > 0) {
    std::memmove(Window_.data(), Window_.data() + Pos_, End_ - Pos_);
    End_ -= Pos_;
    Pos_ = 0;
  }
  if (Window_.size() < count) Window_.resize(count);
  while (End_ < count) {
    const std::size_t n = Source_.Read(Window_.data() + End_, Window_.size() - End_);
    if (n == 0) {
      Exhausted_ = true;
      return false;
    }
    End_ += n;
  }
  return true;
}

// While unread bytes remain, no refill is attempted.
std::uint8_t TStreamReader::ReadByte() {
  if (Pos_ == End_ && !Ensure(1)) Fail("Stream read error");
  return Window_[Pos_++];
}

std::uint64_t TStreamReader::ReadLE(int bytes) {
  if (!Ensure(static_cast<std::size_t>(bytes))) Fail("Stream read error");
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(Window_[Pos_ + i]) << (8 * i);
  Pos_ += static_cast<std::size_t>(bytes);
  return value;
}

// Lengths with the top bit set are refused, so every length fits a signed 32-bit count.
std::uint32_t TStreamReader::ReadLength() {
  const std::uint32_t length = static_cast<std::uint32_t>(ReadLE(4));
  if (length > 0x7FFFFFFFu) Fail("Invalid property value");
  return length;
}

void TStreamReader::ReadBytes(std::string& out, std::size_t count) {
  out.clear();
  // Grow only with what actually arrives, so a huge length in a short file
  // fails at its end instead of allocating what it claims.
  while (count > 0) {
    if (Pos_ == End_ && !Ensure(1)) Fail("Stream read error");
    const std::size_t n = std::min(count, End_ - Pos_);
    out.append(reinterpret_cast<const char*>(Window_.data() + Pos_), n);
    Pos_ += n;
    count -= n;
  }
}

// Only the True byte is true; any other byte reads as false.
bool TStreamReader::ReadBool() {
  return ReadByte() == vt::True;
}

// Only the three integer tags are taken; an Int64 here is an invalid value.
std::int32_t TStreamReader::ReadInteger() {
  switch (ReadByte()) {
    case vt::Int8:
      return static_cast<std::int8_t>(ReadLE(1));
    case vt::Int16:
      return static_cast<std::int16_t>(ReadLE(2));
    case vt::Int32:
      return static_cast<std::int32_t>(ReadLE(4));
    default:
      Fail("Invalid property value");
  }
}

// Declines, consuming nothing, when the tag is not String, when the text is not wholly in the
// window, or when it is not ASCII; ReadText then takes the full path.
bool TStreamReader::ReadShortText(std::string& out) {
  // Type, length and text of a vt::String, all in the window: the usual case.
  if (End_ - Pos_ < 2 || Window_[Pos_] != vt::String) return false;
  const std::size_t length = Window_[Pos_ + 1];
  if (End_ - Pos_ - 2 < length) return false;
  const char* text = reinterpret_cast<const char*>(Window_.data() + Pos_ + 2);
  if (!IsAscii(std::string_view(text, length))) return false;
  out.assign(text, length);
  Pos_ += 2 + length;
  return true;
}

void TStreamReader::ReadText(std::string& out) {
  if (ReadShortText(out)) return;
  const std::uint8_t type = ReadByte();
  switch (type) {
    case vt::String:
    case vt::LString: {
      const std::size_t length = type == vt::String ? ReadByte() : ReadLength();
      ReadBytes(out, length);
      // Non-ASCII bytes in the single-byte forms are read as Windows-1252 and turned into UTF-8.
      if (!IsAscii(out)) out = Windows1252ToUtf8(out);
      return;
    }
    case vt::UTF8String:
      // UTF-8 bytes come back exactly as stored, including the Bytes form the writer keeps.
      ReadBytes(out, ReadLength());
      return;
    case vt::WString: {
      const std::uint32_t count = ReadLength();
      std::string raw;
      // Keeps count * 2 within 0x7FFFFFFE.
      if (count > 0x3FFFFFFFu) Fail("Invalid property value");
      ReadBytes(raw, static_cast<std::size_t>(count) * 2);
      std::u16string units(count, u'\0');
      // Each unit is two bytes, low first: E9 00 gives 0x00E9.
      for (std::uint32_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                         (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
      out = Utf16ToUtf8(units);
      return;
    }
    default:
      Fail("Invalid property value");
  }
}

std::string TStreamReader::ReadText() {
  std::string text;
  ReadText(text);
  return text;
}

// The tag is peeked, not consumed, because ReadText reads it itself; single-byte texts become
// String variants, UTF-8 and UTF-16 ones WideString.
TVariant TStreamReader::ReadVariant() {
  if (Pos_ == End_ && !Ensure(1)) Fail("Stream read error");
  const std::uint8_t type = Window_[Pos_];
  switch (type) {
    case vt::String:
    case vt::LString:
      return TVariant::String(ReadText());
    case vt::UTF8String:
    case vt::WString:
      return TVariant::WideString(ReadText());
    default:
      break;
  }
  // Every remaining tag is consumed here before its value is read.
  ++Pos_;
  switch (type) {
    case vt::Null:
      return TVariant::Null();
    case vt::Nil:
      return TVariant::Empty();
    case vt::Int8:
      return TVariant::ShortInt(static_cast<std::int8_t>(ReadLE(1)));
    case vt::Int16:
      return TVariant::SmallInt(static_cast<std::int16_t>(ReadLE(2)));
    case vt::Int32:
      return TVariant::Integer(static_cast<std::int32_t>(ReadLE(4)));
    case vt::Int64:
      return TVariant::Int64(static_cast<std::int64_t>(ReadLE(8)));
    case vt::False:
      return TVariant::Bool(false);
    case vt::True:
      return TVariant::Bool(true);
    case vt::Currency:
      return TVariant::Currency(TCurrency{static_cast<std::int64_t>(ReadLE(8))});
    case vt::Extended: {
      // ExtendedToDouble reads straight from the window, so all ten bytes must be there at once.
      if (!Ensure(10)) Fail("Stream read error");
      const double d = ExtendedToDouble(Window_.data() + Pos_);
      Pos_ += 10;
      return TVariant::Double(d);
    }
    case vt::Single: {
      const std::uint32_t bits = static_cast<std::uint32_t>(ReadLE(4));
      float f;
      std::memcpy(&f, &bits, 4);
      return TVariant::Double(f);
    }
    case vt::Date: {
      const std::uint64_t bits = ReadLE(8);
      double d;
      std::memcpy(&d, &bits, 8);
      return TVariant::Date(d);
    }
    default:
      Fail("Invalid property value");
  }
}

// On a short stream or a mismatch nothing is consumed.
bool TStreamReader::TryConsume(std::string_view bytes) {
  if (!Ensure(bytes.size())) return false;
  if (std::memcmp(Window_.data() + Pos_, bytes.data(), bytes.size()) != 0) return false;
  Pos_ += bytes.size();
  return true;
}

// True only when not even one more byte can be had.
bool TStreamReader::AtEnd() {
  return !Ensure(1);
}

}  // namespace tf
