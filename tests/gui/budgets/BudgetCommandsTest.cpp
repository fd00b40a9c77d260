// The budget page's commands through their buttons and menus: Create
// Budget (new and copied, also from the month itself), Synchronise and
// Cleanup with its report, the grid menu, adding an item through the
// category dialog, the export in both forms, and that every change reaches
// the data file without any other command.
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "../reports/ReportWindowsSupport.h"
#include "BudgetGuiSupport.h"
#include "base/Formats.h"
#include "gui/app/FrmMain.h"
#include "gui/app/MainPages.h"
#include "gui/budgets/BudgetExportCommand.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/workspace/FrmCatergorySelection.h"

using namespace tf;
using namespace tf::test;

namespace {

// Walks the Copy-from menu one level down: each top-level action with a submenu is taken as a
// year, and each action in that submenu is a month matched by its tooltip, such as "01 Mar 2026".
// It returns null when nothing matches, so callers must check the result.
QAction* MonthAction(QMenu& copyFrom, const QString& hint) {
  for (QAction* year : copyFrom.actions())
    if (year->menu() != nullptr)
      for (QAction* month : year->menu()->actions())
        if (month->toolTip() == hint) return month;
  return nullptr;
}

// Reads the whole file as UTF-8 and returns an empty string when the file can't be opened, so a
// missing export shows up as a failed comparison.
QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// Each slot gets a new budget page from init and loses it in cleanup, so no page state carries
// from one test into the next.
class BudgetCommandsTest : public QObject {
  Q_OBJECT

 private:
  // The page under test, owned by the fixture and replaced before every slot.
  std::unique_ptr<TBudgetPage> Page_;

  // Sets the global category list from one CRLF-separated text.
  void AddCategories(const char* lines) { Global().Categories.SetLinesText(lines); }

  // Clicks Create Budget and waits for its popup. It throws instead of using QVERIFY because
  // QVERIFY returns with no value, and this helper must return the menu.
  QMenu& OpenCreateMenu() {
    Page_->Child<QPushButton>("btnCreateBudget").click();
    auto& menu = Page_->Child<QMenu>("PopupMenuCreateBudget");
    if (!QTest::qWaitFor([&] { return menu.isVisible(); })) throw std::runtime_error("no menu");
    return menu;
  }

  // Opening the create menu is what builds the Copy-from submenu. The popup is then hidden and the
  // month's action is triggered directly, so no nested popup has to be driven with the mouse.
  void CopyFrom(const QString& hint) {
    QMenu& menu = OpenCreateMenu();
    QAction* month = MonthAction(Page_->Child<QMenu>("mnuItemCopyfrom"), hint);
    QVERIFY(month != nullptr);
    menu.hide();
    month->trigger();
  }

 private slots:
  void init() { Page_ = std::make_unique<TBudgetPage>(); }
  void cleanup() { Page_.reset(); }

  // Expects three year entries, from two years back up to this year. Each has twelve month actions
  // whose tooltips read "01 Jan <year>" and so on.
  void copyFromOffersThreeYearsOfMonths() {
    Page_->Show();
    // One opening fills the Copy-from submenu, and only its actions are inspected, so the popup is
    // closed at once.
    OpenCreateMenu().hide();
    auto& copyFrom = Page_->Child<QMenu>("mnuItemCopyfrom");
    const QList<QAction*> years = copyFrom.actions();
    QCOMPARE(years.size(), 3);
    const int thisYear = QDate::currentDate().year();
    QCOMPARE(years.first()->text(), QString::number(thisYear - 2));
    QCOMPARE(years.last()->text(), QString::number(thisYear));
    QCOMPARE(years.first()->toolTip(), QStringLiteral("Year"));
    QStringList months;
    for (QAction* month : years.first()->menu()->actions()) months << month->text();
    QCOMPARE(months, QStringList({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
                                  "Oct", "Nov", "Dec"}));
    QCOMPARE(years.first()->menu()->actions().first()->toolTip(),
             QStringLiteral("01 Jan %1").arg(thisYear - 2));
    // Rebuilt, not added to, on the next opening.
    OpenCreateMenu().hide();
    // A second opening still leaves three years, so the submenu is cleared before it is filled
    // again.
    QCOMPARE(copyFrom.actions().size(), 3);
  }

  void newBudgetHasALinePerCategoryAndIsSaved() {
    // Salary is the only category with an income transaction that month. It is the only line
    // expected under Income.
    AddCategories("Food\r\nSalary\r\nRent\r\n");
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "01 Mar 2026", "pay", 900, "Salary", ttIncome);
    // An existing line for March that a new budget must not keep.
    AddBudget("Old", 2026, 3, 5, false);
    Page_->Show();
    QMenu& menu = OpenCreateMenu();
    menu.hide();
    Page_->Child<QAction>("menuitemNewBudget").trigger();
    // "Income" and "Expenses" are section rows placed between the budget lines.
    QCOMPARE(Page_->Rows(), QStringList({"Income", "Salary", "Expenses", "Food", "Rent"}));
    // Every category gets a line of 0, and "Old" is gone from the saved month.
    QCOMPARE(Page_->SavedLines(), QStringList({"Salary=0", "Food=0", "Rent=0"}));
  }

  void copyFromTheDisplayedMonthKeepsItsAmounts() {
    const int year = QDate::currentDate().year();
    AddCategories("Food\r\nRent\r\n");
    AddBudget("Food", year, 3, 450.25, false);
    AddBudget("Rent", year, 3, 800, false);
    AddBudget("Rent", year - 1, 11, 700, false);
    // Shows March of the current year, which is also one of the months the Copy-from menu offers.
    Page_->Show(EncodeDate(year, 3, 1));
    CopyFrom(QStringLiteral("01 Mar %1").arg(year));
    // The trailing empty row follows the expense lines in this grid.
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Food", "Rent", ""}));
    // Copying the displayed month onto itself keeps 450.25 and 800, shown with two decimals.
    QCOMPARE(QStringList({Page_->Cell(1, 3), Page_->Cell(2, 3)}),
             QStringList({"450.25", "800.00"}));
    QVERIFY(Page_->SavedLines().contains("Food=450.25"));
    // From another month: its amounts, and none for a category it lacks.
    CopyFrom(QStringLiteral("01 Nov %1").arg(year - 1));
    // November of last year has only Rent, at 700, so Food drops to 0.00 instead of keeping
    // March's 450.25.
    QCOMPARE(QStringList({Page_->Cell(1, 3), Page_->Cell(2, 3)}), QStringList({"0.00", "700.00"}));
    QCOMPARE(Page_->SavedLines().size(), 3);
  }

  // Removing lines is asked about first: No changes nothing, Yes removes
  // them and reports; with nothing to remove it only synchronises and says so.
  void synchroniseAsksBeforeRemovingAndReports() {
    AddCategories("Food\r\nRent\r\nTravel\r\n");
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "01 Mar 2026", "shop", -50, "Food");
    AddTransaction(*cheque, "02 Mar 2026", "rent", -800, "Rent");
    AddBudget("Rent", 2026, 3, 800, false);
    AddBudget("Travel", 2026, 3, 0, false);
    Page_->Show();
    const QString question = QStringLiteral(
        "Remove 1 budget line with no amount and no spending from Mar 2026?\r\n\r\nTravel."
        "\r\n\r\nLines for 1 category used this month are added as well.\r\n\r\n"
        "No leaves the budget as it is.");
    // The scripted confirmation answers No. Asked records the text of every question and message
    // in order.
    Page_->Context.Script->ConfirmAnswers = {false};
    Page_->Child<QPushButton>("btnClearEmptyItems").click();
    QCOMPARE(Page_->Context.Script->Asked, std::vector<QString>({question}));
    // After No, Travel is still in the grid and Food is not added.
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Rent", "Travel", ""}));
    // The table still holds only the two lines made above, Rent and Travel.
    QCOMPARE(Global().Accounts.BudgetTable()->RowCount(), 2);  // nothing added
    // Index 1 is Travel, the second line added, and it is not marked Deleted.
    QVERIFY(!Global().Accounts.BudgetTable()->BudgetAt(1)->Deleted);

    Page_->Context.Script->Asked.clear();
    Page_->Context.Script->ConfirmAnswers = {true};
    // Travel has amount 0 and no spending, so it is removed. Food has -50 of spending and no line,
    // so it is added. Rent has both and stays.
    Page_->Child<QPushButton>("btnClearEmptyItems").click();
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Food", "Rent", ""}));
    QCOMPARE(
        Page_->Context.Script->Asked,
        std::vector<QString>({question,
                              "Information: Report\r\n\r\nThe following actions has occured\r\n\r\n"
                              "1 Item(s) was added\r\n1 Item(s) was removed\r\n"}));
    // The added Food line starts at 0 and Rent keeps its 800.
    QCOMPARE(Page_->SavedLines(), QStringList({"Food=0", "Rent=800"}));
    // Nothing to remove: no question, and the message says nothing changed.
    Page_->Context.Script->Asked.clear();
    // A third click finds nothing to add or remove, so no question is recorded, only the
    // information message.
    Page_->Child<QPushButton>("btnClearEmptyItems").click();
    QCOMPARE(Page_->Context.Script->Asked,
             std::vector<QString>({"Information: Nothing to add or remove: every category used "
                                   "in Mar 2026 has a budget line, and no line is empty."}));
  }

  // Spending without a category is the "n/a" line of the expenses: in the
  // grid with nothing budgeted, never editable, and in the totals.
  void uncategorisedSpendingHasItsOwnLine() {
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "01 Mar 2026", "shop", -350.25, "Food");
    // An empty category name puts this spending on the "n/a" line.
    AddTransaction(*cheque, "02 Mar 2026", "cash", -606.70, "");
    AddBudget("Food", 2026, 3, 400, false);
    Page_->Show();
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Food", "n/a", ""}));
    // Row 2 is "n/a". Actual -606.70 plus budgeted 0.00 gives the difference -606.70, the same
    // rule that gives 1,500.00 + -1,250.00 = 250.00 in the export.
    QCOMPARE(QStringList({Page_->Cell(2, 2), Page_->Cell(2, 3), Page_->Cell(2, 4)}),
             QStringList({"-606.70", "0.00", "-606.70"}));
    // The actual total is -350.25 + -606.70 = -956.95, so the n/a spending counts.
    QCOMPARE(Page_->Totals().at(1), QStringLiteral("-956.95"));
    const QModelIndex budgeted = Page_->Grid().model()->index(2, TBudgetGridModel::colBudgeted);
    // The budgeted cell of the n/a row can't be edited.
    QVERIFY(!(budgeted.flags() & Qt::ItemIsEditable));
    // Only the Food line exists in the table, so n/a is built from transactions alone.
    QCOMPARE(Global().Accounts.BudgetTable()->RowCount(), 1);  // no line behind it
  }

  void copyActualFromLastMonthMakesItPositive() {
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "12 Feb 2026", "shop", -320.50, "Food");
    // A transfer in the same category, expected not to count toward last month's actual.
    AddTransaction(*cheque, "13 Feb 2026", "moved", -1000, "Food", ttTransfer);
    AddBudget("Food", 2026, 2, 0, false);
    AddBudget("Food", 2026, 3, 10, false);
    AddBudget("Fuel", 2026, 3, 10, false);
    Page_->Show();
    // Row 1 is Food. Its February actual is -320.50, and the transfer of -1000 is left out.
    Page_->Page->SelectCell(1, TBudgetGridModel::colBudgeted);
    Page_->Child<QAction>("Copyvaluefromlastmonth1").trigger();
    QCOMPARE(Page_->Cell(1, 3), QStringLiteral("320.50"));
    // The total at index 4 follows the copy: 320.50 plus Fuel's 10.00 gives 330.50, shown as
    // -330.50.
    QCOMPARE(Page_->Totals().at(4), QStringLiteral("-330.50"));
    // The editor shows the copied amount.
    QTRY_VERIFY(Page_->Editor() != nullptr && Page_->Editor()->isVisible());
    QCOMPARE(Page_->Editor()->text(), QStringLiteral("320.50"));
    // The file keeps the amount without trailing zeros, as "320.5".
    QVERIFY(Page_->SavedLines().contains("Food=320.5"));
    // No line last month: nothing happens.
    Page_->Page->SelectCell(2, TBudgetGridModel::colBudgeted);
    Page_->Child<QAction>("Copyvaluefromlastmonth1").trigger();
    QCOMPARE(Page_->Cell(2, 3), QStringLiteral("10.00"));
  }

  void changeTypeMovesTheLineAndIsSaved() {
    // Both lines start as expenses, because the last argument is false.
    AddBudget("Bonus", 2026, 3, 0, false);
    AddBudget("Rent", 2026, 3, 0, false);
    Page_->Show();
    Page_->Page->SelectCell(1, TBudgetGridModel::colBudgeted);
    auto& menu = Page_->Child<QMenu>("popmGridPopup");
    Page_->Page->PopupGridMenu(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(Page_->Child<QAction>("menuitemChangeTypeIncomeExpense").isEnabled());
    menu.hide();
    Page_->Child<QAction>("menuitemChangeTypeIncomeExpense").trigger();
    // The changed Bonus line moves to the Income section.
    QCOMPARE(Page_->Rows(), QStringList({"Income", "Bonus", "Expenses", "Rent"}));
    // The current line stays on Bonus after the move.
    QCOMPARE(Page_->Page->CurrentLine()->FieldAt(TBudget::fCategoryName)->AsString(), "Bonus");
    // Reloading from the file shows that the income flag was saved without any separate save
    // command.
    const std::unique_ptr<TAccount> saved = Page_->Reloaded();
    QVERIFY(
        saved->BudgetTable()->FindBudget(2026, 3, "Bonus")->FieldAt(TBudget::fIncome)->AsBool());
    // On a section row the line commands are off.
    Page_->Page->SelectCell(0, 1);
    Page_->Page->PopupGridMenu(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(!Page_->Child<QAction>("Copyvaluefromlastmonth1").isEnabled());
    menu.hide();
  }

  void addNewBudgetItemThroughTheCategoryDialog() {
    AddCategories("Car - fuel\r\nFood - groceries\r\n");
    AddBudget("Food - groceries", 2026, 3, 0, false);
    std::vector<std::string> existing;
    // The script runs this lambda in place of the dialog's exec and uses its return value as the
    // dialog result.
    Page_->Context.Script->ExecDialog = [&existing](QDialog& dialog) {
      auto& selection = static_cast<TfrmCatergorySelection&>(dialog);
      // The dialog is given the month's existing lines, not the whole category list, so "Car -
      // fuel" is missing.
      existing = selection.ExistingCategories;
      selection.show();
      selection.edCategory->setEditText("Car");
      selection.cbxSubCategory->setEditText("insurance");
      // Button id 1 of the type group gives an expense line, as the expected rows show.
      selection.BudgetTypes->button(1)->click();
      selection.btnOk->click();
      return selection.result();
    };
    Page_->Show();
    Page_->Child<QAction>("menuitemAddnewbudgetitem").trigger();
    QCOMPARE(existing, std::vector<std::string>({"Food - groceries"}));
    // Category "Car" with subcategory "insurance" becomes "Car - insurance", sorted among the
    // expenses.
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Car - insurance", "Food - groceries", ""}));
    QCOMPARE(Page_->Page->CurrentLine()->FieldAt(TBudget::fCategoryName)->AsString(),
             "Car - insurance");
    QCOMPARE(Page_->Grid().currentIndex().column(), int(TBudgetGridModel::colBudgeted));
    // The new name is also added to the global category list.
    QVERIFY(Global().Categories.IndexOf("Car - insurance") >= 0);
    QVERIFY(Page_->SavedLines().contains("Car - insurance=0"));

    // A rejected dialog must add no row.
    Page_->Context.Script->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    Page_->Child<QAction>("menuitemAddnewbudgetitem").trigger();
    QCOMPARE(Page_->Rows().size(), 4);
  }

  void aTypedAmountReachesTheFileWhenTheTabIsLeft() {
    AddBudget("Food", 2026, 3, 0, false);
    Page_->Show();
    Page_->Page->SelectCell(1, TBudgetGridModel::colBudgeted);
    // Typing into the editor alone doesn't write the file.
    QTest::keyClicks(Page_->Editor(), "275");
    QVERIFY(!Page_->Saved());
    // Hiding the page commits the typed amount to the file.
    Page_->Page->hide();
    QCOMPARE(Page_->SavedLines(), QStringList({"Food=275"}));
  }

  void aTypedAmountReachesTheFileWhenAnotherRowIsChosen() {
    AddBudget("Food", 2026, 3, 0, false);
    AddBudget("Rent", 2026, 3, 0, false);
    Page_->Show();
    Page_->Page->SelectCell(1, TBudgetGridModel::colBudgeted);
    QTest::keyClicks(Page_->Editor(), "42");
    // Moving down to Rent commits Food's amount. QTRY waits, because the save may happen after the
    // key event returns.
    QTest::keyClick(Page_->Editor(), Qt::Key_Down);
    QTRY_VERIFY(Page_->Saved());
    QCOMPARE(Page_->SavedLines(), QStringList({"Food=42", "Rent=0"}));
    QCOMPARE(Page_->Grid().currentIndex().row(), 2);
  }

  void theMainWindowsBudgetsTabSavesATypedAmountWhenLeft() {
    AddBudget("Food", 2026, 3, 10, false);
    // Saves first, so the file holds Food=10 before the window starts.
    Global().SaveFile();
    TfrmMain window(Global(), DefaultMainPages(Global()), {});
    window.Start();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.tcMain->setCurrentIndex(TfrmMain::tabBudgets);
    auto* page = window.findChild<TfrmBudgetViewer*>();
    QVERIFY(page != nullptr && page->isVisible());
    page->ShowMonth(EncodeDate(2026, 3, 1));
    page->SelectCell(1, TBudgetGridModel::colBudgeted);
    auto* editor = page->findChild<QLineEdit*>(QStringLiteral("edtBudgeted"));
    QVERIFY(editor != nullptr);
    // Selecting all makes the typed 640 replace the 10 rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, "640");
    // Still Food=10 while the Budgets tab is open.
    QCOMPARE(Page_->SavedLines(), QStringList({"Food=10"}));
    // Leaving the tab writes 640.
    window.tcMain->setCurrentIndex(TfrmMain::tabTransactions);
    QCOMPARE(Page_->SavedLines(), QStringList({"Food=640"}));
  }

  void exportWritesTheFormTheFilterChooses() {
    AddBudget("Food - groceries", 2026, 3, 1500, false);
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "02 Mar 2026", "shop", -1250, "Food - groceries");
    Page_->Show();
    const QString folder = Page_->Context.Home->path();
    auto& script = *Page_->Script;
    // Scripted answers for four save dialogs: a path and a 1-based filter index, where 1 is CSV, 2
    // is HTML and 3 is PDF, as Filters lists them. The last answer, nullopt, cancels.
    script.ExportFiles = {TChosenFile{folder + "/Budget for Mar 2026", 2},
                          TChosenFile{folder + "/Budget for Mar 2026", 1},
                          TChosenFile{folder + "/report.CSV", 1}, std::nullopt};
    auto& export_ = Page_->Child<QPushButton>("btnExport");
    // Each click uses one scripted answer, in order.
    for (int i = 0; i < 4; ++i) export_.click();
    QCOMPARE(script.PresetNames, QStringList(4, "Budget for Mar 2026"));
    QCOMPARE(script.Filters, QStringList({"Comma Delimited File (*.csv)", "HTML File (*.htm)",
                                          "PDF File (*.pdf)"}));
    // Every dialog suggests the same name and starts on filter 2, HTML.
    QCOMPARE(script.InitialFilters, std::vector<int>(4, 2));
    // Only the HTML export is opened on the desktop.
    QCOMPARE(script.Opened, QStringList({folder + "/Budget for Mar 2026.html"}));
    const QString html = ReadText(folder + "/Budget for Mar 2026.html");
    QVERIFY(html.contains("Mar 2026"));
    QVERIFY(html.contains("Food - groceries"));
    // CSV fields are quoted, amounts carry thousands separators, and rows end in CRLF. The
    // difference is 1,500.00 + -1,250.00 = 250.00.
    QCOMPARE(ReadText(folder + "/Budget for Mar 2026.csv"),
             QStringLiteral(
                 "\"Type\",\"Category\",\"Actual\",\"Budgeted\",\"Difference\"\r\n"
                 "\"Expense\",\"Food - groceries\",\"-1,250.00\",\"1,500.00\",\"250.00\"\r\n"));
    // A name that already has an extension is kept as typed, uppercase included.
    QVERIFY(QFile::exists(folder + "/report.CSV"));
    // Three files exist, so the cancelled fourth export wrote nothing.
    QCOMPARE(QDir(folder).entryList({"*.csv", "*.CSV", "*.html"}, QDir::Files).size(), 3);
    // Each file written is said, without stopping the user.
    QStringList said;
    for (const QMessageBox* box : Page_->Page->findChildren<QMessageBox*>("SavedNotice")) {
      QVERIFY(!box->isModal());
      said << box->text();
    }
    // Sorted so the check doesn't depend on the order in which findChildren returns the notices.
    said.sort();
    QCOMPARE(said, QStringList({"The budget was saved to:\n" +
                                    QDir::toNativeSeparators(folder + "/Budget for Mar 2026.csv"),
                                "The budget was saved to:\n" +
                                    QDir::toNativeSeparators(folder + "/Budget for Mar 2026.html"),
                                "The budget was saved to:\n" +
                                    QDir::toNativeSeparators(folder + "/report.CSV")}));
  }

  // The third filter keeps the budget document as a PDF (not opened); Print
  // sends the same document to the printer the print question set up.
  void exportAsPdfAndPrintGiveTheBudgetDocument() {
    AddBudget("Food - groceries", 2026, 3, 1500, false);
    // An income line, expected to appear in the PDF as 20,000.00.
    AddBudget("Salary", 2026, 3, 20000, true);
    TAccount* cheque = AddAccount("Cheque", "{A}");
    AddTransaction(*cheque, "02 Mar 2026", "shop", -1250, "Food - groceries");
    Page_->Show();
    const QString folder = Page_->Context.Home->path();
    // Filter 3 selects PDF.
    Page_->Script->ExportFiles = {TChosenFile{folder + "/Budget for Mar 2026", 3}};
    Page_->Child<QPushButton>("btnExport").click();
    const std::string pdf = (folder + "/Budget for Mar 2026.pdf").toStdString();
    QVERIFY(Page_->Script->Opened.isEmpty());
    QCOMPARE(tf::testing::PdfPageCount(pdf), 1);
    // The PDF title is the suggested file name.
    QCOMPARE(tf::testing::PdfInfo(pdf, "Title"), std::string("Budget for Mar 2026"));
    const std::string text = tf::testing::PdfText(pdf);
    for (const char* expected : {"Mar 2026", "Food - groceries", "-1,250.00", "20,000.00"})
      QVERIFY2(text.find(expected) != std::string::npos, expected);

    // Sends printing to a PDF file and counts the print questions, so the printed text can be
    // compared with the export.
    const tf::test::TPrintToPdf printer(folder + "/printed.pdf");
    Page_->Child<QPushButton>("btnPrint").click();
    QCOMPARE(printer.Asked, 1);
    // The printed text matches the exported PDF exactly.
    QCOMPARE(tf::testing::PdfText(printer.File()), text);
    const auto* box = Page_->Page->findChild<QMessageBox*>("PrintedNotice");
    QVERIFY(box != nullptr && box->isVisible() && !box->isModal());
  }

  // A document no program on the desktop opens is said to be in its folder.
  void aDocumentNoProgramOpensIsSaidToBeInItsFolder() {
    Page_->Show();
    const QString path = Page_->Context.Home->path() + "/Budget for Mar 2026.html";
    // Makes the desktop fail to open the file, which turns the notice into a warning.
    Page_->Script->DesktopOpens = false;
    Page_->Script->ExportFiles = {TChosenFile{path, 2}};
    Page_->Child<QPushButton>("btnExport").click();
    const auto* box = Page_->Page->findChild<QMessageBox*>("SavedNotice");
    QVERIFY(box != nullptr && box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY(
        box->text().endsWith("No program on this computer could open it: open it from its "
                             "folder."));
  }
};

// The class is declared in this .cpp file, so its moc output is included after the test main for
// Q_OBJECT to link.
TF_GUI_TEST_MAIN(BudgetCommandsTest)
#include "BudgetCommandsTest.moc"
