/*
 * Builds the transactions page's three popup menus as children of the page widget; this QObject is
 * also parented to the page. ApplyState only toggles the clipboard items. RebuildAssignMenu
 * replaces the "Assign to..." submenu from a category list. Each category item emits
 * categoryChosen with the category that AssignedCategory gives for its main name and caption. The
 * page connects every other action itself.
 */
#include "gui/workspace/TransactionMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "base/CategoryList.h"
#include "workspace/TransactionCommands.h"

namespace tf {
namespace {

// An '&' in a category name is shown as itself, not as a mnemonic marker.
QString Shown(const QString& caption) {
  // The caption is const, so it is copied before replace edits it in place; "Food & Drink" becomes
  // "Food && Drink", which Qt draws with one ampersand.
  QString text = caption;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TTransactionMenus::TTransactionMenus(QWidget* page) : QObject(page) {
  PopupMenuAccounts = new QMenu(page);
  PopupMenuAccounts->setObjectName(QStringLiteral("PopupMenuAccounts"));
  meuitemOpenAccount = PopupMenuAccounts->addAction(QStringLiteral("Open/Change (double click)"));
  meuitemAddAccount = PopupMenuAccounts->addAction(QStringLiteral("Add (Insert Key)"));
  meuitemDeleteAccount = PopupMenuAccounts->addAction(QStringLiteral("Delete (Delete Key)"));
  menuitemSplitAccounts1 = PopupMenuAccounts->addSeparator();
  // The default action matches the double-click named in its caption; Qt draws it in bold.
  PopupMenuAccounts->setDefaultAction(meuitemOpenAccount);

  PopupMenuTransactions = new QMenu(page);
  PopupMenuTransactions->setObjectName(QStringLiteral("PopupMenuTransactions"));
  QMenu& menu = *PopupMenuTransactions;
  mnuOpenTransaction = menu.addAction(QStringLiteral("Open/Change (double click)"));
  mnuAddTransaction = menu.addAction(QStringLiteral("Add (Insert Key)"));
  mnuDeleteTransaction = menu.addAction(QStringLiteral("Delete (Delete Key)"));
  menuitemSplitTransaction1 = menu.addSeparator();
  mnuCopyTransaction = menu.addAction(QStringLiteral("Copy"));
  mnuPasteTransaction = menu.addAction(QStringLiteral("Paste"));
  mnuCreateDepostTransferTransaction =
      menu.addAction(QStringLiteral("Copy as \"Transfer Deposit\""));
  N1 = menu.addSeparator();
  menuitemAssignto = menu.addMenu(QStringLiteral("Assign to..."));
  menuitemAssignto->setToolTipsVisible(true);
  // A hidden, disabled placeholder fills the submenu until the first RebuildAssignMenu clears it.
  QAction* placeHolder = menuitemAssignto->addAction(QStringLiteral("(place holder)"));
  placeHolder->setVisible(false);
  placeHolder->setEnabled(false);
  menuItemLock = menu.addAction(QStringLiteral("Lock/Unlock Auto Recognition"));
  N2 = menu.addSeparator();
  menuitemDuplicateto = menu.addAction(QStringLiteral("Duplicate to..."));
  N3 = menu.addSeparator();
  menuItemExporttoExcelFile = menu.addAction(QStringLiteral("Export to..."));
  menuItemPrintListed = menu.addAction(QStringLiteral("Print..."));
  // As with the accounts menu, opening is the default, matching the grid's double-click.
  menu.setDefaultAction(mnuOpenTransaction);

  popmRemoveDuups = new QMenu(page);
  popmRemoveDuups->setObjectName(QStringLiteral("popmRemoveDuups"));
  // The two items differ only in which fields must match for rows to count as duplicates.
  menuitemDeDuupDesc = popmRemoveDuups->addAction(
      QStringLiteral("Remove Duplicates by Date, Description and Amount"));
  menuitemDeDuupDateAmount =
      popmRemoveDuups->addAction(QStringLiteral("Remove Duplicates by Date and Amount"));
}

void TTransactionMenus::ApplyState(const TTransactionMenuState& state) {
  mnuCopyTransaction->setEnabled(state.Copy);
  mnuCreateDepostTransferTransaction->setEnabled(state.CopyAsDeposit);
  mnuPasteTransaction->setEnabled(state.Paste);
}

QAction* TTransactionMenus::AddCategoryItem(QMenu& menu, const QString& main,
                                            const QString& caption) {
  // The shown text is escaped, so "&" in a category name never becomes a keyboard accelerator.
  QAction* item = menu.addAction(Shown(caption));
  // The caption itself is kept apart from the shown text, which may carry "&&".
  item->setData(caption);
  // main and caption are captured by value, so each item keeps its own pair after the rebuild
  // loop's strings are gone.
  connect(item, &QAction::triggered, this, [this, main, caption] {
    emit categoryChosen(FromStd(AssignedCategory(main.toStdString(), caption.toStdString())));
  });
  return item;
}

void TTransactionMenus::RebuildAssignMenu(const TCategoryList& categories) {
  menuitemAssignto->clear();
  // The menus of the main categories belong to the submenu, not to its actions.
  qDeleteAll(menuitemAssignto->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  // Groups come in the order CategoryMenuGroups returns. Each main category gets a submenu holding
  // its sub-categories.
  for (const TCategoryMenuGroup& group : CategoryMenuGroups(categories)) {
    const QString main = FromStd(group.Main);
    // As with the items, the shown title is escaped and the raw name is kept in the menu action's
    // data.
    QMenu* mainItem = menuitemAssignto->addMenu(Shown(main));
    mainItem->menuAction()->setData(main);
    for (const std::string& sub : group.Subs) AddCategoryItem(*mainItem, main, FromStd(sub));
  }
  // The no-category item goes last, directly in the submenu, with the submenu's own title passed
  // as the main name; AssignedCategory decides what that combination yields.
  QAction* none = AddCategoryItem(*menuitemAssignto, menuitemAssignto->title(),
                                  QString::fromLatin1(kNoCategoryCaption));
  none->setToolTip(QStringLiteral("Remove category"));
  // The status bar shows the same hint as the tooltip.
  none->setStatusTip(none->toolTip());
}

}  // namespace tf
