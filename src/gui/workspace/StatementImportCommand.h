// "Import Transactions" of the transactions page: the statement file and its
// format, the parser, then the import dialog. Finishing the import
// (FinishImport), refreshing and telling the user are the page's part.
#pragma once

#include <QStringList>
#include <optional>

#include "import/StatementImport.h"

class QWidget;

namespace tf {

class TAccount;
class TGlobal;
struct TWorkspaceDialogs;

inline constexpr const char* kStatementOpenTitle = "Open bank statement";

inline constexpr const char* kAllStatementsFilterText =
    "All statements (*.csv *.ofx *.qfx *.qif *.txt)";
inline constexpr const char* kAllFilesFilterText = "All files (*)";

// The open dialog's type list: "All statements" first, then the formats in
// the order of their numbers (1 to 7, "Other bank (CSV)…" as 8, read through
// a column mapping, and QIF as 9), "All files" last.
QStringList StatementOpenFilters();
// The filter (from 1) of a format number, and the format a filter names (0
// for "All statements" and "All files").
int StatementFilterIndex(int format);
int StatementFilterFormat(int filterIndex);

// Asks for the file (in the folder of the last import, which it remembers;
// the filter of the format last read chosen),
// reads the format from the file's content whatever filter was chosen: a
// built-in layout or a saved mapping it shows, else the format of the
// chosen filter, else the column mapping for a file cut into columns. A file
// that is no statement is refused with what it looks like. Reads the file
// and runs the import dialog over its rows into the root accounts,
// `selectedAccount` preselected. A QIF book imported into several
// accounts is then told account by account in a message. The account the rows went into
// and the counts when the import ran (every row may have been there
// already); none after either dialog was cancelled, or for an empty file or
// one that does not read as the chosen format, which is reported. A file
// that cannot be read raises TStatementFileError.
std::optional<TAccountImport> ImportStatement(QWidget* parent, TGlobal& global,
                                              TAccount* selectedAccount,
                                              const TWorkspaceDialogs& dialogs);

}  // namespace tf
