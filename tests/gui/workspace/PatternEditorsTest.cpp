// "Auto Recognition Patterns" and "Auto Recognise" driven through their
// widgets: the filtered three-column list, adding, changing and deleting
// with the question and its modifier rule, the selection after a delete,
// saving, the category list on closing; loading and storing one pattern and
// running the patterns again.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "WorkspaceGuiSupport.h"
#include "gui/workspace/FrmImportSettingsEdit.h"
#include "gui/workspace/FrmImportSettingsListEdit.h"
#include "gui/workspace/PatternsGridModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// Moves the current index to the row's first cell. The grid selects whole rows, as the first test
// checks, so this row becomes the selection the dialog reads as the selected pattern.
void SelectRow(QTableView& grid, int row) {
  grid.setCurrentIndex(grid.model()->index(row, 0));
}

// Builds the exact confirmation text, including its \r\n and \t breaks, so the comparison is
// character for character. The argument is the pattern text followed by its match type in
// parentheses, for example "SALARY(Starts With)".
QString Question(const char* pattern) {
  return QStringLiteral(
             "Delete pattern(%1)?\r\n\t\r\n"
             "\ttip: If you hold in ctrl or alt or shift and press the \r\n"
             "\tdelete button this message will not display and the item\r\n"
             "\twill be automatically deleted")
      .arg(QLatin1String(pattern));
}

}  // namespace

class PatternEditorsTest : public QObject {
  Q_OBJECT

 private:
  // Owns the workspace for one test; cleanup resets it so that no account, pattern or scripted
  // answer carries over to the next test.
  std::unique_ptr<TWorkspaceContext> Context_;
  // Points at the "Cheque" account (id "{A}") created in init, so tests can add transactions to it
  // directly.
  TAccount* Cheque_ = nullptr;
  // The account list's pattern table. RowCount includes deleted patterns, and PatternAt indexes
  // that full table, not the filtered grid.
  TImportSettings* Patterns_ = nullptr;
  std::vector<TImportSettings*> Edited_;  // patterns the single-pattern editor was opened for
  // Decides what the editor hook installed in init returns: true confirms the edit and writes
  // "typed", false makes every add or change count as cancelled.
  bool ConfirmEdit_ = true;

  // Opens the list editor over the pattern table with the context's dialogs, so its questions land
  // in Context_->Script. It is shown without exec so the test can drive its widgets, and the
  // returned pointer closes it when the test ends.
  std::unique_ptr<TfrmImportSettingsListEdit> ShowList() {
    auto dialog =
        std::make_unique<TfrmImportSettingsListEdit>(Global(), *Patterns_, Context_->Dialogs);
    dialog->show();
    return dialog;
  }

  // Opens the single-pattern editor on one pattern, shown modeless so its widgets can be set and
  // read directly.
  std::unique_ptr<TfrmImportSettingsEdit> ShowPattern(TImportSettings& pattern) {
    auto dialog = std::make_unique<TfrmImportSettingsEdit>(Global(), pattern);
    dialog->show();
    return dialog;
  }

 private slots:
  // Each test gets a fresh workspace with three accounts, one of them deleted, and five patterns,
  // one of them deleted. The live patterns in table order are woolworths, SALARY, Spar and
  // pharmacy. Because the deleted "gone" sits at table index 2, grid row 2 (Spar) is table index
  // 3, while grid rows 0 and 1 match their table indices.
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    Cheque_ = AddAccount("Cheque", "{A}");
    AddAccount("Closed", "{C}")->Deleted = true;
    AddAccount("Card", "{B}");
    Patterns_ = Global().Accounts.PatternTable();
    AddPattern("woolworths", mtContains, "Food - groceries");
    AddPattern("SALARY", mtStartsWith, "Income - paycheck", "{A}", ttIncome);
    AddPattern("gone", mtContains, "Food - groceries")->Deleted = true;
    AddPattern("Spar", mtExactMatch, "Food - Groceries", "{NOT THERE}");
    AddPattern("pharmacy", mtEndsWith, "Personal - medical", "{B}");
    // Builds the category list from the patterns now in the table. The editor's main and sub
    // combos ("Income", "Personal" and so on) rely on it, and the closing test relies on "Travel -
    // flights" being absent from it.
    Global().Accounts.RebuildCategoryList();
    Edited_.clear();
    ConfirmEdit_ = true;
    // Replaces the single-pattern editor that the list's add and change paths open. The hook
    // records which pattern was opened and, when confirming, sets its match value to "typed" so
    // the grid's refresh can be seen.
    TImportSettings::Editor() = [this](TImportSettings& pattern, void*) {
      Edited_.push_back(&pattern);
      if (ConfirmEdit_)
        pattern.FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String("typed"));
      return ConfirmEdit_;
    };
  }
  // Destroys the context after each test.
  void cleanup() { Context_.reset(); }

  // --- the list editor

  void theListShowsLivePatternsInThreeColumns() {
    // Waits for activation so that the focus check below sees the focus the dialog gave itself.
    auto dialog = ShowList();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Auto Recognition Patterns"));
    QCOMPARE(dialog->size(), QSize(620, 411));
    QCOMPARE(QApplication::focusWidget(), dialog->edtTransactionsFilter);
    QCOMPARE(dialog->edtTransactionsFilter->placeholderText(), QStringLiteral("filter patterns"));
    QCOMPARE(dialog->edtTransactionsFilter->palette().color(QPalette::PlaceholderText),
             QColor(0x80, 0x80, 0x80));
    const QTableView& grid = *dialog->grdMain;
    QCOMPARE(grid.model()->columnCount(), 3);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pattern"));
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Recognition Type / Account"));
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Category"));
    QCOMPARE(grid.horizontalHeader()->height(), 25);
    QCOMPARE(grid.rowHeight(0), 20);
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    // The deleted "gone" pattern is left out and the rest keep table order.
    QCOMPARE(Column(grid, 0), QStringList({"woolworths", "SALARY", "Spar", "pharmacy"}));
    // The second column joins the match type with the account name. A pattern with no account, or
    // with an id that names no account (Spar's "{NOT THERE}"), shows the "all" wording.
    QCOMPARE(Column(grid, 1), QStringList({"Contains / all acounts", "Starts With / Cheque",
                                           "Exact Match / all acounts", "Ends With / Card"}));
    QCOMPARE(Column(grid, 2), QStringList({"Food - groceries", "Income - paycheck",
                                           "Food - Groceries", "Personal - medical"}));
    // Each column a third of the grid's client width.
    const int third = grid.viewport()->width() / 3;
    // A lower bound on the width, so the equal-thirds check cannot pass on a grid that was never
    // laid out.
    QVERIFY(third > 150);
    for (int column = 0; column < 3; ++column) QCOMPARE(grid.columnWidth(column), third);
    QCOMPARE(dialog->btnAdd->toolTip(),
             QStringLiteral("Create a New Recognition Pattern (Shortcut key Insert)"));
    QCOMPARE(dialog->btnDelete->toolTip(),
             QStringLiteral("Delete Selected Pattern (Shortcut key Delete)"));
    QCOMPARE(dialog->btnCancel->text(), QStringLiteral("Close"));
    QStringList menu;
    for (const QAction* action : dialog->PopupMenu->actions()) menu << action->text();
    QCOMPARE(menu, QStringList(
                       {"Open/Change (double click)", "Add (Insert Key)", "Delete (Delete Key)"}));
    // The Open/Change entry is the menu's default, so it is the action that stands for a double
    // click.
    QCOMPARE(dialog->PopupMenu->defaultAction(), dialog->PopupMenu->actions().first());
  }

  // Both columns are searched, case-insensitively and with surrounding blanks ignored. "groc" hits
  // both grocery categories whatever their case. Typing the placeholder's own words lists
  // everything. When nothing matches, one empty string is expected because the grid keeps a single
  // blank row.
  void theFilterMatchesPatternOrCategory_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("category, any case") << "groc" << QStringList({"woolworths", "Spar"});
    QTest::newRow("pattern, blanks around") << "  salary " << QStringList({"SALARY"});
    QTest::newRow("placeholder text")
        << "filter patterns" << QStringList({"woolworths", "SALARY", "Spar", "pharmacy"});
    QTest::newRow("nothing matches") << "zzz" << QStringList({""});
  }

  void theFilterMatchesPatternOrCategory() {
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    auto dialog = ShowList();
    // Types one character at a time, so filtering runs on every text change, not only on the final
    // text.
    QTest::keyClicks(dialog->edtTransactionsFilter, typed);
    QCOMPARE(Column(*dialog->grdMain, 0), listed);
    // After clearing, PatternCount still reports the four live patterns, showing that filtering
    // hid rows without touching the table.
    dialog->edtTransactionsFilter->clear();
    QCOMPARE(dialog->Model().PatternCount(), 4);
  }

  void withoutPatternsTheGridShowsOneEmptyRowAndDeleteDoesNothing() {
    // Marks every pattern deleted before the dialog opens, so the grid has nothing live to show.
    for (int i = 0; i < Patterns_->RowCount(); ++i) Patterns_->PatternAt(i)->Deleted = true;
    auto dialog = ShowList();
    // An empty list still shows one blank row, and that row maps to no pattern.
    QCOMPARE(dialog->grdMain->model()->rowCount(), 1);
    QCOMPARE(dialog->SelectedPattern(), nullptr);
    // Both the Delete key and the Delete button on the blank row must neither ask nor save.
    SelectRow(*dialog->grdMain, 0);
    QTest::keyClick(dialog->grdMain, Qt::Key_Delete);
    QTest::mouseClick(dialog->btnDelete, Qt::LeftButton);
    QVERIFY(Context_->Script->Asked.empty());
    QVERIFY(!Context_->Saved());
  }

  void addingOpensTheEditorAndSavesWhenConfirmed_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << "button";
    QTest::newRow("Insert key") << "insert";
    QTest::newRow("menu") << "menu";
  }

  // Every route to Add must open the editor exactly once and save on confirmation.
  void addingOpensTheEditorAndSavesWhenConfirmed() {
    QFETCH(QString, how);
    auto dialog = ShowList();
    if (how == QLatin1String("button")) QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
    if (how == QLatin1String("insert")) QTest::keyClick(dialog->grdMain, Qt::Key_Insert);
    // Action 1 of the popup menu is "Add (Insert Key)".
    if (how == QLatin1String("menu")) dialog->PopupMenu->actions().at(1)->trigger();
    QCOMPARE(Edited_.size(), std::size_t(1));
    // Five patterns plus the new one make six. The new pattern is appended at table index 5, and
    // it is the one handed to the editor.
    QCOMPARE(Patterns_->RowCount(), 6);
    QCOMPARE(Edited_.front(), Patterns_->PatternAt(5));
    QCOMPARE(Column(*dialog->grdMain, 0).last(), QStringLiteral("typed"));
    QVERIFY(Context_->Saved());
  }

  void aCancelledAddLeavesAHiddenPatternAndDoesNotSave() {
    // The editor hook now returns false, so the add counts as cancelled.
    ConfirmEdit_ = false;
    auto dialog = ShowList();
    QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
    // The new row stays in the table, marked deleted. That is why RowCount is 6 while the live
    // PatternCount stays 4, and why nothing is saved.
    QCOMPARE(Patterns_->RowCount(), 6);
    QVERIFY(Patterns_->PatternAt(5)->Deleted);
    QCOMPARE(dialog->Model().PatternCount(), 4);
    QVERIFY(!Context_->Saved());
  }

  void changingOpensTheSelectedPattern_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("menu") << "menu";
    QTest::newRow("Return key") << "return";
  }

  // Grid row 2 is Spar, so the pattern opened must be table index 3, one past the hidden "gone".
  void changingOpensTheSelectedPattern() {
    QFETCH(QString, how);
    auto dialog = ShowList();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    SelectRow(*dialog->grdMain, 2);
    if (how == QLatin1String("double click")) {
      // Double-clicks the centre of the second column's cell to show that any cell of the row
      // opens the pattern.
      const QRect cell = dialog->grdMain->visualRect(dialog->grdMain->model()->index(2, 1));
      DoubleClick(*dialog->grdMain->viewport(), cell.center());
    }
    // Action 0 of the popup menu is "Open/Change (double click)".
    if (how == QLatin1String("menu")) dialog->PopupMenu->actions().at(0)->trigger();
    if (how == QLatin1String("return")) QTest::keyClick(dialog->grdMain, Qt::Key_Return);
    QCOMPARE(Edited_, std::vector<TImportSettings*>{Patterns_->PatternAt(3)});
    // The grid row refreshes to show the match value the hook wrote.
    QCOMPARE(dialog->grdMain->model()->index(2, 0).data().toString(), QStringLiteral("typed"));
    QVERIFY(dialog->isVisible());
    QVERIFY(!Context_->Saved());  // the caller saves after the list editor closes
  }

  // With the key or the button, holding Shift, Ctrl or Alt skips the question. The menu row passes
  // no modifiers, so it always asks.
  void deletingAsksUnlessAModifierIsHeld_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Delete key") << "key" << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Delete") << "key" << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Delete") << "key" << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Delete") << "key" << int(Qt::AltModifier) << false;
    QTest::newRow("button") << "button" << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+button") << "button" << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+button") << "button" << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+button") << "button" << int(Qt::AltModifier) << false;
    QTest::newRow("menu") << "menu" << int(Qt::NoModifier) << true;
  }

  void deletingAsksUnlessAModifierIsHeld() {
    QFETCH(QString, how);
    QFETCH(int, modifiers);
    QFETCH(bool, asks);
    auto dialog = ShowList();
    // Grid row 1 is SALARY, which is also table index 1 since it comes before the hidden row.
    SelectRow(*dialog->grdMain, 1);
    const auto held = Qt::KeyboardModifiers(modifiers);
    if (how == QLatin1String("key")) QTest::keyClick(dialog->grdMain, Qt::Key_Delete, held);
    if (how == QLatin1String("button")) QTest::mouseClick(dialog->btnDelete, Qt::LeftButton, held);
    if (how == QLatin1String("menu")) dialog->PopupMenu->actions().at(2)->trigger();
    // The script records each question it answered; exactly one is expected when asking applies,
    // none otherwise.
    QCOMPARE(Context_->Script->Asked.size(), std::size_t(asks ? 1 : 0));
    if (asks) QCOMPARE(Context_->Script->Asked.front(), Question("SALARY(Starts With)"));
    // Deleting marks the pattern deleted rather than removing it from the table; the grid drops it
    // and the change is saved.
    QVERIFY(Patterns_->PatternAt(1)->Deleted);
    QCOMPARE(Column(*dialog->grdMain, 0), QStringList({"woolworths", "Spar", "pharmacy"}));
    QVERIFY(Context_->Saved());
  }

  void answeringNoKeepsThePattern() {
    auto dialog = ShowList();
    SelectRow(*dialog->grdMain, 0);
    // Scripts a "no" answer for the confirmation.
    Context_->Script->ConfirmAnswers = {false};
    // With no modifier held the question is asked; the "no" answer leaves the table unchanged and
    // unsaved.
    QTest::keyClick(dialog->grdMain, Qt::Key_Delete);
    QVERIFY(!Patterns_->PatternAt(0)->Deleted);
    QCOMPARE(dialog->Model().PatternCount(), 4);
    QVERIFY(!Context_->Saved());
  }

  // Deleting the middle row 1 keeps row 1 selected, which is now Spar. Deleting the last row 3
  // selects the new last row 2. With the filter leaving only SALARY, deleting it leaves no
  // selection.
  void theSelectionAfterADelete_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::newRow("middle: the same place") << "" << 1 << 1;
    QTest::newRow("last: the new last") << "" << 3 << 2;
    QTest::newRow("only one listed: none") << "salary" << 0 << -1;
  }

  void theSelectionAfterADelete() {
    QFETCH(QString, filter);
    QFETCH(int, deleted);
    QFETCH(int, selected);
    auto dialog = ShowList();
    // The filter is set before the selection, so the row numbers refer to the filtered grid.
    dialog->edtTransactionsFilter->setText(filter);
    SelectRow(*dialog->grdMain, deleted);
    // Shift skips the question, so the delete completes without scripted answers.
    QTest::keyClick(dialog->grdMain, Qt::Key_Delete, Qt::ShiftModifier);
    const QModelIndexList rows = dialog->grdMain->selectionModel()->selectedRows();
    // With no expected row, neither the view's selection nor the dialog's SelectedPattern may name
    // a pattern. Otherwise the current index and the single selected row must agree.
    if (selected < 0) {
      QVERIFY(rows.isEmpty());
      QCOMPARE(dialog->SelectedPattern(), nullptr);
    } else {
      QCOMPARE(dialog->grdMain->currentIndex().row(), selected);
      QCOMPARE(rows.size(), 1);
      QCOMPARE(rows.front().row(), selected);
    }
  }

  void closingTakesPatternCategoriesIntoTheList_data() { AddEscapeRows("Close"); }

  void closingTakesPatternCategoriesIntoTheList() {
    QFETCH(bool, escape);
    auto dialog = ShowList();
    // Changes a pattern's category while the dialog is open, giving it a name absent from the
    // global category list.
    Patterns_->PatternAt(0)
        ->FieldAt(TImportSettings::fCategoryName)
        ->SetValue(TVariant::String("Travel - flights"));
    // Confirms the name is absent first, so the check after closing proves that closing added it.
    QCOMPARE(Global().Categories.IndexOf("Travel - flights"), -1);
    // Leaves by Escape or by the Close button, depending on the data row.
    LeaveDialog(escape, *dialog->grdMain, *dialog->btnCancel);
    QVERIFY(!dialog->isVisible());
    QVERIFY(Global().Categories.IndexOf("Travel - flights") >= 0);
  }

  // --- the single-pattern editor

  void theEditorLoadsThePattern() {
    // Loads SALARY: account "{A}", Starts With, category "Income - paycheck", income type.
    auto dialog = ShowPattern(*Patterns_->PatternAt(1));
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Auto Recognise"));
    QCOMPARE(dialog->size(), QSize(598, 254));
    QCOMPARE(dialog->lblAccount->text(), QStringLiteral("Only for :"));
    QCOMPARE(dialog->lblMatchValue->text(), QStringLiteral("Look for :"));
    QVERIFY(dialog->lblMatchValue->font().bold());
    QCOMPARE(dialog->lblMatchType->text(), QStringLiteral("Recognition Type :"));
    QVERIFY(dialog->lblMatchType->font().bold());
    QCOMPARE(dialog->lblCategory->text(), QStringLiteral("Category to assign if matched  :"));
    QCOMPARE(
        dialog->edMatchValue->toolTip(),
        QStringLiteral("Don't worry about the case or spaces and the end it will be ignored when "
                       "match is being done"));
    // The first item is "all", followed by live accounts with their type; the deleted "Closed" is
    // not offered.
    QCOMPARE(Items(*dialog->cbxAccount),
             QStringList({"all", "Cheque ( Current Account )", "Card ( Current Account )"}));
    QCOMPARE(dialog->cbxAccount->currentText(), QStringLiteral("Cheque ( Current Account )"));
    QCOMPARE(dialog->edMatchValue->text(), QStringLiteral("SALARY"));
    QCOMPARE(Items(*dialog->edMatchType),
             QStringList({"Contains", "Starts With", "Ends With", "Exact Match"}));
    QVERIFY(!dialog->edMatchType->isEditable());
    QCOMPARE(dialog->edMatchType->currentText(), QStringLiteral("Starts With"));
    // The stored "Income - paycheck" is split into its main and sub parts across the two combos.
    QCOMPARE(dialog->edCategoryName->currentText(), QStringLiteral("Income"));
    QCOMPARE(dialog->cbxSubCategory->currentText(), QStringLiteral("paycheck"));
    QCOMPARE(dialog->edCategoryName->maxVisibleItems(), 20);
    QCOMPARE(dialog->rgpTransType->title(), QStringLiteral("Transaction Type"));
    QStringList types;
    for (QAbstractButton* button : dialog->TransTypes->buttons()) types << button->text();
    QCOMPARE(types, QStringList({"Income", "Expenses", "Transfers", "Deposit from Transfer"}));
    // Button id 0 is checked for this income pattern; the store test shows id 2 storing a
    // transfer.
    QCOMPARE(dialog->TransTypes->checkedId(), 0);
    QVERIFY(dialog->btnOk->isEnabled());
  }

  void aPatternWithoutALiveAccountOpensOnAll_data() {
    QTest::addColumn<QString>("accountId");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("no such account") << "{NOT THERE}";
    QTest::newRow("deleted account") << "{C}";
  }

  // Any account id that does not name a live account must open on "all" at index 0. That covers
  // empty, "0", an unknown id and the deleted account "{C}".
  void aPatternWithoutALiveAccountOpensOnAll() {
    QFETCH(QString, accountId);
    TImportSettings* pattern = Patterns_->PatternAt(0);
    pattern->FieldAt(TImportSettings::fAccountID)
        ->SetValue(TVariant::String(accountId.toStdString()));
    auto dialog = ShowPattern(*pattern);
    QCOMPARE(dialog->cbxAccount->currentIndex(), 0);
    QCOMPARE(dialog->cbxAccount->currentText(), QStringLiteral("all"));
  }

  void okNeedsSomethingToLookFor_data() {
    QTest::addColumn<QString>("match");
    QTest::addColumn<bool>("valid");
    QTest::newRow("text") << "spar" << true;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("empty") << "" << false;
  }

  // OK depends only on the match text: blanks alone count as nothing to look for.
  void okNeedsSomethingToLookFor() {
    QFETCH(QString, match);
    QFETCH(bool, valid);
    auto dialog = ShowPattern(*Patterns_->PatternAt(0));
    dialog->edMatchValue->setText(match);
    QCOMPARE(dialog->btnOk->isEnabled(), valid);
    // The category may stay empty.
    dialog->edCategoryName->setEditText({});
    dialog->cbxSubCategory->setEditText({});
    QCOMPARE(dialog->btnOk->isEnabled(), valid);
  }

  void aNewPatternStartsWithOkDisabled() {
    // A pattern taken fresh from the table starts with an empty match and no account, so OK starts
    // disabled and the account combo shows "all".
    TImportSettings* pattern = Patterns_->NewPattern();
    auto dialog = ShowPattern(*pattern);
    QCOMPARE(dialog->edMatchValue->text(), QString());
    QCOMPARE(dialog->cbxAccount->currentText(), QStringLiteral("all"));
    QVERIFY(!dialog->btnOk->isEnabled());
  }

  // Choosing a main category fills the sub combo with its subs and selects the first one;
  // "medical" comes from the pharmacy pattern's category.
  void choosingAMainOffersItsSubs() {
    auto dialog = ShowPattern(*Patterns_->PatternAt(0));
    dialog->edCategoryName->setCurrentIndex(
        dialog->edCategoryName->findText(QStringLiteral("Personal")));
    QVERIFY(dialog->cbxSubCategory->count() > 0);
    QCOMPARE(dialog->cbxSubCategory->currentText(), dialog->cbxSubCategory->itemText(0));
    QVERIFY(Items(*dialog->cbxSubCategory).contains(QStringLiteral("medical")));
    // Typing a main category that has no subs empties the sub combo.
    dialog->edCategoryName->setEditText(QStringLiteral("Hobbies"));
    QCOMPARE(dialog->cbxSubCategory->count(), 0);
  }

  void okStoresThePatternAndRecognisesAgain() {
    // An uncategorised Cheque transaction that the edited pattern should catch once the patterns
    // run again.
    TTransactions* salary = AddTransaction(*Cheque_, "05 Jan 2008", "PICK N PAY 123", -50);
    TImportSettings* pattern = Patterns_->PatternAt(0);
    auto dialog = ShowPattern(*pattern);
    // Account index 1 is Cheque, which is stored as its id "{A}".
    dialog->cbxAccount->setCurrentIndex(1);
    dialog->edMatchValue->setText(QStringLiteral("pick n pay "));
    // Match type index 1 is "Starts With" in the combo's order.
    dialog->edMatchType->setCurrentIndex(1);
    dialog->edCategoryName->setEditText(QStringLiteral("Food"));
    dialog->cbxSubCategory->setEditText(QStringLiteral("takeaways"));
    dialog->TransTypes->button(2)->click();
    // Return in the match field accepts the dialog.
    QTest::keyClick(dialog->edMatchValue, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Text(*pattern, TImportSettings::fAccountID), std::string("{A}"));
    // The trailing blank is stored as typed.
    QCOMPARE(Text(*pattern, TImportSettings::fMatchValue), std::string("pick n pay "));
    QCOMPARE(pattern->GetMatchType(), int(mtStartsWith));
    // The main and sub categories are joined with " - ".
    QCOMPARE(Text(*pattern, TImportSettings::fCategoryName), std::string("Food - takeaways"));
    QCOMPARE(pattern->GetTransactionType(), int(ttTransfer));
    // Every account's transactions went through the patterns again.
    QCOMPARE(Text(*salary, TTransactions::fCategory), std::string("Food - takeaways"));
  }

  void allAccountsAndBlankCategoriesStoreEmptyTexts() {
    TImportSettings* pattern = Patterns_->PatternAt(1);
    auto dialog = ShowPattern(*pattern);
    // Index 0 ("all") stores an empty account id.
    dialog->cbxAccount->setCurrentIndex(0);
    dialog->edCategoryName->setEditText({});
    dialog->cbxSubCategory->setEditText({});
    QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    QCOMPARE(Text(*pattern, TImportSettings::fAccountID), std::string());
    // Blank main and sub categories store an empty text, not a lone separator.
    QCOMPARE(Text(*pattern, TImportSettings::fCategoryName), std::string());
  }

  void cancelAndEscapeStoreNothing_data() { AddEscapeRows("Cancel"); }

  void cancelAndEscapeStoreNothing() {
    QFETCH(bool, escape);
    // A Cheque transaction that the abandoned edit ("spar", Contains) would have categorised.
    TTransactions* row = AddTransaction(*Cheque_, "05 Jan 2008", "SPAR", -50);
    TImportSettings* pattern = Patterns_->PatternAt(1);
    auto dialog = ShowPattern(*pattern);
    dialog->edMatchValue->setText(QStringLiteral("spar"));
    dialog->edMatchType->setCurrentIndex(0);
    // Leaves by Escape or by the Cancel button, depending on the data row.
    LeaveDialog(escape, *dialog->edMatchValue, *dialog->btnCancel);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(Text(*pattern, TImportSettings::fMatchValue), std::string("SALARY"));
    QCOMPARE(pattern->GetMatchType(), int(mtStartsWith));
    // The transaction stays uncategorised, which shows that no recognition pass ran after the
    // cancel.
    QCOMPARE(Text(*row, TTransactions::fCategory), std::string());
  }
};

TF_GUI_TEST_MAIN(PatternEditorsTest)
#include "PatternEditorsTest.moc"
