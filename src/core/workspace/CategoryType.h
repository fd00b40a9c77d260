// Which way a category moves money, for the transaction editor: the type a
// chosen category suggests while the user has not picked one, and the note
// beside a type the user keeps against the category (a refund filed under
// groceries).
#pragma once

#include <string>

namespace tf {

class TAccount;
class TTransactions;

// A category that brings money in: one under the main category "Income"
// (any letter case), or one the budget plans as income in its newest month.
bool IsIncomeCategory(const TAccount& root, const std::string& category);

// Whether the row's type may follow the category chosen for it: a new row,
// with no description and no amount yet, whose type no one has picked. A
// row from a statement, an earlier entry or a copy keeps its type.
bool TypeFollowsCategory(const TTransactions& row);

// The type for `category` when the dialog started on `startType`: Income
// for an income category, else `startType`. Transfers stay transfers.
int TypeForCategory(const TAccount& root, const std::string& category, int startType);

// The quiet note on a type that does not go with its category; empty when
// they agree, for transfers and without a category.
std::string CategoryTypeNote(const TAccount& root, const std::string& category, int type);

}  // namespace tf
