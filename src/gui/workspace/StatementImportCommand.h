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

// The open dialog's type list in the order of the format numbers: the
// formats 1 to 7, "Other bank (CSV)…" (8, read through a column mapping),
// then QIF (9).
QStringList StatementOpenFilters();

// Asks for the file and its format, takes the format the file's first lines
// show where they show one (remembering it for the next time), reads the
// file and runs the import dialog over its rows into the root
// accounts, `selectedAccount` preselected. A QIF book imported into several
// accounts is then told account by account in a message. The account the rows went into
// and the counts when the import ran (every row may have been there
// already); none after either dialog was cancelled, or for an empty file or
// one that does not read as the chosen format, which is reported. A file
// that cannot be read raises TStatementFileError.
std::optional<TAccountImport> ImportStatement(QWidget* parent, TGlobal& global,
                                              TAccount* selectedAccount,
                                              const TWorkspaceDialogs& dialogs);

}  // namespace tf
