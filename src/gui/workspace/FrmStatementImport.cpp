/*
 * Shows a parsed bank statement as a preview against an account the user chooses, then runs the
 * import while showing its progress. ImportLines is the entry point: it stores the parser,
 * PrepareControls fills the account choices and draws the first preview, and the dialog runs
 * modally through Dialogs_. Once accepted, it imports into the chosen account, or, for a QIF
 * parser, sends every section of the file through ImportBook. If OfferFormats was called first,
 * cbxFormatChange can re-read the file through the stored reader, which replaces the parser and
 * rebuilds the QIF state. While Working_ is set, previews, keys, the row menu, Cancel and closing
 * all do nothing.
 */
#include "gui/workspace/FrmStatementImport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Global.h"
#include "gui/app/RowCombos.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/DialogLook.h"
#include "gui/workspace/ImportPreviewModel.h"
#include "gui/workspace/QifBookChoices.h"
#include "import/BankBalance.h"
#include "import/CSVParser.h"
#include "import/QIFParser.h"
#include "import/QifImport.h"
#include "import/StatementCheck.h"
#include "import/StatementFormats.h"
#include "import/StatementImport.h"
#include "import/StatementPreview.h"
#include "import/TransferMatch.h"
#include "model/Account.h"

namespace tf {
namespace {

// The preview needs room; below the minimum every caption and the table's
// first rows stay readable.
constexpr int kClientWidth = 780, kClientHeight = 560;
constexpr int kMinimumWidth = 680, kMinimumHeight = 440;
// Long enough that drawing costs little next to the import, short enough
// that the window still follows the mouse.
constexpr int kRepaintMs = 15;

// Shown under the format choice when OfferFormats receives an empty recognition text.
const char* const kUnrecognised =
    "The format was not recognised; the file is read as the format chosen.";
// Shown after a format change that lands on a format other than the recognised one.
const char* const kChosenHere = "Read as the format chosen here.";
// Summary whenever a parser exists but the preview holds no rows, for instance before an account
// is chosen.
const char* const kNoAccount = "Choose the account to import to: the preview shows its duplicates.";

// First item of cbxDateOrder, carrying data -1; while it is current, the combo stays tinted and
// ShowQifTicks keeps Import disabled.
const char* const kChooseDateOrder = "Choose how this file writes its dates";
// Replaces the QIF summary while the date order is still open; a problem reported by the choices
// takes precedence over it.
const char* const kDateOrderNeeded =
    "The file's dates read more than one way: choose the order above (see the examples).";
// Summary for a QIF section that has no preview target, that is, one being left out.
const char* const kLeftOutSection = "This account of the file is left out of the import.";

// What the extra items of cbxAccount stand for in a QIF import.
constexpr int kTargetRole = Qt::UserRole + 1;
// Values stored under kTargetRole on the two extra items. TakeQifTarget treats any other value, 0
// included, as a row holding an existing account.
enum : int { kTargetNew = 1, kTargetSkip = 2 };

const char* const kHint =
    "If you use the auto recognition functions on the transaction detail screen the import "
    "process will automatically assign a transaction to a category.";

}  // namespace

// Preview_ is parented to the dialog, so Qt deletes it along with the dialog. The connections come
// after BuildControls because they need the widget pointers it creates.
TfrmStatementImport::TfrmStatementImport(TWorkspaceDialogs dialogs, QWidget* parent)
    : QDialog(parent), Dialogs_(std::move(dialogs)), Preview_(new TImportPreviewModel(this)) {
  setObjectName(QStringLiteral("frmStatementImport"));
  SetDialogFrame(*this, QStringLiteral("Import Bank statements"));
  BuildControls();
  BuildLayout();
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kClientWidth, kClientHeight);
  connect(cbxAccount, &QComboBox::currentIndexChanged, this,
          &TfrmStatementImport::cbxAccountChange);
  connect(cbxFormat, &QComboBox::currentIndexChanged, this, &TfrmStatementImport::cbxFormatChange);
  // Ignoring zero rows changes what is ticked but not which rows are listed, so true is passed.
  // Format, date-order and section changes pass false, and only then does a QIF section get its
  // saved ticks back.
  connect(chkIgnoreZero, &QCheckBox::toggled, this, [this] { RefreshPreview(true); });
  connect(chkTransfers, &QCheckBox::toggled, Preview_, &TImportPreviewModel::OfferTransfers);
  connect(cbxDateOrder, &QComboBox::currentIndexChanged, this,
          &TfrmStatementImport::cbxDateOrderChange);
  connect(lstQifAccounts, &QListWidget::currentRowChanged, this,
          &TfrmStatementImport::lstQifAccountsChange);
  connect(Preview_, &TImportPreviewModel::TicksChanged, this, &TfrmStatementImport::ShowTicks);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  // Routed to this class's reject override, which refuses while an import is running.
  connect(btnCancel, &QPushButton::clicked, this, &TfrmStatementImport::reject);
}

TfrmStatementImport::~TfrmStatementImport() = default;

// Creates every control. The format controls stay hidden until OfferFormats and the QIF controls
// until SetUpQif finds a QIF parser. The progress row keeps its space while hidden.
void TfrmStatementImport::BuildControls() {
  lblHeading = NewLabel(QStringLiteral("Import to :"), this, true);
  cbxAccount = new QComboBox(this);
  cbxAccount->setEditable(false);
  cbxAccount->setMaxVisibleItems(20);
  lblHeading->setBuddy(cbxAccount);
  lblFormat = NewLabel(QStringLiteral("&Format :"), this, true);
  cbxFormat = new QComboBox(this);
  cbxFormat->setEditable(false);
  // Each format's number is stored as item data, so OfferFormats and cbxFormatChange look formats
  // up by number, not by position.
  for (const TStatementFormat& format : StatementFormats())
    cbxFormat->addItem(QString::fromLatin1(format.Name), format.Number);
  lblFormat->setBuddy(cbxFormat);
  lblRecognised = NewLabel(QString(), this);
  lblRecognised->setWordWrap(true);
  for (QWidget* choice : {static_cast<QWidget*>(lblFormat), static_cast<QWidget*>(cbxFormat),
                          static_cast<QWidget*>(lblRecognised)})
    choice->hide();
  lblDateOrder = NewLabel(QStringLiteral("&Dates :"), this, true);
  cbxDateOrder = new QComboBox(this);
  cbxDateOrder->setObjectName(QStringLiteral("cbxDateOrder"));
  cbxDateOrder->setEditable(false);
  cbxDateOrder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbxDateOrder->setMinimumContentsLength(30);
  lblDateOrder->setBuddy(cbxDateOrder);
  lblQifAccounts = NewLabel(QStringLiteral("Accounts in the fi&le :"), this, true);
  lstQifAccounts = new QListWidget(this);
  lstQifAccounts->setObjectName(QStringLiteral("lstQifAccounts"));
  // Limited to four text rows plus 8 pixels; a longer list scrolls.
  lstQifAccounts->setMaximumHeight(lstQifAccounts->fontMetrics().height() * 4 + 8);
  lblQifAccounts->setBuddy(lstQifAccounts);
  lblQifAccounts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // SetUpQif shows these again only when the file's dates are ambiguous or it holds more than one
  // account.
  for (QWidget* qif :
       {static_cast<QWidget*>(lblDateOrder), static_cast<QWidget*>(cbxDateOrder),
        static_cast<QWidget*>(lblQifAccounts), static_cast<QWidget*>(lstQifAccounts)})
    qif->hide();
  grdPreview = new QTableView(this);
  grdPreview->setObjectName(QStringLiteral("grdPreview"));
  grdPreview->setModel(Preview_);
  grdPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdPreview->setSelectionMode(QAbstractItemView::SingleSelection);
  grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdPreview->setTabKeyNavigation(false);
  grdPreview->setWordWrap(false);
  grdPreview->verticalHeader()->hide();
  // Rows are one text line tall plus 6 pixels.
  grdPreview->verticalHeader()->setDefaultSectionSize(grdPreview->fontMetrics().height() + 6);
  // The description takes what the fixed columns leave, at least a readable part.
  QHeaderView* header = grdPreview->horizontalHeader();
  // Category and note start at fixed widths that the user can drag; the tick, date and amount
  // columns follow their contents.
  header->setSectionResizeMode(QHeaderView::Interactive);
  for (int column : {TImportPreviewModel::colImport, TImportPreviewModel::colDate,
                     TImportPreviewModel::colAmount})
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(TImportPreviewModel::colDescription, QHeaderView::Stretch);
  grdPreview->setColumnWidth(TImportPreviewModel::colCategory, 130);
  grdPreview->setColumnWidth(TImportPreviewModel::colNote, 110);
  // Lets eventFilter take Space and the menu keys before the table handles them.
  grdPreview->installEventFilter(this);
  // For a scroll area the requested position arrives in viewport coordinates, which is what
  // indexAt and the viewport's mapToGlobal in ShowRowMenu expect.
  grdPreview->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grdPreview, &QWidget::customContextMenuRequested, this,
          &TfrmStatementImport::ShowRowMenu);
  lblSummary = NewLabel(QString(), this);
  lblSummary->setWordWrap(true);
  lblBankBalance = NewLabel(QString(), this);
  lblBankBalance->setObjectName(QStringLiteral("lblBankBalance"));
  lblBankBalance->setWordWrap(true);
  // Shown only by ShowExpectedBalance, when the statement carries a bank balance.
  lblBankBalance->hide();
  lblHintHeading = NewLabel(QStringLiteral("Hint"), this, true);
  imgHint = new QLabel(this);
  imgHint->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  imgHint->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  lblHint = NewLabel(QString::fromLatin1(kHint), this);
  lblHint->setWordWrap(true);
  lblHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  chkIgnoreZero = new QCheckBox(QStringLiteral("Ignore zero value transactions"), this);
  chkIgnoreZero->setChecked(true);
  chkTransfers = new QCheckBox(
      QStringLiteral("Make &transfers of money moved to or from your other accounts (see Note)"),
      this);
  chkTransfers->setObjectName(QStringLiteral("chkTransfers"));
  chkTransfers->setToolTip(
      QStringLiteral("Untick a row's note (Space in the Note column) to decline that one"));
  // Checked but hidden: ShowTicks shows it only when the preview proposes at least one transfer.
  chkTransfers->setChecked(true);
  chkTransfers->hide();
  lblLeftOut = NewLabel(QString(), this);
  lblLeftOut->setWordWrap(true);
  lblLeftOut->hide();
  lblProgress = new QLabel(this);
  pbProgress = new QProgressBar(this);
  pbProgress->setTextVisible(false);
  pbProgress->setFixedHeight(14);
  // Only the running import shows its progress; the place stays reserved
  // so that nothing moves when it appears.
  for (QWidget* progress :
       {static_cast<QWidget*>(lblProgress), static_cast<QWidget*>(pbProgress)}) {
    QSizePolicy policy = progress->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    progress->setSizePolicy(policy);
    progress->hide();
  }
  // ShowTicks or ShowQifTicks replaces this caption with the count once a preview has run.
  btnOk = new QPushButton(QStringLiteral("Import %S transactions"), this);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Not auto-default, so Enter in the dialog still goes to btnOk.
  btnCancel->setAutoDefault(false);
}

// Grid rows 0 to 4 hold the format, its recognition text, the date order, the file's accounts and
// the target account. Labels sit in column 0 and the stretching controls in column 1. The preview
// table takes all spare height.
void TfrmStatementImport::BuildLayout() {
  auto* target = new QGridLayout;
  target->addWidget(lblFormat, 0, 0);
  target->addWidget(cbxFormat, 0, 1);
  target->addWidget(lblRecognised, 1, 1);
  target->addWidget(lblDateOrder, 2, 0);
  target->addWidget(cbxDateOrder, 2, 1);
  target->addWidget(lblQifAccounts, 3, 0);
  target->addWidget(lstQifAccounts, 3, 1);
  target->addWidget(lblHeading, 4, 0);
  target->addWidget(cbxAccount, 4, 1);
  target->setColumnStretch(1, 1);
  auto* hint = new QGridLayout;
  hint->addWidget(imgHint, 0, 0, 2, 1);
  hint->addWidget(lblHintHeading, 0, 1);
  hint->addWidget(lblHint, 1, 1);
  hint->setColumnStretch(1, 1);
  auto* progress = new QHBoxLayout;
  progress->addWidget(lblProgress, 1);
  progress->addWidget(pbProgress, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(target);
  layout->addSpacing(6);
  layout->addLayout(hint);
  layout->addWidget(chkIgnoreZero);
  layout->addWidget(chkTransfers);
  layout->addWidget(grdPreview, 1);
  layout->addWidget(lblSummary);
  layout->addWidget(lblBankBalance);
  layout->addWidget(lblLeftOut);
  layout->addLayout(progress);
  layout->addLayout(buttons);
  // Tab order follows the visual order from top to bottom, with the table before the two buttons.
  setTabOrder(cbxFormat, cbxDateOrder);
  setTabOrder(cbxDateOrder, lstQifAccounts);
  setTabOrder(lstQifAccounts, cbxAccount);
  setTabOrder(cbxAccount, chkIgnoreZero);
  setTabOrder(chkIgnoreZero, chkTransfers);
  setTabOrder(chkTransfers, grdPreview);
  setTabOrder(grdPreview, btnOk);
  setTabOrder(btnOk, btnCancel);
}

// Stores the reader so that cbxFormatChange can parse the same file again in another format.
// RecognisedFormat_ remembers which format the recognition text belongs to, or 0 when nothing was
// recognised.
void TfrmStatementImport::OfferFormats(int format, const std::string& recognition,
                                       TStatementReader reader) {
  Reader_ = std::move(reader);
  Recognition_ = recognition;
  Format_ = format;
  RecognisedFormat_ = recognition.empty() ? 0 : format;
  {
    // Blocked so that showing the offered format triggers no re-read through cbxFormatChange.
    const QSignalBlocker quiet(cbxFormat);
    cbxFormat->setCurrentIndex(cbxFormat->findData(format));
  }
  lblRecognised->setText(
      QString::fromStdString(recognition.empty() ? std::string(kUnrecognised) : recognition));
  for (QWidget* choice : {static_cast<QWidget*>(lblFormat), static_cast<QWidget*>(cbxFormat),
                          static_cast<QWidget*>(lblRecognised)})
    choice->show();
}

// Returns at once when OfferFormats never supplied a reader, or when the chosen format is the one
// already read. A refused format leaves Parser_ null, which clears the preview and keeps Import
// disabled.
void TfrmStatementImport::cbxFormatChange() {
  const int format = cbxFormat->currentData().toInt();
  if (!Reader_ || format == Format_) return;
  Format_ = format;
  std::string refusal;
  std::unique_ptr<TCSVParser> parser = Reader_(format, refusal);
  Preview_->Clear();
  // What points into the rows or the parser goes before the parser does.
  QifChoices_.reset();
  Qif_ = nullptr;
  // OwnParser_ keeps a re-read parser alive. The parser passed to ImportLines is never owned here;
  // it simply stops being pointed at.
  OwnParser_ = refusal.empty() ? std::move(parser) : nullptr;
  Parser_ = OwnParser_.get();
  // A refusal comes first; otherwise the recognition text is repeated only on the recognised
  // format. Example: a file recognised as format 3 that is switched to 5 reads "Read as the format
  // chosen here.", and switching back to 3 brings the recognition text back.
  const std::string said = !refusal.empty()              ? refusal
                           : format == RecognisedFormat_ ? Recognition_
                                                         : std::string(kChosenHere);
  lblRecognised->setText(QString::fromStdString(said));
  TintInvalid(*cbxFormat, !refusal.empty());
  const std::string leftOut = Parser_ ? LeftOutMessage(Parser_->LeftOut) : std::string();
  lblLeftOut->setText(QString::fromStdString(leftOut));
  lblLeftOut->setVisible(!leftOut.empty());
  // SetUpQif must run before the preview, because RefreshPreview branches on Qif_ and the QIF path
  // needs QifChoices_ built for the new parser.
  SetUpQif();
  RefreshPreview(false);
}

// Returns while an import runs, and before PrepareControls has set Accounts_. A combo row that
// does not hold an account fails the dynamic_cast and clears the preview.
void TfrmStatementImport::RefreshPreview(bool sameRows) {
  if (Working_ || Accounts_ == nullptr) return;
  if (Qif_ != nullptr) return RefreshQifPreview(sameRows);
  auto* target = dynamic_cast<TAccount*>(SelectedRow(*cbxAccount));
  if (Parser_ == nullptr || target == nullptr) {
    Preview_->Clear();
  } else {
    Preview_->Show(
        Parser_->Lines,
        PreviewStatementImport(*Accounts_, *target, Parser_->Lines, chkIgnoreZero->isChecked()),
        sameRows);
    // Transfers are proposed for the same rows against the same target, after Show has replaced
    // the rows.
    Preview_->ShowTransfers(FindTransfers(*Accounts_, *target, Parser_->Lines));
  }
  ShowTicks();
}

// Without preview rows, the button counts every parsed line; with them, it counts only the ticked
// rows. Example: 40 lines and no account chosen give a caption for 40; choosing an account where
// 12 rows are ticked changes it to 12.
void TfrmStatementImport::ShowTicks() {
  if (Working_) return;
  if (Qif_ != nullptr) return ShowQifTicks();
  const bool previewed = Preview_->rowCount() > 0;
  const int rows = Parser_ ? static_cast<int>(Parser_->Lines.size()) : 0;
  btnOk->setText(
      QString::fromStdString(ImportButtonCaption(previewed ? Preview_->TickedCount() : rows)));
  const std::string summary = previewed
                                  ? PreviewSummary(Preview_->Preview(), Preview_->TickedCount())
                                  : (Parser_ != nullptr ? std::string(kNoAccount) : std::string());
  lblSummary->setText(QString::fromStdString(summary));
  // Import needs a parser and a selected row. The row's kind is checked again by the dynamic_cast
  // in ImportLines.
  btnOk->setEnabled(Parser_ != nullptr && SelectedRow(*cbxAccount) != nullptr);
  chkTransfers->setVisible(previewed && Preview_->ProposedTransfers() > 0);
  ShowExpectedBalance();
}

// Recomputed on each tick change through ShowTicks, because the expected balance depends on which
// rows are chosen. Always hidden for QIF files.
void TfrmStatementImport::ShowExpectedBalance() {
  auto* target = dynamic_cast<TAccount*>(SelectedRow(*cbxAccount));
  const std::optional<TBankBalance> bank =
      Parser_ != nullptr ? StatementBalance(*Parser_) : std::nullopt;
  // Set before the dialog shows, so isVisible cannot tell.
  const bool shown = bank && target != nullptr && Preview_->rowCount() > 0 && Qif_ == nullptr;
  lblBankBalance->setVisible(shown);
  if (!shown) return;
  const TMoneySum expected = ExpectedBalance(*target, *bank, Parser_->Lines, Preview_->Chosen());
  lblBankBalance->setText(QString::fromStdString(ExpectedBalanceSentence(
      expected, *bank, Global().GetThousandSeparator(), Global().GetDecimalSeparator())));
}

// Called only from ImportLines, after Parser_ has been checked. It asks only for an account with
// no transactions whose balance after the import would not equal the statement's, and it changes
// the starting balance only if the user confirms.
void TfrmStatementImport::OfferOpeningBalance(TAccount& target, const std::vector<bool>& chosen) {
  const std::optional<TBankBalance> bank = StatementBalance(*Parser_);
  if (!bank || !HoldsNoTransactions(target)) return;
  if (ExpectedBalance(target, *bank, Parser_->Lines, chosen) == bank->Amount) return;
  const TCurrency opening = OpeningBalanceFor(*bank, Parser_->Lines, chosen);
  const QString question =
      QStringLiteral(
          "This is the first import into \"%1\". Set its opening balance to %2, so "
          "that it matches the bank's %3 on %4 after the import?")
          .arg(QString::fromStdString(target.FieldAt(TAccount::fAccountName)->AsString()),
               QString::fromStdString(Global().FormatAmount(opening)),
               QString::fromStdString(Global().FormatAmount(bank->Amount)),
               QString::fromStdString(FormatDayMonthYear(bank->Day)));
  if (!Dialogs_.Confirm(this, question)) return;
  target.FieldAt(TAccount::fStartingBalance)->SetValue(TVariant::Currency(opening));
}

// Parser_ must already be set, since it is dereferenced here. Accounts_ and Preselected_ are
// stored before SetUpQif, which builds the QIF choices and the combo items from them. The final
// call draws the first preview, because FillTargets fills the combo with its signals blocked.
void TfrmStatementImport::PrepareControls(TAccount& accounts, TAccount* preselected) {
  const std::string leftOut = LeftOutMessage(Parser_->LeftOut);
  lblLeftOut->setText(QString::fromStdString(leftOut));
  lblLeftOut->setVisible(!leftOut.empty());
  btnOk->setEnabled(false);
  Accounts_ = &accounts;
  Preselected_ = preselected;
  SetUpQif();
  cbxAccountChange();
}

// For a QIF file, the new choice is recorded for the current section first, so that
// RefreshQifPreview finds the right target.
void TfrmStatementImport::cbxAccountChange() {
  if (Qif_ != nullptr) TakeQifTarget();
  RefreshPreview(true);
}

// One preview for the account the dialog opens with, not one per item.
void TfrmStatementImport::FillTargets() {
  // Outside QIF, only the preselected account is chosen. In a QIF file, the new-account item goes
  // first, the skip item second, and the section's stored choice decides which item is current.
  const QSignalBlocker quiet(cbxAccount);
  FillAccountCombo(*cbxAccount, *Accounts_);
  if (Qif_ == nullptr) {
    if (Preselected_ != nullptr)
      SelectComboRowById(*cbxAccount, Preselected_->FieldAt(TAccount::fAccountID)->AsString(), -1);
    return;
  }
  const TQifSectionChoice& choice = QifChoices_->Choice(QifSection_);
  cbxAccount->insertItem(
      0, QStringLiteral("New account \"%1\" (%2)")
             .arg(QString::fromStdString(choice.Name), QString::fromStdString(choice.Type)));
  cbxAccount->setItemData(0, kTargetNew, kTargetRole);
  // A file with a single section is never offered the choice to leave it out.
  if (QifChoices_->Sections() > 1) {
    cbxAccount->insertItem(1, QStringLiteral("Leave out of this import"));
    cbxAccount->setItemData(1, kTargetSkip, kTargetRole);
  }
  switch (choice.Target) {
    case TQifTarget::NewAccount:
      cbxAccount->setCurrentIndex(0);
      break;
    case TQifTarget::Skip:
      cbxAccount->setCurrentIndex(1);
      break;
    case TQifTarget::Existing:
      SelectComboRowById(*cbxAccount, choice.Account->FieldAt(TAccount::fAccountID)->AsString(), 0);
      break;
  }
}

// The QIF controls show for a QIF parser only; the date order is asked when
// the file's dates leave it open, the accounts listed when there are several.
void TfrmStatementImport::SetUpQif() {
  // Choices and section index are rebuilt from scratch on every parser change, so nothing chosen
  // for an earlier format carries over.
  Qif_ = dynamic_cast<TQIFParser*>(Parser_);
  QifChoices_.reset();
  QifSection_ = 0;
  const bool ambiguous = Qif_ != nullptr && Qif_->DateDecision().Ambiguous;
  const bool book = Qif_ != nullptr && Qif_->Accounts().size() > 1;
  if (Qif_ != nullptr) {
    // Points the parser at the first section, matching QifSection_ as reset above.
    Qif_->SelectAccount(0);
    QifChoices_ =
        std::make_unique<TQifBookChoices>(*Accounts_, *Qif_, StatementName_, Preselected_);
  }
  {
    const QSignalBlocker quiet(cbxDateOrder);
    cbxDateOrder->clear();
    if (ambiguous) {
      // Each order's item carries its index into DateDecision().Orders, which cbxDateOrderChange
      // reads back.
      cbxDateOrder->addItem(QString::fromLatin1(kChooseDateOrder), -1);
      const TQifDateDecision& decision = Qif_->DateDecision();
      for (std::size_t i = 0; i < decision.Orders.size(); ++i)
        cbxDateOrder->addItem(QString::fromStdString(QifDateOrderChoice(decision, i)),
                              static_cast<int>(i));
    }
    TintInvalid(*cbxDateOrder, ambiguous);
  }
  lblDateOrder->setVisible(ambiguous);
  cbxDateOrder->setVisible(ambiguous);
  lblQifAccounts->setVisible(book);
  lstQifAccounts->setVisible(book);
  {
    const QSignalBlocker quiet(lstQifAccounts);
    lstQifAccounts->clear();
    if (book) {
      // Rows start empty; ShowQifLines writes their text on every ShowQifTicks.
      for (std::size_t i = 0; i < Qif_->Accounts().size(); ++i) lstQifAccounts->addItem(QString());
      // Done under the blocker so that lstQifAccountsChange does not run while the list is built.
      lstQifAccounts->setCurrentRow(0);
    }
  }
  // A QIF import re-ticks the transfer box even if it was unticked under an earlier format.
  if (Qif_ != nullptr) chkTransfers->setChecked(true);
  lblHeading->setText(book ? QStringLiteral("Import it to :") : QStringLiteral("Import to :"));
  FillTargets();
}

// With no current item, kind is 0 and the dynamic_cast decides. A row that is neither an extra
// item nor an account leaves the section's choice unchanged.
void TfrmStatementImport::TakeQifTarget() {
  const int index = cbxAccount->currentIndex();
  const int kind = index >= 0 ? cbxAccount->itemData(index, kTargetRole).toInt() : 0;
  if (kind == kTargetNew) {
    QifChoices_->ChooseNew(QifSection_);
  } else if (kind == kTargetSkip) {
    QifChoices_->ChooseSkip(QifSection_);
  } else if (auto* account = dynamic_cast<TAccount*>(SelectedRow(*cbxAccount))) {
    QifChoices_->ChooseExisting(QifSection_, *account);
  }
}

// While the prompt item is current, only the tint and the button state are updated. A real order
// is applied to the parser, the current section is reselected so its rows are read with that
// order, and its stored ticks are reset because the rows may now differ.
void TfrmStatementImport::cbxDateOrderChange() {
  const int order = cbxDateOrder->currentData().toInt();
  TintInvalid(*cbxDateOrder, order < 0);
  if (Qif_ == nullptr || order < 0) return ShowTicks();
  Qif_->SetDateOrder(Qif_->DateDecision().Orders.at(static_cast<std::size_t>(order)));
  Qif_->SelectAccount(QifSection_);
  QifChoices_->ResetTicks();
  RefreshPreview(false);
}

// The ticks of the section being left are saved first, but only when it had preview rows, that is,
// a target. The refresh with false then restores the ticks saved for the newly shown section.
void TfrmStatementImport::lstQifAccountsChange() {
  const int row = lstQifAccounts->currentRow();
  if (Qif_ == nullptr || row < 0 || static_cast<std::size_t>(row) == QifSection_) return;
  if (Preview_->rowCount() > 0) QifChoices_->SetTicks(QifSection_, Preview_->Chosen());
  QifSection_ = static_cast<std::size_t>(row);
  Qif_->SelectAccount(QifSection_);
  FillTargets();
  RefreshPreview(false);
}

namespace {

// The preview of a QIF section's rows. A category without a sub-category
// is the file's too, as the book import sets it.
TImportPreview QifPreview(const TAccount& root, const TAccount& target,
                          const std::vector<TCSVLineData>& rows, bool ignoreZero) {
  TImportPreview preview = PreviewStatementImport(root, target, rows, ignoreZero);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TPreviewRow& row = preview.Rows[i];
    // Example: a new row with no category of its own, whose file category is "Food" with no
    // sub-category, shows "Food" in the preview.
    if (row.Mark == TPreviewMark::New && row.Category.empty() &&
        !rows[i].MainCategoryText.empty() && rows[i].SubCategoryText.empty())
      row.Category = rows[i].MainCategoryText;
  }
  return preview;
}

// "Transfer to Visa" for a row the file makes a transfer.
std::vector<QString> QifNotes(const TQifAccount& section) {
  std::vector<QString> notes(section.Rows.size());
  // Bounded by both vectors, so a row without row info keeps an empty note.
  for (std::size_t i = 0; i < notes.size() && i < section.RowInfo.size(); ++i) {
    const std::string& other = section.RowInfo[i].TransferAccount;
    if (other.empty()) continue;
    // A positive amount reads "from" and zero or negative reads "to". Example: -50 with
    // TransferAccount "Visa" gives "Transfer to Visa".
    notes[i] = (section.Rows[i].Amount > TCurrency{} ? QStringLiteral("Transfer from %1")
                                                     : QStringLiteral("Transfer to %1"))
                   .arg(QString::fromStdString(other));
  }
  return notes;
}

}  // namespace

// The section shown against its target, with the ticks it had; every other
// section counted, so that the button says what the whole import brings.
void TfrmStatementImport::RefreshQifPreview(bool sameRows) {
  const bool ignoreZero = chkIgnoreZero->isChecked();
  // One count per section. The current section is skipped here because ShowQifTicks counts it from
  // the live preview.
  QifTicked_.assign(QifChoices_->Sections(), 0);
  for (std::size_t i = 0; i < QifChoices_->Sections(); ++i) {
    const TAccount* target = QifChoices_->PreviewTarget(i);
    if (i == QifSection_ || target == nullptr) continue;
    const std::vector<TCSVLineData>& rows = Qif_->Accounts()[i].Rows;
    const TImportPreview preview = QifPreview(*Accounts_, *target, rows, ignoreZero);
    const std::vector<bool>& chosen = QifChoices_->Choice(i).Chosen;
    for (std::size_t r = 0; r < preview.Rows.size(); ++r)
      if (preview.Rows[r].Mark == TPreviewMark::New && (r >= chosen.size() || chosen[r]))
        ++QifTicked_[i];
  }
  const TAccount* target = QifChoices_->PreviewTarget(QifSection_);
  // A section being left out has no target, so its preview stays empty.
  if (target == nullptr) {
    Preview_->Clear();
  } else {
    Preview_->Show(Parser_->Lines, QifPreview(*Accounts_, *target, Parser_->Lines, ignoreZero),
                   sameRows);
    // Saved ticks come back only when the rows were rebuilt; with sameRows, the ticks already
    // shown stay as they are.
    if (!sameRows) Preview_->RestoreTicks(QifChoices_->Choice(QifSection_).Chosen);
    Preview_->ShowNotes(QifNotes(Qif_->Accounts()[QifSection_]));
  }
  ShowQifLeftOut();
  ShowTicks();
}

// What the whole file holds that no account takes, in the date order chosen.
void TfrmStatementImport::ShowQifLeftOut() {
  std::string said;
  for (const std::string& sentence : QifLeftOutSentences(Qif_->FileLeftOut()))
    said += (said.empty() ? "" : "; ") + sentence;
  lblLeftOut->setText(QString::fromStdString(said.empty() ? said : said + "."));
  lblLeftOut->setVisible(!said.empty());
}

// The button counts the live ticks of the shown section plus the stored counts of every other
// section. For the summary, a choices problem wins over the open date order, which wins over the
// section summary; the summary is prefixed with the section's name when the file has several.
void TfrmStatementImport::ShowQifTicks() {
  int total = Preview_->TickedCount();
  for (std::size_t i = 0; i < QifTicked_.size(); ++i)
    if (i != QifSection_) total += QifTicked_[i];
  btnOk->setText(QString::fromStdString(ImportButtonCaption(total)));
  const std::string problem = QifChoices_->Problem();
  // isVisibleTo is used because this also runs before the dialog is shown.
  const bool orderOpen = cbxDateOrder->isVisibleTo(this) && cbxDateOrder->currentData().toInt() < 0;
  std::string summary = QifChoices_->PreviewTarget(QifSection_) == nullptr
                            ? std::string(kLeftOutSection)
                            : PreviewSummary(Preview_->Preview(), Preview_->TickedCount());
  if (QifChoices_->Sections() > 1) {
    const std::string& named = Qif_->Accounts()[QifSection_].Name;
    // The file's own section name is used, falling back to the choice's name when that is empty.
    summary = (named.empty() ? QifChoices_->Choice(QifSection_).Name : named) + ": " + summary;
  }
  if (orderOpen) summary = kDateOrderNeeded;
  if (!problem.empty()) summary = problem;
  lblSummary->setText(QString::fromStdString(summary));
  TintInvalid(*cbxAccount, !problem.empty());
  btnOk->setEnabled(problem.empty() && !orderOpen);
  // QIF imports hide the transfer box and the bank balance, though the box stays checked from
  // SetUpQif.
  chkTransfers->hide();
  lblBankBalance->hide();
  ShowQifLines();
}

void TfrmStatementImport::ShowQifLines() {
  const std::string thousand = Global().GetThousandSeparator();
  const std::string decimal = Global().GetDecimalSeparator();
  // One line per section, written with the user's separators.
  for (int i = 0; i < lstQifAccounts->count(); ++i)
    lstQifAccounts->item(i)->setText(
        QString::fromStdString(QifChoices_->Line(static_cast<std::size_t>(i), thousand, decimal)));
}

// Returns nullopt when the dialog is cancelled, when no account is selected, or when the parser
// was refused. A QIF file goes to ImportBook instead.
std::optional<TAccountImport> TfrmStatementImport::ImportLines(TCSVParser& parser,
                                                               TAccount& accounts,
                                                               TAccount* preselected) {
  Parser_ = &parser;
  PrepareControls(accounts, preselected);
  if (Dialogs_.Exec(*this) != QDialog::Accepted) return std::nullopt;
  if (Qif_ != nullptr) return ImportBook(accounts);
  auto* target = dynamic_cast<TAccount*>(SelectedRow(*cbxAccount));
  if (target == nullptr || Parser_ == nullptr) return std::nullopt;
  const std::vector<bool> chosen = Preview_->Chosen();
  const bool ignoreZero = chkIgnoreZero->isChecked();
  // Asked before the import, while the account still holds no transactions.
  OfferOpeningBalance(*target, chosen);
  TAccountImport done{target, {}, StatementBalance(*Parser_)};
  // A date of 0 is skipped and the first nonzero date seeds FirstDay. Example: dates 20, 0 and 12
  // give FirstDay 12 and LastDay 20.
  for (const TCSVLineData& row : Parser_->Lines) {
    if (row.Date == 0) continue;
    done.FirstDay = done.FirstDay == 0 ? row.Date : std::min(done.FirstDay, row.Date);
    done.LastDay = std::max(done.LastDay, row.Date);
  }

  const TImportCallbacks callbacks = Callbacks();
  // The dialog is closed again whatever the import does, an error included.
  BeginWork();
  const auto ended = qScopeGuard([this] { EndWork(); });
  // Proposed transfers are passed on only while the box is ticked; otherwise the vector is empty.
  const std::vector<std::optional<TTransferMatch>> transfers =
      chkTransfers->isChecked() ? Preview_->TakenTransfers()
                                : std::vector<std::optional<TTransferMatch>>();
  // Qualified with tf:: because unqualified lookup inside the class would find this member
  // function instead of the free one.
  done.Result =
      tf::ImportLines(accounts, *target, Parser_->Lines, ignoreZero, callbacks, chosen, transfers);
  return done;
}

// Both callbacks capture this, so they may only run while the dialog exists, as they do during the
// import started here.
TImportCallbacks TfrmStatementImport::Callbacks() {
  TImportCallbacks callbacks;
  callbacks.Message = [this](const std::string& text) {
    Dialogs_.Inform(this, QStringLiteral("Information"), QString::fromStdString(text));
  };
  callbacks.Progress = [this](const std::string& caption, int position, int count) {
    ShowProgress(caption, position, count);
  };
  return callbacks;
}

// Every account of the file through the core's book import; the page then
// finishes the account that received most, the others are finished here.
std::optional<TAccountImport> TfrmStatementImport::ImportBook(TAccount& accounts) {
  // Saves the shown section's ticks first; the book import reads every section's ticks from
  // QifChoices_.
  if (Preview_->rowCount() > 0) QifChoices_->SetTicks(QifSection_, Preview_->Chosen());
  const bool ignoreZero = chkIgnoreZero->isChecked();
  const TImportCallbacks callbacks = Callbacks();
  BeginWork();
  const auto ended = qScopeGuard([this] { EndWork(); });
  const TQifBookImport book =
      ImportQifBook(accounts, *Qif_, QifChoices_->Choices(), callbacks, ignoreZero);
  FinishQifImport(accounts, book, nullptr);
  BookSentences_ =
      QifImportSentences(book, Global().GetThousandSeparator(), Global().GetDecimalSeparator());
  TAccountImport done;
  // Starting at -1 lets a section that imported nothing still be chosen. Because the comparison is
  // strict, a tie keeps the earlier section. Example: sections importing 0, 7 and 7 pick the
  // second.
  int most = -1;
  for (const TQifSectionImport& section : book.Sections) {
    // The result is worth reporting when any section set an opening balance, or when the file held
    // more than one section.
    BookWorthSaying_ = BookWorthSaying_ || section.Opening != TQifOpening::None;
    if (section.Result.Imported > most) {
      most = section.Result.Imported;
      done.Account = section.Account;
    }
    const TImportResult& result = section.Result;
    done.Result.Rows += result.Rows;
    done.Result.Duplicates += result.Duplicates;
    done.Result.SkippedZero += result.SkippedZero;
    done.Result.Unticked += result.Unticked;
    done.Result.Imported += result.Imported;
    done.Result.Transfers += result.Transfers;
    // The date range spans the rows of every imported section, with the same rule for a date of 0
    // as in ImportLines.
    for (const TCSVLineData& row : Qif_->Accounts()[section.Section].Rows) {
      if (row.Date == 0) continue;
      done.FirstDay = done.FirstDay == 0 ? row.Date : std::min(done.FirstDay, row.Date);
      done.LastDay = std::max(done.LastDay, row.Date);
    }
  }
  BookWorthSaying_ = BookWorthSaying_ || book.Sections.size() > 1;
  if (done.Account == nullptr) return std::nullopt;
  return done;
}

// Disables every input so nothing can change the rows or choices mid-import.
void TfrmStatementImport::BeginWork() {
  Working_ = true;
  for (QWidget* control :
       {static_cast<QWidget*>(btnOk), static_cast<QWidget*>(btnCancel),
        static_cast<QWidget*>(cbxAccount), static_cast<QWidget*>(cbxFormat),
        static_cast<QWidget*>(cbxDateOrder), static_cast<QWidget*>(lstQifAccounts),
        static_cast<QWidget*>(chkIgnoreZero), static_cast<QWidget*>(chkTransfers),
        static_cast<QWidget*>(grdPreview)})
    control->setEnabled(false);
  lblProgress->show();
  pbProgress->show();
  pbProgress->setValue(0);
  // The modal question is over; the dialog stays up to show the progress
  // and keeps the rest of the program out of reach meanwhile.
  setWindowModality(Qt::ApplicationModal);
  // Exec has already returned and hidden the dialog, so it is shown again without a modal loop of
  // its own.
  show();
  // Lets the dialog paint before the import holds the thread.
  RunPendingEvents();
}

void TfrmStatementImport::EndWork() {
  Working_ = false;
  // Runs through the scope guards, so the dialog hides even when the import throws.
  hide();
}

// Redraws for the first and last positions, and otherwise at most once every kRepaintMs. Example:
// position 500 of 2000 reported 9 ms after the last redraw is skipped.
void TfrmStatementImport::ShowProgress(const std::string& caption, int position, int count) {
  const bool due = position <= 1 || position >= count || !LastRepaint_.isValid() ||
                   LastRepaint_.elapsed() >= kRepaintMs;
  if (!due) return;
  const QString text = QString::fromStdString(caption);
  setWindowTitle(text);
  lblProgress->setText(text);
  pbProgress->setRange(0, count);
  pbProgress->setValue(position);
  RunPendingEvents();
}

void TfrmStatementImport::RunPendingEvents() {
  // Processing events during the import can deliver Escape, close and key events; the Working_
  // checks in reject, closeEvent and eventFilter turn them away.
  QCoreApplication::processEvents();
  LastRepaint_.restart();
}

// Escape and Cancel are ignored while an import runs.
void TfrmStatementImport::reject() {
  if (Working_) return;
  QDialog::reject();
}

void TfrmStatementImport::showEvent(QShowEvent* event) {
  // Centred_ keeps the centring and first focus to the first show, since BeginWork shows the
  // dialog again.
  if (!Centred_) {
    Centred_ = true;
    CentreOnScreen(*this);
    // The open date order question comes first.
    if (cbxDateOrder->isVisibleTo(this) && cbxDateOrder->currentData().toInt() < 0)
      cbxDateOrder->setFocus();
    else
      cbxAccount->setFocus();
  }
  QDialog::showEvent(event);
}

// Space ticks or unticks the current row wherever the cursor stands in it,
// but in the note of a proposed transfer, where it takes or declines that.
bool TfrmStatementImport::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdPreview && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && !Working_) {
    const QModelIndex current = grdPreview->currentIndex();
    if (current.column() == TImportPreviewModel::colNote && chkTransfers->isChecked() &&
        Preview_->HasProposal(current.row()))
      Preview_->ToggleTransfer(current.row());
    else
      Preview_->ToggleTick(current.row());
    // The key is consumed so the table does not act on Space itself.
    return true;
  }
  // The menu key opens the row's menu on the current row, not where the
  // mouse happens to be.
  if (watched == grdPreview && event->type() == QEvent::KeyPress && !Working_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Menu ||
        (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
      // Shift+F10 opens the menu as the menu key does, at the centre of the current cell.
      ShowRowMenu(grdPreview->visualRect(grdPreview->currentIndex()).center());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmStatementImport::ShowRowMenu(const QPoint& place) {
  const QModelIndex at = grdPreview->indexAt(place);
  const int row = at.isValid() ? at.row() : grdPreview->currentIndex().row();
  // Rows that cannot be ticked get no menu, nor does anything while an import runs.
  if (Working_ || !Preview_->Tickable(row)) return;
  QMenu menu(this);
  QAction* import = menu.addAction(QStringLiteral("&Import this row"));
  import->setCheckable(true);
  import->setChecked(Preview_->Chosen()[static_cast<std::size_t>(row)]);
  connect(import, &QAction::triggered, this, [this, row] { Preview_->ToggleTick(row); });
  if (Preview_->HasProposal(row)) {
    QAction* transfer = menu.addAction(QStringLiteral("Make this a &transfer"));
    transfer->setCheckable(true);
    transfer->setChecked(Preview_->TransferTaken(row));
    // Still listed while transfers are switched off, but disabled, so the taken state stays
    // visible.
    transfer->setEnabled(chkTransfers->isChecked());
    connect(transfer, &QAction::triggered, this, [this, row] { Preview_->ToggleTransfer(row); });
  }
  // Blocks until the menu closes; the actions' lambdas toggle through the model.
  menu.exec(grdPreview->viewport()->mapToGlobal(place));
}

void TfrmStatementImport::closeEvent(QCloseEvent* event) {
  // Closing the window is refused while an import runs.
  if (Working_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tf
