#include "import/QifImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/AmountFormat.h"
#include "base/CategoryList.h"
#include "import/QIFParser.h"
#include "import/StatementPreview.h"
#include "import/StatementText.h"
#include "import/TransferMatch.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/ModelText.h"
#include "model/Transactions.h"
#include "store/Variant.h"

namespace tf {
namespace {

std::string NameOf(const TAccount& account) {
  return account.FieldAt(TAccount::fAccountName)->AsString();
}

// The only live account of the root called `name`; none for none or two.
TAccount* OnlyAccountNamed(const TAccount& root, std::string_view name) {
  TAccount* found = nullptr;
  for (int i = 0; i < root.RowCount(); ++i) {
    TAccount* account = root.AccountAt(i);
    if (account == nullptr || account->Deleted || !SameIgnoringCase(NameOf(*account), name))
      continue;
    if (found != nullptr) return nullptr;
    found = account;
  }
  return found;
}

bool IsLiveAccountOf(const TAccount& root, const TAccount* account) {
  if (account == nullptr || account->Deleted) return false;
  for (int i = 0; i < root.RowCount(); ++i)
    if (root.AccountAt(i) == account) return true;
  return false;
}

std::string SectionLabel(const TQifAccount& section, std::size_t index) {
  return section.Name.empty() ? "section " + std::to_string(index + 1) : "\"" + section.Name + "\"";
}

// Every choice is checked before anything is made, so a refused import
// leaves the data as it was.
void CheckChoices(const TAccount& root, const TQIFParser& parser,
                  const std::vector<TQifSectionChoice>& choices) {
  const std::vector<TQifAccount>& sections = parser.Accounts();
  if (choices.size() != sections.size())
    throw TImportError("The QIF file has " + std::to_string(sections.size()) + " accounts, but " +
                       std::to_string(choices.size()) + " were chosen.");
  std::vector<const TAccount*> targets;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const TQifSectionChoice& choice = choices[i];
    if (choice.Target == TQifTarget::Existing) {
      if (!IsLiveAccountOf(root, choice.Account))
        throw TImportError("Choose an account to import " + SectionLabel(sections[i], i) +
                           " into.");
      for (const TAccount* taken : targets)
        if (taken == choice.Account)
          throw TImportError("Two accounts of the QIF file go into \"" + NameOf(*taken) +
                             "\"; choose another account for " + SectionLabel(sections[i], i) +
                             ".");
      targets.push_back(choice.Account);
    } else if (choice.Target == TQifTarget::NewAccount && IsBlankText(choice.Name)) {
      throw TImportError("Name the new account for " + SectionLabel(sections[i], i) + ".");
    }
  }
}

TAccount* CreateAccount(TAccount& root, const TQifSectionChoice& choice) {
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)
      ->SetValue(TVariant::String(std::string(Trimmed(choice.Name))));
  account->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String(choice.Type));
  return account;
}

// The user's account a transfer names: the account a section of that name
// goes to in this import, or else the only live account of that name.
class TTransferTargets {
 public:
  TTransferTargets(const TAccount& root, const TQIFParser& parser,
                   const std::vector<TAccount*>& accounts)
      : root_(&root), parser_(&parser), accounts_(accounts) {}

  TAccount* Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (std::size_t i = 0; i < accounts_.size(); ++i)
      if (accounts_[i] != nullptr && SameIgnoringCase(parser_->Accounts()[i].Name, name))
        return accounts_[i];
    return OnlyAccountNamed(*root_, name);
  }

 private:
  const TAccount* root_;
  const TQIFParser* parser_;
  std::vector<TAccount*> accounts_;
};

// What one section's import works from, decided before any row is made so
// that the rows of one section never pass for another's halves.
struct TSectionPlan {
  std::size_t Section = 0;
  TAccount* Account = nullptr;
  bool Created = false;
  std::vector<TCSVLineData> Rows;
  std::vector<bool> Chosen;
  std::vector<bool> HalfThere;  // the account holds this transfer half already
  std::vector<std::optional<TTransferMatch>> Links;
};

std::int64_t DayOf(double date) {
  return static_cast<std::int64_t>(std::floor(date));
}

bool IsTransferHalf(const TTransactions& row) {
  const int type = row.GetTransactionType();
  const bool out = row.FieldAt(TTransactions::fAmount)->AsCurrency() < TCurrency();
  return type == (out ? ttTransfer : ttDeposit);
}

using TDayAmount = std::pair<std::int64_t, std::int64_t>;

// The account's live rows that are transfer halves, by day and amount,
// apart from those whose statement line this section carries (they count as
// duplicates instead).
std::map<TDayAmount, int> HalvesHeld(const TAccount& account,
                                     const std::vector<TCSVLineData>& rows) {
  std::unordered_set<std::string_view> lines;
  for (const TCSVLineData& row : rows) lines.insert(row.RawLine);
  std::map<TDayAmount, int> halves;
  const TTransactions* table = account.TransactionsTable();
  for (int i = 0; table != nullptr && i < table->RowCount(); ++i) {
    const TTransactions* row = table->TransactionAt(i);
    if (row == nullptr || row->Deleted || !IsTransferHalf(*row)) continue;
    if (lines.contains(row->FieldAt(TTransactions::fRawLineData)->AsString())) continue;
    ++halves[{DayOf(row->DateValue()), row->FieldAt(TTransactions::fAmount)->AsCurrency().Raw}];
  }
  return halves;
}

// A transfer row whose half another statement already brought into the
// account (same day, same amount, already a transfer) is that half; each
// held row stands for one file row only.
std::vector<bool> HalvesThere(const TQifAccount& section, const std::vector<TCSVLineData>& rows,
                              const TAccount& account, const TTransferTargets& targets) {
  std::vector<bool> there(rows.size(), false);
  std::map<TDayAmount, int> held = HalvesHeld(account, rows);
  for (std::size_t r = 0; r < rows.size() && !held.empty(); ++r) {
    if (targets.Find(section.RowInfo[r].TransferAccount) == nullptr) continue;
    const auto found = held.find({DayOf(rows[r].Date), rows[r].Amount.Raw});
    if (found == held.end()) continue;
    there[r] = true;
    if (--found->second == 0) held.erase(found);
  }
  return there;
}

// The other half of a transfer row in the account it names: a row held
// there before this import, of the opposite amount within the days a
// transfer takes, that may become a transfer; the nearest day wins, two
// equally near give none, and each row is the half of one file row only.
class THalfFinder {
 public:
  explicit THalfFinder(const TAccount& account) : account_(&account) {
    const TTransactions* table = account.TransactionsTable();
    for (int i = 0; table != nullptr && i < table->RowCount(); ++i) {
      TTransactions* row = table->TransactionAt(i);
      if (row == nullptr || row->Deleted || !MayBecomeTransfer(*row)) continue;
      byAmount_[row->FieldAt(TTransactions::fAmount)->AsCurrency().Raw].push_back(row);
    }
  }

  std::optional<TTransferMatch> Take(const TCSVLineData& half) {
    const auto found = byAmount_.find((-half.Amount).Raw);
    if (found == byAmount_.end()) return std::nullopt;
    std::vector<TTransactions*>& rows = found->second;
    auto best = rows.end();
    std::int64_t bestGap = kTransferDays + 1;
    bool tie = false;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
      const std::int64_t gap = std::llabs(DayOf((*it)->DateValue()) - DayOf(half.Date));
      if (gap > bestGap) continue;
      tie = gap == bestGap;
      if (gap < bestGap) best = it, bestGap = gap;
    }
    if (best == rows.end() || tie) return std::nullopt;
    TTransferMatch match{*best, account_};
    rows.erase(best);
    return match;
  }

 private:
  const TAccount* account_;
  std::unordered_map<std::int64_t, std::vector<TTransactions*>> byAmount_;
};

// One finder per account a transfer names, shared by every section, so a
// row held there is the other half of one file row only.
using THalfFinders = std::map<const TAccount*, THalfFinder>;

std::vector<std::optional<TTransferMatch>> TransferLinks(const TQifAccount& section,
                                                         const TAccount& account,
                                                         const TTransferTargets& targets,
                                                         const std::vector<bool>& halfThere,
                                                         THalfFinders& finders) {
  std::vector<std::optional<TTransferMatch>> links(section.Rows.size());
  for (std::size_t r = 0; r < section.Rows.size(); ++r) {
    const TAccount* named = targets.Find(section.RowInfo[r].TransferAccount);
    if (named == nullptr || named == &account || halfThere[r] ||
        section.Rows[r].Amount == TCurrency())
      continue;
    auto finder = finders.try_emplace(named, *named).first;
    links[r] = finder->second.Take(section.Rows[r]);
  }
  return links;
}

// `finders` is null when transfers are not to be joined.
TSectionPlan PlanSection(const TQIFParser& parser, std::size_t index, TAccount& account,
                         const TTransferTargets& targets, THalfFinders* finders) {
  const TQifAccount& section = parser.Accounts()[index];
  TSectionPlan plan;
  plan.Section = index;
  plan.Account = &account;
  plan.Rows = section.Rows;
  plan.HalfThere = HalvesThere(section, plan.Rows, account, targets);
  plan.Links = finders ? TransferLinks(section, account, targets, plan.HalfThere, *finders)
                       : std::vector<std::optional<TTransferMatch>>(plan.Rows.size());
  return plan;
}

// A file row joined with the other half the named account held stands for
// the movement there too: the file's own record of that half, in a section
// going into that account, is then there already.
void SkipHalvesJoined(std::vector<TSectionPlan>& plans, const TQIFParser& parser) {
  for (const TSectionPlan& plan : plans) {
    for (std::size_t r = 0; r < plan.Links.size(); ++r) {
      if (!plan.Links[r]) continue;
      const std::optional<TQifRowPlace> half =
          FindQifTransferHalf(parser.Accounts(), {plan.Section, r});
      if (!half) continue;
      for (TSectionPlan& other : plans) {
        if (other.Section != half->Account || other.Account != plan.Links[r]->OtherAccount)
          continue;
        other.HalfThere[half->Row] = true;
        other.Links[half->Row].reset();
      }
    }
  }
}

bool Unticked(const std::vector<bool>& chosen, std::size_t row) {
  return row < chosen.size() && !chosen[row];
}

// A category named by its main part alone is kept as it is: the own-layout
// rule only takes a main and sub-category together.
void ApplyQifValues(TTransactions& transaction, const TCSVLineData& row) {
  ApplyOwnLayoutValues(transaction, row);
  if (!row.MainCategoryText.empty() && row.SubCategoryText.empty())
    transaction.FieldAt(TTransactions::fCategory)
        ->SetValue(TVariant::String(std::string(Trimmed(row.MainCategoryText))));
}

TTransactions* ImportRow(const TAccount& root, TAccount& account, TCSVLineData& row, int position) {
  TTransactions* transaction = account.TransactionsTable()->NewTransaction();
  transaction->AssignNewId();
  FillStatementTransaction(*transaction, row, position);
  if (const TImportSettings* patterns = root.PatternTable())
    patterns->Recognise(transaction, &account);
  ApplyQifValues(*transaction, row);
  return transaction;
}

std::string SectionPrefix(const TQifAccount& section) {
  return section.Name.empty() ? std::string() : section.Name + ": ";
}

void ImportPlannedRows(const TAccount& root, TSectionPlan& plan, TQifSectionImport& done,
                       const TQifAccount& section, bool ignoreZero,
                       const TImportCallbacks& callbacks) {
  TImportResult& result = done.Result;
  result.Rows = static_cast<int>(plan.Rows.size());
  result.Duplicates = MarkDuplicates(plan.Rows, *plan.Account, callbacks);
  const std::string message = DuplicatesMessage(result.Duplicates, result.Rows);
  if (!message.empty() && callbacks.Message) callbacks.Message(SectionPrefix(section) + message);
  for (std::size_t r = 0; r < plan.Rows.size(); ++r) {
    const int position = static_cast<int>(r);
    if (callbacks.Progress)
      callbacks.Progress(ImportingCaption(position + 1, result.Rows), position + 1, result.Rows);
    TCSVLineData& row = plan.Rows[r];
    if (row.Duplicate) continue;
    if (ignoreZero && row.Amount == TCurrency{}) {
      ++result.SkippedZero;
    } else if (Unticked(plan.Chosen, r)) {
      ++result.Unticked;
    } else if (plan.HalfThere[r]) {
      ++done.HalvesThere;
    } else {
      TTransactions* transaction = ImportRow(root, *plan.Account, row, position);
      ++result.Imported;
      if (plan.Links[r] && MakeTransfer(*transaction, *plan.Links[r]->Other)) ++result.Transfers;
    }
  }
}

// The record sets the opening balance of an account that has nothing yet,
// or that opens at that amount already; one with a history keeps its own.
void ApplyOpeningBalance(const TQifAccount& section, TAccount& account, TQifSectionImport& done) {
  if (!section.HasOpeningBalance) return;
  done.OpeningBalance = section.OpeningBalance;
  TBoneField* field = account.FieldAt(TAccount::fStartingBalance);
  if (field->AsCurrency() == section.OpeningBalance || HoldsNoTransactions(account)) {
    field->SetValue(TVariant::Currency(section.OpeningBalance));
    done.Opening = TQifOpening::Set;
  } else {
    done.Opening = TQifOpening::Kept;
  }
}

// The balance each account would open at once the section's opening record
// is applied, as ApplyOpeningBalance decides.
TCurrency OpeningAfterImport(const TQifAccount& section, const TAccount& account) {
  const TCurrency held = account.FieldAt(TAccount::fStartingBalance)->AsCurrency();
  if (section.HasOpeningBalance && HoldsNoTransactions(account)) return section.OpeningBalance;
  return held;
}

// Every section is checked before any row is made; a refusal takes back the
// accounts this import created, so the file is left as it was.
void CheckBookBalanceRange(TAccount& root, const std::vector<TSectionPlan>& plans,
                           const std::vector<TQifAccount>& sections, bool ignoreZero) {
  try {
    for (const TSectionPlan& plan : plans) {
      const std::vector<bool> before = ImportedBefore(plan.Rows, *plan.Account);
      CheckBalanceRange(*plan.Account, OpeningAfterImport(sections[plan.Section], *plan.Account),
                        plan.Rows, [&](std::size_t r) {
                          return !before[r] &&
                                 !(ignoreZero && plan.Rows[r].Amount == TCurrency{}) &&
                                 !Unticked(plan.Chosen, r) && !plan.HalfThere[r];
                        });
    }
  } catch (const TImportError&) {
    for (const TSectionPlan& plan : plans)
      if (plan.Created) root.Rows().Remove(plan.Account);
    throw;
  }
}

// Each section without a name gets one of its own, the same in every import
// of the file and none the file gives another section, so that importing it
// again finds its account: `unnamed`, then "unnamed 2" and on.
std::string NamelessName(const std::vector<TQifAccount>& sections, const std::string& unnamed,
                         int& counter) {
  for (;;) {
    ++counter;
    std::string name = counter == 1 ? unnamed : unnamed + " " + std::to_string(counter);
    if (std::ranges::none_of(sections, [&name](const TQifAccount& section) {
          return SameIgnoringCase(section.Name, name);
        }))
      return name;
  }
}

}  // namespace

int TQifBookImport::Imported() const {
  int imported = 0;
  for (const TQifSectionImport& section : Sections) imported += section.Result.Imported;
  return imported;
}

std::vector<TQifSectionChoice> ProposeQifChoices(const TAccount& root, const TQIFParser& parser,
                                                 const std::string& unnamed) {
  std::vector<TQifSectionChoice> choices;
  int nameless = 0;
  for (const TQifAccount& section : parser.Accounts()) {
    TQifSectionChoice choice;
    choice.Name =
        section.Name.empty() ? NamelessName(parser.Accounts(), unnamed, nameless) : section.Name;
    choice.Type = QifAccountTypeText(section.Type);
    if (TAccount* same = OnlyAccountNamed(root, choice.Name)) {
      choice.Target = TQifTarget::Existing;
      choice.Account = same;
    }
    choices.push_back(std::move(choice));
  }
  return choices;
}

TQifBookImport ImportQifBook(TAccount& root, const TQIFParser& parser,
                             const std::vector<TQifSectionChoice>& choices,
                             const TImportCallbacks& callbacks, bool ignoreZero,
                             bool linkTransfers) {
  CheckChoices(root, parser, choices);
  const std::vector<TQifAccount>& sections = parser.Accounts();
  std::vector<TAccount*> accounts(sections.size(), nullptr);
  std::vector<bool> created(sections.size(), false);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].Target == TQifTarget::Existing) accounts[i] = choices[i].Account;
    if (choices[i].Target != TQifTarget::NewAccount) continue;
    accounts[i] = CreateAccount(root, choices[i]);
    created[i] = true;
  }
  const TTransferTargets targets(root, parser, accounts);
  std::vector<TSectionPlan> plans;
  THalfFinders finders;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (accounts[i] == nullptr) continue;
    plans.push_back(
        PlanSection(parser, i, *accounts[i], targets, linkTransfers ? &finders : nullptr));
    plans.back().Created = created[i];
    plans.back().Chosen = choices[i].Chosen;
  }
  SkipHalvesJoined(plans, parser);
  CheckBookBalanceRange(root, plans, sections, ignoreZero);
  TQifBookImport book;
  for (TSectionPlan& plan : plans) {
    const TQifAccount& section = sections[plan.Section];
    TQifSectionImport& done = book.Sections.emplace_back();
    done.Section = plan.Section;
    done.SectionName = section.Name;
    done.Account = plan.Account;
    done.Created = plan.Created;
    ApplyOpeningBalance(section, *plan.Account, done);
    ImportPlannedRows(root, plan, done, section, ignoreZero, callbacks);
  }
  return book;
}

void FinishQifImport(TAccount& root, const TQifBookImport& done,
                     const std::function<void()>& save) {
  for (const TQifSectionImport& section : done.Sections)
    FinishImport(root, *section.Account, nullptr);
  if (save) save();
}

namespace {

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string SectionSentence(const TQifSectionImport& section, const std::string& thousand,
                            const std::string& decimal) {
  const TImportResult& r = section.Result;
  const std::string name = NameOf(*section.Account);
  std::string text = "\"" + name + "\"" + (section.Created ? " (new account)" : "") +
                     ": imported " + std::to_string(r.Imported) + " of " +
                     Plural(r.Rows, "row", "rows");
  if (const std::string counts = LeftOutCounts(r.Duplicates, r.SkippedZero, r.Unticked);
      !counts.empty())
    text += " " + counts;
  if (section.HalvesThere > 0)
    text += "; " + Plural(section.HalvesThere, "transfer was", "transfers were") + " there already";
  if (r.Transfers > 0)
    text += "; " + Plural(r.Transfers, "transfer", "transfers") +
            " joined with the other account's half";
  const std::string opening = FormatGroupedAmount(section.OpeningBalance, thousand, decimal);
  if (section.Opening == TQifOpening::Set) text += "; opening balance " + opening;
  if (section.Opening == TQifOpening::Kept)
    text += "; opening balance left as it was (the file gives " + opening + ")";
  return text + ".";
}

}  // namespace

std::vector<std::string> QifImportSentences(const TQifBookImport& done, const std::string& thousand,
                                            const std::string& decimal) {
  std::vector<std::string> lines;
  for (const TQifSectionImport& section : done.Sections)
    lines.push_back(SectionSentence(section, thousand, decimal));
  return lines;
}

}  // namespace tf
