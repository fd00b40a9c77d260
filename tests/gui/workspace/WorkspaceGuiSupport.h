// What the tests of the transactions page and its dialogs share: a fresh
// application context on a temporary folder with an opened (empty) data
// file, rows made to order, dialogs answered from a script, and reading
// grids and lists as the user sees them.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "app/Global.h"
#include "gui/app/WorkspaceDialogs.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"

namespace tf::test {

// The answers each kind of question gets, in order, and what was asked.
struct TDialogScript {
  std::deque<std::optional<QString>> TextAnswers;  // no value: Cancel
  std::deque<bool> ConfirmAnswers;                 // beyond the script: Yes
  TDateTime PickedDate = 0;
  std::function<bool()> ManageCategories = [] { return false; };
  std::vector<QString> Asked;  // titles of input boxes, texts of confirmations and messages
  std::vector<TDateTime> PickInitials;
  std::deque<std::optional<TChosenFile>> OpenFiles;  // beyond the script: Cancel
  std::deque<std::optional<TChosenFile>> SaveFiles;  // beyond the script: Cancel
  std::vector<int> FileInitialFilters;               // the filter each file dialog opened with
  // Answers a modal dialog of the page; by default it is accepted as it opened.
  std::function<int(QDialog&)> ExecDialog = [](QDialog&) { return int(QDialog::Accepted); };
};

inline TWorkspaceDialogs ScriptedDialogs(std::shared_ptr<TDialogScript> script) {
  TWorkspaceDialogs dialogs;
  dialogs.AskText = [script](QWidget*, const QString& title,
                             const QString&) -> std::optional<QString> {
    script->Asked.push_back(title);
    if (script->TextAnswers.empty()) return std::nullopt;
    std::optional<QString> answer;
    answer.swap(script->TextAnswers.front());
    script->TextAnswers.pop_front();
    return answer;
  };
  dialogs.Confirm = [script](QWidget*, const QString& text) {
    script->Asked.push_back(text);
    if (script->ConfirmAnswers.empty()) return true;
    const bool answer = script->ConfirmAnswers.front();
    script->ConfirmAnswers.pop_front();
    return answer;
  };
  dialogs.Inform = [script](QWidget*, const QString& title, const QString& text) {
    script->Asked.push_back(title + QStringLiteral(": ") + text);
  };
  dialogs.Warn = [script](QWidget*, const QString& title, const QString& text) {
    script->Asked.push_back(title + QStringLiteral(": ") + text);
  };
  dialogs.PickDate = [script](QWidget*, TDateTime initial) {
    script->PickInitials.push_back(initial);
    return script->PickedDate;
  };
  dialogs.ManageCategories = [script](QWidget*) { return script->ManageCategories(); };
  auto chooser = [script](std::deque<std::optional<TChosenFile>>& answers, int initialFilter) {
    script->FileInitialFilters.push_back(initialFilter);
    if (answers.empty()) return std::optional<TChosenFile>{};
    std::optional<TChosenFile> answer = answers.front();
    answers.pop_front();
    return answer;
  };
  dialogs.ChooseOpenFile = [script, chooser](QWidget*, const QString&, const QStringList&,
                                             int initial) {
    return chooser(script->OpenFiles, initial);
  };
  dialogs.ChooseSaveFile = [script, chooser](QWidget*, const QString&, const QStringList&,
                                             int initial) {
    return chooser(script->SaveFiles, initial);
  };
  dialogs.Exec = [script](QDialog& dialog) { return script->ExecDialog(dialog); };
  return dialogs;
}

// Global() on a new temporary folder, its (missing) data file opened, so
// that saving writes a file there.
struct TWorkspaceContext {
  std::unique_ptr<QTemporaryDir> Home = std::make_unique<QTemporaryDir>();
  std::shared_ptr<TDialogScript> Script = std::make_shared<TDialogScript>();
  TWorkspaceDialogs Dialogs = ScriptedDialogs(Script);

  TWorkspaceContext() {
    Global().Initialise(TestServices(Home->path(), std::make_shared<TPromptScript>()));
    Global().OpenDataFile();
    Global().Accounts.RebuildCategoryList();
    TAccount::Editor() = {};
    TTransactions::Editor() = {};
    TImportSettings::Editor() = {};
    TImportSettings::ListEditor() = {};
  }
  QString DataFile() const { return QString::fromStdString(Global().DataFilePath()); }
  // Whether anything wrote the data file since the context opened it.
  bool Saved() const { return QFile::exists(DataFile()); }
};

inline TAccount* AddAccount(const std::string& name, const std::string& id, double starting = 0,
                            int colour = 0) {
  TAccount* account = Global().Accounts.NewAccount();
  account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String(id));
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  account->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Current Account"));
  account->FieldAt(TAccount::fStartingBalance)
      ->SetValue(TVariant::Currency(TCurrency::FromDouble(starting)));
  account->ListFieldAt(TAccount::lfAccountColour)->SetValue(TVariant::Integer(colour));
  return account;
}

inline TTransactions* AddTransaction(TAccount& account, const std::string& date,
                                     const std::string& description, double amount,
                                     const std::string& category = "", int type = ttExpense,
                                     const std::string& id = "") {
  TTransactions* row = account.TransactionsTable()->NewTransaction();
  row->FieldAt(TTransactions::fTransactionID)->SetValue(TVariant::String(id));
  row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
  row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(description));
  row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency::FromDouble(amount)));
  row->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(category));
  row->SetTransactionType(type);
  return row;
}

inline TImportSettings* AddPattern(const std::string& match, int matchType,
                                   const std::string& category, const std::string& accountId = "",
                                   int type = ttExpense) {
  TImportSettings* pattern = Global().Accounts.PatternTable()->NewPattern();
  pattern->FieldAt(TImportSettings::fMatchValue)->SetValue(TVariant::String(match));
  pattern->SetMatchType(matchType);
  pattern->FieldAt(TImportSettings::fCategoryName)->SetValue(TVariant::String(category));
  pattern->FieldAt(TImportSettings::fAccountID)->SetValue(TVariant::String(accountId));
  pattern->SetTransactionType(type);
  return pattern;
}

inline std::string Text(const TBone& row, int field) {
  return row.FieldAt(field)->AsString();
}

// The texts of one column of a grid, top to bottom.
inline QStringList Column(const QTableView& grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid.model()->rowCount(); ++row)
    texts << grid.model()->index(row, column).data().toString();
  return texts;
}

inline QStringList Items(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

// As the mouse does it: QTest's double click alone is not preceded by a click.
inline void DoubleClick(QWidget& widget, const QPoint& point) {
  QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
  QTest::mouseDClick(&widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
}

// The rows of a case that leaves a dialog both ways without storing: a
// click on its button (named by `buttonRow`) or Escape.
inline void AddEscapeRows(const char* buttonRow) {
  QTest::addColumn<bool>("escape");
  QTest::newRow(buttonRow) << false;
  QTest::newRow("Escape") << true;
}

// Escape pressed in `focus`, or a click on `button`.
inline void LeaveDialog(bool escape, QWidget& focus, QAbstractButton& button) {
  if (escape)
    QTest::keyClick(&focus, Qt::Key_Escape);
  else
    QTest::mouseClick(&button, Qt::LeftButton);
}

}  // namespace tf::test
