// The documents of report finyear, budget and loan written as PDF when OUT
// ends in .pdf. Qt lays the pages out, on its "offscreen" platform so that
// no display is needed; it is started only when a PDF is written.
#pragma once

#include <string>

namespace tf::cli {

// OUT ends in .pdf, in any letter case.
bool IsPdfPath(const std::string& path);

// Writes the HTML document as a PDF of pages of the system's paper size;
// std::runtime_error naming the file when it cannot be written, or when
// this build has no PDF output.
void WriteHtmlAsPdf(const std::string& path, const std::string& html, const std::string& title);

}  // namespace tf::cli
