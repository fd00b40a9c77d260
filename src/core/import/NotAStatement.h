// Says what a file the import cannot read looks like: an image, a PDF, an
// office document, an archive, binary data, a damaged OFX statement or
// plain text in no layout the program knows. "File seems to be empty" is
// kept for files that really hold nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

inline constexpr const char* kNotAStatementLead =
    "This is not a bank statement Tallyfold can read: ";

// How many first bytes tell a file's kind.
inline constexpr std::size_t kFileLookBytes = 8192;

// What the first bytes of a file show it to be when it cannot be a
// statement at all ("it looks like an image (PNG)"); empty for text.
std::string ForeignFileLook(std::string_view firstBytes);

// Why a text file (as UTF-8) of which no row was read is no statement the
// program can read: a damaged OFX statement, a web page, an XML document,
// or text in no known layout. Empty for a file with nothing in it, and for
// `knownLayout` (a recognised layout without rows is an empty statement).
std::string UnreadableTextLook(std::string_view text, bool knownLayout);

// "This is not a bank statement Tallyfold can read: <look>", with advice
// on what to do instead.
std::string NotAStatementMessage(const std::string& look);

// The message for a file whose first bytes show it cannot be a statement;
// empty for a text file. Throws TStatementFileError when it cannot be read.
std::string ForeignFileMessage(const std::string& fileName);

}  // namespace tf
