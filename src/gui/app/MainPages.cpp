/*
 * Builds the factories for the four main pages. Each factory creates its page under the given
 * parent and returns it in a TWorkspacePage with optional callbacks. The factories capture the
 * TGlobal by reference, so it must outlive the returned TMainPages.
 */
#include "gui/app/MainPages.h"

#include <QWidget>

#include "gui/app/WorkspaceDialogs.h"
#include "gui/budgets/BudgetDialogs.h"
#include "gui/budgets/FrmBudgetViewer.h"
#include "gui/calculators/FrmCalcMain.h"
#include "gui/reports/FrmReportView.h"
#include "gui/workspace/FrmTransactionViewer.h"

namespace tf {

TWorkspacePage EmptyPage(QWidget* parent) {
  // The empty callback means the main window has nothing to refresh on this page.
  return {new QWidget(parent), {}};
}

TMainPages DefaultMainPages(TGlobal& global) {
  TMainPages pages;
  pages.Transactions = [&global](QWidget* parent) {
    auto* page = new TfrmTransactionViewer(global, DesktopDialogs(global), parent);
    // Run by the main window after Undo and Redo only: the page keeps its content.
    return TWorkspacePage{
        page, [page] { page->RefreshData(); },
        [page](const std::string& step, bool undone) { page->StepApplied(step, undone); }};
  };
  pages.Budgets = [&global](QWidget* parent) {
    auto* page =
        new TfrmBudgetViewer(global, DesktopDialogs(global), DesktopBudgetDialogs(), parent);
    return TWorkspacePage{page, [page] { page->RefreshBudget(); }};
  };
  pages.Calculators = [&global](QWidget* parent) {
    // Calculators get no refresh callback.
    return TWorkspacePage{new TfrmCalcMain(global, DesktopCalculatorDialogs(), parent), {}};
  };
  pages.Reports = [&global](QWidget* parent) {
    auto* view = new TfrmReportView(global, DesktopDialogs(global), parent);
    // Reports are refreshed by showing them again.
    return TWorkspacePage{view, [view] { view->ShowReports(); }};
  };
  return pages;
}

}  // namespace tf
