/*
 * Runs the transactions page's export and print. ExportTransactions asks for a save path among
 * CSV, XLS and PDF, settles the type from the chosen filter, then writes the rows' export text
 * straight to the file, or for PDF hands the same text's PDF form to the HTML-to-PDF writer.
 * PrintTransactions prints that same PDF-form text, so the printed table matches the PDF.
 */
#include "gui/workspace/TransactionExportCommand.h"

#include <QString>
#include <QStringList>

#include "gui/app/WorkspaceDialogs.h"
#include "gui/reports/PaperOutput.h"
#include "reports/TransactionExport.h"
#include "store/StoreError.h"

namespace tf {

std::optional<std::string> ExportTransactions(QWidget* parent, const TWorkspaceDialogs& dialogs,
                                              const std::vector<const TTransactions*>& rows,
                                              const QString& proposedName) {
  const QStringList filters = {QString::fromLatin1(kExportCsvFilter),
                               QString::fromLatin1(kExportXlsFilter),
                               QString::fromLatin1(kExportPdfFilter)};
  const QString title = QString::fromLatin1(kExportDialogTitle);
  // The named dialog is used only when the dialogs provide it and a name is proposed; otherwise
  // the plain save dialog opens. Both start on filter 1, CSV.
  const std::optional<TChosenFile> chosen =
      dialogs.ChooseSaveFileNamed && !proposedName.isEmpty()
          ? dialogs.ChooseSaveFileNamed(parent, title, filters, 1, proposedName)
          : dialogs.ChooseSaveFile(parent, title, filters, 1);
  // A cancelled dialog and an empty path both give none, and nothing is written.
  if (!chosen || chosen->Path.isEmpty()) return std::nullopt;
  // A typed extension of an offered type picks that type; the name's
  // extension is then replaced by the type's own.
  const int type = SettledSaveFile(*chosen, filters).FilterIndex;
  // Filter 2 gives Xls and 3 gives Pdf; 1 and any other index give Csv.
  const TExportForm form = type == 2   ? TExportForm::Xls
                           : type == 3 ? TExportForm::Pdf
                                       : TExportForm::Csv;
  // This adjusted path, not the typed one, is written and returned, so the caller reports the real
  // file name.
  const std::string path = ExportFileName(chosen->Path.toStdString(), form);
  if (form != TExportForm::Pdf) {
    WriteTransactionExport(path, TransactionExportText(rows, form));
    return path;
  }
  // SaveHtmlAsPdf reports failure as a non-empty message instead of throwing; the message becomes
  // an EFileError naming the path.
  const QString error =
      SaveHtmlAsPdf(QString::fromStdString(path), TransactionExportText(rows, form),
                    QStringLiteral("Transactions"));
  if (!error.isEmpty())
    throw EFileError("Cannot create file \"" + path + "\". " + error.toStdString());
  return path;
}

bool PrintTransactions(QWidget* parent, const std::vector<const TTransactions*>& rows) {
  return PrintHtmlDocument(parent, TransactionExportText(rows, TExportForm::Pdf),
                           QStringLiteral("The listed transactions"));
}

}  // namespace tf
