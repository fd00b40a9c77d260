// What the tests that drive the whole transactions page share: a cheque
// and a card account listed for March 2010, the page shown on them, and a
// statement waiting in the open dialog for the import dialog to take.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QTest>
#include <memory>
#include <vector>

#include "WorkspaceGuiSupport.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/StatementImportCommand.h"

namespace tf::test {

// A test class derives from this beside QObject; its init() makes the
// context and calls AddPageData().
class TTransactionPageFixture {
 protected:
  std::unique_ptr<TWorkspaceContext> Context_;
  TAccount* Cheque_ = nullptr;
  TAccount* Card_ = nullptr;

  // "Cheque" ({A}, 1000) with WOOLWORTHS {T1}, Salary {T2} and Fuel {T3} of
  // early March 2010, an empty "Card" ({B}, -50), and March listed.
  void AddPageData() {
    Cheque_ = AddAccount("Cheque", "{A}", 1000);
    AddTransaction(*Cheque_, "02 Mar 2010", "WOOLWORTHS", -84.99, "Food - groceries", ttExpense,
                   "{T1}");
    AddTransaction(*Cheque_, "03 Mar 2010", "Salary", 850, "Income - paycheck", ttIncome, "{T2}");
    AddTransaction(*Cheque_, "04 Mar 2010", "Fuel", -115.49, "", ttExpense, "{T3}");
    Card_ = AddAccount("Card", "{B}", -50);
    Global().Accounts.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
    Global().Accounts.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
    Global().Accounts.RebuildCategoryList();
  }

  // The page at 1000 by 600; with `active`, once it has the keyboard, and
  // null when it never gets it.
  std::unique_ptr<TfrmTransactionViewer> ShowViewer(bool active = false) {
    auto viewer = std::make_unique<TfrmTransactionViewer>(Global(), Context_->Dialogs);
    viewer->resize(1000, 600);
    viewer->show();
    if (active) {
      viewer->activateWindow();
      if (!QTest::qWaitForWindowActive(viewer.get())) return nullptr;
    }
    return viewer;
  }

  // A statement in the program's own layout, chosen in the open dialog.
  void ChooseStatement(const std::vector<const char*>& lines) {
    QByteArray bytes("Date,Type,Description,Category,Sub Category,Amount,Balance\r\n");
    for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
    const QString path = QDir(Context_->Home->path()).filePath("statement.csv");
    WriteBytes(path, bytes);
    Context_->Script->OpenFiles.push_back(TChosenFile{path, StatementFilterIndex(7)});
  }

  // The import dialog, when it opens, takes the statement into "Card".
  void ImportIntoCard() {
    Context_->Script->ExecDialog = [](QDialog& dialog) {
      auto& import = dynamic_cast<TfrmStatementImport&>(dialog);
      import.cbxAccount->setCurrentIndex(import.cbxAccount->findText("Card", Qt::MatchStartsWith));
      return int(QDialog::Accepted);
    };
  }

  bool Saved() const { return Context_->Saved(); }
};

}  // namespace tf::test
