// OFX statements in SGML or XML form, read without a markup parser: every
// transaction element STMTTRN becomes one row, wherever the file breaks its
// lines (many banks write the whole statement on one line).
#pragma once

#include <deque>

#include "import/CSVParser.h"

namespace tf {

class TOFXParser : public TCSVParser {
 public:
  // Collects the line into PendingBlock and returns the next transaction
  // element that is complete (empty text while none is); the line index
  // does not matter here.
  std::string FilterLine(const std::string& line, int index) override;
  // One transaction element: date, MEMO (or NAME when it is empty), amount,
  // and its FITID with the account read last outside the elements.
  void ParseLine(const std::string& text, TCSVLineData& row) override;
  // Every transaction element with a valid date and amount becomes a row;
  // the others are counted in LeftOut. An ID the bank gives more than one
  // entry of the statement identifies none of them.
  void LoadLines(const std::vector<std::string>& lines) override;
  void LoadText(std::string_view text) override { LoadAllLines(text); }

  // The value of a simple element: from its tag to the next "<", whatever
  // closing tag follows later (CDATA sections belong to the value). Empty
  // when the element is missing.
  static std::string TagValue(const std::string& block, const std::string& name);

  // Text from the last open transaction element on; empty outside one.
  std::string PendingBlock;

 private:
  // A transaction element with the account of the statement it stands in.
  struct TReadyElement {
    std::string Text;
    std::string Account;
  };
  // Moves every element the line completes into ReadyElements; the text
  // between elements says which account the next ones belong to.
  void CollectElements(const std::string& line);
  std::string TakeReadyElement();
  enum class TFault { None, NoDate, NoAmount };
  // ParseLine, saying why the element cannot be imported.
  TFault ReadElement(const std::string& text, const std::string& account, TCSVLineData& row);
  void AcceptElement(const TReadyElement& element);
  void ForgetSharedBankIds();

  // The statement account's BANKID and ACCTID as read so far outside the
  // transaction elements; an account element starts them afresh.
  void NoteAccount(std::string_view outside);
  std::string CurrentAccount() const;

  // The ledger balance element (LEDGERBAL) as it is collected, across lines.
  void CollectLedgerBalance(const std::string& line);
  void ReadLedgerBalance();

  std::deque<TReadyElement> ReadyElements;
  std::string BankId_, AccountId_;
  std::string LedgerBlock_;
  bool InLedger_ = false;
};

}  // namespace tf
