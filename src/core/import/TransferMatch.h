// Money moved between two of the user's own accounts shows up twice: going
// out of one statement and coming into another. A new statement row whose
// amount is the exact opposite of a row of another account within three days
// is proposed as a transfer; taken, the outgoing half becomes a Transfer and
// the incoming one a Deposit, so income, expense and every chart count the
// money once. The types are the only link: the file gains nothing new.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "import/CSVLineData.h"

namespace tf {

class TAccount;
class TTransactions;

inline constexpr int kTransferDays = 3;

struct TTransferMatch {
  TTransactions* Other = nullptr;  // the other half, in another account
  const TAccount* OtherAccount = nullptr;
};

// For each statement row, its other half when there is one: a live, unlocked
// row of another account of `root` with the exact opposite amount, dated at
// most three days apart, that the user has not given a type of its own. The
// nearest date wins; two equally near give none. A row of another account is
// the other half of one statement row at most, and a row already of a
// transfer type is none when its own other half is there (the opposite
// amount of the other transfer type, in another account, within three
// days). Rows with `candidates` false
// (one flag per row, empty for all) and rows the statement gives a type are
// left alone.
std::vector<std::optional<TTransferMatch>> FindTransfers(const TAccount& root,
                                                         const TAccount& target,
                                                         const std::vector<TCSVLineData>& rows,
                                                         const std::vector<bool>& candidates = {});

// "Transfer with Visa, 03 Dec 2026": what the preview proposes.
std::string TransferProposal(const TTransferMatch& match);

// The row's type may become a transfer half: it is the one its sign gives
// by default, or already that half's transfer type, and the row is not
// locked.
bool MayBecomeTransfer(const TTransactions& row);

// Gives both halves their transfer types: Transfer where the money goes out,
// Deposit where it comes in. False, changing nothing, when either half may
// not become one.
bool MakeTransfer(TTransactions& imported, TTransactions& other);

}  // namespace tf
