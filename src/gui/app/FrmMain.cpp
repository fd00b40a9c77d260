/*
 * The main window: a tab strip with four pages, undo and redo buttons, the password and settings
 * buttons, a notice bar, and a client area where one page or the failure text shows at a time.
 * Construction only builds the widgets and pages. Start takes the file lock, opens the data file
 * or offers its newest readable backup, then shows the current page or the failure text. Save
 * state changes from the scheduler refresh the caption and undo buttons and offer undo of the
 * named step. Closing saves at once and asks about changes still unsaved; ShutDown then calls the
 * context's shutdown unless the changes were given up.
 */
#include "gui/app/FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Backup.h"
#include "app/DailyBackup.h"
#include "app/Global.h"
#include "app/SaveTrouble.h"
#include "gui/app/FormLook.h"
#include "gui/app/FrmRecoveryKey.h"
#include "gui/app/NoticeBar.h"
#include "gui/app/SaveScheduler.h"
#include "gui/app/WindowGeometry.h"
#include "gui/app/WorkspaceDialogs.h"
#include "store/FileLock.h"
#include "store/StoreError.h"
#include "workspace/UndoHistory.h"

namespace tf {
namespace {

constexpr int kDesignWidth = 868, kDesignHeight = 638;
constexpr int kMinimumWidth = 820, kMinimumHeight = 580;
// ShowFailure swaps the normal border for the wide one, framing the failure text once the tab
// strip is hidden.
constexpr int kBorderWidth = 5, kFailureBorderWidth = 40;
constexpr int kTabStripHeight = 48, kTabHeight = 45, kTabWidth = 150;
// How long after a successful opening the saved window placement is restored.
constexpr int kPlacementDelayMs = 100;

// Tabs of one fixed size, as wide as the longest caption needs and more.
class TFixedTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Every tab is exactly kTabHeight tall and at least kTabWidth wide; a caption needing 120 pixels
  // still gets 150, and one needing 170 gets 170.
  QSize tabSizeHint(int index) const override {
    const QSize natural = QTabBar::tabSizeHint(index);
    return {std::max(kTabWidth, natural.width()), kTabHeight};
  }
};

constexpr const char* kProgramName = "Tallyfold";

// A hooked arrow pointing back (Undo) or, mirrored, forward (Redo), drawn
// so that it follows the palette and needs no theme.
QIcon StepIcon(bool redo, const QColor& colour) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The transform maps x to 24 - x, mirroring the 24-pixel square about its vertical centre, so
  // the redo arrow is the undo arrow facing right.
  if (redo) painter.setTransform(QTransform(-1, 0, 0, 1, 24, 0));
  QPainterPath hook;
  hook.moveTo(9, 8);
  hook.lineTo(14, 8);
  // A clockwise half circle of radius 4.5 around (14, 12.5) runs from its top at (14, 8) round the
  // right side to its bottom at (14, 17), and the shaft then returns left to (8, 17).
  hook.arcTo(QRectF(9.5, 8, 9, 9), 90, -180);
  hook.lineTo(8, 17);
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(hook);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(10, 3.5), QPointF(10, 12.5)}));
  painter.end();
  return QIcon(pixmap);
}

bool AskOpenReadOnly(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Data File in Use"), message,
                  QMessageBox::NoButton, parent);
  QPushButton* readOnly = box.addButton(QStringLiteral("Open Read-Only"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
  box.setDefaultButton(readOnly);
  box.exec();
  // Any way out of the box other than the read-only button counts as Quit.
  return box.clickedButton() == readOnly;
}

// Qt breaks label lines at LF; the failure text comes with CR LF.
QString LabelText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

TfrmMain::TfrmMain(TGlobal& global, const TMainPages& pages,
                   const std::vector<std::string>& arguments, TStartDialogs dialogs,
                   QWidget* parent)
    : QWidget(parent),
      Global_(global),
      Layout_(new QVBoxLayout(this)),
      Dialogs_(std::move(dialogs)),
      Saver_(new TSaveScheduler(global, this)) {
  // The numbered trace lines record in the trace log how far construction got; that log is what
  // the error report shows.
  Global_.Trace("Main - Create - 1");
  Global_.TakeCommandLine(arguments);
  Global_.Trace("Main - Create - 2");
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tallyfold"));
  setWindowIcon(ProgramIcon());
  ApplyFormLook(*this);
  Layout_->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
  Layout_->setSpacing(0);
  BuildTabStrip();
  BuildClientArea();
  CreatePages(pages);
  Global_.Trace("Main - Create - 3");
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  CentreOnScreen();
  // A failed save is the disk's trouble, not a fault of the program: the
  // change stays in memory and the command that made it finishes.
  Global_.SetSaveFailureHandler([this](const TSaveFailure& failure) { SaveFailed(failure); });
  connect(Saver_, &TSaveScheduler::unsavedChanged, this, &TfrmMain::SaveStateChanged);
  // Retry on the notice bar saves the whole file again at once; its outcome returns through the
  // save scheduler or the failure handler.
  connect(pnlNotice, &TNoticeBar::retryRequested, this, [this] { Global_.SaveFile(); });
  connect(pnlNotice, &TNoticeBar::actionRequested, this, [this](const QString& action) {
    if (action == QStringLiteral("Undo")) UndoLast();
    if (action == QStringLiteral("Redo")) RedoLast();
  });
}

TfrmMain::~TfrmMain() {
  // An exception must not leave a destructor, so any failure of the final shutdown is caught here
  // and only logged.
  if (!ShutDownDone_) {
    try {
      ShutDown();
    } catch (const std::exception& error) {
      // Too late for the error window; the message still reaches the log.
      Global_.TraceError(error.what());
      qCritical("Tallyfold: %s", error.what());
    }
  }
  // The failure handler captures this window, so it is cleared before the window goes.
  Global_.SetSaveFailureHandler({});
}

void TfrmMain::BuildTabStrip() {
  EnsureShellResources();
  pnlTabStrip = new QWidget(this);
  pnlTabStrip->setFixedHeight(kTabStripHeight);
  tcMain = new TFixedTabBar(pnlTabStrip);
  tcMain->setFocusPolicy(Qt::NoFocus);
  tcMain->setDrawBase(false);
  tcMain->setExpanding(false);
  // The caption order must match the TTab values the pages are stored under, since tcMainChange
  // shows Pages_[index] for the tab strip's index.
  for (const char* caption : {"Accounts / Transactions", "Budgets", "Reports", "Calculators"})
    tcMain->addTab(QString::fromLatin1(caption));
  // Before the password button, so that Tab reaches them in reading order.
  const QColor arrow = palette().color(QPalette::ButtonText);
  btnUndo = new QPushButton(StepIcon(false, arrow), QString(), pnlTabStrip);
  btnRedo = new QPushButton(StepIcon(true, arrow), QString(), pnlTabStrip);
  btnUndo->setAccessibleName(QStringLiteral("Undo"));
  btnRedo->setAccessibleName(QStringLiteral("Redo"));
  btnPassword = new QPushButton(QIcon(QStringLiteral(":/tallyfold/images/lock.png")),
                                QStringLiteral("Setup Password"), pnlTabStrip);
  btnMoreSettings = new QPushButton(QIcon(QStringLiteral(":/tallyfold/images/settings.png")),
                                    QString(), pnlTabStrip);
  btnMoreSettings->setToolTip(QStringLiteral("Settings"));
  btnMoreSettings->setFixedWidth(btnMoreSettings->sizeHint().height() + 4);
  // Narrow, so that all four tabs keep their width at the smallest window.
  for (QPushButton* button : {btnUndo, btnRedo})
    button->setFixedWidth(btnMoreSettings->sizeHint().height());
  auto* strip = new QHBoxLayout(pnlTabStrip);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->addWidget(tcMain, 0, Qt::AlignBottom);
  strip->addStretch();
  auto* steps = new QHBoxLayout;
  steps->setSpacing(2);
  steps->addWidget(btnUndo);
  steps->addWidget(btnRedo);
  strip->addLayout(steps);
  strip->addWidget(btnPassword);
  strip->addWidget(btnMoreSettings);
  Layout_->addWidget(pnlTabStrip);
  pnlNotice = new TNoticeBar(this);
  Layout_->addWidget(pnlNotice);

  connect(tcMain, &QTabBar::currentChanged, this, &TfrmMain::tcMainChange);
  AddPageShortcuts();
  AddUndoShortcuts();
  connect(btnUndo, &QPushButton::clicked, this, &TfrmMain::UndoLast);
  connect(btnRedo, &QPushButton::clicked, this, &TfrmMain::RedoLast);
  UpdateUndoButtons();
  connect(btnPassword, &QPushButton::clicked, this, &TfrmMain::btnPasswordClick);
  connect(btnMoreSettings, &QPushButton::clicked, this, &TfrmMain::btnMoreSettingsClick);
}

void TfrmMain::AddPageShortcuts() {
  // The tab strip takes no focus, so the pages are also reached by keyboard.
  const auto step = [this](int by) {
    const int count = tcMain->count();
    // Adding count before the modulo keeps the index non-negative: with 4 tabs at index 0, a step
    // back gives (0 - 1 + 4) % 4 = 3, the last tab.
    tcMain->setCurrentIndex((tcMain->currentIndex() + by + count) % count);
  };
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, [step] { step(1); });
  for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                  QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, [step] { step(-1); });
}

void TfrmMain::AddUndoShortcuts() {
  // Window-wide; a focused line edit or cell editor still takes Ctrl+Z for
  // its own text, as Qt gives it the key first.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
          &TfrmMain::UndoLast);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &TfrmMain::RedoLast);
}

void TfrmMain::UndoLast() {
  ApplyStep(true);
}

void TfrmMain::RedoLast() {
  ApplyStep(false);
}

void TfrmMain::ApplyStep(bool undo) {
  // There is nothing to step after a failed opening, before a file is loaded, or before Start has
  // enabled undo.
  if (Failed_ || !Global_.FileLoaded() || Global_.UndoHistory() == nullptr) return;
  Global_.Trace(undo ? "Main - Undo" : "Main - Redo");
  const std::optional<std::string> step = undo ? Global_.UndoStep() : Global_.RedoStep();
  if (!step) {
    pnlNotice->ShowNotice(undo ? QStringLiteral("Nothing to undo.")
                               : QStringLiteral("Nothing to redo."));
    return;
  }
  // Each page hears of the step, whether shown or not, before any refresh.
  for (const TWorkspacePage& page : Pages_)
    if (page.StepApplied) page.StepApplied(*step, undo);
  RefreshAfterUndo();
  Global_.SaveAfterUndo();
  const TUndoHistory& history = *Global_.UndoHistory();
  const QString name = QString::fromStdString(*step);
  if (undo)
    pnlNotice->ShowAction(QStringLiteral("Undone: %1.").arg(name), QStringLiteral("Redo"),
                          QStringLiteral("Redo: %1").arg(name));
  else
    pnlNotice->ShowAction(QStringLiteral("Redone: %1.").arg(name), QStringLiteral("Undo"),
                          QStringLiteral("Undo: %1").arg(name));
  // After this step, the notice tooltip tells what the next Undo and Redo would do.
  pnlNotice->setToolTip(QStringLiteral("Undo (Ctrl+Z): %1\nRedo (Ctrl+Y): %2")
                            .arg(history.CanUndo() ? QString::fromStdString(history.UndoName())
                                                   : QStringLiteral("nothing"),
                                 history.CanRedo() ? QString::fromStdString(history.RedoName())
                                                   : QStringLiteral("nothing")));
  UpdateUndoButtons();
}

void TfrmMain::UpdateUndoButtons() {
  const TUndoHistory* history = Global_.UndoHistory();
  const bool canUndo = !Failed_ && history != nullptr && history->CanUndo();
  const bool canRedo = !Failed_ && history != nullptr && history->CanRedo();
  btnUndo->setEnabled(canUndo);
  btnRedo->setEnabled(canRedo);
  btnUndo->setToolTip(
      canUndo ? QStringLiteral("Undo (Ctrl+Z): %1").arg(QString::fromStdString(history->UndoName()))
              : QStringLiteral("Nothing to undo (Ctrl+Z)"));
  btnRedo->setToolTip(
      canRedo ? QStringLiteral("Redo (Ctrl+Y): %1").arg(QString::fromStdString(history->RedoName()))
              : QStringLiteral("Nothing to redo (Ctrl+Y)"));
}

void TfrmMain::RefreshAfterUndo() {
  // Marked stale before the branch, so that when another page is current the transactions page
  // refreshes the next time tcMainChange shows it.
  TransactionsStale_ = true;
  const int index = tcMain->currentIndex();
  if (index == tabTransactions) {
    RefreshTransactionsPage();
    return;
  }
  // Pages_ is indexed by the tab strip's index, which relies on the tabs and TTab values agreeing.
  const TWorkspacePage& page = Pages_[static_cast<std::size_t>(index)];
  if (page.Refresh) page.Refresh();
}

void TfrmMain::RefreshTransactionsPage() {
  TransactionsStale_ = false;
  const TWorkspacePage& page = Pages_[tabTransactions];
  if (page.Refresh) page.Refresh();
}

void TfrmMain::OfferUndo(const std::string& step) {
  QString text = QString::fromStdString(step) + QLatin1Char('.');
  // Undo takes back the data; files written outside it stay.
  if (step.rfind("Import ", 0) == 0)
    text += QStringLiteral(" Undoing it does not delete the statement file.");
  pnlNotice->ShowAction(text, QStringLiteral("Undo"),
                        QStringLiteral("Undo (Ctrl+Z): %1").arg(QString::fromStdString(step)));
}

void TfrmMain::BuildClientArea() {
  pnlClient = new QWidget(this);
  auto* client = new QGridLayout(pnlClient);
  client->setContentsMargins(0, 0, 0, 0);
  lblFailureMessage = new QLabel(pnlClient);
  lblFailureMessage->setWordWrap(true);
  lblFailureMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblFailureMessage->setTextFormat(Qt::PlainText);
  lblFailureMessage->setAttribute(Qt::WA_TranslucentBackground);
  lblFailureMessage->hide();
  // The failure label and every page share grid cell (0, 0), so they stack and only the one shown
  // is seen.
  client->addWidget(lblFailureMessage, 0, 0);
  Layout_->addWidget(pnlClient, 1);

  // Single-shot: Start fires it once, and kPlacementDelayMs (100 ms) later the saved placement is
  // restored.
  TimerDebug = new QTimer(this);
  TimerDebug->setSingleShot(true);
  TimerDebug->setInterval(kPlacementDelayMs);
  connect(TimerDebug, &QTimer::timeout, this, &TfrmMain::TimerDebugTimer);
}

void TfrmMain::CreatePages(const TMainPages& pages) {
  AddPage(tabTransactions, pages.Transactions, "Main - Create Trans - 1");
  AddPage(tabReports, pages.Reports, "Main - Create Report - 1");
  AddPage(tabBudgets, pages.Budgets, "Main - Budget - 1");
  AddPage(tabCalculators, pages.Calculators, "Main - Create Calculator - 1");
}

void TfrmMain::AddPage(TTab tab, const TPageFactory& factory, const char* trace) {
  Global_.Trace(trace);
  // A missing factory, or one that gives no widget, falls back to EmptyPage, so every tab slot
  // gets a page.
  TWorkspacePage page = factory ? factory(pnlClient) : EmptyPage(pnlClient);
  if (!page.Widget) page = EmptyPage(pnlClient);
  page.Widget->setParent(pnlClient);
  page.Widget->hide();
  static_cast<QGridLayout*>(pnlClient->layout())->addWidget(page.Widget, 0, 0);
  Pages_[static_cast<std::size_t>(tab)] = std::move(page);
}

void TfrmMain::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Centres the window on the primary screen's available area: for a 1920 by 1040 area at the
  // origin and the 868 by 638 window, the window moves to (525, 200).
  move(area.center() - QPoint(width() / 2, height() / 2));
}

bool TfrmMain::TakeLock() {
  try {
    // A lock held by another program raises EFileLocked; the user may then open read-only, which
    // records the holder and marks the caption.
    Global_.LockDataFile(kProgramName);
    return true;
  } catch (const EFileLocked& locked) {
    const QString message =
        QString::fromStdString(locked.what()) +
        QStringLiteral("\n\nOpen it read-only (nothing you change can be saved), or quit?");
    const bool readOnly = Dialogs_.OpenReadOnly ? Dialogs_.OpenReadOnly(this, message)
                                                : AskOpenReadOnly(this, message);
    if (!readOnly) {
      // Quit here leaves no lock taken; Start returns at once and QuitRequested tells the program
      // not to run its loop.
      QuitRequested_ = true;
      return false;
    }
    Global_.SetReadOnly(locked.Holder);
    UpdateCaption();
    return true;
  }
}

TfrmMain::TOpening TfrmMain::OpenDataOrBackup() {
  try {
    // A false result is treated as WrongPassword; Start tells the user's Quit at the prompt from a
    // failed opening through PasswordDeclined.
    return Global_.OpenDataFile() ? TOpening::Opened : TOpening::WrongPassword;
  } catch (const EStoreError& error) {
    // Without the backup offer, the store error goes on to the caller unchanged.
    if (!Dialogs_.OpenBackup) throw;
    // When no backup reads, the error is traced, CannotRead explains it, and the window stays
    // empty, as after a declined offer.
    const std::optional<TDailyBackup> backup = NewestReadableBackup(Global_.DataFilePath());
    if (!backup) {
      if (!Dialogs_.CannotRead) throw;
      Global_.TraceError(error.what());
      Dialogs_.CannotRead(this, QString::fromStdString(
                                    UnreadableFileMessage(Global_.DataFilePath(), error.what())));
      return TOpening::Declined;
    }
    if (!Dialogs_.OpenBackup(error.what(), BackupDayText(*backup), backup->Path))
      return TOpening::Declined;
    // Opening the backup may still stop at its own password prompt.
    return Global_.OpenFromBackup(backup->Path) ? TOpening::Opened : TOpening::WrongPassword;
  }
}

void TfrmMain::Start() {
  if (!TakeLock()) return;
  // Nothing is written after a failed opening, so nobody needs to wait for it.
  const auto release = qScopeGuard([this] {
    if (!Global_.FileLoaded()) Global_.ReleaseLock();
  });
  const TOpening opening = OpenDataOrBackup();
  // Declined: as after a damaged file, the tab strip and no page.
  if (opening == TOpening::Declined) return;
  if (opening == TOpening::Opened) {
    Global_.EnableUndo();
    UpdateUndoButtons();
    // Pages are all hidden from construction; this shows the current tab's page now that data
    // exists.
    tcMainChange(tcMain->currentIndex());
    TimerDebug->start();
    // Once the window shows: a recovery key is no password to live with.
    if (Global_.OpenedWithRecoveryKey()) QTimer::singleShot(0, this, &TfrmMain::OfferNewPassword);
  } else if (Global_.PasswordDeclined()) {
    // "Quit" at the password: the program ends, the file as it was.
    Global_.Trace("Main - Create - password not given");
    QuitRequested_ = true;
    return;
  } else {
    ShowFailure();
  }
  Global_.Trace("Main - Create - 4");
  // Reached after an opening and after a failure, but not after Declined or a password Quit.
  Global_.BuildMonthIndex(true);
}

void TfrmMain::ShowFailure() {
  Failed_ = true;
  UpdateUndoButtons();
  Layout_->setContentsMargins(kFailureBorderWidth, kFailureBorderWidth, kFailureBorderWidth,
                              kFailureBorderWidth);
  pnlTabStrip->hide();
  Page(tabTransactions)->hide();
  lblFailureMessage->setText(LabelText(Global_.LoadFailureMessage()));
  lblFailureMessage->show();
}

void TfrmMain::ShutDown() {
  ShutDownDone_ = true;
  // Whatever fails now was asked about when the window closed.
  Closing_ = true;
  // After "Quit Without Saving" or a copy saved elsewhere, the context's shutdown and its final
  // save are skipped and only the lock is released.
  if (ChangesGivenUp_) {
    Global_.ReleaseLock();
    return;
  }
  Global_.ShutDown();
}

void TfrmMain::tcMainChange(int index) {
  // After a failed opening only the failure text is shown, whatever asks.
  if (Failed_) return;
  // A tab bar with no tabs reports -1, which shows nothing.
  if (index < 0 || index >= static_cast<int>(Pages_.size())) return;
  // Every other page is hidden first, so only one widget shows in the shared grid cell.
  for (int tab = 0; tab < static_cast<int>(Pages_.size()); ++tab)
    if (tab != index) Page(tab)->hide();
  const TWorkspacePage& page = Pages_[static_cast<std::size_t>(index)];
  page.Widget->show();
  // The transactions page refreshes only when stale; budgets and reports refresh each time they
  // are shown, and calculators never here.
  if (index == tabTransactions) {
    if (TransactionsStale_) RefreshTransactionsPage();
    return;
  }
  // Draw the page before the possibly long recomputation.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (page.Refresh && (index == tabBudgets || index == tabReports)) page.Refresh();
}

void TfrmMain::btnPasswordClick() {
  Global_.Trace("Main - Password - 1");
  const std::optional<TPasswordSetup> setup = Global_.AskPasswordSetup();
  if (!setup) return;
  const bool wasEncrypted = Global_.Encrypted();
  const std::string passwordBefore = Global_.Password();
  const QString noticeBefore = pnlNotice->isVisible() ? pnlNotice->lblNotice->text() : QString();
  std::string recoveryKey;
  try {
    // Deriving the key takes about half a second.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor also when SetUpPassword throws, before the catch shows its
    // warning.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    recoveryKey = Global_.SetUpPassword(*setup);
  } catch (const EStoreError& error) {
    QMessageBox::warning(this, QStringLiteral("Setup Password"),
                         QString::fromStdString(error.what()));
    return;
  }
  // A non-empty result is a newly made recovery key; the dialog is modal, so the user sees it
  // before any notice.
  if (!recoveryKey.empty()) ShowRecoveryKey(QString::fromStdString(recoveryKey));
  // What the save had to say (it failed, no daily backup) stays on the line.
  const bool saveSpoke = pnlNotice->isVisible() && pnlNotice->lblNotice->text() != noticeBefore;
  // Each change says what became of the file, and that Undo does not take
  // it back. An encrypted file was saved at once: a failed save speaks.
  const bool encryption = wasEncrypted || Global_.Encrypted();
  if (saveSpoke || (encryption && Global_.HasUnsavedChanges())) return;
  const QString said = encryption
                           ? PasswordNotice(wasEncrypted, Global_.Encrypted(), Global_.Password())
                           : PlainPasswordNotice(passwordBefore, Global_.Password());
  if (!said.isEmpty())
    pnlNotice->ShowNotice(said + QLatin1Char(' ') + QString::fromLatin1(kPasswordNotUndoable));
}

// For a file without encryption: "" to "abc" says set, "abc" to "" says removed, "abc" to "xyz"
// says changed, and an unchanged password gives an empty text, so no notice at all.
QString TfrmMain::PlainPasswordNotice(const std::string& before, const std::string& now) {
  if (before == now) return {};
  if (before.empty())
    return QStringLiteral("The password was set; the data file asks for it from now on.");
  if (now.empty()) return QStringLiteral("The password was removed.");
  return QStringLiteral("The password was changed.");
}

// Turning encryption on wins over everything else; staying encrypted means the password changed;
// turning it off is worded by whether a password is left.
QString TfrmMain::PasswordNotice(bool wasEncrypted, bool encrypted, const std::string& password) {
  if (encrypted && !wasEncrypted)
    return QStringLiteral(
        "The data file is now encrypted with the password, and so are its "
        "daily backups.");
  if (encrypted) return QStringLiteral("The password was changed; the data file stays encrypted.");
  if (!password.empty())
    return QStringLiteral("The data file is no longer encrypted; it still asks for the password.");
  return QStringLiteral("The password was removed and the data file is no longer encrypted.");
}

// Start shows this through a zero-delay timer, so the main window is up beneath the box; "Set New
// Password..." takes the same path as the password button.
void TfrmMain::OfferNewPassword() {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Opened with the Recovery Key"),
                  QStringLiteral("The data file was opened with its recovery key. Set a new "
                                 "password now, one you will remember? The recovery key keeps "
                                 "opening the file."),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("msgNewPassword"));
  QPushButton* set = box.addButton(QStringLiteral("&Set New Password..."), QMessageBox::AcceptRole);
  QPushButton* later = box.addButton(QStringLiteral("Not Now"), QMessageBox::RejectRole);
  box.setDefaultButton(set);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == set) btnPasswordClick();
}

void TfrmMain::ShowRecoveryKey(const QString& key) {
  TfrmRecoveryKey dialog(key, Global_.DataFilePath(), DesktopDialogs(Global_), this);
  dialog.exec();
}

void TfrmMain::btnMoreSettingsClick() {
  Global_.Trace("Main - More Settings - 1");
  emit settingsRequested();
  UpdateCaption();
}

void TfrmMain::UpdateCaption() {
  QString caption = QString::fromLatin1(kProgramName);
  // For example, read-only with unsaved changes gives "Tallyfold (read-only, unsaved changes)".
  if (Global_.ReadOnly() && Global_.HasUnsavedChanges())
    caption += QStringLiteral(" (read-only, unsaved changes)");
  else if (Global_.ReadOnly())
    caption += QStringLiteral(" (read-only)");
  else if (Global_.HasUnsavedChanges())
    caption += QStringLiteral(" (unsaved changes)");
  setWindowTitle(caption);
}

void TfrmMain::SaveStateChanged(bool unsaved) {
  UpdateCaption();
  UpdateUndoButtons();
  // Only a finished save clears the failure state, takes the step name for an undo offer and looks
  // for a backup warning.
  if (unsaved) return;
  // Cleared so that the next failure after a successful save opens its warning box again.
  FailureShown_ = false;
  LastFailure_.reset();
  pnlNotice->HideRetry();
  const std::string step = Global_.TakeNamedStep();
  if (!step.empty()) OfferUndo(step);
  const std::string warning = Global_.TakeBackupWarning();
  // Every save of the day tries again; the user hears of it once.
  if (warning.empty() || BackupWarned_) return;
  BackupWarned_ = true;
  pnlNotice->ShowNotice(QString::fromStdString(warning),
                        QString::fromStdString(DailyBackupFolder(Global_.DataFilePath())));
}

void TfrmMain::SaveFailed(const TSaveFailure& failure) {
  // Kept for the closing question, which words itself from the last failure.
  LastFailure_ = std::make_unique<TSaveFailure>(failure);
  UpdateCaption();
  // While closing, the question from closeEvent covers the failure, so neither notice nor box is
  // shown.
  if (Closing_) return;
  pnlNotice->ShowNotice(QString::fromStdString(NotSavedNotice(failure)), {}, !failure.ReadOnly);
  if (FailureShown_) return;
  FailureShown_ = true;
  // The warning goes over any modal dialog open at the time, so it is not hidden behind it.
  QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
  const QString message = QString::fromStdString(SaveFailedMessage(failure));
  if (Dialogs_.SaveFailed)
    Dialogs_.SaveFailed(parent, message);
  else
    QMessageBox::warning(parent, QStringLiteral("Changes Not Saved"), message);
}

bool TfrmMain::SettleUnsavedChanges() {
  // The question returns until the save succeeds or the changes are given up: a failed Try Again
  // or a cancelled copy dialog asks again.
  while (Global_.FileLoaded() && Global_.HasUnsavedChanges() && !ChangesGivenUp_) {
    // Without a recorded failure, the question is worded from an empty one given the data file's
    // path.
    TSaveFailure failure = LastFailure_ ? *LastFailure_ : TSaveFailure{};
    if (failure.Path.empty()) failure.Path = Global_.DataFilePath();
    failure.ReadOnly = Global_.ReadOnly();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Changes Not Saved"),
                    QString::fromStdString(UnsavedQuestion(failure)), QMessageBox::NoButton, this);
    QPushButton* retry = nullptr;
    // A read-only file cannot be saved, so it gets no Try Again, and Save a Copy becomes the
    // default.
    if (!failure.ReadOnly)
      retry = box.addButton(QStringLiteral("&Try Again"), QMessageBox::AcceptRole);
    QPushButton* copy = box.addButton(QStringLiteral("&Save a Copy..."), QMessageBox::ActionRole);
    QPushButton* quit =
        box.addButton(QStringLiteral("&Quit Without Saving"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(retry ? retry : copy);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == retry) {
      Global_.SaveFile();
    } else if (box.clickedButton() == copy) {
      ChangesGivenUp_ = SaveCopyElsewhere();
    } else if (box.clickedButton() == quit) {
      Global_.Trace("Main - Close - changes given up");
      ChangesGivenUp_ = true;
    } else {
      // Cancel, Escape or closing the box keeps the window open with the changes in memory.
      return false;
    }
  }
  return true;
}

bool TfrmMain::SaveCopyElsewhere() {
  const QString proposed =
      QDir::home().filePath(QString::fromStdString(TGlobal::ProposedBackupName(kBackupDataFile)) +
                            QStringLiteral(".tfold"));
  const QString chosen =
      QFileDialog::getSaveFileName(this, QStringLiteral("Save a Copy of Your Data"), proposed,
                                   QStringLiteral("Tallyfold Data File (*.tfold)"));
  if (chosen.isEmpty()) return false;
  const std::string path = BackupCopyPath(chosen.toStdString());
  try {
    // A written copy counts as the changes taken care of: the closing loop ends and ShutDown skips
    // the final save.
    Global_.SaveFile(path);
  } catch (const EStoreError& error) {
    QMessageBox::warning(this, QStringLiteral("Copy Not Saved"),
                         QString::fromStdString(error.what()));
    return false;
  }
  Global_.Trace("Main - Close - changes saved as a copy");
  return true;
}

void TfrmMain::TimerDebugTimer() {
  TimerDebug->stop();
  RestoreWindowPlacement(*this, Global_.Preferences(), kPlacementName);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The placement is stored before the close can be cancelled, so it is stored even when the
  // window stays.
  SaveWindowPlacement(*this, Global_.Preferences(), kPlacementName);
  // A change still waiting for its save goes to disk before the window goes;
  // if it cannot, the user decides what becomes of it.
  Closing_ = true;
  Saver_->SaveNow();
  const bool settled = SettleUnsavedChanges();
  // Reset so that failures after a cancelled close speak again; ShutDown sets it for good.
  Closing_ = false;
  if (!settled) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tf
