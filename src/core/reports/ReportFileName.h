// The file name a saved HTML document gets: the name the user chose, with
// ".htm" appended unless it already ends in it or in ".html".
#pragma once

#include <string>

namespace tf {

// `chosen` unchanged when its extension in capitals is ".HTM" or ".HTML",
// otherwise with ".htm" appended: report.txt becomes report.txt.htm, report
// report.htm.
std::string ReportFileName(const std::string& chosen);

}  // namespace tf
