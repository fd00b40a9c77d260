// Reads a written PDF back the way a reader would, with poppler's pdfinfo
// and pdftotext: its page count, its page size, its text (one page or all).
#pragma once

#include <cstdio>
#include <string>

namespace tf::testing {

inline std::string PdfShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string PdfCommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The value of one "Name: value" line of pdfinfo; empty when the file is no
// PDF that pdfinfo can open.
inline std::string PdfInfo(const std::string& path, const std::string& name) {
  const std::string info = PdfCommandOutput("pdfinfo " + PdfShellQuoted(path));
  const std::size_t at = info.find("\n" + name + ":");
  const std::size_t start = at == std::string::npos ? info.find(name + ":") : at + 1;
  if (start == std::string::npos || (at == std::string::npos && start != 0)) return "";
  std::size_t value = start + name.size() + 1;
  while (value < info.size() && info[value] == ' ') ++value;
  return info.substr(value, info.find('\n', value) - value);
}

inline int PdfPageCount(const std::string& path) {
  const std::string pages = PdfInfo(path, "Pages");
  return pages.empty() ? 0 : std::stoi(pages);
}

// The text in reading order, columns kept apart by blanks (-layout); page 0
// for every page.
inline std::string PdfText(const std::string& path, int page = 0) {
  const std::string range =
      page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return PdfCommandOutput("pdftotext -layout" + range + " " + PdfShellQuoted(path) + " -");
}

// pdfimages -list: the number of bitmaps in the file (0 for pure vectors).
inline int PdfImageCount(const std::string& path) {
  const std::string list = PdfCommandOutput("pdfimages -list " + PdfShellQuoted(path));
  int lines = 0;
  for (const char c : list) lines += c == '\n';
  return lines > 2 ? lines - 2 : 0;  // two heading lines
}

}  // namespace tf::testing
