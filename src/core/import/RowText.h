// A text of a statement row, 12 bytes where a std::string takes 32: up to 11
// bytes are held inside (a date as shown, most amounts), longer text on the
// heap behind its length. A statement of millions of rows keeps nine of
// them per row until it is imported; most are dates, amounts or nothing.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tf {

class TRowText {
 public:
  TRowText() noexcept { SetInlineSize(0); }
  TRowText(const TRowText& other) : TRowText() { Assign(other.View()); }
  TRowText(TRowText&& other) noexcept;
  ~TRowText() { Release(); }

  TRowText& operator=(const TRowText& other);
  TRowText& operator=(TRowText&& other) noexcept;
  TRowText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  TRowText& operator=(const std::string& text) { return *this = std::string_view(text); }
  TRowText& operator=(const char* text) { return *this = std::string_view(text); }

  std::string_view View() const noexcept;
  operator std::string_view() const noexcept { return View(); }
  operator std::string() const { return std::string(View()); }
  std::string str() const { return std::string(View()); }

  bool empty() const noexcept { return size() == 0; }
  std::size_t size() const noexcept { return View().size(); }
  void clear() noexcept {
    Release();
    SetInlineSize(0);
  }

  friend bool operator==(const TRowText& a, const TRowText& b) { return a.View() == b.View(); }
  friend bool operator==(const TRowText& a, std::string_view b) { return a.View() == b; }
  friend std::string operator+(const TRowText& a, std::string_view b);
  friend std::string operator+(std::string_view a, const TRowText& b);
  friend std::string operator+(const TRowText& a, const TRowText& b);
  friend std::ostream& operator<<(std::ostream& out, const TRowText& text);

 private:
  static constexpr std::size_t kInline = 11;
  static constexpr unsigned char kOnHeap = 0xFF;

  bool OnHeap() const noexcept { return static_cast<unsigned char>(Bytes_[kInline]) == kOnHeap; }
  void SetInlineSize(std::size_t size) noexcept { Bytes_[kInline] = static_cast<char>(size); }
  void Assign(std::string_view text);
  void Release() noexcept;

  // Inside: the text, then its length in the last byte. On the heap: the
  // pointer to the length followed by the text, and kOnHeap in the last byte.
  alignas(4) char Bytes_[kInline + 1];
};

}  // namespace tf
