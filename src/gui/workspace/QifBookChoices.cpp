/*
 * Keeps the user's per-section choices for a QIF book, starting from ProposeQifChoices, and turns
 * them into the texts the dialog shows. Sections are numbered like the parser's accounts and
 * looked up with at(), so a bad number throws std::out_of_range. A section bound for a new account
 * is previewed against Scratch_, an empty account under a root of its own, so the user's data
 * gains nothing before the import. Problem gives the check to make before importing.
 */
#include "gui/workspace/QifBookChoices.h"

#include <set>

#include "base/AmountFormat.h"
#include "model/Account.h"
#include "store/DateTime.h"

namespace tf {
namespace {

const char* OrderName(TQifDateOrder order) {
  switch (order) {
    case TQifDateOrder::MonthDayYear:
      return "Month, day, year";
    case TQifDateOrder::DayMonthYear:
      return "Day, month, year";
    case TQifDateOrder::YearMonthDay:
      return "Year, month, day";
  }
  // Reached only for a value outside the three orders; the entry then starts with no order name.
  return "";
}

std::string RowsText(std::size_t rows) {
  // For example, "1 row" or "12 rows".
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

std::string AccountName(const TAccount& account) {
  return account.FieldAt(TAccount::fAccountName)->AsString();
}

}  // namespace

TQifBookChoices::TQifBookChoices(const TAccount& root, const TQIFParser& parser,
                                 const std::string& unnamed, TAccount* preselected)
    : Parser_(&parser),
      Choices_(ProposeQifChoices(root, parser, unnamed)),
      ScratchRoot_(std::make_unique<TAccount>(nullptr, TBoneKind::List)) {
  Scratch_ = ScratchRoot_->NewAccount();
  // Only a one-section book that the file leaves unnamed, and that the proposal sends to a new
  // account, takes the preselected account. A named section, or a proposal of an existing account
  // or of leaving it out, stays as proposed.
  const bool oneUnnamed = Choices_.size() == 1 && parser.Accounts().front().Name.empty();
  if (oneUnnamed && preselected != nullptr && Choices_.front().Target == TQifTarget::NewAccount)
    ChooseExisting(0, *preselected);
}

TQifBookChoices::~TQifBookChoices() = default;

void TQifBookChoices::ChooseExisting(std::size_t section, TAccount& account) {
  // ChooseNew and ChooseSkip clear Account, so it is set only with Existing, which Line and
  // Problem dereference.
  Choices_.at(section).Target = TQifTarget::Existing;
  Choices_.at(section).Account = &account;
}

void TQifBookChoices::ChooseNew(std::size_t section) {
  Choices_.at(section).Target = TQifTarget::NewAccount;
  Choices_.at(section).Account = nullptr;
}

void TQifBookChoices::ChooseSkip(std::size_t section) {
  Choices_.at(section).Target = TQifTarget::Skip;
  Choices_.at(section).Account = nullptr;
}

void TQifBookChoices::SetTicks(std::size_t section, std::vector<bool> chosen) {
  Choices_.at(section).Chosen = std::move(chosen);
}

void TQifBookChoices::ResetTicks() {
  for (TQifSectionChoice& choice : Choices_) choice.Chosen.clear();
}

const TAccount* TQifBookChoices::PreviewTarget(std::size_t section) const {
  const TQifSectionChoice& choice = Choices_.at(section);
  switch (choice.Target) {
    case TQifTarget::Existing:
      return choice.Account;
    case TQifTarget::NewAccount:
      return Scratch_;
    case TQifTarget::Skip:
      return nullptr;
  }
  return nullptr;
}

std::string TQifBookChoices::Line(std::size_t section, const std::string& thousand,
                                  const std::string& decimal) const {
  const TQifAccount& account = Parser_->Accounts().at(section);
  const TQifSectionChoice& choice = Choices_.at(section);
  // A section the file does not name falls back to the name its choice carries.
  std::string line = account.Name.empty() ? choice.Name : account.Name;
  if (!account.Type.empty()) line += " (" + account.Type + ")";
  line += ": " + RowsText(account.Rows.size());
  if (account.HasOpeningBalance)
    line += ", opening balance " + FormatGroupedAmount(account.OpeningBalance, thousand, decimal);
  switch (choice.Target) {
    case TQifTarget::Existing:
      return line + " \u2192 " + AccountName(*choice.Account);
    case TQifTarget::NewAccount:
      return line + " \u2192 new account \"" + choice.Name + "\" (" + choice.Type + ")";
    case TQifTarget::Skip:
      return line + " \u2192 left out";
  }
  return line;
}

std::string TQifBookChoices::Problem() const {
  std::set<const TAccount*> targets;
  bool any = false;
  for (const TQifSectionChoice& choice : Choices_) {
    if (choice.Target == TQifTarget::Skip) continue;
    any = true;
    if (choice.Target != TQifTarget::Existing) continue;
    // The second of two sections sent to the same account fails the insert. For example, A and B
    // both into Checking give a message naming Checking. New accounts and left-out sections are
    // never compared.
    if (!targets.insert(choice.Account).second)
      return "Two accounts of the file go into " + AccountName(*choice.Account) +
             ": choose another account for one of them.";
  }
  // Left-out sections do not count, so three sections all left out give the refusal.
  return any ? std::string() : std::string("Every account of the file is left out.");
}

std::string QifDateOrderChoice(const TQifDateDecision& decision, std::size_t order) {
  std::string text = OrderName(decision.Orders.at(order));
  const char* separator = ": ";
  for (const TQifDateExample& example : decision.Examples) {
    // An example with fewer readings than there are orders is left out of this order's text
    // instead of being indexed past its end.
    if (order >= example.Dates.size()) continue;
    const TDateTime day = example.Dates[order];
    text += separator + example.Text +
            (day > 0 ? " is " + FormatDayMonthYear(day) : std::string(" does not read as a date"));
    separator = "; ";
  }
  return text;
}

}  // namespace tf
