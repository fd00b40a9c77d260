/*
 * Decides the path and the filter index that a save dialog's result is written with.
 * FilterExtensions reads the "*.ext" patterns out of each filter caption, and ExtensionOf and
 * Canonical reduce the typed name's extension to a comparable form. SaveFileName then matches that
 * extension against the chosen filter first, then against every offered filter, and only then
 * appends the chosen filter's first extension.
 */
#include "base/SaveFileName.h"

#include <algorithm>

namespace tf {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// From the last "." of the name's last component; none for a name that only
// starts with one (".profile") or has none.
std::string ExtensionOf(const std::string& path) {
  // Both slash kinds end a component, so "dir.v2/readme" has no extension: its last dot lies
  // before the component starts.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= start) return {};
  return Lower(path.substr(dot));
}

// Two spellings of one type: "report.html" is an HTML file under "*.htm".
std::string Canonical(const std::string& extension) {
  if (extension == ".html") return ".htm";
  if (extension == ".jpeg") return ".jpg";
  if (extension == ".tiff") return ".tif";
  return extension;
}

bool Offers(const std::vector<std::string>& extensions, const std::string& extension) {
  return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& offered) {
    return Canonical(offered) == Canonical(extension);
  });
}

}  // namespace

std::vector<std::string> FilterExtensions(const std::string& filter) {
  std::vector<std::string> extensions;
  // The last parenthesised group is taken, so a caption with brackets of its own still finds its
  // patterns.
  const std::size_t open = filter.rfind('(');
  const std::size_t close = filter.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return extensions;
  const std::string patterns = filter.substr(open + 1, close - open - 1);
  std::size_t at = 0;
  while (at < patterns.size()) {
    // Patterns split on single blanks; the empty pieces left by doubled blanks fail the size test
    // and are skipped.
    std::size_t end = patterns.find(' ', at);
    if (end == std::string::npos) end = patterns.size();
    const std::string pattern = patterns.substr(at, end - at);
    // Only plain "*.ext" patterns name a type; "*" names none.
    if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
        pattern.find_first_of("*?[", 2) == std::string::npos)
      extensions.push_back(Lower(pattern.substr(1)));
    at = end + 1;
  }
  return extensions;
}

TSaveFileName SaveFileName(const std::string& typed, const std::vector<std::string>& offered,
                           int chosenType) {
  const int count = static_cast<int>(offered.size());
  const int chosen = chosenType >= 1 && chosenType <= count ? chosenType : 1;
  // With no filters, the name is kept as typed with type 1.
  if (count == 0) return {typed, 1};
  const std::string extension = ExtensionOf(typed);
  if (!extension.empty()) {
    // The chosen filter is tried first, so an extension shared by two filters keeps the user's
    // choice. Example: "Budget.HTML" with filters "CSV (*.csv)" and "Web (*.htm)" and type 1
    // chosen gives ".html", which counts as ".htm" and is found in filter 2, so type 2 is
    // returned.
    if (Offers(FilterExtensions(offered[chosen - 1]), extension)) return {typed, chosen};
    for (int type = 1; type <= count; ++type)
      if (Offers(FilterExtensions(offered[type - 1]), extension)) return {typed, type};
  }
  const std::vector<std::string> wanted = FilterExtensions(offered[chosen - 1]);
  // A chosen filter with no plain extension, such as "All files (*)", leaves the name as typed.
  if (wanted.empty()) return {typed, chosen};
  // "charts." takes the extension after its own dot.
  const bool endsInDot = !typed.empty() && typed.back() == '.';
  // A name ending in a dot has "." as its extension, which no filter offers, so it reaches this
  // line: "charts." with ".htm" wanted becomes "charts.htm", not "charts..htm".
  return {typed + (endsInDot ? wanted.front().substr(1) : wanted.front()), chosen};
}

}  // namespace tf
