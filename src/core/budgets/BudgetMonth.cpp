/*
 * Builds the grid of one budget month from the shared budget table and the accounts' transactions,
 * and carries out the user's edits on it. Refresh is the centre: it picks the month's live lines,
 * recounts each line's actual sum into the line, adds the "n/a" rows for uncategorised
 * transactions and rebuilds Rows_. Edit methods change a line's fields, then either reread that
 * one row or call Refresh when sections or rows move. Synchronising is split into PlanSynchronise,
 * which only looks, and Synchronise, which plans again and applies; SyncQuestion and SyncReport
 * word the two steps.
 */
#include "budgets/BudgetMonth.h"

#include <optional>
#include <stdexcept>

#include "base/CategoryList.h"
#include "base/Formats.h"
#include "model/Account.h"
#include "model/Budget.h"
#include "model/Transactions.h"

namespace tf {
namespace {

void SetMoney(TBudget& line, int field, TCurrency value) {
  line.FieldAt(field)->SetValue(TVariant::Currency(value));
}

// A line's "Actual" holds one amount: a sum past what one holds is left
// blank, never the range's end, and counted anew wherever it is read.
void SetActual(TBudget& line, const TMoneySum& sum) {
  const std::optional<TCurrency> fits = sum.AsCurrency();
  line.FieldAt(TBudget::fActual)->SetValue(fits ? TVariant::Currency(*fits) : TVariant::Null());
}

TBudgetMonthRow SectionRow(const char* caption) {
  TBudgetMonthRow row;
  row.Kind = TBudgetRowKind::Section;
  row.Section = caption;
  return row;
}

}  // namespace

// Three years ending with today's, each with its twelve first-of-month dates, later months of the
// current year included: 36 entries, oldest first.
std::vector<TBudgetSourceYear> CopySourceYears(TDateTime today) {
  int year = 0, month = 0, day = 0;
  DecodeDate(today, year, month, day);
  std::vector<TBudgetSourceYear> years;
  for (int y = year - 2; y <= year; ++y) {
    TBudgetSourceYear& source = years.emplace_back();
    source.Year = y;
    for (int m = 1; m <= 12; ++m) source.Months.push_back(EncodeDate(y, m, 1));
  }
  return years;
}

TBudgetMonth::TBudgetMonth(TAccount& root, int year, int month)
    : Root_(root), Year_(year), Month_(month) {
  // Only the month is checked; any year is accepted.
  if (month < 1 || month > 12) {
    throw std::invalid_argument("A budget month must be a month from 1 to 12, not " +
                                std::to_string(month) + ".");
  }
}

TCategoryList& TBudgetMonth::CategoryList() const {
  TCategoryList* list = Root_.Categories();
  // A root without a category list is treated as a usage error and raised as logic_error, never
  // returned as null.
  if (list == nullptr) throw std::logic_error("The data has no category list.");
  return *list;
}

TBudget& TBudgetMonth::BudgetTable() const {
  TBudget* table = Root_.BudgetTable();
  if (table == nullptr) throw std::logic_error("The data has no budget table.");
  return *table;
}

// The month's signed sum of the income and expense transactions whose
// category is exactly `category`, exact.
TMoneySum TBudgetMonth::MonthSum(const std::string& category) const {
  return Root_.SumCategoryExact(Year_, Month_, 0, category, false);
}

std::string TBudgetMonth::MonthText() const {
  return std::string(ShortMonthName(Month_)) + " " + std::to_string(Year_);
}

// The month's sums of the income and of the expense transactions without a
// category, over the live accounts as the lines' sums.
TBudgetUncategorised TBudgetMonth::UncategorisedSums() const {
  TMoneySum income, expenses;
  // Accounts without a transactions table add nothing.
  for (const TAccount* account : LiveAccounts(Root_)) {
    const TTransactions* table = account->TransactionsTable();
    if (table == nullptr) continue;
    income.Add(table->SumCategoryExact(Year_, Month_, 0, ttIncome, kSelectUncategorised, false));
    expenses.Add(table->SumCategoryExact(Year_, Month_, 0, ttExpense, kSelectUncategorised, false));
  }
  return {income, expenses};
}

void TBudgetMonth::Refresh() {
  TBudget& table = BudgetTable();
  // The table is sorted first, so both vectors, filled in table order, come out in the table's
  // sort order.
  table.SortBudgets();
  std::vector<TBudget*> income, expenses;
  bool emptyCategoryLine = false;
  for (int i = 0; i < table.RowCount(); ++i) {
    TBudget* line = table.BudgetAt(i);
    // Null rows, deleted lines and lines of other months are left out.
    if (line == nullptr || line->Deleted || line->FieldAt(TBudget::fYear)->AsInteger() != Year_ ||
        line->FieldAt(TBudget::fMonth)->AsInteger() != Month_) {
      continue;
    }
    (line->FieldAt(TBudget::fIncome)->AsBool() ? income : expenses).push_back(line);
    if (line->FieldAt(TBudget::fCategoryName)->AsString().empty()) emptyCategoryLine = true;
  }
  // A line of the empty category already holds these transactions.
  Uncategorised_ = emptyCategoryLine ? TBudgetUncategorised{} : UncategorisedSums();
  // Rows_ is rebuilt from scratch, so a row index held from before Refresh may now name a
  // different row.
  Rows_.clear();
  AppendSection("Income", income, true, Uncategorised_.Income);
  AppendSection("Expenses", expenses, false, Uncategorised_.Expenses);
  std::size_t listed = 0;
  // Counts the line and "n/a" rows, one per non-section row. Example: a single income line gives
  // the Income section row and the line, 2 rows with 1 listed, so one blank row pads the grid to
  // 3. An empty month gets 2 blank rows.
  for (const TBudgetMonthRow& row : Rows_) listed += row.Kind != TBudgetRowKind::Section;
  // The grid always has room for both section rows.
  while (Rows_.size() < listed + 2) Rows_.emplace_back();
}

// The section row, its lines and its "n/a" line when that is not 0.
void TBudgetMonth::AppendSection(const char* caption, const std::vector<TBudget*>& lines,
                                 bool income, const TMoneySum& uncategorised) {
  const bool hasUncategorised = !(uncategorised == TMoneySum{});
  // A section with no lines and a zero "n/a" sum is left out entirely, section row included.
  if (lines.empty() && !hasUncategorised) return;
  Rows_.push_back(SectionRow(caption));
  for (TBudget* line : lines) AppendLine(*line);
  if (!hasUncategorised) return;
  TBudgetMonthRow row;
  row.Kind = TBudgetRowKind::Uncategorised;
  row.Income = income;
  row.Category = TBudgetUncategorised::kCaption;
  row.Actual = uncategorised;
  // Nothing is budgeted for the "n/a" row, so Budgeted keeps its default and the difference is
  // taken against zero.
  row.Difference = BudgetDifference(income, uncategorised, TCurrency{});
  Rows_.push_back(std::move(row));
}

void TBudgetMonth::AppendLine(TBudget& line) {
  // The stored Actual is recounted from the transactions before the row reads it, so every Refresh
  // writes fresh sums into the month's lines.
  SetActual(line, MonthSum(line.FieldAt(TBudget::fCategoryName)->AsString()));
  TBudgetMonthRow row;
  row.Kind = TBudgetRowKind::Line;
  row.Line = &line;
  ReadLine(row);
  Rows_.push_back(std::move(row));
}

void TBudgetMonth::ReadLine(TBudgetMonthRow& row) {
  // The row holds copies that go stale whenever a field of the line changes; the editors below
  // call this after each change.
  const TBudget& line = *row.Line;
  row.Income = line.FieldAt(TBudget::fIncome)->AsBool();
  row.Category = line.FieldAt(TBudget::fCategoryName)->AsString();
  row.Actual = line.ActualExact();
  row.Budgeted = line.FieldAt(TBudget::fMax)->AsCurrency();
  row.Difference = line.RemainingExact();
}

std::vector<TBudget*> TBudgetMonth::Lines() const {
  std::vector<TBudget*> lines;
  for (const TBudgetMonthRow& row : Rows_) {
    if (row.Kind == TBudgetRowKind::Line) lines.push_back(row.Line);
  }
  return lines;
}

TBudget* TBudgetMonth::LineAt(std::size_t row) const {
  // Section, "n/a" and padding rows, and indexes past the end, give null, which the editors
  // ignore.
  return row < Rows_.size() && Rows_[row].Kind == TBudgetRowKind::Line ? Rows_[row].Line : nullptr;
}

void TBudgetMonth::SetBudgeted(std::size_t row, const std::string& text) {
  TBudget* line = LineAt(row);
  if (line == nullptr) return;
  // The text is read by ParseAmountCurrency with a zero amount as its second argument, then stored
  // through the amount overload.
  SetBudgeted(row, ParseAmountCurrency(text, TCurrency{}));
}

void TBudgetMonth::SetBudgeted(std::size_t row, TCurrency amount) {
  TBudget* line = LineAt(row);
  if (line == nullptr) return;
  SetMoney(*line, TBudget::fMax, amount);
  ReadLine(Rows_[row]);
}

bool TBudgetMonth::CopyActualFromLastMonth(std::size_t row) {
  TBudget* line = LineAt(row);
  if (line == nullptr) return false;
  // January looks back to December of the year before; every other month looks back to the month
  // before in the same year.
  const int year = Month_ == 1 ? Year_ - 1 : Year_;
  const int month = Month_ == 1 ? 12 : Month_ - 1;
  const std::string category = line->FieldAt(TBudget::fCategoryName)->AsString();
  TBudget* last = BudgetTable().FindBudget(year, month, category);
  // When the month before has no line for this category, nothing is copied.
  if (last == nullptr) return false;
  // The stored "Actual" is only as new as the last time that month was
  // shown; transactions changed since then count too.
  const TMoneySum value = Root_.SumCategoryExact(year, month, 0, category, false);
  SetActual(*last, value);
  // "Max" holds one amount: a sum past that is not copied.
  const std::optional<TCurrency> max = (value < TMoneySum{} ? -value : value).AsCurrency();
  // When that size does not fit, this line stays as it was, but last month's Actual has already
  // been rewritten.
  if (!max) return false;
  SetMoney(*line, TBudget::fMax, *max);
  ReadLine(Rows_[row]);
  return true;
}

void TBudgetMonth::ChangeType(std::size_t row) {
  TBudget* line = LineAt(row);
  if (line == nullptr) return;
  line->FieldAt(TBudget::fIncome)
      ->SetValue(TVariant::Bool(!line->FieldAt(TBudget::fIncome)->AsBool()));
  // The type decides the section, so the whole grid is rebuilt and the line may move to another
  // row.
  Refresh();
}

int TBudgetMonth::CreateBudget(TDateTime sourceMonth) {
  // The old lines stay live while the new ones are made: the source may be
  // this very month, and the first live line of a category is the old one.
  const std::vector<TBudget*> old = Lines();
  // The method returns CreateMonth's count; the old lines are marked deleted only after it runs.
  const int added = BudgetTable().CreateMonth(EncodeDate(Year_, Month_, 1), sourceMonth);
  for (TBudget* line : old) line->Deleted = true;
  Refresh();
  return added;
}

TBudgetSyncPlan TBudgetMonth::PlanSynchronise() const {
  TBudgetSyncPlan plan;
  TBudget& table = BudgetTable();
  // A category gets an addition only when it has no line this month and a nonzero sum.
  for (const std::string& category : CategoryList().Entries()) {
    if (table.FindBudget(Year_, Month_, category) == nullptr &&
        !(MonthSum(category) == TMoneySum{}))
      plan.Additions.push_back(category);
  }
  // Only the lines listed now: the ones added are not listed yet.
  for (TBudget* line : Lines()) {
    // A line is planned for removal only when both its exact actual sum and its Max are zero.
    if (line->ActualExact() == TMoneySum{} &&
        line->FieldAt(TBudget::fMax)->AsCurrency() == TCurrency{})
      plan.Removals.push_back(line);
  }
  return plan;
}

TBudgetSyncResult TBudgetMonth::Synchronise() {
  // The plan is made again here rather than taken from the caller, so the changes match the data
  // as it is now.
  const TBudgetSyncPlan plan = PlanSynchronise();
  TBudget& table = BudgetTable();
  for (const std::string& category : plan.Additions) {
    TBudget* line = table.NewBudget();
    line->FieldAt(TBudget::fCategoryName)->SetValue(TVariant::String(category));
    line->AssignNewId();
    line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(Year_));
    line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(Month_));
    // Money that came in is planned as income, or the totals would count it
    // as spending.
    const TMoneySum sum = MonthSum(category);
    // Only a sum above zero makes the line income; a negative sum makes it an expense. Max is not
    // set here.
    line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(TMoneySum{} < sum));
    SetActual(*line, sum);
  }
  for (TBudget* line : plan.Removals) line->Deleted = true;
  Refresh();
  // The counts come from the plan; each planned addition makes one new line.
  return {static_cast<int>(plan.Additions.size()), static_cast<int>(plan.Removals.size())};
}

std::string TBudgetMonth::SyncQuestion(const TBudgetSyncPlan& plan) const {
  const std::size_t removed = plan.Removals.size();
  // No removals means no question, even when there are additions.
  if (removed == 0) return {};
  const auto lines = [](std::size_t count) {
    return std::to_string(count) + (count == 1 ? " budget line" : " budget lines");
  };
  std::string text = "Remove " + lines(removed) + " with no amount and no spending from " +
                     MonthText() + "?\r\n\r\n";
  // A few names say which; the count says how many.
  constexpr std::size_t kNamed = 5;
  for (std::size_t i = 0; i < removed && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += plan.Removals[i]->FieldAt(TBudget::fCategoryName)->AsString();
  }
  // Example: seven removals name the first five and end with " and 2 more".
  if (removed > kNamed) text += " and " + std::to_string(removed - kNamed) + " more";
  text += ".";
  if (!plan.Additions.empty()) {
    text += "\r\n\r\nLines for " + std::to_string(plan.Additions.size()) +
            (plan.Additions.size() == 1 ? " category" : " categories") +
            " used this month are added as well.";
  }
  return text + "\r\n\r\nNo leaves the budget as it is.";
}

std::string TBudgetMonth::SyncReport(const TBudgetSyncResult& result) {
  // Empty when the result added and removed nothing.
  if (result.Added <= 0 && result.Removed <= 0) return {};
  std::string text = "Report\r\n\r\nThe following actions has occured\r\n\r\n";
  if (result.Added > 0) text += std::to_string(result.Added) + " Item(s) was added\r\n";
  if (result.Removed > 0) text += std::to_string(result.Removed) + " Item(s) was removed\r\n";
  return text;
}

std::string TBudgetMonth::InStepReport() const {
  return "Nothing to add or remove: every category used in " + MonthText() +
         " has a budget line, and no line is empty.";
}

std::string TBudgetMonth::ListedCategories() const {
  std::string text;
  for (const TBudgetMonthRow& row : Rows_) {
    // Each category is followed by CRLF, the last one included; section, "n/a" and padding rows
    // add nothing.
    if (row.Kind == TBudgetRowKind::Line) text += row.Category + "\r\n";
  }
  return text;
}

TBudget* TBudgetMonth::AddLine(const std::string& main, const std::string& sub, bool income) {
  TBudget* line = BudgetTable().NewBudget();
  line->AssignNewId();
  // Main and sub are trimmed and joined as "Main - sub".
  line->FieldAt(TBudget::fCategoryName)->SetValue(TVariant::String(JoinCategory(main, sub)));
  line->FieldAt(TBudget::fYear)->SetValue(TVariant::Integer(Year_));
  line->FieldAt(TBudget::fMonth)->SetValue(TVariant::Integer(Month_));
  line->FieldAt(TBudget::fIncome)->SetValue(TVariant::Bool(income));
  // Refresh lists the new line, since it carries this month's year and month; the root's category
  // list is rebuilt afterwards.
  Refresh();
  Root_.RebuildCategoryList();
  return line;
}

}  // namespace tf
