// Puts the read document on pages itself: each table row measured for its
// wrapped cells, pages broken between rows (never inside one, nor between
// the rows a cell spans), the heading rows painted again at the top of every
// page a table runs onto. One pass from the first row to the last, so that a
// table of many thousand rows takes as long as its rows, not their square.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "documents/PaperHtml.h"

class QPagedPaintDevice;

namespace tf {

// Told the share of the document done (0 to 1) after every page.
using TPaperProgress = std::function<void(double done)>;

// What an auto-width table's columns take on one line, and the least they
// take with their lines wrapped between words.
struct TPaperColumnWidths {
  std::vector<double> Natural, Minimum;
};

struct TPaperMeasuring;

// Lengths in CSS pixels (96 to the inch at full size).
class TPaperLayout {
 public:
  explicit TPaperLayout(std::vector<TPaperBlock> blocks);
  ~TPaperLayout();
  TPaperLayout(const TPaperLayout&) = delete;
  TPaperLayout& operator=(const TPaperLayout&) = delete;

  // The width the widest table asks for: its own fixed width, or its
  // columns' text on one line.
  double PreferredWidth() const;
  // The width it needs at least: its own fixed width, or the longest words
  // of its columns side by side.
  double RequiredWidth() const;
  // Scaled down to the device's page width where RequiredWidth is wider.
  void Print(QPagedPaintDevice& device, const TPaperProgress& progress = {}) const;

 private:
  void Measure() const;

  std::vector<TPaperBlock> Blocks_;
  mutable std::unique_ptr<TPaperMeasuring> Measuring_;  // fonts and shaped text
  mutable std::vector<TPaperColumnWidths> Columns_;
  mutable double PreferredWidth_ = -1, RequiredWidth_ = -1;
};

}  // namespace tf
