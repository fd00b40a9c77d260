// Reads a statement file as UTF-8 text lines. Lines end at CR LF or LF; the
// encoding is settled for the whole file before it is split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The largest statement file read, and its longest line: anything larger is
// refused with a message naming the limit rather than eating the memory.
inline constexpr std::size_t kMaxStatementBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxStatementLineBytes = std::size_t{1} << 20;

// Throws TStatementFileError when the file is missing, a folder or no
// regular file, unreadable, over kMaxStatementBytes, or has a line over
// kMaxStatementLineBytes.
std::vector<std::string> ReadStatementLines(const std::string& fileName);

// The file's first `count` bytes as they are, with the checks of
// ReadStatementLines before reading: what kind of file it is shows there.
std::string ReadStatementStart(const std::string& fileName, std::size_t count);

// The lines of a statement's bytes, with the checks of ReadStatementLines;
// `fileName` names the statement in the messages.
std::vector<std::string> StatementBytesToLines(std::string_view bytes, const std::string& fileName);

// The statement's text as UTF-8, with the checks of ReadStatementLines, for
// reading it line by line without a list of its lines.
std::string ReadStatementText(const std::string& fileName);
// The same for a statement's bytes; `fileName` names it in the messages.
std::string StatementBytesToText(std::string bytes, const std::string& fileName);

// Calls `take` with each line of `text`, without its CR LF or LF. A final
// line break does not start another line; empty text has no lines.
template <typename TTake>
void ForEachStatementLine(std::string_view text, TTake&& take) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lineFeed = text.find('\n', start);
    if (lineFeed == std::string_view::npos) {
      take(text.substr(start));
      return;
    }
    std::size_t end = lineFeed;
    if (end > start && text[end - 1] == '\r') --end;
    take(text.substr(start, end - start));
    start = lineFeed + 1;
  }
}

// How many lines ForEachStatementLine finds in `text`.
std::size_t StatementLineCount(std::string_view text);

// The lines ForEachStatementLine finds, as a list.
std::vector<std::string> SplitStatementLines(std::string_view text);

}  // namespace tf
