// Every JSON the command line writes parses, whatever bytes the stored texts
// hold: stray bytes and encoded lone surrogates come out as U+FFFD.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CliFixture.h"
#include "base/CategoryList.h"
#include "model/Account.h"
#include "model/Transactions.h"

namespace tf::testing {
namespace {

// A byte no UTF-8 starts with, and a lone surrogate (U+D800) as CESU-8 and
// WTF-8 write it.
const std::string kStray = "Caf\xE9";
const std::string kSurrogate = "Rent \xED\xA0\x80";
const std::string kReplacement = "\xEF\xBF\xBD";

struct JsonOutputTest : CliFixture {
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    TCategoryList categories;
    categories.Add(kStray + " - lunch");
    categories.Add(kSurrogate);
    root.ListFieldAt(TAccount::lfCategories)->SetValue(TVariant::String(categories.CommaText()));
    TAccount* cheque = NamedAccount(root, "{0A}", "Cheque " + kSurrogate);
    const std::string lunch = kStray + " - lunch";
    AddTransactionRows(*cheque, {{"05 Jan 2026", kStray.c_str(), lunch.c_str(), -1250, ttExpense},
                                 {"06 Jan 2026", "Rent", kSurrogate.c_str(), -90000, ttExpense}});
    SaveData(root);
  }
};

TEST_F(JsonOutputTest, InvalidStoredTextsComeOutAsReplacementCharacters) {
  const std::string commands[] = {
      "chart spending --month 'Jan 2026' --format json ",
      "chart income-expenses-pie --side Expenses --format json ",
      "report monthly --from 'Jan 2026' --to 'Jan 2026' --format json ",
      "dump ",
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const TRun run = Run(command + (command == "dump " ? Quoted(Data()) : DataArg()));
    ASSERT_EQ(run.Status, 0) << run.Err;
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(run.Out)) << run.Out;
    // The texts were there, replaced, not dropped.
    EXPECT_NE(run.Out.find("Caf" + kReplacement), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Rent " + kReplacement), std::string::npos) << run.Out;
  }
}

}  // namespace
}  // namespace tf::testing
