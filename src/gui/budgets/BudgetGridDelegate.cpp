/*
 * Paints and edits the cells of the two budget grids. One delegate type serves both, and Grid_
 * picks PaintLines for the line grid or PaintTotals for the totals grid. Painting reads everything
 * through model roles (row kind, income flag, sign of the difference), so it relies on
 * TBudgetGridModel or TBudgetTotalsModel being underneath. Editing opens a TAmountEdit and does
 * not write to the model. Instead it emits budgetedEdited on each keystroke and budgetedCommitted
 * when Qt commits, leaving the owner to store the amount.
 */
#include "gui/budgets/BudgetGridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <exception>

#include "app/Global.h"
#include "base/GridColors.h"
#include "budgets/BudgetMonth.h"
#include "gui/app/CellText.h"
#include "gui/app/GridDelegate.h"
#include "gui/budgets/BudgetGridModel.h"
#include "gui/budgets/BudgetTotalsModel.h"
#include "gui/workspace/AmountEdit.h"
#include "gui/workspace/TransactionIcons.h"

namespace tf {
namespace {

constexpr unsigned kIncomeSectionColour = 0xCAE1FB;
constexpr unsigned kExpensesSectionColour = 0xFDECF0;
constexpr int kCaptionInset = 6;

TBudgetRowKind KindOf(const QModelIndex& index) {
  // The row kind arrives as an int in kKindRole and is cast back to the enum; an index without
  // that role reads as 0.
  return static_cast<TBudgetRowKind>(index.data(TBudgetGridModel::kKindRole).toInt());
}

// The grid counts as focused while its editor has the focus.
bool HasFocus(const QStyleOptionViewItem& option) {
  const QWidget* grid = option.widget;
  if (grid == nullptr) return false;
  const QWidget* focus = QApplication::focusWidget();
  // Checking ancestors keeps the active selection colour while the TAmountEdit, a child of the
  // grid, holds the focus.
  return grid->hasFocus() || (focus != nullptr && grid->isAncestorOf(focus));
}

QFont Font(bool bold) {
  QFont font = GridFont();
  font.setBold(bold);
  return font;
}

QColor SignColour(int sign) {
  if (sign > 0) return ToQColor(PositiveColor());
  if (sign < 0) return ToQColor(NegativeColor());
  // A zero sign draws in black.
  return Qt::black;
}

void DrawText(QPainter& painter, const QString& text, const QRect& rect, THorizontalAlign align) {
  DrawCellText(painter, text, rect, align, TVerticalAlign::Centre, false);
}

}  // namespace

TBudgetGridDelegate::TBudgetGridDelegate(TGlobal& global, TGrid grid, QObject* parent)
    : QStyledItemDelegate(parent), Global_(global), Grid_(grid) {}

QColor TBudgetGridDelegate::Background(int row, const QModelIndex& index, bool selected) const {
  if (Grid_ == TGrid::Totals) {
    // In the totals grid, header row 0 and caption column 0 take the palette's button colour;
    // every other cell takes RowColor for its row.
    if (index.row() == 0 || index.column() == 0)
      return QApplication::palette().color(QPalette::Button);
    return ToQColor(RowColor(row));
  }
  // Section rows take the income or expenses colour from kIncomeRole, which the model derives from
  // the section's caption.
  if (KindOf(index) == TBudgetRowKind::Section)
    return ToQColor(index.data(TBudgetGridModel::kIncomeRole).toBool() ? kIncomeSectionColour
                                                                       : kExpensesSectionColour);
  // Only the selected Budgeted cell of an editable line gets the full selection fill; the rest of
  // the current row gets the highlight painted in PaintLines.
  if (KindOf(index) == TBudgetRowKind::Line && selected &&
      index.column() == TBudgetGridModel::colBudgeted)
    return ToQColor(SelectionColor());
  return ToQColor(RowColor(row));
}

void TBudgetGridDelegate::PaintLines(QPainter& painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const QRect cell = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const bool focused = HasFocus(option);
  const int column = index.column();
  // Line rows pass index.row() + 1 to RowColor, while PaintTotals passes its row unchanged, so row
  // 0 of each grid takes RowColor(1) and RowColor(0) respectively.
  painter.fillRect(cell, Background(index.row() + 1, index, selected));
  // The whole current line shows, not only its Budgeted cell; on an empty
  // month the current empty row shows where the keyboard is.
  const auto* grid = qobject_cast<const QAbstractItemView*>(option.widget);
  if (KindOf(index) != TBudgetRowKind::Section && grid != nullptr &&
      grid->currentIndex().row() == index.row() &&
      !(selected && column == TBudgetGridModel::colBudgeted))
    painter.fillRect(cell, ToQColor(focused ? SelectionColor() : InactiveSelectionColor()));
  const TBudgetRowKind kind = KindOf(index);
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect textRect = cell.adjusted(2, 0, -2, 0);
  painter.setPen(Qt::black);
  if (kind == TBudgetRowKind::Section) {
    painter.setFont(Font(true));
    // Section text is bold and left-aligned; only the category column has text, because the model
    // returns empty strings for the other columns.
    return DrawText(painter, text, textRect, THorizontalAlign::Left);
  }
  // The "n/a" line reads as a line; only its Budgeted cell is never edited.
  if (kind != TBudgetRowKind::Line && kind != TBudgetRowKind::Uncategorised) return;
  if (column == TBudgetGridModel::colType) {
    const bool income = index.data(TBudgetGridModel::kIncomeRole).toBool();
    // The type column draws an icon in place of the model's "True"/"False" text.
    painter.drawPixmap(cell.left() + 15, cell.top() + 2,
                       TransactionImage(income ? imgIncome : imgExpense));
    return;
  }
  if (column == TBudgetGridModel::colBudgeted && selected) {
    // The top and bottom lines mark the selected Budgeted cell, in the dimmer colour when the
    // focus is outside the grid.
    painter.setPen(ToQColor(focused ? SelectionColor() : InactiveSelectionColor()));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
  }
  const bool difference = column == TBudgetGridModel::colDifference;
  const int sign = difference ? index.data(TBudgetGridModel::kSignRole).toInt() : 0;
  // Only a non-zero difference is bold and coloured; the other columns use sign 0, so they stay
  // black and regular.
  painter.setFont(Font(difference && sign != 0));
  painter.setPen(SignColour(sign));
  DrawText(
      painter, text, textRect,
      column == TBudgetGridModel::colCategory ? THorizontalAlign::Left : THorizontalAlign::Right);
}

void TBudgetGridDelegate::PaintTotals(QPainter& painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QRect cell = option.rect;
  painter.fillRect(cell, Background(index.row(), index, false));
  const QString text = index.data(Qt::DisplayRole).toString();
  if (index.row() == 0 || index.column() == 0) {
    painter.setFont(Font(false));
    painter.setPen(Qt::black);
    // Captions are right-aligned with a wider inset than the value cells.
    return DrawText(painter, text, cell.adjusted(kCaptionInset, 0, -kCaptionInset, 0),
                    THorizontalAlign::Right);
  }
  painter.setFont(Font(true));
  // The totals grid reads its sign from the totals model's own kSignRole.
  painter.setPen(SignColour(index.data(TBudgetTotalsModel::kSignRole).toInt()));
  DrawText(painter, text, cell.adjusted(2, 0, -2, 0), THorizontalAlign::Right);
}

void TBudgetGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  // save and restore surround the try, so a cell that throws still leaves the painter's pen and
  // font as they were for the next cell.
  painter->save();
  // One bad cell must not stop the grid from painting.
  try {
    if (Grid_ == TGrid::Totals)
      PaintTotals(*painter, option, index);
    else
      PaintLines(*painter, option, index);
  } catch (const std::exception& error) {
    // The error goes to the trace, and the cell may be left partly painted.
    Global_.TraceError(error.what());
  }
  painter->restore();
}

QWidget* TBudgetGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
  // Qt opens editors only where flags allow editing, which the model limits to the Budgeted cell
  // of a real line.
  auto* editor = new TAmountEdit(parent);
  editor->setObjectName(QStringLiteral("edtBudgeted"));
  editor->setFont(GridFont());
  editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  editor->setFrame(false);
  const int row = index.row();
  connect(editor, &QLineEdit::textChanged, this,
          [this, row](const QString& text) { emit budgetedEdited(row, text); });
  // Lets the owner reach the editor before Qt fills it through setEditorData.
  emit editorOpened(editor, row);
  return editor;
}

void TBudgetGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (edit == nullptr) return;
  // Filling the box is no edit: "Max" keeps its exact value.
  const QSignalBlocker blocker(edit);
  edit->setText(index.data(Qt::DisplayRole).toString());
  // The whole amount is selected, so the first key typed replaces it.
  edit->selectAll();
}

void TBudgetGridDelegate::setModelData(QWidget*, QAbstractItemModel*,
                                       const QModelIndex& index) const {
  // Every keystroke is in the line already.
  emit budgetedCommitted(index.row());
}

void TBudgetGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
  // The one-pixel inset on every side leaves the cell's top and bottom selection lines visible
  // around the editor.
  editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

}  // namespace tf
