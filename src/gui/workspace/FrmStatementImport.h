// "Import Bank statements": the modal dialog that asks which account the
// rows of a parsed statement go to and previews them (new, imported before,
// left out, each new row with the category it will get, untickable one by
// one), then creates a transaction for each ticked row, showing its progress.
// A QIF file may hold a whole book: its accounts are listed, each mapped to
// an account of the user or a new one, and previewed one at a time; when its
// dates read more than one way, the dialog asks in which order.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/WorkspaceDialogs.h"
#include "import/StatementImport.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tf {

class TAccount;
class TCSVParser;
class TImportPreviewModel;
class TQIFParser;
class TQifBookChoices;

class TfrmStatementImport : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmStatementImport(TWorkspaceDialogs dialogs, QWidget* parent = nullptr);
  ~TfrmStatementImport() override;

  // Reads the statement again as another format: the parser, or none with
  // `refusal` saying why the file does not read as that format.
  using TStatementReader =
      std::function<std::unique_ptr<TCSVParser>(int format, std::string& refusal)>;
  // Offers the formats, `format` (the one the parser read with) chosen and
  // `recognition` said beside it; another choice reads the file again.
  // Without this call the dialog has no format choice.
  void OfferFormats(int format, const std::string& recognition, TStatementReader reader);
  // The format the rows were read with, as last chosen.
  int Format() const { return Format_; }
  // The name of a new account for a QIF section the file does not name,
  // such as the file's name without its folder and extension.
  void NameStatement(const std::string& name) { StatementName_ = name; }
  // After a QIF import: one sentence per account of the file imported,
  // and whether they say more than the page's notice line does (several
  // accounts, an opening balance).
  const std::vector<std::string>& BookSentences() const { return BookSentences_; }
  bool BookWorthSaying() const { return BookWorthSaying_; }

  // Asks for the target account among the rows of `accounts` (the root
  // table), `preselected` chosen when given, previews the parser's lines for
  // it, then imports the rows left ticked: the account and the counts. None
  // after Cancel, with nothing changed. The caller finishes the import
  // (FinishImport: order, balances, categories, the data file).
  std::optional<TAccountImport> ImportLines(TCSVParser& parser, TAccount& accounts,
                                            TAccount* preselected);

  // True from the moment the import starts until it ends: the dialog cannot
  // be closed meanwhile.
  bool Working() const { return Working_; }
  TImportPreviewModel& PreviewModel() { return *Preview_; }

  QLabel* lblHeading;
  QComboBox* cbxAccount;
  QLabel* lblFormat;
  QComboBox* cbxFormat;
  // "Looks like an ABSA statement", or why the chosen format does not read.
  QLabel* lblRecognised;
  // QIF: the date order, asked only when the file's dates read more than
  // one way; nothing chosen at first, so the user has to decide.
  QLabel* lblDateOrder;
  QComboBox* cbxDateOrder;
  // QIF with several accounts: each one and where it goes; the current
  // one is previewed and its target chosen in cbxAccount.
  QLabel* lblQifAccounts;
  QListWidget* lstQifAccounts;
  QLabel* lblHintHeading;
  QLabel* imgHint;
  QLabel* lblHint;
  QCheckBox* chkIgnoreZero;
  // Money moved to another of the user's accounts counted once; shown when
  // the preview proposes such transfers, ticked by default.
  QCheckBox* chkTransfers;
  // How many entries of the file the parser left out and why; hidden when none.
  QLabel* lblLeftOut;
  // The rows about to be imported; Space ticks or unticks the current one.
  QTableView* grdPreview;
  // What the preview counts: ticked, imported before, left out.
  QLabel* lblSummary;
  // The balance the account will have on the bank's day, beside the bank's;
  // hidden when the statement carries no balance.
  QLabel* lblBankBalance;
  QLabel* lblProgress;
  QProgressBar* pbProgress;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 public slots:
  void cbxAccountChange();
  void cbxFormatChange();
  void cbxDateOrderChange();
  void lstQifAccountsChange();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Import and transfer of the row under the mouse (or the current one).
  void ShowRowMenu(const QPoint& place);
  void BuildLayout();
  void PrepareControls(TAccount& accounts, TAccount* preselected);
  // The preview of the current rows for the chosen account; `sameRows` keeps
  // the user's ticks.
  void RefreshPreview(bool sameRows);
  void ShowTicks();
  void ShowExpectedBalance();
  // The first import into an account without transactions offers the
  // opening balance with which it matches the bank afterwards.
  void OfferOpeningBalance(TAccount& target, const std::vector<bool>& chosen);
  // Enters or leaves the QIF controls for the parser now shown.
  void SetUpQif();
  void FillTargets();
  void TakeQifTarget();
  void RefreshQifPreview(bool sameRows);
  void ShowQifTicks();
  void ShowQifLines();
  void ShowQifLeftOut();
  std::optional<TAccountImport> ImportBook(TAccount& accounts);
  TImportCallbacks Callbacks();
  void BeginWork();
  void EndWork();
  // Shows the progress of a pass; repaints at most every few milliseconds
  // so that a long statement is not slowed down by drawing every row.
  void ShowProgress(const std::string& caption, int position, int count);
  void RunPendingEvents();

  TWorkspaceDialogs Dialogs_;
  TImportPreviewModel* Preview_;
  TAccount* Accounts_ = nullptr;
  // The rows shown: the caller's parser, or one read again for another format.
  TCSVParser* Parser_ = nullptr;
  std::unique_ptr<TCSVParser> OwnParser_;
  TStatementReader Reader_;
  TAccount* Preselected_ = nullptr;
  // Set while the rows shown are a QIF file's.
  TQIFParser* Qif_ = nullptr;
  std::unique_ptr<TQifBookChoices> QifChoices_;
  std::size_t QifSection_ = 0;
  // The new rows ticked in each section, the one shown included.
  std::vector<int> QifTicked_;
  std::string StatementName_ = "Imported";
  std::vector<std::string> BookSentences_;
  bool BookWorthSaying_ = false;
  std::string Recognition_;
  int Format_ = 0;
  int RecognisedFormat_ = 0;
  QElapsedTimer LastRepaint_;
  bool Working_ = false;
  bool Centred_ = false;
};

}  // namespace tf
