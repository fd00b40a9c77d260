// The statement formats in the order of the import's file dialog, and the
// factory that makes the parser for the format the user chose.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "import/CSVParser.h"

namespace tf {

struct TStatementFormat {
  int Number;           // the file dialog's type index, from 1
  const char* Name;     // the dialog's text for the type
  const char* Pattern;  // the file pattern, such as "*.csv"
};

// QIF comes after the window's "Other bank (CSV)", which holds number 8.
inline constexpr int kQifFormat = 9;

std::span<const TStatementFormat> StatementFormats();

// The format of that number; nullptr for a number that is none.
const TStatementFormat* FindStatementFormat(int number);

// The numbers there are, as a sentence says them: "1 to 7 or 9".
std::string StatementFormatNumbers();

// "Name (pattern)", the form a file dialog's type list shows.
std::string StatementFormatFilter(const TStatementFormat& format);

// A new parser for a format of the list; nullptr for any other number.
std::unique_ptr<TCSVParser> CreateStatementParser(int format);

}  // namespace tf
