// The data file the budget and report journeys run on: two accounts with
// three months of categorised transactions up to this month, four custom
// categories, and last month's budget. Dated from today, because the pages
// open on today's month.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "model/Account.h"
#include "model/Budget.h"
#include "model/Transactions.h"
#include "store/DateTime.h"

namespace tf::test {

struct THouseholdBudget {
  const char* Category;
  double Max;
  bool Income;
};

// Last month's budget as the file holds it.
inline constexpr THouseholdBudget kLastMonthBudget[] = {{"Car - Fuel", 120, false},
                                                        {"Food - Groceries", 300, false},
                                                        {"Home - Rent", 500, false},
                                                        {"Income - Salary", 900, true}};

// The first day of the month `back` months before today's.
inline QDate MonthStart(int back) {
  const QDate today = QDate::currentDate();
  return QDate(today.year(), today.month(), 1).addMonths(-back);
}

inline std::string StoredDate(const QDate& date) {
  return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMM yyyy")).toStdString();
}

// Groceries cost 80 this month, 90 last month and 100 the month before.
inline double Groceries(int back) {
  return -(80.0 + 10.0 * back);
}

inline void AddTransaction(TAccount& account, int& id, const QDate& date, const char* text,
                           const char* category, double amount) {
  TTransactions* row = account.TransactionsTable()->NewTransaction();
  row->FieldAt(TTransactions::fTransactionID)
      ->SetValue(TVariant::String("{H" + std::to_string(++id) + "}"));
  row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(StoredDate(date)));
  row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(text));
  row->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(category));
  row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency::FromDouble(amount)));
  row->SetTransactionType(amount < 0 ? ttExpense : ttIncome);
}

inline TAccount* AddAccount(TAccount& root, const char* name) {
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  return account;
}

inline void AddBudgetLine(TAccount& root, const QDate& month, const THouseholdBudget& budget) {
  TBudget* line = root.BudgetTable()->NewBudget();
  line->AssignNewId();
  line->FieldAt(TBudget::fCategoryName)->SetValue(TVariant::String(budget.Category));
  line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(month.year()));
  line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(month.month()));
  line->FieldAt(TBudget::fMax)->SetValue(TVariant::Currency(TCurrency::FromDouble(budget.Max)));
  line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(budget.Income));
}

// "Cheque": salary, groceries and fuel each month; "Savings": interest.
// Every row on the first of its month, so this month's are never in the future.
inline void HouseholdFile(const std::string& path) {
  TAccount root(nullptr, TBoneKind::List);
  // The list the program opens with, and the user's own list it is rebuilt from.
  root.ListFieldAt(TAccount::lfCategories)
      ->SetValue(TVariant::String(
          "\"Car - Fuel\",\"Food - Groceries\",\"Home - Rent\",\"Income - Salary\""));
  root.ListFieldAt(TAccount::lfCustomCategories)
      ->SetValue(
          TVariant::String("Car - Fuel\r\nFood - Groceries\r\nHome - Rent\r\nIncome - Salary\r\n"));
  TAccount* cheque = AddAccount(root, "Cheque");
  TAccount* savings = AddAccount(root, "Savings");
  int id = 0;
  for (int back = 2; back >= 0; --back) {
    const QDate day = MonthStart(back);
    AddTransaction(*cheque, id, day, "Salary", "Income - Salary", 850);
    AddTransaction(*cheque, id, day, "WOOLWORTHS", "Food - Groceries", Groceries(back));
    AddTransaction(*cheque, id, day, "Fuel", "Car - Fuel", -115.49);
    AddTransaction(*savings, id, day, "Interest", "Income - Salary", 5);
  }
  for (const THouseholdBudget& budget : kLastMonthBudget)
    AddBudgetLine(root, MonthStart(1), budget);
  root.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String(StoredDate(MonthStart(2))));
  root.ListFieldAt(TAccount::lfEndDate)
      ->SetValue(TVariant::String(StoredDate(MonthStart(0).addMonths(1).addDays(-1))));
  root.SaveToFile(path, true);
}

// The live budget lines of `month` in the data file on disk, as
// "category=max", "I" after the income ones, in stored order, sorted.
inline QStringList StoredBudget(const QString& dataFile, const QDate& month) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  QStringList lines;
  const TBudget* table = root.BudgetTable();
  for (int i = 0; i < table->RowCount(); ++i) {
    const TBudget* line = table->BudgetAt(i);
    if (line->Deleted || line->FieldAt(TBudget::fYear)->AsInteger() != month.year() ||
        line->FieldAt(TBudget::fMonth)->AsInteger() != month.month())
      continue;
    lines << QString::fromStdString(line->FieldAt(TBudget::fCategoryName)->AsString()) + "=" +
                 QString::number(line->FieldAt(TBudget::fMax)->AsCurrency().ToDouble()) +
                 (line->FieldAt(TBudget::fIncome)->AsBool() ? "I" : "");
  }
  lines.sort();
  return lines;
}

}  // namespace tf::test
