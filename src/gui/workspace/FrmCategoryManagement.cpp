/*
 * Edits the category tree in a modal dialog, with main categories on the left and the selected
 * one's sub categories on the right. Every change goes to a TCategoryEditing copy built from the
 * global categories, and only btnOkClick stores that copy back into the accounts'
 * custom-categories field; Cancel discards it. Adding and deleting reload the lists, sorted, from
 * the copy. Renaming uses a line edit laid over the current item, opened by double click or F2 and
 * finished through the event filter. ReloadMainList also refills the sub list, so the two lists
 * stay in step.
 */
#include "gui/workspace/FrmCategoryManagement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/DialogLook.h"
#include "model/Account.h"
#include "workspace/CategoryEditing.h"
#include "workspace/StepNames.h"

namespace tf {
namespace {

// Height of each list row; FillList sets it on every item.
constexpr int kItemHeight = 24;

QLabel* NewHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(20);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QPushButton* NewButton(const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setToolTip(hint);
  // Not auto-default, so a focused button does not take Return away from Ok.
  button->setAutoDefault(false);
  return button;
}

void FillList(QListWidget& list, const std::vector<std::string>& texts) {
  list.clear();
  for (const std::string& text : texts) {
    auto* item = new QListWidgetItem(QString::fromStdString(text), &list);
    // Width 0 in the size hint, so only the height is fixed.
    item->setSizeHint(QSize(0, kItemHeight));
  }
}

}  // namespace

TfrmCategoryManagement::TfrmCategoryManagement(TGlobal& global, TWorkspaceDialogs dialogs,
                                               QWidget* parent)
    : QDialog(parent),
      Global_(global),
      Dialogs_(std::move(dialogs)),
      Working_(std::make_unique<TCategoryEditing>(global.Categories)) {
  setObjectName(QStringLiteral("frmCategoryManagement"));
  SetDialogFrame(*this, QStringLiteral("Category Management"));
  BuildControls();
  BuildLayout();
  // An empty name selects the first main category.
  ReloadMainList({});
}

TfrmCategoryManagement::~TfrmCategoryManagement() = default;

QListWidget* TfrmCategoryManagement::NewList() {
  auto* list = new QListWidget(this);
  list->setUniformItemSizes(true);
  list->setMinimumSize(220, 300);
  return list;
}

QLineEdit* TfrmCategoryManagement::NewInPlaceEdit(QListWidget* list) {
  // The edit is a child of the list, so its geometry is in list coordinates. It stays hidden until
  // StartRename, and the filter catches its Enter, Escape and focus loss.
  auto* edit = new QLineEdit(list);
  edit->hide();
  edit->installEventFilter(this);
  return edit;
}

void TfrmCategoryManagement::BuildControls() {
  lblMainCat = NewHeading(QStringLiteral("Category"), this);
  lblSubCate = NewHeading(QStringLiteral("Sub Category"), this);
  lbxMainCats = NewList();
  lbxSubCat = NewList();
  // Filtering the lists lets F2 start a rename.
  lbxMainCats->installEventFilter(this);
  lbxSubCat->installEventFilter(this);
  edtCategoryEdit = NewInPlaceEdit(lbxMainCats);
  edtSubCategory = NewInPlaceEdit(lbxSubCat);
  btnAddAccount = NewButton(QStringLiteral("Add"), QStringLiteral("Add Category"), this);
  btnDeleteAccount =
      NewButton(QStringLiteral("Delete"), QStringLiteral("Delete Selected Category"), this);
  btnTranAdd = NewButton(QStringLiteral("Add"), QStringLiteral("Add Sub Category"), this);
  btnTransDelete =
      NewButton(QStringLiteral("Delete"), QStringLiteral("Delete Selected Sub Category"), this);
  btnOk = NewButton(QStringLiteral("Ok"), {}, this);
  // Return in the lists keeps the changes, as in every dialog.
  btnOk->setDefault(true);
  btnCancel = NewButton(QStringLiteral("Cancel"), {}, this);

  // Any change of the current main row refills the sub list for the newly selected main category.
  connect(lbxMainCats, &QListWidget::currentRowChanged, this, [this] { ShowSubCategories({}); });
  connect(lbxMainCats, &QListWidget::itemDoubleClicked, this,
          &TfrmCategoryManagement::lbxMainCatsDblClick);
  connect(lbxSubCat, &QListWidget::itemDoubleClicked, this,
          &TfrmCategoryManagement::lbxSubCatDblClick);
  connect(btnAddAccount, &QPushButton::clicked, this, &TfrmCategoryManagement::btnAddAccountClick);
  connect(btnDeleteAccount, &QPushButton::clicked, this,
          &TfrmCategoryManagement::btnDeleteAccountClick);
  connect(btnTranAdd, &QPushButton::clicked, this, &TfrmCategoryManagement::btnTranAddClick);
  connect(btnTransDelete, &QPushButton::clicked, this,
          &TfrmCategoryManagement::btnTransDeleteClick);
  connect(btnOk, &QPushButton::clicked, this, &TfrmCategoryManagement::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCategoryManagement::BuildLayout() {
  auto* grid = new QGridLayout;
  grid->addWidget(lblMainCat, 0, 0);
  grid->addWidget(lblSubCate, 0, 1);
  grid->addWidget(lbxMainCats, 1, 0);
  grid->addWidget(lbxSubCat, 1, 1);
  auto* mainButtons = new QHBoxLayout;
  mainButtons->addWidget(btnAddAccount);
  mainButtons->addWidget(btnDeleteAccount);
  auto* subButtons = new QHBoxLayout;
  subButtons->addWidget(btnTranAdd);
  subButtons->addWidget(btnTransDelete);
  grid->addLayout(mainButtons, 2, 0);
  grid->addLayout(subButtons, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

// --- the two lists

QString TfrmCategoryManagement::SelectedMainText() const {
  const QListWidgetItem* item = lbxMainCats->currentItem();
  return item != nullptr ? item->text() : QString();
}

QString TfrmCategoryManagement::SelectedSubText() const {
  const QListWidgetItem* item = lbxSubCat->currentItem();
  return item != nullptr ? item->text() : QString();
}

void TfrmCategoryManagement::ReloadMainList(const QString& main) {
  Working_->Sort();
  // Blocks currentRowChanged while the list is cleared and refilled, so the sub list is not
  // refilled for each passing row; ShowSubCategories runs once at the end instead.
  const QSignalBlocker blocker(lbxMainCats);
  FillList(*lbxMainCats, Working_->MainNames());
  if (lbxMainCats->count() > 0) {
    const auto found = lbxMainCats->findItems(main, Qt::MatchExactly);
    // An empty name, or one not found in the list, selects the first row.
    lbxMainCats->setCurrentItem(main.isEmpty() || found.isEmpty() ? lbxMainCats->item(0)
                                                                  : found.first());
  }
  ShowSubCategories(main);
}

void TfrmCategoryManagement::ShowSubCategories(const QString& main) {
  // An empty name falls back to the selected main category; with nothing selected that is an empty
  // string as well.
  const QString shown = main.isEmpty() ? SelectedMainText() : main;
  FillList(*lbxSubCat, Working_->SubNames(shown.toStdString()));
}

// --- adding and deleting

void TfrmCategoryManagement::btnAddAccountClick() {
  const auto answer = Dialogs_.AskText(this, QStringLiteral("New Category"),
                                       QStringLiteral("Please enter a new category name"));
  if (!answer) return;
  // When AddMain accepts the entry, it returns the name as stored, and the reload selects that
  // row; when it refuses, the lists stay as they are.
  if (const auto main = Working_->AddMain(answer->toStdString()))
    ReloadMainList(QString::fromStdString(*main));
}

void TfrmCategoryManagement::btnDeleteAccountClick() {
  // With no main category selected, an empty name is passed.
  Working_->DeleteMain(SelectedMainText().toStdString());
  ReloadMainList({});
}

void TfrmCategoryManagement::btnTranAddClick() {
  const QString main = SelectedMainText();
  if (main.isEmpty()) return;
  const auto answer = Dialogs_.AskText(this, QStringLiteral("New Sub Category"),
                                       QStringLiteral("Please enter a new sub category name"));
  // Reloads everything so the new sub category shows in sorted order, with the same main category
  // still selected.
  if (answer && Working_->AddSub(main.toStdString(), answer->toStdString())) ReloadMainList(main);
}

void TfrmCategoryManagement::btnTransDeleteClick() {
  const QString main = SelectedMainText();
  if (main.isEmpty() || lbxSubCat->currentItem() == nullptr) return;
  // A successful delete refreshes only the sub list; otherwise both lists are reloaded from the
  // copy.
  if (Working_->DeleteSub(main.toStdString(), SelectedSubText().toStdString()))
    ShowSubCategories(main);
  else
    ReloadMainList({});
}

// --- renaming in place

void TfrmCategoryManagement::StartRename(QListWidget* list, QLineEdit* edit) {
  QListWidgetItem* item = list->currentItem();
  if (item == nullptr) return;
  // The edit is a child of the list, the item rectangle is in its viewport.
  const QRect rect = list->visualItemRect(item);
  // visualItemRect is in viewport coordinates, so it is mapped into the list's own coordinates,
  // where the edit lives.
  const int top = list->viewport()->mapTo(list, rect.topLeft()).y();
  edit->setGeometry(4, top + 3, list->width() - 24, rect.height() - 4);
  edit->setText(item->text());
  // Row, old text and main category are saved now, so CommitRename renames the right entry even if
  // the selection changes meanwhile.
  RenamedIndex_ = list->row(item);
  RenamedText_ = item->text();
  RenamedMain_ = SelectedMainText();
  edit->show();
  edit->setFocus();
  edit->selectAll();
}

void TfrmCategoryManagement::lbxMainCatsDblClick() {
  StartRename(lbxMainCats, edtCategoryEdit);
}

void TfrmCategoryManagement::lbxSubCatDblClick() {
  StartRename(lbxSubCat, edtSubCategory);
}

void TfrmCategoryManagement::CommitRename(QLineEdit* edit) {
  // Hiding the focused edit causes a FocusOut, which enters here again; the visibility check turns
  // that second call into a no-op. It also keeps a later focus loss after Escape from committing
  // anything.
  if (!edit->isVisible()) return;
  edit->hide();
  const QString text = edit->text().trimmed();
  // A blank name ends the rename with nothing changed.
  if (text.isEmpty()) return;
  const bool main = edit == edtCategoryEdit;
  const bool renamed = main ? Working_->RenameMain(RenamedText_.toStdString(), text.toStdString())
                            : Working_->RenameSub(RenamedMain_.toStdString(),
                                                  RenamedText_.toStdString(), text.toStdString());
  QListWidget* list = main ? lbxMainCats : lbxSubCat;
  // Only that row's text is updated in place; the list is not re-sorted until the next reload.
  if (renamed && list->item(RenamedIndex_) != nullptr) list->item(RenamedIndex_)->setText(text);
  list->setFocus();
}

bool TfrmCategoryManagement::eventFilter(QObject* watched, QEvent* event) {
  // F2 renames from the keyboard what a double click renames.
  if ((watched == lbxMainCats || watched == lbxSubCat) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    if (watched == lbxMainCats)
      lbxMainCatsDblClick();
    else
      lbxSubCatDblClick();
    // Consumes F2 so the list does not handle it as well.
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit != nullptr && (edit == edtCategoryEdit || edit == edtSubCategory)) {
    // Focus loss commits, so clicking elsewhere keeps the new name.
    if (event->type() == QEvent::FocusOut) CommitRename(edit);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Enter commits the name here; it must not reach Ok.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CommitRename(edit);
        return true;
      }
      if (key == Qt::Key_Escape) {
        // Hides the edit without committing; the old name stays.
        edit->hide();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// --- closing

void TfrmCategoryManagement::btnOkClick() {
  TBoneField* stored = Global_.Accounts.ListFieldAt(TAccount::lfCustomCategories);
  // OK with nothing changed is no command: no step, no save.
  if (Working_->Working().LinesText() != stored->AsString()) {
    // Opened from a transaction's dialog the change belongs to that
    // dialog's command, which names and saves it once it ends.
    const bool withinRowEditor =
        parentWidget() != nullptr &&
        parentWidget()->objectName() == QLatin1String("frmTransactionsEdit");
    // Inside the transaction editor the step is only renamed and no save happens here; on its own
    // the dialog names its own step and saves the file.
    if (withinRowEditor)
      Global_.RenameStep(EditCategoriesStepName());
    else
      Global_.NameStep(EditCategoriesStepName());
    Working_->Store(Global_.Accounts);
    if (!withinRowEditor) Global_.SaveFile();
  }
  accept();
}

void TfrmCategoryManagement::showEvent(QShowEvent* event) {
  // Centred only on the first show, so a later show keeps wherever the user moved it.
  if (!Shown_) {
    Shown_ = true;
    CentreOnScreen(*this);
  }
  QDialog::showEvent(event);
}

void TfrmCategoryManagement::keyPressEvent(QKeyEvent* event) {
  // Escape clicks Cancel, which rejects, so the working copy is dropped.
  if (event->key() == Qt::Key_Escape) return btnCancel->click();
  QDialog::keyPressEvent(event);
}

}  // namespace tf
