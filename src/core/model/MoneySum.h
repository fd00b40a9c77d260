// Adds amounts exactly, in ten-thousandths held in 128 bits: a total of any
// number of amounts a data file can hold never leaves that width, so a sum
// of many in-range balances is exact even where it passes the range one
// amount can hold. Whoever shows such a total asks whether it Fits first or
// shows it through the wide formats.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "store/Currency.h"

namespace tf {

class TMoneySum {
 public:
  TMoneySum() = default;
  TMoneySum(TCurrency amount) : Raw_(amount.Raw) {}  // NOLINT: a sum of one amount
  void Add(TCurrency amount) { Raw_ += amount.Raw; }
  void Subtract(TCurrency amount) { Raw_ -= amount.Raw; }
  void Add(const TMoneySum& other) { Raw_ += other.Raw_; }
  double ToDouble() const { return static_cast<double>(Raw_) / TCurrency::kScale; }
  __int128 Raw() const { return Raw_; }
  // Whether one amount can hold the total.
  bool Fits() const { return FitsMoneyRange(Raw_); }
  std::optional<TCurrency> AsCurrency() const {
    if (!Fits()) return std::nullopt;
    return TCurrency{static_cast<std::int64_t>(Raw_)};
  }

  friend TMoneySum operator+(TMoneySum a, const TMoneySum& b) {
    a.Add(b);
    return a;
  }
  friend TMoneySum operator-(TMoneySum a, const TMoneySum& b) {
    a.Raw_ -= b.Raw_;
    return a;
  }
  friend bool operator==(const TMoneySum& a, const TMoneySum& b) { return a.Raw_ == b.Raw_; }
  friend bool operator<(const TMoneySum& a, const TMoneySum& b) { return a.Raw_ < b.Raw_; }
  TMoneySum operator-() const {
    TMoneySum negated;
    negated.Raw_ = -Raw_;
    return negated;
  }

 private:
  __int128 Raw_ = 0;
};

// a + b, or nothing when the sum leaves the range an amount can hold.
inline std::optional<TCurrency> CheckedSum(TCurrency a, TCurrency b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.Raw, b.Raw, &sum)) return std::nullopt;
  return TCurrency{sum};
}

}  // namespace tf
