// The structure of a QIF file as written: its account sections with their
// transaction records, the category and class lists, and what it holds that
// a bank account cannot take (investments, memorised transactions, prices,
// budgets, unknown lines), counted. Nothing is converted here: dates and
// amounts are decided over the whole file afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tf {

// One split line: S, E and $ as written.
struct TQifSplit {
  std::string Category;
  std::string Memo;
  std::string Amount;
};

// One transaction record, every field as written (trimmed).
struct TQifRecord {
  std::string Date;                  // D
  std::string Total;                 // T
  std::string UTotal;                // U, the same amount in more digits
  std::string Payee;                 // P
  std::string Memo;                  // M
  std::string Category;              // L: "Main:Sub/Class" or "[Account]"
  std::string Number;                // N
  std::vector<std::string> Address;  // A lines
  std::vector<TQifSplit> Splits;
  // The record's lines as read, but for the cleared flag that changes when
  // the user reconciles: the same record gives the same key in every export.
  std::string Key;
};

// One account's records. Sections of the same account name are one account
// however the file scatters them.
struct TQifSection {
  std::string Name;         // from the !Account block; empty when there is none
  std::string Type;         // "Bank", "Cash", "CCard", "Oth A" or "Oth L"
  std::string Description;  // the !Account block's D
  std::vector<TQifRecord> Records;
};

// What the file holds that is not imported, by reason.
struct TQifLeftOut {
  int Investment = 0;    // !Type:Invst records
  int Securities = 0;    // !Type:Security list entries
  int Memorised = 0;     // !Type:Memorized
  int Prices = 0;        // !Type:Prices
  int Budgets = 0;       // !Type:Budget
  int OtherRecords = 0;  // records of other or unknown lists
  int UnknownLines = 0;  // lines no section expects
  int NoDate = 0;        // transaction records without a readable date
  int NoAmount = 0;      // ... or without a readable amount
  // Amounts whose marks go against the file's number style ("-10,50" in a
  // file of "1,234.56"), of records and of split lines.
  int AgainstNumberStyle = 0;
  int Total() const;
};

struct TQifBook {
  std::vector<TQifSection> Sections;
  std::vector<std::string> Categories;  // the !Type:Cat list as "Main - Sub"
  std::vector<std::string> Classes;     // the !Type:Class list
  TQifLeftOut LeftOut;                  // NoDate, NoAmount and AgainstNumberStyle stay 0 here
};

// Reads the lines of a QIF file (UTF-8, line breaks removed).
TQifBook ReadQifBook(const std::vector<std::string>& lines);

// "Main:Sub:Detail/Class" as a category entry: "Main - Sub - Detail".
std::string QifCategoryEntry(std::string_view category);

// "37 investment records left out", one sentence per reason that has any.
std::vector<std::string> QifLeftOutSentences(const TQifLeftOut& leftOut);

}  // namespace tf
