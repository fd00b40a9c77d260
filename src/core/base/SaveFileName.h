// The name and type of a file the user saves through a dialog that offers
// several types: an extension typed into the name picks its type, whatever
// filter the dialog shows, so that "budget.pdf" never becomes
// "budget.pdf.html".
#pragma once

#include <string>
#include <vector>

namespace tf {

struct TSaveFileName {
  std::string Path;
  int Type = 1;  // the offered type written, counted from 1 as the filters
};

// The extensions of a filter as the dialog shows it, "Caption (*.htm *.html)"
// giving ".htm" and ".html"; none for "All files (*)".
std::vector<std::string> FilterExtensions(const std::string& filter);

// `typed` as the dialog returned it, `offered` its filters in order and
// `chosenType` the filter chosen (from 1). A name whose extension, in any
// letter case, is one of the chosen filter's is kept with that type; one
// whose extension is another offered filter's is kept and takes that type;
// any other name gets the chosen filter's first extension appended
// ("report.txt" -> "report.txt.htm"). Two spellings of one type count as
// one (".html" and ".htm", ".jpeg" and ".jpg", ".tiff" and ".tif"). A chosen
// type out of range counts as the first.
TSaveFileName SaveFileName(const std::string& typed, const std::vector<std::string>& offered,
                           int chosenType);

}  // namespace tf
