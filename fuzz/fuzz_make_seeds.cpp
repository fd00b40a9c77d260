// Writes a few valid data files (compressed and not, and encrypted with the
// password "fuzz" when a third folder is named) as the fuzzers' seeds.
#include <fstream>
#include <string>

#include "model/Account.h"
#include "model/Budget.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "store/DataFile.h"
#include "store/Envelope.h"

// Takes exactly two or three folders (argc counts the program name as well); any other count
// returns 2 and writes nothing.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const std::string compressedDir = argv[1], contentDir = argv[2];
  const std::string envelopeDir = argc == 4 ? argv[3] : "";
  // Set before Create so that the key below is made at this cost; the envelope fuzzer sets the
  // same cost before it makes its own key.
  tf::SetKeyCostForNewFiles({1, 8});
  // One key serves every seed, so all the sealed files share its header.
  const auto key = tf::TEnvelopeKey::Create("fuzz", true);
  // Three roots holding zero, one and two accounts, written as seed0, seed1 and seed2.
  for (int accounts = 0; accounts < 3; ++accounts) {
    tf::TAccount root;
    root.ListFieldAt(tf::TAccount::lfPassword)->SetValue(tf::TVariant::String("pw"));
    for (int a = 0; a < accounts; ++a) {
      tf::TAccount* account = root.NewAccount();
      // A name with a non-ASCII UTF-8 character.
      account->FieldAt(tf::TAccount::fAccountName)->SetValue(tf::TVariant::String("Caf\xC3\xA9"));
      tf::TTransactions* row = account->TransactionsTable()->NewTransaction();
      row->FieldAt(tf::TTransactions::fAmount)->SetValue(tf::TVariant::Currency(tf::TCurrency{-5}));
      row->FieldAt(tf::TTransactions::fDate)->SetValue(tf::TVariant::String("05 Jan 2008"));
    }
    // Each root gets one budget and one pattern, so even seed0 has rows in those tables.
    root.BudgetTable()->NewBudget();
    root.PatternTable()->NewPattern();
    std::string content;
    root.SaveToStream(content);
    const std::string name = "/seed" + std::to_string(accounts);
    std::ofstream(contentDir + name, std::ios::binary) << content;
    std::ofstream(compressedDir + name, std::ios::binary) << tf::DeflateContent(content);
    // The sealed bytes are the deflated content, matching a reader that opens the envelope and
    // then loads from compressed data.
    if (!envelopeDir.empty())
      std::ofstream(envelopeDir + name, std::ios::binary) << key->Seal(tf::DeflateContent(content));
  }
  return 0;
}
