#include "import/TransferMatch.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "model/Account.h"
#include "model/Transactions.h"

namespace tf {
namespace {

struct TCandidate {
  double Day;
  TTransactions* Row;
  const TAccount* Account;
};

bool Outgoing(const TTransactions& row) {
  return row.FieldAt(TTransactions::fAmount)->AsCurrency() < TCurrency();
}

using TByAmount = std::unordered_map<std::int64_t, std::vector<TCandidate>>;

bool IsTransferHalf(const TTransactions& row) {
  const int type = row.GetTransactionType();
  return type == (Outgoing(row) ? ttTransfer : ttDeposit);
}

// A half whose other half is there already: the opposite amount, of the
// other transfer type, in another account within the days allowed. It
// belongs to that pair; taking it again would make a third row's money
// vanish from income or expense.
bool AlreadyPaired(const TCandidate& half, const TByAmount& halves) {
  const TCurrency amount = half.Row->FieldAt(TTransactions::fAmount)->AsCurrency();
  const auto found = halves.find((-amount).Raw);
  if (found == halves.end()) return false;
  for (const TCandidate& other : found->second)
    if (other.Account != half.Account && std::fabs(other.Day - half.Day) <= kTransferDays)
      return true;
  return false;
}

// The other accounts' rows that may be a half, by amount: one pass over
// every row, then a look-up per statement row. Rows already of a transfer
// type are held apart first, every account's, to leave out those paired.
TByAmount CandidatesByAmount(const TAccount& root, const TAccount& target, double first,
                             double last) {
  TByAmount byAmount, halves;
  for (int a = 0; a < root.RowCount(); ++a) {
    const TAccount* account = root.AccountAt(a);
    if (account == nullptr || account->Deleted) continue;
    const TTransactions* table = account->TransactionsTable();
    if (table == nullptr) continue;
    for (int i = 0; i < table->RowCount(); ++i) {
      TTransactions* row = table->TransactionAt(i);
      if (row == nullptr || row->Deleted) continue;
      const double day = std::floor(row->DateValue());
      // Pairs reach kTransferDays further than the candidates.
      if (day == 0 || day < first - 2 * kTransferDays || day > last + 2 * kTransferDays) continue;
      const TCurrency amount = row->FieldAt(TTransactions::fAmount)->AsCurrency();
      if (amount == TCurrency()) continue;
      if (IsTransferHalf(*row)) halves[amount.Raw].push_back({day, row, account});
      if (account == &target || day < first - kTransferDays || day > last + kTransferDays ||
          !MayBecomeTransfer(*row))
        continue;
      byAmount[amount.Raw].push_back({day, row, account});
    }
  }
  for (auto& [amount, candidates] : byAmount) {
    std::erase_if(candidates, [&halves](const TCandidate& c) {
      return IsTransferHalf(*c.Row) && AlreadyPaired(c, halves);
    });
  }
  return byAmount;
}

// The nearest candidate within the days allowed and not taken; none when
// two are equally near.
const TCandidate* Nearest(const std::vector<TCandidate>& candidates, double day,
                          const std::vector<const TTransactions*>& taken) {
  const TCandidate* best = nullptr;
  double bestGap = kTransferDays + 1;
  bool tie = false;
  for (const TCandidate& candidate : candidates) {
    if (std::find(taken.begin(), taken.end(), candidate.Row) != taken.end()) continue;
    const double gap = std::fabs(candidate.Day - day);
    if (gap > kTransferDays) continue;
    if (gap < bestGap) {
      best = &candidate;
      bestGap = gap;
      tie = false;
    } else if (gap == bestGap) {
      tie = true;
    }
  }
  return tie ? nullptr : best;
}

}  // namespace

bool MayBecomeTransfer(const TTransactions& row) {
  if (row.FieldAt(TTransactions::fLockedForAutoMatching)->AsBool()) return false;
  const int type = row.GetTransactionType();
  if (Outgoing(row)) return type == ttExpense || type == ttTransfer;
  return type == ttIncome || type == ttDeposit;
}

std::vector<std::optional<TTransferMatch>> FindTransfers(const TAccount& root,
                                                         const TAccount& target,
                                                         const std::vector<TCSVLineData>& rows,
                                                         const std::vector<bool>& candidates) {
  std::vector<std::optional<TTransferMatch>> matches(rows.size());
  double first = 0, last = 0;
  for (const TCSVLineData& row : rows) {
    if (row.Date == 0) continue;
    const double day = std::floor(row.Date);
    first = first == 0 ? day : std::min(first, day);
    last = std::max(last, day);
  }
  if (first == 0) return matches;
  const auto byAmount = CandidatesByAmount(root, target, first, last);
  std::vector<const TTransactions*> taken;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TCSVLineData& row = rows[i];
    if (!candidates.empty() && (i >= candidates.size() || !candidates[i])) continue;
    if (row.Date == 0 || row.Amount == TCurrency() || !row.TypeText.empty()) continue;
    const auto found = byAmount.find((-row.Amount).Raw);
    if (found == byAmount.end()) continue;
    const TCandidate* nearest = Nearest(found->second, std::floor(row.Date), taken);
    if (nearest == nullptr) continue;
    taken.push_back(nearest->Row);
    matches[i] = TTransferMatch{nearest->Row, nearest->Account};
  }
  return matches;
}

std::string TransferProposal(const TTransferMatch& match) {
  return "Transfer with " + match.OtherAccount->FieldAt(TAccount::fAccountName)->AsString() + ", " +
         FormatDayMonthYear(match.Other->DateValue());
}

bool MakeTransfer(TTransactions& imported, TTransactions& other) {
  if (!MayBecomeTransfer(imported) || !MayBecomeTransfer(other)) return false;
  imported.SetTransactionType(Outgoing(imported) ? ttTransfer : ttDeposit);
  other.SetTransactionType(Outgoing(other) ? ttTransfer : ttDeposit);
  return true;
}

}  // namespace tf
