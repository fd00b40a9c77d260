#include "import/QIFParser.h"

#include <algorithm>
#include <optional>

#include "base/AmountFormat.h"
#include "base/CategoryList.h"
#include "base/Text.h"
#include "import/QifSplitKey.h"
#include "import/StatementText.h"
#include "model/ModelText.h"

namespace tf {
namespace {

bool AddMoney(TCurrency& sum, TCurrency value) {
  return !__builtin_add_overflow(sum.Raw, value.Raw, &sum.Raw);
}

bool IsBracketed(std::string_view field) {
  return Trimmed(field).starts_with('[');
}

// The account an L or S field names as "[Account]" (a class may follow), or
// nothing when the field is a category or its brackets name no account
// ("[]", an unclosed "[Savings").
std::optional<std::string> TransferAccountOf(std::string_view field) {
  const std::string_view text = Trimmed(field);
  if (!text.starts_with('[')) return std::nullopt;
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  std::string name(Trimmed(text.substr(1, close - 1)));
  if (name.empty()) return std::nullopt;
  return name;
}

bool IsSplitPlaceholder(std::string_view field) {
  return Trimmed(field) == "--Split--";
}

std::string JoinNonEmpty(const std::vector<std::string_view>& parts) {
  std::string joined;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += ", ";
    joined += part;
  }
  return joined;
}

// The memo travels in the description, the only text a transaction has.
std::string Describe(std::string_view payee, std::string_view memo, std::string_view number) {
  if (payee.empty()) return TCSVParser::CollapseBlanks(memo.empty() ? number : memo);
  if (memo.empty() || memo == payee) return TCSVParser::CollapseBlanks(payee);
  return TCSVParser::CollapseBlanks(std::string(payee) + " (" + std::string(memo) + ")");
}

std::string RecordMemo(const TQifRecord& record) {
  std::vector<std::string_view> parts{record.Memo};
  for (const std::string& line : record.Address) parts.push_back(line);
  return JoinNonEmpty(parts);
}

}  // namespace

// Reads one section's records in the file's date order and number style.
class TQIFParser::TAccountBuilder {
 public:
  TAccountBuilder(TQifDateOrder order, const TQifNumberStyle& style)
      : order_(order), style_(style) {}

  // The section is only read while its account is built, so it is not kept.
  TQifAccount Build(const TQifSection& section) {
    account_.Name = section.Name;
    account_.Type = section.Type;
    account_.Description = section.Description;
    for (std::size_t i = 0; i < section.Records.size(); ++i) {
      ++account_.Records;
      AddRecord(section.Records[i], static_cast<int>(i));
    }
    return std::move(account_);
  }

 private:
  enum class TMoney { None, Read, AgainstStyle };

  // The money conversion of every statement parser, after the file's marks;
  // an amount that writes its marks against the file's way is not guessed at.
  TMoney ReadMoney(std::string_view text, TCurrency& value) const {
    if (IsBlankText(text)) return TMoney::None;
    if (!FollowsQifNumberStyle(text, style_)) return TMoney::AgainstStyle;
    TCSVLineData scratch;
    if (!ConvertAmountFrom(PlainQifAmount(text, style_), scratch)) return TMoney::None;
    value = scratch.Amount;
    return TMoney::Read;
  }

  // U carries the digits T rounds away; when they differ by more, T holds.
  // None when neither reads, AgainstStyle when that is why.
  TMoney ReadTotal(const TQifRecord& record, TCurrency& total) const {
    TCurrency t, u;
    const TMoney readT = ReadMoney(record.Total, t);
    const TMoney readU = ReadMoney(record.UTotal, u);
    const bool hasT = readT == TMoney::Read, hasU = readU == TMoney::Read;
    if (hasT && hasU) {
      const std::int64_t gap = u.Raw > t.Raw ? u.Raw - t.Raw : t.Raw - u.Raw;
      total = gap <= 50 ? u : t;
    } else if (hasT || hasU) {
      total = hasT ? t : u;
    }
    if (hasT || hasU) return TMoney::Read;
    return readT == TMoney::AgainstStyle || readU == TMoney::AgainstStyle ? TMoney::AgainstStyle
                                                                          : TMoney::None;
  }

  // A record left out for its amount, counted by the reason.
  void LeaveOutForAmount(TMoney read) {
    if (read == TMoney::AgainstStyle)
      ++account_.AmountsAgainstStyle;
    else
      ++account_.LeftOut.NoAmount;
  }

  bool IsOpeningBalance(const TQifRecord& record) const {
    if (account_.HasOpeningBalance || !record.Splits.empty()) return false;
    if (!SameIgnoringCase(Trimmed(record.Payee), "Opening Balance")) return false;
    if (IsBlankText(record.Category)) return true;
    const std::optional<std::string> own = TransferAccountOf(record.Category);
    return own && (account_.Name.empty() || SameIgnoringCase(*own, account_.Name));
  }

  void AddRecord(const TQifRecord& record, int index) {
    const TDateTime date = ReadQifDate(record.Date, order_);
    if (IsOpeningBalance(record)) return SetOpeningBalance(record, date);
    if (date == 0) {
      ++account_.LeftOut.NoDate;
      return;
    }
    TCurrency total;
    const TMoney read = ReadTotal(record, total);
    const bool hasTotal = read == TMoney::Read;
    if (record.Splits.empty()) {
      if (!hasTotal) return LeaveOutForAmount(read);
      return AddWhole(record, index, date, total);
    }
    AddSplits(record, index, date, hasTotal ? &total : nullptr, read);
  }

  void SetOpeningBalance(const TQifRecord& record, TDateTime date) {
    TCurrency total;
    if (const TMoney read = ReadTotal(record, total); read != TMoney::Read)
      return LeaveOutForAmount(read);
    account_.HasOpeningBalance = true;
    account_.OpeningBalance = total;
    account_.OpeningDate = date;
  }

  void AddWhole(const TQifRecord& record, int index, TDateTime date, TCurrency amount) {
    TQifRowInfo info{record.Payee, RecordMemo(record), {}, index, -1, false};
    AddRow(record, info, date, amount, record.Category, record.Key);
  }

  struct TSplitAmount {
    std::size_t Split;
    TCurrency Amount;
  };

  // One row per split line whose amount reads; the total's rest in a row of
  // its own, so that neither the balance nor the category sums go wrong.
  // A split line whose amount goes against the file's way is counted and
  // left out; its money stays in the difference row when there is a total.
  void AddSplits(const TQifRecord& record, int index, TDateTime date, const TCurrency* total,
                 TMoney totalRead) {
    std::vector<TSplitAmount> amounts;
    TCurrency sum;
    for (std::size_t i = 0; i < record.Splits.size(); ++i) {
      TCurrency amount;
      const TMoney read = ReadMoney(record.Splits[i].Amount, amount);
      if (read == TMoney::AgainstStyle) ++account_.AmountsAgainstStyle;
      if (read != TMoney::Read) continue;
      if (!AddMoney(sum, amount)) return void(++account_.LeftOut.NoAmount);
      amounts.push_back({i, amount});
    }
    if (amounts.empty() && total == nullptr) return LeaveOutForAmount(totalRead);
    TCurrency rest;
    if (total && __builtin_sub_overflow(total->Raw, sum.Raw, &rest.Raw)) {
      return void(++account_.LeftOut.NoAmount);
    }
    const std::string digest = amounts.empty() ? std::string() : QifRecordDigest(record.Key);
    for (const TSplitAmount& split : amounts) AddSplit(record, index, date, split, digest);
    if (total && rest != TCurrency{}) AddDifference(record, index, date, rest);
  }

  // The row's key holds its own line and the record's digest, never the
  // whole record: a record of many lines costs what its lines cost.
  void AddSplit(const TQifRecord& record, int index, TDateTime date, const TSplitAmount& split,
                std::string_view digest) {
    const TQifSplit& line = record.Splits[split.Split];
    const std::string memo = line.Memo.empty() ? RecordMemo(record) : line.Memo;
    TQifRowInfo info{record.Payee, memo, {}, index, static_cast<int>(split.Split), false};
    const std::string& category = IsBlankText(line.Category) ? record.Category : line.Category;
    AddRow(record, info, date, split.Amount, category, QifSplitKey(digest, split.Split + 1, line));
  }

  void AddDifference(const TQifRecord& record, int index, TDateTime date, TCurrency rest) {
    TQifRowInfo info{record.Payee, kQifSplitDifferenceMemo, {}, index, -1, true};
    AddRow(record, info, date, rest, record.Category, record.Key + "|difference");
  }

  void AddRow(const TQifRecord& record, TQifRowInfo& info, TDateTime date, TCurrency amount,
              std::string_view category, std::string key) {
    TCSVLineData row;
    row.Date = date;
    row.DateText = FormatDayMonthYear(date);
    row.Amount = amount;
    row.AmountText = FormatSystemAmount(amount);
    row.RawLine = std::move(key);
    SetCategory(row, info, category);
    row.Description = Describe(Trimmed(record.Payee), info.Memo, record.Number);
    account_.Rows.push_back(std::move(row));
    account_.RowInfo.push_back(std::move(info));
  }

  // "[Account]" makes a transfer, out or in by the sign; "Main:Sub/Class"
  // the category "Main - Sub". Brackets that name no other account ("[]",
  // an unclosed "[Savings", this very account) would make a transfer with
  // no other half: the row stays ordinary, the text in its memo.
  void SetCategory(TCSVLineData& row, TQifRowInfo& info, std::string_view category) const {
    if (IsBracketed(category)) {
      std::optional<std::string> account = TransferAccountOf(category);
      if (account && !SameIgnoringCase(*account, account_.Name)) {
        info.TransferAccount = std::move(*account);
        row.TypeText = row.Amount > TCurrency{} ? "Deposit" : "Transfer";
      } else {
        info.Memo = JoinNonEmpty({info.Memo, Trimmed(category)});
      }
      return;
    }
    if (IsSplitPlaceholder(category)) return;
    const std::string entry = QifCategoryEntry(category);
    if (entry.empty()) return;
    row.MainCategoryText = MainCategoryOf(entry);
    if (entry.find(" - ") != std::string::npos) row.SubCategoryText = SubCategoryOf(entry);
  }

  TQifDateOrder order_;
  TQifNumberStyle style_;
  TQifAccount account_;
};

namespace {

std::vector<std::string> DatesOf(const TQifBook& book) {
  std::vector<std::string> dates;
  for (const TQifSection& section : book.Sections) {
    for (const TQifRecord& record : section.Records) dates.push_back(record.Date);
  }
  return dates;
}

std::vector<std::string_view> AmountsOf(const TQifBook& book) {
  std::vector<std::string_view> amounts;
  for (const TQifSection& section : book.Sections) {
    for (const TQifRecord& record : section.Records) {
      amounts.push_back(record.Total);
      amounts.push_back(record.UTotal);
      for (const TQifSplit& split : record.Splits) amounts.push_back(split.Amount);
    }
  }
  return amounts;
}

}  // namespace

namespace {

// Files of the classic Mac programs end their lines with CR alone, which the
// statement reader leaves inside a line.
std::vector<std::string> SplitAtLoneCR(const std::vector<std::string>& lines) {
  std::vector<std::string> split;
  split.reserve(lines.size());
  for (const std::string& line : lines) {
    std::size_t start = 0;
    for (std::size_t cr; (cr = line.find('\r', start)) != std::string::npos; start = cr + 1)
      split.push_back(line.substr(start, cr - start));
    split.push_back(line.substr(start));
  }
  return split;
}

}  // namespace

void TQIFParser::LoadLines(const std::vector<std::string>& lines) {
  const bool loneCR = std::ranges::any_of(
      lines, [](const std::string& line) { return line.find('\r') != std::string::npos; });
  Book_ = ReadQifBook(loneCR ? SplitAtLoneCR(lines) : lines);
  DateDecision_ = DecideQifDateOrder(DatesOf(Book_));
  DateOrder_ = DateDecision_.Order;
  NumberStyle_ = DecideQifNumberStyle(AmountsOf(Book_));
  BuildAccounts();
  SelectAccount(0);
}

void TQIFParser::SetDateOrder(TQifDateOrder order) {
  DateOrder_ = order;
  BuildAccounts();
  SelectAccount(Selected_);
}

void TQIFParser::SelectAccount(std::size_t index) {
  Selected_ = index;
  if (index >= Accounts_.size()) {
    Lines.clear();
    LeftOut = {};
    return;
  }
  Lines = Accounts_[index].Rows;
  LeftOut = Accounts_[index].LeftOut;
}

TQifLeftOut TQIFParser::FileLeftOut() const {
  TQifLeftOut total = Book_.LeftOut;
  for (const TQifAccount& account : Accounts_) {
    total.NoDate += account.LeftOut.NoDate;
    total.NoAmount += account.LeftOut.NoAmount;
    total.AgainstNumberStyle += account.AmountsAgainstStyle;
  }
  return total;
}

void TQIFParser::BuildAccounts() {
  Accounts_.clear();
  for (const TQifSection& section : Book_.Sections) {
    Accounts_.push_back(TAccountBuilder(DateOrder_, NumberStyle_).Build(section));
  }
}

bool LooksLikeQif(const std::vector<std::string>& firstLines) {
  for (const std::string& line : firstLines) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    for (std::string_view header : {"!type:", "!account", "!option:", "!clear:"}) {
      if (SameIgnoringCase(text.substr(0, header.size()), header)) return true;
    }
    return false;
  }
  return false;
}

std::optional<TQifRowPlace> FindQifTransferHalf(const std::vector<TQifAccount>& accounts,
                                                TQifRowPlace place) {
  const TQifAccount& own = accounts.at(place.Account);
  const TCSVLineData& row = own.Rows.at(place.Row);
  const std::string& target = own.RowInfo.at(place.Row).TransferAccount;
  if (target.empty() || own.Name.empty()) return std::nullopt;
  for (std::size_t a = 0; a < accounts.size(); ++a) {
    const TQifAccount& other = accounts[a];
    if (a == place.Account || !SameIgnoringCase(other.Name, target)) continue;
    for (std::size_t r = 0; r < other.Rows.size(); ++r) {
      if (other.Rows[r].Date == row.Date && other.Rows[r].Amount == -row.Amount &&
          SameIgnoringCase(other.RowInfo[r].TransferAccount, own.Name)) {
        return TQifRowPlace{a, r};
      }
    }
  }
  return std::nullopt;
}

std::string QifAccountTypeText(const std::string& qifType) {
  if (SameIgnoringCase(qifType, "Bank")) return "Current Account";
  if (SameIgnoringCase(qifType, "CCard")) return "Credit Card";
  return "Other";
}

}  // namespace tf
