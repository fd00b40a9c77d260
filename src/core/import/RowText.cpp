#include "import/RowText.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace tf {
namespace {

char* HeapPointer(const char* bytes) {
  char* pointer = nullptr;
  std::memcpy(&pointer, bytes, sizeof pointer);
  return pointer;
}

std::uint32_t HeapSize(const char* bytes) {
  std::uint32_t size = 0;
  std::memcpy(&size, bytes + sizeof(char*), sizeof size);
  return size;
}

}  // namespace

TRowText::TRowText(TRowText&& other) noexcept {
  std::memcpy(Bytes_, other.Bytes_, sizeof Bytes_);
  other.SetInlineSize(0);
}

TRowText& TRowText::operator=(const TRowText& other) {
  if (this != &other) Assign(other.View());
  return *this;
}

TRowText& TRowText::operator=(TRowText&& other) noexcept {
  if (this == &other) return *this;
  Release();
  std::memcpy(Bytes_, other.Bytes_, sizeof Bytes_);
  other.SetInlineSize(0);
  return *this;
}

std::string_view TRowText::View() const noexcept {
  if (OnHeap()) return {HeapPointer(Bytes_), HeapSize(Bytes_)};
  return {Bytes_, static_cast<unsigned char>(Bytes_[kInline])};
}

void TRowText::Assign(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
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
  char* heap = new char[text.size()];
  std::memcpy(heap, text.data(), text.size());
  Release();
  const auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(Bytes_, &heap, sizeof heap);
  std::memcpy(Bytes_ + sizeof heap, &size, sizeof size);
  Bytes_[kInline] = static_cast<char>(kOnHeap);
}

void TRowText::Release() noexcept {
  if (OnHeap()) delete[] HeapPointer(Bytes_);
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
