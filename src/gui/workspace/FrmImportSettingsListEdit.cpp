/*
 * Lists the recognition patterns in the table that pass the filter text, and lets the user add,
 * open and delete them from buttons, the popup menu or the keys Insert, Return and Delete. Each
 * change names an undo step on Global_. Adding and deleting also save the file at once, while a
 * change is left to be saved later. The grid is refilled from the table through TPatternsGridModel
 * after each add and delete, and on each filter edit. Closing the dialog by any route rebuilds the
 * category list.
 */
#include "gui/workspace/FrmImportSettingsListEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/GridDelegate.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/DialogLook.h"
#include "gui/workspace/PatternsGridModel.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "workspace/PatternListing.h"
#include "workspace/StepNames.h"

namespace tf {
namespace {

// The dialog has a fixed client size; only the scroll bar can change the grid's width.
constexpr int kClientWidth = 620, kClientHeight = 411;

QPushButton* NewButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setToolTip(hint);
  // Buttons without auto-default do not take over Return when they have focus, so Return keeps
  // going to Close.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TfrmImportSettingsListEdit::TfrmImportSettingsListEdit(TGlobal& global, TImportSettings& table,
                                                       TWorkspaceDialogs dialogs, QWidget* parent)
    : QDialog(parent),
      Global_(global),
      Table_(table),
      Dialogs_(std::move(dialogs)),
      Model_(new TPatternsGridModel(global.Accounts, this)) {
  setObjectName(QStringLiteral("frmImportSettingsListEdit"));
  SetDialogFrame(*this, QStringLiteral("Auto Recognition Patterns"));
  BuildControls();
  BuildMenu();
  setFixedSize(kClientWidth, kClientHeight);
  FillPatternGrid();
  // Focus starts in the filter field so the user can type to narrow the list at once.
  edtTransactionsFilter->setFocus();
}

void TfrmImportSettingsListEdit::BuildControls() {
  edtTransactionsFilter = new QLineEdit(this);
  edtTransactionsFilter->setPlaceholderText(QString::fromLatin1(kPatternFilterPlaceholder));
  QPalette grey = edtTransactionsFilter->palette();
  grey.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
  edtTransactionsFilter->setPalette(grey);
  grdMain = new QTableView(this);
  grdMain->setModel(Model_);
  TGridDelegate::Install(*grdMain);
  grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMain->setShowGrid(false);
  grdMain->setWordWrap(false);
  grdMain->verticalHeader()->hide();
  grdMain->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdMain->verticalHeader()->setDefaultSectionSize(20);
  grdMain->horizontalHeader()->setFixedHeight(25);
  grdMain->horizontalHeader()->setHighlightSections(false);
  grdMain->horizontalHeader()->setSectionsClickable(false);
  grdMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Catches Insert, Return and Delete on the grid before the view handles them.
  grdMain->installEventFilter(this);
  // The columns follow the client width, which a scroll bar also changes.
  grdMain->viewport()->installEventFilter(this);
  btnAdd =
      NewButton(QStringLiteral("Add"),
                QStringLiteral("Create a New Recognition Pattern (Shortcut key Insert)"), this);
  btnDelete = NewButton(QStringLiteral("Delete"),
                        QStringLiteral("Delete Selected Pattern (Shortcut key Delete)"), this);
  // Lets eventFilter read which modifier keys were held when the mouse button was released over
  // Delete.
  btnDelete->installEventFilter(this);
  btnCancel = NewButton(QStringLiteral("Close"), {}, this);
  // Return closes, but in the list, where it opens the chosen pattern.
  btnCancel->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnDelete);
  buttons->addStretch();
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edtTransactionsFilter);
  layout->addWidget(grdMain, 1);
  layout->addLayout(buttons);

  connect(edtTransactionsFilter, &QLineEdit::textChanged, this,
          &TfrmImportSettingsListEdit::FillPatternGrid);
  connect(grdMain, &QTableView::doubleClicked, this, &TfrmImportSettingsListEdit::ChangePattern);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmImportSettingsListEdit::AddPattern);
  connect(btnDelete, &QPushButton::clicked, this, [this] {
    // The modifiers were recorded at mouse release, before clicked fires. Resetting them means a
    // later activation by keyboard does not reuse a stale Shift, Ctrl or Alt.
    DeletePattern(!SkipsQuestion(DeleteButtonModifiers_));
    DeleteButtonModifiers_ = {};
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmImportSettingsListEdit::BuildMenu() {
  PopupMenu = new QMenu(this);
  QAction* open = PopupMenu->addAction(QStringLiteral("Open/Change (double click)"), this,
                                       &TfrmImportSettingsListEdit::ChangePattern);
  PopupMenu->setDefaultAction(open);
  PopupMenu->addAction(QStringLiteral("Add (Insert Key)"), this,
                       &TfrmImportSettingsListEdit::AddPattern);
  PopupMenu->addAction(QStringLiteral("Delete (Delete Key)"), this,
                       [this] { DeletePattern(true); });
  grdMain->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grdMain, &QTableView::customContextMenuRequested, this, [this](const QPoint& point) {
    PopupMenu->popup(grdMain->viewport()->mapToGlobal(point));
  });
}

// --- the list

std::string TfrmImportSettingsListEdit::PatternFilterText() const {
  return tf::PatternFilterText(edtTransactionsFilter->text().toStdString());
}

TImportSettings* TfrmImportSettingsListEdit::SelectedPattern() const {
  // When no row is current, the row passed is -1. Callers treat a null result as "nothing
  // selected".
  return Model_->PatternAt(grdMain->currentIndex().row());
}

void TfrmImportSettingsListEdit::FillPatternGrid() {
  // The model is replaced with the filtered listing, then the columns are laid out again for it.
  Model_->SetPatterns(ListPatterns(&Table_, PatternFilterText()));
  LayoutColumns();
}

void TfrmImportSettingsListEdit::LayoutColumns() {
  // Each column gets a third of the viewport width. For example, a viewport of 600 pixels gives
  // columns of 200, and any column beyond three would run past the width.
  const int third = grdMain->viewport()->width() / 3;
  for (int column = 0; column < TPatternsGridModel::kColumnCount; ++column)
    grdMain->setColumnWidth(column, third);
}

void TfrmImportSettingsListEdit::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutColumns();
}

// --- add, change, delete

void TfrmImportSettingsListEdit::AddPattern() {
  // The new pattern is already in the table before editing, so a cancelled edit has to mark it
  // Deleted.
  TImportSettings* pattern = Table_.NewPattern();
  if (!pattern->Edit(this)) {
    pattern->Deleted = true;
    return;
  }
  // Named once accepted: a cancelled pattern names nothing.
  Global_.RenameStep(AddPatternStepName(pattern->DisplayText()));
  FillPatternGrid();
  Global_.SaveFile();
}

void TfrmImportSettingsListEdit::ChangePattern() {
  TImportSettings* pattern = SelectedPattern();
  if (pattern == nullptr) return;
  // The step is named before editing, so the edits made in the dialog fall under this name.
  Global_.NameStep(ChangePatternStepName(pattern->DisplayText()));
  // Cancelled: what is open is unnamed again, for no later change to take the name.
  if (!pattern->Edit(this)) return Global_.NameStep({});
  // Renamed after the edit, because the pattern's display text may have changed during it.
  Global_.RenameStep(ChangePatternStepName(pattern->DisplayText()));
  // Saved (and so ended as a step) by the next command or by the caller
  // once the list closes.
  Model_->Repaint();
}

void TfrmImportSettingsListEdit::DeletePattern(bool ask) {
  TImportSettings* pattern = SelectedPattern();
  if (pattern == nullptr) return;
  if (ask && !Dialogs_.Confirm(this, QString::fromStdString(DeletePatternQuestion(*pattern))))
    return;
  // The row is read before refilling, which changes the model, so that the selection can move to a
  // neighbouring row afterwards.
  const int row = grdMain->currentIndex().row();
  Global_.NameStep(DeletePatternStepName(pattern->DisplayText()));
  pattern->Deleted = true;
  FillPatternGrid();
  Global_.SaveFile();
  // A negative result means no row is left to select.
  const int select = IndexAfterDelete(row, Model_->PatternCount());
  if (select >= 0) grdMain->setCurrentIndex(Model_->index(select, 0));
}

bool TfrmImportSettingsListEdit::SkipsQuestion(Qt::KeyboardModifiers modifiers) {
  // Holding any of Shift, Ctrl or Alt deletes without the confirmation question.
  return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool TfrmImportSettingsListEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdMain->viewport() && event->type() == QEvent::Resize) LayoutColumns();
  if (watched == btnDelete && event->type() == QEvent::MouseButtonRelease)
    DeleteButtonModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
  if (watched == grdMain && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert) {
      AddPattern();
      return true;
    }
    // Inside the grid, Return opens the current pattern instead of reaching the default Close
    // button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ChangePattern();
      return true;
    }
    if (key->key() == Qt::Key_Delete) {
      DeletePattern(!SkipsQuestion(key->modifiers()));
      // Returning true consumes the key, so the view does not also act on it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Every way of closing takes the categories typed into patterns into the list.
void TfrmImportSettingsListEdit::done(int result) {
  // done is the path taken by accept, reject and Escape alike, so the rebuild runs before the
  // dialog closes by any route.
  Global_.Accounts.RebuildCategoryList();
  QDialog::done(result);
}

}  // namespace tf
