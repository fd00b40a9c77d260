#include "import/OFXParser.h"

#include <algorithm>
#include <unordered_map>

#include "import/MarkupText.h"
#include "import/StatementText.h"
#include "model/ModelText.h"

namespace tf {
namespace {

constexpr std::string_view kOpenTag = "<STMTTRN>";
constexpr std::string_view kCloseTag = "</STMTTRN>";
constexpr std::string_view kLedgerOpen = "<LEDGERBAL>";
constexpr std::string_view kLedgerClose = "</LEDGERBAL>";
// Past this much text without its end the element is taken as it is: an SGML
// file need not close it, and it holds two short values.
constexpr std::size_t kLedgerLimit = 1024;
constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

// OFX amounts may use a comma as the decimal separator; thousand separators
// are not allowed, so a comma beside another separator leaves no number.
std::string WithDecimalPoint(std::string_view text) {
  std::string number(text);
  if (std::ranges::count(number, ',') == 1 && number.find('.') == std::string::npos) {
    number[number.find(',')] = '.';
  }
  return number;
}

// Where a value starting at `from` ends: the next "<" outside CDATA sections.
std::size_t ValueEnd(std::string_view block, std::size_t from) {
  for (std::size_t at = block.find('<', from); at != std::string_view::npos;
       at = block.find('<', from)) {
    if (block.substr(at, kCdataOpen.size()) != kCdataOpen) return at;
    const std::size_t close = block.find(kCdataClose, at + kCdataOpen.size());
    if (close == std::string_view::npos) return at;
    from = close + kCdataClose.size();
  }
  return block.size();
}

// A FITID of zeros or blanks is a bank that gives none.
bool IsPlaceholderId(std::string_view id) {
  return id.find_first_not_of("0 \t") == std::string_view::npos;
}

}  // namespace

std::string TOFXParser::FilterLine(const std::string& line, int /*index*/) {
  CollectElements(line);
  return TakeReadyElement();
}

void TOFXParser::ParseLine(const std::string& text, TCSVLineData& row) {
  ReadElement(text, CurrentAccount(), row);
}

TOFXParser::TFault TOFXParser::ReadElement(const std::string& text, const std::string& account,
                                           TCSVLineData& row) {
  row.Duplicate = false;
  // As written, like the key below: the same entry gives the same ID in
  // every download whatever the bank does to its memo.
  const std::string fitId = TagValue(text, "FITID");
  row.BankId = IsPlaceholderId(fitId) ? std::string() : account + "/" + fitId;
  row.DateText = RemoveAll(TagValue(text, "DTPOSTED"), '-');
  std::string description = TagValue(text, "MEMO");
  if (description.empty()) description = TagValue(text, "NAME");
  row.AmountText = TagValue(text, "TRNAMT");
  row.BalanceText.clear();
  // The key keeps the values as written so earlier imports still match.
  row.RawLine = row.DateText + "," + description + "," + row.AmountText;
  row.Description = std::string(Trimmed(DecodeCharacterData(description)));
  ClearValues(row);
  const bool hasAmount = ConvertAmountFrom(WithDecimalPoint(row.AmountText), row);
  ConvertDateYYYYMMDD(row);
  if (row.Date == 0) return TFault::NoDate;
  return hasAmount ? TFault::None : TFault::NoAmount;
}

void TOFXParser::LoadLines(const std::vector<std::string>& lines) {
  PendingBlock.clear();
  ReadyElements.clear();
  LedgerBlock_.clear();
  InLedger_ = false;
  StatedBalance.reset();
  BankId_.clear();
  AccountId_.clear();
  for (const std::string& line : lines) {
    CollectElements(line);
    for (; !ReadyElements.empty(); ReadyElements.pop_front()) AcceptElement(ReadyElements.front());
    if (!StatedBalance) CollectLedgerBalance(line);
  }
  if (InLedger_) ReadLedgerBalance();
  ForgetSharedBankIds();
}

void TOFXParser::ForgetSharedBankIds() {
  std::unordered_map<std::string_view, int> uses;
  for (const TCSVLineData& row : Lines)
    if (!row.BankId.empty()) ++uses[row.BankId];
  std::vector<TCSVLineData*> shared;
  for (TCSVLineData& row : Lines)
    if (!row.BankId.empty() && uses[row.BankId] > 1) shared.push_back(&row);
  for (TCSVLineData* row : shared) row->BankId.clear();
}

void TOFXParser::NoteAccount(std::string_view outside) {
  for (std::size_t open = outside.find('<'); open != std::string_view::npos;
       open = outside.find('<', open + 1)) {
    const std::size_t close = outside.find('>', open);
    if (close == std::string_view::npos) return;
    const std::string_view name = outside.substr(open + 1, close - open - 1);
    const auto is = [name](std::string_view tag) { return SameIgnoringCase(name, tag); };
    if (is("BANKACCTFROM") || is("CCACCTFROM") || is("INVACCTFROM")) {
      BankId_.clear();
      AccountId_.clear();
    } else if (is("BANKID") || is("ACCTID")) {
      const std::size_t end = ValueEnd(outside, close + 1);
      (is("BANKID") ? BankId_ : AccountId_) =
          std::string(Trimmed(outside.substr(close + 1, end - close - 1)));
    }
  }
}

std::string TOFXParser::CurrentAccount() const {
  return BankId_ + "/" + AccountId_;
}

void TOFXParser::CollectLedgerBalance(const std::string& line) {
  if (!InLedger_) {
    const std::size_t open = FindNoCase(line, kLedgerOpen);
    if (open == std::string::npos) return;
    InLedger_ = true;
    LedgerBlock_.assign(line, open, std::string::npos);
  } else {
    LedgerBlock_ += line;
  }
  const std::size_t close = FindNoCase(LedgerBlock_, kLedgerClose);
  if (close != std::string::npos) LedgerBlock_.resize(close);
  if (close != std::string::npos || LedgerBlock_.size() > kLedgerLimit) ReadLedgerBalance();
}

void TOFXParser::ReadLedgerBalance() {
  InLedger_ = false;
  // The balance of the first statement in the file, as its rows are.
  TCSVLineData balance;
  balance.DateText = TagValue(LedgerBlock_, "DTASOF").substr(0, 8);
  ConvertDateYYYYMMDD(balance);
  const bool hasAmount =
      ConvertAmountFrom(WithDecimalPoint(TagValue(LedgerBlock_, "BALAMT")), balance);
  LedgerBlock_.clear();
  if (balance.Date != 0 && hasAmount) StatedBalance = TBankBalance{balance.Date, balance.Amount};
}

void TOFXParser::AcceptElement(const TReadyElement& element) {
  if (IsBlankText(element.Text)) return;
  TCSVLineData row;
  switch (ReadElement(element.Text, element.Account, row)) {
    case TFault::None:
      Lines.push_back(std::move(row));
      break;
    case TFault::NoDate:
      ++LeftOut.NoDate;
      break;
    case TFault::NoAmount:
      ++LeftOut.NoAmount;
      break;
  }
}

std::string TOFXParser::TagValue(const std::string& block, const std::string& name) {
  const std::string open = "<" + name + ">";
  const std::size_t start = FindNoCase(block, open);
  if (start == std::string::npos) return {};
  const std::size_t from = start + open.size();
  return std::string(Trimmed(std::string_view(block).substr(from, ValueEnd(block, from) - from)));
}

void TOFXParser::CollectElements(const std::string& line) {
  std::size_t scanFrom = 0;
  if (PendingBlock.empty()) {
    const std::size_t open = line.find(kOpenTag);
    NoteAccount(std::string_view(line).substr(0, open));
    if (open == std::string::npos) return;
    PendingBlock.assign(line, open);
  } else {
    // Lines are joined without a separator: SGML values run up to the next tag.
    scanFrom = PendingBlock.size();
    PendingBlock += line;
  }
  std::size_t start = 0;  // the open tag of the element being collected
  while (start != std::string::npos) {
    const std::size_t close = PendingBlock.find(kCloseTag, scanFrom);
    const std::size_t limit = close == std::string::npos ? PendingBlock.size() : close;
    // An element opened again before it was closed starts afresh.
    for (std::size_t o = PendingBlock.find(kOpenTag, std::max(start, scanFrom)); o < limit;
         o = PendingBlock.find(kOpenTag, o + 1)) {
      start = o;
    }
    if (close == std::string::npos) break;
    const std::size_t end = close + kCloseTag.size();
    ReadyElements.push_back(
        {std::string(Trimmed(std::string_view(PendingBlock).substr(start, end - start))),
         CurrentAccount()});
    start = PendingBlock.find(kOpenTag, end);
    scanFrom = end;
    NoteAccount(std::string_view(PendingBlock).substr(end, start - end));
  }
  if (start == std::string::npos) {
    PendingBlock.clear();
  } else {
    PendingBlock.erase(0, start);
  }
}

std::string TOFXParser::TakeReadyElement() {
  if (ReadyElements.empty()) return {};
  std::string element = std::move(ReadyElements.front().Text);
  ReadyElements.pop_front();
  return element;
}

}  // namespace tf
