/*
 * Reads statement files into UTF-8 text and lines within fixed limits. Every read goes through
 * OpenChecked, which refuses missing paths, folders, files that are no regular file and files over
 * kMaxStatementBytes before opening. ReadAllBytes reads in 64 KiB chunks into one reserved string
 * and stops a file that grows past the limit. StatementBytesToText checks the size and line
 * lengths and settles the encoding; the line functions split its result with ForEachStatementLine.
 * Failures are thrown as TStatementFileError, and running out of memory at the public entry points
 * is reported the same way.
 */
#include "import/StatementFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include "import/StatementFileError.h"
#include "import/TextEncoding.h"

namespace tf {
namespace {

std::filesystem::path PathFromUtf8(const std::string& name) {
  // The name's bytes go in as a u8string, so std::filesystem::path reads them as UTF-8.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

[[noreturn]] void Fail(const std::string& fileName, const std::string& what) {
  throw TStatementFileError(fileName, "The statement file \"" + fileName + "\" " + what);
}

std::string KindName(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

std::string Mebibytes(std::size_t bytes) {
  // Whole mebibytes, rounded down: 256 << 20 gives "256 MiB".
  return std::to_string(bytes >> 20) + " MiB";
}

// Refuses what is no regular file or too large before a byte is read: a
// named pipe would block and a device would be read without end.
void CheckBeforeReading(const std::string& fileName, const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;  // opening reports it
  if (!S_ISREG(info.st_mode)) Fail(fileName, "is " + KindName(info.st_mode) + ", not a file.");
  if (static_cast<std::size_t>(info.st_size) > kMaxStatementBytes)
    Fail(fileName, "is larger than the " + Mebibytes(kMaxStatementBytes) +
                       " a statement may have; split it into smaller statements.");
}

std::ifstream OpenChecked(const std::string& fileName, const std::filesystem::path& path) {
  std::error_code ec;
  // With the error_code forms, a status that cannot be read counts as not existing and as no
  // folder.
  if (!std::filesystem::exists(path, ec)) Fail(fileName, "does not exist.");
  if (std::filesystem::is_directory(path, ec)) Fail(fileName, "is a folder, not a file.");
  CheckBeforeReading(fileName, path);
  // errno is cleared so that a value left by an earlier call is not reported; the stream need not
  // set it, hence the fallback text.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "access denied";
    Fail(fileName, "cannot be opened (" + reason + "). Check that no other program holds it.");
  }
  return in;
}

std::string ReadAllBytes(const std::string& fileName) {
  const std::filesystem::path path = PathFromUtf8(fileName);
  std::ifstream in = OpenChecked(fileName, path);
  std::string bytes;
  // Sized once: grown by doubling, a large statement would briefly need
  // three times its size.
  std::error_code sizeError;
  const auto expected = std::filesystem::file_size(path, sizeError);
  // The reservation is capped at the limit, so a size reported past it reserves no more than the
  // limit and one byte.
  if (!sizeError) bytes.reserve(std::min<std::uintmax_t>(expected, kMaxStatementBytes) + 1);
  char buffer[65536];
  // The last chunk is short, which fails read(), but gcount() is still above 0, so it is appended.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A file that grew while it was read.
    if (bytes.size() > kMaxStatementBytes)
      Fail(fileName, "is larger than the " + Mebibytes(kMaxStatementBytes) +
                         " a statement may have; split it into smaller statements.");
  }
  // Only bad() means a read error; reaching the end sets failbit, which is expected here.
  if (in.bad()) Fail(fileName, "could not be read to the end.");
  return bytes;
}

void CheckLineLengths(std::string_view text, const std::string& fileName) {
  std::size_t start = 0, number = 1;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // The length runs up to the line feed, a CR included.
    if (end - start > kMaxStatementLineBytes)
      Fail(fileName, "has a line longer than " + Mebibytes(kMaxStatementLineBytes) + " (line " +
                         std::to_string(number) + "); it is no bank statement.");
    // Moving past the line feed means a final line break starts no further line.
    start = end + 1;
    ++number;
  }
}

}  // namespace

std::string ReadStatementStart(const std::string& fileName, std::size_t count) {
  std::ifstream in = OpenChecked(fileName, PathFromUtf8(fileName));
  // The string is zero-filled and then cut to the bytes actually read, so a short file gives fewer
  // than `count`.
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.bad()) Fail(fileName, "could not be read.");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::size_t StatementLineCount(std::string_view text) {
  const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  // A last line without a break counts: "a\nb" gives 2, "a\n" gives 1 and "" gives 0.
  return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

std::vector<std::string> SplitStatementLines(std::string_view text) {
  std::vector<std::string> lines;
  lines.reserve(StatementLineCount(text));
  ForEachStatementLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string StatementBytesToText(std::string bytes, const std::string& fileName) {
  try {
    // The size is checked here too because StatementBytesToLines passes bytes that ReadAllBytes
    // never checked.
    if (bytes.size() > kMaxStatementBytes)
      Fail(fileName, "is larger than the " + Mebibytes(kMaxStatementBytes) +
                         " a statement may have; split it into smaller statements.");
    CheckLineLengths(bytes, fileName);
    std::string converted;  // only for a statement that is no UTF-8
    const std::string_view text = StatementBytesAsUtf8(bytes, converted);
    // The view points into `converted` only when the bytes had to be converted.
    if (text.data() == converted.data()) return converted;
    // UTF-8 already: the bytes themselves, without a byte-order mark.
    bytes.erase(0, bytes.size() - text.size());
    return bytes;
  } catch (const std::bad_alloc&) {
    // Fail never returns, so no value is needed after it.
    Fail(fileName, "does not fit into the memory available.");
  }
}

std::string ReadStatementText(const std::string& fileName) {
  try {
    return StatementBytesToText(ReadAllBytes(fileName), fileName);
  } catch (const std::bad_alloc&) {
    Fail(fileName, "does not fit into the memory available.");
  }
}

std::vector<std::string> StatementBytesToLines(std::string_view bytes,
                                               const std::string& fileName) {
  return SplitStatementLines(StatementBytesToText(std::string(bytes), fileName));
}

std::vector<std::string> ReadStatementLines(const std::string& fileName) {
  try {
    return SplitStatementLines(ReadStatementText(fileName));
  } catch (const std::bad_alloc&) {
    Fail(fileName, "does not fit into the memory available.");
  }
}

}  // namespace tf
