/*
 * Builds and runs the Budgets page. It has a month picker strip, a main grid over
 * `TBudgetGridModel` with `TBudgetGridDelegate`, a totals grid, command buttons and
 * `TBudgetMenus`. A month change builds a fresh `TBudgetMonth` in `RefreshBudget` and hands it to
 * the grid model, and `ShowRows` then sizes the rows, picks the current cell, and updates the
 * totals and column widths. Each keystroke in the Budgeted editor writes straight into the month
 * through `BudgetedEdited` and marks `Dirty_`. `CommitEdit` later names that undo step and saves,
 * and each command calls it before naming its own step, so a typed amount stays a separate step.
 * An event filter on the grid, its viewport and the open editor routes keys and clicks.
 */
#include "gui/budgets/FrmBudgetViewer.h"

#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "base/CategoryList.h"
#include "budgets/BudgetMonth.h"
#include "gui/app/DateConversion.h"
#include "gui/app/FormLook.h"
#include "gui/app/GridDelegate.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/budgets/BudgetDialogs.h"
#include "gui/budgets/BudgetExportCommand.h"
#include "gui/budgets/BudgetGridDelegate.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/BudgetMenus.h"
#include "gui/budgets/BudgetTotalsModel.h"
#include "gui/workspace/FrmCatergorySelection.h"
#include "model/Budget.h"
#include "workspace/StepNames.h"
#include "workspace/UndoHistory.h"

namespace tf {
namespace {

// Rows that the model marks as sections are 10 pixels taller than line rows: 20 + 10 = 30.
constexpr int kRowHeight = 20, kHeadingHeight = 25, kSectionHeight = kRowHeight + 10;
constexpr int kTypeWidth = 50, kAmountWidth = 90;
// The caption column plus three amount columns is 70 + 3 × 90 = 340 pixels, inside the fixed
// totals width of 344.
constexpr int kTotalsCaptionWidth = 70, kTotalsWidth = 344, kTotalsRowHeight = 20;
const QString kInformationTitle = QStringLiteral("Information");

// Shared look of both grids. Neither shows a horizontal scroll bar, because their column widths
// are set by `LayoutBudgetGrids` and the category column stretches.
void SetupGrid(QTableView& grid) {
  grid.setShowGrid(false);
  grid.setWordWrap(false);
  grid.verticalHeader()->hide();
  grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setFont(GridFont());
}

QPushButton* NewButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumHeight(30);
  return button;
}

// Strong focus lets Tab reach the arrow buttons, which start the tab chain set in the constructor.
QToolButton* NewMonthButton(Qt::ArrowType arrow, const QString& hint, const char* name,
                            QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setMinimumSize(28, 28);
  return button;
}

// Only Shift+F10 exactly counts; Ctrl+Shift+F10 does not open the menu.
bool IsMenuKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Menu ||
         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

}  // namespace

// The build order matters. The three Build steps create the widgets that the layout and the
// connections use. `Menus_` exists before `ConnectCommands`, which reads its menus and actions.
// `grdMain` already has its model, and so its selection model, before `ConnectControls`.
TfrmBudgetViewer::TfrmBudgetViewer(TGlobal& global, TWorkspaceDialogs dialogs,
                                   TBudgetDialogs budgetDialogs, QWidget* parent)
    : QWidget(parent),
      Global_(global),
      Dialogs_(std::move(dialogs)),
      BudgetDialogs_(std::move(budgetDialogs)),
      GridModel_(new TBudgetGridModel(global, this)),
      TotalsModel_(new TBudgetTotalsModel(global, this)) {
  setObjectName(QStringLiteral("frmBudgetViewer"));
  ApplyFormLook(*this);
  BuildTopStrip();
  BuildGrids();
  BuildBottomStrip();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addWidget(pnlTop);
  layout->addWidget(grdMain, 1);
  layout->addWidget(pnlBottom);
  // Over the grid, so it is made after it.
  pnlLine = new QFrame(this);
  pnlLine->setObjectName(QStringLiteral("pnlLine"));
  pnlLine->setStyleSheet(QStringLiteral("background-color: #FF0000; border: none;"));
  pnlLine->setFixedHeight(1);
  pnlLine->hide();
  Menus_ = new TBudgetMenus(this);
  // Tab runs: previous month, picker, next month, grid, then the four bottom buttons. The totals
  // grid takes no focus.
  setTabOrder(btnPreviousMonth, dtpDate);
  setTabOrder(dtpDate, btnNextMonth);
  setTabOrder(btnNextMonth, grdMain);
  setTabOrder(grdMain, btnCreateBudget);
  setTabOrder(btnCreateBudget, btnClearEmptyItems);
  setTabOrder(btnClearEmptyItems, btnExport);
  setTabOrder(btnExport, btnPrint);
  ConnectControls();
  ConnectCommands();
}

TfrmBudgetViewer::~TfrmBudgetViewer() {
  // The views let go of the rows before the month that holds them goes.
  GridModel_->SetMonth(nullptr);
}

// The picker is set to today before `ConnectControls` hooks `dateChanged`, so building raises no
// refresh. `Month_` stays empty until the first `RefreshBudget`.
void TfrmBudgetViewer::BuildTopStrip() {
  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  btnPreviousMonth = NewMonthButton(Qt::LeftArrow, QStringLiteral("Previous Month (Page Up)"),
                                    "btnPreviousMonth", pnlTop);
  dtpDate = new QDateEdit(pnlTop);
  dtpDate->setObjectName(QStringLiteral("dtpDate"));
  // A fixed UK English locale keeps "MMM" as English month abbreviations whatever the system
  // locale is.
  dtpDate->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  dtpDate->setDisplayFormat(QStringLiteral("MMM yyyy"));
  dtpDate->setCalendarPopup(false);
  dtpDate->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  QFont font = dtpDate->font();
  font.setPixelSize(16);
  dtpDate->setFont(font);
  dtpDate->setDate(ToQDate(Today()));
  btnNextMonth = NewMonthButton(Qt::RightArrow, QStringLiteral("Next Month (Page Down)"),
                                "btnNextMonth", pnlTop);
  auto* layout = new QHBoxLayout(pnlTop);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(btnPreviousMonth);
  layout->addWidget(dtpDate);
  layout->addWidget(btnNextMonth);
  layout->addStretch(1);
}

// Filters go on both the grid and its viewport: key presses arrive at the grid, and mouse releases
// arrive at the viewport.
void TfrmBudgetViewer::BuildGrids() {
  grdMain = new QTableView(this);
  grdMain->setObjectName(QStringLiteral("grdMain"));
  SetupGrid(*grdMain);
  grdMain->setModel(GridModel_);
  GridDelegate_ = new TBudgetGridDelegate(Global_, TBudgetGridDelegate::TGrid::Lines, grdMain);
  grdMain->setItemDelegate(GridDelegate_);
  grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMain->setSelectionBehavior(QAbstractItemView::SelectItems);
  // The Budgeted editor opens as soon as its cell is chosen, or by F2 or typing.
  grdMain->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  // With tab navigation off, Tab leaves the grid for the next control in the tab order instead of
  // moving between cells.
  grdMain->setTabKeyNavigation(false);
  grdMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grdMain->verticalHeader()->setDefaultSectionSize(kRowHeight);
  QHeaderView* header = grdMain->horizontalHeader();
  header->setFixedHeight(kHeadingHeight);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setFont(GridFont());
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setSectionResizeMode(QHeaderView::Fixed);
  // Only the category column stretches. Type and the three amount columns get fixed widths in
  // `LayoutBudgetGrids`.
  header->setSectionResizeMode(TBudgetGridModel::colCategory, QHeaderView::Stretch);
  grdMain->setContextMenuPolicy(Qt::CustomContextMenu);
  grdMain->installEventFilter(this);
  grdMain->viewport()->installEventFilter(this);
}

void TfrmBudgetViewer::BuildBottomStrip() {
  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  btnCreateBudget = NewButton(QStringLiteral("Create Budget"), "btnCreateBudget", pnlBottom);
  btnCreateBudget->setToolTip(
      QStringLiteral("A new budget for the month, or a copy of another month's"));
  btnClearEmptyItems =
      NewButton(QStringLiteral("Synchronise and Cleanup"), "btnClearEmptyItems", pnlBottom);
  btnClearEmptyItems->setToolTip(
      QStringLiteral("Add the categories used this month and remove the empty items"));
  btnExport = NewButton(QStringLiteral("Export"), "btnExport", pnlBottom);
  btnExport->setToolTip(
      QStringLiteral("Save the month's budget as a CSV file, an HTML document or a PDF"));
  btnPrint = NewButton(QStringLiteral("Print..."), "btnPrint", pnlBottom);
  btnPrint->setToolTip(QStringLiteral("Print the month's budget document"));

  grdTotals = new QTableView(pnlBottom);
  grdTotals->setObjectName(QStringLiteral("grdTotals"));
  SetupGrid(*grdTotals);
  grdTotals->horizontalHeader()->hide();
  grdTotals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdTotals->setModel(TotalsModel_);
  grdTotals->setItemDelegate(
      new TBudgetGridDelegate(Global_, TBudgetGridDelegate::TGrid::Totals, grdTotals));
  grdTotals->setSelectionMode(QAbstractItemView::NoSelection);
  grdTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdTotals->setFocusPolicy(Qt::NoFocus);
  grdTotals->verticalHeader()->setDefaultSectionSize(kTotalsRowHeight);
  // The height fits four 20-pixel rows plus the frame at top and bottom. With a frame width of 1
  // that is 82 pixels, so no scroll bar is ever needed.
  grdTotals->setFixedSize(kTotalsWidth, 4 * kTotalsRowHeight + 2 * grdTotals->frameWidth());

  auto* layout = new QHBoxLayout(pnlBottom);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QVBoxLayout;
  auto* row = new QHBoxLayout;
  for (QPushButton* button : {btnCreateBudget, btnClearEmptyItems, btnExport, btnPrint})
    row->addWidget(button);
  buttons->addLayout(row);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);
  // The totals sit at the top right, with the stretch pushing them away from the buttons.
  layout->addWidget(grdTotals, 0, Qt::AlignRight | Qt::AlignTop);
}

void TfrmBudgetViewer::ConnectControls() {
  connect(btnPreviousMonth, &QToolButton::clicked, this, [this] { btnMonthClick(false); });
  connect(btnNextMonth, &QToolButton::clicked, this, [this] { btnMonthClick(true); });
  connect(dtpDate, &QDateEdit::dateChanged, this, &TfrmBudgetViewer::dtpDateChange);
  connect(grdMain->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // `selected` is true here, so the red line is shown under the new current row whenever it is
    // in view.
    PlaceLine(true);
    // The current line is painted whole: the old and the new line repaint.
    grdMain->viewport()->update();
  });
  // Scrolling only moves the line. `PlaceLine(false)` hides it unless the current cell is
  // editable.
  connect(grdMain->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { PlaceLine(false); });
  connect(grdMain, &QTableView::activated, this, [this](const QModelIndex& index) {
    // Activation opens the editor only on editable cells, that is the Budgeted cell of a line.
    if (index.flags() & Qt::ItemIsEditable) grdMain->edit(index);
  });
  connect(grdMain, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // A double click on the Type cell of a row that holds a budget line toggles income and
    // expense. Other rows ignore it.
    if (index.column() == TBudgetGridModel::colType && GridModel_->LineAt(index.row()) != nullptr)
      ChangeType(index.row());
  });
  connect(grdMain, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { PopupGridMenu(grdMain->viewport()->mapToGlobal(point)); });
  connect(GridDelegate_, &TBudgetGridDelegate::editorOpened, this, &TfrmBudgetViewer::EditorOpened);
  connect(GridDelegate_, &TBudgetGridDelegate::budgetedEdited, this,
          &TfrmBudgetViewer::BudgetedEdited);
  // Committing the editor saves at once, through the same path the commands use.
  connect(GridDelegate_, &TBudgetGridDelegate::budgetedCommitted, this, [this] { CommitEdit(); });
  connect(GridDelegate_, &QAbstractItemDelegate::closeEditor, this,
          &TfrmBudgetViewer::EditorClosed);
}

void TfrmBudgetViewer::ConnectCommands() {
  connect(btnCreateBudget, &QPushButton::clicked, this, &TfrmBudgetViewer::btnCreateBudgetClick);
  connect(btnClearEmptyItems, &QPushButton::clicked, this,
          &TfrmBudgetViewer::btnClearEmptyItemsClick);
  connect(btnExport, &QPushButton::clicked, this, &TfrmBudgetViewer::btnExportClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmBudgetViewer::btnPrintClick);
  // The "Copy from" list is rebuilt relative to today each time the menu opens, so it stays
  // current across midnight.
  connect(Menus_->PopupMenuCreateBudget, &QMenu::aboutToShow, this,
          [this] { Menus_->RebuildCopyFrom(Today()); });
  connect(Menus_, &TBudgetMenus::createBudgetChosen, this, &TfrmBudgetViewer::CreateMonthBudget);
  connect(Menus_->popmGridPopup, &QMenu::aboutToShow, this,
          [this] { Menus_->ApplyLineState(CurrentLine() != nullptr); });
  connect(Menus_->Copyvaluefromlastmonth1, &QAction::triggered, this,
          &TfrmBudgetViewer::Copyvaluefromlastmonth1Click);
  connect(Menus_->menuitemChangeTypeIncomeExpense, &QAction::triggered, this,
          &TfrmBudgetViewer::menuitemChangeTypeIncomeExpenseClick);
  connect(Menus_->menuitemAddnewbudgetitem, &QAction::triggered, this,
          &TfrmBudgetViewer::menuitemAddnewbudgetitemClick);
}

// --- the month and its rows

TDateTime TfrmBudgetViewer::DisplayedMonth() const {
  // `FromQDate` is applied to the picker's date, which carries no time of day.
  return FromQDate(dtpDate->date());
}

void TfrmBudgetViewer::ShowMonth(TDateTime date) {
  // Both sides pass through `QDate`, so only the day is compared. Another day of the same month is
  // not equal, so it still refreshes.
  if (FromQDate(ToQDate(date)) == DisplayedMonth()) return;
  {
    // The blocker keeps `dtpDateChange` from refreshing as well, so the month is built once,
    // below.
    const QSignalBlocker blocker(dtpDate);
    dtpDate->setDate(ToQDate(date));
  }
  RefreshBudget();
}

void TfrmBudgetViewer::btnMonthClick(bool next) {
  // `addMonths` clamps to the end of the month: 31 Jan + 1 becomes 28 or 29 Feb, and that month is
  // still shown.
  ShowMonth(FromQDate(dtpDate->date().addMonths(next ? 1 : -1)));
}

void TfrmBudgetViewer::dtpDateChange() {
  // The grid always shows the picker's month: the commands act on it.
  const QDate date = dtpDate->date();
  // Only a change of year or month rebuilds the month; a new day inside the listed month does not.
  if (Month_ == nullptr || Month_->Year() != date.year() || Month_->Month() != date.month())
    RefreshBudget();
}

void TfrmBudgetViewer::RefreshBudget() {
  // The pending amount must be saved while `EditRow_` still indexes the old month's rows.
  CommitEdit();
  const QDate date = dtpDate->date();
  auto month = std::make_unique<TBudgetMonth>(Global_.Accounts, date.year(), date.month());
  month->Refresh();
  // The model takes the new rows before the old ones go.
  GridModel_->SetMonth(month.get());
  // Move-assigning destroys the old month only after the model already points at the new one.
  Month_ = std::move(month);
  ShowRows();
}

void TfrmBudgetViewer::ShowRows() {
  // The current column is kept across the reset; with no current cell the category column is used.
  const int column = grdMain->currentIndex().isValid() ? grdMain->currentIndex().column()
                                                       : TBudgetGridModel::colCategory;
  // The reset lets go of an open editor without a word.
  Editor_ = nullptr;
  // Setting the month again resets the model even when the pointer is unchanged, which is how
  // commands show their changed rows.
  GridModel_->SetMonth(Month_.get());
  for (int row = 0; row < GridModel_->rowCount(); ++row)
    grdMain->verticalHeader()->resizeSection(
        row, GridModel_->IsSection(row) ? kSectionHeight : kRowHeight);
  // As after the grid's reset: the first row below the heading is current.
  SelectCell(0, column);
  UpdateTotals();
  LayoutBudgetGrids();
}

void TfrmBudgetViewer::UpdateTotals() {
  // Before the first refresh the totals show default, empty figures.
  TotalsModel_->SetTotals(Month_ != nullptr ? Month_->Totals() : TBudgetTotals{});
}

const TBudgetTotals& TfrmBudgetViewer::Totals() const {
  return TotalsModel_->Totals();
}

void TfrmBudgetViewer::LayoutBudgetGrids() {
  QHeaderView* header = grdMain->horizontalHeader();
  header->resizeSection(TBudgetGridModel::colType, kTypeWidth);
  for (int column : {TBudgetGridModel::colActual, TBudgetGridModel::colBudgeted,
                     TBudgetGridModel::colDifference})
    header->resizeSection(column, kAmountWidth);
  grdTotals->horizontalHeader()->resizeSection(0, kTotalsCaptionWidth);
  for (int column = 1; column < 4; ++column)
    grdTotals->horizontalHeader()->resizeSection(column, kAmountWidth);
  // Column or window geometry changed, so the red line is placed again without forcing it visible.
  PlaceLine(false);
}

int TfrmBudgetViewer::CurrentRow() const {
  return grdMain->currentIndex().row();
}

TBudget* TfrmBudgetViewer::CurrentLine() const {
  return GridModel_->LineAt(CurrentRow());
}

// A linear scan matches the line pointer against each row. A null line, or a line that is no
// longer listed, gives -1.
int TfrmBudgetViewer::RowOfLine(const TBudget* line) const {
  for (int row = 0; row < GridModel_->rowCount(); ++row)
    if (line != nullptr && GridModel_->LineAt(row) == line) return row;
  return -1;
}

// An out-of-range row or column is ignored. Otherwise `ClearAndSelect` makes the cell the only
// selection. That fires `currentChanged`, which places the red line, and on a Budgeted cell the
// `CurrentChanged` trigger opens the editor.
void TfrmBudgetViewer::SelectCell(int row, int column) {
  const QModelIndex index = GridModel_->index(row, column);
  if (!index.isValid()) return;
  grdMain->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TfrmBudgetViewer::SelectLine(const TBudget* line, int column) {
  const int row = RowOfLine(line);
  if (row >= 0) SelectCell(row, column);
}

// The red line under the current row: shown on each choice of a cell, and
// while scrolling only as long as the Budgeted cell is being edited.
void TfrmBudgetViewer::PlaceLine(bool selected) {
  const QModelIndex current = grdMain->currentIndex();
  const QRect cell = grdMain->visualRect(current);
  // The row counts as in view only if the pixel below it is inside the viewport. For example, in a
  // 200-pixel viewport a cell whose bottom is 199 gives 200, so the line hides.
  const bool inView =
      current.isValid() && cell.bottom() + 1 < grdMain->viewport()->height() && cell.bottom() >= 0;
  // "editing" means the current cell is editable, not that an editor is open.
  const bool editing = current.flags() & Qt::ItemIsEditable;
  // On a scroll (`selected` false), a hidden line stays hidden unless the current cell is
  // editable.
  if (!inView || (!selected && !editing && !pnlLine->isVisible())) return pnlLine->hide();
  const QPoint below = grdMain->viewport()->mapTo(this, QPoint(0, cell.bottom() + 1));
  // The line is placed in form coordinates, one pixel in from the grid's left edge, just under the
  // current row.
  pnlLine->setGeometry(grdMain->x() + 1, below.y(), grdMain->width(), 1);
  pnlLine->raise();
  // When scrolling with a visible line and a non-editable current cell, the line is repositioned
  // and then hidden.
  pnlLine->setVisible(selected || editing);
}

// --- the Budgeted editor

void TfrmBudgetViewer::EditorOpened(QWidget* editor, int row) {
  Editor_ = editor;
  EditRow_ = row;
  const TBudget* line = GridModel_->LineAt(row);
  // The `fMax` amount is remembered so Escape can restore it in `EditorClosed`. A row without a
  // line gets a default amount.
  EditOriginal_ = line != nullptr ? line->FieldAt(TBudget::fMax)->AsCurrency() : TCurrency{};
  EditTyped_ = false;
  // The editor's own keys now reach `eventFilter`, for the undo, arrow and menu handling.
  editor->installEventFilter(this);
}

void TfrmBudgetViewer::BudgetedEdited(int row, const QString& text) {
  if (Month_ == nullptr || GridModel_->LineAt(row) == nullptr) return;
  // Each edit writes straight into the month and marks it unsaved. Saving waits for `CommitEdit`.
  Month_->SetBudgeted(static_cast<std::size_t>(row), text.toStdString());
  Dirty_ = true;
  EditTyped_ = true;
  // Only the Difference: a change of the edited cell would refill its editor.
  GridModel_->CellChanged(row, TBudgetGridModel::colDifference);
  UpdateTotals();
}

void TfrmBudgetViewer::EditorClosed(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Editors closed by `CloseEditor` arrive here after `Editor_` was cleared, so they return
  // without reverting.
  if (editor != Editor_) return;
  Editor_ = nullptr;
  if (hint != QAbstractItemDelegate::RevertModelCache || Month_ == nullptr) return;
  // Escape: the amount the editor opened with comes back.
  Month_->SetBudgeted(static_cast<std::size_t>(EditRow_), EditOriginal_);
  // After a revert nothing is left to save, so `CommitEdit` will skip.
  Dirty_ = false;
  GridModel_->CellChanged(EditRow_, TBudgetGridModel::colBudgeted);
  GridModel_->CellChanged(EditRow_, TBudgetGridModel::colDifference);
  UpdateTotals();
}

void TfrmBudgetViewer::CloseEditor() {
  if (Editor_ == nullptr) return;
  QWidget* editor = Editor_;
  // Clearing `Editor_` before the signal makes `EditorClosed` ignore this close. `NoHint` keeps
  // the typed amount.
  Editor_ = nullptr;
  emit GridDelegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TfrmBudgetViewer::CommitEdit() {
  // Nothing typed since the last save means no step and no save.
  if (!Dirty_) return;
  // The typed amount is a step of its own: "Budget for Mar 2026: Food - groceries 500.00".
  if (const TBudget* line = GridModel_->LineAt(EditRow_))
    Global_.RenameStep(
        BudgetAmountStepName(MonthText(), line->FieldAt(TBudget::fCategoryName)->AsString(),
                             Global_.FormatAmount(line->FieldAt(TBudget::fMax)->AsCurrency())));
  SaveBudget();
}

std::string TfrmBudgetViewer::MonthText() const {
  return Month_ != nullptr ? BudgetMonthText(Month_->Year(), Month_->Month()) : std::string();
}

std::string TfrmBudgetViewer::CategoryOf(const TBudget& line) {
  return line.FieldAt(TBudget::fCategoryName)->AsString();
}

void TfrmBudgetViewer::SaveBudget() {
  // `Dirty_` is cleared first, so every path that saves also ends the pending edit.
  Dirty_ = false;
  Global_.SaveFile();
}

// --- commands

void TfrmBudgetViewer::btnCreateBudgetClick() {
  // The cursor position is tested against the button to tell a mouse click from Space or Enter.
  const QPoint under = btnCreateBudget->mapFromGlobal(QCursor::pos());
  // From the keyboard the menu opens below the button rather than where the mouse is.
  const QPoint at = btnCreateBudget->rect().contains(under)
                        ? QCursor::pos()
                        : btnCreateBudget->mapToGlobal(btnCreateBudget->rect().bottomLeft());
  Menus_->PopupMenuCreateBudget->popup(at);
}

void TfrmBudgetViewer::CreateMonthBudget(TDateTime source) {
  // `Month_` is null only before the first refresh; the commands build the month on demand.
  if (Month_ == nullptr) RefreshBudget();
  // A typed amount first goes as its own step.
  CommitEdit();
  CloseEditor();
  const QDate from = ToQDate(source);
  Global_.NameStep(CreateBudgetStepName(
      MonthText(), source != 0 ? BudgetMonthText(from.year(), from.month()) : std::string()));
  Month_->CreateBudget(source);
  ShowRows();
  // `ShowRows` runs before the save, so the new rows are shown even while the file is written.
  SaveBudget();
}

void TfrmBudgetViewer::btnClearEmptyItemsClick() {
  if (Month_ == nullptr) RefreshBudget();
  CommitEdit();
  CloseEditor();
  // Removing lines asks first; No leaves the month as it was.
  const std::string question = Month_->SyncQuestion(Month_->PlanSynchronise());
  // No returns with the month unchanged, but any typed amount was already committed.
  if (!question.empty() && !Dialogs_.Confirm(this, QString::fromStdString(question))) return;
  Global_.NameStep(SynchroniseBudgetStepName(MonthText()));
  const TBudgetSyncResult result = Month_->Synchronise();
  ShowRows();
  SaveBudget();
  std::string report = TBudgetMonth::SyncReport(result);
  // When the sync result reports nothing, the month's own report is shown instead.
  if (report.empty()) report = Month_->InStepReport();
  Dialogs_.Inform(this, kInformationTitle, QString::fromStdString(report));
}

void TfrmBudgetViewer::Copyvaluefromlastmonth1Click() {
  const int row = CurrentRow();
  // Only acts on a row holding a line; the popup disables the item otherwise.
  if (Month_ == nullptr || GridModel_->LineAt(row) == nullptr) return;
  // Whether the editor was open is remembered, so it can be reopened afterwards.
  const bool editing = Editor_ != nullptr;
  CommitEdit();
  if (editing) CloseEditor();
  TBudget* line = GridModel_->LineAt(row);
  // The step is named without an amount first, then renamed below with the copied amount.
  Global_.NameStep(BudgetAmountStepName(MonthText(), CategoryOf(*line), std::string()));
  if (!Month_->CopyActualFromLastMonth(static_cast<std::size_t>(row))) {
    // Nothing copied: no later change takes the name.
    Global_.NameStep({});
    // The closed editor is reopened so a failed copy leaves the cell as it was.
    if (editing) grdMain->edit(grdMain->currentIndex());
    return;
  }
  Global_.RenameStep(
      BudgetAmountStepName(MonthText(), CategoryOf(*line),
                           Global_.FormatAmount(line->FieldAt(TBudget::fMax)->AsCurrency())));
  GridModel_->CellChanged(row, TBudgetGridModel::colBudgeted);
  GridModel_->CellChanged(row, TBudgetGridModel::colDifference);
  UpdateTotals();
  SaveBudget();
  // On the Budgeted cell the editor reopens and shows the copied amount.
  if (grdMain->currentIndex().column() == TBudgetGridModel::colBudgeted)
    grdMain->edit(grdMain->currentIndex());
}

// The column is kept before `ShowRows` resets the grid. A -1 column, with no current cell, falls
// back to Budgeted.
void TfrmBudgetViewer::ChangeType(int row) {
  TBudget* line = GridModel_->LineAt(row);
  if (Month_ == nullptr || line == nullptr) return;
  const int column = grdMain->currentIndex().column();
  CommitEdit();
  CloseEditor();
  const bool income = line->FieldAt(TBudget::fIncome)->AsBool();
  // `!income` names the type the line becomes.
  Global_.NameStep(ChangeBudgetTypeStepName(MonthText(), CategoryOf(*line), !income));
  Month_->ChangeType(static_cast<std::size_t>(row));
  ShowRows();
  // The line may move to the other section, so its new row is found by pointer after the rows are
  // rebuilt.
  SelectLine(line, column < 0 ? TBudgetGridModel::colBudgeted : column);
  SaveBudget();
}

void TfrmBudgetViewer::menuitemChangeTypeIncomeExpenseClick() {
  ChangeType(CurrentRow());
}

// Dialog lists the month's existing categories for the selection form.
void TfrmBudgetViewer::menuitemAddnewbudgetitemClick() {
  if (Month_ == nullptr) RefreshBudget();
  CommitEdit();
  TfrmCatergorySelection dialog(Global_, this);
  for (TBudget* line : Month_->Lines())
    dialog.ExistingCategories.push_back(line->FieldAt(TBudget::fCategoryName)->AsString());
  // A cancel returns before `CloseEditor`, so an open editor stays open.
  if (Dialogs_.Exec(dialog) != QDialog::Accepted) return;
  CloseEditor();
  Global_.NameStep(
      AddBudgetLineStepName(MonthText(), JoinCategory(dialog.SelectedMain, dialog.SelectedSub)));
  const TBudget* line =
      Month_->AddLine(dialog.SelectedMain, dialog.SelectedSub, dialog.SelectedIncome);
  ShowRows();
  // Ready for its amount.
  SelectLine(line, TBudgetGridModel::colBudgeted);
  SaveBudget();
}

void TfrmBudgetViewer::btnExportClick() {
  if (Month_ == nullptr) RefreshBudget();
  CommitEdit();
  // `CommitEdit` saves and names any typed amount before the month's lines are exported.
  ExportBudget(this, BudgetDialogs_, Month_->Lines(), Month_->Uncategorised(), Month_->Year(),
               Month_->Month(), Global_.NumberFormat());
}

void TfrmBudgetViewer::btnPrintClick() {
  if (Month_ == nullptr) RefreshBudget();
  CommitEdit();
  PrintBudget(this, Month_->Lines(), Month_->Uncategorised(), Month_->Year(), Month_->Month(),
              Global_.NumberFormat());
}

void TfrmBudgetViewer::PopupGridMenu(const QPoint& globalPos) {
  Menus_->popmGridPopup->popup(globalPos);
}

// --- mouse, keys, layout

void TfrmBudgetViewer::grdMainMouseUp(const QPoint& point) {
  const QModelIndex index = grdMain->indexAt(point);
  if (!index.isValid() || index.column() == TBudgetGridModel::colType ||
      index.column() == TBudgetGridModel::colBudgeted)
    return;
  // A click on a row lands in its Budgeted cell.
  SelectCell(index.row(), TBudgetGridModel::colBudgeted);
}

bool TfrmBudgetViewer::HandleKey(const QKeyEvent& key) {
  if (IsMenuKey(key)) {
    const QRect cell = grdMain->visualRect(grdMain->currentIndex());
    // The popup opens at the current cell's bottom-left, or at the viewport's origin when no cell
    // is current.
    PopupGridMenu(grdMain->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
    return true;
  }
  // Keys with Ctrl, Alt or Shift (apart from the keypad flag) are left to the grid and its editor.
  if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
  // Page Up shows the previous month and Page Down the next.
  if (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) {
    btnMonthClick(key.key() == Qt::Key_PageDown);
    return true;
  }
  return StartEditingFromKey(key);
}

bool TfrmBudgetViewer::StartEditingFromKey(const QKeyEvent& key) {
  // From any cell of a budget line, by keyboard alone: F2, Enter or the
  // amount's first character edits its Budgeted cell.
  const int row = CurrentRow();
  // This does nothing while an editor is open, on rows without a line, or on the Budgeted cell,
  // where the grid's own triggers already open the editor.
  if (Editor_ != nullptr || GridModel_->LineAt(row) == nullptr ||
      grdMain->currentIndex().column() == TBudgetGridModel::colBudgeted)
    return false;
  const QString text = key.text();
  // A digit, minus, point or comma counts as the amount's first character. For example, "5" on the
  // Category cell opens the Budgeted editor and sends "5" into it.
  const bool typed = text.size() == 1 && (text.at(0).isDigit() || text == QLatin1String("-") ||
                                          text == QLatin1String(".") || text == QLatin1String(","));
  const bool opens =
      key.key() == Qt::Key_F2 || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (!typed && !opens) return false;
  SelectCell(row, TBudgetGridModel::colBudgeted);
  // `SelectCell` normally opens the editor itself through `EditorOpened`; `edit` covers the case
  // where it did not.
  if (Editor_ == nullptr) grdMain->edit(grdMain->currentIndex());
  if (typed && Editor_ != nullptr) {
    // The key is re-sent so the typed character lands in the new editor rather than being lost.
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), text);
    QApplication::sendEvent(Editor_, &again);
  }
  return true;
}

bool TfrmBudgetViewer::HandleEditorArrow(const QKeyEvent& key) {
  // Once anything is typed, or with a modifier held, the arrows stay in the editor.
  if (EditTyped_ || key.modifiers() != Qt::NoModifier) return false;
  if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right) return false;
  // Until something is typed the arrows go on through the grid, so the
  // editor that opens on its own does not trap them.
  SelectCell(CurrentRow(), key.key() == Qt::Key_Left ? TBudgetGridModel::colActual
                                                     : TBudgetGridModel::colDifference);
  grdMain->setFocus();
  return true;
}

bool TfrmBudgetViewer::LeavesUndoToWindow(const QKeyEvent& key) const {
  // The editor opens on its own on every Budgeted cell: until something is
  // typed in it, Ctrl+Z and Ctrl+Y are the window's Undo and Redo.
  if (EditTyped_) return false;
  // Besides the platform's standard sequences, Ctrl+Y and Ctrl+Shift+Z are passed to the window
  // too.
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
         key.keyCombination() ==
             QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

bool TfrmBudgetViewer::eventFilter(QObject* watched, QEvent* event) {
  const bool onEditor = Editor_ != nullptr && watched == Editor_;
  // Ignoring the override stops the editor from claiming the shortcut, so the window's Undo or
  // Redo fires.
  if (onEditor && event->type() == QEvent::ShortcutOverride &&
      LeavesUndoToWindow(*static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  const bool onGrid = watched == grdMain || onEditor;
  // Grid keys are tried before the editor arrows, so the menu key and Page Up/Down also work
  // inside the editor.
  if (onGrid && event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event)))
    return true;
  if (onEditor && event->type() == QEvent::KeyPress &&
      HandleEditorArrow(*static_cast<QKeyEvent*>(event)))
    return true;
  // The release is only observed, not consumed, so the view still handles the click.
  if (watched == grdMain->viewport() && event->type() == QEvent::MouseButtonRelease)
    grdMainMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
  return QWidget::eventFilter(watched, event);
}

void TfrmBudgetViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size moves the red line and keeps the fixed column widths.
  LayoutBudgetGrids();
}

void TfrmBudgetViewer::hideEvent(QHideEvent* event) {
  // Leaving the tab takes the typed amount.
  CommitEdit();
  QWidget::hideEvent(event);
}

}  // namespace tf
