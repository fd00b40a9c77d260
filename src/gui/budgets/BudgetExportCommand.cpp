/*
 * Runs the budget page's export and print. ExportBudget asks for the file through the injected
 * dialogs and settles its name and type. It then writes either a PDF through SaveHtmlAsPdf or a
 * CSV or HTML text file through SaveTextToFile, and reports through ShowSaved. The PDF, the HTML
 * file and the printout all render the same HTML budget document, and only the HTML file is handed
 * to the desktop to open.
 */
#include "gui/budgets/BudgetExportCommand.h"

#include <QStringList>

#include "base/TextFile.h"
#include "budgets/BudgetExport.h"
#include "gui/app/DesktopServices.h"
#include "gui/budgets/BudgetDialogs.h"
#include "gui/reports/PaperOutput.h"
#include "store/StoreError.h"

namespace tf {

const char* const kBudgetExportTitle = "Export Budget";
const char* const kBudgetCsvFilter = "Comma Delimited File (*.csv)";
const char* const kBudgetHtmlFilter = "HTML File (*.htm)";
const char* const kBudgetPdfFilter = "PDF File (*.pdf)";

namespace {

// The place of the PDF filter in the list that ExportBudget builds (CSV 1, HTML 2, PDF 3).
constexpr int kPdfChoice = 3;

// The PDF is for keeping or sending on, so it is not opened.
void ExportBudgetPdf(QWidget* parent, const QString& chosen, const std::string& document, int year,
                     int month) {
  // ".pdf" is appended only when IsPdfFileName rejects the chosen name, so "march" is written as
  // "march.pdf".
  const QString path = IsPdfFileName(chosen) ? chosen : chosen + QStringLiteral(".pdf");
  const QString error =
      SaveHtmlAsPdf(path, document, QString::fromStdString(BudgetExportDefaultName(year, month)));
  if (!error.isEmpty())
    throw EFileError("Cannot create file \"" + path.toStdString() + "\". " + error.toStdString());
  ShowSaved(parent, QStringLiteral("The budget"), path, TOpening::NotAsked);
}

}  // namespace

bool ExportBudget(QWidget* parent, const TBudgetDialogs& dialogs,
                  const std::vector<TBudget*>& lines, const TBudgetUncategorised& uncategorised,
                  int year, int month, TNumberFormat& format) {
  const QStringList filters = {QString::fromLatin1(kBudgetCsvFilter),
                               QString::fromLatin1(kBudgetHtmlFilter),
                               QString::fromLatin1(kBudgetPdfFilter)};
  const QString preset = QString::fromStdString(BudgetExportDefaultName(year, month));
  const std::optional<TChosenFile> asked =
      dialogs.ChooseExportFile(parent, QString::fromLatin1(kBudgetExportTitle), preset, filters,
                               static_cast<int>(TBudgetExportForm::Html));
  // Cancel and an empty name both end the export with false, and nothing is written.
  if (!asked || asked->Path.isEmpty()) return false;
  // A typed extension of an offered type picks that type, and the name is
  // written as typed.
  const TChosenFile chosen = SettledSaveFile(*asked, filters);
  // An unchanged path means the user typed an offered extension, and the file is written exactly
  // as typed. For example, "march.csv" under the HTML filter becomes a CSV at "march.csv".
  // Otherwise BudgetExportFileName builds the name from the original entry.
  const bool typedType = chosen.Path == asked->Path;
  if (chosen.FilterIndex == kPdfChoice) {
    ExportBudgetPdf(
        parent, chosen.Path,
        BudgetDocument(TBudgetExportForm::Html, lines, uncategorised, year, month, format), year,
        month);
    return true;
  }
  const TBudgetExportForm form =
      chosen.FilterIndex == 1 ? TBudgetExportForm::Csv : TBudgetExportForm::Html;
  const std::string path =
      typedType ? chosen.Path.toStdString() : BudgetExportFileName(asked->Path.toStdString(), form);
  SaveTextToFile(BudgetDocument(form, lines, uncategorised, year, month, format), path);
  const QString written = QString::fromStdString(path);
  TOpening opening = TOpening::NotAsked;
  if (form == TBudgetExportForm::Html)
    opening = dialogs.OpenDocument(written) ? TOpening::Opened : TOpening::NoProgram;
  ShowSaved(parent, QStringLiteral("The budget"), written, opening);
  return true;
}

bool PrintBudget(QWidget* parent, const std::vector<TBudget*>& lines,
                 const TBudgetUncategorised& uncategorised, int year, int month,
                 TNumberFormat& format) {
  // The month's default export name also serves as the printed document's title.
  return PrintHtmlDocument(
      parent, BudgetDocument(TBudgetExportForm::Html, lines, uncategorised, year, month, format),
      QString::fromStdString(BudgetExportDefaultName(year, month)));
}

}  // namespace tf
