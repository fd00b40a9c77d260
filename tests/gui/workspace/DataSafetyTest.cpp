// The window as one writer among several: a change that only reached memory
// is on disk within two seconds (no shutdown needed), a failed save is shown
// and marked in the caption until a save succeeds, a file another program
// holds opens read-only or not at all, and a damaged file opens from its
// newest backup that reads.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "../../support/CraftedEnvelope.h"
#include "WorkspaceGuiSupport.h"
#include "app/DailyBackup.h"
#include "gui/app/ErrorReporter.h"
#include "gui/app/FrmErrorWindow.h"
#include "gui/app/FrmMain.h"
#include "gui/app/FrmSettings.h"
#include "gui/app/NoticeBar.h"
#include "gui/app/SaveScheduler.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/TransactionMenus.h"
#include "store/DataFile.h"
#include "store/Envelope.h"
#include "store/FileLock.h"

using namespace tf;
using namespace tf::test;

namespace {

// Five times the two-second save deadline, so a loaded machine does not fail the QTRY waits; the
// deadline itself is checked through the scheduler's constants in
// theDelayNeverPassesTwoSecondsAfterTheFirstChange.
constexpr int kPatienceMs = 10000;  // a busy machine; the save itself is due within 2 s

// A data file of one account with one transaction in March 2010, listed by
// the page's stored date range.
void WriteSample(const QString& path) {
  // The transaction's date, 02 Mar 2010, falls inside the range from 01 to 31 Mar 2010 stored on
  // the root, so the transactions page lists exactly one row, which the tests check with
  // rowCount() == 1.
  TAccount root(nullptr, TBoneKind::List);
  root.ListFieldAt(TAccount::lfStartDate)->SetValue(TVariant::String("01 Mar 2010"));
  root.ListFieldAt(TAccount::lfEndDate)->SetValue(TVariant::String("31 Mar 2010"));
  TAccount* account = root.NewAccount();
  account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String("{A}"));
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
  TTransactions* row = account->TransactionsTable()->NewTransaction();
  row->FieldAt(TTransactions::fTransactionID)->SetValue(TVariant::String("{T1}"));
  row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String("02 Mar 2010"));
  row->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String("Rent"));
  // The parent folder is created first because the path can lie in a fresh temporary home or a
  // backup folder that does not exist yet.
  QDir().mkpath(QFileInfo(path).path());
  root.SaveToFile(path.toStdString(), true);
}

// Reads the file into its own root, apart from Global(), so it sees only what has reached the disk
// and never the unsaved state in memory. It expects at least one account holding at least one
// transaction, as WriteSample writes.
bool LockedOnDisk(const QString& path) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(path.toStdString(), true);
  return root.AccountAt(0)
      ->TransactionsTable()
      ->TransactionAt(0)
      ->FieldAt(TTransactions::fLockedForAutoMatching)
      ->AsBool();
}

}  // namespace

// Each test gets a fresh temporary home, a fresh dialog script and fresh start callbacks, and init
// writes the sample data file before any window exists to open it.
class DataSafetyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> Home_;
  // Shared with the window's scripted dialogs built in NewWindow.
  std::shared_ptr<TDialogScript> Script_;
  // Callbacks through which the window asks or tells the user at start and on a failed save; tests
  // replace them to record the message and choose the answer, and they set them before NewWindow
  // hands Start_ to the window.
  TStartDialogs Start_;
  // What reaches the application's error handler; tests expect it to stay empty, so disk problems
  // must arrive through Said_ or the start callbacks and not as bug reports.
  QStringList Errors_;
  QStringList Said_;

  // The path the window opens in these tests, as the row counts after Start() show; init writes
  // the sample here.
  QString DataFile() const { return Home_->path() + QStringLiteral("/Tallyfold/data.tfold"); }

  // Only the transactions page is real; the other pages are empty so they cannot touch the data.
  // The window is returned unstarted: callers call Start(), then show() where they need the
  // caption or notice line.
  std::unique_ptr<TfrmMain> NewWindow() {
    TMainPages pages;
    const TWorkspaceDialogs dialogs = ScriptedDialogs(Script_);
    pages.Transactions = [dialogs](QWidget* parent) {
      return TWorkspacePage{new TfrmTransactionViewer(Global(), dialogs, parent), {}};
    };
    pages.Reports = pages.Budgets = pages.Calculators = EmptyPage;
    auto window = std::make_unique<TfrmMain>(Global(), pages, std::vector<std::string>{}, Start_);
    window->resize(1000, 640);
    return window;
  }

  static TfrmTransactionViewer& Viewer(const TfrmMain& window) {
    // The cast holds because NewWindow's page factory always builds a TfrmTransactionViewer.
    return *static_cast<TfrmTransactionViewer*>(window.Page(TfrmMain::tabTransactions));
  }

  // The lock command acts on the current row, so row 0 is selected first; triggering it again on
  // the same row turns the lock back, which the failed-save test relies on.
  static void LockFirstTransaction(TfrmMain& window) {
    TfrmTransactionViewer& viewer = Viewer(window);
    viewer.grdMain->setCurrentIndex(viewer.grdMain->model()->index(0, 0));
    viewer.Menus->menuItemLock->trigger();
  }

 private slots:
  void init() {
    Home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(Home_->isValid());
    // A new script each test, so no dialog answers carry over from the previous one.
    Script_ = std::make_shared<TDialogScript>();
    // Cleared so callbacks capturing an earlier test's locals are not called again.
    Start_ = {};
    Errors_.clear();
    Said_.clear();
    // What the window says itself, about the disk rather than a bug.
    Start_.SaveFailed = [this](QWidget*, const QString& message) { Said_ << message; };
    // Global is pointed at the temporary home, so the data file and its backup folder lie under
    // Home_ and vanish with it.
    Global().Initialise(TestServices(Home_->path(), std::make_shared<TPromptScript>()));
    // Errors that would open the error window are only collected here, so a test can assert that
    // none happened.
    static_cast<TApplication*>(qApp)->SetErrorHandler(
        [this](const std::string& message) { Errors_ << QString::fromStdString(message); });
    WriteSample(DataFile());
  }

  void aChangeThroughThePageIsOnDiskWithinTwoSecondsWithoutAShutdown() {
    auto window = NewWindow();
    window->Start();
    window->show();
    QCOMPARE(Viewer(*window).grdMain->model()->rowCount(), 1);
    LockFirstTransaction(*window);
    QVERIFY(Global().HasUnsavedChanges());
    // The change is only scheduled: the save runs later from the scheduler, not within the click.
    QVERIFY(window->Saver().Pending());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold (unsaved changes)"));
    QVERIFY(!LockedOnDisk(DataFile()));  // not on the click's own path

    // Killing the program now would lose nothing: the change is on disk
    // although no shutdown ran.
    QTRY_VERIFY_WITH_TIMEOUT(LockedOnDisk(DataFile()), kPatienceMs);
    QVERIFY(!Global().HasUnsavedChanges());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold"));
    QVERIFY(Errors_.isEmpty());
  }

  void theDelayNeverPassesTwoSecondsAfterTheFirstChange() {
    // The quiet delay may not exceed the latest bound; otherwise waiting for quiet could push a
    // save past two seconds after the first change.
    QCOMPARE(TSaveScheduler::kLatestMs, 2000);
    QVERIFY(TSaveScheduler::kQuietMs <= TSaveScheduler::kLatestMs);
  }

  void aFailedSaveIsShownMarkedAndTriedAgainWithTheNextChange() {
    auto window = NewWindow();
    window->Start();
    window->show();
    const std::string path = DataFile().toStdString();
    ::chmod(path.c_str(), 0444);
    LockFirstTransaction(*window);
    // Exactly one SaveFailed message is expected; the later checks show that further failures do
    // not add boxes.
    QTRY_COMPARE_WITH_TIMEOUT(Said_.size(), 1, kPatienceMs);
    QVERIFY2(Said_[0].contains(QStringLiteral("could not be saved to \"%1\"").arg(DataFile())),
             qPrintable(Said_[0]));
    QVERIFY2(Said_[0].contains(QStringLiteral("The file is read-only.")), qPrintable(Said_[0]));
    QVERIFY2(Said_[0].contains(QStringLiteral("kept in memory")), qPrintable(Said_[0]));
    QVERIFY(Errors_.isEmpty());  // not the error window
    QVERIFY(Global().HasUnsavedChanges());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold (unsaved changes)"));
    QVERIFY(window->pnlNotice->isVisible());
    QVERIFY(window->pnlNotice->btnTryAgain->isVisible());
    QVERIFY(!window->Saver().Pending());  // no retry without a change: one box, not many

    // A second failure only updates the notice line.
    Viewer(*window).Menus->menuItemLock->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->Saver().Pending(), kPatienceMs);
    QCOMPARE(Said_.size(), 1);

    ::chmod(path.c_str(), 0644);
    Viewer(*window).Menus->menuItemLock->trigger();  // locked three times: locked
    QTRY_VERIFY_WITH_TIMEOUT(!Global().HasUnsavedChanges(), kPatienceMs);
    QVERIFY(LockedOnDisk(DataFile()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold"));
    // The failure is gone from the line; the saved command offers its Undo.
    QVERIFY(!window->pnlNotice->btnTryAgain->isVisible());
    QCOMPARE(window->pnlNotice->lblNotice->text(), QStringLiteral("Lock 1 row."));
    QCOMPARE(Said_.size(), 1);
  }

  void closingSavesAWaitingChangeAtOnce() {
    auto window = NewWindow();
    window->Start();
    window->show();
    LockFirstTransaction(*window);
    QVERIFY(window->Saver().Pending());
    window->close();
    // Checked at once, without QTRY: close() must write the waiting change itself instead of
    // leaving it to the timer.
    QVERIFY(!window->Saver().Pending());
    QVERIFY(LockedOnDisk(DataFile()));
  }

  // Both answers to the read-only question: false makes the window quit, true opens the file
  // read-only.
  void aFileAnotherProgramHoldsOpensReadOnlyOrNotAtAll_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("quit") << false;
    QTest::newRow("read-only") << true;
  }

  void aFileAnotherProgramHoldsOpensReadOnlyOrNotAtAll() {
    QFETCH(bool, readOnly);
    const QByteArray before = ReadBytes(DataFile());
    // Holds the file's lock for the rest of the test under the name that the window quotes in its
    // question.
    const TDataFileLock other(DataFile().toStdString(), "tallyfold-cli import");
    QString asked;
    Start_.OpenReadOnly = [&](QWidget*, const QString& message) {
      asked = message;
      return readOnly;
    };
    auto window = NewWindow();
    window->Start();
    QVERIFY2(asked.contains(QStringLiteral("is in use by tallyfold-cli import (process ")),
             qPrintable(asked));
    // Declining the read-only offer asks the window to quit and loads nothing; accepting loads the
    // file.
    QCOMPARE(window->QuitRequested(), !readOnly);
    QCOMPARE(Global().FileLoaded(), readOnly);
    if (readOnly) {
      window->show();
      QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold (read-only)"));
      QCOMPARE(Global().Accounts.RowCount(), 1);
      LockFirstTransaction(*window);
      // A change in a read-only window is refused through SaveFailed, so it is visible, and the
      // caption then shows both read-only and unsaved changes.
      QTRY_COMPARE_WITH_TIMEOUT(Said_.size(), 1, kPatienceMs);  // the change is refused, visibly
      QVERIFY2(Said_[0].contains(QStringLiteral("opened read-only")), qPrintable(Said_[0]));
      QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold (read-only, unsaved changes)"));
      QVERIFY(Errors_.isEmpty());
    }
    window->ShutDown();
    window.reset();
    // In both rows nothing is written to the held file, not even at shutdown.
    QCOMPARE(ReadBytes(DataFile()), before);
  }

  void aDamagedFileOpensFromItsNewestBackupThatReads_data() {
    QTest::addColumn<bool>("taken");
    QTest::newRow("taken") << true;
    QTest::newRow("declined") << false;
  }

  void aDamagedFileOpensFromItsNewestBackupThatReads() {
    QFETCH(bool, taken);
    const std::string data = DataFile().toStdString();
    // A readable backup dated 10 Dec 2026 beside a data file that no longer reads; the window is
    // expected to find and offer it.
    QDir().mkpath(QString::fromStdString(DailyBackupFolder(data)));
    WriteSample(QString::fromStdString(DailyBackupPath(data, EncodeDate(2026, 12, 10))));
    const QByteArray damaged("not a data file");
    WriteBytes(DataFile(), damaged);
    std::string offeredDay, offeredPath;
    Start_.OpenBackup = [&](const std::string&, const std::string& day, const std::string& path) {
      offeredDay = day;
      offeredPath = path;
      return taken;
    };
    auto window = NewWindow();
    window->Start();  // no error escapes: the offer was the report
    // EncodeDate(2026, 12, 10) comes back in the offer as the day text "10 Dec 2026", alongside
    // the backup's full path.
    QCOMPARE(offeredDay, std::string("10 Dec 2026"));
    QCOMPARE(offeredPath, DailyBackupPath(data, EncodeDate(2026, 12, 10)));
    QCOMPARE(Global().FileLoaded(), taken);
    QVERIFY(!window->InFailureState());
    // When the backup is taken, the damaged file is kept aside under a data-damaged-*.tfold name
    // with its bytes unchanged; when declined, no such copy is made.
    const QStringList kept =
        QDir(QFileInfo(DataFile()).path()).entryList({QStringLiteral("data-damaged-*.tfold")});
    if (taken) {
      QCOMPARE(Global().Accounts.RowCount(), 1);
      QCOMPARE(kept.size(), 1);
      QCOMPARE(ReadBytes(QFileInfo(DataFile()).path() + QLatin1Char('/') + kept[0]), damaged);
      // LockedOnDisk can only read row 0 because the restored file now holds the sample account.
      QVERIFY(!LockedOnDisk(DataFile()));  // the data file reads again
    } else {
      QVERIFY(kept.isEmpty());
      // Declined: after shutdown the damaged bytes are still in place, so nothing overwrote them.
      window->ShutDown();
      QCOMPARE(ReadBytes(DataFile()), damaged);
    }
  }

  void aDamagedFileWithoutABackupIsSaidPlainlyAndLeftAlone_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no data file") << QByteArray("not a data file") << QString();
    // Encrypted, its header asking minutes and gigabytes for the key: refused
    // before the password is asked, as the changed file it is.
    SetKeyCostForNewFiles({1, 8});
    const std::string sealed = TEnvelopeKey::Create("pw", false)->Seal(DeflateContent("x"));
    SetKeyCostForNewFiles(DefaultKeyCost());
    // Only the header's key cost is rewritten afterwards; the test expects the file to be refused
    // as changed before any password prompt.
    const std::string raised = WithKeyCost(sealed, 64, 4u * 1024 * 1024);
    QTest::newRow("raised key cost")
        << QByteArray(raised.data(), static_cast<qsizetype>(raised.size()))
        << QStringLiteral("A changed header is a changed file");
  }

  void aDamagedFileWithoutABackupIsSaidPlainlyAndLeftAlone() {
    QFETCH(QByteArray, damaged);
    QFETCH(QString, reason);
    WriteBytes(DataFile(), damaged);
    // Any offer would be accepted, so the plain message in CannotRead shows that no readable
    // backup was found, not that one was declined.
    Start_.OpenBackup = [](const std::string&, const std::string&, const std::string&) {
      return true;
    };
    QString said;
    Start_.CannotRead = [&](QWidget*, const QString& message) { said = message; };
    auto window = NewWindow();
    window->Start();
    QVERIFY2(said.contains(QStringLiteral("cannot read the data file \"%1\"").arg(DataFile())),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("\"Create Backup\"")), qPrintable(said));
    QVERIFY2(said.contains(reason), qPrintable(said));
    QVERIFY(Errors_.isEmpty());  // not a bug report
    QVERIFY(!Global().FileLoaded());
    window->ShutDown();
    // The unreadable file is left byte for byte as it was, even after shutdown.
    QCOMPARE(ReadBytes(DataFile()), damaged);
  }

  void theErrorWindowOffersTheBackupByItsDay() {
    QString offer, button;
    // The answer callback records the text and caption of the offer and takes it, so OfferBackup
    // returns true.
    TErrorReporter reporter(Global(), {},
                            [&](const QString&, const QString& text, const QString& caption) {
                              offer = text;
                              button = caption;
                              return TfrmErrorWindow::kTakeOffer;
                            });
    QVERIFY(reporter.OfferBackup("Cannot read file", "10 Dec 2026", "/b/data-2026-12-10.tfold"));
    QVERIFY2(offer.contains(QStringLiteral("as it was on 10 Dec 2026")), qPrintable(offer));
    QVERIFY2(offer.contains(QStringLiteral("\"%1\"").arg(
                 QDir::toNativeSeparators(QStringLiteral("/b/data-2026-12-10.tfold")))),
             qPrintable(offer));
    QVERIFY2(!offer.contains(QStringLiteral("delete "), Qt::CaseInsensitive), qPrintable(offer));
    QCOMPARE(button, QStringLiteral("Open Backup of 10 Dec 2026"));
    // The reporter also logs the failure as an ERROR line at the start of the trace log.
    QCOMPARE(Global().TraceLog()[0], std::string("ERROR - Cannot read file"));

    TfrmErrorWindow window({});
    window.SetOffer(offer, button);
    // The click is queued with a zero delay so it runs inside exec()'s event loop; exec() then
    // returns the take-offer code.
    QTimer::singleShot(0, &window,
                       [&window] { QTest::mouseClick(window.btnOffer, Qt::LeftButton); });
    QCOMPARE(window.exec(), TfrmErrorWindow::kTakeOffer);
  }

  void theSettingsDialogShowsWhereTheBackupsAre() {
    TfrmSettings settings(Global());
    // The label is expected to show the backup folder that DailyBackupFolder derives from the
    // current data file path.
    const QString folder = QString::fromStdString(DailyBackupFolder(Global().DataFilePath()));
    QVERIFY2(settings.lblBackupFolder->text().contains(QDir::toNativeSeparators(folder)),
             qPrintable(settings.lblBackupFolder->text()));
    QCOMPARE(settings.btnOpenBackups->text(), QStringLiteral("Open Folder"));
  }

  // A long path is shown whole, its tooltip too, and it can be selected
  // with the mouse or the keyboard.
  void theSettingsDialogShowsLongPathsWhole() {
    const QString deep =
        Home_->filePath(QStringLiteral("Documents/My Money/Household accounts "
                                       "kept since 2019/Tallyfold data"));
    // Set before the dialog is built, because the dialog reads the path when it is constructed.
    Global().SetDataFilePath((deep + QStringLiteral("/household.tfold")).toStdString());
    TfrmSettings settings(Global());
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    // Tab reaches each path after the button before it.
    settings.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&settings));
    settings.btnCreateBackup->setFocus();
    // Starting from Create Backup, each Tab press must land on the next widget in turn, so both
    // path labels take keyboard focus.
    for (QWidget* next : {static_cast<QWidget*>(settings.lblDataFile),
                          static_cast<QWidget*>(settings.btnOpenDataFolder),
                          static_cast<QWidget*>(settings.lblBackupFolder)}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    const QString folder = QDir::toNativeSeparators(
        QString::fromStdString(DailyBackupFolder(Global().DataFilePath())));
    const QString data = QDir::toNativeSeparators(QString::fromStdString(Global().DataFilePath()));
    for (const auto& [label, path] :
         {std::pair{settings.lblBackupFolder, folder}, std::pair{settings.lblDataFile, data}}) {
      QCOMPARE(label->toolTip(), path);
      QVERIFY(label->text().endsWith(path));
      QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByKeyboard);
      // The label must be at least as wide as the whole path in its own font, so the path is never
      // cut short.
      QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(path),
               qPrintable(QStringLiteral("%1 < %2")
                              .arg(label->contentsRect().width())
                              .arg(label->fontMetrics().horizontalAdvance(path))));
    }
  }

  void cleanup() {
    // The handler captures this, so it is cleared before the test object goes; Global is reset
    // before the temporary home it points into is deleted.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Global().Reset();
    Home_.reset();
  }
};

TF_GUI_TEST_MAIN(DataSafetyTest)
#include "DataSafetyTest.moc"
