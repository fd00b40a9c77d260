// The transactions page as a new user meets it: Tab reaching every control,
// the bottom row readable at the window's smallest size, a word after an
// import or an export, the new account selected, "n/a" on a selected row,
// and the getting-started panel on demand.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "TransactionPageSupport.h"
#include "base/Formats.h"
#include "gui/app/DateConversion.h"
#include "gui/app/FrmMain.h"
#include "gui/app/FrmSettings.h"
#include "gui/app/MainPages.h"
#include "gui/workspace/ActivityStrip.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/HelpPanel.h"
#include "gui/workspace/TransactionMenus.h"
#include "gui/workspace/TransactionsGridModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// Turns a date written as on a statement into the QDate the pickers hold, for comparison.
QDate Day(const char* text) {
  return ToQDate(ParseStatementDate(text));
}

// The widget's rectangle in the coordinates of `top`.
QRect RectIn(const QWidget& widget, const QWidget& top) {
  // Maps the widget's top-left corner up through its parents, so rectangles of widgets under
  // different parents can be compared.
  return QRect(widget.mapTo(&top, QPoint(0, 0)), widget.size());
}

}  // namespace

// The fixture supplies the context, the Cheque and Card accounts, the scripted statement and the
// helpers that read a grid column.
class TransactionPageGuidanceTest : public QObject, TTransactionPageFixture {
  Q_OBJECT

 private:
  void ChooseNovemberStatement() {
    // Both rows fall in November, outside the March range the page starts with.
    ChooseStatement({R"("30 Nov 2010","Expense","PHARMACY","","","-20","0")",
                     R"("02 Nov 2010","Income","INTEREST","","","5","0")"});
  }

  // The main window around the page, as the program shows it.
  std::unique_ptr<TfrmMain> MainWindow(TfrmTransactionViewer*& viewer) {
    // The page is built through the factory when the main window creates it. The test expects
    // viewer to be filled by the time the window is constructed. The factory writes through a
    // reference to the caller's pointer, and the window then owns the page as its parent.
    TMainPages pages;
    pages.Transactions = [this, &viewer](QWidget* parent) {
      viewer = new TfrmTransactionViewer(Global(), Context_->Dialogs, parent);
      return TWorkspacePage{viewer, {}};
    };
    pages.Reports = pages.Budgets = pages.Calculators = EmptyPage;
    return std::make_unique<TfrmMain>(Global(), pages, std::vector<std::string>{});
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    AddPageData();
  }
  void cleanup() { Context_.reset(); }

  // Tab and Shift+Tab leave a grid for the next control; the arrows still
  // move within it, and neither changes what Tab did not mean to change.
  void tabLeavesEachGrid() {
    auto viewer = ShowViewer(true);
    QVERIFY(viewer);
    viewer->grdAccounts->setFocus();
    QCOMPARE(QApplication::focusWidget(), viewer->grdAccounts);
    // A current row other than the first lets the test see whether Tab moved it.
    const int row = 1;
    viewer->grdMain->setCurrentIndex(viewer->grdMain->model()->index(row, 0));

    // Tab leaves the accounts grid without changing the selected account.
    QTest::keyClick(viewer->grdAccounts, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), viewer->grdMain);
    QCOMPARE(viewer->SelectedAccount(), Cheque_);
    QTest::keyClick(viewer->grdMain, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), viewer->btnAddAccount);
    // Leaving the transactions grid keeps its current row.
    QCOMPARE(viewer->grdMain->currentIndex().row(), row);
    // The bottom row's buttons follow each other in the order they stand.
    for (QWidget* next : std::initializer_list<QWidget*>{
             viewer->btnDeleteAccount, viewer->btnTranAdd, viewer->btnTransDelete,
             viewer->btnRemoveDuups, viewer->btnImport, viewer->btnRecogniseTransactions,
             viewer->btnRecogniseManagement}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

    viewer->grdMain->setFocus();
    // Shift+Tab goes back through the grids to the Ignore dates box without moving either grid's
    // selection.
    QTest::keyClick(viewer->grdMain, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), viewer->grdAccounts);
    QCOMPARE(viewer->grdMain->currentIndex().row(), row);
    QTest::keyClick(viewer->grdAccounts, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), viewer->chkIgnoreDates);
    QCOMPARE(viewer->SelectedAccount(), Cheque_);

    // Inside the grid, Down still moves from Cheque to Card.
    QTest::keyClick(viewer->grdAccounts, Qt::Key_Down);
    QCOMPARE(viewer->SelectedAccount(), Card_);
  }

  // Clicking into the year of a range picker and typing a year: the digits
  // typed on the way ("202") must not move the range before the year is whole.
  void aYearCanBeTypedIntoTheRangePickers_data() {
    QTest::addColumn<bool>("toPicker");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Only the end that was typed into changes: 2009 in From gives 01 Mar 2009, while To stays 31
    // Mar 2010.
    QTest::newRow("from, a year back")
        << false << "2009" << Day("01 Mar 2009") << Day("31 Mar 2010");
    QTest::newRow("to, a year on") << true << "2011" << Day("01 Mar 2010") << Day("31 Mar 2011");
  }

  void aYearCanBeTypedIntoTheRangePickers() {
    QFETCH(bool, toPicker);
    QFETCH(QString, year);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    auto viewer = ShowViewer(true);
    QVERIFY(viewer);
    QDateEdit* picker = toPicker ? viewer->dtpTo : viewer->dtpFrom;
    // The year is the last part of "dd MMM yyyy": a click near the right end.
    const QPoint yearAt(picker->fontMetrics().horizontalAdvance(QStringLiteral("31 Mar 20")) + 4,
                        picker->height() / 2);
    auto* edit = picker->findChild<QLineEdit*>();
    QVERIFY(edit != nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, yearAt);
    // The click leaves focus on the date edit itself rather than on its inner line edit, so keys
    // typed to the picker reach it.
    QCOMPARE(QApplication::focusWidget(), picker);
    QTest::keyClicks(picker, year);
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(viewer->dtpFrom->date(), from);
    QCOMPARE(viewer->dtpTo->date(), to);
  }

  void theBottomRowIsReadableAtTheDefaultAndTheSmallestSize_data() {
    QTest::addColumn<QSize>("size");
    // 868 x 638 is the default size. An invalid size stands for the window's minimum size.
    QTest::newRow("default") << QSize(868, 638);
    QTest::newRow("smallest") << QSize();
  }

  // Every caption at its full width, every total inside the strip, nothing
  // on top of anything else: at 820 x 580 the captions were cut and the
  // totals squeezed between the buttons.
  void theBottomRowIsReadableAtTheDefaultAndTheSmallestSize() {
    QFETCH(QSize, size);
    // Totals of all four kinds, as wide as a household's get.
    AddTransaction(*Cheque_, "05 Mar 2010", "Bonus", 1234567.89, "", ttIncome);
    AddTransaction(*Cheque_, "06 Mar 2010", "House", -2345678.9, "", ttExpense);
    AddTransaction(*Cheque_, "07 Mar 2010", "Move", -345678.12, "", ttTransfer);
    AddTransaction(*Cheque_, "08 Mar 2010", "Back", 456789.01, "", ttDeposit);
    TfrmTransactionViewer* viewer = nullptr;
    auto window = MainWindow(viewer);
    QVERIFY(viewer != nullptr);
    // An invalid QSize in the data row resizes the window to its minimumSize.
    window->resize(size.isValid() ? size : window->minimumSize());
    // The transactions tab is made current before showing, so its layout is the one measured.
    window->tcMainChange(TfrmMain::tabTransactions);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The minimum size must not be larger than the default size.
    QVERIFY(window->width() <= 868 && window->height() <= 638);

    const QRect page = RectIn(*viewer, *window);
    QVERIFY(window->rect().contains(page));
    const std::vector<QWidget*> bottom = {viewer->btnAddAccount,
                                          viewer->btnDeleteAccount,
                                          viewer->btnTranAdd,
                                          viewer->btnTransDelete,
                                          viewer->btnRemoveDuups,
                                          viewer->btnImport,
                                          viewer->btnRecogniseTransactions,
                                          viewer->btnRecogniseManagement,
                                          viewer->pboxActivity};
    for (QWidget* control : bottom) {
      const QRect rect = RectIn(*control, *window);
      QVERIFY2(page.contains(rect),
               qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the page %6,%7 %8x%9")
                              .arg(control->objectName())
                              .arg(rect.x())
                              .arg(rect.y())
                              .arg(rect.width())
                              .arg(rect.height())
                              .arg(page.x())
                              .arg(page.y())
                              .arg(page.width())
                              .arg(page.height())));
      // The activity strip is measured by its content width instead of a caption, as checked after
      // the loop.
      if (control != viewer->pboxActivity)
        QVERIFY2(control->width() >= control->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 is %2 wide, its caption needs %3")
                                .arg(control->objectName())
                                .arg(control->width())
                                .arg(control->sizeHint().width())));
      // Each control is compared with the eight others, 72 comparisons in all.
      for (QWidget* other : bottom)
        if (other != control)
          QVERIFY2(!rect.intersects(RectIn(*other, *window)),
                   qPrintable(control->objectName() + QStringLiteral(" overlaps ") +
                              other->objectName()));
    }
    // The content width must be positive, so a strip that is present but empty does not pass.
    QVERIFY(viewer->pboxActivity->ContentWidth() > 0);
    QVERIFY(viewer->pboxActivity->width() >= viewer->pboxActivity->ContentWidth());
    // The controls above the grid must also fit whole inside the page.
    for (QWidget* control : std::initializer_list<QWidget*>{
             viewer->dtpFrom, viewer->dtpTo, viewer->chkIgnoreDates, viewer->lblto,
             viewer->lblTransactionsHeading, viewer->btnNextMonth}) {
      QVERIFY(page.contains(RectIn(*control, *window)));
      QVERIFY(control->width() >= control->sizeHint().width());
    }
  }

  // Rows that land outside the range shown change nothing visible; the page
  // says what came in and offers to show it.
  void anImportOutsideTheRangeIsReportedAndShownOnRequest_data() {
    // True takes the offer to move the range to the statement's months. False takes the offer to
    // ignore dates.
    QTest::addColumn<bool>("moveRange");
    QTest::newRow("to the statement's months") << true;
    QTest::newRow("ignoring dates") << false;
  }

  void anImportOutsideTheRangeIsReportedAndShownOnRequest() {
    QFETCH(bool, moveRange);
    ChooseNovemberStatement();
    auto viewer = ShowViewer(true);
    QVERIFY(viewer);
    QVERIFY(!viewer->pnlNotice->isVisible());
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QVERIFY(viewer->pnlNotice->isVisible());
    // The span runs from the earliest to the latest date, whatever order the statement lists them
    // in.
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("2 transactions imported into Cheque, 02 Nov 2010 to 30 Nov 2010. "
                            "The dates shown leave them out."));
    // The listed March rows are unchanged by the import.
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"WOOLWORTHS", "Salary", "Fuel"}));
    QVERIFY(viewer->btnShowImported->isVisible());
    QVERIFY(viewer->btnImportIgnoreDates->isVisible());
    // The keyboard is back in the page (once the window is active again).
    QTRY_COMPARE(QApplication::focusWidget(), viewer->grdMain);

    QTest::mouseClick(moveRange ? viewer->btnShowImported : viewer->btnImportIgnoreDates,
                      Qt::LeftButton);
    if (moveRange) {
      // The range widens to whole months: 02 Nov becomes 01 Nov and 30 Nov stays 30 Nov. The rows
      // are then listed by date.
      QCOMPARE(viewer->dtpFrom->date(), Day("01 Nov 2010"));
      QCOMPARE(viewer->dtpTo->date(), Day("30 Nov 2010"));
      QVERIFY(!viewer->chkIgnoreDates->isChecked());
      QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"INTEREST", "PHARMACY"}));
    } else {
      QVERIFY(viewer->chkIgnoreDates->isChecked());
      QVERIFY(!viewer->dtpFrom->isEnabled());
      // Five rows: the three March rows listed before plus the two imported.
      QCOMPARE(Column(*viewer->grdMain, 1).size(), 5);
    }
    // Once an offer is taken, both offers hide and the notice drops its second sentence.
    QVERIFY(!viewer->btnShowImported->isVisible());
    QVERIFY(!viewer->btnImportIgnoreDates->isVisible());
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("2 transactions imported into Cheque, 02 Nov 2010 to 30 Nov 2010."));
    QTest::mouseClick(viewer->btnCloseNotice, Qt::LeftButton);
    QVERIFY(!viewer->pnlNotice->isVisible());
  }

  void anImportIntoAnotherAccountOffersToSelectIt() {
    // The row's date is inside March, so the notice only offers to show Card, not to ignore dates.
    ChooseStatement({R"("06 Mar 2010","Expense","PHARMACY","","","-20","0")"});
    ImportIntoCard();
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("1 transaction imported into Card, 06 Mar 2010. "
                            "Another account is shown."));
    QVERIFY(viewer->btnShowImported->isVisible());
    QVERIFY(!viewer->btnImportIgnoreDates->isVisible());
    QTest::mouseClick(viewer->btnShowImported, Qt::LeftButton);
    QCOMPARE(viewer->SelectedAccount(), Card_);
    // Selecting Card lists just the imported row.
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"PHARMACY"}));
  }

  void anImportInsideTheRangeIsReportedWithoutOffers() {
    ChooseStatement({R"("06 Mar 2010","Expense","PHARMACY","","","-20","0")"});
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("1 transaction imported into Cheque, 06 Mar 2010."));
    QVERIFY(!viewer->btnShowImported->isVisible());
    QVERIFY(!viewer->btnImportIgnoreDates->isVisible());
    // The same statement again brings nothing new, and says so.
    ChooseStatement({R"("06 Mar 2010","Expense","PHARMACY","","","-20","0")"});
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("No new transactions: the statement's rows were imported before."));
  }

  void theExportProposesANameAndSaysWhereItWrote() {
    QString proposed;
    const QString path = QDir(Context_->Home->path()).filePath("march.csv");
    Context_->Dialogs.ChooseSaveFileNamed =
        [&proposed, path](QWidget*, const QString&, const QStringList&, int, const QString& name) {
          proposed = name;
          return std::optional<TChosenFile>(TChosenFile{path, 1});
        };
    auto viewer = ShowViewer();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    // The proposed name is the account name, the range and the extension of the initially offered
    // CSV filter.
    QCOMPARE(proposed, QStringLiteral("Cheque 01 Mar 2010 to 31 Mar 2010.csv"));
    QVERIFY(QFile::exists(path));
    QVERIFY(viewer->pnlNotice->isVisible());
    // The count is the three listed rows. The path is shown with the platform's separators.
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("3 transactions exported to %1.").arg(QDir::toNativeSeparators(path)));
    // With dates ignored, the name says "all dates" in place of the range.
    viewer->chkIgnoreDates->click();
    viewer->Menus->menuItemExporttoExcelFile->trigger();
    QCOMPARE(proposed, QStringLiteral("Cheque all dates.csv"));
  }

  void aNewAccountBecomesTheSelectedOne() {
    // The account editor hook is replaced so that adding an account needs no dialog. Returning
    // true accepts the edit.
    TAccount::Editor() = [](TAccount& account, void*) {
      account.FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Savings"));
      account.FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Savings Account"));
      return true;
    };
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnAddAccount, Qt::LeftButton);
    QVERIFY(viewer->SelectedAccount() != nullptr);
    QCOMPARE(viewer->SelectedAccount()->FieldAt(TAccount::fAccountName)->AsString(),
             std::string("Savings"));
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({"Cheque", "Card", "Savings"}));
    // The new account is appended as the third row and becomes the current row of the accounts
    // grid.
    QCOMPARE(viewer->grdAccounts->currentIndex().row(), 2);
  }

  // The pale pink of an uncategorised row disappears on the selection's blue.
  void notApplicableIsReadableOnASelectedRow() {
    auto viewer = ShowViewer(true);
    QVERIFY(viewer);
    viewer->grdMain->setFocus();
    // Focus and a current row make the grid paint row 2 in its selection colour.
    viewer->grdMain->setCurrentIndex(viewer->grdMain->model()->index(2, 0));  // Fuel, no category
    const QRect cell = viewer->grdMain->visualRect(
        viewer->grdMain->model()->index(2, TTransactionsGridModel::colCategory));
    const QImage image = viewer->grdMain->viewport()->grab(cell).toImage();
    // Counts pixels that are strongly red with little green or blue. More than 5 of them means the
    // n/a text stands out on the selection.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() > 120 && pixel.green() < 80 && pixel.blue() < 80) ++dark;
      }
    QVERIFY2(dark > 5, "no deep red text in the selected n/a cell");
  }

  void f1AndTheSettingsDialogShowTheGettingStartedPanel() {
    auto viewer = ShowViewer(true);
    QVERIFY(viewer);
    // With the setting off, the form's show timer leaves the getting-started panel hidden.
    Global().SetShowHelp(false);
    viewer->TimerFormShowTimer();
    QVERIFY(!viewer->pnlAccountHelp->isVisible());
    viewer->grdMain->setFocus();
    QTest::keyClick(viewer->grdMain, Qt::Key_F1);
    QVERIFY(viewer->pnlAccountHelp->isVisible());
    QTest::mouseClick(viewer->pnlAccountHelp->btnCloseHelp, Qt::LeftButton);
    QVERIFY(!viewer->pnlAccountHelp->isVisible());
    // Closing the panel from its button leaves the global setting off.
    QVERIFY(!Global().ShowHelp());

    // The settings dialog of the window the page lives in.
    QWidget host;
    // The host owns the page through its parent, so both go when the host leaves scope.
    auto* page = new TfrmTransactionViewer(Global(), Context_->Dialogs, &host);
    host.resize(1000, 600);
    host.show();
    // Zero-delay timers queued before the modal call fire inside the settings dialog's own event
    // loop. A failed QCOMPARE here returns only from the lambda.
    QTimer::singleShot(0, [] {
      auto* settings = qobject_cast<TfrmSettings*>(QApplication::activeModalWidget());
      if (settings == nullptr) return;
      QSignalSpy asked(settings, &TfrmSettings::showHelpRequested);
      QTest::mouseClick(settings->btnShowHelp, Qt::LeftButton);
      QCOMPARE(asked.count(), 1);
      QVERIFY(!settings->btnShowHelp->isEnabled());
      settings->accept();
    });
    // Rejects any modal dialog still active when this timer fires, so ShowSettings cannot block
    // the test.
    QTimer::singleShot(0, [] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    TfrmSettings::ShowSettings(Global(), &host);
    // The button in the settings dialog turned the global setting on and showed the panel on the
    // page hosted in that window.
    QVERIFY(Global().ShowHelp());
    QVERIFY(page->pnlAccountHelp->isVisible());
  }
};

TF_GUI_TEST_MAIN(TransactionPageGuidanceTest)
#include "TransactionPageGuidanceTest.moc"
