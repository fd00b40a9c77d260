// The statement line a QIF split row keeps as its duplicate key. With the
// whole record's lines in each of its rows, a record of n split lines would
// cost n² bytes; each row keeps its own lines and a digest of the record, so
// that the same record imported again is still known, and so is one
// imported before the keys were made short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/QifBook.h"

namespace tf {

// A digest of the record's lines (its key), as 32 hexadecimal digits.
std::string QifRecordDigest(std::string_view recordKey);

// "split 3 of <digest>|SFood:Groceries|EFruit|$-60.00": the record by its
// digest, the line by its place (from 1) and its own fields.
std::string QifSplitKey(std::string_view recordDigest, std::size_t split, const TQifSplit& line);

// The part of a split key that names the record and the line ("split 3 of
// <digest>"); empty for a key of another kind.
std::string_view QifSplitIdentity(std::string_view key);

// The same part for a key written in the long form ("<the record's
// lines>|split 3"); empty for any other line.
std::string QifSplitIdentityOfLongKey(std::string_view key);

}  // namespace tf
