// What an import would do with each row of a parsed statement, worked out
// before anything changes: which rows are new and the category recognition
// would give them, which were imported before, which are left out and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/CSVLineData.h"

namespace tf {

class TAccount;

enum class TPreviewMark {
  New,         // would be imported
  Duplicate,   // its statement line is already in the account
  ZeroAmount,  // left out while zero amounts are ignored
};

struct TPreviewRow {
  TPreviewMark Mark = TPreviewMark::New;
  std::string Category;     // as recognition (or the own export) would set it; empty: none
  int TransactionType = 1;  // likewise
  // Why the row is left out, or what to know about it: one of a few fixed
  // texts, viewed rather than copied into each of a statement's rows.
  std::string_view Note;
};

struct TImportPreview {
  std::vector<TPreviewRow> Rows;  // one per statement row, in the statement's order
  int NewRows = 0;
  int Duplicates = 0;
  int ZeroAmounts = 0;
};

// The preview of importing `rows` into `account` with the patterns of
// `root`, by the import's own rules. Changes nothing; throws TImportError
// when `account` is no account row.
TImportPreview PreviewStatementImport(const TAccount& root, const TAccount& account,
                                      const std::vector<TCSVLineData>& rows, bool ignoreZero);

// Why a row is left out; empty for a new row. The text lives as long as the program.
std::string_view PreviewReason(TPreviewMark mark);

// "12 of 15 rows ticked for import · 2 already imported · 1 of amount 0 left out";
// the parts without rows are left out.
std::string PreviewSummary(const TImportPreview& preview, int ticked);

// "(2 already imported, 1 of amount 0 left out, 3 left out by choice)" after
// an import, naming only the parts that are not 0; empty when all are.
std::string LeftOutCounts(int duplicates, int zeroAmounts, int unticked);

}  // namespace tf
