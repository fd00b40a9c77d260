// The rows of the import preview: date, description, amount, the category
// recognition would give and why a row is left out, with a tick the user can
// take off single new rows. Rows imported before or left out are greyed. A
// transfer proposed in a row's note has a tick of its own, so that one
// proposal can be declined while the others are taken.
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "import/CSVLineData.h"
#include "import/StatementPreview.h"
#include "import/TransferMatch.h"

namespace tf {

class TImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum : int { colImport, colDate, colDescription, colAmount, colCategory, colNote, colCount };

  explicit TImportPreviewModel(QObject* parent = nullptr);

  // Shows `preview` of `rows` (kept by the caller while shown). Ticks taken
  // off before stay off when the same rows are shown again.
  void Show(const std::vector<TCSVLineData>& rows, TImportPreview preview, bool sameRows);
  void Clear();
  // Puts back ticks kept from an earlier showing of the same rows; ignored
  // when the row count differs.
  void RestoreTicks(const std::vector<bool>& chosen);
  // The transfer proposed for each row (FindTransfers), said in the note of
  // a new row; none to say nothing.
  void ShowTransfers(std::vector<std::optional<TTransferMatch>> transfers);
  const std::vector<std::optional<TTransferMatch>>& Transfers() const { return Transfers_; }
  // What the file itself says about some rows (a QIF transfer's account),
  // shown in the note of a new row; empty texts say nothing.
  void ShowNotes(std::vector<QString> notes);
  // The proposals the user did not decline: what the import makes transfers.
  std::vector<std::optional<TTransferMatch>> TakenTransfers() const;
  // New rows still ticked that have a transfer proposed, declined or not.
  int ProposedTransfers() const;
  // A new row with a transfer proposed, whose note can be ticked.
  bool HasProposal(int row) const;
  bool TransferTaken(int row) const;
  void ToggleTransfer(int row);
  // While false (the one tick for all is off) no proposal is taken and the
  // notes' ticks cannot be changed.
  void OfferTransfers(bool offered);

  const TImportPreview& Preview() const { return Preview_; }
  // One flag per row: false for a new row the user unticked.
  const std::vector<bool>& Chosen() const { return Chosen_; }
  // New rows still ticked: what the import will create.
  int TickedCount() const;
  bool Tickable(int row) const;
  void ToggleTick(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  void TicksChanged();

 private:
  QVariant Display(int row, int column) const;
  void SetTick(int row, bool ticked);
  void SetTransferTaken(int row, bool taken);

  const std::vector<TCSVLineData>* Rows_ = nullptr;
  TImportPreview Preview_;
  std::vector<bool> Chosen_;
  std::vector<std::optional<TTransferMatch>> Transfers_;
  std::vector<QString> Notes_;
  // One flag per row: true where the user declined the proposed transfer.
  std::vector<bool> Declined_;
  bool TransfersOffered_ = true;
};

}  // namespace tf
