// Journeys through the real program when the disk says no: a save on a full
// disk is said in plain words, marked in the caption and the notice line,
// tried again on request, and closing asks what becomes of the change (try
// again, a copy elsewhere, or quit without it; Escape keeps the window); a
// daily backup that cannot be kept is said once with its folder; a damaged
// data file without a backup is explained, not reported as a bug.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "GuiTestSupport.h"
#include "JourneySupport.h"
#include "app/DailyBackup.h"
#include "app/Global.h"
#include "gui/app/FrmErrorWindow.h"
#include "gui/app/FrmMain.h"
#include "gui/app/NoticeBar.h"
#include "model/Account.h"
#include "store/DataFile.h"
#include "support/TmpfsMount.h"
#include "workspace/UndoHistory.h"

using namespace tf;
using namespace tf::test;

namespace {

constexpr std::size_t kDiskBytes = 512 * 1024;

void ChequeFile(const std::string& path) {
  TAccount root(nullptr, TBoneKind::List);
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
  root.SaveToFile(path, true);
}

std::string StoredPassword(const QString& dataFile) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  return root.ListFieldAt(TAccount::lfPassword)->AsString();
}

TModalScript::TStep PasswordStep(const QString& password) {
  return WindowStep(QStringLiteral("frmPasswordPrompt"), [password](QWidget* prompt) {
    // The new password, and again in the second box.
    for (QLineEdit* entry : prompt->findChildren<QLineEdit*>()) {
      entry->setFocus();
      entry->selectAll();
      QTest::keyClicks(entry, password);
    }
    Press(prompt, QStringLiteral("Ok"));
  });
}

}  // namespace

class DataSafetyJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> Disk_;
  std::unique_ptr<TTmpfsMount> Mount_;
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmMain& Window() const { return Program_->Window(); }

  // The program on a data file of its own small disk; false (the test
  // skips) where no disk can be mounted.
  bool StartOnSmallDisk() {
    Disk_ = std::make_unique<QTemporaryDir>();
    Mount_ = std::make_unique<TTmpfsMount>(Disk_->path().toStdString(), kDiskBytes);
    if (!Mount_->Mounted()) return false;
    Program_ = std::make_unique<TJourneyProgram>(ChequeFile,
                                                 Disk_->filePath(QStringLiteral("data.tfold")));
    return Program_->Start();
  }

  // "Setup Password" with `password`: a change of the data the window saves
  // by itself; `then` answers what comes up after the prompt.
  void ChangePassword(const QString& password, std::vector<TModalScript::TStep> then = {}) {
    TModalScript script;
    script.Then(PasswordStep(password));
    for (TModalScript::TStep& step : then) script.Then(std::move(step));
    QTest::mouseClick(Window().btnPassword, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
  }

  // Makes the disk full and changes the data: the plain message, the
  // caption and the notice line.
  void FailASaveOnTheFullDisk() {
    Mount_->Fill();
    ChangePassword(QStringLiteral("sesame"),
                   {MessageStep(QStringLiteral("No space left on device"), QStringLiteral("OK"))});
    QCOMPARE(Window().windowTitle(), QStringLiteral("Tallyfold (unsaved changes)"));
    QVERIFY(Window().pnlNotice->isVisible());
    QVERIFY2(Window().pnlNotice->lblNotice->text().startsWith(
                 QStringLiteral("Not saved: No space left on device.")),
             qPrintable(Window().pnlNotice->lblNotice->text()));
  }

 private slots:
  void cleanup() {
    Program_.reset();
    Mount_.reset();
    Disk_.reset();
  }

  void aSaveOnAFullDiskIsSaidAndClosingAsksWhatBecomesOfTheChange() {
    if (!StartOnSmallDisk()) QSKIP(qPrintable(QString::fromStdString(Mount_->WhyNot())));
    const QByteArray before = ReadBytes(Program_->DataFile());
    FailASaveOnTheFullDisk();

    {  // Escape on the question: nothing is dropped, the window stays.
      TModalScript script;
      script.Then(EscapeStep(QStringLiteral("QMessageBox")));
      QVERIFY(!Window().close());
      QVERIFY2(script.Finished(), qPrintable(script.Report()));
      QVERIFY(Window().isVisible());
    }
    const QString copy = Program_->PathOf(QStringLiteral("rescued.tfold"));
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("Your latest changes are not saved in"),
                            QStringLiteral("Save a Copy...")));
    script.Then(FileDialogStep(copy));
    QVERIFY(Window().close());
    QVERIFY2(script.Finished(), qPrintable(script.Report()));
    QCOMPARE(StoredPassword(copy), std::string("sesame"));
    Program_->Stop();  // nothing more is asked or written
    QCOMPARE(ReadBytes(Program_->DataFile()), before);
  }

  void tryAgainSavesOnceTheDiskHasRoomAndQuitWithoutSavingLeavesTheFile() {
    if (!StartOnSmallDisk()) QSKIP(qPrintable(QString::fromStdString(Mount_->WhyNot())));
    FailASaveOnTheFullDisk();
    QFile::remove(Disk_->filePath(QStringLiteral("filler")));
    Press(Window().pnlNotice, QStringLiteral("Try Again"));
    QVERIFY(WaitFor([&] { return Window().windowTitle() == QStringLiteral("Tallyfold"); }));
    QVERIFY(!Window().pnlNotice->isVisible());
    QCOMPARE(StoredPassword(Program_->DataFile()), std::string("sesame"));

    // Full again: this time the change is given up at closing.
    const QByteArray saved = ReadBytes(Program_->DataFile());
    Mount_->Fill("filler-2");
    ChangePassword(QStringLiteral("another"),
                   {MessageStep(QStringLiteral("No space left on device"), QStringLiteral("OK"))});
    TModalScript script;
    script.Then(MessageStep(QStringLiteral("Your latest changes are not saved in"),
                            QStringLiteral("Quit Without Saving")));
    QVERIFY(Window().close());
    QVERIFY2(script.Finished(), qPrintable(script.Report()));
    Program_->Stop();
    QCOMPARE(ReadBytes(Program_->DataFile()), saved);
  }

  void aBackupThatCannotBeKeptIsSaidOnceWithItsFolder() {
    Program_ = std::make_unique<TJourneyProgram>(ChequeFile);
    const std::string folder = DailyBackupFolder(Program_->DataFile().toStdString());
    WriteFileAtomically(folder, "a file where the folder should be");
    QVERIFY(Program_->Start());
    TDesktopOpens opens;

    ChangePassword(QStringLiteral("sesame"));
    // The password's own notice first, the save's word on the backup after it.
    const auto backupSaid = [&] {
      return Window().pnlNotice->isVisible() &&
             Window().pnlNotice->lblNotice->text().startsWith(QStringLiteral("No daily backup"));
    };
    QVERIFY2(WaitFor(backupSaid), qPrintable(Window().pnlNotice->lblNotice->text()));
    const QString notice = Window().pnlNotice->lblNotice->text();
    QVERIFY2(notice.startsWith(QStringLiteral("No daily backup could be kept in \"%1\"")
                                   .arg(QString::fromStdString(folder))),
             qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("The data file was saved all the same.")),
             qPrintable(notice));
    QCOMPARE(StoredPassword(Program_->DataFile()), std::string("sesame"));
    Press(Window().pnlNotice, QStringLiteral("Open Folder"));
    QCOMPARE(opens.Urls().size(), 1);
    QCOMPARE(opens.Urls()[0].toLocalFile(), QString::fromStdString(folder));
    Press(Window().pnlNotice, QStringLiteral("×"));
    QVERIFY(!Window().pnlNotice->isVisible());

    // The next save fails to keep it as well; the user was told once.
    ChangePassword(QStringLiteral("another"));
    QVERIFY(WaitFor([&] { return StoredPassword(Program_->DataFile()) == "another"; }));
    QVERIFY(WaitFor([&] { return Window().windowTitle() == QStringLiteral("Tallyfold"); }));
    QCOMPARE(Window().pnlNotice->lblNotice->text(),
             QStringLiteral("The password was changed. %1").arg(kPasswordNotUndoable));
  }

  // A damaged data file with a daily backup that reads: the offer names the
  // backup; taking it opens that data and keeps the damaged file aside under
  // a new name. Nothing advises deleting anything.
  void aDamagedFileOffersItsNewestBackupByName() {
    std::string backup;
    Program_ = std::make_unique<TJourneyProgram>([&backup](const std::string& path) {
      backup = DailyBackupPath(path, EncodeDate(2026, 12, 10));
      std::filesystem::create_directories(DailyBackupFolder(path));
      ChequeFile(backup);
      WriteFileAtomically(path, "not a data file");
    });
    QString offer;
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmErrorWindow"), [&offer](QWidget* window) {
      offer = qobject_cast<TfrmErrorWindow*>(window)->lblOffer->text();
      Press(window, QStringLiteral("Open Backup of 10 Dec 2026"));
    }));
    QVERIFY(Program_->Start());
    QVERIFY2(script.Finished(), qPrintable(script.Report()));
    QVERIFY2(offer.contains(QStringLiteral("\"%1\"").arg(
                 QDir::toNativeSeparators(QString::fromStdString(backup)))),
             qPrintable(offer));
    QVERIFY2(!offer.contains(QStringLiteral("delete "), Qt::CaseInsensitive), qPrintable(offer));
    QVERIFY(Global().FileLoaded());
    QCOMPARE(Global().Accounts.RowCount(), 1);
    const QStringList kept = QDir(Program_->Folder()).entryList({QStringLiteral("*-damaged-*")});
    QCOMPARE(kept.size(), 1);
    QCOMPARE(ReadBytes(Program_->PathOf(kept.at(0))), QByteArray("not a data file"));
  }

  void aDamagedFileWithoutABackupIsExplainedNotReportedAsABug() {
    Program_ = std::make_unique<TJourneyProgram>(
        [](const std::string& path) { WriteFileAtomically(path, "not a data file"); });
    TModalScript script;
    script.Then(
        MessageStep(QStringLiteral("Tallyfold cannot read the data file"), QStringLiteral("OK")));
    Program_->Start();
    QVERIFY2(script.Finished(), qPrintable(script.Report()));
    QVERIFY2(script.Messages().value(0).contains(Program_->DataFile()),
             qPrintable(script.Messages().value(0)));
    QVERIFY(!Global().FileLoaded());
    Program_->Stop();
    QCOMPARE(ReadBytes(Program_->DataFile()), QByteArray("not a data file"));
  }
};

TF_JOURNEY_TEST_MAIN(DataSafetyJourneyTest)
#include "DataSafetyJourneyTest.moc"
