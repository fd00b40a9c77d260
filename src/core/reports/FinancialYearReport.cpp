/*
 * Builds the financial-year report from a template. FinancialYearReport cuts four row blocks out
 * of the template, fills in the period dates, collects the period's transactions sorted by
 * category, day and sort order, and feeds them one by one to TReportBuilder. The builder tracks
 * the current main and sub category and writes a heading block whenever either changes. It holds a
 * sub-category's transaction rows back until that sub-category closes, then writes total rows for
 * sub and main. Finish has to be called once after the last Add to close the last group.
 */
#include "reports/FinancialYearReport.h"

#include <algorithm>
#include <optional>

#include "base/AmountFormat.h"
#include "base/CategoryList.h"
#include "base/Formats.h"
#include "base/ReportTemplate.h"
#include "model/Account.h"
#include "model/MoneySum.h"
#include "model/Transactions.h"
#include "reports/ReportText.h"
#include "reports/RowColors.h"

namespace tf {
namespace {

constexpr int kReportTemplate = 0;
constexpr const char* kUncategorised = "n/a";

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only ASCII capitals and then compares bytes as unsigned values, so bytes above 127 sort
// after all ASCII. When one text is a prefix of the other, the shorter comes first; for example
// "car" sorts before "Car:fuel".
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Sign(double value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TCurrency AmountOf(const TTransactions& t) {
  return t.FieldAt(TTransactions::fAmount)->AsCurrency();
}

// The four row blocks of the template, cut out of its working text.
struct TReportBlocks {
  std::string Main, Sub, Row, Total;
};

// The running state of one report: the current group, its sums and the
// transaction rows of the current sub-category not yet written.
class TReportBuilder {
 public:
  // Blocks_ is a reference, so the blocks must outlive the builder, as they do in
  // FinancialYearReport where both are locals.
  explicit TReportBuilder(const TReportBlocks& blocks) : Blocks_(blocks) {}

  void Add(const TTransactions& t);
  std::string Finish();

 private:
  void StartMain(const std::string& main, const std::string& sub);
  void StartSub(const std::string& sub);
  void CloseSub();
  void CloseMain();
  std::string TotalRow(const std::string& name, const TMoneySum& plus, const TMoneySum& minus,
                       const char* styleId) const;
  // Uncategorised rows form one group under one heading, with one total.
  bool Uncategorised() const { return Main_->empty() && Sub_->empty(); }
  std::string MainName() const { return Main_->empty() ? kUncategorised : *Main_; }

  const TReportBlocks& Blocks_;
  // An empty optional means no group is open yet, which differs from an empty category name.
  std::optional<std::string> Main_, Sub_;  // none before the first transaction
  // Exact: a category's sum may lie past what one amount can hold.
  TMoneySum SubPlus_, SubMinus_, MainPlus_, MainMinus_;
  // Pending_ holds the rows of the open sub-category; Output_ holds all finished text.
  std::string Pending_, Output_;
  TRowColors Colors_;
};

void TReportBuilder::Add(const TTransactions& t) {
  const std::string category = t.FieldAt(TTransactions::fCategory)->AsString();
  const std::string main = MainCategoryOf(category), sub = SubCategoryOf(category);
  // Names are compared exactly: a change of letter case opens a new group.
  if (!Main_ || main != *Main_) {
    StartMain(main, sub);
  } else if (sub != *Sub_) {
    CloseSub();
    StartSub(sub);
  }
  const TCurrency amount = AmountOf(t);
  // A positive amount goes to the plus column and a zero or negative one to minus, so each row
  // fills one column and shows zero in the other.
  const TCurrency plus = amount > TCurrency{} ? amount : TCurrency{};
  const TCurrency minus = amount > TCurrency{} ? TCurrency{} : amount;
  SubPlus_.Add(plus), SubMinus_.Add(minus);
  MainPlus_.Add(plus), MainMinus_.Add(minus);
  const std::string date = FormatDayMonthYear(t.DateValue());
  const std::string plusText = FormatSystemAmount(plus), minusText = FormatSystemAmount(minus);
  // The row balance is the running sum of the current sub-category only.
  const std::string balance = FormatSystemTotal((SubPlus_ + SubMinus_).Raw());
  // Colors_ restarts at each sub-category, because StartMain and StartSub both reset it.
  const std::string color = Colors_.Next();
  const std::string description = ReportText(t.FieldAt(TTransactions::fDescription)->AsString());
  // Rows go to Pending_, so they land after the sub-category heading already in Output_ and before
  // the total that CloseSub writes.
  AppendFilledTokens(Pending_, Blocks_.Row,
                     {{"DATE", date},
                      {"PLUS", plusText},
                      {"MINUS", minusText},
                      {"BALANCE", balance},
                      {"ROWCOLOR", color},
                      {"DESC", description}});
}

void TReportBuilder::StartMain(const std::string& main, const std::string& sub) {
  // Closing the previous main writes its last sub-category's rows and total and then the main
  // total, all ahead of the new heading.
  if (Main_) CloseMain();
  Main_ = main;
  Sub_ = sub;
  SubPlus_ = SubMinus_ = MainPlus_ = MainMinus_ = TMoneySum{};
  Colors_.Reset();
  Output_ += FillToken("CATEGORY", ReportText(MainName()), Blocks_.Main);
  // The uncategorised group gets the main heading "n/a" but no sub heading, and later no sub
  // total, only the main total.
  if (!Uncategorised()) Output_ += FillToken("SUBCATEGORY", ReportText(sub), Blocks_.Sub);
}

void TReportBuilder::StartSub(const std::string& sub) {
  Sub_ = sub;
  SubPlus_ = SubMinus_ = TMoneySum{};
  Colors_.Reset();
  if (!Uncategorised()) Output_ += FillToken("SUBCATEGORY", ReportText(sub), Blocks_.Sub);
}

void TReportBuilder::CloseSub() {
  Output_ += Pending_;
  Pending_.clear();
  // Sub-category totals use style "2" and main totals style "1".
  if (!Uncategorised()) Output_ += TotalRow(*Sub_, SubPlus_, SubMinus_, "2");
}

void TReportBuilder::CloseMain() {
  CloseSub();
  Output_ += TotalRow(MainName(), MainPlus_, MainMinus_, "1");
}

std::string TReportBuilder::TotalRow(const std::string& name, const TMoneySum& plus,
                                     const TMoneySum& minus, const char* styleId) const {
  // Fills the Total block's tokens one at a time, each FillToken working on the text the previous
  // one returned.
  std::string row = FillToken("PLUSBALANCE", FormatSystemTotal(plus.Raw()), Blocks_.Total);
  row = FillToken("MINUSBALANCE", FormatSystemTotal(minus.Raw()), row);
  row = FillToken("BALANCE", FormatSystemTotal((plus + minus).Raw()), row);
  row = FillToken("STYLEID", styleId, row);
  return FillToken("TOTALDESC", ReportText(name), row);
}

std::string TReportBuilder::Finish() {
  // With no transactions Main_ stays empty, so the result has no heading and no total row.
  if (Main_) CloseMain();
  return Output_;
}

}  // namespace

int CompareReportTransactions(const TBone* a, const TBone* b) {
  const auto* x = BoneAs<TTransactions>(a);
  const auto* y = BoneAs<TTransactions>(b);
  // Bones that are not transactions compare as equal.
  if (x == nullptr || y == nullptr) return 0;
  const int byCategory = CompareNoCase(x->FieldAt(TTransactions::fCategory)->AsString(),
                                       y->FieldAt(TTransactions::fCategory)->AsString());
  if (byCategory != 0) return byCategory;
  // After the category, dates are compared by the value DateOf gives, and then by the sort-order
  // field.
  const int byDay = Sign(DateOf(x->DateValue()) - DateOf(y->DateValue()));
  if (byDay != 0) return byDay;
  const int p = x->FieldAt(TTransactions::fSortOrder)->AsInteger();
  const int q = y->FieldAt(TTransactions::fSortOrder)->AsInteger();
  return p < q ? -1 : (p > q ? 1 : 0);
}

std::vector<const TTransactions*> CollectReportTransactions(const TAccount& accounts,
                                                            TDateTime from, TDateTime to) {
  // Each row's keys are read once: comparing through the fields would copy
  // two category texts per comparison, millions of times for a large file.
  struct TKeyed {
    std::string Category;
    double Day;
    int Order;
    const TTransactions* Row;
  };
  std::vector<TKeyed> keyed;
  for (int a = 0; a < accounts.RowCount(); ++a) {
    const TAccount* account = accounts.AccountAt(a);
    const TTransactions* table = account ? account->TransactionsTable() : nullptr;
    // Skips deleted accounts, deleted transactions and transactions dated outside from..to.
    if (account == nullptr || account->Deleted || table == nullptr) continue;
    for (int i = 0; i < table->RowCount(); ++i) {
      const TTransactions* t = table->TransactionAt(i);
      if (t == nullptr || t->Deleted || !DateInRange(t->DateValue(), from, to)) continue;
      keyed.push_back({t->FieldAt(TTransactions::fCategory)->AsString(), DateOf(t->DateValue()),
                       t->FieldAt(TTransactions::fSortOrder)->AsInteger(), t});
    }
  }
  // The keys match CompareReportTransactions. stable_sort keeps the collection order (account,
  // then row) for rows equal in all three keys.
  std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& x, const TKeyed& y) {
    if (const int byCategory = CompareNoCase(x.Category, y.Category)) return byCategory < 0;
    if (x.Day != y.Day) return x.Day < y.Day;
    return x.Order < y.Order;
  });
  std::vector<const TTransactions*> result;
  result.reserve(keyed.size());
  for (const TKeyed& item : keyed) result.push_back(item.Row);
  return result;
}

std::string FinancialYearReport(const TAccount& accounts, TDateTime from, TDateTime to) {
  std::string text = LoadTemplate(kReportTemplate);
  TReportBlocks blocks;
  // The row blocks are cut out before the period tokens are filled, and the rows built from them
  // are placed back by PlaceRows.
  blocks.Main = CutRowBlock(text, 1);
  blocks.Sub = CutRowBlock(text, 2);
  blocks.Row = CutRowBlock(text, 3);
  blocks.Total = CutRowBlock(text, 4);
  text = FillToken("PERIODSTART", FormatDayMonthYear(from), text);
  text = FillToken("PERIODEND", FormatDayMonthYear(to), text);
  TReportBuilder builder(blocks);
  for (const TTransactions* t : CollectReportTransactions(accounts, from, to)) builder.Add(*t);
  return PlaceRows(text, builder.Finish());
}

std::string FinancialYearReportFileName(TDateTime from, TDateTime to) {
  return "Financial Year Report " + FormatDisplayDate(from) + " to " + FormatDisplayDate(to) +
         ".htm";
}

}  // namespace tf
