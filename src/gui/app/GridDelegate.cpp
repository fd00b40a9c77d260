/*
 * Draws grid cells itself. Background picks the fill from heading, selection and row stripe.
 * DrawCellText then draws the model's display text with the model's alignment, a font that is
 * GridFont plus only the bold, italic and underline of the font role, and the foreground colour or
 * black. A cell whose model gives no tooltip of its own shows its text as a tooltip only when the
 * text is cut short and wrapping is off.
 */
#include "gui/app/GridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "base/GridColors.h"
#include "gui/app/CellText.h"

namespace tf {
namespace {

// Used on both sides, in paint and in helpEvent's width check; both places must agree.
constexpr int kTextInset = 2;

THorizontalAlign HorizontalOf(Qt::Alignment alignment) {
  // Right wins over centre when both bits are set; anything else draws left.
  if (alignment & Qt::AlignRight) return THorizontalAlign::Right;
  if (alignment & Qt::AlignHCenter) return THorizontalAlign::Centre;
  return THorizontalAlign::Left;
}

TVerticalAlign VerticalOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignTop) return TVerticalAlign::Top;
  if (alignment & Qt::AlignBottom) return TVerticalAlign::Bottom;
  return TVerticalAlign::Centre;
}

// Only the style flags are taken from the model, so the family and size always stay those of
// GridFont.
QFont CellFont(const QModelIndex& index) {
  QFont font = GridFont();
  const QVariant role = index.data(Qt::FontRole);
  if (role.canConvert<QFont>()) {
    const QFont given = role.value<QFont>();
    font.setBold(given.bold());
    font.setItalic(given.italic());
    font.setUnderline(given.underline());
  }
  return font;
}

QColor TextColour(const QModelIndex& index) {
  const QVariant role = index.data(Qt::ForegroundRole);
  if (role.canConvert<QBrush>()) return role.value<QBrush>().color();
  return Qt::black;
}

}  // namespace

QFont GridFont() {
  return QFont(QString::fromLatin1(GridFontName()), GridFontSize());
}

QColor ToQColor(unsigned rgb) {
  // ORs in a full alpha byte, so a value given as 0xRRGGBB becomes an opaque QRgb.
  return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

TGridDelegate::TGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

TGridDelegate* TGridDelegate::Install(QAbstractItemView& view) {
  auto* delegate = new TGridDelegate(&view);
  view.setItemDelegate(delegate);
  view.setFont(GridFont());
  return delegate;
}

bool TGridDelegate::IsHeading(int row, int column) const {
  // A cell counts as a heading when it lies in either the leading heading rows or the leading
  // heading columns.
  return row < HeadingRows_ || column < HeadingColumns_;
}

QColor TGridDelegate::Background(int row, int column, bool selected, bool gridFocused) const {
  if (IsHeading(row, column)) return QApplication::palette().color(QPalette::Button);
  if (selected) return ToQColor(gridFocused ? SelectionColor() : InactiveSelectionColor());
  // Rows are shifted so the first data row is stripe 1; for example, with one heading row, model
  // row 1 uses RowColor(1).
  return ToQColor(RowColor(row - HeadingRows_ + 1));
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  // The view's focus chooses between the strong and the inactive selection colour.
  const bool focused = option.widget && option.widget->hasFocus();
  // save and restore keep this cell's font and pen from leaking into the painting of other cells.
  painter->save();
  painter->fillRect(option.rect, Background(index.row(), index.column(), selected, focused));
  painter->setFont(CellFont(index));
  painter->setPen(TextColour(index));
  const QVariant alignment = index.data(Qt::TextAlignmentRole);
  // Without an alignment role, text is left-aligned and vertically centred.
  const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt())
                                                  : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
  const QRect textRect = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
  DrawCellText(*painter, index.data(Qt::DisplayRole).toString(), textRect, HorizontalOf(align),
               VerticalOf(align), WordWrap_);
  painter->restore();
}

bool TGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
  // Defers to the base class for any event but a tooltip, for an invalid index, or when the model
  // supplies its own tooltip.
  if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid() ||
      index.data(Qt::ToolTipRole).isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString text = index.data(Qt::DisplayRole).toString();
  const int room = option.rect.width() - 2 * kTextInset;
  // Wrapped, empty or fitting text hides any tooltip still showing and returns true, so the base
  // class adds none. For example, a 100 px cell leaves 96 px of room.
  if (WordWrap_ || text.isEmpty() ||
      QFontMetrics(CellFont(index)).horizontalAdvance(text) <= room) {
    QToolTip::hideText();
    return true;
  }
  // Passing the cell's rect makes the tooltip disappear once the pointer leaves that cell.
  QToolTip::showText(event->globalPos(), text, view, option.rect);
  return true;
}

}  // namespace tf
