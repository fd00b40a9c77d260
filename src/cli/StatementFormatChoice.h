// "--format auto" of parse and import: the statement's layout told from the
// file itself, named on stderr so that a script's log shows what was read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "import/QifDates.h"

namespace tf {
class TAccount;
class TQIFParser;
}  // namespace tf

namespace tf::cli {

// The value parse and import take in place of a format number.
inline constexpr int kAutoFormat = -1;

// "statement formats:" and a line for each number, as the usage of parse
// and import lists them.
std::string StatementFormatList();

// True for "auto", the text that asks for the layout to be recognised.
bool IsAutoFormat(const std::string& text);

// The value of "--format": a statement format's number ("qif" for QIF), or
// kAutoFormat for "auto"; ECliValue naming the value otherwise.
int StatementFormatValue(const std::string& text);

// `format` itself, or for kAutoFormat the layout recognised from the file,
// named on stderr. A file no layout places is refused with a runtime_error
// (exit 1); one that cannot be read raises its file error.
int ResolveStatementFormat(int format, const std::string& statement);

// Whether one of the built-in layouts reads the statement.
bool IsBuiltInLayout(const std::string& statement);

// For "--format auto" when no built-in layout reads the statement: the name
// of the first saved profile of `root` that fits it, named on stderr. A file
// no profile fits either is refused as ResolveStatementFormat refuses it.
std::string FittingProfileName(const TAccount& root, const std::string& statement);

// The value of "--date-order": mdy, dmy or ymd; ECliValue otherwise.
TQifDateOrder DateOrderValue(const std::string& text);

// The QIF statement read in `order`, or without one in the order its dates
// decide. A file whose dates mean other days in another order that reads
// them all is refused with ECliValue, two of its dates read each way; one
// without a row is refused as empty (runtime_error), saying what it left out.
std::unique_ptr<TQIFParser> LoadQifStatement(const std::string& statement,
                                             std::optional<TQifDateOrder> order);

}  // namespace tf::cli
