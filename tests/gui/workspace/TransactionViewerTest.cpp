// The transactions page driven through its widgets: the two grids and what
// they show, the filter, the date range with its month buttons and "Ignore
// Dates", the view state in the data file, opening rows and the
// getting-started panel.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "WorkspaceGuiSupport.h"
#include "base/Formats.h"
#include "gui/app/DateConversion.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/HelpPanel.h"
#include "gui/workspace/TransactionsGridModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// Parses the text with the same statement-date reader the program uses and converts the result to
// a QDate, so expected dates compare directly with the date edits' values.
QDate Day(const char* text) {
  return ToQDate(ParseStatementDate(text));
}

// Sends the press and the release to the same widget; a later check in this file shows that a
// release alone, with no matching press in the grid, opens nothing.
void PressAndRelease(QWidget& widget, Qt::Key key) {
  QTest::keyPress(&widget, key);
  QTest::keyRelease(&widget, key);
}

}  // namespace

// Each test function gets a fresh workspace from init() and loses it in cleanup(), so edits,
// stored ranges and editor hooks set by one test do not carry into the next.
class TransactionViewerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkspaceContext> Context_;
  TAccount* Cheque_ = nullptr;
  TAccount* Card_ = nullptr;

  // Two accounts; the cheque account has March rows and one in February.
  void AddData() {
    // The fourth argument is the colour that the swatch test later reads back from the painted
    // pixels.
    Cheque_ = AddAccount("Cheque", "{A}", 1000, 13937996);
    // Lies before the stored March range, so it is listed only after stepping back a month or with
    // Ignore Dates on; its -500 still counts in the running balance of the March rows.
    AddTransaction(*Cheque_, "27 Feb 2010", "February rent", -500, "Home - rent");
    AddTransaction(*Cheque_, "02 Mar 2010", "WOOLWORTHS SANDTON", -84.99, "Food - groceries");
    AddTransaction(*Cheque_, "03 Mar 2010", "Salary", 85, "Income - paycheck", ttIncome);
    AddTransaction(*Cheque_, "04 Mar 2010", "Fuel", -115.49, "");
    // A transfer with a known ID, so the resort test can select it by "{T5}"; it also gives the
    // grid's image role its transfer value.
    AddTransaction(*Cheque_, "05 Mar 2010", "Rent", -116, "Home - rent", ttTransfer, "{T5}");
    // Its amount and its category text both contain "100", so the filter row "amount near 100"
    // lists it.
    AddTransaction(*Cheque_, "20 Mar 2010", "Pharmacy", 100.5, "Personal - medical 100");
    // Deleted but inside the range: it is neither listed nor counted in balances, which is why
    // March shows 5 rows and Ignore Dates shows 6.
    AddTransaction(*Cheque_, "21 Mar 2010", "Gone", -7, "")->Deleted = true;
    Card_ = AddAccount("Card", "{B}", -50);
    // A deleted account, expected to be absent from the accounts grid.
    AddAccount("Closed", "{C}")->Deleted = true;
    // The stored view range the viewer reads when it is first shown; several tests overwrite it
    // before calling ShowViewer().
    Global().Accounts.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
    Global().Accounts.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
  }

  // Shows the page without waiting for it to become active, so tests that need keyboard focus set
  // it on a widget themselves.
  std::unique_ptr<TfrmTransactionViewer> ShowViewer() {
    auto viewer = std::make_unique<TfrmTransactionViewer>(Global(), Context_->Dialogs);
    viewer->resize(1000, 600);
    viewer->show();
    return viewer;
  }

  // Moving the current index in the accounts grid is enough to switch which account's rows the
  // transactions grid shows.
  void SelectAccountRow(TfrmTransactionViewer& viewer, int row) {
    viewer.grdAccounts->setCurrentIndex(viewer.grdAccounts->model()->index(row, 0));
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    AddData();
  }
  void cleanup() { Context_.reset(); }

  // A column widened by its heading's edge keeps its width at the next
  // start; the description takes what the others leave.
  void columnWidthsAreTheUsersAndRemembered() {
    {
      // The first viewer lives only inside this block; destroying it at the closing brace comes
      // before the second viewer is built, and the second viewer is expected to start with the
      // widened column.
      auto viewer = ShowViewer();
      QHeaderView* header = viewer->grdMain->horizontalHeader();
      QCOMPARE(header->sectionResizeMode(TTransactionsGridModel::colCategory),
               QHeaderView::Interactive);
      header->resizeSection(TTransactionsGridModel::colCategory, 210);
    }
    auto viewer = ShowViewer();
    QHeaderView* header = viewer->grdMain->horizontalHeader();
    // Polls the event loop until the restored width appears or the timeout runs out, so a width
    // applied after show() still passes.
    QTRY_COMPARE(header->sectionSize(TTransactionsGridModel::colCategory), 210);
    // The widths of all columns together must equal the viewport width: whatever the fixed columns
    // leave goes to the description.
    int total = 0;
    for (int column = 0; column < header->count(); ++column) total += header->sectionSize(column);
    QCOMPARE(total, viewer->grdMain->viewport()->width());
  }

  // A description cut short in its cell shows whole in a tooltip; one that
  // fits shows none.
  void aCutTextShowsWholeInATooltip() {
    const QString longText = QStringLiteral("WOOLWORTHS SANDTON CITY FOOD HALL CARD PURCHASE 4431");
    // Index 1 in stored order is the WOOLWORTHS SANDTON row, because the February row is stored
    // first at index 0.
    Cheque_->TransactionsTable()
        ->TransactionAt(1)
        ->FieldAt(TTransactions::fDescription)
        ->SetValue(TVariant::String(longText.toStdString()));
    auto viewer = ShowViewer();
    QTableView& grid = *viewer->grdMain;
    QTRY_VERIFY(grid.model()->rowCount() > 1);
    // Sends a ToolTip help event at the centre of the row's description cell and returns the
    // tooltip text if one became visible, or an empty string.
    const auto tooltipAt = [&grid](int row) {
      const QRect cell =
          grid.visualRect(grid.model()->index(row, TTransactionsGridModel::colDescription));
      QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
      QApplication::sendEvent(grid.viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Widening the category column to 600 leaves the description too narrow for the long text, so
    // its cell is cut short.
    grid.horizontalHeader()->resizeSection(TTransactionsGridModel::colCategory, 600);
    // Looks up the row showing the long text instead of assuming its position in the grid.
    int row = 0;
    while (row < grid.model()->rowCount() &&
           grid.model()->index(row, TTransactionsGridModel::colDescription).data().toString() !=
               longText)
      ++row;
    // The one that fits first: a tooltip once shown fades out on a timer.
    QCOMPARE(tooltipAt(row == 0 ? 1 : 0), QString());
    QCOMPARE(tooltipAt(row), longText);
  }

  void controlsCarryTheirCaptionsAndHints() {
    auto viewer = ShowViewer();
    QCOMPARE(viewer->lblAccountHeading->text(), QStringLiteral("Accounts"));
    QCOMPARE(viewer->lblTransactionsHeading->text(), QStringLiteral("Transactions"));
    QVERIFY(viewer->lblAccountHeading->font().bold());
    QCOMPARE(viewer->lblAccountHeading->font().pixelSize(), 13);
    QCOMPARE(viewer->edtTransactionsFilter->placeholderText(),
             QStringLiteral("filter transactions here"));
    QCOMPARE(viewer->btnPreviousMonth->toolTip(), QStringLiteral("Previous Month"));
    QCOMPARE(viewer->btnNextMonth->toolTip(), QStringLiteral("Next Month"));
    QCOMPARE(viewer->dtpFrom->displayFormat(), QStringLiteral("dd MMM yyyy"));
    QCOMPARE(viewer->lblto->text(), QStringLiteral("to "));
    QCOMPARE(viewer->chkIgnoreDates->text(), QStringLiteral("Ignore Dates"));
    QCOMPARE(viewer->btnAddAccount->text(), QStringLiteral("Add\nAccount"));
    QCOMPARE(viewer->btnDeleteAccount->text(), QStringLiteral("Delete\nAccount"));
    QCOMPARE(viewer->btnImport->text(), QStringLiteral("&Import Transactions"));
    // Fixed sizes: a 25-pixel heading, 20-pixel transaction rows and 40-pixel account rows.
    QCOMPARE(viewer->grdMain->horizontalHeader()->height(), 25);
    QCOMPARE(viewer->grdMain->verticalHeader()->defaultSectionSize(), 20);
    QCOMPARE(viewer->grdAccounts->verticalHeader()->defaultSectionSize(), 40);
    QCOMPARE(viewer->grdMain->selectionMode(), QAbstractItemView::ContiguousSelection);
  }

  void theAccountsGridShowsLiveAccountsWithTheFirstSelected() {
    auto viewer = ShowViewer();
    const QAbstractItemModel* model = viewer->grdAccounts->model();
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({"Cheque", "Card"}));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Balance"));
    // 1000 - 500 - 84.99 + 85 - 115.49 - 116 + 100.5, the deleted row skipped.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("369.02"));
    // A positive balance is painted blue; the negative card balance below is red and bold.
    QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(0, 0, 255));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("-50.00"));
    QCOMPARE(model->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(255, 0, 0));
    QVERIFY(model->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    // On show, the first live account is selected without any click.
    QCOMPARE(viewer->SelectedAccount(), Cheque_);
    // The name column takes half of the accounts grid's viewport width.
    QCOMPARE(viewer->grdAccounts->horizontalHeader()->sectionSize(0),
             viewer->grdAccounts->viewport()->width() / 2);
  }

  void theSwatchIsPaintedInTheAccountColour() {
    auto viewer = ShowViewer();
    // Grabs the painted viewport; the pixel 14 from the cell's left and 7 above its bottom is
    // expected to fall inside the swatch.
    const QImage image = viewer->grdAccounts->viewport()->grab().toImage();
    const QRect cell = viewer->grdAccounts->visualRect(viewer->grdAccounts->model()->index(0, 0));
    // 13937996 is 0x00D4AD4C: blue D4, green AD, red 4C.
    QCOMPARE(QColor(image.pixel(cell.left() + 14, cell.bottom() - 7)), QColor(0x4C, 0xAD, 0xD4));
  }

  // Only live rows inside 1–31 March are listed, in the order they were added: the February row
  // and the deleted "Gone" row are left out.
  void theTransactionsGridListsTheMonthInStoredOrder() {
    auto viewer = ShowViewer();
    QCOMPARE(Column(*viewer->grdMain, 1),
             QStringList({"WOOLWORTHS SANDTON", "Salary", "Fuel", "Rent", "Pharmacy"}));
    const QAbstractItemModel* model = viewer->grdMain->model();
    // The income row's amount is blue, while the expense row 0 has no foreground brush at all.
    QCOMPARE(model->index(1, TTransactionsGridModel::colAmount).data().toString(),
             QStringLiteral("85.00"));
    QCOMPARE(model->index(1, TTransactionsGridModel::colAmount)
                 .data(Qt::ForegroundRole)
                 .value<QBrush>()
                 .color(),
             QColor(0, 0, 255));
    QVERIFY(!model->index(0, TTransactionsGridModel::colAmount).data(Qt::ForegroundRole).isValid());
    // The running balance includes rows before the range: 1000 - 500 (February rent) - 84.99 =
    // 415.01.
    QCOMPARE(model->index(0, TTransactionsGridModel::colBalance).data().toString(),
             QStringLiteral("415.01"));
    // The image index follows the row's type: 0 for the income row, 1 for the transfer "Rent" and
    // 3 for row 0, which was added without a type.
    QCOMPARE(model->index(1, TTransactionsGridModel::colDescription)
                 .data(TTransactionsGridModel::kImageRole)
                 .toInt(),
             0);
    QCOMPARE(model->index(3, TTransactionsGridModel::colDescription)
                 .data(TTransactionsGridModel::kImageRole)
                 .toInt(),
             1);
    QCOMPARE(model->index(0, TTransactionsGridModel::colDescription)
                 .data(TTransactionsGridModel::kImageRole)
                 .toInt(),
             3);
    QCOMPARE(viewer->SelectedTransaction()->FieldAt(TTransactions::fDescription)->AsString(),
             std::string("WOOLWORTHS SANDTON"));
    // The date and category columns keep fixed widths of 80 and 130 pixels.
    QCOMPARE(viewer->grdMain->horizontalHeader()->sectionSize(0), 80);
    QCOMPARE(viewer->grdMain->horizontalHeader()->sectionSize(2), 130);
  }

  // Row 2 is "Fuel", whose category is empty; the test passes if any pixel of its category cell
  // has the pale red colour.
  void anUncategorisedRowShowsNaInPaleRed() {
    auto viewer = ShowViewer();
    viewer->grdMain->setFocus();
    const QImage image = viewer->grdMain->viewport()->grab().toImage();
    const QRect cell = viewer->grdMain->visualRect(viewer->grdMain->model()->index(2, 2));
    bool paleRed = false;
    for (int x = cell.left(); x <= cell.right(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (QColor(image.pixel(x, y)) == QColor(0xFF, 0xC6, 0xC6)) paleRed = true;
    QVERIFY(paleRed);
  }

  // "Card" has no rows, so the grid yields a single empty entry and no transaction is selected.
  void selectingAnotherAccountShowsItsTransactions() {
    auto viewer = ShowViewer();
    SelectAccountRow(*viewer, 1);
    QCOMPARE(viewer->SelectedAccount(), Card_);
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({""}));
    QCOMPARE(viewer->SelectedTransaction(), nullptr);
  }

  // Case does not matter for text, category or date; "n/a" finds the row without a category;
  // spaces alone filter nothing; "100" lists amounts such as 84.99 and 115.49 but not Rent's -116.
  void theFilterNarrowsTheListWhileTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("text") << "woolw" << QStringList({"WOOLWORTHS SANDTON"});
    QTest::newRow("category") << "PAYCHECK" << QStringList({"Salary"});
    QTest::newRow("amount near 100")
        << "100" << QStringList({"WOOLWORTHS SANDTON", "Salary", "Fuel", "Pharmacy"});
    QTest::newRow("uncategorised") << "n/a" << QStringList({"Fuel"});
    QTest::newRow("a day") << "05 mar 2010" << QStringList({"Rent"});
    QTest::newRow("spaces only") << "   "
                                 << QStringList({"WOOLWORTHS SANDTON", "Salary", "Fuel", "Rent",
                                                 "Pharmacy"});
    QTest::newRow("nothing") << "zzz" << QStringList({""});
  }

  // keyClicks types one character at a time, so the list must already be narrowed while typing;
  // clearing the box brings back all 5 March rows.
  void theFilterNarrowsTheListWhileTyping() {
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    auto viewer = ShowViewer();
    QTest::keyClicks(viewer->edtTransactionsFilter, typed);
    QCOMPARE(Column(*viewer->grdMain, 1), listed);
    viewer->edtTransactionsFilter->clear();
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 5);
  }

  // A whole month steps to the whole previous month (1–28 February 2010). A custom range of 5–20
  // March (15 days apart) steps back so that it ends on its old start: 18 Feb to 5 Mar, which
  // lists February rent and the four rows of 2–5 March.
  void theMonthButtonsStepByMonthsOrByTheRangeLength() {
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnPreviousMonth, Qt::LeftButton);
    QCOMPARE(viewer->dtpFrom->date(), Day("01 Feb 2010"));
    QCOMPARE(viewer->dtpTo->date(), Day("28 Feb 2010"));
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"February rent"}));
    QTest::mouseClick(viewer->btnNextMonth, Qt::LeftButton);
    QCOMPARE(viewer->dtpFrom->date(), Day("01 Mar 2010"));
    viewer->dtpFrom->setDate(Day("05 Mar 2010"));
    viewer->dtpTo->setDate(Day("20 Mar 2010"));
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"Rent", "Pharmacy"}));
    QTest::mouseClick(viewer->btnPreviousMonth, Qt::LeftButton);
    QCOMPARE(viewer->dtpFrom->date(), Day("18 Feb 2010"));
    QCOMPARE(viewer->dtpTo->date(), Day("05 Mar 2010"));
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 5);
  }

  // The end is set first to 10 March; moving the start to 15 March, past that end, makes the end
  // the last day of the start's month, 31 March, and only "Pharmacy" lies between them.
  void anEndBeforeTheStartBecomesTheStartsMonthEnd() {
    auto viewer = ShowViewer();
    viewer->dtpTo->setDate(Day("10 Mar 2010"));
    viewer->dtpFrom->setDate(Day("15 Mar 2010"));
    QCOMPARE(viewer->dtpTo->date(), Day("31 Mar 2010"));
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"Pharmacy"}));
  }

  // With Ignore Dates on, every range control is disabled and all 6 live rows are listed (5 in
  // March plus February rent); the choice is stored in lfIgnoreDates.
  void ignoreDatesListsEveryLiveRowAndDisablesTheRange() {
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->chkIgnoreDates, Qt::LeftButton);
    QVERIFY(viewer->chkIgnoreDates->isChecked());
    for (QWidget* control :
         std::initializer_list<QWidget*>{viewer->btnNextMonth, viewer->btnPreviousMonth,
                                         viewer->dtpFrom, viewer->lblto, viewer->dtpTo})
      QVERIFY(!control->isEnabled());
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 6);
    QVERIFY(Global().Accounts.ListFieldAt(TAccount::lfIgnoreDates)->AsBool());
    QTest::mouseClick(viewer->chkIgnoreDates, Qt::LeftButton);
    QVERIFY(viewer->dtpFrom->isEnabled());
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 5);
  }

  // Next Month moves the range to April; the viewer is destroyed at the closing brace, and the
  // root account's fields are then expected to hold the April dates.
  void theViewStateIsWrittenOnEveryFillAndRestoredOnTheFirstShow() {
    {
      auto viewer = ShowViewer();
      QTest::mouseClick(viewer->btnNextMonth, Qt::LeftButton);
      QTest::mouseClick(viewer->chkIgnoreDates, Qt::LeftButton);
    }
    const TAccount& root = Global().Accounts;
    QCOMPARE(root.ListFieldAt(TAccount::lfStartDate)->AsString(), std::string("01 Apr 2010"));
    QCOMPARE(root.ListFieldAt(TAccount::lfEndDate)->AsString(), std::string("30 Apr 2010"));
    // The start date is blanked in memory after saving, so the dates seen after LoadFile must come
    // from the file.
    Global().SaveFile();
    Global().Accounts.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String(""));
    QVERIFY(Global().LoadFile());
    auto restored = ShowViewer();
    QCOMPARE(restored->dtpFrom->date(), Day("01 Apr 2010"));
    QCOMPARE(restored->dtpTo->date(), Day("30 Apr 2010"));
    QVERIFY(restored->chkIgnoreDates->isChecked());
    QVERIFY(!restored->dtpTo->isEnabled());
    QCOMPARE(Column(*restored->grdMain, 1).size(), 6);
  }

  // An empty start and an end that does not parse as a date both fall back to the month of today.
  void withoutAStoredRangeTheCurrentMonthIsShown() {
    Global().Accounts.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String(""));
    Global().Accounts.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("rubbish"));
    auto viewer = ShowViewer();
    QCOMPARE(viewer->DateRange(), MonthRange(Today()));
  }

  // The transaction editor is a replaceable hook; this one counts its calls, renames the row and
  // reports acceptance.
  void enterOnATransactionOpensItsEditor() {
    int opened = 0;
    TTransactions::Editor() = [&opened](TTransactions& row, void*) {
      ++opened;
      row.FieldAt(TTransactions::fDescription)->SetValue(TVariant::String("Groceries"));
      return true;
    };
    auto viewer = ShowViewer();
    viewer->grdMain->setFocus();
    PressAndRelease(*viewer->grdMain, Qt::Key_Return);
    QCOMPARE(opened, 1);
    // The accepted edit shows in the grid at once and writes the data file.
    QCOMPARE(Column(*viewer->grdMain, 1).first(), QStringLiteral("Groceries"));
    QVERIFY(QFile::exists(Context_->DataFile()));
    // The release of a key pressed elsewhere (the editor's Enter) opens nothing.
    QTest::keyRelease(viewer->grdMain, Qt::Key_Return);
    QCOMPARE(opened, 1);
    // Space opens the editor as well as Return.
    PressAndRelease(*viewer->grdMain, Qt::Key_Space);
    QCOMPARE(opened, 2);
  }

  // The editor moves "Rent" to 1 March; ClearDateCache makes the row's date value be read again
  // from the changed field.
  void aNewDateResortsAndKeepsTheRowSelected() {
    TTransactions::Editor() = [](TTransactions& row, void*) {
      row.FieldAt(TTransactions::fDate)->SetValue(TVariant::String("01 Mar 2010"));
      row.ClearDateCache();
      return true;
    };
    auto viewer = ShowViewer();
    // "Rent" sits at row 3 before the edit; after the edit it sorts first and stays the current
    // row.
    viewer->SelectTransactionById("{T5}");
    QCOMPARE(viewer->grdMain->currentIndex().row(), 3);
    emit viewer->grdMain->doubleClicked(viewer->grdMain->currentIndex());
    QCOMPARE(Column(*viewer->grdMain, 1).first(), QStringLiteral("Rent"));
    QCOMPARE(viewer->grdMain->currentIndex().row(), 0);
    // The running balance follows the new order: 1000 - 500 - 116.
    QCOMPARE(viewer->grdMain->model()->index(0, 4).data().toString(), QStringLiteral("384.00"));
  }

  // A cancelled editor leaves the data unsaved, so no data file appears; the keypad Enter key is
  // used here.
  void aCancelledEditorChangesNothing() {
    TTransactions::Editor() = [](TTransactions&, void*) { return false; };
    auto viewer = ShowViewer();
    PressAndRelease(*viewer->grdMain, Qt::Key_Enter);
    QVERIFY(!QFile::exists(Context_->DataFile()));
  }

  // With the cheque account's starting balance set to 0, its balance becomes 369.02 - 1000 =
  // -630.98, and the data file is written.
  void openingAnAccountRecalculatesAndSaves() {
    TAccount::Editor() = [](TAccount& account, void*) {
      account.FieldAt(TAccount::fStartingBalance)
          ->SetValue(TVariant::Currency(TCurrency::FromUnits(0)));
      return true;
    };
    auto viewer = ShowViewer();
    emit viewer->grdAccounts->doubleClicked(viewer->grdAccounts->model()->index(0, 0));
    QCOMPARE(viewer->grdAccounts->model()->index(0, 1).data().toString(),
             QStringLiteral("-630.98"));
    QVERIFY(QFile::exists(Context_->DataFile()));
  }

  // With no accounts at all, Return in the accounts grid asks for a new account through
  // addAccountRequested.
  void openingWithoutAnAccountAsksForANewOne() {
    Global().Accounts.Rows().Clear();
    auto viewer = ShowViewer();
    QSignalSpy spy(viewer.get(), &TfrmTransactionViewer::addAccountRequested);
    PressAndRelease(*viewer->grdAccounts, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
  }

  // With no accounts, a 500 ms timer is started on show; the test calls its slot directly rather
  // than waiting for it.
  void theHelpPanelGreetsAnEmptyDataSetUntilHiddenForever() {
    Global().Accounts.Rows().Clear();
    auto viewer = ShowViewer();
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({""}));
    QCOMPARE(Column(*viewer->grdMain, 0), QStringList({""}));
    QVERIFY(viewer->TimerFormShow->isActive());
    QCOMPARE(viewer->TimerFormShow->interval(), 500);
    viewer->TimerFormShowTimer();
    QVERIFY(viewer->pnlAccountHelp->isVisible());
    // QRect's right() is inclusive, so this puts the panel's right edge 40 pixels inside the
    // viewer.
    QCOMPARE(viewer->pnlAccountHelp->geometry().right(), viewer->width() - 40 - 1);
    QCOMPARE(viewer->pnlAccountHelp->lblWelcome->text(), QStringLiteral("Welcome to Tallyfold"));
    // Hovering the help texts lights their highlight panels: lblhelp3 shows pnlHigh1 until the
    // mouse leaves, and lblHelp1 shows pnlHigh2 and pnlHigh3.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewer->pnlAccountHelp->lblhelp3, &enter);
    QVERIFY(viewer->pnlHigh1->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewer->pnlAccountHelp->lblhelp3, &leave);
    QVERIFY(!viewer->pnlHigh1->isVisible());
    QApplication::sendEvent(viewer->pnlAccountHelp->lblHelp1, &enter);
    QVERIFY(viewer->pnlHigh2->isVisible() && viewer->pnlHigh3->isVisible());
    // Closing the panel clears the global ShowHelp flag, so a later viewer's timer shows nothing.
    QTest::mouseClick(viewer->pnlAccountHelp->btnCloseHelp, Qt::LeftButton);
    QVERIFY(!viewer->pnlAccountHelp->isVisible());
    QVERIFY(!Global().ShowHelp());
    auto again = ShowViewer();
    again->TimerFormShowTimer();
    QVERIFY(!again->pnlAccountHelp->isVisible());
  }

  void theHelpPanelStaysHiddenOnceThereAreAccounts() {
    // Both accounts are deleted rather than cleared, so rows still exist.
    Global().Accounts.AccountAt(0)->Deleted = true;
    Global().Accounts.AccountAt(1)->Deleted = true;
    auto viewer = ShowViewer();
    viewer->TimerFormShowTimer();
    // Deleted rows still count: the user has made accounts before.
    QVERIFY(!viewer->pnlAccountHelp->isVisible());
  }
};

TF_GUI_TEST_MAIN(TransactionViewerTest)
#include "TransactionViewerTest.moc"
