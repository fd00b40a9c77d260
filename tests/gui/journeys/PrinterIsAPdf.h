// Journeys that print answer the print question with a PDF printer, so that
// what was printed can be read back.
#pragma once

#include <QPrinter>
#include <QString>
#include <utility>

#include "gui/reports/PaperOutput.h"

namespace tf::test {

// The print question answered with a PDF printer writing to `path`.
class TPrinterIsAPdf {
 public:
  explicit TPrinterIsAPdf(QString path) : Path_(std::move(path)), Saved_(PrintQuestion()) {
    PrintQuestion() = [this](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Path_);
      return true;
    };
  }
  ~TPrinterIsAPdf() { PrintQuestion() = Saved_; }
  TPrinterIsAPdf(const TPrinterIsAPdf&) = delete;
  TPrinterIsAPdf& operator=(const TPrinterIsAPdf&) = delete;

 private:
  QString Path_;
  TPrintQuestion Saved_;
};

}  // namespace tf::test
