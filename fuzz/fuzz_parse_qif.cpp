// Reads arbitrary bytes as a QIF file, then again in every date order and
// with every account selected: each input must end in rows or in one
// statement error, never in a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/QIFParser.h"
#include "import/StatementFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tf::TQIFParser parser;
  try {
    parser.LoadStatementBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tf::TStatementFileError&) {
    return 0;
  }
  for (tf::TQifDateOrder order : tf::kQifDateOrders) parser.SetDateOrder(order);
  for (std::size_t i = 0; i <= parser.Accounts().size(); ++i) parser.SelectAccount(i);
  return 0;
}
