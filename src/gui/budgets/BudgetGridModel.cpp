/*
 * Presents a TBudgetMonth's rows as a table for the budget grid. It holds only a pointer, which
 * the owner sets with SetMonth and must keep alive. DisplayData supplies the text and formats
 * amounts with the global number format. Extra roles give the delegate each row's kind, income
 * flag and difference sign. Only the Budgeted cell of a real line is editable, and the owner calls
 * CellChanged or Repaint after changing values in the month.
 */
#include "gui/budgets/BudgetGridModel.h"

#include "app/Global.h"
#include "budgets/BudgetMonth.h"
#include "model/BalanceRange.h"

namespace tf {
namespace {

int Sign(const TMoneySum& value) {
  // The sign is taken from the raw value, so any non-zero amount, however small, counts as
  // positive or negative.
  return value.Raw() > 0 ? 1 : (value.Raw() < 0 ? -1 : 0);
}

}  // namespace

TBudgetGridModel::TBudgetGridModel(TGlobal& global, QObject* parent)
    : QAbstractTableModel(parent), Global_(global) {}

void TBudgetGridModel::SetMonth(const TBudgetMonth* month) {
  // A full reset, because the new month can have a different number of rows; a null month leaves
  // an empty grid.
  beginResetModel();
  Month_ = month;
  endResetModel();
}

TBudget* TBudgetGridModel::LineAt(int row) const {
  if (Month_ == nullptr || row < 0 || row >= rowCount()) return nullptr;
  const TBudgetMonthRow& line = Month_->Rows()[static_cast<std::size_t>(row)];
  // Section, Empty and Uncategorised rows give nullptr, so flags never makes them editable.
  return line.Kind == TBudgetRowKind::Line ? line.Line : nullptr;
}

bool TBudgetGridModel::IsSection(int row) const {
  return Month_ != nullptr && row >= 0 && row < rowCount() &&
         Month_->Rows()[static_cast<std::size_t>(row)].Kind == TBudgetRowKind::Section;
}

void TBudgetGridModel::CellChanged(int row, int column) {
  emit dataChanged(index(row, column), index(row, column));
}

void TBudgetGridModel::Repaint() {
  // Nothing is emitted on an empty grid, where index(0, 0) would be invalid.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int TBudgetGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no child rows.
  return parent.isValid() || Month_ == nullptr ? 0 : static_cast<int>(Month_->Rows().size());
}

int TBudgetGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TBudgetGridModel::DisplayData(int row, int column) const {
  // Callers check the row against rowCount first, and rowCount is 0 without a month, so Month_ is
  // not null here.
  const TBudgetMonthRow& line = Month_->Rows()[static_cast<std::size_t>(row)];
  if (line.Kind == TBudgetRowKind::Section)
    return column == colCategory ? QString::fromStdString(line.Section) : QString();
  if (line.Kind != TBudgetRowKind::Line && line.Kind != TBudgetRowKind::Uncategorised)
    return QString();
  switch (column) {
    case colType:
      return line.Income ? QStringLiteral("True") : QStringLiteral("False");
    case colCategory:
      return QString::fromStdString(line.Category);
    case colActual:
      return QString::fromStdString(SumText(line.Actual, Global_.NumberFormat()));
    case colBudgeted:
      // Budgeted is formatted with FormatAmount, while Actual and Difference use SumText; the
      // editor opens on this same Budgeted text.
      return QString::fromStdString(Global_.FormatAmount(line.Budgeted));
    case colDifference:
      return QString::fromStdString(SumText(line.Difference, Global_.NumberFormat()));
    default:
      return {};
  }
}

QVariant TBudgetGridModel::data(const QModelIndex& index, int role) const {
  // rowCount is 0 without a month, so this guard also covers a null Month_.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TBudgetMonthRow& line = Month_->Rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return DisplayData(index.row(), index.column());
    case Qt::ToolTipRole:
      // On the "n/a" line every cell except the type cell explains the missing category; the type
      // cell falls through to "Income" or "Expense".
      if (line.Kind == TBudgetRowKind::Uncategorised && index.column() != colType)
        return line.Income ? QStringLiteral("Income without a category")
                           : QStringLiteral("Spending without a category");
      if (line.Kind == TBudgetRowKind::Section || line.Kind == TBudgetRowKind::Empty ||
          index.column() != colType)
        return {};
      return line.Income ? QStringLiteral("Income") : QStringLiteral("Expense");
    case kKindRole:
      return static_cast<int>(line.Kind);
    case kIncomeRole:
      // Section rows carry no income flag, so it is taken from the caption: only a section named
      // exactly "Income" counts.
      return line.Kind == TBudgetRowKind::Section ? line.Section == "Income" : line.Income;
    case kSignRole:
      return Sign(line.Difference);
    default:
      return {};
  }
}

QVariant TBudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= kColumnCount) return {};
  // The bounds check above keeps the index inside TBudgetMonth's caption table.
  return QString::fromLatin1(TBudgetMonth::kColumnCaptions[section]);
}

Qt::ItemFlags TBudgetGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // Editable only when LineAt finds a real budget line in the row.
  if (index.column() == colBudgeted && LineAt(index.row()) != nullptr) flags |= Qt::ItemIsEditable;
  return flags;
}

}  // namespace tf
