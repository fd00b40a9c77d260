// The commands of the transactions page driven through its widgets: the
// buttons, both popup menus, the keys and the drag onto another account;
// what each does to the model and whether it wrote the data file.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "TransactionPageSupport.h"
#include "base/Formats.h"
#include "gui/app/Application.h"
#include "gui/app/DateConversion.h"
#include "gui/workspace/ActivityStrip.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/TransactionDrag.h"
#include "gui/workspace/TransactionMenus.h"
#include "gui/workspace/TransactionsGridModel.h"

using namespace tf;
using namespace tf::test;

namespace {

// Flattens a menu into its captions in order, with "-" for each separator, so a whole menu's
// layout can be compared as one string list; every action the menu holds is listed, including any
// hidden one.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions())
    captions << (action->isSeparator() ? "-" : action->text());
  return captions;
}

double Amount(const TTransactions& row) {
  return row.FieldAt(TTransactions::fAmount)->AsCurrency().ToDouble();
}

// The live transactions of an account, as descriptions in stored order.
QStringList LiveDescriptions(const TAccount& account) {
  QStringList texts;
  const TTransactions* table = account.TransactionsTable();
  // Rows marked Deleted stay in the table, so this skip is what makes a delete, a cancelled add or
  // a removed duplicate show up as a shorter list.
  for (int i = 0; i < table->RowCount(); ++i)
    if (!table->TransactionAt(i)->Deleted)
      texts << QString::fromStdString(Text(*table->TransactionAt(i), TTransactions::fDescription));
  return texts;
}

// Matches on the action's data rather than its text, because the shown text of a name with '&' is
// doubled ("Bed && Bath") while the data keeps the name as written. Returns the first match, or
// nullptr when no action carries that data.
QAction* ActionWithData(const QMenu& menu, const QString& data) {
  for (QAction* action : menu.actions())
    if (action->data().toString() == data) return action;
  return nullptr;
}

// Presses the left button in the viewport and moves it, as a hand would.
void PressAndMove(QWidget& viewport, QPoint from, QPoint by) {
  QTest::mousePress(&viewport, Qt::LeftButton, {}, from);
  // The move is built by hand so that it carries the left button in its held-buttons state, which
  // makes the viewport see a move with the button still down. No release is sent here; callers
  // release the button themselves when they need to.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + by), viewport.mapToGlobal(QPointF(from + by)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&viewport, &move);
}

}  // namespace

// Each slot runs against fresh data that init builds. The base class provides Context_, the
// Cheque_ and Card_ accounts, ShowViewer and Saved. From the checks below, Cheque opens at 1000
// and lists WOOLWORTHS -84.99, Salary 850, Fuel -115.49 and the -500 transfer, while Card has no
// live rows and a balance of -50.
class TransactionCommandsTest : public QObject, TTransactionPageFixture {
  Q_OBJECT

 private:
  // The page's data and a transfer, {T4}, after the other rows.
  void AddData() {
    AddPageData();
    // Dated 05 Mar 2010, the transfer lists as row 3 after the three page rows. The tests use it
    // as the only transfer, for the "Copy as Transfer Deposit" command and for the drag that turns
    // it into a +500 deposit.
    AddTransaction(*Cheque_, "05 Mar 2010", "To savings", -500, "", ttTransfer, "{T4}");
  }

  // The data file read back into a root of its own.
  std::unique_ptr<TAccount> Reloaded() const {
    // The data file is loaded into a separate root, so the checks see what was actually written to
    // disk rather than the page's in-memory model.
    auto root = std::make_unique<TAccount>(nullptr, TBoneKind::List);
    root->LoadFromFile(Context_->DataFile().toStdString(), true);
    return root;
  }

  // The current index is set first and the selection second, so ClearAndSelect leaves exactly the
  // rows top..bottom selected, across columns 0 to 4, with top as the current row.
  static void SelectRows(TfrmTransactionViewer& viewer, int top, int bottom) {
    QAbstractItemModel* model = viewer.grdMain->model();
    viewer.grdMain->setCurrentIndex(model->index(top, 0));
    viewer.grdMain->selectionModel()->select(
        QItemSelection(model->index(top, 0), model->index(bottom, 4)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  static int CurrentRow(const TfrmTransactionViewer& viewer) {
    return viewer.grdMain->currentIndex().row();
  }

  // The popup is requested by emitting the grid's signal rather than by a right click. Once it is
  // confirmed visible it is hidden again, so the test goes on with the enabled states and the
  // "Assign to..." submenu that the popup left behind.
  static void Popup(TfrmTransactionViewer& viewer) {
    emit viewer.grdMain->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(viewer.Menus->PopupMenuTransactions->isVisible());
    viewer.Menus->PopupMenuTransactions->hide();
  }

  // A drag entering the widget at a point, moving there and dropping: what was accepted.
  struct TDragAnswers {
    bool Entered = false, Moved = false, Dropped = false;
  };
  // Qt creates events already accepted, so each one is ignored before it is sent. Its isAccepted()
  // then reports only what the target decided. Enter, move and drop all use the same point and
  // data, as a real drag would.
  static TDragAnswers DragOnto(QWidget& target, QPoint point, const QMimeData* data) {
    TDragAnswers answers;
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, {});
    enter.ignore();
    QApplication::sendEvent(&target, &enter);
    answers.Entered = enter.isAccepted();
    QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, {});
    move.ignore();
    QApplication::sendEvent(&target, &move);
    answers.Moved = move.isAccepted();
    QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::LeftButton, {});
    drop.ignore();
    QApplication::sendEvent(&target, &drop);
    answers.Dropped = drop.isAccepted();
    return answers;
  }

  static QPoint AccountPoint(const TfrmTransactionViewer& viewer, int row) {
    // visualRect is in viewport coordinates, so this point is meant for events sent to
    // grdAccounts' viewport, as DragOnto does.
    return viewer.grdAccounts->visualRect(viewer.grdAccounts->model()->index(row, 0)).center();
  }

  // The transaction editor confirms, writing what the test gives; the dates it opened with.
  std::vector<std::string> EditedDates_;
  // Installs an editor that always confirms. Each time it opens it records the row's date. It
  // writes the description only when one is given and the amount only when it is non-zero, so ("",
  // 0) confirms the row unchanged. The returned list is the member that init clears.
  std::vector<std::string>* ConfirmingEditor(const std::string& description, double amount) {
    TTransactions::Editor() = [this, description, amount](TTransactions& row, void*) {
      EditedDates_.push_back(Text(row, TTransactions::fDate));
      if (!description.empty())
        row.FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(description));
      if (amount != 0)
        row.FieldAt(TTransactions::fAmount)
            ->SetValue(TVariant::Currency(TCurrency::FromDouble(amount)));
      return true;
    };
    return &EditedDates_;
  }

 private slots:
  void init() {
    // Each slot gets a new context, so the scripted answers, the questions asked and Saved() all
    // start empty, and the data is built anew.
    EditedDates_.clear();
    Context_ = std::make_unique<TWorkspaceContext>();
    AddData();
  }
  void cleanup() {
    // Clears any error handler a slot installed, such as the one in
    // aFailingRecognitionStillRestoresTheButton, so it does not outlive the slot's captured
    // locals.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Context_.reset();
  }

  // Every button must be enabled and carry its tooltip word for word; btnRemoveDuups carries an
  // empty one.
  void everyButtonIsOfferedWithItsHint() {
    auto viewer = ShowViewer();
    const std::pair<QPushButton*, const char*> buttons[] = {
        {viewer->btnAddAccount, "Create new an Account"},
        {viewer->btnDeleteAccount, "Delete Selected Account"},
        {viewer->btnTranAdd, "Create new a Transaction for selected Account (Shortcut key Insert)"},
        {viewer->btnTransDelete, "Delete Selected Transaction (Shortcut key Delete)"},
        {viewer->btnRemoveDuups, ""},
        {viewer->btnRecogniseTransactions,
         "Recognise Transactions based on patterns you have has supplied (Alt + R)"},
        {viewer->btnRecogniseManagement, "Recognition Patterns"},
    };
    for (const auto& [button, hint] : buttons) {
      QVERIFY2(button->isEnabled(), qPrintable(button->text()));
      QCOMPARE(button->toolTip(), QString::fromUtf8(hint));
    }
    QCOMPARE(viewer->btnTranAdd->text(), QStringLiteral("Add"));
    QCOMPARE(viewer->btnTransDelete->text(), QStringLiteral("Delete"));
    QCOMPARE(viewer->btnRemoveDuups->text(), QStringLiteral("Remove Duplicates"));
    QCOMPARE(viewer->btnRecogniseTransactions->text(), QStringLiteral("&Recognise Transactions"));
    // The management button's caption is the single ellipsis character, compared as a UTF-8
    // literal.
    QCOMPARE(viewer->btnRecogniseManagement->text(), QStringLiteral("…"));
    QCOMPARE(viewer->btnImport->toolTip(),
             QStringLiteral("Import Transactions from statements of the bank (Alt + I)"));
  }

  void theMenusHoldTheirItemsInOrderAndVerbatim() {
    auto viewer = ShowViewer();
    const TTransactionMenus& menus = *viewer->Menus;
    QCOMPARE(Captions(*menus.PopupMenuAccounts),
             QStringList(
                 {"Open/Change (double click)", "Add (Insert Key)", "Delete (Delete Key)", "-"}));
    // Double-clicking an account fires the default action, so it must be the open command.
    QCOMPARE(menus.PopupMenuAccounts->defaultAction(), menus.meuitemOpenAccount);
    // Separators appear as "-", so these fifteen entries fix both the order of the commands and
    // the places where groups break.
    QCOMPARE(Captions(*menus.PopupMenuTransactions),
             QStringList({"Open/Change (double click)", "Add (Insert Key)", "Delete (Delete Key)",
                          "-", "Copy", "Paste", "Copy as \"Transfer Deposit\"", "-", "Assign to...",
                          "Lock/Unlock Auto Recognition", "-", "Duplicate to...", "-",
                          "Export to...", "Print..."}));
    QCOMPARE(menus.PopupMenuTransactions->defaultAction(), menus.mnuOpenTransaction);
    QCOMPARE(Captions(*menus.popmRemoveDuups),
             QStringList({"Remove Duplicates by Date, Description and Amount",
                          "Remove Duplicates by Date and Amount"}));
    // Before the first popup "Assign to..." holds only its hidden place holder.
    const QList<QAction*> placeHolder = menus.menuitemAssignto->actions();
    QCOMPARE(placeHolder.size(), 1);
    QCOMPARE(placeHolder[0]->text(), QStringLiteral("(place holder)"));
    QVERIFY(!placeHolder[0]->isVisible() && !placeHolder[0]->isEnabled());
  }

  // Rows 0 to 3 are WOOLWORTHS, Salary, Fuel and the transfer. The table expects Copy only for a
  // single row, "Copy as Transfer Deposit" only when that single row is the transfer, and Paste
  // only once something has been copied. The "a block" row covers rows 2..3 after a copy, where
  // Copy and the deposit copy are both off.
  void thePopupOffersCopyAndPasteByTheSelection_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("asDeposit");
    QTest::addColumn<bool>("paste");
    QTest::newRow("an expense") << 0 << 0 << false << true << false << false;
    QTest::newRow("a transfer") << 3 << 3 << false << true << true << false;
    QTest::newRow("a block") << 2 << 3 << true << false << false << true;
    QTest::newRow("after a copy") << 0 << 0 << true << true << false << true;
  }

  void thePopupOffersCopyAndPasteByTheSelection() {
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(bool, copied);
    auto viewer = ShowViewer();
    // The copy runs before SelectRows, on whatever row the viewer starts with; it only needs to
    // fill the copy slot.
    if (copied) viewer->mnuCopyTransactionClick();
    SelectRows(*viewer, top, bottom);
    Popup(*viewer);
    const TTransactionMenus& menus = *viewer->Menus;
    QTEST(menus.mnuCopyTransaction->isEnabled(), "copy");
    QTEST(menus.mnuCreateDepostTransferTransaction->isEnabled(), "asDeposit");
    QTEST(menus.mnuPasteTransaction->isEnabled(), "paste");
  }

  void nothingButPasteIsOfferedWithoutATransaction() {
    auto viewer = ShowViewer();
    viewer->mnuCopyTransactionClick();
    // Row 1 of the accounts grid is Card, which has no transactions, so there is nothing to copy.
    // The slot was filled from Cheque, though, so Paste stays available.
    viewer->grdAccounts->setCurrentIndex(viewer->grdAccounts->model()->index(1, 0));
    Popup(*viewer);
    QVERIFY(!viewer->Menus->mnuCopyTransaction->isEnabled());
    QVERIFY(viewer->Menus->mnuPasteTransaction->isEnabled());
  }

  void assignToIsRebuiltFromTheCategoriesOnEveryPopup() {
    AddTransaction(*Cheque_, "06 Mar 2010", "Linen", -20, "Bed & Bath - towels");
    Global().Accounts.RebuildCategoryList();
    auto viewer = ShowViewer();
    // Popping up twice checks that the rebuild replaces the earlier entries instead of adding to
    // them. The size check below would fail if the main categories were listed twice.
    Popup(*viewer);
    Popup(*viewer);
    QMenu& assign = *viewer->Menus->menuitemAssignto;
    QStringList mains;
    for (const QAction* action : assign.actions())
      if (action->menu() != nullptr) mains << action->data().toString();
    // Joining with "\r\n" lets the submenus' main names be compared in one go with the text the
    // category list produces.
    QCOMPARE(mains.join("\r\n").toStdString(), Global().Categories.MainCategoriesText());
    // Besides one submenu per main category, the only other entry is the final "n/a" item, which
    // clears the category.
    QCOMPARE(assign.actions().size(), mains.size() + 1);
    const QAction* none = assign.actions().last();
    QCOMPARE(none->text(), QStringLiteral("n/a"));
    QCOMPARE(none->toolTip(), QStringLiteral("Remove category"));
    // A name with '&' is shown as it is written, not as a mnemonic.
    const QAction* bath = ActionWithData(assign, "Bed & Bath");
    QVERIFY(bath != nullptr);
    QCOMPARE(bath->text(), QStringLiteral("Bed && Bath"));
    QCOMPARE(Captions(*bath->menu()), QStringList({"towels"}));
  }

  void assigningACategoryChangesTheBlockWithoutSaving() {
    AddTransaction(*Cheque_, "06 Mar 2010", "Linen", -20, "Bed & Bath - towels");
    Global().Accounts.RebuildCategoryList();
    auto viewer = ShowViewer();
    // The block is rows 0..2. Row 3, the transfer, and row 4, Linen dated 06 Mar, stay outside it.
    SelectRows(*viewer, 0, 2);
    Popup(*viewer);
    QMenu& assign = *viewer->Menus->menuitemAssignto;
    // "n/a" is the last entry; it clears the category of all three rows, including WOOLWORTHS'
    // "Food - groceries".
    assign.actions().last()->trigger();
    QCOMPARE(Column(*viewer->grdMain, TTransactionsGridModel::colCategory),
             QStringList({"", "", "", "", "Bed & Bath - towels"}));
    // The submenu for "Bed & Bath" is found by its data, then its "towels" entry; the category is
    // written as "main - sub" onto every row of the block and onto no other.
    ActionWithData(*ActionWithData(assign, "Bed & Bath")->menu(), "towels")->trigger();
    QCOMPARE(Column(*viewer->grdMain, TTransactionsGridModel::colCategory),
             QStringList({"Bed & Bath - towels", "Bed & Bath - towels", "Bed & Bath - towels", "",
                          "Bed & Bath - towels"}));
    QVERIFY(!Saved());
  }

  void lockingInvertsEachRowOfTheBlockWithoutSaving() {
    // Row 1, Salary, starts locked, so the block 0..1 holds one locked and one unlocked row. After
    // the command each has flipped, rather than both being set to one value.
    Cheque_->TransactionsTable()
        ->TransactionAt(1)
        ->FieldAt(TTransactions::fLockedForAutoMatching)
        ->SetValue(TVariant::Bool(true));
    auto viewer = ShowViewer();
    SelectRows(*viewer, 0, 1);
    viewer->Menus->menuItemLock->trigger();
    const QAbstractItemModel* model = viewer->grdMain->model();
    QVERIFY(model->index(0, 2).data(TTransactionsGridModel::kLockedRole).toBool());
    QVERIFY(!model->index(1, 2).data(TTransactionsGridModel::kLockedRole).toBool());
    // Row 2 lies outside the block and keeps its unlocked state.
    QVERIFY(!model->index(2, 2).data(TTransactionsGridModel::kLockedRole).toBool());
    QVERIFY(!Saved());
  }

  void addingATransactionListsSelectsAndSavesIt() {
    // The editor writes Coffee for -30. Dated 04 Mar, the new row sorts between Fuel and the 05
    // Mar transfer and becomes row 3.
    std::vector<std::string>* seen = ConfirmingEditor("Coffee", -30);
    auto viewer = ShowViewer();
    // The editor must open on the proposed date, so the test sets it before clicking.
    viewer->SetNewTransactionDate(ParseStatementDate("04 Mar 2010"));
    QTest::mouseClick(viewer->btnTranAdd, Qt::LeftButton);
    QCOMPARE(*seen, std::vector<std::string>{"04 Mar 2010"});
    QCOMPARE(Column(*viewer->grdMain, 1),
             QStringList({"WOOLWORTHS", "Salary", "Fuel", "Coffee", "To savings"}));
    QCOMPARE(CurrentRow(*viewer), 3);
    // Running balance of the new row: 1000 - 84.99 + 850 - 115.49 - 30 = 1,619.52, shown with a
    // thousands separator.
    QCOMPARE(viewer->grdMain->model()->index(3, 4).data().toString(), QStringLiteral("1,619.52"));
    QVERIFY(Saved());
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(0)),
             QStringList({"WOOLWORTHS", "Salary", "Fuel", "Coffee", "To savings"}));
    // The Insert key adds too, proposing the day of the last one added.
    viewer->grdMain->setFocus();
    // The Insert key reaches the grid only while it has focus, hence the setFocus call just
    // before.
    QTest::keyClick(viewer->grdMain, Qt::Key_Insert);
    QCOMPARE(seen->size(), 2u);
    QCOMPARE(seen->back(), std::string("04 Mar 2010"));
    // The second Coffee makes six listed rows; the editor saw 04 Mar both times.
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 6);
  }

  void aCancelledNewTransactionLeavesNoRowAndNoSave() {
    TTransactions::Editor() = [](TTransactions&, void*) { return false; };
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnTranAdd, Qt::LeftButton);
    // The grid still shows the four original rows, but the table now holds five. The cancelled row
    // is kept and marked Deleted rather than removed, as the next two lines check.
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QCOMPARE(Cheque_->TransactionsTable()->RowCount(), 5);
    QVERIFY(Cheque_->TransactionsTable()->TransactionAt(4)->Deleted);
    QVERIFY(!Saved());
  }

  // Plain clicks, the plain Delete key and the menu command ask for confirmation; Shift or Ctrl on
  // the button, and Shift or Alt on the key, delete at once.
  void deletingAsksUnlessAModifierIsHeld_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("asked");
    QTest::newRow("button") << "button" << true;
    QTest::newRow("shift click") << "shift click" << false;
    QTest::newRow("ctrl click") << "ctrl click" << false;
    QTest::newRow("delete key") << "key" << true;
    QTest::newRow("shift delete") << "shift key" << false;
    QTest::newRow("alt delete") << "alt key" << false;
    QTest::newRow("menu") << "menu" << true;
  }

  void deletingAsksUnlessAModifierIsHeld() {
    QFETCH(QString, how);
    QFETCH(bool, asked);
    auto viewer = ShowViewer();
    // Row 1 is Salary. After it is gone Fuel moves up into row 1, which stays the current row.
    SelectRows(*viewer, 1, 1);
    if (how == "button") QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton);
    if (how == "shift click")
      QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton, Qt::ShiftModifier);
    if (how == "ctrl click")
      QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton, Qt::ControlModifier);
    if (how == "key") QTest::keyClick(viewer->grdMain, Qt::Key_Delete);
    if (how == "shift key") QTest::keyClick(viewer->grdMain, Qt::Key_Delete, Qt::ShiftModifier);
    if (how == "alt key") QTest::keyClick(viewer->grdMain, Qt::Key_Delete, Qt::AltModifier);
    if (how == "menu") viewer->Menus->mnuDeleteTransaction->trigger();
    // The scripted dialogs are taken to confirm, since the row is deleted in every case. Only the
    // gestures without a modifier leave a question behind.
    QCOMPARE(Context_->Script->Asked.size(), asked ? 1u : 0u);
    if (asked)
      QCOMPARE(Context_->Script->Asked[0], QString::fromLatin1(kDeleteTransactionsQuestion));
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"WOOLWORTHS", "Fuel", "To savings"}));
    QCOMPARE(CurrentRow(*viewer), 1);
    QVERIFY(Saved());
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(0)),
             QStringList({"WOOLWORTHS", "Fuel", "To savings"}));
    // The next click asks again: the modifier of one click is not kept.
    Context_->Script->ConfirmAnswers = {false};
    QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton);
    QCOMPARE(Context_->Script->Asked.size(), asked ? 2u : 1u);
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 3);
  }

  void answeringNoDeletesNothing() {
    // No rows are selected, so the delete acts on the viewer's starting row. The scripted "no"
    // keeps all four rows and writes nothing.
    Context_->Script->ConfirmAnswers = {false};
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton);
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(!Saved());
  }

  void aBlockIsDeletedWhole() {
    auto viewer = ShowViewer();
    // Rows 1..3 with Shift+Delete go without a question, leaving only WOOLWORTHS.
    SelectRows(*viewer, 1, 3);
    QTest::keyClick(viewer->grdMain, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"WOOLWORTHS"}));
    QCOMPARE(CurrentRow(*viewer), 0);
    // The account's balance follows: 1000 - 84.99.
    QCOMPARE(viewer->grdAccounts->model()->index(0, 1).data().toString(), QStringLiteral("915.01"));
  }

  void deletingTheLastRowSelectsTheNewLastOne() {
    auto viewer = ShowViewer();
    // Row 3, the last, is removed, and the current row moves up to Fuel at row 2 rather than
    // staying past the end.
    SelectRows(*viewer, 3, 3);
    QTest::keyClick(viewer->grdMain, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(CurrentRow(*viewer), 2);
    QCOMPARE(viewer->SelectedTransaction()->FieldAt(TTransactions::fDescription)->AsString(),
             std::string("Fuel"));
    SelectRows(*viewer, 0, 2);
    QTest::keyClick(viewer->grdMain, Qt::Key_Delete, Qt::ShiftModifier);
    // Once every row is gone the grid reads back as a single empty cell, the current row is 0 and
    // no transaction is selected.
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({""}));
    QCOMPARE(CurrentRow(*viewer), 0);
    QCOMPARE(viewer->SelectedTransaction(), nullptr);
    // Nothing selected: the command does nothing, and asks nothing.
    QTest::mouseClick(viewer->btnTransDelete, Qt::LeftButton);
    QVERIFY(Context_->Script->Asked.empty());
  }

  void copyFillsTheClipboardAndPastingTwiceMakesTwoRows() {
    // The editor confirms each paste without changing it, so the pasted rows keep the copied
    // values.
    ConfirmingEditor("", 0);
    auto viewer = ShowViewer();
    SelectRows(*viewer, 0, 0);
    viewer->Menus->mnuCopyTransaction->trigger();
    // The copy puts the row on the clipboard as one line of tab-separated fields: date,
    // description, category, amount and running balance (1000 - 84.99 = 915.01).
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("02 Mar 2010\tWOOLWORTHS\tFood - groceries\t-84.99\t915.01"));
    QCOMPARE(Text(viewer->CopiedTransaction(), TTransactions::fTransactionID), std::string("{T1}"));
    // Each paste goes into the selected account, Card, and each one goes through the editor.
    viewer->grdAccounts->setCurrentIndex(viewer->grdAccounts->model()->index(1, 0));
    viewer->Menus->mnuPasteTransaction->trigger();
    viewer->Menus->mnuPasteTransaction->trigger();
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({"WOOLWORTHS", "WOOLWORTHS"}));
    const std::string first = Text(*viewer->TransactionAtRow(0), TTransactions::fTransactionID);
    const std::string second = Text(*viewer->TransactionAtRow(1), TTransactions::fTransactionID);
    // Each pasted row gets an ID of its own, different from the source's {T1} and from the other
    // paste.
    QVERIFY(first != second && first != "{T1}" && second != "{T1}");
    QVERIFY(!first.empty() && !second.empty());
    // The pasted row belongs to Card, whose account ID the test expects to be {B}. The last paste
    // is current, at row 1.
    QCOMPARE(viewer->TransactionAtRow(1)->OwnerAccountId(), std::string("{B}"));
    QCOMPARE(CurrentRow(*viewer), 1);
    QVERIFY(Saved());
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(1)),
             QStringList({"WOOLWORTHS", "WOOLWORTHS"}));
    // The slot stays filled, the source untouched.
    QVERIFY(!viewer->CopiedTransaction().Deleted);
    QCOMPARE(LiveDescriptions(*Cheque_).size(), 4);
  }

  void aCancelledPasteLeavesNothing() {
    // With the editor refusing, the copy of the starting row is pasted back into Cheque and
    // discarded, so the list stays at four rows and nothing is written.
    TTransactions::Editor() = [](TTransactions&, void*) { return false; };
    auto viewer = ShowViewer();
    viewer->Menus->mnuCopyTransaction->trigger();
    viewer->Menus->mnuPasteTransaction->trigger();
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(!Saved());
  }

  // The copied deposit has the size of the transfer with a positive sign: -500 becomes 500, and
  // 200 stays 200.
  void copyAsTransferDepositMakesTheAmountPositive_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("pasted");
    QTest::newRow("out") << -500.0 << 500.0;
    QTest::newRow("in") << 200.0 << 200.0;
  }

  void copyAsTransferDepositMakesTheAmountPositive() {
    QFETCH(double, amount);
    QFETCH(double, pasted);
    Cheque_->TransactionsTable()
        ->TransactionAt(3)
        ->FieldAt(TTransactions::fAmount)
        ->SetValue(TVariant::Currency(TCurrency::FromDouble(amount)));
    ConfirmingEditor("", 0);
    auto viewer = ShowViewer();
    SelectRows(*viewer, 3, 3);
    // The copy itself is already a deposit with the positive amount, before anything is pasted.
    viewer->Menus->mnuCreateDepostTransferTransaction->trigger();
    QCOMPARE(Amount(viewer->CopiedTransaction()), pasted);
    QCOMPARE(viewer->CopiedTransaction().GetTransactionType(), int(ttDeposit));
    viewer->grdAccounts->setCurrentIndex(viewer->grdAccounts->model()->index(1, 0));
    viewer->Menus->mnuPasteTransaction->trigger();
    const TTransactions* row = viewer->TransactionAtRow(0);
    QCOMPARE(Amount(*row), pasted);
    QCOMPARE(row->GetTransactionType(), int(ttDeposit));
    // The source transfer keeps its original amount; only the copy was changed.
    QCOMPARE(Amount(*Cheque_->TransactionsTable()->TransactionAt(3)), amount);
  }

  void duplicateToCopiesTheBlockToThePickedDate() {
    // The date dialog is scripted to return 10 Mar. The proposed date, 07 Mar, is set separately,
    // so the two can be told apart.
    Context_->Script->PickedDate = ParseStatementDate("10 Mar 2010");
    auto viewer = ShowViewer();
    viewer->SetNewTransactionDate(ParseStatementDate("07 Mar 2010"));
    SelectRows(*viewer, 0, 1);
    viewer->Menus->menuitemDuplicateto->trigger();
    // The dialog opened once, starting from the proposed new-transaction date.
    QCOMPARE(Context_->Script->PickInitials,
             std::vector<TDateTime>{ParseStatementDate("07 Mar 2010")});
    QCOMPARE(Column(*viewer->grdMain, 1),
             QStringList({"WOOLWORTHS", "Salary", "Fuel", "To savings", "WOOLWORTHS", "Salary"}));
    // The two copies of rows 0..1 are dated 10 Mar and list after the 05 Mar transfer, as rows 4
    // and 5. The last copy, row 5, becomes current.
    QCOMPARE(Column(*viewer->grdMain, 0).mid(4), QStringList({"10 Mar 2010", "10 Mar 2010"}));
    QCOMPARE(CurrentRow(*viewer), 5);
    // Row 5 is the copy of Salary; the test takes {T2} as the original's ID, so a different ID
    // shows the copy got a new one.
    QVERIFY(Text(*viewer->TransactionAtRow(5), TTransactions::fTransactionID) != "{T2}");
    QVERIFY(Saved());
    // The proposed date of a new transaction is not changed.
    QCOMPARE(viewer->NewTransactionDate(), ParseStatementDate("07 Mar 2010"));
  }

  void aCancelledDatePickDuplicatesNothing() {
    auto viewer = ShowViewer();
    // No PickedDate is scripted here, so the date pick ends without a date. The dialog still
    // opened once, but nothing is added or written.
    viewer->Menus->menuitemDuplicateto->trigger();
    QCOMPARE(Context_->Script->PickInitials.size(), 1u);
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(!Saved());
  }

  void aMoveOfTenPixelsStartsADragAndNotASelection() {
    auto viewer = ShowViewer();
    QSignalSpy started(viewer->Drag, &TTransactionDrag::dragStarted);
    QWidget& viewport = *viewer->grdMain->viewport();
    const QPoint row1 = viewer->grdMain->visualRect(viewer->grdMain->model()->index(1, 1)).center();
    // A move of 9 pixels does not start a drag; after release the press acts as a plain click on
    // row 1.
    PressAndMove(viewport, row1, QPoint(0, 9));
    QCOMPARE(started.count(), 0);
    QTest::mouseRelease(&viewport, Qt::LeftButton, {}, row1 + QPoint(0, 9));
    QCOMPARE(viewer->grdMain->selectionModel()->selectedRows().size(), 1);
    // A move of 25 pixels starts a drag, and the selection is still the single row 1. Together
    // with the 9-pixel case, this places the drag threshold between the two.
    PressAndMove(viewport, row1, QPoint(0, 25));
    QCOMPARE(started.count(), 1);
    QCOMPARE(viewer->grdMain->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(CurrentRow(*viewer), 1);
  }

  void aPressInsideTheBlockKeepsItForTheDrag() {
    auto viewer = ShowViewer();
    SelectRows(*viewer, 0, 2);
    QSignalSpy started(viewer->Drag, &TTransactionDrag::dragStarted);
    QWidget& viewport = *viewer->grdMain->viewport();
    const QPoint row1 = viewer->grdMain->visualRect(viewer->grdMain->model()->index(1, 1)).center();
    // A 12-pixel sideways move from a row inside the selected block starts the drag and keeps all
    // three rows selected, so the whole block is dragged.
    PressAndMove(viewport, row1, QPoint(12, 0));
    QCOMPARE(started.count(), 1);
    QCOMPARE(viewer->SelectedTransactions().size(), 3u);
    // Without a drag the release selects the pressed row alone, as a click.
    QTest::mousePress(&viewport, Qt::LeftButton, {}, row1);
    QCOMPARE(viewer->SelectedTransactions().size(), 3u);
    QTest::mouseRelease(&viewport, Qt::LeftButton, {}, row1);
    QCOMPARE(viewer->SelectedTransactions().size(), 1u);
    QCOMPARE(CurrentRow(*viewer), 1);
  }

  void droppingOnAnotherAccountCopiesTheRows() {
    auto viewer = ShowViewer();
    SelectRows(*viewer, 2, 3);
    std::unique_ptr<QMimeData> data(viewer->Drag->NewMimeData());
    // Fuel and the transfer, rows 2..3, are dropped on Card's row in the accounts grid. Enter,
    // move and drop must all be accepted for the copy to happen.
    const TDragAnswers answers =
        DragOnto(*viewer->grdAccounts->viewport(), AccountPoint(*viewer, 1), data.get());
    QVERIFY(answers.Entered && answers.Moved && answers.Dropped);
    QCOMPARE(LiveDescriptions(*Card_), QStringList({"Fuel", "To savings"}));
    const TTransactions* deposit = Card_->TransactionsTable()->TransactionAt(1);
    // The transfer arrives on Card as a deposit of +500, while Fuel keeps its -115.49.
    QCOMPARE(deposit->GetTransactionType(), int(ttDeposit));
    QCOMPARE(Amount(*deposit), 500.0);
    QCOMPARE(Amount(*Card_->TransactionsTable()->TransactionAt(0)), -115.49);
    // -50 - 115.49 + 500; the cheque list is not refilled.
    QCOMPARE(viewer->grdAccounts->model()->index(1, 1).data().toString(), QStringLiteral("334.51"));
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QCOMPARE(viewer->SelectedTransactions().size(), 2u);
    QVERIFY(Saved());
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(1)), QStringList({"Fuel", "To savings"}));
  }

  void aDropOnTheOwnAccountOrFromElsewhereIsRefused() {
    auto viewer = ShowViewer();
    QWidget& target = *viewer->grdAccounts->viewport();
    // AcceptsDropAt tells the account rows apart: the page's own account, row 0, refuses, and
    // Card, row 1, accepts.
    QVERIFY(!viewer->AcceptsDropAt(AccountPoint(*viewer, 0)));
    QVERIFY(viewer->AcceptsDropAt(AccountPoint(*viewer, 1)));
    std::unique_ptr<QMimeData> own(viewer->Drag->NewMimeData());
    // Over its own account the drag is taken in, but no drop is offered.
    const TDragAnswers onOwn = DragOnto(target, AccountPoint(*viewer, 0), own.get());
    QVERIFY(onOwn.Entered && !onOwn.Moved && !onOwn.Dropped);
    // Rows of another page, or text of another program, are not taken at all.
    TfrmTransactionViewer other(Global(), Context_->Dialogs);
    std::unique_ptr<QMimeData> otherPage(other.Drag->NewMimeData());
    QMimeData text;
    text.setText(QStringLiteral("02 Mar 2010\tWOOLWORTHS"));
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(otherPage.get()), static_cast<const QMimeData*>(&text)})
      QVERIFY(!DragOnto(target, AccountPoint(*viewer, 1), data).Entered);
    // Asking for a drop on the page's own account directly changes neither account and writes
    // nothing.
    viewer->DropOnAccountAt(AccountPoint(*viewer, 0));
    QCOMPARE(LiveDescriptions(*Cheque_).size(), 4);
    QCOMPARE(LiveDescriptions(*Card_).size(), 0);
    QVERIFY(!Saved());
  }

  void removingDuplicatesKeepsTheLowestListedRow_data() {
    QTest::addColumn<bool>("byDescription");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("message");
    // By date and amount, all five 02 Mar rows at -84.99 are duplicates, so four are removed and "
    // shop c" is the one left.
    QTest::newRow("date and amount")
        << false << QStringList({" shop c", "Salary", "Fuel", "To savings"})
        << "Information: 4 Duplicate(s) has been removed ";
    // With the description compared too, ignoring case and surrounding blanks, only the three
    // "shop c" rows form a group. Two are removed, and WOOLWORTHS and "Shop A" stay.
    QTest::newRow("with description")
        << true << QStringList({"WOOLWORTHS", "Shop A", " shop c", "Salary", "Fuel", "To savings"})
        << "Information: 2 Duplicate(s) has been removed ";
  }

  void removingDuplicatesKeepsTheLowestListedRow() {
    QFETCH(bool, byDescription);
    // Five rows of 2 March for -84.99; three of them "shop c" apart from case and blanks.
    for (const char* description : {"SHOP C ", "Shop A", "shop c", " shop c"})
      AddTransaction(*Cheque_, "02 Mar 2010", description, -84.99, "");
    // Another day is no duplicate.
    AddTransaction(*Cheque_, "06 Apr 2010", "WOOLWORTHS", -84.99, "");
    // Sorting puts the added rows into date order before the page lists them. That order decides
    // which row of a group is kept.
    Cheque_->TransactionsTable()->SortTransactions();
    auto viewer = ShowViewer();
    // Eight rows are listed: the five of 02 Mar plus Salary, Fuel and the transfer. The 06 Apr row
    // falls outside the listed dates.
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 8);
    QTest::mouseClick(viewer->btnRemoveDuups, Qt::LeftButton);
    // The button only opens the choice menu; it removes nothing by itself. The menu is hidden
    // before the chosen entry is triggered.
    QVERIFY(viewer->Menus->popmRemoveDuups->isVisible());
    viewer->Menus->popmRemoveDuups->hide();
    (byDescription ? viewer->Menus->menuitemDeDuupDesc : viewer->Menus->menuitemDeDuupDateAmount)
        ->trigger();
    QTEST(Column(*viewer->grdMain, 1), "left");
    QCOMPARE(Context_->Script->Asked.size(), 1u);
    // The result is reported as a single message, compared word for word, trailing blank included.
    QTEST(Context_->Script->Asked[0], "message");
    QVERIFY(Saved());
    // Only the listed rows took part: the April row outside the range stays.
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(0)).count("WOOLWORTHS"),
             byDescription ? 2 : 1);
  }

  void withoutDuplicatesAWarningIsShownAndNothingSaved() {
    auto viewer = ShowViewer();
    // The base rows hold no two on one day with the same amount. The command shows its one warning
    // and writes nothing.
    viewer->Menus->menuitemDeDuupDateAmount->trigger();
    QCOMPARE(
        Context_->Script->Asked,
        std::vector<QString>{"Warning: No duplicates found for the current listed transactions"});
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(!Saved());
  }

  void recognitionShowsWorkingAndChangesNothingTheSecondTime() {
    // The single pattern matches the Fuel row, row 2, which gets "Car - fuel".
    AddPattern("fuel", mtContains, "Car - fuel");
    auto viewer = ShowViewer();
    QString captionWhileRunning;
    bool enabledWhileRunning = true;
    // The timer fires 100 ms after the click, while recognition is still running. Its readings
    // only get filled in if the event loop runs during the work. What it reads shows the button
    // showing "working..." and disabled at that moment.
    QTimer::singleShot(100, viewer.get(), [&] {
      captionWhileRunning = viewer->btnRecogniseTransactions->text();
      enabledWhileRunning = viewer->btnRecogniseTransactions->isEnabled();
    });
    QTest::mouseClick(viewer->btnRecogniseTransactions, Qt::LeftButton);
    QCOMPARE(captionWhileRunning, QStringLiteral("working..."));
    QVERIFY(!enabledWhileRunning);
    QCOMPARE(viewer->btnRecogniseTransactions->text(), QStringLiteral("&Recognise Transactions"));
    QVERIFY(viewer->btnRecogniseTransactions->isEnabled());
    QCOMPARE(Column(*viewer->grdMain, 2)[2], QStringLiteral("Car - fuel"));
    QVERIFY(viewer->pnlNotice->isVisible());
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("Recognition done: 1 transaction got a category, in 1 account."));
    // The accounts are saved to text before and after a second run. Identical text shows the
    // second run changed nothing, and the notice reports that no category changed.
    std::string before;
    Global().Accounts.SaveToStream(before);
    QTest::mouseClick(viewer->btnRecogniseTransactions, Qt::LeftButton);
    std::string after;
    Global().Accounts.SaveToStream(after);
    QVERIFY(before == after);
    QCOMPARE(viewer->lblNotice->text(),
             QStringLiteral("Recognition done: no transaction got another category."));
    // Neither run wrote the data file.
    QVERIFY(!Saved());
  }

  void aFailingRecognitionStillRestoresTheButton() {
    QStringList errors;
    // Errors reach the application's handler and are collected here. cleanup removes the handler
    // again.
    static_cast<TApplication*>(qApp)->SetErrorHandler(
        [&errors](const std::string& message) { errors << QString::fromStdString(message); });
    auto viewer = ShowViewer();
    // The viewer's recognition step is replaced by one that throws. The exception's message must
    // reach the handler once, and the button must still get its caption and enabled state back.
    viewer->Recognition = [](TAccount&) -> TRecognitionCount {
      throw std::runtime_error("The patterns could not be read.");
    };
    QTest::mouseClick(viewer->btnRecogniseTransactions, Qt::LeftButton);
    QCOMPARE(errors, QStringList({"The patterns could not be read."}));
    QCOMPARE(viewer->btnRecogniseTransactions->text(), QStringLiteral("&Recognise Transactions"));
    QVERIFY(viewer->btnRecogniseTransactions->isEnabled());
  }

  void thePatternListEditorIsFollowedByASave() {
    int opened = 0;
    // The editor must be given the pattern table of the global accounts itself. The page saves
    // once it returns.
    TImportSettings::ListEditor() = [&opened](TImportSettings& table) {
      ++opened;
      QCOMPARE(&table, Global().Accounts.PatternTable());
    };
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnRecogniseManagement, Qt::LeftButton);
    QCOMPARE(opened, 1);
    QVERIFY(Saved());
  }

  void addingAnAccountGivesItAnIdAndSaves() {
    // The account editor names the new account "Savings" and confirms, so the new account is third
    // in the list and becomes the selected one.
    TAccount::Editor() = [](TAccount& account, void*) {
      account.FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Savings"));
      return true;
    };
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnAddAccount, Qt::LeftButton);
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({"Cheque", "Card", "Savings"}));
    QCOMPARE(viewer->SelectedAccount(), Global().Accounts.AccountAt(2));
    // The new account must have gained a non-empty ID by the time it is listed.
    QVERIFY(!Global().Accounts.AccountAt(2)->FieldAt(TAccount::fAccountID)->AsString().empty());
    QVERIFY(Saved());
    QCOMPARE(Reloaded()->AccountAt(2)->FieldAt(TAccount::fAccountName)->AsString(),
             std::string("Savings"));
    viewer->grdAccounts->setFocus();
    // With the accounts grid focused, Insert adds another account; the same editor confirms,
    // making four.
    QTest::keyClick(viewer->grdAccounts, Qt::Key_Insert);
    QCOMPARE(Column(*viewer->grdAccounts, 0).size(), 4);
  }

  void aCancelledAccountIsMarkedDeletedAndNotSaved() {
    // Like a cancelled transaction, the cancelled account stays in the list at index 2, marked
    // Deleted. The grid still shows two accounts.
    TAccount::Editor() = [](TAccount&, void*) { return false; };
    auto viewer = ShowViewer();
    viewer->Menus->meuitemAddAccount->trigger();
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({"Cheque", "Card"}));
    QVERIFY(Global().Accounts.AccountAt(2)->Deleted);
    QVERIFY(!Saved());
  }

  void deletingAnAccountAsksWithItsNameUnlessAModifierIsHeld() {
    auto viewer = ShowViewer();
    // The first scripted answer is no, so the button's question leaves Cheque in place. Once the
    // scripted answers run out, the next question is confirmed, as the menu command then shows.
    Context_->Script->ConfirmAnswers = {false};
    QTest::mouseClick(viewer->btnDeleteAccount, Qt::LeftButton);
    QCOMPARE(Context_->Script->Asked.size(), 1u);
    // The question names the account and goes on with a tip; only its start is compared.
    QVERIFY(Context_->Script->Asked[0].startsWith(
        "Delete account(Cheque)?\r\n\t\r\n\ttip: If you hold"));
    QVERIFY(!Cheque_->Deleted && !Saved());
    viewer->Menus->meuitemDeleteAccount->trigger();
    QCOMPARE(Context_->Script->Asked.size(), 2u);
    // After the delete, Card is the only account listed and becomes the selected one. Card has no
    // transactions, so the grid is empty.
    QVERIFY(Cheque_->Deleted);
    QCOMPARE(Column(*viewer->grdAccounts, 0), QStringList({"Card"}));
    QCOMPARE(viewer->SelectedAccount(), Card_);
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({""}));
    QVERIFY(Saved());
    // A deleted account is kept in the file, marked deleted, rather than left out.
    QVERIFY(Reloaded()->AccountAt(0)->Deleted);
    // Ctrl+Delete removes Card without a question, leaving no account selected.
    QTest::keyClick(viewer->grdAccounts, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Context_->Script->Asked.size(), 2u);
    QVERIFY(Card_->Deleted);
    QCOMPARE(viewer->SelectedAccount(), nullptr);
  }

  void anImportIsSortedRecalculatedListedAndSaved() {
    // Both statement lines are out of order with the existing rows: 06 Mar sorts last and 01 Mar
    // sorts first.
    ChooseStatement({R"("06 Mar 2010","Expense","PHARMACY","","","-20","0")",
                     R"("01 Mar 2010","Income","INTEREST","","","5","0")"});
    auto viewer = ShowViewer();
    QVERIFY(viewer->btnImport->isEnabled());
    QCOMPARE(viewer->btnImport->text(), QStringLiteral("&Import Transactions"));
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QCOMPARE(Column(*viewer->grdMain, 1),
             QStringList({"INTEREST", "WOOLWORTHS", "Salary", "Fuel", "To savings", "PHARMACY"}));
    // 1000 + 5 - 84.99 + 850 - 115.49 - 500 - 20, in date order.
    QCOMPARE(Column(*viewer->grdMain, 4).first(), QStringLiteral("1,005.00"));
    QCOMPARE(Column(*viewer->grdMain, 4).last(), QStringLiteral("1,134.52"));
    QCOMPARE(viewer->grdAccounts->model()->index(0, 1).data().toString(),
             QStringLiteral("1,134.52"));
    QVERIFY(Saved());
    QCOMPARE(LiveDescriptions(*Reloaded()->AccountAt(0)).first(), QStringLiteral("INTEREST"));
  }

  void anImportIntoAnotherAccountSortsThatAccount() {
    // ImportIntoCard points the import at Card, which already has a row dated 20 Mar.
    AddTransaction(*Card_, "20 Mar 2010", "LATER", -10, "");
    ChooseStatement({R"("02 Mar 2010","Expense","EARLIER","","","-5","0")"});
    ImportIntoCard();
    auto viewer = ShowViewer();
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    // The imported 02 Mar row is sorted ahead of the 20 Mar row. Card's balance becomes -50 - 5 -
    // 10 = -65, both on LATER and in the accounts grid.
    QCOMPARE(LiveDescriptions(*Card_), QStringList({"EARLIER", "LATER"}));
    QCOMPARE(Card_->TransactionsTable()
                 ->TransactionAt(1)
                 ->FieldAt(TTransactions::fBalance)
                 ->AsCurrency()
                 .ToDouble(),
             -65.0);
    QCOMPARE(viewer->grdAccounts->model()->index(1, 1).data().toString(), QStringLiteral("-65.00"));
    // Cheque's list is left as it was.
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(Saved());
  }

  void aCancelledOrEmptyImportSavesNothing() {
    auto viewer = ShowViewer();
    // No statement has been chosen yet, so the first import does nothing and asks nothing.
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    ChooseStatement({});
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    // Only the empty statement gave a warning. The scripted dialog then rejects the third import,
    // so after all three clicks nothing is listed or written.
    QCOMPARE(Context_->Script->Asked,
             std::vector<QString>{"Warning: File seems to be empty, import will not continue"});
    ChooseStatement({R"("06 Mar 2010","Expense","PHARMACY","","","-20","0")"});
    Context_->Script->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    QTest::mouseClick(viewer->btnImport, Qt::LeftButton);
    QCOMPARE(Column(*viewer->grdMain, 1).size(), 4);
    QVERIFY(!Saved());
  }

  void theActivityGestureAddsTwentyRowsToTheSelectedAccount() {
    auto viewer = ShowViewer();
    // Only rows from 15 Mar on are listed from here, so the effect on the list can be told apart
    // from the count in the account.
    viewer->dtpFrom->setDate(ToQDate(ParseStatementDate("15 Mar 2010")));
    // The gesture is a right press with Shift, Alt and Ctrl together. It adds twenty rows to
    // Cheque, making 24 live rows.
    QTest::mousePress(viewer->pboxActivity, Qt::RightButton,
                      Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(LiveDescriptions(*Cheque_).size(), 24);
    // Listed from 15 March: six of them.
    QCOMPARE(Column(*viewer->grdMain, 0).size(), 6);
    // Dated from the first of the month shown, sorted in with the others.
    viewer->chkIgnoreDates->click();
    QCOMPARE(Column(*viewer->grdMain, 0).first(), QStringLiteral("01 Mar 2010"));
    QCOMPARE(Column(*viewer->grdMain, 0).last(), QStringLiteral("20 Mar 2010"));
    QVERIFY(!Saved());
    // Without an account the gesture does nothing.
    Global().Accounts.Rows().Clear();
    viewer->RefreshAccounts();
    emit viewer->pboxActivity->testDataRequested();
    QCOMPARE(Column(*viewer->grdMain, 1), QStringList({""}));
  }

  void doubleClickOnAnEmptyAccountsGridAddsAnAccount() {
    Global().Accounts.Rows().Clear();
    int edited = 0;
    TAccount::Editor() = [&edited](TAccount&, void*) {
      ++edited;
      return false;
    };
    auto viewer = ShowViewer();
    // The grid holds no account here, so the index passed is for a cell that does not exist. The
    // double-click still opens the account editor exactly once.
    emit viewer->grdAccounts->doubleClicked(viewer->grdAccounts->model()->index(0, 0));
    QCOMPARE(edited, 1);
  }
};

TF_GUI_TEST_MAIN(TransactionCommandsTest)
#include "TransactionCommandsTest.moc"
