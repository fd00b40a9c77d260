// Brings statement files to UTF-8: banks write either UTF-8 (sometimes with a
// byte-order mark) or Windows-1252, and OFX 1.x headers declare CHARSET:1252;
// some Windows programs write UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "store/TextCodec.h"

namespace tf {

bool IsValidUtf8(std::string_view bytes);

// Windows1252ToUtf8 comes from here too.

// Drops a UTF-8 byte-order mark; UTF-16 (by its byte-order mark, or by every
// other byte being zero) is converted; other text that is not valid UTF-8
// is taken as Windows-1252 and converted.
std::string StatementBytesToUtf8(std::string_view bytes);
// The same without a copy: `bytes` without its mark when they are valid
// UTF-8 (`converted` untouched), else a view of `converted`, which holds them
// converted from Windows-1252.
std::string_view StatementBytesAsUtf8(std::string_view bytes, std::string& converted);

// True when StatementBytesToUtf8 reads the bytes as UTF-16.
bool IsUtf16Text(std::string_view bytes);

// The code point as UTF-8; false for surrogates and values beyond Unicode.
bool AppendUtf8(std::string& out, unsigned long codePoint);

}  // namespace tf
