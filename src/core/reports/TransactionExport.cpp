/*
 * Turns listed transactions into export text. ExportValues picks seven values per transaction. The
 * CSV path quotes each value, while the XLS path escapes each into an HTML table cell.
 * TransactionExportText chooses between the two, ExportFileName sets the extension of the chosen
 * name, and WriteTransactionExport hands the finished text to WriteFileAtomically.
 */
#include "reports/TransactionExport.h"

#include "model/Transactions.h"
#include "reports/HtmlEscape.h"
#include "store/DataFile.h"

namespace tf {
namespace {

constexpr const char* kCRLF = "\r\n";
constexpr const char* kHeadings[] = {"Date",         "Type",   "Description", "Category",
                                     "Sub Category", "Amount", "Balance"};

std::string FieldText(const TTransactions& transaction, int field) {
  // The result of FieldAt is dereferenced directly, so every field index passed here must exist on
  // the transaction.
  return transaction.FieldAt(field)->AsString();
}

// A balance past what one amount can hold (left empty by the balancing) is
// written empty, not as 0.
std::string BalanceFieldText(const TTransactions& transaction) {
  const TBoneField* balance = transaction.FieldAt(TTransactions::fBalance);
  return balance->HeldValue().IsNull() ? std::string() : balance->AsString();
}

std::string CsvLine(const TTransactions& transaction) {
  std::string line;
  for (const std::string& value : ExportValues(transaction)) {
    // A comma goes only between values, so seven values give six commas and none trailing.
    if (!line.empty()) line += ',';
    line += QuoteCsvValue(value);
  }
  return line;
}

std::string XlsHeadingRows() {
  std::string text = std::string("<html>") + kCRLF + "<body>" + kCRLF + "<table border=\"1\">" +
                     kCRLF + "<tr>" + kCRLF;
  // The headings come from kHeadings, which match the seven ExportValues columns in order.
  for (const char* heading : kHeadings) text += std::string("  <th>") + heading + "</th>" + kCRLF;
  return text + "</tr>" + kCRLF;
}

std::string XlsRow(const TTransactions& transaction) {
  std::string line = "<tr>";
  for (const std::string& value : ExportValues(transaction)) {
    // Escaping keeps text such as "<" in a description from breaking the table markup.
    line += "  <td>" + HtmlEscape(value) + "</td>";
  }
  return line + "</tr>";
}

// The start of the extension in the name's last path part, or npos.
std::size_t ExtensionStart(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  // The dot must come after the start of the last path part. "old.dir/report" has no extension,
  // and neither does ".profile", whose dot sits at that start.
  return dot != std::string::npos && dot > base ? dot : std::string::npos;
}

}  // namespace

std::vector<std::string> ExportValues(const TTransactions& transaction) {
  return {FieldText(transaction, TTransactions::fDate),
          transaction.TransactionTypeName(),
          FieldText(transaction, TTransactions::fDescription),
          transaction.MainCategory(),
          transaction.SubCategory(),
          FieldText(transaction, TTransactions::fAmount),
          BalanceFieldText(transaction)};
}

std::string QuoteCsvValue(const std::string& value) {
  std::string quoted = "\"";
  for (char c : value) {
    quoted += c;
    // Example: a"b becomes "a""b".
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

std::string TransactionsCsvText(const std::vector<const TTransactions*>& transactions) {
  std::string text = std::string(kExportCsvHeading) + kCRLF;
  for (const TTransactions* transaction : transactions) {
    // Null rows are skipped, so the line count can be lower than the vector size.
    if (transaction != nullptr) text += CsvLine(*transaction) + kCRLF;
  }
  return text;
}

std::string TransactionsXlsText(const std::vector<const TTransactions*>& transactions) {
  std::string text = XlsHeadingRows();
  for (const TTransactions* transaction : transactions) {
    if (transaction != nullptr) text += XlsRow(*transaction) + kCRLF;
  }
  return text + "</table>" + kCRLF + "</body>" + kCRLF + "</html>" + kCRLF;
}

std::string TransactionExportText(const std::vector<const TTransactions*>& transactions,
                                  TExportForm form) {
  return form == TExportForm::Csv ? TransactionsCsvText(transactions)
                                  : TransactionsXlsText(transactions);
}

std::string ExportFileName(const std::string& chosen, TExportForm form) {
  const std::size_t extension = ExtensionStart(chosen);
  // Example: "report.txt" as Xls becomes "report.xls", and "report" becomes "report.xls" too.
  const std::string stem = extension == std::string::npos ? chosen : chosen.substr(0, extension);
  switch (form) {
    case TExportForm::Xls:
      return stem + ".xls";
    case TExportForm::Pdf:
      return stem + ".pdf";
    case TExportForm::Csv:
      // Csv falls through to the return after the switch.
      break;
  }
  return stem + ".csv";
}

void WriteTransactionExport(const std::string& path, const std::string& text) {
  WriteFileAtomically(path, text);
}

}  // namespace tf
