/*
 * Reads a QIF file's lines into a TQifBook in one pass. TBookReader gathers the lines of a record
 * until a "^" line or a "!" header closes it, then hands them to the handler for the list the last
 * header chose. Transaction records are built field by field with AddField and filed into the
 * section of the last !Account block. Category and class records add names, and records of other
 * lists only raise a left-out counter. The list kind, section type and current account carry over
 * from record to record, so a header governs every record after it until the next one.
 */
#include "import/QifBook.h"

#include <algorithm>

#include "base/Text.h"
#include "model/ModelText.h"

namespace tf {
namespace {

// The list the reader is in, set by each "!" header; in None, before any header, every line counts
// as unknown.
enum class TListKind {
  None,  // before the first header
  Account,
  Transactions,
  Categories,
  Classes,
  Investment,
  Securities,
  Memorised,
  Prices,
  Budgets,
  Other
};

// The account types a bank-like section may have, by their written names
// with blanks dropped and in capitals.
struct TAccountType {
  const char* Key;
  const char* Name;
};
// Keys are compared with the header's text blanks dropped and in capitals, so "!Type:Oth A" and
// "!Type:oth a" both give "OTHA".
constexpr TAccountType kAccountTypes[] = {
    {"BANK", "Bank"}, {"CASH", "Cash"}, {"CCARD", "CCard"}, {"OTHA", "Oth A"}, {"OTHL", "Oth L"}};

struct TListType {
  const char* Key;
  TListKind Kind;
};
// Keys must match the whole type text; a !Type: that matches neither table is read as a list of
// kind Other.
constexpr TListType kListTypes[] = {
    {"INVST", TListKind::Investment},    {"SECURITY", TListKind::Securities},
    {"MEMORIZED", TListKind::Memorised}, {"MEMORISED", TListKind::Memorised},
    {"PRICES", TListKind::Prices},       {"BUDGET", TListKind::Budgets},
    {"CAT", TListKind::Categories},      {"CLASS", TListKind::Classes}};

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return UpperTrimmed(out);
}

// Returning true keeps these lines from counting as unknown; AddField stores nothing for them, so
// their values are dropped.
bool IsIgnoredField(char code) {
  // Cleared flag, reimbursable flag, split percentage, business extensions
  // and loan amortisation lines: known, of no use to a bank account.
  return code == 'C' || code == 'F' || code == '%' || code == 'X' || (code >= '1' && code <= '7');
}

// The split that an E or $ line belongs to: the open one, or a new one once
// the open one has that field.
TQifSplit& OpenSplit(TQifRecord& record, bool amount) {
  // An E line starts a new split once the open one has a memo or an amount, a $ line only once it
  // has an amount. "Sfood", "$10", "$5" gives two splits, the second with no category; an E after
  // a $ opens a new split too.
  if (record.Splits.empty() ||
      (amount ? !record.Splits.back().Amount.empty()
              : !record.Splits.back().Memo.empty() || !record.Splits.back().Amount.empty())) {
    record.Splits.emplace_back();
  }
  return record.Splits.back();
}

// False for a line no transaction record has.
bool AddField(TQifRecord& record, char code, std::string value) {
  switch (code) {
    // Only the first D before any S line counts; every other D is dropped but still counts as a
    // known line.
    case 'D':
      // A split line's own date does not move the transaction.
      if (record.Splits.empty() && record.Date.empty()) record.Date = std::move(value);
      return true;
    case 'T':
      record.Total = std::move(value);
      return true;
    case 'U':
      record.UTotal = std::move(value);
      return true;
    case 'P':
      record.Payee = std::move(value);
      return true;
    case 'M':
      record.Memo = std::move(value);
      return true;
    case 'L':
      record.Category = std::move(value);
      return true;
    case 'N':
      record.Number = std::move(value);
      return true;
    case 'A':
      record.Address.push_back(std::move(value));
      return true;
    case 'S':
      // Every S line starts its own split, even one that no E or $ line follows.
      record.Splits.push_back({std::move(value), {}, {}});
      return true;
    case 'E':
      OpenSplit(record, false).Memo = std::move(value);
      return true;
    case '$':
      OpenSplit(record, true).Amount = std::move(value);
      return true;
    default:
      // Unknown codes return false, and EndTransaction counts such a line in UnknownLines.
      return IsIgnoredField(code);
  }
}

// A reader is used once: Read moves the book out of it.
class TBookReader {
 public:
  TQifBook Read(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Take(Trimmed(line));
    // Flushes a last record that no "^" line closes.
    EndRecord();
    return std::move(book_);
  }

 private:
  void Take(std::string_view line) {
    if (line.empty()) return;
    if (line.front() == '!') {
      EndRecord();
      Header(line);
    } else if (line.front() == '^' && Trimmed(line.substr(1)).empty()) {
      EndRecord();
    } else if (kind_ == TListKind::None) {
      ++book_.LeftOut.UnknownLines;
    } else {
      // Lines are stored trimmed and never empty, so later code may read front() without checking.
      pending_.emplace_back(line);
    }
  }

  void Header(std::string_view line) {
    const std::string header = UpperTrimmed(line);
    // Option and clear headers leave the list kind as it was; Take has already ended the pending
    // record.
    if (header.starts_with("!OPTION:") || header.starts_with("!CLEAR:")) return;
    if (header == "!ACCOUNT") {
      kind_ = TListKind::Account;
    } else if (header.starts_with("!TYPE:")) {
      // The offset skips the six characters of "!Type:", which the trimmed line starts with since
      // its capitalised form does.
      TypeHeader(WithoutBlanks(line.substr(6)));
    } else {
      kind_ = TListKind::Other;
    }
  }

  void TypeHeader(const std::string& key) {
    for (const TAccountType& type : kAccountTypes) {
      if (key != type.Key) continue;
      kind_ = TListKind::Transactions;
      // The section type stays set for every later section until another account-type header
      // replaces it.
      sectionType_ = type.Name;
      return;
    }
    kind_ = TListKind::Other;
    for (const TListType& list : kListTypes) {
      if (key == list.Key) kind_ = list.Kind;
    }
  }

  void EndRecord() {
    // With nothing pending nothing happens, so "^" lines in a row or a header right after a "^"
    // create no empty records.
    if (pending_.empty()) return;
    switch (kind_) {
      case TListKind::Account:
        EndAccount();
        break;
      case TListKind::Transactions:
        EndTransaction();
        break;
      case TListKind::Categories:
        AddNames(book_.Categories, true);
        break;
      case TListKind::Classes:
        AddNames(book_.Classes, false);
        break;
      default:
        // One count per record, however many lines it has.
        ++Counter();
        break;
    }
    pending_.clear();
  }

  int& Counter() {
    switch (kind_) {
      case TListKind::Investment:
        return book_.LeftOut.Investment;
      case TListKind::Securities:
        return book_.LeftOut.Securities;
      case TListKind::Memorised:
        return book_.LeftOut.Memorised;
      case TListKind::Prices:
        return book_.LeftOut.Prices;
      case TListKind::Budgets:
        return book_.LeftOut.Budgets;
      default:
        return book_.LeftOut.OtherRecords;
    }
  }

  // The account the next transaction records belong to.
  void EndAccount() {
    // The account is reset first, so an !Account block without N makes the records after it fall
    // into unnamed sections.
    account_ = TQifSection{};
    for (const std::string& line : pending_) {
      // Drops the one-letter field code; if a field appears twice, the later value wins.
      const std::string value(Trimmed(std::string_view(line).substr(1)));
      if (line.front() == 'N') account_.Name = value;
      if (line.front() == 'T') account_.Type = value;
      if (line.front() == 'D') account_.Description = value;
    }
  }

  void EndTransaction() {
    TQifRecord record;
    for (const std::string& line : pending_) {
      // An unknown line is counted and kept out of the key.
      if (!AddField(record, line.front(), std::string(Trimmed(std::string_view(line).substr(1))))) {
        ++book_.LeftOut.UnknownLines;
        continue;
      }
      // Skipping C lines keeps the key the same before and after reconciling.
      if (line.front() == 'C') continue;
      if (!record.Key.empty()) record.Key += '|';
      record.Key += line;
    }
    // A record is filed even without a date or amount; those are judged later, when dates and
    // amounts are read.
    Section().Records.push_back(std::move(record));
  }

  // Sections of one account name are one account; unnamed ones differ by type.
  TQifSection& Section() {
    auto& sections = book_.Sections;
    // Named sections match by name ignoring case, whatever their type; unnamed ones match by type.
    // A section keeps the type and description it was created with, so a later block of the same
    // name changes neither.
    const auto found = std::find_if(sections.begin(), sections.end(), [&](const TQifSection& s) {
      return account_.Name.empty() ? s.Name.empty() && s.Type == sectionType_
                                   : SameIgnoringCase(s.Name, account_.Name);
    });
    if (found != sections.end()) return *found;
    sections.push_back({account_.Name, sectionType_, account_.Description, {}});
    return sections.back();
  }

  // Every N line, since some exports put a whole list in one record.
  void AddNames(std::vector<std::string>& names, bool categories) {
    // Names are compared ignoring case and the first spelling is kept; names that come out empty
    // are skipped.
    for (const std::string& line : pending_) {
      if (line.front() != 'N') continue;
      const std::string_view value = Trimmed(std::string_view(line).substr(1));
      const std::string name = categories ? QifCategoryEntry(value) : std::string(value);
      if (name.empty()) continue;
      const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return SameIgnoringCase(n, name);
      });
      if (!known) names.push_back(name);
    }
  }

  TQifBook book_;
  TListKind kind_ = TListKind::None;
  std::string sectionType_ = "Bank";
  TQifSection account_;
  std::vector<std::string> pending_;
};

std::string Counted(int count, const char* one, const char* many) {
  // Gives "1 price left out" for one and "3 prices left out" for three.
  return std::to_string(count) + " " + (count == 1 ? one : many) + " left out";
}

}  // namespace

int TQifLeftOut::Total() const {
  return Investment + Securities + Memorised + Prices + Budgets + OtherRecords + UnknownLines +
         NoDate + NoAmount + AgainstNumberStyle;
}

TQifBook ReadQifBook(const std::vector<std::string>& lines) {
  return TBookReader().Read(lines);
}

std::string QifCategoryEntry(std::string_view category) {
  // The class after the first "/" is dropped. Parts are split at ":", trimmed, and empty parts
  // skipped: "Auto: Fuel /Biz" and "Auto::Fuel" both give "Auto - Fuel", and an empty text gives
  // "".
  const std::string_view path = category.substr(0, category.find('/'));
  std::string entry;
  std::size_t from = 0;
  // The test with <= lets the part after the last colon be read: when no colon remains, the min
  // yields path.size(), and from then passes the end.
  while (from <= path.size()) {
    const std::size_t colon = std::min(path.find(':', from), path.size());
    const std::string_view part = Trimmed(path.substr(from, colon - from));
    if (!part.empty()) entry += (entry.empty() ? "" : " - ") + std::string(part);
    from = colon + 1;
  }
  return entry;
}

std::vector<std::string> QifLeftOutSentences(const TQifLeftOut& leftOut) {
  // The sentences follow this table's order, not the order of the counts' sizes.
  const struct {
    int Count;
    const char* One;
    const char* Many;
  } reasons[] = {
      {leftOut.Investment, "investment record", "investment records"},
      {leftOut.Securities, "security", "securities"},
      {leftOut.Memorised, "memorised transaction", "memorised transactions"},
      {leftOut.Prices, "price", "prices"},
      {leftOut.Budgets, "budget record", "budget records"},
      {leftOut.OtherRecords, "record of another list", "records of other lists"},
      {leftOut.UnknownLines, "unknown line", "unknown lines"},
      {leftOut.NoDate, "record without a valid date", "records without a valid date"},
      {leftOut.NoAmount, "record without an amount", "records without an amount"},
      {leftOut.AgainstNumberStyle, "amount written against the file's number format",
       "amounts written against the file's number format"},
  };
  std::vector<std::string> sentences;
  for (const auto& reason : reasons) {
    if (reason.Count > 0) sentences.push_back(Counted(reason.Count, reason.One, reason.Many));
  }
  return sentences;
}

}  // namespace tf
