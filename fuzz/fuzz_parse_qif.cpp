// Reads arbitrary bytes as a QIF file, then again in every date order and
// with every account selected: each input must end in rows or in one
// statement error, never in a crash, a hang or a huge allocation. The book is
// then imported whole into new accounts: each must hold the file's opening
// balance and rows, and a second import must bring nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "import/StatementFileError.h"
#include "model/Account.h"

namespace {

tf::TQifBookImport ImportWhole(tf::TAccount& root, const tf::TQIFParser& parser) {
  const tf::TQifBookImport done =
      tf::ImportQifBook(root, parser, tf::ProposeQifChoices(root, parser, "fuzz"), {}, false);
  tf::FinishQifImport(root, done, nullptr);
  return done;
}

// Every account holds what the file gives it, to the ten-thousandth.
void CheckBalances(const tf::TQIFParser& parser, const tf::TQifBookImport& done) {
  for (const tf::TQifSectionImport& section : done.Sections) {
    const tf::TQifAccount& account = parser.Accounts()[section.Section];
    tf::TCurrency total = account.OpeningBalance;
    for (const tf::TCSVLineData& row : account.Rows) total = total + row.Amount;
    if (section.Account->FieldAt(tf::TAccount::fBalance)->AsCurrency() != total) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tf::TQIFParser parser;
  try {
    parser.LoadStatementBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tf::TStatementFileError&) {
    return 0;
  }
  for (tf::TQifDateOrder order : tf::kQifDateOrders) parser.SetDateOrder(order);
  for (std::size_t i = 0; i <= parser.Accounts().size(); ++i) parser.SelectAccount(i);
  tf::TAccount root;
  CheckBalances(parser, ImportWhole(root, parser));
  if (ImportWhole(root, parser).Imported() != 0) __builtin_trap();
  return 0;
}
