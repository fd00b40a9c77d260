// What the import dialog keeps while the user maps a QIF book: where each
// account section of the file goes (one of the user's accounts, a new
// account named as in the file, or left out), the rows ticked in each, and
// whether the mapping can be imported at all. The dialog shows one section
// at a time; this remembers the others.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "import/QIFParser.h"
#include "import/QifImport.h"

namespace tf {

class TAccount;

class TQifBookChoices {
 public:
  // The core's proposal for every section of `parser`'s book; a single
  // section the file does not name goes into `preselected` when given (the
  // account the user was looking at), as any statement does.
  TQifBookChoices(const TAccount& root, const TQIFParser& parser, const std::string& unnamed,
                  TAccount* preselected);
  ~TQifBookChoices();

  std::size_t Sections() const { return Choices_.size(); }
  const std::vector<TQifSectionChoice>& Choices() const { return Choices_; }
  const TQifSectionChoice& Choice(std::size_t section) const { return Choices_.at(section); }

  void ChooseExisting(std::size_t section, TAccount& account);
  void ChooseNew(std::size_t section);
  void ChooseSkip(std::size_t section);
  // The ticks of a section's rows; empty for all.
  void SetTicks(std::size_t section, std::vector<bool> chosen);
  // Rows change with the date order: every tick is back on.
  void ResetTicks();

  // The account the preview of a section is worked out against: the one
  // chosen, or an empty one standing for the account still to be created;
  // none while the section is left out.
  const TAccount* PreviewTarget(std::size_t section) const;

  // "Visa (Credit Card): 12 rows, opening balance -250.00 → new account"
  std::string Line(std::size_t section, const std::string& thousand,
                   const std::string& decimal) const;
  // Why the choices cannot be imported as they stand; empty when they can.
  std::string Problem() const;

 private:
  // The dialog's parser, which the dialog drops this before it lets go of.
  const TQIFParser* Parser_;
  std::vector<TQifSectionChoice> Choices_;
  // An account row of a table of its own, outside the user's data: the
  // preview's target for a section that goes into a new account.
  std::unique_ptr<TAccount> ScratchRoot_;
  TAccount* Scratch_ = nullptr;
};

// One entry of the date order question: the order and the file's example
// dates read that way, such as
// "Day, month, year: 03/04/10 is 03 Apr 2010; 12/05/10 is 12 May 2010".
std::string QifDateOrderChoice(const TQifDateDecision& decision, std::size_t order);

}  // namespace tf
