/*
 * Runs the accounts-and-transactions page: a fixed-width accounts grid on the left and, on the
 * right, the selected account's transactions, filtered by a text box and a from/to date range
 * unless "Ignore Dates" is ticked. The constructor builds the top strip, the grids, the bottom
 * strip, the yellow notice panel and the getting-started panel, and only then connects signals.
 * Changing the account row, the range or the filter goes through ShowTransactions, which stores
 * the view state and lists the rows again. Most commands name an undo step with Global_.NameStep
 * before changing rows, settle the account, list it again and then save or note the change.
 * eventFilter routes grid keys, the delete button's modifiers, clicks in the date boxes and the
 * closing of the calendar popups.
 */
#include "gui/workspace/FrmTransactionViewer.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <random>

#include "app/Global.h"
#include "base/Formats.h"
#include "gui/app/ButtonCaption.h"
#include "gui/app/DateConversion.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/FormLook.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/AccountsGridDelegate.h"
#include "gui/workspace/AccountsGridModel.h"
#include "gui/workspace/ActivityStrip.h"
#include "gui/workspace/HelpPanel.h"
#include "gui/workspace/StatementImportCommand.h"
#include "gui/workspace/TransactionDrag.h"
#include "gui/workspace/TransactionExportCommand.h"
#include "gui/workspace/TransactionMenus.h"
#include "gui/workspace/TransactionsGridDelegate.h"
#include "gui/workspace/TransactionsGridModel.h"
#include "import/BankBalance.h"
#include "model/Account.h"
#include "model/ImportSettings.h"
#include "model/Transactions.h"
#include "workspace/ActivityTestData.h"
#include "workspace/CopyBalanceRange.h"
#include "workspace/ExportProposal.h"
#include "workspace/ImportStep.h"
#include "workspace/StepNames.h"
#include "workspace/TransactionListing.h"
#include "workspace/TransactionViewState.h"
#include "workspace/UndoHistory.h"

namespace tf {
namespace {

// Width of the accounts grid. The accounts heading and the bottom strip's spacer both add 6, which
// is the spacing of the grids row, so that what sits above and below the transactions grid starts
// at its left edge.
constexpr int kAccountsWidth = 250;
// Default pixel widths of the user-sized columns, in the order of kSizedColumns. They are used
// when no stored widths exist, or when the stored list does not hold exactly four entries.
constexpr int kDateWidth = 80, kCategoryWidth = 130, kAmountWidth = 90, kBalanceWidth = 90;
// The minimum is also the header's minimum section size. The maximum applies only to widths read
// back from the preferences, not to a width dragged in this session.
constexpr int kMinimumColumnWidth = 30, kMaximumColumnWidth = 600;
// The columns the user sizes, in the order their widths are stored.
constexpr std::array<int, 4> kSizedColumns = {
    TTransactionsGridModel::colDate, TTransactionsGridModel::colCategory,
    TTransactionsGridModel::colAmount, TTransactionsGridModel::colBalance};
// Preference key. Its value holds the four widths joined by commas in kSizedColumns order, for
// example "80,130,90,90".
constexpr const char* kColumnWidthsSetting = "transactioncolumns";
// Pixels kept between the help panel and the page's right edge, and between the top of the
// transactions grid and the panel's top.
constexpr int kHelpOffset = 40;
// Delay after the first show before TimerFormShowTimer decides whether the getting-started panel
// appears.
constexpr int kHelpDelayMs = 500;
// How long "working..." stays up after recognition, so that a quick run is seen.
constexpr int kRecognitionPauseMs = 350;
// The caption put back after a recognition run. It matches the caption the button gets in
// BuildBottomStrip, so the Alt+R mnemonic survives a run.
const QString kRecogniseCaption = QStringLiteral("&Recognise Transactions");
const QString kWarningTitle = QStringLiteral("Warning");
const QString kInformationTitle = QStringLiteral("Information");

// Bold 13-pixel Arial font for the two grid headings.
QFont HeadingFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

// Creates a grey heading label in HeadingFont. It is used for the "Accounts" and "Transactions"
// titles of the top strip.
QLabel* NewHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeadingFont());
  label->setStyleSheet(QStringLiteral("color: grey;"));
  return label;
}

// Gives both grids the same look. Whole rows are selected, cells are never edited in place (rows
// open in their own editors), row heights are fixed, and the row header is hidden. Heading clicks
// do nothing. With the horizontal scroll bar off, the columns must fit the width, which the
// stretching description column takes care of.
void SetupGrid(QTableView& grid, int rowHeight) {
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setShowGrid(false);
  grid.setWordWrap(false);
  grid.verticalHeader()->hide();
  grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid.verticalHeader()->setDefaultSectionSize(rowHeight);
  grid.horizontalHeader()->setFixedHeight(25);
  grid.horizontalHeader()->setHighlightSections(false);
  grid.horizontalHeader()->setSectionsClickable(false);
  grid.horizontalHeader()->setFont(GridFont());
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Keys that open the current row of a grid, but only when pressed without modifiers. HandleGridKey
// opens on their release.
bool IsOpenKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Shift, Alt or Ctrl held: delete without asking.
bool SkipsConfirmation(Qt::KeyboardModifiers modifiers) {
  return (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) != 0;
}

// Shared field readers. Each returns a field's value as a string for step names, selection by id
// and messages.
std::string IdOf(const TTransactions& row) {
  return row.FieldAt(TTransactions::fTransactionID)->AsString();
}

std::string DescriptionOf(const TTransactions& row) {
  return row.FieldAt(TTransactions::fDescription)->AsString();
}

std::string NameOf(const TAccount& account) {
  return account.FieldAt(TAccount::fAccountName)->AsString();
}

// Keeps the event loop turning, without user input, for a moment.
void PauseWithoutInput(int milliseconds) {
  // Runs a nested event loop that quits when the single-shot timer fires. Painting and timers go
  // on meanwhile, while key and mouse input is held back until the loop ends.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// Order matters here. The strips and grids exist before the layout adds them. The notice is built
// after the top strip is placed, so it sits between the top strip and the grids. The menus and the
// drag helper are made after the grids they use. The connections come last, once every control
// they name exists.
TfrmTransactionViewer::TfrmTransactionViewer(TGlobal& global, TWorkspaceDialogs dialogs,
                                             QWidget* parent)
    : QWidget(parent),
      Global_(global),
      Dialogs_(std::move(dialogs)),
      AccountsModel_(new TAccountsGridModel(global, this)),
      TransactionsModel_(new TTransactionsGridModel(global, this)),
      CopiedTransaction_(std::make_unique<TTransactions>(nullptr, TBoneKind::Single)) {
  // The recognition run is held as a replaceable function. btnRecogniseTransactionsClick calls it
  // on the root accounts and uses the count it returns for the step name and the notice.
  Recognition = [](TAccount& root) { return CountedRecognition(root); };
  setObjectName(QStringLiteral("frmTransactionViewer"));
  ApplyFormLook(*this);
  // A deleted copy slot counts as empty: mnuPasteTransactionClick returns at once until a copy
  // fills it.
  CopiedTransaction_->Deleted = true;
  BuildTopStrip();
  BuildGrids();
  BuildBottomStrip();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  layout->addWidget(pnlTop);
  // The notice panel is added after pnlTop and before the grids, so it appears as a band under the
  // date controls when shown.
  BuildNotice();
  layout->addWidget(pnlNotice);
  auto* grids = new QHBoxLayout;
  grids->setSpacing(6);
  grids->addWidget(grdAccounts);
  grids->addWidget(grdMain, 1);
  layout->addLayout(grids, 1);
  layout->addWidget(pnlBottom);
  BuildHelp();
  // The menus are created before ConnectMenus and ConnectCommands, which wire their actions and
  // popups.
  Menus = new TTransactionMenus(this);
  // The drag helper watches both grids. Its CanDrop and Drop callbacks are set in ConnectCommands.
  Drag = new TTransactionDrag(grdMain, grdAccounts, this);
  // The current month, without a fill: the first show restores the stored range first.
  SetDateRange(MonthRange(Today()));
  // SetDateRange blocks the pickers' signals, so setting the initial month here lists nothing,
  // even before the connections exist.
  ConnectControls();
  ConnectCommands();
  ConnectMenus();
  SetTabOrder();
  // F1 wherever the keyboard is in the window, also before anything has it.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, &TfrmTransactionViewer::ShowHelpPanel);
  // Escape is enabled only while the help panel is shown (ShowHelpPanel and HideHelpPanel switch
  // it). Otherwise the key goes on to the focused control.
  HideHelpKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  HideHelpKey_->setContext(Qt::WindowShortcut);
  HideHelpKey_->setEnabled(false);
  connect(HideHelpKey_, &QShortcut::activated, this, &TfrmTransactionViewer::HideHelpPanel);
}

// Builds the notice band shown by ShowNotice and ShowImportNotice. It starts hidden. Its three
// buttons are hidden by ShowNotice and shown again only by the import notice, each when it
// applies.
void TfrmTransactionViewer::BuildNotice() {
  pnlNotice = new QFrame(this);
  pnlNotice->setObjectName(QStringLiteral("pnlNotice"));
  pnlNotice->setFrameShape(QFrame::StyledPanel);
  pnlNotice->setAutoFillBackground(true);
  QPalette palette = pnlNotice->palette();
  palette.setColor(QPalette::Window, QColor(0xFF, 0xF6, 0xD5));
  pnlNotice->setPalette(palette);
  lblNotice = new QLabel(pnlNotice);
  lblNotice->setObjectName(QStringLiteral("lblNotice"));
  lblNotice->setWordWrap(true);
  lblNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnShowImported = new QPushButton(QStringLiteral("Show &Them"), pnlNotice);
  btnImportIgnoreDates = new QPushButton(QStringLiteral("Tick \"Ignore &Dates\""), pnlNotice);
  btnImportIgnoreDates->setToolTip(QStringLiteral("List every date of the account"));
  btnShowStatementRows = new QPushButton(QStringLiteral("Show &Rows"), pnlNotice);
  btnShowStatementRows->setToolTip(QStringLiteral("List the statement's days in the account"));
  btnCloseNotice = new QToolButton(pnlNotice);
  btnCloseNotice->setText(QStringLiteral("×"));
  btnCloseNotice->setToolTip(QStringLiteral("Close this message"));
  btnCloseNotice->setAutoRaise(true);
  auto* layout = new QHBoxLayout(pnlNotice);
  layout->setContentsMargins(6, 2, 2, 2);
  layout->addWidget(lblNotice, 1);
  layout->addWidget(btnShowImported);
  layout->addWidget(btnImportIgnoreDates);
  layout->addWidget(btnShowStatementRows);
  layout->addWidget(btnCloseNotice);
  pnlNotice->hide();
  // The close button only hides the band. The last import's details stay, so its buttons keep
  // working if the notice is shown again.
  connect(btnCloseNotice, &QToolButton::clicked, pnlNotice, &QWidget::hide);
  connect(btnShowImported, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnShowImportedClick);
  connect(btnImportIgnoreDates, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnImportIgnoreDatesClick);
  connect(btnShowStatementRows, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnShowStatementRowsClick);
}

// Chains the page's controls in the order listed, covering the top strip, then the notice buttons,
// then the grids, then the bottom buttons.
void TfrmTransactionViewer::SetTabOrder() {
  QWidget* order[] = {edtTransactionsFilter,
                      btnPreviousMonth,
                      dtpFrom,
                      dtpTo,
                      btnNextMonth,
                      chkIgnoreDates,
                      btnShowImported,
                      btnImportIgnoreDates,
                      btnShowStatementRows,
                      btnCloseNotice,
                      grdAccounts,
                      grdMain,
                      btnAddAccount,
                      btnDeleteAccount,
                      btnTranAdd,
                      btnTransDelete,
                      btnRemoveDuups,
                      btnImport,
                      btnRecogniseTransactions,
                      btnRecogniseManagement};
  // Each pair of neighbours is linked once, so the 20 widgets listed give 19 setTabOrder calls,
  // starting with filter to previous month.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

TfrmTransactionViewer::~TfrmTransactionViewer() {
  // The grids outlive this body as QWidget children; hiding them on the way
  // out resizes their columns, which must no longer reach this page.
  grdMain->horizontalHeader()->disconnect(this);
}

// Creates a date box for the top strip. The UK English locale with "dd MMM yyyy" shows English
// month abbreviations whatever the system locale is.
QDateEdit* TfrmTransactionViewer::NewDatePicker() {
  auto* picker = new QDateEdit(pnlTop);
  picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  picker->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
  picker->setCalendarPopup(true);
  // A year typed digit by digit passes through years such as 202; the range
  // follows the date once it is whole (Enter, leaving the box, the arrows).
  picker->setKeyboardTracking(false);
  // The filter sees the calendar popup's window, and the Hide event of that window is what calls
  // dtpCloseUp.
  picker->calendarWidget()->window()->installEventFilter(this);
  // A click into the day, the month or the year selects that part, so that
  // what is typed next replaces it.
  if (auto* edit = picker->findChild<QLineEdit*>()) {
    edit->installEventFilter(this);
    // Pairs the inner line edit with its picker, so that on mouse release eventFilter can select
    // the section under the cursor.
    DatePickerEdits_.push_back({edit, picker});
  }
  return picker;
}

// Lays out the top strip: the two headings, a stretch, the filter box, then the month arrows, both
// date boxes and Ignore Dates.
void TfrmTransactionViewer::BuildTopStrip() {
  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  lblAccountHeading = NewHeading(QStringLiteral("Accounts"), pnlTop);
  // The extra 6 pixels match the spacing of the grids row, so "Transactions" starts above the
  // transactions grid.
  lblAccountHeading->setFixedWidth(kAccountsWidth + 6);
  lblTransactionsHeading = NewHeading(QStringLiteral("Transactions"), pnlTop);
  edtTransactionsFilter = new QLineEdit(pnlTop);
  // The same placeholder text is checked in edtTransactionsFilterChange, where text equal to it
  // does not list the rows again.
  edtTransactionsFilter->setPlaceholderText(QString::fromLatin1(kTransactionFilterPlaceholder));
  QPalette grey = edtTransactionsFilter->palette();
  grey.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
  edtTransactionsFilter->setPalette(grey);
  edtTransactionsFilter->setClearButtonEnabled(true);
  edtTransactionsFilter->setMinimumWidth(200);
  btnPreviousMonth = new QToolButton(pnlTop);
  btnPreviousMonth->setArrowType(Qt::LeftArrow);
  btnPreviousMonth->setToolTip(QStringLiteral("Previous Month"));
  dtpFrom = NewDatePicker();
  lblto = new QLabel(QStringLiteral("to "), pnlTop);
  dtpTo = NewDatePicker();
  btnNextMonth = new QToolButton(pnlTop);
  btnNextMonth->setArrowType(Qt::RightArrow);
  btnNextMonth->setToolTip(QStringLiteral("Next Month"));
  chkIgnoreDates = new QCheckBox(QStringLiteral("Ignore Dates"), pnlTop);

  auto* layout = new QHBoxLayout(pnlTop);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblAccountHeading);
  layout->addWidget(lblTransactionsHeading);
  layout->addStretch(1);
  layout->addWidget(edtTransactionsFilter, 1);
  layout->addSpacing(12);
  for (QWidget* control : std::initializer_list<QWidget*>{btnPreviousMonth, dtpFrom, lblto, dtpTo,
                                                          btnNextMonth, chkIgnoreDates})
    layout->addWidget(control);
}

// Builds the accounts grid (single selection, stretched columns, fixed width) and the transactions
// grid (contiguous selection, user-sized columns with restored widths).
void TfrmTransactionViewer::BuildGrids() {
  grdAccounts = new QTableView(this);
  grdAccounts->setObjectName(QStringLiteral("grdAccounts"));
  SetupGrid(*grdAccounts, 40);
  // One account at a time. The transactions grid allows a contiguous block, which
  // CommandTransactions hands to the multi-row commands.
  grdAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
  grdAccounts->setModel(AccountsModel_);
  grdAccounts->setItemDelegate(new TAccountsGridDelegate(Global_, grdAccounts));
  grdAccounts->setFont(GridFont());
  grdAccounts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grdAccounts->setFixedWidth(kAccountsWidth);

  grdMain = new QTableView(this);
  grdMain->setObjectName(QStringLiteral("grdMain"));
  SetupGrid(*grdMain, 20);
  grdMain->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grdMain->setModel(TransactionsModel_);
  grdMain->setItemDelegate(new TTransactionsGridDelegate(Global_, grdMain));
  grdMain->setFont(GridFont());
  QHeaderView* header = grdMain->horizontalHeader();
  // The user widens a column by its heading's edge; the description takes
  // what the others leave, and the widths come back at the next start.
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionResizeMode(TTransactionsGridModel::colDescription, QHeaderView::Stretch);
  header->setMinimumSectionSize(kMinimumColumnWidth);
  // Only fills ColumnWidths_. The widths reach the header in LayoutGrids, which guards against
  // storing them back.
  RestoreColumnWidths();
  // The old size is dropped. Only the new width matters to ColumnResized.
  connect(header, &QHeaderView::sectionResized, this,
          [this](int column, int, int width) { ColumnResized(column, width); });
  for (QTableView* grid : {grdAccounts, grdMain}) {
    // Both grids go through eventFilter for Delete, Insert, Space and Enter. Their context menus
    // are opened by ConnectMenus.
    grid->installEventFilter(this);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab goes on to the next control of the page; the arrows move within a grid.
    grid->setTabKeyNavigation(false);
  }
}

// Buttons are parented to pnlBottom, so BuildBottomStrip must create that panel before calling
// this.
QPushButton* TfrmTransactionViewer::NewButton(const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, pnlBottom);
  button->setToolTip(hint);
  button->setMinimumHeight(34);
  return button;
}

void TfrmTransactionViewer::BuildBottomStrip() {
  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  btnAddAccount =
      NewButton(QStringLiteral("Add\\nAccount"), QStringLiteral("Create new an Account"));
  btnDeleteAccount =
      NewButton(QStringLiteral("Delete\\nAccount"), QStringLiteral("Delete Selected Account"));
  ExpandButtonCaption(*btnAddAccount);
  ExpandButtonCaption(*btnDeleteAccount);
  btnTranAdd = NewButton(
      QStringLiteral("Add"),
      QStringLiteral("Create new a Transaction for selected Account (Shortcut key Insert)"));
  btnTransDelete = NewButton(QStringLiteral("Delete"),
                             QStringLiteral("Delete Selected Transaction (Shortcut key Delete)"));
  btnRemoveDuups = NewButton(QStringLiteral("Remove Duplicates"), {});
  btnImport =
      NewButton(QStringLiteral("&Import Transactions"),
                QStringLiteral("Import Transactions from statements of the bank (Alt + I)"));
  btnRecogniseTransactions = NewButton(
      QStringLiteral("&Recognise Transactions"),
      QStringLiteral("Recognise Transactions based on patterns you have has supplied (Alt + R)"));
  btnRecogniseManagement = NewButton(QStringLiteral("…"), QStringLiteral("Recognition Patterns"));
  btnRecogniseManagement->setAccessibleName(QStringLiteral("Recognition Patterns"));
  for (const auto& [button, name] : std::initializer_list<std::pair<QPushButton*, const char*>>{
           {btnAddAccount, "btnAddAccount"},
           {btnDeleteAccount, "btnDeleteAccount"},
           {btnTranAdd, "btnTranAdd"},
           {btnTransDelete, "btnTransDelete"},
           {btnRemoveDuups, "btnRemoveDuups"},
           {btnImport, "btnImport"},
           {btnRecogniseTransactions, "btnRecogniseTransactions"},
           {btnRecogniseManagement, "btnRecogniseManagement"}})
    button->setObjectName(QLatin1String(name));
  // The clicked signal carries no keyboard modifiers. The filter records them on mouse or key
  // release, just before clicked fires, and btnTransDeleteClick reads them.
  btnTransDelete->installEventFilter(this);
  // The activity strip gets a function rather than a list, so each time it calls it, it sees the
  // rows listed at that moment, as const pointers.
  pboxActivity = new TActivityStrip(
      [this] {
        const std::vector<TTransactions*> listed = ListedTransactions();
        return std::vector<const TTransactions*>(listed.begin(), listed.end());
      },
      Global_.NumberFormat(), pnlBottom);
  pboxActivity->setObjectName(QStringLiteral("pboxActivity"));
  pboxActivity->setMinimumHeight(34);

  // The totals get a row of their own above the buttons, so that neither
  // squeezes the other at the window's smallest size.
  auto* layout = new QVBoxLayout(pnlBottom);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(pboxActivity);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  buttons->addWidget(btnAddAccount);
  buttons->addWidget(btnDeleteAccount);
  // Lines the transaction buttons up with the transactions grid while there
  // is room, and gives way first when there is not.
  const int accountButtons = btnAddAccount->sizeHint().width() +
                             btnDeleteAccount->sizeHint().width() + 2 * buttons->spacing();
  buttons->addSpacerItem(new QSpacerItem(std::max(0, kAccountsWidth + 6 - accountButtons), 0,
                                         QSizePolicy::Preferred, QSizePolicy::Minimum));
  buttons->addWidget(btnTranAdd);
  buttons->addWidget(btnTransDelete);
  buttons->addWidget(btnRemoveDuups);
  buttons->addStretch(1);
  buttons->addWidget(btnImport);
  buttons->addWidget(btnRecogniseTransactions);
  buttons->addWidget(btnRecogniseManagement);
  layout->addLayout(buttons);
  // No fixed widths: a button narrower than its caption would cut it.
}

// The help panel is a child of the page and floats over the grids, placed by PlaceHelpPanel. The
// three orange frames live in the bottom strip, hidden, and are shown behind buttons while a tip
// is hovered. The timer fires once after each start.
void TfrmTransactionViewer::BuildHelp() {
  pnlAccountHelp = new THelpPanel(this);
  pnlAccountHelp->hide();
  const QColor orange(0xFF, 0x80, 0x40);
  for (QFrame** frame : {&pnlHigh1, &pnlHigh2, &pnlHigh3}) {
    *frame = new QFrame(pnlBottom);
    (*frame)->setAutoFillBackground(true);
    QPalette palette = (*frame)->palette();
    palette.setColor(QPalette::Window, orange);
    (*frame)->setPalette(palette);
    (*frame)->hide();
  }
  TimerFormShow = new QTimer(this);
  TimerFormShow->setSingleShot(true);
  TimerFormShow->setInterval(kHelpDelayMs);
}

// Connects the navigation controls, the grids' selection and double-clicks, the help timer and the
// help panel's signals.
void TfrmTransactionViewer::ConnectControls() {
  connect(btnPreviousMonth, &QToolButton::clicked, this, [this] { btnMonthClick(false); });
  connect(btnNextMonth, &QToolButton::clicked, this, [this] { btnMonthClick(true); });
  connect(chkIgnoreDates, &QCheckBox::clicked, this, &TfrmTransactionViewer::chkIgnoreDatesClick);
  // Both pickers share one handler. It reads the range from both boxes, so it does not matter
  // which one changed.
  connect(dtpFrom, &QDateEdit::dateChanged, this, &TfrmTransactionViewer::dtpFromChange);
  connect(dtpTo, &QDateEdit::dateChanged, this, &TfrmTransactionViewer::dtpFromChange);
  connect(edtTransactionsFilter, &QLineEdit::textChanged, this,
          &TfrmTransactionViewer::edtTransactionsFilterChange);
  // Row changes during RefreshAccounts are ignored through RebuildingAccounts_. RefreshAccounts
  // lists the rows once itself.
  connect(grdAccounts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfrmTransactionViewer::AccountRowChanged);
  connect(grdAccounts, &QTableView::doubleClicked, this, &TfrmTransactionViewer::OpenAccount);
  connect(grdMain, &QTableView::doubleClicked, this, &TfrmTransactionViewer::OpenTransaction);
  connect(TimerFormShow, &QTimer::timeout, this, &TfrmTransactionViewer::TimerFormShowTimer);
  connect(pnlAccountHelp, &THelpPanel::hideForeverClicked, this,
          &TfrmTransactionViewer::btnCloseHelpClick);
  connect(pnlAccountHelp, &THelpPanel::hideClicked, this, &TfrmTransactionViewer::HideHelpPanel);
  connect(pnlAccountHelp, &THelpPanel::openDataFolderClicked, this, [this] {
    // Opens the folder that holds the data file, not the file itself.
    OpenDocument(QFileInfo(QString::fromStdString(Global_.DataFilePath())).absolutePath());
  });
  connect(pnlAccountHelp, &THelpPanel::firstTipHovered, this,
          [this](bool over) { ShowHighlight(pnlHigh1, btnAddAccount, over); });
  connect(pnlAccountHelp, &THelpPanel::secondTipHovered, this, [this](bool over) {
    ShowHighlight(pnlHigh2, btnTranAdd, over);
    ShowHighlight(pnlHigh3, btnImport, over);
  });
}

// Wires the command buttons, and the drag callbacks that decide and perform a drop on an account.
void TfrmTransactionViewer::ConnectCommands() {
  // OpenAccount emits this when no account is selected, so opening an empty accounts list adds
  // one.
  connect(this, &TfrmTransactionViewer::addAccountRequested, this,
          &TfrmTransactionViewer::btnAddAccountClick);
  connect(btnAddAccount, &QPushButton::clicked, this, &TfrmTransactionViewer::btnAddAccountClick);
  connect(btnDeleteAccount, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnDeleteAccountClick);
  connect(btnTranAdd, &QPushButton::clicked, this, &TfrmTransactionViewer::btnTranAddClick);
  connect(btnTransDelete, &QPushButton::clicked, this, &TfrmTransactionViewer::btnTransDeleteClick);
  connect(btnRemoveDuups, &QPushButton::clicked, this,
          [this] { Menus->popmRemoveDuups->popup(QCursor::pos()); });
  connect(btnRecogniseTransactions, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnRecogniseTransactionsClick);
  connect(btnRecogniseManagement, &QPushButton::clicked, this,
          &TfrmTransactionViewer::btnRecogniseManagementClick);
  connect(btnImport, &QPushButton::clicked, this, &TfrmTransactionViewer::btnImportClick);
  connect(pboxActivity, &TActivityStrip::testDataRequested, this,
          &TfrmTransactionViewer::AddActivityTestData);
  Drag->CanDrop = [this](const QPoint& point) { return AcceptsDropAt(point); };
  Drag->Drop = [this](const QPoint& point) { DropOnAccountAt(point); };
}

// Wires the context menus of both grids and every menu action to its handler.
void TfrmTransactionViewer::ConnectMenus() {
  TTransactionMenus& menus = *Menus;
  connect(grdAccounts, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    // Item views report the context-menu position in viewport coordinates, so the position is
    // mapped from the viewport, not from the grid.
    Menus->PopupMenuAccounts->popup(grdAccounts->viewport()->mapToGlobal(point));
  });
  connect(grdMain, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    Menus->PopupMenuTransactions->popup(grdMain->viewport()->mapToGlobal(point));
  });
  connect(menus.meuitemOpenAccount, &QAction::triggered, this, &TfrmTransactionViewer::OpenAccount);
  connect(menus.meuitemAddAccount, &QAction::triggered, this,
          &TfrmTransactionViewer::btnAddAccountClick);
  connect(menus.meuitemDeleteAccount, &QAction::triggered, this, [this] { DeleteAccount(true); });

  // Menu items are enabled and the category submenu is rebuilt just before each popup, from the
  // selection of that moment.
  connect(menus.PopupMenuTransactions, &QMenu::aboutToShow, this,
          &TfrmTransactionViewer::PopupMenuTransactionsPopup);
  connect(menus.mnuOpenTransaction, &QAction::triggered, this,
          &TfrmTransactionViewer::OpenTransaction);
  connect(menus.mnuAddTransaction, &QAction::triggered, this,
          &TfrmTransactionViewer::btnTranAddClick);
  connect(menus.mnuDeleteTransaction, &QAction::triggered, this,
          [this] { DeleteTransactions(true); });
  connect(menus.mnuCopyTransaction, &QAction::triggered, this,
          [this] { mnuCopyTransactionClick(false); });
  connect(menus.mnuCreateDepostTransferTransaction, &QAction::triggered, this,
          [this] { mnuCopyTransactionClick(true); });
  connect(menus.mnuPasteTransaction, &QAction::triggered, this,
          &TfrmTransactionViewer::mnuPasteTransactionClick);
  connect(&menus, &TTransactionMenus::categoryChosen, this, &TfrmTransactionViewer::AssignCategory);
  connect(menus.menuItemLock, &QAction::triggered, this, &TfrmTransactionViewer::menuItemLockClick);
  connect(menus.menuitemDuplicateto, &QAction::triggered, this,
          &TfrmTransactionViewer::menuitemDuplicatetoClick);
  connect(menus.menuItemExporttoExcelFile, &QAction::triggered, this,
          &TfrmTransactionViewer::menuItemExporttoExcelFileClick);
  connect(menus.menuItemPrintListed, &QAction::triggered, this,
          &TfrmTransactionViewer::menuItemPrintListedClick);
  // The description rule sits on the menuitemDeDuupDesc item, and the date-and-amount rule on
  // menuitemDeDuupDateAmount.
  connect(menus.menuitemDeDuupDesc, &QAction::triggered, this,
          [this] { menuitemDeDuupDateAmountClick(TDuplicateRule::DateDescriptionAndAmount); });
  connect(menus.menuitemDeDuupDateAmount, &QAction::triggered, this,
          [this] { menuitemDeDuupDateAmountClick(TDuplicateRule::DateAndAmount); });
}

// --- the grids

void TfrmTransactionViewer::RefreshAccounts() {
  // Balances are recalculated first, so the rebuilt rows show current totals. The first row is
  // made current under RebuildingAccounts_ so that AccountRowChanged stays quiet, and
  // ShowTransactions then runs once. Callers that want to keep the earlier selection call
  // SelectAccount afterwards, as RefreshData does.
  Global_.Accounts.RecalculateBalances();
  RebuildingAccounts_ = true;
  AccountsModel_->SetAccounts(LiveAccounts(Global_.Accounts));
  grdAccounts->setCurrentIndex(AccountsModel_->index(0, 0));
  RebuildingAccounts_ = false;
  LayoutGrids();
  ShowTransactions(SelectedAccount());
}

void TfrmTransactionViewer::RefreshData() {
  // Taken before the rebuild. After it, SelectAccount finds the same account by pointer. When no
  // account was selected it leaves the first row current.
  const TAccount* selected = SelectedAccount();
  RefreshAccounts();
  SelectAccount(selected);
}

void TfrmTransactionViewer::ShowTransactions(TAccount* account) {
  // Each listing stores the range and the Ignore Dates state with the accounts, which
  // RestoreViewState reads back on the next first show.
  StoreViewState(Global_.Accounts, {DateRange(), chkIgnoreDates->isChecked()});
  AccountsModel_->Repaint();
  // The filter text, the range and Ignore Dates decide which rows of the account's table are
  // listed. With no account, nothing is listed, and the first row, if any, becomes current.
  const TTransactionListing listing(FilterText(), DateRange().From, DateRange().To,
                                    chkIgnoreDates->isChecked());
  TransactionsModel_->SetTransactions(
      listing.List(account != nullptr ? account->TransactionsTable() : nullptr));
  grdMain->setCurrentIndex(TransactionsModel_->index(0, 0));
  LayoutGrids();
}

// Applies the same listing test as ShowTransactions to a single row, without listing anything.
bool TfrmTransactionViewer::IsTransactionListed(const TTransactions& row) const {
  const TDateRange range = DateRange();
  return TTransactionListing(FilterText(), range.From, range.To, chkIgnoreDates->isChecked())
      .IsListed(row);
}

// Pushes the stored widths onto the header. LayingOut_ makes ColumnResized ignore these resizes,
// so layout alone never rewrites the preference.
void TfrmTransactionViewer::LayoutGrids() {
  QHeaderView* header = grdMain->horizontalHeader();
  LayingOut_ = true;
  for (std::size_t i = 0; i < kSizedColumns.size(); ++i)
    header->resizeSection(kSizedColumns[i], ColumnWidths_[i]);
  LayingOut_ = false;
  pboxActivity->update();
}

// Starts from the defaults and takes stored values only when there are exactly four. Each entry
// that does not parse keeps its default, and the rest are clamped. For example, "80,abc,1000,20"
// gives 80, 130, 600 and 30.
void TfrmTransactionViewer::RestoreColumnWidths() {
  ColumnWidths_ = {kDateWidth, kCategoryWidth, kAmountWidth, kBalanceWidth};
  const QStringList stored =
      QString::fromStdString(Global_.Preferences().ReadSetting(kColumnWidthsSetting))
          .split(QLatin1Char(','));
  if (stored.size() != static_cast<qsizetype>(ColumnWidths_.size())) return;
  for (std::size_t i = 0; i < ColumnWidths_.size(); ++i) {
    bool ok = false;
    const int width = stored.at(static_cast<qsizetype>(i)).toInt(&ok);
    if (ok) ColumnWidths_[i] = std::clamp(width, kMinimumColumnWidth, kMaximumColumnWidth);
  }
}

// Only the four sized columns are stored. The stretching description column and the resizes made
// by LayoutGrids are skipped. The column's position in kSizedColumns picks the slot, and all four
// widths are written again. For example, dragging the amount column to 110 stores "80,130,110,90".
void TfrmTransactionViewer::ColumnResized(int column, int width) {
  const auto sized = std::find(kSizedColumns.begin(), kSizedColumns.end(), column);
  if (LayingOut_ || sized == kSizedColumns.end()) return;
  ColumnWidths_[static_cast<std::size_t>(sized - kSizedColumns.begin())] = width;
  QStringList widths;
  for (int each : ColumnWidths_) widths << QString::number(each);
  Global_.Preferences().WriteSetting(kColumnWidthsSetting,
                                     widths.join(QLatin1Char(',')).toStdString());
}

void TfrmTransactionViewer::RepaintGrids() {
  AccountsModel_->Repaint();
  TransactionsModel_->Repaint();
}

void TfrmTransactionViewer::AccountRowChanged() {
  // Rows are listed only for changes the user makes. A row change caused by RefreshAccounts's own
  // rebuild is skipped.
  if (!RebuildingAccounts_) ShowTransactions(SelectedAccount());
}

TAccount* TfrmTransactionViewer::SelectedAccount() const {
  return AccountsModel_->AccountAt(grdAccounts->currentIndex().row());
}

TTransactions* TfrmTransactionViewer::SelectedTransaction() const {
  return TransactionAtRow(grdMain->currentIndex().row());
}

TTransactions* TfrmTransactionViewer::TransactionAtRow(int row) const {
  return TransactionsModel_->TransactionAt(row);
}

// selectedRows does not promise grid order, so the rows are sorted first. Rows that map to no
// transaction are dropped, which can leave the list empty.
std::vector<TTransactions*> TfrmTransactionViewer::SelectedTransactions() const {
  std::vector<int> rows;
  for (const QModelIndex& index : grdMain->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<TTransactions*> transactions;
  for (int row : rows)
    if (TTransactions* transaction = TransactionAtRow(row)) transactions.push_back(transaction);
  return transactions;
}

// True for one selected row and also for none.
bool TfrmTransactionViewer::IsSingleSelection() const {
  return grdMain->selectionModel()->selectedRows().size() <= 1;
}

// With one selected row or none, the command acts on the current row, even when it is not
// selected. With a block selected, it acts on the whole block in grid order. The result is empty
// when the current row has no transaction.
std::vector<TTransactions*> TfrmTransactionViewer::CommandTransactions() const {
  if (!IsSingleSelection()) return SelectedTransactions();
  TTransactions* selected = SelectedTransaction();
  if (selected == nullptr) return {};
  return {selected};
}

// Every listed row that maps to a transaction, top to bottom. The reserve uses the model's
// transaction count, and rows without a transaction are skipped.
std::vector<TTransactions*> TfrmTransactionViewer::ListedTransactions() const {
  std::vector<TTransactions*> rows;
  rows.reserve(static_cast<std::size_t>(TransactionsModel_->TransactionCount()));
  for (int row = 0; row < TransactionsModel_->rowCount(); ++row)
    if (TTransactions* transaction = TransactionAtRow(row)) rows.push_back(transaction);
  return rows;
}

// The bottom row of a multi-row selection, for example 5 for rows 3 to 5. For a single selection
// or none, it is the current row.
int TfrmTransactionViewer::LastSelectedRow() const {
  const QModelIndexList rows = grdMain->selectionModel()->selectedRows();
  if (rows.size() <= 1) return grdMain->currentIndex().row();
  int last = 0;
  for (const QModelIndex& index : rows) last = std::max(last, index.row());
  return last;
}

void TfrmTransactionViewer::SelectTransactionById(const std::string& id) {
  // A negative row means the id is not listed under the current filter and range, and the current
  // row stays as it was.
  const int row = TransactionsModel_->RowOfId(id);
  if (row >= 0) grdMain->setCurrentIndex(TransactionsModel_->index(row, 0));
}

TAccount* TfrmTransactionViewer::AccountAtPoint(const QPoint& point) const {
  const QModelIndex index = grdAccounts->indexAt(point);
  return index.isValid() ? AccountsModel_->AccountAt(index.row()) : nullptr;
}

std::string TfrmTransactionViewer::FilterText() const {
  return TransactionFilterText(edtTransactionsFilter->text().toStdString());
}

TDateRange TfrmTransactionViewer::DateRange() const {
  return {FromQDate(dtpFrom->date()), FromQDate(dtpTo->date())};
}

// The first new transaction of the session proposes the present moment. After that,
// btnTranAddClick replaces it with each added row's date, and the duplicate date picker starts
// from it too.
TDateTime TfrmTransactionViewer::NewTransactionDate() {
  if (LastEntryDate_ == 0) LastEntryDate_ = Now();
  return LastEntryDate_;
}

// --- opening rows

void TfrmTransactionViewer::OpenTransaction() {
  // The date string is kept so that a changed date can be detected after editing. The step is
  // named before the editor opens, so edits made there belong to that step.
  TTransactions* transaction = SelectedTransaction();
  if (transaction == nullptr) return;
  const std::string date = transaction->FieldAt(TTransactions::fDate)->AsString();
  Global_.NameStep(EditTransactionStepName(DescriptionOf(*transaction)));
  // On cancel the pending step name is dropped. On acceptance the step is renamed, because the
  // editor may have changed the description.
  if (!transaction->Edit(this)) return ForgetStepName();
  Global_.RenameStep(EditTransactionStepName(DescriptionOf(*transaction)));
  const bool dateChanged = transaction->FieldAt(TTransactions::fDate)->AsString() != date;
  TAccount* account = SelectedAccount();
  // The changed-date flag goes to SettleTransactions, since a new date can move the row within the
  // account.
  if (account != nullptr) SettleTransactions(*account, dateChanged);
  if (dateChanged) {
    // The row moved: list again and keep it selected.
    const std::string id = transaction->FieldAt(TTransactions::fTransactionID)->AsString();
    ShowTransactions(account);
    SelectTransactionById(id);
  } else {
    RepaintGrids();
  }
  pboxActivity->update();
  Global_.SaveFile();
}

void TfrmTransactionViewer::ForgetStepName() {
  // What is open now is unnamed again (an empty step is dropped).
  Global_.NameStep({});
}

// Opens the selected account's editor, or asks for a new account when the list has none selected.
// An accepted account with an empty id gets a new one before balances are recalculated and the
// file saved.
void TfrmTransactionViewer::OpenAccount() {
  TAccount* account = SelectedAccount();
  if (account == nullptr) return emit addAccountRequested();
  Global_.NameStep(EditAccountStepName(NameOf(*account)));
  if (!account->Edit(this)) return ForgetStepName();
  Global_.RenameStep(EditAccountStepName(NameOf(*account)));
  if (account->FieldAt(TAccount::fAccountID)->AsString().empty()) account->AssignNewId();
  Global_.Accounts.RecalculateBalances();
  RepaintGrids();
  Global_.SaveFile();
}

// Handles Delete and Insert on either grid: Delete removes the current row's item, Insert adds a
// new one. For example, Shift+Delete on the transactions grid deletes the chosen rows without
// asking. Returns false for any other key.
bool TfrmTransactionViewer::HandleCommandKey(QTableView* grid, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Delete && key.key() != Qt::Key_Insert) return false;
  // A held key runs its command once, not once per repeat.
  if (key.isAutoRepeat()) return true;
  const bool remove = key.key() == Qt::Key_Delete;
  const bool confirm = !SkipsConfirmation(key.modifiers());
  if (grid == grdMain)
    remove ? DeleteTransactions(confirm) : btnTranAddClick();
  else
    remove ? DeleteAccount(confirm) : btnAddAccountClick();
  return true;
}

// Both presses and releases arrive here. Command keys act on the press. Open keys without
// modifiers are swallowed on both edges, so the grid does not treat them itself: the press only
// records the key, and the matching release opens the row.
bool TfrmTransactionViewer::HandleGridKey(QTableView* grid, QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyPress && HandleCommandKey(grid, *key)) return true;
  // An open key with a modifier, or any other key, is left to the grid.
  if (!IsOpenKey(key->key()) || key->modifiers() != Qt::NoModifier) return false;
  if (event->type() == QEvent::KeyPress) {
    if (!key->isAutoRepeat()) PressedOpenKey_ = key->key();
    return true;
  }
  if (key->isAutoRepeat()) return true;
  // Only a key pressed here opens the row: the release of the Enter that
  // closed an editor must not open it again.
  const bool pressedHere = PressedOpenKey_ == key->key();
  PressedOpenKey_ = 0;
  if (pressedHere) grid == grdMain ? OpenTransaction() : OpenAccount();
  return true;
}

// --- commands on transactions

void TfrmTransactionViewer::AfterTransactionsAdded(TAccount& account, const std::string& id) {
  SettleTransactions(account);
  ShowTransactions(&account);
  if (!id.empty()) SelectTransactionById(id);
  Global_.SaveFile();
}

void TfrmTransactionViewer::btnTranAddClick() {
  TAccount* account = SelectedAccount();
  if (account == nullptr) return;
  // The new row is already in the account's table. Its id is read before editing so the row can be
  // found again after the listing is rebuilt.
  TTransactions* row = NewDatedTransaction(*account->TransactionsTable(), NewTransactionDate());
  const std::string id = IdOf(*row);
  // Cancelling the editor marks the new row deleted, so nothing is added.
  if (!row->Edit(this)) {
    row->Deleted = true;
    return;
  }
  // The next new transaction proposes the same day.
  LastEntryDate_ = ParseStatementDate(row->FieldAt(TTransactions::fDate)->AsString());
  Global_.RenameStep("Add transaction " + DescriptionOf(*row));
  AfterTransactionsAdded(*account, id);
}

void TfrmTransactionViewer::btnTransDeleteClick() {
  // Uses the modifiers recorded by eventFilter on the button's release, then clears them so a
  // later plain click asks again. For example, a Ctrl-click deletes without confirmation.
  const bool confirm = !SkipsConfirmation(DeleteClickModifiers_);
  DeleteClickModifiers_ = {};
  DeleteTransactions(confirm);
}

// Needs both a current transaction and an account. The current row is remembered before anything
// changes, and RowAfterDelete turns it and the new row count into the row made current after the
// listing is rebuilt.
void TfrmTransactionViewer::DeleteTransactions(bool confirm) {
  TAccount* account = SelectedAccount();
  if (SelectedTransaction() == nullptr || account == nullptr) return;
  if (confirm && !Dialogs_.Confirm(this, QString::fromLatin1(kDeleteTransactionsQuestion))) return;
  const int row = grdMain->currentIndex().row();
  const std::vector<TTransactions*> rows = CommandTransactions();
  // A refusal is shown and stops the command before any row is marked or any step named.
  if (Refused(DeleteBalanceRefusal(*account, rows))) return;
  Global_.NameStep(rows.size() == 1 ? std::string("Delete 1 transaction")
                                    : "Delete " + std::to_string(rows.size()) + " transactions");
  MarkDeleted(rows);
  SettleTransactions(*account);
  ShowTransactions(account);
  grdMain->setCurrentIndex(
      TransactionsModel_->index(RowAfterDelete(row, TransactionsModel_->rowCount()), 0));
  Global_.SaveFile();
}

// Puts the row's text on the system clipboard and its copy in the paste slot. The deposit/transfer
// menu item passes true for asDeposit.
void TfrmTransactionViewer::mnuCopyTransactionClick(bool asDeposit) {
  const TTransactions* selected = SelectedTransaction();
  if (selected == nullptr) return;
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(TransactionClipboardText(*selected, Global_.NumberFormat())));
  CopyToSlot(*selected, *CopiedTransaction_, asDeposit);
}

void TfrmTransactionViewer::mnuPasteTransactionClick() {
  TAccount* account = SelectedAccount();
  if (account == nullptr || CopiedTransaction_->Deleted) return;
  // Makes a copy of the slot's contents in the selected account and opens it for editing.
  // Cancelling marks the copy deleted.
  TTransactions* row = NewCopyOf(*account->TransactionsTable(), *CopiedTransaction_);
  const std::string id = IdOf(*row);
  if (!row->Edit(this)) {
    row->Deleted = true;
    return;
  }
  // Named once accepted, as adding one is: a cancelled paste names nothing.
  Global_.RenameStep(PasteTransactionStepName(DescriptionOf(*row)));
  AfterTransactionsAdded(*account, id);
}

void TfrmTransactionViewer::menuitemDuplicatetoClick() {
  TAccount* account = SelectedAccount();
  if (SelectedTransaction() == nullptr || account == nullptr) return;
  // A date of zero or below means the picker was cancelled.
  const TDateTime date = Dialogs_.PickDate(this, NewTransactionDate());
  if (date <= 0) return;
  // Checked before any copies are added: only when the bottom chosen row holds a transaction does
  // the last copy become the current row afterwards.
  const bool lastRowHasTransaction = TransactionAtRow(LastSelectedRow()) != nullptr;
  const std::vector<TTransactions*> rows = CommandTransactions();
  if (Refused(DuplicateBalanceRefusal(*account, rows, date))) return;
  Global_.NameStep(
      DuplicateTransactionsStepName(static_cast<int>(rows.size()), FormatDisplayDate(date)));
  const std::vector<TTransactions*> copies =
      DuplicateToDate(*account->TransactionsTable(), rows, date);
  const std::string id =
      lastRowHasTransaction && !copies.empty() ? IdOf(*copies.back()) : std::string();
  AfterTransactionsAdded(*account, id);
}

// The drop is allowed or refused by AcceptsDragCopy, given the current transaction and the account
// under the point, which is null over empty space.
bool TfrmTransactionViewer::AcceptsDropAt(const QPoint& point) const {
  return AcceptsDragCopy(SelectedTransaction(), AccountAtPoint(point));
}

// The step is named with the number of rows chosen and renamed with the number actually copied,
// for example 3 chosen and 2 copied gives a step named for 2. Only the accounts grid is repainted,
// since the listing still shows the source account.
void TfrmTransactionViewer::DropOnAccountAt(const QPoint& point) {
  TAccount* target = AccountAtPoint(point);
  if (target == nullptr || !AcceptsDropAt(point)) return;
  const std::vector<TTransactions*> rows = CommandTransactions();
  if (Refused(CopyBalanceRefusal(rows, *target))) return;
  Global_.NameStep(CopyToAccountStepName(static_cast<int>(rows.size()), NameOf(*target)));
  const std::size_t copied = CopyToAccount(rows, *target).size();
  Global_.RenameStep(CopyToAccountStepName(static_cast<int>(copied), NameOf(*target)));
  SettleTransactions(*target);
  AccountsModel_->Repaint();
  Global_.SaveFile();
}

// Looks for duplicates only among the listed rows, under the chosen rule. The step starts with a
// count of 0 and is renamed once the rows are marked. When none are found, the step name is
// dropped and a warning shown instead of the count.
void TfrmTransactionViewer::menuitemDeDuupDateAmountClick(TDuplicateRule rule) {
  const std::vector<TTransactions*> duplicates = DuplicatesIn(ListedTransactions(), rule);
  const TAccount* account = SelectedAccount();
  if (account != nullptr && Refused(DeleteBalanceRefusal(*account, duplicates))) return;
  Global_.NameStep(RemoveDuplicatesStepName(0));
  MarkDeleted(duplicates);
  const int removed = static_cast<int>(duplicates.size());
  Global_.RenameStep(RemoveDuplicatesStepName(removed));
  if (removed == 0) {
    ForgetStepName();
    Dialogs_.Warn(this, kWarningTitle, QString::fromLatin1(kNoDuplicatesMessage));
    return;
  }
  if (TAccount* account = SelectedAccount()) {
    SettleTransactions(*account);
    ShowTransactions(account);
  }
  Global_.SaveFile();
  Dialogs_.Inform(this, kInformationTitle,
                  QString::fromStdString(DuplicatesRemovedMessage(removed)));
}

// Gives the chosen category to the command rows. Only the transactions grid is repainted, and the
// change is noted rather than saved.
void TfrmTransactionViewer::AssignCategory(const QString& category) {
  if (SelectedTransaction() == nullptr) return;
  const std::vector<TTransactions*> rows = CommandTransactions();
  Global_.NameStep(AssignStepName(static_cast<int>(rows.size()), category.toStdString()));
  tf::AssignCategory(rows, category.toStdString());
  TransactionsModel_->Repaint();
  Global_.NoteChange();
}

void TfrmTransactionViewer::menuItemLockClick() {
  if (SelectedTransaction() == nullptr) return;
  const std::vector<TTransactions*> rows = CommandTransactions();
  int locking = 0, unlocking = 0;
  // A row already locked counts as one to unlock, any other as one to lock. For example, 2 locked
  // and 3 unlocked rows name the step with LockStepName(3, 2) before every row is toggled.
  for (const TTransactions* row : rows)
    if (row != nullptr)
      ++(row->FieldAt(TTransactions::fLockedForAutoMatching)->AsBool() ? unlocking : locking);
  Global_.NameStep(LockStepName(locking, unlocking));
  ToggleRecognitionLock(rows);
  TransactionsModel_->Repaint();
  Global_.NoteChange();
}

void TfrmTransactionViewer::PopupMenuTransactionsPopup() {
  // Menu items follow the current row, whether several rows are selected, whether an account is
  // selected and what the copy slot holds.
  Menus->ApplyState(TransactionMenuState(SelectedTransaction(), IsSingleSelection(),
                                         SelectedAccount() != nullptr, *CopiedTransaction_));
  Menus->RebuildAssignMenu(Global_.Categories);
}

void TfrmTransactionViewer::btnRecogniseTransactionsClick() {
  // The caption and the disabled state are painted, and pending non-input events handled, before
  // the run blocks the event loop, so "working..." is seen and clicks cannot start a second run.
  btnRecogniseTransactions->setEnabled(false);
  btnRecogniseTransactions->setText(QStringLiteral("working..."));
  // Put back however the run ends; an error still goes on to the error window.
  const auto restore = qScopeGuard([this] {
    btnRecogniseTransactions->setText(kRecogniseCaption);
    btnRecogniseTransactions->setEnabled(true);
  });
  btnRecogniseTransactions->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  Global_.NameStep(RecognitionStepName(0));
  // The step is named with 0 first and renamed with the count of transactions the run recognised.
  const TRecognitionCount count = Recognition(Global_.Accounts);
  Global_.RenameStep(RecognitionStepName(count.Transactions));
  Global_.NoteChange();
  // Keeps "working..." up a little longer so that even a quick run is seen, before the grids show
  // the new categories.
  PauseWithoutInput(kRecognitionPauseMs);
  RepaintGrids();
  ShowNotice(QString::fromStdString(RecognitionSentence(count)));
}

void TfrmTransactionViewer::btnRecogniseManagementClick() {
  // Opens the pattern list for editing. Patterns may change categories, so both grids are
  // repainted before saving.
  Global_.Accounts.PatternTable()->EditList();
  RepaintGrids();
  Global_.SaveFile();
}

// Exports exactly the listed rows. The proposed file name comes from the selected account's name
// (empty with none) and the range, or Ignore Dates. The notice gives the count and the written
// path with native separators.
void TfrmTransactionViewer::menuItemExporttoExcelFileClick() {
  const std::vector<TTransactions*> listed = ListedTransactions();
  const TAccount* account = SelectedAccount();
  const std::string name =
      account != nullptr ? account->FieldAt(TAccount::fAccountName)->AsString() : std::string();
  const std::optional<std::string> written = ExportTransactions(
      this, Dialogs_, std::vector<const TTransactions*>(listed.begin(), listed.end()),
      QString::fromStdString(ExportProposedName(name, DateRange(), chkIgnoreDates->isChecked())));
  if (written)
    ShowNotice(QString::fromStdString(
        ExportedMessage(static_cast<int>(listed.size()),
                        QDir::toNativeSeparators(QString::fromStdString(*written)).toStdString())));
}

// Prints exactly the rows listed now.
void TfrmTransactionViewer::menuItemPrintListedClick() {
  const std::vector<TTransactions*> listed = ListedTransactions();
  PrintTransactions(this, std::vector<const TTransactions*>(listed.begin(), listed.end()));
}

void TfrmTransactionViewer::btnImportClick() {
  TAccount* account = SelectedAccount();
  // However the dialogs end, the keyboard comes back to the page.
  const auto refocus = qScopeGuard([this] {
    if (!window()->isActiveWindow()) window()->activateWindow();
    grdMain->setFocus(Qt::OtherFocusReason);
  });
  // Rows and account count before the import, so that the rows and accounts it adds can be told
  // apart afterwards.
  const TRowsSnapshot before = SnapshotRows(Global_.Accounts);
  const std::size_t accountsBefore = LiveAccounts(Global_.Accounts).size();
  Global_.NameStep("Import a statement");
  const std::optional<TAccountImport> done = ImportStatement(this, Global_, account, Dialogs_);
  if (!done) return;
  FinishImport(Global_.Accounts, *done->Account, nullptr);
  // A whole book may bring accounts of its own: the list shows them at once.
  if (LiveAccounts(Global_.Accounts).size() != accountsBefore) {
    RefreshAccounts();
    SelectAccount(account);
  }
  // Lists the account that was selected before the import again, so its new rows show.
  if (account != nullptr) ShowTransactions(account);
  RepaintGrids();
  // NewRowsSince compares with the snapshot, giving the notice its counts and its dates.
  LastImport_ = NewRowsSince(Global_.Accounts, before);
  ImportStep_.Imported(TImportStep::NameFor(
      LastImport_, *done->Account, LiveAccounts(Global_.Accounts).size() != accountsBefore));
  // An import that leaves no step name of its own is folded by FoldStep; otherwise the pending
  // step takes ImportStep_'s name.
  if (ImportStep_.Step().empty())
    Global_.FoldStep();
  else
    Global_.RenameStep(ImportStep_.Step());
  LastBankCheck_.clear();
  LastTransfers_ = done->Result.Transfers;
  bool differs = false;
  // Only a statement that carries a bank balance gets the balance sentence and the statement's
  // first and last days.
  if (done->Bank) {
    const TBalanceCheck check = CheckBalance(*done->Account, *done->Bank);
    LastBankCheck_ =
        BalanceCheckSentence(check, Global_.GetThousandSeparator(), Global_.GetDecimalSeparator());
    differs = !check.Matches();
    LastStatementDays_ = {done->FirstDay, done->LastDay};
    // When the import added no rows, the notice's buttons still select the account that was
    // imported into.
    if (LastImport_.Account == nullptr) LastImport_.Account = done->Account;
  }
  ShowImportNotice();
  // Set after ShowImportNotice, because ShowNotice hides this button. It shows only when the
  // balance differs and the statement's first day is known.
  btnShowStatementRows->setVisible(differs && done->FirstDay != 0);
  // Saved last, so that a failed save still leaves the page showing what came in.
  Global_.SaveFile();
}

// An empty refusal means the command may go on. Any other text is warned about and stops it.
bool TfrmTransactionViewer::Refused(const std::string& refusal) {
  if (!refusal.empty()) Dialogs_.Warn(this, kWarningTitle, QString::fromStdString(refusal));
  return !refusal.empty();
}

// Shows plain text in the notice band and hides all three import buttons. ShowImportNotice shows
// the ones that apply afterwards.
void TfrmTransactionViewer::ShowNotice(const QString& text) {
  lblNotice->setText(text);
  btnShowImported->hide();
  btnImportIgnoreDates->hide();
  btnShowStatementRows->hide();
  pnlNotice->show();
}

// "outside" means the imported rows fall outside the dates shown; "elsewhere" means they went into
// an account other than the selected one. Only one of the two sentences is added, and outside wins
// when both hold.
void TfrmTransactionViewer::ShowImportNotice() {
  const TImportOutcome& outcome = LastImport_;
  const bool outside = OutsideRange(outcome, DateRange(), chkIgnoreDates->isChecked());
  const bool elsewhere = outcome.Account != nullptr && outcome.Account != SelectedAccount();
  QString text = QString::fromStdString(ImportOutcomeMessage(outcome));
  if (outside)
    text += QStringLiteral(" The dates shown leave them out.");
  else if (elsewhere)
    text += QStringLiteral(" Another account is shown.");
  if (LastTransfers_ > 0)
    text += LastTransfers_ == 1
                ? QStringLiteral(" 1 is a transfer with your other accounts.")
                : QStringLiteral(" %1 are transfers with your other accounts.").arg(LastTransfers_);
  if (!LastBankCheck_.empty()) text += QLatin1Char(' ') + QString::fromStdString(LastBankCheck_);
  ShowNotice(text);
  // Moving the range needs dated rows; ignoring dates shows undated ones too.
  const bool canMove = outside ? outcome.First != 0 : elsewhere;
  // Show Them moves the range to the months of the import, or selects the other account. Its
  // tooltip says which it will do.
  btnShowImported->setVisible(canMove);
  if (canMove && outside) {
    const TDateRange months = RangeOfMonths(outcome);
    btnShowImported->setToolTip(QStringLiteral("Show %1 to %2")
                                    .arg(QString::fromStdString(FormatDisplayDate(months.From)),
                                         QString::fromStdString(FormatDisplayDate(months.To))));
  } else {
    btnShowImported->setToolTip(QStringLiteral("Select the account they went into"));
  }
  btnImportIgnoreDates->setVisible(outside);
}

// After an undo or redo, the range and Ignore Dates go back to the view ImportStep_ returns for
// this step, if any. The notice and its details are then dropped whatever the step was.
void TfrmTransactionViewer::StepApplied(const std::string& step, bool undone) {
  if (const auto view = ImportStep_.Applied(step, undone)) {
    SetDateRange(view->Range);
    chkIgnoreDates->setChecked(view->IgnoreDates);
    ApplyIgnoreDates();
  }
  // The main window's line says what was taken back or brought back; this
  // one spoke of the data as it was, its buttons of rows that may be gone.
  LastImport_ = {};
  LastBankCheck_.clear();
  LastTransfers_ = 0;
  LastStatementDays_ = {};
  pnlNotice->hide();
}

// Hands ImportStep_ the view as it is before a notice button changes the account, the range or
// Ignore Dates.
void TfrmTransactionViewer::RememberViewBeforeImport() {
  ImportStep_.ViewMoving({DateRange(), chkIgnoreDates->isChecked()});
}

// Selects the import's account and, when its rows are still outside the dates shown and dated,
// moves the range to the months they cover. The notice then repeats its message without the
// buttons.
void TfrmTransactionViewer::btnShowImportedClick() {
  RememberViewBeforeImport();
  SelectAccount(LastImport_.Account);
  if (OutsideRange(LastImport_, DateRange(), chkIgnoreDates->isChecked()) && LastImport_.First != 0)
    SetDateRange(RangeOfMonths(LastImport_));
  ShowTransactions(SelectedAccount());
  ShowNotice(QString::fromStdString(ImportOutcomeMessage(LastImport_)));
  grdMain->setFocus(Qt::OtherFocusReason);
}

// Unticks Ignore Dates and sets the range to the statement's first and last days, so the account's
// rows can be checked against the bank.
void TfrmTransactionViewer::btnShowStatementRowsClick() {
  RememberViewBeforeImport();
  SelectAccount(LastImport_.Account);
  chkIgnoreDates->setChecked(false);
  ApplyIgnoreDates();
  SetDateRange(LastStatementDays_);
  ShowTransactions(SelectedAccount());
  grdMain->setFocus(Qt::OtherFocusReason);
}

// Ticks Ignore Dates for the import's account, which lists every row, undated ones included.
void TfrmTransactionViewer::btnImportIgnoreDatesClick() {
  RememberViewBeforeImport();
  SelectAccount(LastImport_.Account);
  chkIgnoreDates->setChecked(true);
  ApplyIgnoreDates();
  ShowTransactions(SelectedAccount());
  ShowNotice(QString::fromStdString(ImportOutcomeMessage(LastImport_)));
  grdMain->setFocus(Qt::OtherFocusReason);
}

// Does nothing for null or for the account already selected. Finds the row by pointer, and when no
// row holds the account, the selection stays. Making the row current lists its transactions
// through AccountRowChanged.
void TfrmTransactionViewer::SelectAccount(const TAccount* account) {
  if (account == nullptr || account == SelectedAccount()) return;
  for (int row = 0; row < AccountsModel_->rowCount(); ++row)
    if (AccountsModel_->AccountAt(row) == account)
      return grdAccounts->setCurrentIndex(AccountsModel_->index(row, 0));
}

void TfrmTransactionViewer::AddActivityTestData() {
  TAccount* account = SelectedAccount();
  if (account == nullptr) return;
  // Seeded from the clock, so each run adds different rows.
  std::mt19937 random(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  const int before = account->TransactionsTable()->Rows().Count();
  Global_.NameStep(AddTestDataStepName(0));
  AddTestTransactions(*account, DateRange().From, Global_.Categories, random);
  // The step is renamed with the number of rows actually added: the table's row count after, minus
  // before.
  Global_.RenameStep(AddTestDataStepName(account->TransactionsTable()->Rows().Count() - before));
  SettleTransactions(*account);
  ShowTransactions(account);
  Global_.NoteChange();
}

// --- commands on accounts

void TfrmTransactionViewer::btnAddAccountClick() {
  // The new account exists before its editor opens. Cancelling marks it deleted, so the list never
  // shows it.
  TAccount* account = Global_.Accounts.NewAccount();
  if (!account->Edit(this)) {
    account->Deleted = true;
    return;
  }
  if (account->FieldAt(TAccount::fAccountID)->AsString().empty()) account->AssignNewId();
  Global_.RenameStep("Add account " + NameOf(*account));
  RefreshAccounts();
  // The account just made is the one the user goes on with.
  SelectAccount(account);
  Global_.SaveFile();
}

void TfrmTransactionViewer::btnDeleteAccountClick() {
  DeleteAccount(true);
}

// Marks the selected account deleted, after a question unless confirm is false, then rebuilds the
// grid, which makes the first row current.
void TfrmTransactionViewer::DeleteAccount(bool confirm) {
  TAccount* account = SelectedAccount();
  if (account == nullptr) return;
  const std::string name = account->FieldAt(TAccount::fAccountName)->AsString();
  if (confirm && !Dialogs_.Confirm(this, QString::fromStdString(DeleteAccountQuestion(name))))
    return;
  Global_.NameStep(DeleteAccountStepName(name));
  account->Deleted = true;
  RefreshAccounts();
  Global_.SaveFile();
}

// --- date range and filter

void TfrmTransactionViewer::SetDateRange(const TDateRange& range) {
  // Signals are blocked, so setting both boxes does not run dtpFromChange in between with a
  // half-set range. Callers list the rows themselves.
  const QSignalBlocker fromBlocker(dtpFrom), toBlocker(dtpTo);
  dtpFrom->setDate(ToQDate(range.From));
  dtpTo->setDate(ToQDate(range.To));
}

// Moves the range one step back or forward via StepDateRange, then lists.
void TfrmTransactionViewer::btnMonthClick(bool next) {
  SetDateRange(StepDateRange(DateRange(), next));
  ShowTransactions(SelectedAccount());
}

// While Ignore Dates is ticked, the month arrows and both date boxes are disabled, since the range
// does not apply.
void TfrmTransactionViewer::ApplyIgnoreDates() {
  const bool enabled = !chkIgnoreDates->isChecked();
  for (QWidget* control :
       std::initializer_list<QWidget*>{btnNextMonth, btnPreviousMonth, dtpFrom, lblto, dtpTo})
    control->setEnabled(enabled);
}

void TfrmTransactionViewer::chkIgnoreDatesClick() {
  ApplyIgnoreDates();
  ShowTransactions(SelectedAccount());
}

void TfrmTransactionViewer::dtpFromChange() {
  auto* picker = qobject_cast<QDateEdit*>(sender());
  // While the calendar is open the date follows the browsing; the closing decides.
  if (picker != nullptr && picker->calendarWidget()->isVisible()) return;
  const TDateRange range = DateRange();
  // A range that reads forward is listed at once. Otherwise only the end is moved, and setting it
  // fires dateChanged again, so the handler runs once more with the new range.
  if (range.To >= range.From) return ShowTransactions(SelectedAccount());
  dtpTo->setDate(ToQDate(RangeAfterChange(range).To));
}

// Runs when a calendar popup closes. RangeAfterCloseUp is told which box's popup closed, and the
// result is set and listed.
void TfrmTransactionViewer::dtpCloseUp(QDateEdit* picker) {
  SetDateRange(RangeAfterCloseUp(DateRange(), picker == dtpFrom));
  ShowTransactions(SelectedAccount());
}

void TfrmTransactionViewer::edtTransactionsFilterChange() {
  // The filter is ignored while it holds exactly the placeholder text.
  if (edtTransactionsFilter->text() != QString::fromLatin1(kTransactionFilterPlaceholder))
    ShowTransactions(SelectedAccount());
}

// --- first show, layout and the getting-started panel

void TfrmTransactionViewer::RestoreViewState() {
  TTransactionViewState state{DateRange(), chkIgnoreDates->isChecked()};
  tf::RestoreViewState(Global_.Accounts, state);
  SetDateRange(RangeAfterChange(state.Range));
  chkIgnoreDates->setChecked(state.IgnoreDates);
  ApplyIgnoreDates();
}

// Runs its work only on the first show. The stored view is restored before RefreshAccounts, so the
// first listing already uses it. The help timer is started last.
void TfrmTransactionViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Shown_) return;
  Shown_ = true;
  RestoreViewState();
  RefreshAccounts();
  LayoutGrids();
  TimerFormShow->start();
}

void TfrmTransactionViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Column widths are applied again on each resize. The help panel is moved only while it is
  // visible.
  LayoutGrids();
  if (pnlAccountHelp->isVisible()) PlaceHelpPanel();
}

// Places the help panel at the top right of the transactions grid. For a page 1000 pixels wide and
// a panel 300 wide, left = 1000-40-300 = 660. On a narrow page left is held at 0.
void TfrmTransactionViewer::PlaceHelpPanel() {
  pnlAccountHelp->adjustSize();
  const int top = grdMain->geometry().top() + kHelpOffset;
  const int left = width() - kHelpOffset - pnlAccountHelp->width();
  pnlAccountHelp->move(std::max(0, left), top);
}

void TfrmTransactionViewer::TimerFormShowTimer() {
  TimerFormShow->stop();
  // The getting-started panel shows only when there are no accounts and help has not been switched
  // off.
  if (Global_.Accounts.RowCount() == 0 && Global_.ShowHelp())
    ShowHelpPanel();
  else
    HideHelpPanel();
}

// Gives the panel the data file's path before placing it. raise keeps the panel above the grids it
// floats over. Escape is enabled so it can close the panel.
void TfrmTransactionViewer::ShowHelpPanel() {
  pnlAccountHelp->SetDataFile(QString::fromStdString(Global_.DataFilePath()));
  PlaceHelpPanel();
  pnlAccountHelp->raise();
  pnlAccountHelp->show();
  HideHelpKey_->setEnabled(true);
}

void TfrmTransactionViewer::HideHelpPanel() {
  pnlAccountHelp->hide();
  HideHelpKey_->setEnabled(false);
}

// Hides the panel and stores that help stays off, so TimerFormShowTimer no longer shows it.
void TfrmTransactionViewer::btnCloseHelpClick() {
  HideHelpPanel();
  Global_.SetShowHelp(false);
}

// The frame is 3 pixels larger on each side and stacked under the button, so the orange shows as a
// border around it.
void TfrmTransactionViewer::ShowHighlight(QFrame* frame, QWidget* button, bool show) {
  frame->setGeometry(button->geometry().adjusted(-3, -3, 3, 3));
  frame->stackUnder(button);
  frame->setVisible(show);
}

// Records the delete button's modifiers on release, before its clicked handler reads them. Grid
// key presses and releases go to HandleGridKey. A click into a date box selects the section under
// the cursor. The hiding of a calendar popup counts as its close-up.
bool TfrmTransactionViewer::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == btnTransDelete &&
      (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease))
    DeleteClickModifiers_ = static_cast<QInputEvent*>(event)->modifiers();
  if ((watched == grdMain || watched == grdAccounts) &&
      (type == QEvent::KeyPress || type == QEvent::KeyRelease))
    return HandleGridKey(static_cast<QTableView*>(watched), event) ||
           QWidget::eventFilter(watched, event);
  if (type == QEvent::MouseButtonRelease) {
    // Runs on release, after the press has placed the cursor. When the user dragged over text, the
    // selection made is kept.
    for (const auto& [edit, picker] : DatePickerEdits_)
      // The press has put the cursor, and with it the current part, in place.
      if (watched == edit && !edit->hasSelectedText())
        picker->setSelectedSection(picker->currentSection());
  }
  if (type == QEvent::Hide) {
    // Compares against each picker's popup window, the window whose Hide event the filter was
    // installed on in NewDatePicker.
    if (watched == dtpFrom->calendarWidget()->window())
      dtpCloseUp(dtpFrom);
    else if (watched == dtpTo->calendarWidget()->window())
      dtpCloseUp(dtpTo);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tf
