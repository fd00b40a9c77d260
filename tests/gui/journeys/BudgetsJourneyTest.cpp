// Journeys through the "Budgets" page of the real program: creating the
// month's budget from the menu, typing an amount, the grid's popup with the
// category dialog, the month pickers, "Synchronise and Cleanup" with its
// question and report, the "n/a" line against the reports page, and the
// export through the save dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "HouseholdFile.h"
#include "JourneySupport.h"
#include "budgets/BudgetMonth.h"
#include "gui/app/FrmMain.h"
#include "gui/app/NoticeBar.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/FrmBudgetViewer.h"
#include "gui/reports/ChartSeriesView.h"
#include "gui/reports/FrmReportView.h"
#include "gui/workspace/FrmCatergorySelection.h"

using namespace tf;
using namespace tf::test;

namespace {

void ClickTab(QTabBar& bar, int index) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString MonthText(const QDate& month) {
  return QLocale(QLocale::English).toString(month, QStringLiteral("MMM yyyy"));
}

// The household's file with 606.70 of this month's spending left without a
// category.
void HouseholdWithCash(const std::string& path) {
  HouseholdFile(path);
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(path, "");
  int id = 100;
  AddTransaction(*root.AccountAt(0), id, MonthStart(0), "Cash", "", -606.70);
  root.SaveToFile(path, true);
}

// The sum of a pie's slices, to the cent.
double Total(const TChartSeriesView& pie) {
  double sum = 0;
  for (int i = 0; i < pie.Count(); ++i) sum += pie.Value(i);
  return std::round(sum * 100) / 100;
}

// Last month's budget as StoredBudget lists it.
QStringList LastMonthLines() {
  return {"Car - Fuel=120", "Food - Groceries=300", "Home - Rent=500", "Income - Salary=900I"};
}

}  // namespace

class BudgetsJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmBudgetViewer& Page() const {
    return *qobject_cast<TfrmBudgetViewer*>(Program_->Window().Page(TfrmMain::tabBudgets));
  }
  template <typename T>
  T& Child(const char* name) const {
    T* child = Page().findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("no child %s", name);
    return *child;
  }
  QTableView& Grid() const { return Child<QTableView>("grdMain"); }
  QStringList Stored(int back) const {
    return StoredBudget(Program_->DataFile(), MonthStart(back));
  }

  // The grid row of a category, or -1.
  int RowOf(const QString& category) const {
    for (int row = 0; row < Grid().model()->rowCount(); ++row)
      if (Grid().model()->index(row, TBudgetGridModel::colCategory).data() == category) return row;
    return -1;
  }
  // What the grid shows in `column` of the category's line.
  QString CellText(const QString& category, int column) const {
    return Grid().model()->index(RowOf(category), column).data().toString();
  }
  // The categories of the listed lines, in grid order.
  QStringList ListedCategories() const {
    QStringList categories;
    for (const TBudgetMonthRow& row : Page().Month()->Rows())
      if (row.Kind == TBudgetRowKind::Line) categories << QString::fromStdString(row.Category);
    return categories;
  }
  // A click on the row's category lands in its Budgeted cell.
  void ClickRow(const QString& category) {
    const int row = RowOf(category);
    QVERIFY2(row >= 0, qPrintable(category));
    QTableView& grid = Grid();
    const QRect cell = grid.visualRect(grid.model()->index(row, TBudgetGridModel::colCategory));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.currentIndex().row(), row);
  }
  // The grid's popup by a right click on the row's category cell.
  void RightClickRow(const QString& category) {
    QTableView& grid = Grid();
    const QRect cell =
        grid.visualRect(grid.model()->index(RowOf(category), TBudgetGridModel::colCategory));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            grid.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid.viewport(), &event);
  }
  void ChooseInCreateMenu(const QStringList& path) {
    QTest::mouseClick(&Child<QPushButton>("btnCreateBudget"), Qt::LeftButton);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup(path));
  }
  void ChooseCopyOfLastMonth() {
    const QDate last = MonthStart(1);
    ChooseInCreateMenu({QStringLiteral("Copy from..."), QString::number(last.year()),
                        QLocale(QLocale::English).toString(last, QStringLiteral("MMM"))});
  }
  void WaitStored(int back, const QStringList& lines) {
    QVERIFY2(WaitFor([&] { return Stored(back) == lines; }), qPrintable(Stored(back).join(", ")));
  }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(HouseholdFile);
    QVERIFY(Program_->Start());
    ClickTab(*Program_->Window().tcMain, TfrmMain::tabBudgets);
    QVERIFY(WaitFor([&] { return Page().isVisible() && Page().Month() != nullptr; }));
    QCOMPARE(Child<QDateEdit>("dtpDate").text(), MonthText(MonthStart(0)));
  }
  void cleanup() { Program_.reset(); }

  void createBudgetFromTheMenu_data() {
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("New Budget") << false
                                << QStringList{"Car - Fuel=0", "Food - Groceries=0",
                                               "Home - Rent=0", "Income - Salary=0I"};
    QTest::newRow("Copy from last month") << true << LastMonthLines();
  }

  // "Create Budget": one line per category for the month shown, saved at
  // once; last month's lines stay as they were.
  void createBudgetFromTheMenu() {
    QFETCH(bool, copy);
    QFETCH(QStringList, lines);
    QVERIFY(Stored(0).isEmpty());
    if (copy)
      ChooseCopyOfLastMonth();
    else
      ChooseInCreateMenu({QStringLiteral("New Budget")});
    WaitStored(0, lines);
    QCOMPARE(ListedCategories(),
             QStringList({"Income - Salary", "Car - Fuel", "Food - Groceries", "Home - Rent"}));
    QCOMPARE(Stored(1), LastMonthLines());
  }

  void typedAmountIsSavedOnLeaving_data() {
    QTest::addColumn<bool>("closeProgram");
    QTest::newRow("for another page") << false;
    QTest::newRow("by closing the program") << true;
  }

  // An amount typed in the Budgeted cell is not saved key by key; it
  // reaches the file when the user leaves the page or the program.
  void typedAmountIsSavedOnLeaving() {
    QFETCH(bool, closeProgram);
    ChooseInCreateMenu({QStringLiteral("New Budget")});
    const QStringList created = {"Car - Fuel=0", "Food - Groceries=0", "Home - Rent=0",
                                 "Income - Salary=0I"};
    WaitStored(0, created);
    ClickRow(QStringLiteral("Food - Groceries"));
    auto* editor = Page().findChild<QLineEdit*>(QStringLiteral("edtBudgeted"));
    QVERIFY(editor != nullptr && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("250"));
    QCOMPARE(Stored(0), created);
    if (closeProgram)
      Program_->Stop();
    else
      ClickTab(*Program_->Window().tcMain, TfrmMain::tabTransactions);
    WaitStored(0, {"Car - Fuel=0", "Food - Groceries=250", "Home - Rent=0", "Income - Salary=0I"});
    if (closeProgram) return;
    // Back on the page, the amount is listed from the file's rows.
    ClickTab(*Program_->Window().tcMain, TfrmMain::tabBudgets);
    QVERIFY(WaitFor([&] { return Page().isVisible(); }));
    QCOMPARE(CellText(QStringLiteral("Food - Groceries"), TBudgetGridModel::colBudgeted),
             QStringLiteral("250.00"));
  }

  // The grid's popup: last month's actual copied, the type changed, a new
  // item added through "Select a category" (and nothing after Escape).
  void gridPopupCommands() {
    ChooseCopyOfLastMonth();
    WaitStored(0, LastMonthLines());

    RightClickRow(QStringLiteral("Food - Groceries"));
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("Copy \"Actual\" value from last month")}));
    WaitStored(
        0, {"Car - Fuel=120", "Food - Groceries=90", "Home - Rent=500", "Income - Salary=900I"});

    // The Menu key opens the same popup at the current row.
    ClickRow(QStringLiteral("Car - Fuel"));
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Menu);
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("Change Type (Income / Expense)")}));
    WaitStored(
        0, {"Car - Fuel=120I", "Food - Groceries=90", "Home - Rent=500", "Income - Salary=900I"});
    QCOMPARE(ListedCategories(),
             QStringList({"Car - Fuel", "Income - Salary", "Food - Groceries", "Home - Rent"}));

    {
      TModalScript script;
      script.Then(EscapeStep(QStringLiteral("frmCatergorySelection")));
      RightClickRow(QStringLiteral("Home - Rent"));
      QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
      QVERIFY(ChooseInPopup({QStringLiteral("Add new budget item")}));
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QCOMPARE(Stored(0).size(), 4);

    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmCatergorySelection"), [](QWidget* window) {
      auto* dialog = qobject_cast<TfrmCatergorySelection*>(window);
      dialog->edCategory->setFocus();
      dialog->edCategory->lineEdit()->selectAll();
      QTest::keyClicks(dialog->edCategory->lineEdit(), QStringLiteral("Home"));
      dialog->cbxSubCategory->setFocus();
      dialog->cbxSubCategory->lineEdit()->selectAll();
      QTest::keyClicks(dialog->cbxSubCategory->lineEdit(), QStringLiteral("Power"));
      Press(dialog, QStringLiteral("Expenses"));
      Press(dialog, QStringLiteral("Ok"));
    }));
    RightClickRow(QStringLiteral("Home - Rent"));
    QVERIFY(WaitFor([] { return OpenPopup() != nullptr; }));
    QVERIFY(ChooseInPopup({QStringLiteral("Add new budget item")}));
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    WaitStored(0, {"Car - Fuel=120I", "Food - Groceries=90", "Home - Power=0", "Home - Rent=500",
                   "Income - Salary=900I"});
    // Ready for its amount.
    QCOMPARE(Grid().currentIndex().row(), RowOf(QStringLiteral("Home - Power")));
    QCOMPARE(Grid().currentIndex().column(), int(TBudgetGridModel::colBudgeted));
  }

  // The arrows beside the picker and Page Up / Page Down change the month
  // the grid lists.
  void monthPickers() {
    QVERIFY(ListedCategories().isEmpty());
    QTest::mouseClick(&Child<QToolButton>("btnPreviousMonth"), Qt::LeftButton);
    QCOMPARE(Child<QDateEdit>("dtpDate").text(), MonthText(MonthStart(1)));
    QCOMPARE(ListedCategories(),
             QStringList({"Income - Salary", "Car - Fuel", "Food - Groceries", "Home - Rent"}));
    QCOMPARE(CellText(QStringLiteral("Food - Groceries"), TBudgetGridModel::colActual),
             QStringLiteral("-90.00"));
    QTest::mouseClick(&Child<QToolButton>("btnNextMonth"), Qt::LeftButton);
    QCOMPARE(Child<QDateEdit>("dtpDate").text(), MonthText(MonthStart(0)));
    QVERIFY(ListedCategories().isEmpty());
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_PageUp);
    QTest::keyClick(&Grid(), Qt::Key_PageUp);
    QCOMPARE(Child<QDateEdit>("dtpDate").text(), MonthText(MonthStart(2)));
    QVERIFY(ListedCategories().isEmpty());
    QTest::keyClick(&Grid(), Qt::Key_PageDown);
    QCOMPARE(Child<QDateEdit>("dtpDate").text(), MonthText(MonthStart(1)));
    QCOMPARE(ListedCategories().size(), 4);
  }

  // Looking at another month between an undo and a redo works out its
  // actual figures anew; that is no command and leaves the redo. The strip's
  // buttons name the steps and run them.
  void aMonthShownBetweenUndoAndRedoKeepsTheRedo() {
    TfrmMain& window = Program_->Window();
    ChooseInCreateMenu({QStringLiteral("New Budget")});
    const QStringList created = {"Car - Fuel=0", "Food - Groceries=0", "Home - Rent=0",
                                 "Income - Salary=0I"};
    WaitStored(0, created);
    const QString step = QStringLiteral("Create budget for %1").arg(MonthText(MonthStart(0)));
    QVERIFY(WaitFor([&] { return window.btnUndo->isEnabled(); }));
    QCOMPARE(window.btnUndo->toolTip(), QStringLiteral("Undo (Ctrl+Z): %1").arg(step));
    QTest::mouseClick(window.btnUndo, Qt::LeftButton);
    WaitStored(0, {});

    // Last month's lines were stored without their actual figures.
    QTest::mouseClick(&Child<QToolButton>("btnPreviousMonth"), Qt::LeftButton);
    QCOMPARE(CellText(QStringLiteral("Food - Groceries"), TBudgetGridModel::colActual),
             QStringLiteral("-90.00"));
    QVERIFY(window.btnRedo->isEnabled());
    QCOMPARE(window.btnRedo->toolTip(), QStringLiteral("Redo (Ctrl+Y): %1").arg(step));
    QTest::mouseClick(window.btnRedo, Qt::LeftButton);
    WaitStored(0, created);
    QCOMPARE(window.pnlNotice->lblNotice->text(), QStringLiteral("Redone: %1.").arg(step));
    QVERIFY(!window.btnRedo->isEnabled());
    QCOMPARE(Stored(1), LastMonthLines());
  }

  // "Synchronise and Cleanup" adds the categories used this month, then
  // asks before it removes the empty line of a new budget (No keeps it),
  // reporting each time; with nothing to do it says so.
  void synchroniseAsksBeforeRemoving() {
    {
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("3 Item(s) was added"), QStringLiteral("OK")));
      QTest::mouseClick(&Child<QPushButton>("btnClearEmptyItems"), Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    WaitStored(0, {"Car - Fuel=0", "Food - Groceries=0", "Income - Salary=0I"});
    ChooseInCreateMenu({QStringLiteral("New Budget")});
    const QStringList created = {"Car - Fuel=0", "Food - Groceries=0", "Home - Rent=0",
                                 "Income - Salary=0I"};
    WaitStored(0, created);
    const QString question =
        QStringLiteral("Remove 1 budget line with no amount and no spending from %1?")
            .arg(MonthText(MonthStart(0)));
    {
      TModalScript script;
      script.Then(MessageStep(question, QStringLiteral("No")));
      QTest::mouseClick(&Child<QPushButton>("btnClearEmptyItems"), Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QVERIFY(ListedCategories().contains(QStringLiteral("Home - Rent")));
    QCOMPARE(Stored(0), created);
    {
      TModalScript script;
      script.Then(MessageStep(question, QStringLiteral("Yes")));
      script.Then(MessageStep(QStringLiteral("1 Item(s) was removed"), QStringLiteral("OK")));
      QTest::mouseClick(&Child<QPushButton>("btnClearEmptyItems"), Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    WaitStored(0, {"Car - Fuel=0", "Food - Groceries=0", "Income - Salary=0I"});
    {
      TModalScript script;
      script.Then(MessageStep(QStringLiteral("Nothing to add or remove"), QStringLiteral("OK")));
      QTest::mouseClick(&Child<QPushButton>("btnClearEmptyItems"), Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QCOMPARE(Stored(0), QStringList({"Car - Fuel=0", "Food - Groceries=0", "Income - Salary=0I"}));
  }

  // This month's 606.70 without a category is the budget's "n/a" line and
  // in its expenses, which are then what the reports page's spending pie
  // shows for the month: 80 + 115.49 + 606.70.
  void budgetAndReportsGiveOneMonthsSpending() {
    Program_.reset();
    Program_ = std::make_unique<TJourneyProgram>(HouseholdWithCash);
    QVERIFY(Program_->Start());
    ClickTab(*Program_->Window().tcMain, TfrmMain::tabBudgets);
    QVERIFY(WaitFor([&] { return Page().isVisible() && Page().Month() != nullptr; }));
    ChooseInCreateMenu({QStringLiteral("New Budget")});
    const QStringList created = {"Car - Fuel=0", "Food - Groceries=0", "Home - Rent=0",
                                 "Income - Salary=0I"};
    WaitStored(0, created);
    QCOMPARE(CellText(QStringLiteral("n/a"), TBudgetGridModel::colActual),
             QStringLiteral("-606.70"));
    QCOMPARE(CellText(QStringLiteral("n/a"), TBudgetGridModel::colBudgeted),
             QStringLiteral("0.00"));
    QTableView& totals = Child<QTableView>("grdTotals");
    QCOMPARE(totals.model()->index(1, 2).data().toString(), QStringLiteral("-802.19"));
    // Not a line of the file: nothing stored for it.
    QCOMPARE(Stored(0), created);

    ClickTab(*Program_->Window().tcMain, TfrmMain::tabReports);
    auto* reports = qobject_cast<TfrmReportView*>(Program_->Window().Page(TfrmMain::tabReports));
    QVERIFY(reports != nullptr);
    QVERIFY(WaitFor([&] { return reports->isVisible(); }));
    if (!reports->chkSpendingMonth->isChecked())
      QTest::mouseClick(reports->chkSpendingMonth, Qt::LeftButton);
    QVERIFY(WaitFor([&] { return Total(*reports->pieseriesSpendingByCategory) == 802.19; }));
  }

  void exportWritesTheChosenForm_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("opened");
    QTest::newRow("CSV") << "Comma"
                         << "budget.csv"
                         << "\"Type\",\"Category\",\"Actual\",\"Budgeted\",\"Difference\"\r\n"
                            "\"Income\",\"Income - Salary\",\"855.00\",\"900.00\""
                         << false;
    QTest::newRow("HTML") << "HTML"
                          << "budget.html"
                          << "<" << true;
  }

  // "Export" of last month: the chosen form written under the typed name
  // with its extension; the document (only) handed to the desktop.
  void exportWritesTheChosenForm() {
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QString, start);
    QFETCH(bool, opened);
    QTest::mouseClick(&Child<QToolButton>("btnPreviousMonth"), Qt::LeftButton);
    TDesktopOpens opens;
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("budget")), filter));
    QTest::mouseClick(&Child<QPushButton>("btnExport"), Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    const QString path = Program_->PathOf(written);
    const QString text = ReadText(path);
    QVERIFY2(text.startsWith(start), qPrintable(text.left(200)));
    QVERIFY(text.contains(QStringLiteral("Home - Rent")));
    if (opened) {
      QVERIFY(text.contains(QStringLiteral("Budget for ") + MonthText(MonthStart(1))));
      QVERIFY(WaitFor([&] { return !opens.Urls().isEmpty(); }));
      QCOMPARE(opens.Urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    } else {
      QVERIFY(opens.Urls().isEmpty());
    }
    // Where it went is said in a box that does not stop the user; Escape closes it.
    QMessageBox* said = nullptr;
    QVERIFY(WaitFor([&] {
      said = QApplication::activeWindow() != nullptr
                 ? qobject_cast<QMessageBox*>(QApplication::activeWindow())
                 : nullptr;
      return said != nullptr && said->objectName() == QStringLiteral("SavedNotice");
    }));
    QCOMPARE(said->text(),
             QStringLiteral("The budget was saved to:\n") + QDir::toNativeSeparators(path));
    QPointer<QMessageBox> box(said);
    QTest::keyClick(said, Qt::Key_Escape);
    QVERIFY(WaitFor([&] { return box.isNull(); }));
  }

  void exportCancelledWritesNothing() {
    QTest::mouseClick(&Child<QToolButton>("btnPreviousMonth"), Qt::LeftButton);
    TDesktopOpens opens;
    TModalScript script;
    script.Then(CancelFileDialogStep());
    QTest::mouseClick(&Child<QPushButton>("btnExport"), Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(QDir(Program_->Folder()).entryList({QStringLiteral("budget*")}, QDir::Files).isEmpty());
    QVERIFY(opens.Urls().isEmpty());
  }

  // A typed extension of an offered type picks that type, whatever filter
  // the dialog shows, and the name is kept as typed.
  void exportKeepsATypedExtension() {
    QTest::mouseClick(&Child<QToolButton>("btnPreviousMonth"), Qt::LeftButton);
    TDesktopOpens opens;
    TModalScript script;
    script.Then(FileDialogStep(Program_->PathOf(QStringLiteral("budget_dec.pdf")), "HTML"))
        .Then(FileDialogStep(Program_->PathOf(QStringLiteral("budget_dec.CSV")), "HTML"));
    for (int run = 0; run < 2; ++run)
      QTest::mouseClick(&Child<QPushButton>("btnExport"), Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(ReadText(Program_->PathOf(QStringLiteral("budget_dec.pdf"))).startsWith("%PDF"));
    QVERIFY(ReadText(Program_->PathOf(QStringLiteral("budget_dec.CSV"))).startsWith("\"Type\""));
    QCOMPARE(QDir(Program_->Folder()).entryList({QStringLiteral("budget_dec*")}, QDir::Files),
             QStringList({QStringLiteral("budget_dec.CSV"), QStringLiteral("budget_dec.pdf")}));
  }
};

TF_JOURNEY_TEST_MAIN(BudgetsJourneyTest)
#include "BudgetsJourneyTest.moc"
