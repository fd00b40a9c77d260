// The answer of a calculator formula, or the note that it has none: a term
// that cannot be reached, a division by zero, a figure beyond any number.
#pragma once

#include <cmath>

namespace tf {

// What a calculator says when a figure overflows every number it can show.
inline constexpr const char* kBeyondAnyNumber =
    "These figures are beyond any number the calculator can show.";

// The largest figure a calculator shows: up to it amounts keep their cents,
// as an amount of the data file does; beyond it a repayment of 300 digits
// would be shown whose last dozens are noise.
inline constexpr double kLargestCalcFigure = 9.0e14;

// False for a figure beyond kLargestCalcFigure either way, and for one that
// is no number at all.
inline bool IsShowableFigure(double figure) {
  return std::fabs(figure) < kLargestCalcFigure;
}

struct TCalcResult {
  double Value = 0;  // 0 when there is no answer
  bool HasAnswer = true;

  static TCalcResult Answer(double value) { return {value, true}; }
  static TCalcResult NoAnswer() { return {0, false}; }
};

}  // namespace tf
