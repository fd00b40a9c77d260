/*
 * Works out what an import would do with each statement row, changing nothing.
 * PreviewStatementImport asks ImportedBefore which rows the account already holds. It marks each
 * row Duplicate, ZeroAmount or New and counts the marks. For each new row it runs recognition on a
 * probe transaction to learn the row's category and type. PreviewSummary and LeftOutCounts turn
 * the counts into the sentences shown before and after an import.
 */
#include "import/StatementPreview.h"

#include <optional>

#include "import/StatementImport.h"
#include "model/Account.h"
#include "model/PatternMatcher.h"
#include "model/Transactions.h"

namespace tf {
namespace {

// Duplicate wins over a zero amount, so a row that is both is counted once, as a duplicate, just
// as the import counts it.
TPreviewMark MarkOf(const TCSVLineData& row, bool importedBefore, bool ignoreZero) {
  if (importedBefore) return TPreviewMark::Duplicate;
  if (ignoreZero && row.Amount == TCurrency{}) return TPreviewMark::ZeroAmount;
  return TPreviewMark::New;
}

// The row as the import would make it, on a transaction of its own that no
// table holds, so that recognition can run without changing the account.
void RecogniseRow(const TPatternMatcher* patterns, const TAccount& account, const TCSVLineData& row,
                  int position, TPreviewRow& preview) {
  // The steps follow the import's own order: fill the fields, recognise, then let the program's
  // own export values win over the patterns.
  TTransactions probe(nullptr, TBoneKind::Single);
  FillStatementTransaction(probe, row, position);
  if (patterns != nullptr) patterns->Recognise(&probe, &account);
  ApplyOwnLayoutValues(probe, row);
  preview.Category = probe.FieldAt(TTransactions::fCategory)->AsString();
  preview.TransactionType = probe.GetTransactionType();
}

// The import keeps such a row, with an empty date.
constexpr const char* kUndatedNote = "No date: imported without one";

std::string Count(int count, const char* what) {
  return std::to_string(count) + what;
}

}  // namespace

TImportPreview PreviewStatementImport(const TAccount& root, const TAccount& account,
                                      const std::vector<TCSVLineData>& rows, bool ignoreZero) {
  const std::vector<bool> before = ImportedBefore(rows, account);
  // The matcher is built once from the root's pattern table and shared by every row; without a
  // table, rows keep what filling and the own layout give.
  std::optional<TPatternMatcher> patterns;
  if (const TImportSettings* table = root.PatternTable()) patterns.emplace(*table);
  TImportPreview preview;
  preview.Rows.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TPreviewRow& row = preview.Rows[i];
    row.Mark = MarkOf(rows[i], before[i], ignoreZero);
    // New rows get an empty note here, which the undated case below may replace.
    row.Note = PreviewReason(row.Mark);
    switch (row.Mark) {
      case TPreviewMark::Duplicate:
        ++preview.Duplicates;
        break;
      case TPreviewMark::ZeroAmount:
        ++preview.ZeroAmounts;
        break;
      case TPreviewMark::New:
        ++preview.NewRows;
        // The row's index is its SortOrder position, as the import passes it.
        RecogniseRow(patterns ? &*patterns : nullptr, account, rows[i], static_cast<int>(i), row);
        if (rows[i].Date == 0) row.Note = kUndatedNote;
        break;
    }
  }
  return preview;
}

std::string_view PreviewReason(TPreviewMark mark) {
  switch (mark) {
    case TPreviewMark::Duplicate:
      return "Already imported";
    case TPreviewMark::ZeroAmount:
      return "Amount is 0";
    case TPreviewMark::New:
      break;
  }
  return {};
}

// With ticked 12, NewRows 15, Duplicates 2 and ZeroAmounts 0 the result is "12 of 15 new rows
// ticked; 2 already imported".
std::string PreviewSummary(const TImportPreview& preview, int ticked) {
  std::string summary =
      std::to_string(ticked) + " of " + Count(preview.NewRows, " new rows ticked");
  if (preview.Duplicates > 0) summary += "; " + Count(preview.Duplicates, " already imported");
  if (preview.ZeroAmounts > 0)
    summary += "; " + Count(preview.ZeroAmounts, " of amount 0 left out");
  return summary;
}

// LeftOutCounts(2, 0, 3) gives "(2 already imported, 3 left out by choice)"; with all three at 0
// it gives an empty string.
std::string LeftOutCounts(int duplicates, int zeroAmounts, int unticked) {
  std::string parts;
  const auto add = [&parts](int count, const char* what) {
    if (count <= 0) return;
    if (!parts.empty()) parts += ", ";
    parts += Count(count, what);
  };
  add(duplicates, " already imported");
  add(zeroAmounts, " of amount 0 left out");
  add(unticked, " left out by choice");
  return parts.empty() ? parts : "(" + parts + ")";
}

}  // namespace tf
