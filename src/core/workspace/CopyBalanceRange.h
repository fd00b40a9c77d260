// Whether copies the transaction page makes, or rows it deletes, would carry
// an account's running balance past the range one amount can hold. Asked
// before anything changes, so that a refused command changes nothing.
#pragma once

#include <string>
#include <vector>

#include "store/DateTime.h"

namespace tf {

class TAccount;
class TTransactions;

// For "Duplicate to...": copies of `sources` dated `date` in `account`.
// Empty when they fit; otherwise the refusal, naming the row.
std::string DuplicateBalanceRefusal(const TAccount& account,
                                    const std::vector<TTransactions*>& sources, TDateTime date);

// For a drag onto another account: the copies CopyToAccount would make in
// `target`. Empty when they fit; otherwise the refusal, naming the row.
std::string CopyBalanceRefusal(const std::vector<TTransactions*>& sources, const TAccount& target);

// For Delete and Remove Duplicates: `rows` of `account` deleted. Empty when
// every balance that fits now still fits; otherwise the refusal, naming the
// row. Rows of other accounts are not counted.
std::string DeleteBalanceRefusal(const TAccount& account, const std::vector<TTransactions*>& rows);

}  // namespace tf
