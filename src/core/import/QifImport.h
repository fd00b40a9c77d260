// Brings a whole QIF book into the user's accounts: each account section of
// the file into an account the user chose or into a new one named as in the
// file. An "Opening Balance" record sets the account's opening balance;
// a transfer half the account holds already is not brought a second time;
// duplicates follow the rule of every other format (the statement line).
//
// How a window or the command line calls it:
//   TQIFParser parser;  parser.LoadStatement(file);
//   if (parser.DateDecision().Ambiguous) ask the user, parser.SetDateOrder(...);
//   auto choices = ProposeQifChoices(root, parser, FileStem(file));
//   ... let the user change choices[i] (Target, Account, Name, Type, Chosen) ...
//   TQifBookImport done = ImportQifBook(root, parser, choices, callbacks);
//   FinishQifImport(root, done, save);   // sort, balances, categories, save
//   for (auto& line : QifImportSentences(done)) show(line);
// ImportQifBook changes nothing when it throws (a choice naming no account).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "import/StatementImport.h"

namespace tf {

class TAccount;
class TQIFParser;

// Where one account section of the file goes.
enum class TQifTarget {
  Skip,        // left out of this import
  Existing,    // into Account, one of the user's accounts
  NewAccount,  // into a new account called Name, of type Type
};

struct TQifSectionChoice {
  TQifTarget Target = TQifTarget::NewAccount;
  TAccount* Account = nullptr;  // Existing: a live account row of the root
  std::string Name;             // NewAccount: the file's name for the section
  std::string Type;             // NewAccount: one of AccountTypeItems()
  // One flag per row of the section (the preview's ticks); empty for all.
  std::vector<bool> Chosen;
};

// What became of an "Opening Balance" record.
enum class TQifOpening {
  None,  // the section has none
  Set,   // the account's opening balance is now the record's amount
  Kept,  // the account held transactions and another opening balance: left as it was
};

struct TQifSectionImport {
  std::size_t Section = 0;  // index into the parser's Accounts()
  std::string SectionName;  // as the file names it (may be empty)
  TAccount* Account = nullptr;
  bool Created = false;
  TImportResult Result;  // Transfers: halves linked with a row the other account held
  // Transfer rows whose half the account already held (brought by another
  // statement and made a transfer there), so not imported again.
  int HalvesThere = 0;
  TQifOpening Opening = TQifOpening::None;
  TCurrency OpeningBalance;  // the record's amount, when there is one
};

struct TQifBookImport {
  std::vector<TQifSectionImport> Sections;  // one per section not skipped, in file order
  int Imported() const;
};

// A choice per section of the parser's book: the user's live account of the
// section's name (letter case ignored, only when one account has it), or else
// a new account with the file's name (`unnamed` when the file gives none,
// "unnamed 2" and on for further sections without one, never a name the file
// gives another section) and the type
// QifAccountTypeText gives.
std::vector<TQifSectionChoice> ProposeQifChoices(const TAccount& root, const TQIFParser& parser,
                                                 const std::string& unnamed);

// Imports every section not skipped, in the parser's current date order.
// Creates the new accounts first, so transfers between them are known.
// `ignoreZero` leaves out rows of amount 0, as the other formats do;
// `linkTransfers` false leaves the user's other accounts untouched.
// Throws TImportError, having changed nothing, when a choice is unusable:
// a choice count that differs from the sections, an Existing choice without
// a live account, a NewAccount choice without a name, or two sections into
// one account.
TQifBookImport ImportQifBook(TAccount& root, const TQIFParser& parser,
                             const std::vector<TQifSectionChoice>& choices,
                             const TImportCallbacks& callbacks, bool ignoreZero = true,
                             bool linkTransfers = true);

// Sorts and rebalances every account the import touched, rebuilds the
// category list, then calls `save` once (when given).
void FinishQifImport(TAccount& root, const TQifBookImport& done, const std::function<void()>& save);

// One line per section: "Everyday: imported 5 of 6 rows (1 already imported,
// 0 of amount 0 left out)", with the account created, the opening balance and
// the transfer halves already there where they apply. Amounts with the given
// separators.
std::vector<std::string> QifImportSentences(const TQifBookImport& done,
                                            const std::string& thousand = ",",
                                            const std::string& decimal = ".");

}  // namespace tf
