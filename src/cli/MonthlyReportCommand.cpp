/*
 * Runs the monthly category report from the command line. The typed option texts are checked into
 * a report request, the data file is read, the accounts are chosen, and the report is built and
 * printed on stdout as a table, CSV or JSON. Only the text table reads number separators, from a
 * preference store that depends on whether the platform build is compiled in. JSON writes whole
 * amounts as integers and other amounts as doubles.
 */
#include "MonthlyReportCommand.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "base/MemoryPreferenceStore.h"
#include "base/NumberFormat.h"
#include "model/Account.h"
#include "reports/MonthlyCategoryReport.h"
#include "reports/MonthlyReportText.h"
#include "workspace/AccountLookup.h"
#include "workspace/TransactionListing.h"

#ifdef TALLYFOLD_CLI_PLATFORM
#include "platform/QtPreferenceStore.h"
#endif

namespace tf::cli {

const std::string kMonthlyReportUsage =
    std::string("usage: tallyfold-cli report monthly ") + kDataOptionsUsage +
    " [--from \"MMM YYYY\"] [--to \"MMM YYYY\"] [--depth main|full] [--accounts NAME,NAME]"
    " [--format text|csv|json]\n";

namespace {

// The order matches the word list in ReadOptions, so a word's index converts straight to a TForm.
enum class TForm { Text, Csv, Json };

struct TMonthlyOptions {
  TMonthlyReportRequest Request;
  std::vector<std::string> Accounts;  // names or IDs; none: every live account
  TForm Form = TForm::Text;
};

// The options as typed.
struct TMonthlyLine {
  std::optional<std::string> From, To, Depth, Accounts, Format;
};

// Only the year and month of the day MonthValue gives are kept; the decoded day is dropped.
std::optional<TReportMonth> MonthOption(const std::string& name,
                                        const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int year = 0, month = 0, day = 0;
  DecodeDate(MonthValue(name, *text), year, month, day);
  return TReportMonth{year, month};
}

// One of `words` (the option's value); ECliValue listing them otherwise.
int ChoiceOption(const std::string& name, const std::optional<std::string>& text,
                 const std::vector<std::string>& words) {
  // -1 means the option was not given, and callers then keep their default.
  if (!text) return -1;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (*text == words[i]) return static_cast<int>(i);
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "" : ", ") + word;
  // For example, --format xml gives: "--format" must be one of text, csv, json, not "xml".
  throw ECliValue("\"" + name + "\" must be one of " + list + ", not \"" + *text + "\"");
}

TMonthlyOptions ReadOptions(const TMonthlyLine& line) {
  TMonthlyOptions result;
  result.Request.From = MonthOption("--from", line.From);
  result.Request.To = MonthOption("--to", line.To);
  // Compared through Number(), and only when both ends are given; a missing end is left open in
  // the request.
  if (result.Request.From && result.Request.To &&
      result.Request.To->Number() < result.Request.From->Number())
    throw ECliValue("\"--to\" lies before \"--from\"");
  // Index 1 is "main"; "full" and an absent option both keep the request's default depth.
  if (ChoiceOption("--depth", line.Depth, {"full", "main"}) == 1)
    result.Request.Depth = TCategoryDepth::Main;
  const int form = ChoiceOption("--format", line.Format, {"text", "csv", "json"});
  // Only indices above 0 change Form, since 0 is text, which is already the default.
  if (form > 0) result.Form = static_cast<TForm>(form);
  if (line.Accounts) result.Accounts = NameListValue("--accounts", *line.Accounts);
  return result;
}

std::vector<const TAccount*> ChosenAccounts(const TAccount& root,
                                            const std::vector<std::string>& names) {
  std::vector<const TAccount*> accounts;
  // With no names, every live account counts.
  if (names.empty()) {
    for (const TAccount* account : LiveAccounts(root)) accounts.push_back(account);
    return accounts;
  }
  for (const std::string& name : names) {
    const TAccount* account = &FindAccountByNameOrId(root, name);
    // Each account is kept once, in first-mentioned order, so naming one account by both its name
    // and its ID counts it once.
    if (std::find(accounts.begin(), accounts.end(), account) == accounts.end())
      accounts.push_back(account);
  }
  return accounts;
}

// The thousand and decimal separators the user chose in the program's
// settings; the program's defaults where it has no store of its own.
std::unique_ptr<TPreferenceStore> UserPreferences() {
#ifdef TALLYFOLD_CLI_PLATFORM
  return std::make_unique<TQtPreferenceStore>();
#else
  return std::make_unique<TMemoryPreferenceStore>();
#endif
}

// Whole amounts as integers, so 25000 does not print as 25000.0; a total
// past the range of one amount is still its own figure, never the range's end.
nlohmann::ordered_json JsonAmount(const TMoneySum& sum) {
  // The sum is held as a scaled 128-bit integer; dividing by kScale gives whole units when the
  // remainder is zero.
  const __int128 raw = sum.Raw();
  // An integer is written only if the sum divides evenly and the result fits the money range. If
  // kScale were 100, a raw 2500000 would give 25000.
  if (raw % TCurrency::kScale == 0 && FitsMoneyRange(raw / TCurrency::kScale))
    return static_cast<std::int64_t>(raw / TCurrency::kScale);
  // A fraction within one amount's range goes through TCurrency's double. Otherwise the sum's own
  // conversion is used.
  if (const std::optional<TCurrency> amount = sum.AsCurrency()) return amount->ToDouble();
  return sum.ToDouble();
}

nlohmann::ordered_json JsonAmounts(const TMonthlyRow& row) {
  nlohmann::ordered_json amounts = nlohmann::ordered_json::array();
  for (const TMoneySum& amount : row.Amounts) amounts.push_back(JsonAmount(amount));
  // Every row and total has the same shape: the array of per-month amounts and the total.
  return {{"amounts", amounts}, {"total", JsonAmount(row.Total)}};
}

std::string MonthlyReportJson(const TMonthlyReport& report) {
  nlohmann::ordered_json json;
  json["months"] = nlohmann::ordered_json::array();
  for (const TReportMonth& month : report.Months) json["months"].push_back(month.Name());
  json["rows"] = nlohmann::ordered_json::array();
  // Income, then expenses: each adds its rows and then its total under its name, and net is added
  // after both.
  const std::pair<const char*, const TMonthlySection*> sections[] = {
      {"income", &report.Income}, {"expenses", &report.Expenses}};
  for (const auto& [name, section] : sections) {
    for (const TMonthlyRow& row : section->Rows) {
      nlohmann::ordered_json line = {{"section", name}, {"category", row.Category}};
      line.update(JsonAmounts(row));
      json["rows"].push_back(line);
    }
    json["totals"][name] = JsonAmounts(section->Total);
  }
  json["totals"]["net"] = JsonAmounts(report.Net);
  // Category texts from older files may be Windows-1252 rather than UTF-8.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// CSV and JSON take no number format, so only the text table creates the preference store.
std::string Document(const TMonthlyReport& report, TForm form) {
  switch (form) {
    case TForm::Csv:
      return MonthlyReportCsv(report);
    case TForm::Json:
      return MonthlyReportJson(report);
    case TForm::Text:
      break;
  }
  const std::unique_ptr<TPreferenceStore> preferences = UserPreferences();
  TNumberFormat format(*preferences);
  return MonthlyReportTable(report, format);
}

void MonthlyReport(const TMonthlyLine& line, const TDataOptions& data) {
  TMonthlyOptions options = ReadOptions(line);
  // Options are checked before the data file is read, so a mistaken option fails without opening
  // it.
  const TAccount& root = ReadDataFile(data);
  // The chosen accounts point into root, and the request carries them into BuildMonthlyReport.
  options.Request.Accounts = ChosenAccounts(root, options.Accounts);
  std::cout << Document(BuildMonthlyReport(options.Request), options.Form);
}

}  // namespace

void AddMonthlyReportCommand(TCommandLine& line, CLI::App& report) {
  // As with the other commands, the typed texts live in a shared object that outlives parsing and
  // is read by the callback.
  const auto typed = std::make_shared<TMonthlyLine>();
  CLI::App& monthly = line.AddCommand(report, "monthly", {kMonthlyReportUsage},
                                      [typed, &line] { MonthlyReport(*typed, line.Data()); });
  monthly.add_option("--from", typed->From);
  monthly.add_option("--to", typed->To);
  monthly.add_option("--depth", typed->Depth);
  monthly.add_option("--accounts", typed->Accounts);
  monthly.add_option("--format", typed->Format);
}

}  // namespace tf::cli
