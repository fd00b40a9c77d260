// Start-up and shutdown of the main window: a first start without a data
// file, the password check, a damaged file, the command line, the page
// switching rule and what reaches the disk when the program ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "GuiTestSupport.h"
#include "app/Global.h"
#include "gui/app/CommandLine.h"
#include "gui/app/ErrorReporter.h"
#include "gui/app/FrmMain.h"
#include "gui/app/MainPages.h"
#include "gui/app/VersionInfo.h"
#include "model/Account.h"
#include "model/Transactions.h"

using namespace tf;
using namespace tf::test;

namespace {

// One refresh counter per page, indexed by the TfrmMain tab constants, so each of those constants
// must lie in 0 to 3.
struct TPageCounts {
  int Refreshes[4] = {0, 0, 0, 0};
};

// Pages that count how often the main window asks them to refresh.
TMainPages CountingPages(std::shared_ptr<TPageCounts> counts) {
  // Each builder copies the shared pointer to the counters, so a page's refresh callback can still
  // count after the test has replaced Counts_ with a fresh set.
  auto page = [counts](int tab) {
    return [counts, tab](QWidget* parent) {
      auto* widget = new QWidget(parent);
      widget->setObjectName(QStringLiteral("page%1").arg(tab));
      // The page is a bare widget named "page<tab>", such as "page2". Its refresh callback only
      // adds one to that tab's counter, so a test can read how often the main window asked that
      // page to refresh.
      return TWorkspacePage{widget, [counts, tab] { ++counts->Refreshes[tab]; }};
    };
  };
  // One builder for each of the four tabs, in the order transactions, reports, budgets,
  // calculators.
  return {page(TfrmMain::tabTransactions), page(TfrmMain::tabReports), page(TfrmMain::tabBudgets),
          page(TfrmMain::tabCalculators)};
}

// The log keeps its newest entry first (TraceLog()[0] is the latest step in the tests below), so
// reading it backwards gives the steps in the order they ran. For example, entries {"b", "a"}
// become {"a", "b"}.
std::vector<std::string> OldestFirst(const TTraceLog& log) {
  return {log.Entries().rbegin(), log.Entries().rend()};
}

// Compared exactly with the failure label. The two tabs on each line, the trailing blank after
// "here" and the path appended after the last indent must all match what the window builds.
QString ExpectedFailureText(const QString& path) {
  return QStringLiteral(
             "The data file was not opened: the password that opens it was not given.\n"
             "\n"
             "\t\tNothing was read from the file and nothing will be written to it. Close "
             "Tallyfold\n"
             "\t\tand start it again to type the password or the recovery key once more.\n"
             "\t\tThe data file is located here \n"
             "\t\t   ") +
         path;
}

}  // namespace

// init gives each test a fresh temporary home, prompt script and page counters, and re-initialises
// Global() on them. cleanup drops the error handler before the home is deleted.
class StartupTest : public QObject {
  Q_OBJECT

 private:
  // The temporary home. The default data file is "Tallyfold/data.tfold" under it, and that file is
  // used whenever the command line names no usable file.
  std::unique_ptr<QTemporaryDir> Home_;
  // The scripted password prompt. Answers are consumed in order (std::nullopt stands for a
  // cancelled prompt), and Initials records the text each prompt opened with.
  std::shared_ptr<TPromptScript> Prompt_;
  std::shared_ptr<TPageCounts> Counts_;

  QString DataFolder() const { return Home_->path() + QStringLiteral("/Tallyfold"); }
  QString DataFile() const { return DataFolder() + QStringLiteral("/data.tfold"); }

  // Builds a main window on Global() with counting pages in place of the real ones. No arguments
  // means the default data file.
  std::unique_ptr<TfrmMain> NewWindow(const std::vector<std::string>& arguments = {}) {
    return std::make_unique<TfrmMain>(Global(), CountingPages(Counts_), arguments);
  }

  // isVisibleTo is judged relative to the window, so this count works even when the window itself
  // has never been shown.
  int VisiblePages(const TfrmMain& window) const {
    int visible = 0;
    for (int tab = 0; tab < 4; ++tab) visible += window.Page(tab)->isVisibleTo(&window) ? 1 : 0;
    return visible;
  }

 private slots:
  // Home_ must exist before the services are built from its path. Re-initialising Global() keeps a
  // previous test's accounts, password and trace log out of this one.
  void init() {
    Home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(Home_->isValid());
    Prompt_ = std::make_shared<TPromptScript>();
    Counts_ = std::make_shared<TPageCounts>();
    Global().Initialise(TestServices(Home_->path(), Prompt_));
    // Clears any handler left by a test that installed one capturing a local reporter.
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
  }

  // With no data file, start-up loads the default categories (50 of them) without any prompt. The
  // file is not written until a save happens.
  void firstStartOpensAnEmptyDataSetWithTheDefaultCategories() {
    auto window = NewWindow();
    window->Start();
    QVERIFY(!window->InFailureState());
    QVERIFY(Global().FileLoaded());
    QCOMPARE(Global().Accounts.RowCount(), 0);
    QCOMPARE(Global().Categories.Count(), std::size_t(50));
    QVERIFY(Prompt_->Initials.empty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold"));
    QVERIFY(window->pnlTabStrip->isVisibleTo(window.get()));
    QVERIFY(window->Page(TfrmMain::tabTransactions)->isVisibleTo(window.get()));
    QCOMPARE(VisiblePages(*window), 1);
    QVERIFY(window->TimerDebug->isActive());
    QVERIFY(!QFile::exists(DataFile()));  // created by the first save
  }

  // This pins both the order and the exact wording of every trace step, including the "2b" step
  // taken by the load when there is no file yet.
  void startUpTracesItsStepsInOrder() {
    auto window = NewWindow();
    window->Start();
    const std::vector<std::string> expected = {
        "Main - Create - 1",        "Main - Create - 2",      "Main - Create Trans - 1",
        "Main - Create Report - 1", "Main - Budget - 1",      "Main - Create Calculator - 1",
        "Main - Create - 3",        "global - Load File - 1", "global - Load File - 2b",
        "Main - Create - 4"};
    // Reversed first, so the expected list reads in the order the steps were made.
    QCOMPARE(OldestFirst(Global().TraceLog()), expected);
  }

  // ShutDown performs the save, and resetting the window ends it. The file is then read back from
  // disk on its own and not taken from Global().
  void shutdownWritesTheNewDataFileWithItsCategories() {
    auto window = NewWindow();
    window->Start();
    window->ShutDown();
    window.reset();
    QVERIFY(QFile::exists(DataFile()));
    TAccount stored(nullptr, TBoneKind::List);
    stored.LoadFromFile(DataFile().toStdString(), true);
    const std::string categories = stored.ListFieldAt(TAccount::lfCategories)->AsString();
    // The categories field is stored as text with each category quoted, so one default category
    // from each end of the list is looked for.
    QVERIFY(categories.find("\"Income - paycheck\"") != std::string::npos);
    QVERIFY(categories.find("\"Other - pocket money\"") != std::string::npos);
  }

  void shutdownPurgesDeletedRowsBeforeTheLastSave() {
    QDir().mkpath(DataFolder());
    // A data file with no password and the accounts "Cheque" and "Visa", in that order.
    WriteDataFile(DataFile(), "", {"Cheque", "Visa"});
    auto window = NewWindow();
    window->Start();
    QCOMPARE(Global().Accounts.RowCount(), 2);
    // Only marked as deleted. The purge on shutdown is what must drop it from the file, leaving
    // only "Visa".
    Global().Accounts.AccountAt(0)->Deleted = true;
    window.reset();  // destroying the window runs the shutdown nobody ran
    TAccount stored(nullptr, TBoneKind::List);
    stored.LoadFromFile(DataFile().toStdString(), true);
    QCOMPARE(stored.RowCount(), 1);
    QCOMPARE(stored.AccountAt(0)->FieldAt(TAccount::fAccountName)->AsString(), std::string("Visa"));
  }

  // The typed password is trimmed of blanks but is case-sensitive. An empty entry is a wrong
  // password, and a cancelled prompt is a separate case from any typed answer.
  void thePasswordDecidesWhetherTheFileOpens_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << true << "Secret7" << true;
    QTest::newRow("right with blanks around") << true << "  Secret7 " << true;
    QTest::newRow("other letter case") << true << "secret7" << false;
    QTest::newRow("wrong") << true << "guess" << false;
    QTest::newRow("empty entry") << true << "" << false;
    QTest::newRow("cancelled") << false << "" << false;
  }

  void thePasswordDecidesWhetherTheFileOpens() {
    QFETCH(bool, answered);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QDir().mkpath(DataFolder());
    WriteDataFile(DataFile(), "Secret7", {"Cheque", "Visa"});
    const QByteArray before = ReadBytes(DataFile());
    // std::nullopt plays the user cancelling the prompt, which is different from answering with an
    // empty box.
    if (answered)
      Prompt_->Answers.push_back(answer.toStdString());
    else
      Prompt_->Answers.push_back(std::nullopt);

    auto window = NewWindow();
    window->Start();
    QCOMPARE(Prompt_->Initials, std::vector<std::string>{""});  // asked once, empty box
    // No password given at all: the user quit, and the program ends there.
    QCOMPARE(window->QuitRequested(), !answered);
    // Only a password that was typed but wrong leads to the failure screen. A cancel asks the
    // program to quit instead.
    QCOMPARE(window->InFailureState(), !opens && answered);
    QCOMPARE(Global().FileLoaded(), opens);
    QCOMPARE(Global().Accounts.RowCount(), opens ? 2 : 0);
    if (!opens && answered) {
      QVERIFY(!window->pnlTabStrip->isVisibleTo(window.get()));
      QCOMPARE(VisiblePages(*window), 0);
      QVERIFY(window->lblFailureMessage->isVisibleTo(window.get()));
      QCOMPARE(window->lblFailureMessage->text(),
               ExpectedFailureText(QString::fromStdString(Global().DataFilePath())));
      // The failure layout pushes its contents in by 40 pixels on the left.
      QCOMPARE(window->layout()->contentsMargins().left(), 40);
    }
    window->ShutDown();
    window.reset();
    // Whether the user cancelled or typed a wrong password, a file that did not open keeps its
    // bytes, even after ShutDown.
    if (!opens) QCOMPARE(ReadBytes(DataFile()), before);
  }

  // A password made only of blanks counts as no password, so the file opens without asking.
  void aFileWhosePasswordIsOnlyBlanksOpensWithoutAPrompt() {
    QDir().mkpath(DataFolder());
    WriteDataFile(DataFile(), "   ", {"Cheque"});
    auto window = NewWindow();
    window->Start();
    QVERIFY(Prompt_->Initials.empty());
    QCOMPARE(Global().Accounts.RowCount(), 1);
  }

  // The reporter's callback returns false, and the test expects CloseDownRequested() to stay
  // false. The report's first line is the file version and its second line starts with "ERROR - ".
  void aDamagedFileIsReportedAndNeverWritten() {
    QDir().mkpath(DataFolder());
    const QByteArray damaged("this is not a Tallyfold data file");
    WriteBytes(DataFile(), damaged);
    QStringList reports;
    TErrorReporter reporter(Global(), [&reports](const QString& report) {
      reports << report;
      return false;
    });
    auto* app = static_cast<TApplication*>(qApp);
    // The handler captures the local reporter by reference. That is why cleanup clears it before
    // the reporter goes out of scope.
    app->SetErrorHandler([&reporter](const std::string& message) { reporter.Report(message); });

    auto window = NewWindow();
    // RunGuarded returns false here because start-up failed on the damaged file and the handler
    // received the error.
    QVERIFY(!app->RunGuarded([&] { window->Start(); }));
    QCOMPARE(reports.size(), 1);
    const QStringList lines = reports.front().split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), TVersionInfo().FileVersion());
    QVERIFY(lines.at(1).startsWith(QStringLiteral("ERROR - ")));
    QVERIFY(!reporter.CloseDownRequested());
    QVERIFY(!Global().FileLoaded());
    QVERIFY(!window->InFailureState());
    QVERIFY(window->pnlTabStrip->isVisibleTo(window.get()));
    QCOMPARE(VisiblePages(*window), 0);  // no page until a tab is chosen

    // Choosing a tab and adding an account after the failed load must still leave the damaged
    // bytes untouched on shutdown.
    window->tcMain->setCurrentIndex(TfrmMain::tabBudgets);
    Global().Accounts.NewAccount()->AssignNewId();  // nothing entered may reach the disk
    window->ShutDown();
    window.reset();
    QCOMPARE(ReadBytes(DataFile()), damaged);
  }

  // In these cases the named file is taken when it exists and is the second argument, or the third
  // one when the second is the program's path. A missing file, or four arguments, falls back to
  // the default file.
  void theCommandLineNamesTheDataFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("takesNamedFile");
    QTest::newRow("no argument") << QStringList{"tallyfold"} << false;
    QTest::newRow("file") << QStringList{"tallyfold", "NAMED"} << true;
    QTest::newRow("program and file")
        << QStringList{"tallyfold", "/usr/bin/tallyfold", "NAMED"} << true;
    QTest::newRow("missing file") << QStringList{"tallyfold", "MISSING"} << false;
    QTest::newRow("three arguments") << QStringList{"tallyfold", "a", "NAMED", "b"} << false;
  }

  void theCommandLineNamesTheDataFile() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, takesNamedFile);
    // The name contains a space, so the path must reach the program as a single argument.
    const QString named = Home_->filePath(QStringLiteral("backup copy.tfold"));
    WriteDataFile(named, "", {"Savings"});
    // The placeholders become real paths only now, because the temporary home is created in init.
    arguments.replaceInStrings(QStringLiteral("NAMED"), named);
    arguments.replaceInStrings(QStringLiteral("MISSING"), Home_->filePath(QStringLiteral("gone")));

    auto window = NewWindow(DataFileArguments(arguments));
    window->Start();
    QCOMPARE(QString::fromStdString(Global().DataFilePath()), takesNamedFile ? named : DataFile());
    QCOMPARE(Global().Accounts.RowCount(), takesNamedFile ? 1 : 0);
    // A new account makes the save write something. The file in use then holds 1 + 1 = 2 rows for
    // the named file, or 0 + 1 = 1 for a fresh default file.
    Global().Accounts.NewAccount()->AssignNewId();
    window->ShutDown();
    // Every save goes to the file in use; the other one is left alone.
    TAccount stored(nullptr, TBoneKind::List);
    stored.LoadFromFile((takesNamedFile ? named : DataFile()).toStdString(), true);
    QCOMPARE(stored.RowCount(), takesNamedFile ? 2 : 1);
    QCOMPARE(QFile::exists(DataFile()), !takesNamedFile);
  }

  // Start-up shows transactions. In this order budgets is chosen twice (first and third) and
  // reports twice (second and last), so each should refresh 2 times; transactions and calculators
  // are never refreshed.
  void budgetsAndReportsAreRecomputedEachTimeTheirTabIsChosen() {
    auto window = NewWindow();
    window->Start();
    const int order[] = {TfrmMain::tabBudgets,      TfrmMain::tabReports,     TfrmMain::tabBudgets,
                         TfrmMain::tabTransactions, TfrmMain::tabCalculators, TfrmMain::tabReports};
    for (int tab : order) {
      window->tcMain->setCurrentIndex(tab);
      QCOMPARE(VisiblePages(*window), 1);
      QVERIFY(window->Page(tab)->isVisibleTo(window.get()));
    }
    QCOMPARE(Counts_->Refreshes[TfrmMain::tabBudgets], 2);
    QCOMPARE(Counts_->Refreshes[TfrmMain::tabReports], 2);
    QCOMPARE(Counts_->Refreshes[TfrmMain::tabTransactions], 0);
    QCOMPARE(Counts_->Refreshes[TfrmMain::tabCalculators], 0);
  }

  // The window must be active for the shortcuts to reach it. Ctrl+PageDown and Ctrl+PageUp step
  // through the tab bar, so these expected indexes rest on the tab order and the way stepping
  // moves past the end of that order.
  void thePagesCanBeReachedByKeyboard() {
    auto window = NewWindow();
    window->Start();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(window->tcMain->currentIndex(), int(TfrmMain::tabBudgets));
    QVERIFY(window->Page(TfrmMain::tabBudgets)->isVisible());
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(window->tcMain->currentIndex(), int(TfrmMain::tabCalculators));
    QCOMPARE(VisiblePages(*window), 1);
  }

  // After a wrong password, neither the keyboard nor setCurrentIndex may show a page or trigger a
  // refresh.
  void afterAWrongPasswordNoPageCanBeReached() {
    QDir().mkpath(DataFolder());
    WriteDataFile(DataFile(), "Secret7", {"Cheque"});
    Prompt_->Answers.push_back(std::string("guess"));
    auto window = NewWindow();
    window->Start();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    window->tcMain->setCurrentIndex(TfrmMain::tabReports);
    QCOMPARE(VisiblePages(*window), 0);
    QCOMPARE(Counts_->Refreshes[TfrmMain::tabReports], 0);
    QVERIFY(window->lblFailureMessage->isVisible());
  }

  // The first answer opens the file. The second answers the change prompt, which opens with the
  // current password "old", and is kept trimmed as "new".
  void setupPasswordOffersTheCurrentPasswordAndKeepsItInMemory() {
    QDir().mkpath(DataFolder());
    WriteDataFile(DataFile(), "old", {"Cheque"});
    Prompt_->Answers = {std::string("old"), std::string(" new ")};
    auto window = NewWindow();
    window->Start();
    const QByteArray onDisk = ReadBytes(DataFile());
    QTest::mouseClick(window->btnPassword, Qt::LeftButton);
    QCOMPARE(Prompt_->Initials, (std::vector<std::string>{"", "old"}));
    QCOMPARE(Global().Password(), std::string("new"));
    // TraceLog()[0] is the newest entry, so the button's trace step must be the last thing logged.
    QCOMPARE(Global().TraceLog()[0], std::string("Main - Password - 1"));
    // The new password stays in memory only; the bytes on disk change with the next save.
    QCOMPARE(ReadBytes(DataFile()), onDisk);  // reaches the file with the next save
    window->ShutDown();
    TAccount stored(nullptr, TBoneKind::List);
    stored.LoadFromFile(DataFile().toStdString(), true);
    QCOMPARE(stored.ListFieldAt(TAccount::lfPassword)->AsString(), std::string("new"));
  }

  // The slot runs inside the button's click because it is a direct connection. The caption
  // expected after the click therefore shows that the button restores it after the signal is
  // handled.
  void theSettingsButtonAsksForTheDialogAndRestoresTheCaption() {
    auto window = NewWindow();
    window->Start();
    QSignalSpy requested(window.get(), &TfrmMain::settingsRequested);
    connect(window.get(), &TfrmMain::settingsRequested, window.get(),
            [&] { window->setWindowTitle(QStringLiteral("changed")); });
    QTest::mouseClick(window->btnMoreSettings, Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Tallyfold"));
    QCOMPARE(Global().TraceLog()[0], std::string("Main - More Settings - 1"));
    QCOMPARE(window->btnMoreSettings->toolTip(), QStringLiteral("Settings"));
  }

  // Closing saves the frame (position and size including decorations) under TfrmMain_L, _T, _W and
  // _H. The next window starts centred and takes the stored placement only when its timer fires.
  void closingStoresThePlacementAndThePlacementTimerRestoresIt() {
    auto window = NewWindow();
    window->Start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect area = window->screen()->availableGeometry();
    // The stored placement must fit the work area, or restoring would move it and the comparison
    // would fail.
    if (area.width() < 900 || area.height() < 700)
      QSKIP("The screen is smaller than the main window; see offscreen-screen.json.");
    window->setGeometry(area.left() + 7, area.top() + 9, 830, 590);
    const QRect frame = window->frameGeometry();
    window->close();
    TPreferenceStore& prefs = Global().Preferences();
    QCOMPARE(prefs.ReadSetting("TfrmMain_L"), std::to_string(frame.left()));
    QCOMPARE(prefs.ReadSetting("TfrmMain_T"), std::to_string(frame.top()));
    QCOMPARE(prefs.ReadSetting("TfrmMain_W"), std::to_string(frame.width()));
    QCOMPARE(prefs.ReadSetting("TfrmMain_H"), std::to_string(frame.height()));

    auto next = NewWindow();
    next->Start();
    next->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.get()));
    QVERIFY(next->TimerDebug->isActive());
    QVERIFY(next->frameGeometry() != frame);  // centred until the timer runs
    // Calling the timer's slot directly stands in for waiting for the timer. Afterwards the timer
    // must be stopped.
    next->TimerDebugTimer();
    QVERIFY(!next->TimerDebug->isActive());
    QCOMPARE(next->frameGeometry(), frame);
    // 830 x 590 is the client size set before closing, so the stored frame includes the
    // decorations again on restore.
    QCOMPARE(next->size(), QSize(830, 590));
  }

  void closingWithNothingChangedLeavesTheFileAsItWas() {
    // A file as the program leaves it: written by a first run (whose
    // transactions page keeps its date range in the file).
    auto first = std::make_unique<TfrmMain>(Global(), DefaultMainPages(Global()),
                                            std::vector<std::string>{});
    first->Start();
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    TAccount* account = Global().Accounts.NewAccount();
    account->AssignNewId();
    account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
    for (int i = 0; i < 3; ++i) {
      TTransactions* row = account->TransactionsTable()->NewTransaction();
      // The dates are "01 Mar 2010", "02 Mar 2010" and "03 Mar 2010", and the amounts are -10000,
      // -20000 and -30000. The "0" prefix only suits single-digit days.
      const std::string date = "0" + std::to_string(i + 1) + " Mar 2010";
      row->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(date));
      const TCurrency amount{-10000 * (i + 1)};
      row->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(amount));
      row->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String("Food"));
    }
    // The balances are recalculated before the save, so the stored file already holds them and a
    // later run has nothing of its own to change.
    Global().Accounts.RecalculateBalances();
    first->ShutDown();
    first.reset();
    // An hour old, so that a rewrite shows in its time.
    QFile file(DataFile());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // An hour back, so that even a rewrite with identical bytes would show up as a new
    // modification time.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    file.close();
    const QByteArray bytes = ReadBytes(DataFile());
    const QDateTime written = QFileInfo(DataFile()).lastModified();

    // The next run looks at every page and closes.
    Global().Initialise(TestServices(Home_->path(), Prompt_));
    auto window = std::make_unique<TfrmMain>(Global(), DefaultMainPages(Global()),
                                             std::vector<std::string>{});
    window->Start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Every page is visited, with budgets and reports refreshing, and the tour ends back on
    // transactions.
    for (int tab : {TfrmMain::tabBudgets, TfrmMain::tabReports, TfrmMain::tabCalculators,
                    TfrmMain::tabTransactions})
      window->tcMain->setCurrentIndex(tab);
    window->close();
    window->ShutDown();
    window.reset();
    // Both the bytes and the time must match, which shows that no save happened at all.
    QCOMPARE(ReadBytes(DataFile()), bytes);
    QCOMPARE(QFileInfo(DataFile()).lastModified(), written);
  }

  // The handler is cleared first, since it may capture a reporter that lived on the finished
  // test's stack. Resetting Home_ deletes the temporary folder.
  void cleanup() {
    static_cast<TApplication*>(qApp)->SetErrorHandler({});
    Home_.reset();
  }
};

TF_GUI_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
