// "Export" of the budget page: the save dialog with the month's name preset,
// then the listed lines written as a comma-delimited file, as the budget
// document, which opens in the browser, or as that document in a PDF; and
// "Print..." of the same document.
#pragma once

#include <vector>

#include "budgets/BudgetTotals.h"

class QWidget;

namespace tf {

class TBudget;
class TNumberFormat;
struct TBudgetDialogs;

// The dialog's title and its three filters, HTML preselected.
extern const char* const kBudgetExportTitle;
extern const char* const kBudgetCsvFilter;
extern const char* const kBudgetHtmlFilter;
extern const char* const kBudgetPdfFilter;

// Asks for the file and writes the lines and the "n/a" lines; false when the dialog was
// cancelled. A write error leaves as EFileError and nothing is opened.
bool ExportBudget(QWidget* parent, const TBudgetDialogs& dialogs,
                  const std::vector<TBudget*>& lines, const TBudgetUncategorised& uncategorised,
                  int year, int month, TNumberFormat& format);

// Prints the budget document through the print question; false when the
// user cancelled.
bool PrintBudget(QWidget* parent, const std::vector<TBudget*>& lines,
                 const TBudgetUncategorised& uncategorised, int year, int month,
                 TNumberFormat& format);

}  // namespace tf
