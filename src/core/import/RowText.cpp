/*
 * Implements TRowText's two forms in its 12-byte buffer. Text of up to 11 bytes lies in place,
 * with its length in the last byte. Longer text lies in a heap block that starts with a 32-bit
 * length; the buffer then holds the block's pointer and 0xFF in its last byte. View reads
 * whichever form the last byte names. Assign builds the new form before Release frees the old one.
 * Moves copy the raw bytes and leave the source empty and inline, so one object at a time owns a
 * block.
 */
#include "import/RowText.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace tf {
namespace {

// A heap block: the text's length, then the text.
using TLength = std::uint32_t;

char* HeapBlock(const char* bytes) {
  char* block = nullptr;
  // memcpy reads the stored pointer out of the char buffer without a pointer cast on Bytes_.
  std::memcpy(&block, bytes, sizeof block);
  return block;
}

TLength HeapLength(const char* block) {
  TLength length = 0;
  std::memcpy(&length, block, sizeof length);
  return length;
}

}  // namespace

TRowText::TRowText(TRowText&& other) noexcept {
  std::memcpy(Bytes_, other.Bytes_, sizeof Bytes_);
  // The source is reset to empty inline so that its destructor does not free the block now held
  // here.
  other.SetInlineSize(0);
}

TRowText& TRowText::operator=(const TRowText& other) {
  if (this != &other) Assign(other.View());
  return *this;
}

TRowText& TRowText::operator=(TRowText&& other) noexcept {
  if (this == &other) return *this;
  // This object's own block is freed before the other's bytes overwrite the pointer to it.
  Release();
  std::memcpy(Bytes_, other.Bytes_, sizeof Bytes_);
  other.SetInlineSize(0);
  return *this;
}

std::string_view TRowText::View() const noexcept {
  if (OnHeap()) {
    const char* block = HeapBlock(Bytes_);
    return {block + sizeof(TLength), HeapLength(block)};
  }
  // In the inline form the last byte is the length, from 0 to 11.
  return {Bytes_, static_cast<unsigned char>(Bytes_[kInline])};
}

void TRowText::Assign(std::string_view text) {
  // The heap form stores the length in 32 bits, so longer text cannot be held.
  if (text.size() > std::numeric_limits<TLength>::max())
    throw std::length_error("text too long for a statement row");
  // `text` may view this very text: it is copied before the old is freed.
  if (text.size() <= kInline) {
    char copy[kInline];
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    Release();
    if (!text.empty()) std::memcpy(Bytes_, copy, text.size());
    SetInlineSize(text.size());
    return;
  }
  const auto length = static_cast<TLength>(text.size());
  // The block is the 4-byte length followed by the text, with no terminator.
  char* block = new char[sizeof length + text.size()];
  std::memcpy(block, &length, sizeof length);
  std::memcpy(block + sizeof length, text.data(), text.size());
  // Release comes after the new block is filled: if `new` throws, the old text remains, and `text`
  // may point into the old block.
  Release();
  std::memcpy(Bytes_, &block, sizeof block);
  Bytes_[kInline] = static_cast<char>(kOnHeap);
}

void TRowText::Release() noexcept {
  if (OnHeap()) delete[] HeapBlock(Bytes_);
}

std::string operator+(const TRowText& a, std::string_view b) {
  std::string joined(a.View());
  return joined.append(b);
}

std::string operator+(std::string_view a, const TRowText& b) {
  std::string joined(a);
  return joined.append(b.View());
}

std::string operator+(const TRowText& a, const TRowText& b) {
  return a + b.View();
}

std::ostream& operator<<(std::ostream& out, const TRowText& text) {
  return out << text.View();
}

}  // namespace tf
