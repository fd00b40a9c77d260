// "Export to..." of the transactions page: the save dialog it opens, the
// listed rows written as comma-separated text, as an HTML table named .xls
// or as that table in a PDF, and what happens on cancel and on a write error.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "../reports/ReportWindowsSupport.h"
#include "WorkspaceGuiSupport.h"
#include "gui/app/Application.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/TransactionMenus.h"

using namespace tf;
using namespace tf::test;

// Each test builds a fresh workspace in init and drops it in cleanup. The fields hold what the
// scripted save dialog was last asked, so a test can check the title, the offered filters and the
// initial filter after triggering the export.
class TransactionExportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkspaceContext> Context_;
  QString Title_;
  QStringList Filters_;
  int InitialFilter_ = 0;

  // The page is shown at 1000 x 600 so its grids are laid out before the menu item reads the
  // listed rows.
  std::unique_ptr<TfrmTransactionViewer> ShowViewer() {
    auto viewer = std::make_unique<TfrmTransactionViewer>(Global(), Context_->Dialogs);
    viewer->resize(1000, 600);
    viewer->show();
    return viewer;
  }

  // The save dialog answers with this file and filter, and notes how it was opened.
  void ChooseFile(const QString& name, int filter) {
    const QString path = QDir(Context_->Home->path()).filePath(name);
    // The lambda copies the path and the filter, and captures this only to record the dialog's
    // arguments. It stays installed until init builds a new context.
    Context_->Dialogs.ChooseSaveFile = [this, path, filter](QWidget*, const QString& title,
                                                            const QStringList& filters,
                                                            int initial) {
      Title_ = title;
      Filters_ = filters;
      InitialFilter_ = initial;
      return std::optional<TChosenFile>(TChosenFile{path, filter});
    };
  }

  // Reads back the bytes written under the test's home folder.
  QByteArray Written(const QString& name) const {
    return ReadBytes(QDir(Context_->Home->path()).filePath(name));
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    // The account starts at 1000. The March rows give running balances of 500, then 2500.5, then
    // 2488, which are the Balance values the comma test expects.
    TAccount* cheque = AddAccount("Cheque", "{A}", 1000);
    AddTransaction(*cheque, "02 Mar 2010", "Smith, \"Jo\" <b>", -500, "Food - groceries");
    AddTransaction(*cheque, "03 Mar 2010", "Salary", 2000.5, "Salary", ttIncome);
    AddTransaction(*cheque, "04 Mar 2010", "Fuel", -12.5, "", ttExpense);
    AddTransaction(*cheque, "05 Apr 2010", "April fuel", -10, "", ttExpense);
    // The listed range is March 2010, so the April row is in the account but never listed or
    // exported.
    Global().Accounts.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
    Global().Accounts.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
  }
  void cleanup() {
    // Removes the handler installed by aWriteErrorReachesTheErrorWindow. Its lambda holds a
    // reference to that test's local list and must not outlive the test.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Context_.reset();
  }

  void theCommaFormQuotesEveryValue() {
    // Filter numbers count from 1 in the order offered: 1 is CSV, 2 is XLS, 3 is PDF.
    ChooseFile("listed.csv", 1);
    auto viewer = ShowViewer();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    QCOMPARE(Title_, QStringLiteral("Export transaction to ..."));
    QCOMPARE(Filters_, QStringList({"CSV File (*.csv)", "Excel File (*.xls)", "PDF File (*.pdf)"}));
    QCOMPARE(InitialFilter_, 1);
    // Inner quotes are doubled so that the comma and the quote stay inside one field.
    QCOMPARE(
        Written("listed.csv"),
        QByteArray(
            "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"
            "\"02 Mar 2010\",\"Expense\",\"Smith, \"\"Jo\"\" "
            "<b>\",\"Food\",\"groceries\",\"-500\",\"500\"\r\n"
            "\"03 Mar 2010\",\"Income\",\"Salary\",\"Salary\",\"Salary\",\"2000.5\",\"2500.5\"\r\n"
            "\"04 Mar 2010\",\"Expense\",\"Fuel\",\"\",\"\",\"-12.5\",\"2488\"\r\n"));
  }

  // A typed extension of an offered type picks that type, whatever the
  // filter; the name keeps it.
  void aTypedExtensionPicksItsForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf under CSV") << "listed.pdf" << 1 << QByteArray("%PDF");
    QTest::newRow("xls under PDF") << "listed.XLS" << 3 << QByteArray("<html>");
    QTest::newRow("csv under XLS") << "listed.csv" << 2 << QByteArray("Date,Type");
  }
  void aTypedExtensionPicksItsForm() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QByteArray, start);
    ChooseFile(typed, filter);
    auto viewer = ShowViewer();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    // The file is read back with its extension lowercased. For example, "listed.XLS" is read as
    // "listed.xls".
    QVERIFY(Written(typed.section('.', 0, 0) + '.' + typed.section('.', 1).toLower())
                .startsWith(start));
    // Exactly one file matches listed*, so no second extension was appended beside the typed one.
    QCOMPARE(QDir(Context_->Home->path()).entryList({"listed*"}, QDir::Files).size(), 1);
  }

  void theTableFormEscapesMarkupAndTakesTheXlsExtension() {
    // An extension that is not offered gives way to the chosen filter. Filter 2 turns report.txt
    // into report.xls.
    ChooseFile("report.txt", 2);
    auto viewer = ShowViewer();
    // Typing "smith" into the filter box leaves only the first row listed.
    QTest::keyClicks(viewer->edtTransactionsFilter, "smith");
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    QVERIFY(!QFile::exists(QDir(Context_->Home->path()).filePath("report.txt")));
    // Quotes and angle brackets become entities, so the description cannot break the table.
    QCOMPARE(
        Written("report.xls"),
        QByteArray(
            "<html>\r\n<body>\r\n<table border=\"1\">\r\n<tr>\r\n"
            "  <th>Date</th>\r\n  <th>Type</th>\r\n  <th>Description</th>\r\n  "
            "<th>Category</th>\r\n"
            "  <th>Sub Category</th>\r\n  <th>Amount</th>\r\n  <th>Balance</th>\r\n</tr>\r\n"
            "<tr>  <td>02 Mar 2010</td>  <td>Expense</td>  <td>Smith, &quot;Jo&quot; &lt;b&gt;</td>"
            "  <td>Food</td>  <td>groceries</td>  <td>-500</td>  <td>500</td></tr>\r\n"
            "</table>\r\n</body>\r\n</html>\r\n"));
  }

  // The third form: the same listed rows as a table on pages, the markup
  // shown as text.
  void thePdfFormPutsTheListedRowsOnPages() {
    ChooseFile("listed.txt", 3);
    auto viewer = ShowViewer();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    // Filter 3 replaces .txt with .pdf.
    const std::string pdf = QDir(Context_->Home->path()).filePath("listed.pdf").toStdString();
    QCOMPARE(tf::testing::PdfPageCount(pdf), 1);
    const std::string text = tf::testing::PdfText(pdf);
    for (const char* expected :
         {"Sub Category", "Smith, \"Jo\" <b>", "2000.5", "2488", "groceries"})
      QVERIFY2(text.find(expected) != std::string::npos, expected);
    // The April row is outside the range and so absent from the PDF text.
    QVERIFY(text.find("April fuel") == std::string::npos);
  }

  // "Print..." beside it prints the same table of the listed rows.
  void printPrintsTheListedRows() {
    auto viewer = ShowViewer();
    // "fuel" matches both fuel rows, but only the March one is inside the range.
    QTest::keyClicks(viewer->edtTransactionsFilter, "fuel");
    const TPrintToPdf printer(QDir(Context_->Home->path()).filePath("printed.pdf"));
    viewer->Menus->menuItemPrintListed->trigger();
    // The print dialog was asked exactly once.
    QCOMPARE(printer.Asked, 1);
    const std::string text = tf::testing::PdfText(printer.File());
    QVERIFY(text.find("-12.5") != std::string::npos);
    QVERIFY(text.find("Salary") == std::string::npos);
  }

  void anEmptyListWritesTheHeadingOnly() {
    // A name with no extension takes the extension of the chosen filter, here .csv.
    ChooseFile("empty", 1);
    auto viewer = ShowViewer();
    QTest::keyClicks(viewer->edtTransactionsFilter, "nothing like it");
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    QCOMPARE(Written("empty.csv"),
             QByteArray("Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"));
  }

  // With no ChooseFile, the context's default dialog answers. It was still asked once with CSV
  // first, and nothing was written.
  void cancelWritesNothing() {
    auto viewer = ShowViewer();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    QCOMPARE(Context_->Script->FileInitialFilters, std::vector<int>{1});
    QCOMPARE(QDir(Context_->Home->path()).entryList(QStringList{"*.csv", "*.xls"}), QStringList());
  }

  void aWriteErrorReachesTheErrorWindow() {
    QStringList errors;
    static_cast<TApplication*>(qApp)->SetErrorHandler(
        [&errors](const std::string& message) { errors << QString::fromStdString(message); });
    // The folder does not exist, so the write fails and the error has to reach the handler
    // installed above.
    ChooseFile("no such folder/listed.csv", 1);
    auto viewer = ShowViewer();
    // Through the event loop, as a click on the item arrives.
    QMetaObject::invokeMethod(viewer->Menus->menuItemExporttoExcelFile, &QAction::trigger,
                              Qt::QueuedConnection);
    // One pass of the event loop delivers the queued trigger and the error it raises.
    QCoreApplication::processEvents();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("listed.csv"), qPrintable(errors[0]));
  }
};

TF_GUI_TEST_MAIN(TransactionExportTest)
#include "TransactionExportTest.moc"
