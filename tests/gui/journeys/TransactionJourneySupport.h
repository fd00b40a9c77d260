// What the journeys through the "Accounts / Transactions" page share: data
// files made to order, a reader of what the data file on disk holds (rows,
// accounts, patterns, categories) and the user's hand on the page's grids.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "store/DateTime.h"

namespace tf::test {

struct TRowSpec {
  std::string Date;
  std::string Description;
  double Amount = 0;
  std::string Category;
  int Type = -1;  // by the sign when not given
};

struct TAccountSpec {
  std::string Name;
  std::vector<TRowSpec> Rows;
};

struct TPatternSpec {
  std::string MatchValue;
  std::string Category;
};

// A data file with these accounts and patterns, its page showing March 2010.
inline void WriteAccounts(const std::string& path, const std::vector<TAccountSpec>& accounts,
                          const std::vector<TPatternSpec>& patterns = {}) {
  TAccount root(nullptr, TBoneKind::List);
  int n = 0;
  for (const TAccountSpec& spec : accounts) {
    TAccount* account = root.NewAccount();
    account->AssignNewId();
    account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(spec.Name));
    account->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Current Account"));
    for (const TRowSpec& row : spec.Rows) {
      TTransactions* t = account->TransactionsTable()->NewTransaction();
      t->FieldAt(TTransactions::fTransactionID)
          ->SetValue(TVariant::String("{T" + std::to_string(++n) + "}"));
      t->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(row.Date));
      t->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(row.Description));
      t->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(row.Category));
      t->FieldAt(TTransactions::fAmount)
          ->SetValue(TVariant::Currency(TCurrency::FromDouble(row.Amount)));
      t->SetTransactionType(row.Type >= 0 ? row.Type : row.Amount < 0 ? ttExpense : ttIncome);
    }
  }
  for (const TPatternSpec& spec : patterns) {
    TImportSettings* pattern = root.PatternTable()->NewPattern();
    pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String(spec.MatchValue));
    pattern->FieldAt(TImportSettings::fCategoryName)->SetValue(TVariant::String(spec.Category));
    pattern->SetMatchType(mtContains);
    pattern->SetTransactionType(ttExpense);
  }
  root.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
  root.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
  root.SaveToFile(path, true);
}

// One live transaction as the data file on disk holds it.
struct TStoredRow {
  QString Account;
  QString Date;
  QString Description;
  QString Category;
  QString Amount;
  int Type = 0;
  bool Locked = false;
};

// What the data file on disk holds now.
class TStoredFile {
 public:
  explicit TStoredFile(const QString& path) { Root_.LoadFromFile(path.toStdString(), ""); }

  QStringList AccountNames() const {
    QStringList names;
    for (int i = 0; i < Root_.RowCount(); ++i)
      if (!Root_.AccountAt(i)->Deleted) names << Text(*Root_.AccountAt(i), TAccount::fAccountName);
    return names;
  }

  std::vector<TStoredRow> Rows(const QString& account = {}) const {
    std::vector<TStoredRow> rows;
    for (int i = 0; i < Root_.RowCount(); ++i) {
      const TAccount& owner = *Root_.AccountAt(i);
      const QString name = Text(owner, TAccount::fAccountName);
      if (owner.Deleted || (!account.isEmpty() && name != account)) continue;
      const TTransactions* table = owner.TransactionsTable();
      for (int k = 0; k < table->RowCount(); ++k)
        if (const TTransactions* t = table->TransactionAt(k); !t->Deleted)
          rows.push_back(Row(name, *t));
    }
    return rows;
  }

  // The sorted descriptions of an account's live rows.
  QStringList Descriptions(const QString& account) const {
    QStringList texts;
    for (const TStoredRow& row : Rows(account)) texts << row.Description;
    texts.sort();
    return texts;
  }

  // The first live row of that description, or a row without an account.
  TStoredRow Find(const QString& description) const {
    for (const TStoredRow& row : Rows())
      if (row.Description == description) return row;
    return {};
  }

  // "MatchValue -> Category" of every live pattern.
  QStringList Patterns() const {
    QStringList patterns;
    const TImportSettings* table = Root_.PatternTable();
    for (int i = 0; table != nullptr && i < table->RowCount(); ++i)
      if (const TImportSettings* p = table->PatternAt(i); !p->Deleted)
        patterns << Text(*p, TImportSettings::fMatchValue) + QStringLiteral(" -> ") +
                        Text(*p, TImportSettings::fCategoryName);
    return patterns;
  }

  QString Categories() const {
    return QString::fromStdString(Root_.ListFieldAt(TAccount::lfCategories)->AsString());
  }

 private:
  static QString Text(const TBone& bone, int field) {
    return QString::fromStdString(bone.FieldAt(field)->AsString());
  }

  static TStoredRow Row(const QString& account, const TTransactions& t) {
    return {account,
            Text(t, TTransactions::fDate),
            Text(t, TTransactions::fDescription),
            Text(t, TTransactions::fCategory),
            Text(t, TTransactions::fAmount),
            t.GetTransactionType(),
            t.FieldAt(TTransactions::fLockedForAutoMatching)->AsBool()};
  }

  TAccount Root_{nullptr, TBoneKind::List};
};

// "Cheque" with three March 2010 transactions, "Savings" with none.
inline void ChequeAndSavingsFile(const std::string& path) {
  WriteAccounts(path, {{"Cheque",
                        {{"02 Mar 2010", "WOOLWORTHS", -84.99},
                         {"03 Mar 2010", "Salary", 850.0},
                         {"04 Mar 2010", "Fuel", -115.49}}},
                       {"Savings", {}}});
}

// The descriptions the transactions grid lists, top to bottom.
inline QStringList ListedDescriptions(const TfrmTransactionViewer& page) {
  QStringList texts;
  for (const TTransactions* row : page.ListedTransactions())
    texts << QString::fromStdString(row->FieldAt(TTransactions::fDescription)->AsString());
  return texts;
}

// The grid row whose column `column` shows `text`, or -1.
inline int RowShowing(const QAbstractItemView& grid, const QString& text, int column = 1) {
  for (int row = 0; row < grid.model()->rowCount(); ++row)
    if (grid.model()->index(row, column).data().toString() == text) return row;
  return -1;
}

inline QPoint CellCentre(QAbstractItemView& grid, int row) {
  return grid.visualRect(grid.model()->index(row, 0)).center();
}

// A click on the row, as the mouse makes it current.
inline void ClickRow(QAbstractItemView& grid, int row) {
  grid.setFocus();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
}

// The whole sequence the window system sends: press, release, the second
// press as a double click, release (QTest's double click alone is the third).
inline void DoubleClickRow(QAbstractItemView& grid, int row) {
  ClickRow(grid, row);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
}

// The right click on a row: the row becomes current, then the context menu
// event the window system sends after the press.
inline void RightClickRow(QAbstractItemView& grid, int row) {
  ClickRow(grid, row);
  const QPoint at = CellCentre(grid, row);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
  QApplication::sendEvent(grid.viewport(), &menu);
}

// Two rows of the program's own CSV layout (PHARMACY -20, INTEREST 5) in
// `statement`, imported into the page's selected account through the real
// file and import dialogs.
inline void ImportTwoOwnRows(const QString& statement, TfrmTransactionViewer& page) {
  WriteBytes(statement,
             "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n"
             "\"06 Mar 2010\",\"Expense\",\"PHARMACY\",\"\",\"\",\"-20\",\"0\"\r\n"
             "\"07 Mar 2010\",\"Income\",\"INTEREST\",\"\",\"\",\"5\",\"0\"\r\n");
  TModalScript script;
  script.Then(FileDialogStep(statement, QStringLiteral("Tallyfold Standard")))
      .Then(WindowStep(QStringLiteral("frmStatementImport"), [](QWidget* dialog) {
        Press(dialog, QStringLiteral("Import 2 transactions"));
      }));
  QTest::mouseClick(page.btnImport, Qt::LeftButton);
  QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
}

}  // namespace tf::test
