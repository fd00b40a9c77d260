/*
 * Installs the dialogs behind the model's row editors. Each Editor of TAccount, TTransactions and
 * TImportSettings becomes a lambda that opens the matching modal dialog and reports whether it was
 * accepted; the pattern table's ListEditor opens its list dialog and reports nothing.
 */
#include "gui/workspace/RowEditors.h"

#include <QApplication>

#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/FrmAccountEdit.h"
#include "gui/workspace/FrmImportSettingsEdit.h"
#include "gui/workspace/FrmImportSettingsListEdit.h"
#include "gui/workspace/FrmTransactionsEdit.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf {
namespace {

QWidget* OwnerOf(void* ownerWindow) {
  // The model passes the owner as void*; null means the window active at that moment.
  return ownerWindow != nullptr ? static_cast<QWidget*>(ownerWindow) : QApplication::activeWindow();
}

template <class Dialog>
bool RunModal(Dialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Every lambda holds global by reference, so it must outlive the installed editors. Calling this
// again replaces all four.
void RegisterRowEditors(TGlobal& global, const TWorkspaceDialogs& dialogs) {
  // The editors outlive this call (and the caller's seam, often a
  // temporary): each keeps its own copy.
  TAccount::Editor() = [&global, dialogs](TAccount& row, void* owner) {
    TfrmAccountEdit dialog(global, row, dialogs, OwnerOf(owner));
    return RunModal(dialog);
  };
  TTransactions::Editor() = [&global, dialogs](TTransactions& row, void* owner) {
    TfrmTransactionsEdit dialog(global, row, dialogs, OwnerOf(owner));
    return RunModal(dialog);
  };
  // This dialog takes no dialogs, so none is copied.
  TImportSettings::Editor() = [&global](TImportSettings& row, void* owner) {
    TfrmImportSettingsEdit dialog(global, row, OwnerOf(owner));
    return RunModal(dialog);
  };
  TImportSettings::ListEditor() = [&global, dialogs](TImportSettings& table) {
    TfrmImportSettingsListEdit dialog(global, table, dialogs, OwnerOf(nullptr));
    // The list dialog's result is dropped, since ListEditor returns nothing.
    dialog.exec();
  };
}

void RegisterRowEditors(TGlobal& global) {
  // The desktop dialogs are built from global and copied into each editor.
  RegisterRowEditors(global, DesktopDialogs(global));
}

}  // namespace tf
