/*
 * Serves the import preview table to a Qt view from three per-row sources: the caller's parsed
 * lines, borrowed through Rows_; the preview's marks, categories and notes; and the model's own
 * flags for ticks (Chosen_) and declined transfers (Declined_). Show and Clear reset the whole
 * model. A tick or transfer change emits dataChanged for the cells it touches and TicksChanged so
 * listeners can count again. Only rows marked New can be ticked or carry a transfer proposal, and
 * every other row is greyed. All these sources are indexed by the same row number, up to
 * rowCount(), which is the preview's row count.
 */
#include "gui/workspace/ImportPreviewModel.h"

#include <QColor>

#include "base/AmountFormat.h"
#include "base/Formats.h"

namespace tf {
namespace {

// headerData indexes this by the column enum, so its order must follow colImport through colNote;
// colCount is 6, one per heading.
const char* const kHeadings[] = {"Import", "Date", "Description", "Amount", "Category", "Note"};
// Rows that will not be imported read as switched off.
const QColor kLeftOutText(0x80, 0x80, 0x80);

QString AmountText(TCurrency amount) {
  return QString::fromStdString(FormatSystemAmount(amount));
}

}  // namespace

TImportPreviewModel::TImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void TImportPreviewModel::Show(const std::vector<TCSVLineData>& rows, TImportPreview preview,
                               bool sameRows) {
  beginResetModel();
  // Flags are rebuilt only for other rows or a changed count. Showing the same 10 rows again keeps
  // an unticked row unticked, while 12 rows after 10 start all ticked and none declined.
  // Transfers_ and Notes_ are left as they were.
  if (!sameRows || Chosen_.size() != rows.size()) {
    Chosen_.assign(rows.size(), true);
    Declined_.assign(rows.size(), false);
  }
  // Only the pointer is kept, so the caller's vector must stay alive until the next Show or Clear.
  Rows_ = &rows;
  Preview_ = std::move(preview);
  endResetModel();
  emit TicksChanged();
}

// TransfersOffered_ survives Clear. With Rows_ null, rowCount() is 0 and the view shows an empty
// table.
void TImportPreviewModel::Clear() {
  beginResetModel();
  Rows_ = nullptr;
  Preview_ = {};
  Chosen_.clear();
  Declined_.clear();
  Transfers_.clear();
  Notes_.clear();
  endResetModel();
  emit TicksChanged();
}

void TImportPreviewModel::RestoreTicks(const std::vector<bool>& chosen) {
  // Ticks saved for 10 rows never land on a showing of 12. With no rows there is no cell range to
  // signal, and rowCount() - 1 would be -1.
  if (chosen.size() != Chosen_.size() || chosen.empty()) return;
  Chosen_ = chosen;
  emit dataChanged(index(0, colImport), index(rowCount() - 1, colCount - 1));
  emit TicksChanged();
}

// A row that is not New counts nothing, even though Show leaves its flag true. For example, 5 rows
// with 3 New, one of them unticked, give 2.
int TImportPreviewModel::TickedCount() const {
  int ticked = 0;
  for (int row = 0; row < rowCount(); ++row) {
    if (Tickable(row) && Chosen_[static_cast<std::size_t>(row)]) ++ticked;
  }
  return ticked;
}

bool TImportPreviewModel::Tickable(int row) const {
  // The bounds test comes first, so callers may pass any number, such as -1 from an invalid index
  // in setData.
  return row >= 0 && row < rowCount() &&
         Preview_.Rows[static_cast<std::size_t>(row)].Mark == TPreviewMark::New;
}

void TImportPreviewModel::ToggleTick(int row) {
  if (Tickable(row)) SetTick(row, !Chosen_[static_cast<std::size_t>(row)]);
}

// Chosen_ is indexed without a check: ToggleTick and setData call this only after Tickable.
void TImportPreviewModel::SetTick(int row, bool ticked) {
  Chosen_[static_cast<std::size_t>(row)] = ticked;
  emit dataChanged(index(row, 0), index(row, colCount - 1));
  emit TicksChanged();
}

int TImportPreviewModel::rowCount(const QModelIndex& parent) const {
  // A child index has no rows because the table is flat.
  return parent.isValid() || Rows_ == nullptr ? 0 : static_cast<int>(Preview_.Rows.size());
}

int TImportPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : colCount;
}

QVariant TImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole:
      return Display(row, index.column());
    case Qt::ToolTipRole:
      // Only the two free-text columns repeat their text as a tooltip.
      return index.column() == colNote || index.column() == colDescription
                 ? Display(row, index.column())
                 : QVariant();
    case Qt::CheckStateRole:
      // In the note column the check box belongs to the transfer proposal, in the Import column to
      // the row's tick; other columns have none.
      if (index.column() == colNote && HasProposal(row))
        return TransferTaken(row) ? Qt::Checked : Qt::Unchecked;
      if (index.column() != colImport) return {};
      return Tickable(row) && Chosen_[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
      // Every row that will not be imported gets the grey; other rows keep the view's colour.
      return Tickable(row) ? QVariant() : QVariant(kLeftOutText);
    case Qt::TextAlignmentRole:
      return index.column() == colAmount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
      return {};
  }
}

// Callers must pass a row below rowCount(), so Rows_ is not null here; data checks this before
// calling.
QVariant TImportPreviewModel::Display(int row, int column) const {
  const TCSVLineData& line = (*Rows_)[static_cast<std::size_t>(row)];
  const TPreviewRow& preview = Preview_.Rows[static_cast<std::size_t>(row)];
  switch (column) {
    case colDate:
      return QString::fromStdString(FormatDisplayDate(line.Date));
    case colDescription:
      return QString::fromStdString(line.Description);
    case colAmount:
      return AmountText(line.Amount);
    case colCategory:
      // Rows that will not be imported show no category, and a New row with no category reads
      // "n/a".
      if (preview.Mark != TPreviewMark::New) return {};
      return preview.Category.empty() ? QStringLiteral("n/a")
                                      : QString::fromStdString(preview.Category);
    case colNote:
      // The note column shows, in order of precedence: the proposed transfer, then the file's note
      // for a New row, then the preview's note. While offers are off, TransferTaken is false, so
      // every proposal reads "Not a transfer: …".
      if (HasProposal(row)) {
        const QString proposal =
            QString::fromStdString(TransferProposal(*Transfers_[static_cast<std::size_t>(row)]));
        return TransferTaken(row) ? proposal : QStringLiteral("Not a transfer: ") + proposal;
      }
      // Notes_ may be shorter than the rows, so the index is checked first.
      if (preview.Mark == TPreviewMark::New && static_cast<std::size_t>(row) < Notes_.size() &&
          !Notes_[static_cast<std::size_t>(row)].isEmpty())
        return Notes_[static_cast<std::size_t>(row)];
      // The note is read from its data and size, so it needs no terminating zero.
      return QString::fromUtf8(preview.Note.data(), static_cast<qsizetype>(preview.Note.size()));
    default:
      return {};
  }
}

// Declined_ is kept, so earlier declines stay with their row numbers. HasProposal bounds-checks a
// shorter vector.
void TImportPreviewModel::ShowTransfers(std::vector<std::optional<TTransferMatch>> transfers) {
  Transfers_ = std::move(transfers);
  if (rowCount() > 0) emit dataChanged(index(0, colNote), index(rowCount() - 1, colNote));
}

void TImportPreviewModel::ShowNotes(std::vector<QString> notes) {
  Notes_ = std::move(notes);
  if (rowCount() > 0) emit dataChanged(index(0, colNote), index(rowCount() - 1, colNote));
}

// A declined proposal still counts, and so does one shown while offers are off, as long as its row
// is ticked.
int TImportPreviewModel::ProposedTransfers() const {
  int count = 0;
  for (int row = 0; row < rowCount(); ++row)
    if (HasProposal(row) && Chosen_[static_cast<std::size_t>(row)]) ++count;
  return count;
}

bool TImportPreviewModel::HasProposal(int row) const {
  return Tickable(row) && static_cast<std::size_t>(row) < Transfers_.size() &&
         Transfers_[static_cast<std::size_t>(row)].has_value();
}

bool TImportPreviewModel::TransferTaken(int row) const {
  // HasProposal checks the row's bounds before Declined_, which Show sized, is read.
  return TransfersOffered_ && HasProposal(row) && !Declined_[static_cast<std::size_t>(row)];
}

std::vector<std::optional<TTransferMatch>> TImportPreviewModel::TakenTransfers() const {
  // The result has Transfers_'s size, with nullopt where nothing is taken, so positions still
  // match the rows.
  std::vector<std::optional<TTransferMatch>> taken(Transfers_.size());
  for (int row = 0; row < rowCount(); ++row)
    if (TransferTaken(row))
      taken[static_cast<std::size_t>(row)] = Transfers_[static_cast<std::size_t>(row)];
  return taken;
}

void TImportPreviewModel::ToggleTransfer(int row) {
  // While offers are off, clicks change nothing, and the user's declines wait for offers to come
  // back.
  if (TransfersOffered_ && HasProposal(row)) SetTransferTaken(row, !TransferTaken(row));
}

void TImportPreviewModel::SetTransferTaken(int row, bool taken) {
  // The flag is stored as a decline, so the false flags from Show mean every proposal starts
  // taken.
  Declined_[static_cast<std::size_t>(row)] = !taken;
  emit dataChanged(index(row, colNote), index(row, colNote));
  emit TicksChanged();
}

void TImportPreviewModel::OfferTransfers(bool offered) {
  TransfersOffered_ = offered;
  // Only note cells change, because both their text and their check state depend on the flag.
  if (rowCount() > 0) emit dataChanged(index(0, colNote), index(rowCount() - 1, colNote));
}

QVariant TImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and other roles fall back to Qt's defaults, and the range test keeps
  // kHeadings in bounds.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= colCount)
    return QAbstractTableModel::headerData(section, orientation, role);
  return QString::fromLatin1(kHeadings[section]);
}

Qt::ItemFlags TImportPreviewModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Check boxes are editable exactly where setData would accept the change.
  if (index.column() == colImport && Tickable(index.row())) flags |= Qt::ItemIsUserCheckable;
  if (index.column() == colNote && TransfersOffered_ && HasProposal(index.row()))
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool TImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole) return false;
  // Any value but Qt::Checked, PartiallyChecked included, unticks.
  const bool ticked = value.toInt() == Qt::Checked;
  // The note's transfer tick is tried first. Otherwise only the Import column of a New row accepts
  // a change, and every other edit is refused.
  if (index.column() == colNote && TransfersOffered_ && HasProposal(index.row())) {
    SetTransferTaken(index.row(), ticked);
    return true;
  }
  if (index.column() != colImport || !Tickable(index.row())) return false;
  SetTick(index.row(), ticked);
  return true;
}

}  // namespace tf
