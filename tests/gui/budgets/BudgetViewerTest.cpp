// The budget page as the user sees it: the rows and sections of a month,
// the amounts and their colours, the totals grid, the Budgeted editor
// following each keystroke, the clicks and the keys.
#include <QDateEdit>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "BudgetGuiSupport.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/BudgetTotalsModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// Short names for the grid model's roles: kKind tells a section, line or empty row apart, and
// kSign gives the sign of an amount.
constexpr int kKind = TBudgetGridModel::kKindRole;
constexpr int kSign = TBudgetGridModel::kSignRole;

// Reads the sign role of one cell in the totals grid as an int. The totals model is read directly
// because TBudgetPage only exposes the totals' texts.
int TotalSign(const TBudgetPage& page, int row, int column) {
  return page.TotalsGrid().model()->index(row, column).data(TBudgetTotalsModel::kSignRole).toInt();
}

}  // namespace

// Every slot runs against a page and data file of its own, because init builds a new TBudgetPage
// and cleanup drops it.
class BudgetViewerTest : public QObject {
  Q_OBJECT

 private:
  // Recreated before each slot, so scripted dialog answers, the data file and the shown month
  // never carry over from one test to the next.
  std::unique_ptr<TBudgetPage> Page_;

  // March 2026: groceries overspent, salary above plan, and rows that must not count.
  void AddMonth() {
    TAccount* cheque = AddAccount("Cheque", "{A}");
    TAccount* card = AddAccount("Card", "{B}");
    AddTransaction(*cheque, "03 Mar 2026", "shop", -400, "Food - groceries");
    AddTransaction(*card, "20 Mar 2026", "market", -250, "Food - groceries");
    AddTransaction(*cheque, "25 Mar 2026", "pay", 1200, "Income - paycheck", ttIncome);
    AddTransaction(*cheque, "26 Mar 2026", "to savings", -5000, "Food - groceries", ttTransfer);
    AddTransaction(*card, "27 Mar 2026", "paid in", 900, "Income - paycheck", ttDeposit);
    AddTransaction(*cheque, "28 Feb 2026", "last month", -99, "Food - groceries");
    AddBudget("Food - groceries", 2026, 3, 500, false);
    AddBudget("Income - paycheck", 2026, 3, 1000, true);
    // Runs after every transaction and line is added, so any month index is dropped only once the
    // month's data is complete.
    Global().ClearMonthIndex();
  }

 private slots:
  void init() { Page_ = std::make_unique<TBudgetPage>(); }
  void cleanup() { Page_.reset(); }

  // Row 0 of the totals grid holds column headings and column 0 holds row labels. Totals() reads
  // only rows 1–3 and columns 1–3, so these two labels are checked separately.
  void emptyMonthShowsTheHeadingAndTwoEmptyRows() {
    Page_->Show();
    QAbstractItemModel& grid = *Page_->Grid().model();
    QStringList headings;
    for (int column = 0; column < 5; ++column)
      headings << grid.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headings, QStringList({"Type", "Category", "Actual", "Budgeted", "Difference"}));
    QCOMPARE(Page_->Rows(), QStringList({"", ""}));
    QCOMPARE(Page_->Totals(), QStringList(9, "0.00"));
    for (int row = 1; row < 4; ++row)
      for (int column = 1; column < 4; ++column) QCOMPARE(TotalSign(*Page_, row, column), 0);
    QCOMPARE(Page_->TotalsGrid().model()->index(0, 2).data().toString(),
             QStringLiteral("Expenses"));
    QCOMPARE(Page_->TotalsGrid().model()->index(3, 0).data().toString(),
             QStringLiteral("Difference"));
  }

  // A zero budget still gets a row. "car" sorts before "Rent", so the order ignores letter case.
  // The section row is taller (30) than a line row (20).
  void expensesOnlyLeaveAnEmptyRowAtTheBottom() {
    AddBudget("Rent", 2026, 3, 800, false);
    AddBudget("car", 2026, 3, 0, false);
    Page_->Show();
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "car", "Rent", ""}));
    QCOMPARE(Page_->CellRole(0, 1, kKind).toInt(), int(TBudgetRowKind::Section));
    QCOMPARE(Page_->Grid().rowHeight(0), 30);
    QCOMPARE(Page_->Grid().rowHeight(1), 20);
    QCOMPARE(Page_->CellRole(3, 1, kKind).toInt(), int(TBudgetRowKind::Empty));
  }

  // Rows 1 and 3 are the lines under the Income and Expenses sections. Both rows are read through
  // column 1, as in AddMonth's worked figures.
  void overspentExpenseAndIncomeAbovePlan() {
    AddMonth();
    Page_->Show();
    QCOMPARE(Page_->Rows(),
             QStringList({"Income", "Income - paycheck", "Expenses", "Food - groceries"}));
    // Transfers and deposits never count.
    QCOMPARE(QStringList({Page_->Cell(3, 2), Page_->Cell(3, 3), Page_->Cell(3, 4)}),
             QStringList({"-650.00", "500.00", "-150.00"}));
    // Spending 650 against a plan of 500 is marked negative.
    QCOMPARE(Page_->CellRole(3, 4, kSign).toInt(), -1);
    QCOMPARE(QStringList({Page_->Cell(1, 2), Page_->Cell(1, 3), Page_->Cell(1, 4)}),
             QStringList({"1,200.00", "1,000.00", "200.00"}));
    // Earning 1200 against a plan of 1000 is marked positive.
    QCOMPARE(Page_->CellRole(1, 4, kSign).toInt(), 1);
    // The income flag is read from the type column of each line.
    QCOMPARE(Page_->CellRole(1, 0, TBudgetGridModel::kIncomeRole).toBool(), true);
    QCOMPARE(Page_->CellRole(3, 0, TBudgetGridModel::kIncomeRole).toBool(), false);
    // Totals rows are Actual, Budgeted and Difference. Columns are Income, Expenses and their sum,
    // e.g. 1200 + -650 = 550 and 200 + -150 = 50. Budgeted expenses show as -500 although the
    // line's max is 500.
    QCOMPARE(Page_->Totals(), QStringList({"1,200.00", "-650.00", "550.00",  //
                                           "1,000.00", "-500.00", "500.00",  //
                                           "200.00", "-150.00", "50.00"}));
    // Budgeted expenses, at -500, are negative.
    QCOMPARE(TotalSign(*Page_, 2, 2), -1);
    // The income difference, at +200, is positive.
    QCOMPARE(TotalSign(*Page_, 3, 1), 1);
  }

  // Each keystroke changes the difference at once. Budgeted 7 gives -650 + 7 = -643, 70 gives
  // -580, 700 gives 50 and 7000 gives 6350. Totals().at(7) is the Difference row's Expenses
  // figure, which tracks the line's own cell.
  void typingIntoBudgetedUpdatesDifferenceAndTotalsEachKeystroke() {
    AddMonth();
    Page_->Show();
    Page_->Page->SelectCell(3, TBudgetGridModel::colBudgeted);
    QLineEdit* editor = Page_->Editor();
    QVERIFY(editor != nullptr);
    // The Budgeted editor opens holding the stored amount, formatted with two decimals.
    QCOMPARE(editor->text(), QStringLiteral("500.00"));
    // Selecting all makes the first digit replace "500.00" rather than append to it.
    editor->selectAll();
    const char* typed[][3] = {{"7", "-643.00", "-643.00"},
                              {"0", "-580.00", "-580.00"},
                              {"0", "50.00", "50.00"},
                              {"0", "6,350.00", "6,350.00"}};
    for (const auto& step : typed) {
      QTest::keyClick(editor, step[0][0]);
      QCOMPARE(Page_->Cell(3, 4), QString::fromLatin1(step[1]));
      QCOMPARE(Page_->Totals().at(7), QString::fromLatin1(step[2]));
    }
    // Totals().at(4), the Budgeted row's Expenses figure, follows the last keystroke: -7000.
    QCOMPARE(Page_->Totals().at(4), QStringLiteral("-7,000.00"));
    // Not one keystroke reached the file.
    QVERIFY(!Page_->Saved());
  }

  // Row 4 is "Food - snacks", which sorts after "Food - groceries" in row 3. Typing "99" without
  // selectAll still leaves 99, so the editor opened by SelectCell takes the digits in place of
  // 25.00. The line's max follows each key before anything is committed. Escape puts back 25,
  // which brings budgeted expenses to -(500 + 25) = -525.
  void escapeTakesTheEditBack() {
    AddMonth();
    TBudget* food = AddBudget("Food - snacks", 2026, 3, 25, false);
    Page_->Show();
    Page_->Page->SelectCell(4, TBudgetGridModel::colBudgeted);
    QLineEdit* editor = Page_->Editor();
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "99");
    QCOMPARE(Max(*food), 99.0);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(Max(*food), 25.0);
    QCOMPARE(Page_->Cell(4, 3), QStringLiteral("25.00"));
    QCOMPARE(Page_->Totals().at(4), QStringLiteral("-525.00"));
    QVERIFY(!Page_->Saved());
  }

  // By keyboard alone: from the Category cell of a line, a digit, F2 or
  // Enter edits its Budgeted cell; Enter keeps the amount, Escape takes it back.
  void keysOnALineEditItsBudgeted_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<double>("stored");
    // A digit opens the editor with only that digit in it, so Enter stores 7.
    QTest::newRow("digit then Enter") << int(Qt::Key_7) << "7" << true << 7.0;
    // F2 opens the editor with the stored amount, and Escape leaves it at 500.
    QTest::newRow("F2 then Escape") << int(Qt::Key_F2) << "500.00" << false << 500.0;
    // Enter from the Category cell opens the editor rather than committing anything.
    QTest::newRow("Enter then Escape") << int(Qt::Key_Return) << "500.00" << false << 500.0;
  }

  // The key is sent to the grid while Category is current and no editor is visible. The grid must
  // then move to Budgeted and open the editor there. The last check formats the stored value with
  // two decimals and no grouping, which holds for 7 and 500.
  void keysOnALineEditItsBudgeted() {
    QFETCH(int, key);
    QFETCH(QString, opened);
    QFETCH(bool, commit);
    QFETCH(double, stored);
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(3, TBudgetGridModel::colCategory));
    QVERIFY(Page_->Editor() == nullptr || !Page_->Editor()->isVisible());
    QTest::keyClick(&grid, Qt::Key(key));
    QLineEdit* editor = Page_->Editor();
    QVERIFY(editor != nullptr && editor->isVisible());
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colBudgeted));
    QCOMPARE(editor->text(), opened);
    QTest::keyClick(editor, commit ? Qt::Key_Return : Qt::Key_Escape);
    QCOMPARE(Max(*Global().Accounts.BudgetTable()->FindBudget(2026, 3, "Food - groceries")),
             stored);
    QCOMPARE(Page_->Cell(3, TBudgetGridModel::colBudgeted), QString::number(stored, 'f', 2));
  }

  // The current line is painted whole in the selection colour, not only
  // its Budgeted cell.
  void theCurrentLineIsHighlighted() {
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(3, TBudgetGridModel::colCategory));
    const auto background = [&grid](int row) {
      const QRect cell = grid.visualRect(grid.model()->index(row, TBudgetGridModel::colCategory));
      // Grabs the rendered viewport and samples three pixels inside the Category cell's right
      // edge, away from the text, which starts at the left.
      return grid.viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
    };
    // Row 3 is the current line. Its Category cell carries the selection colour even though
    // editing targets Budgeted.
    QCOMPARE(background(3), QColor(0xAA, 0xD7, 0xFF));
    QVERIFY(background(1).isValid());
    // The paycheck line in row 1 is painted, but not in the selection colour.
    QVERIFY(background(1) != QColor(0xAA, 0xD7, 0xFF));
  }

  // A click on a line's Category cell moves to its Budgeted cell and opens the editor. The pnlLine
  // frame sits one pixel under the current row's bottom, with the grid viewport's coordinates
  // mapped into the page's.
  void aClickLandsInTheBudgetedCell() {
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    const QRect category = grid.visualRect(grid.model()->index(3, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, category.center());
    QCOMPARE(grid.currentIndex().row(), 3);
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colBudgeted));
    QVERIFY(Page_->Editor() != nullptr && Page_->Editor()->isVisible());
    auto& line = Page_->Child<QFrame>("pnlLine");
    QVERIFY(line.isVisible());
    QCOMPARE(line.y(), grid.viewport()
                           ->mapTo(Page_->Page.get(),
                                   QPoint(0, grid.visualRect(grid.currentIndex()).bottom() + 1))
                           .y());
    // A click on the type column stays there.
    const QRect type = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, type.center());
    // Clicks on the type column keep the current cell there instead of jumping to Budgeted.
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colType));
  }

  // The double click moves groceries under Income. The Expenses section disappears and an empty
  // row still ends the grid. The file now exists and holds both lines, so the flip is saved at
  // once.
  void doubleClickOnTheTypeFlipsTheSection() {
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    const QRect type = grid.visualRect(grid.model()->index(3, 0));
    // As the window system sends it: a click, then a press that is a double click.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, type.center());
    // The press is needed so the double-click event arrives the way a real second press would.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, type.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, type.center());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, type.center());
    QCOMPARE(Page_->Rows(), QStringList({"Income", "Food - groceries", "Income - paycheck", ""}));
    QCOMPARE(Page_->SavedLines().size(), 2);
  }

  void keysMoveEditAndOpenTheMenu() {
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    // Starts on the Income section row, so Down lands on the paycheck line in row 1.
    Page_->Page->SelectCell(0, TBudgetGridModel::colBudgeted);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentIndex().row(), 1);
    QLineEdit* editor = Page_->Editor();
    QVERIFY(editor != nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    // QTRY_VERIFY waits for the editor's hiding, since it may not happen within the key event
    // itself.
    QTRY_VERIFY(Page_->Editor() == nullptr || !Page_->Editor()->isVisible());
    QTest::keyClick(&grid, Qt::Key_F2);
    QTRY_VERIFY(Page_->Editor() != nullptr && Page_->Editor()->isVisible());
    // Enter takes the amount and closes the editor; Enter again opens it.
    QTest::keyClicks(Page_->Editor(), "1500");
    QTest::keyClick(Page_->Editor(), Qt::Key_Return);
    // Enter commits the amount straight to the data file. The saved order is the file's own:
    // paycheck first, then groceries.
    QTRY_VERIFY(Page_->Saved());
    QCOMPARE(Page_->SavedLines(), QStringList({"Income - paycheck=1500", "Food - groceries=500"}));
    QTRY_VERIFY(Page_->Editor() == nullptr || !Page_->Editor()->isVisible());
    QTest::keyClick(&grid, Qt::Key_Return);
    QTRY_VERIFY(Page_->Editor() != nullptr && Page_->Editor()->isVisible());

    auto& menu = Page_->Child<QMenu>("popmGridPopup");
    // Shift+F10 opens the grid's popup menu even while the editor has focus.
    QTest::keyClick(Page_->Editor(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu.isVisible());
    menu.hide();

    auto& picker = Page_->Child<QDateEdit>("dtpDate");
    // PageDown from the editor moves to April, which has no lines and so shows two empty rows.
    // PageUp on the grid returns to March's four rows.
    QTest::keyClick(Page_->Editor(), Qt::Key_PageDown);
    QCOMPARE(picker.date(), QDate(2026, 4, 1));
    QCOMPARE(Page_->Rows(), QStringList({"", ""}));
    QTest::keyClick(&grid, Qt::Key_PageUp);
    QCOMPARE(picker.date(), QDate(2026, 3, 1));
    QCOMPARE(Page_->Rows().size(), 4);
  }

  // An untouched editor lets Right move on from Budgeted to Difference. After "12" is typed, Left
  // moves the text cursor from 2 to 1 and the cell stays on Budgeted.
  void arrowsPassThroughTheBudgetedCellUntilSomethingIsTyped() {
    AddMonth();
    Page_->Show();
    QTableView& grid = Page_->Grid();
    Page_->Page->SelectCell(1, TBudgetGridModel::colActual);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colBudgeted));
    QVERIFY(Page_->Editor() != nullptr);
    QTest::keyClick(Page_->Editor(), Qt::Key_Right);
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colDifference));
    QTest::keyClick(&grid, Qt::Key_Left);
    QTRY_VERIFY(Page_->Editor() != nullptr && Page_->Editor()->isVisible());
    QTest::keyClicks(Page_->Editor(), "12");
    QTest::keyClick(Page_->Editor(), Qt::Key_Left);
    QCOMPARE(grid.currentIndex().column(), int(TBudgetGridModel::colBudgeted));
    QCOMPARE(Page_->Editor()->cursorPosition(), 1);
  }

  void tabReachesEveryControl() {
    Page_->Show();
    QStringList reached;
    // The walk starts from the first control, so the expected list reads in tab order.
    QWidget* start = &Page_->Child<QToolButton>("btnPreviousMonth");
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    // The picker takes one Tab per field (month, year) before passing the focus on.
    for (int i = 0; i < 8; ++i) {
      QWidget* focus = QApplication::focusWidget();
      while (focus != nullptr && focus->objectName().isEmpty()) focus = focus->parentWidget();
      const QString name = focus ? focus->objectName() : QString();
      // Consecutive repeats collapse, so the picker's two fields count once. Eight presses
      // therefore yield seven names.
      if (reached.isEmpty() || reached.last() != name) reached << name;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, QStringList({"btnPreviousMonth", "dtpDate", "btnNextMonth", "grdMain",
                                   "btnCreateBudget", "btnClearEmptyItems", "btnExport"}));
  }

  void monthButtonsAndThePickerShowTheirMonth() {
    AddMonth();
    AddBudget("Rent", 2026, 2, 800, false);
    // Opening on 31 March shows that going back a month clamps the day to 28 February.
    Page_->Show(EncodeDate(2026, 3, 31));
    auto& picker = Page_->Child<QDateEdit>("dtpDate");
    Page_->Child<QToolButton>("btnPreviousMonth").click();
    QCOMPARE(picker.date(), QDate(2026, 2, 28));
    // February holds only the Rent line, so the expense section is followed by one empty row.
    QCOMPARE(Page_->Rows(), QStringList({"Expenses", "Rent", ""}));
    // Changing the picker itself lists its month, so the commands act on what is shown.
    picker.setDate(QDate(2026, 3, 28));
    QCOMPARE(Page_->Page->Month()->Month(), 3);
    QCOMPARE(Page_->Rows().size(), 4);
    QCOMPARE(picker.displayFormat(), QStringLiteral("MMM yyyy"));
    QCOMPARE(picker.text(), QStringLiteral("Mar 2026"));
  }
};

TF_GUI_TEST_MAIN(BudgetViewerTest)
#include "BudgetViewerTest.moc"
