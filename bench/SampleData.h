// Generated data files for the benchmarks: realistic accounts and
// transactions, the same for every run.
#pragma once

#include <string>

#include "model/Account.h"

namespace tf::bench {

// Statement descriptions and the category each is filed under: a kind of
// transaction is an index into both.
extern const char* const kMerchants[12];
extern const char* const kCategories[12];

void Set(TBone& row, int field, const std::string& text);

// A new "Current Account" of `root` with a new id, room made for
// `transactions` rows.
TAccount* NewCurrentAccount(TAccount& root, const std::string& name, int transactions);

// Fills `root` with five accounts sharing `transactions` transactions,
// spread evenly over `years` from 1 Jan 1995.
void FillAccounts(TAccount& root, int transactions, int years = 30);

// Global() holding FillAccounts' data over `years`, with categories and
// balances brought up to date as the program does after a read.
void LoadIntoGlobal(int transactions, int years);

// Ten patterns, as a person sets them up, that file statement lines of
// common merchants under "Food - groceries".
void AddPatterns(TAccount& root);

// A data file with that many transactions in the temporary folder, written
// once per size and reused.
std::string SampleFile(int transactions);

}  // namespace tf::bench
