// Recognition over the whole data file, as the transactions page runs it,
// with the number of transactions it gave another category, so that a
// script can say what the run did.
#pragma once

#include <string>

namespace tf {

class TAccount;

// What a run changed: transactions that got another category, and the
// accounts they are in.
struct TRecognitionCount {
  int Transactions = 0;
  int Accounts = 0;
};

// ApplyRecognition on the root, with what it changed.
TRecognitionCount CountedRecognition(TAccount& root);
// "12 transactions got a category, in 2 accounts.", or that none did.
std::string RecognitionSentence(const TRecognitionCount& count);

// ApplyRecognition on the root, unchanged; returns how many live
// transactions of live accounts hold another category afterwards.
int ApplyRecognitionCounted(TAccount& root);

}  // namespace tf
