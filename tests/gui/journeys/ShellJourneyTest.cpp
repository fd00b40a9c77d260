// Journeys through the main window's own commands in the real program: the
// password set up (the data file encrypted with it or not) and asked at the
// next start, and the settings dialog
// with each of its buttons.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "HouseholdFile.h"
#include "JourneySupport.h"
#include "PrinterIsAPdf.h"
#include "app/Global.h"
#include "app/PasswordRules.h"
#include "gui/app/FrmMain.h"
#include "gui/app/FrmPasswordPrompt.h"
#include "gui/app/FrmRecoveryKey.h"
#include "gui/app/FrmSettings.h"
#include "gui/app/LinkLabel.h"
#include "gui/app/NoticeBar.h"
#include "gui/reports/PaperOutput.h"
#include "gui/workspace/FrmTransactionViewer.h"
#include "gui/workspace/HelpPanel.h"
#include "model/Account.h"
#include "store/Envelope.h"
#include "support/PdfReadBack.h"

using namespace tf;
using namespace tf::test;
using tf::testing::PdfText;

namespace {

// A list field of the root as the data file on disk holds it.
std::string StoredListField(const QString& dataFile, int field) {
  TAccount root(nullptr, TBoneKind::List);
  root.LoadFromFile(dataFile.toStdString(), "");
  return root.ListFieldAt(field)->AsString();
}

void ChequeFile(const std::string& path) {
  TAccount root(nullptr, TBoneKind::List);
  TAccount* account = root.NewAccount();
  account->AssignNewId();
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String("Cheque"));
  root.SaveToFile(path, true);
}

// The password prompt answered with `password` (Ok; typed twice where the
// setup asks twice) or, without one, Cancel ("Quit" at opening).
TModalScript::TStep PasswordStep(const QString& password) {
  return WindowStep(QStringLiteral("frmPasswordPrompt"), [password](QWidget* window) {
    auto& prompt = *qobject_cast<TfrmPasswordPrompt*>(window);
    if (password.isEmpty()) {
      QTest::mouseClick(prompt.btnCancel, Qt::LeftButton);
      return;
    }
    for (QLineEdit* entry : {prompt.edtPassword, prompt.edtConfirm}) {
      if (entry == nullptr) continue;
      entry->setFocus();
      entry->selectAll();
      QTest::keyClicks(entry, password);
    }
    Press(window, QStringLiteral("Ok"));
  });
}

// The opening prompt after a refused entry: it says so, takes the recovery
// key where the file is encrypted, and offers Quit; answered as PasswordStep.
TModalScript::TStep AskedAgainStep(bool encrypted, const QString& password) {
  return WindowStep(QStringLiteral("frmPasswordPrompt"), [=](QWidget* window) {
    auto& prompt = *qobject_cast<TfrmPasswordPrompt*>(window);
    QVERIFY(prompt.lblRefused != nullptr && prompt.lblRefused->isVisible());
    QCOMPARE(prompt.lblRefused->text(), TfrmPasswordPrompt::RefusedText(encrypted));
    QCOMPARE(prompt.lblHeading->text(), encrypted ? QStringLiteral("Password or recovery key")
                                                  : QStringLiteral("Please supply the password"));
    QCOMPARE(prompt.btnCancel->text(), QStringLiteral("Quit"));
    QVERIFY(prompt.edtPassword->text().isEmpty());
    PasswordStep(password).Act(window);
  });
}

}  // namespace

class ShellJourneyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TJourneyProgram> Program_;

  TfrmMain& Window() const { return Program_->Window(); }

 private slots:
  void init() {
    Program_ = std::make_unique<TJourneyProgram>(ChequeFile);
    QVERIFY(Program_->Start());
  }
  void cleanup() { Program_.reset(); }

  // "Setup Password" stores the password; the next start asks for it: the
  // right one opens the file, Cancel leaves the failure screen and the file
  // as it was.
  void passwordIsSetAndAskedAtTheNextStart() {
    {
      TModalScript script;
      script.Then(PasswordStep(QStringLiteral("s3cret")));
      QTest::mouseClick(Window().btnPassword, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QVERIFY(WaitFor(
        [&] { return StoredListField(Program_->DataFile(), TAccount::lfPassword) == "s3cret"; }));
    QCOMPARE(Window().pnlNotice->lblNotice->text(),
             QStringLiteral("The password was set; the data file asks for it from now on. "
                            "Changing the password cannot be undone with Undo."));
    QVERIFY(!Window().btnUndo->isEnabled());
    Program_->Stop();
    const QByteArray saved = ReadBytes(Program_->DataFile());

    {
      // A wrong password is asked again, saying so; "Quit" ends the program.
      TModalScript script;
      script.Then(PasswordStep(QStringLiteral("S3cret"))).Then(AskedAgainStep(false, {}));
      QVERIFY(!Program_->Start());
      QVERIFY2(script.Finished(), qPrintable(script.Report()));
      QVERIFY(Window().QuitRequested());
      QVERIFY(!Window().InFailureState());
    }
    Program_->Stop();
    QCOMPARE(ReadBytes(Program_->DataFile()), saved);

    TModalScript script;
    script.Then(PasswordStep(QStringLiteral("s3cret")));
    QVERIFY(Program_->Start());
    QVERIFY2(script.Finished(), qPrintable(script.Report()));
    QVERIFY(!Window().InFailureState());
    const auto* page =
        qobject_cast<TfrmTransactionViewer*>(Window().Page(TfrmMain::tabTransactions));
    QCOMPARE(page->grdAccounts->model()->index(0, 0).data().toString(), QStringLiteral("Cheque"));
  }

  // "Setup Password" with "Encrypt the data file with this password" and a
  // recovery key ticked (by the keyboard): the key is shown once, the file
  // is written encrypted, and the next start opens it with the password or
  // the recovery key typed into the prompt, with nothing else.
  void encryptedFileIsSetUpAndOpensWithThePasswordOrTheRecoveryKey() {
    SetKeyCostForNewFiles({1, 8});  // the file records its cost
    const auto restoreCost = qScopeGuard([] { SetKeyCostForNewFiles(DefaultKeyCost()); });
    QString warning;
    QString keyText;
    const QString printed = Program_->PathOf(QStringLiteral("key.pdf"));
    const QString keyFile = Program_->PathOf(QStringLiteral("my key.txt"));
    TPrinterIsAPdf printer(printed);
    {
      TModalScript script;
      script
          .Then(WindowStep(QStringLiteral("frmPasswordPrompt"),
                           [&](QWidget* window) {
                             auto& prompt = *qobject_cast<TfrmPasswordPrompt*>(window);
                             QVERIFY(!prompt.chkEncrypt->isChecked());
                             QVERIFY(QTest::qWaitForWindowActive(window));
                             prompt.edtPassword->setFocus();
                             QTest::keyClicks(prompt.edtPassword, QStringLiteral("s3cret"));
                             QTest::keyClick(prompt.edtPassword, Qt::Key_Tab);
                             QCOMPARE(prompt.focusWidget(), prompt.edtConfirm);
                             QTest::keyClicks(prompt.edtConfirm, QStringLiteral("s3cret"));
                             warning = prompt.lblEncryptWarning->text();
                             // Tab goes from the password to the two boxes in turn.
                             QCOMPARE(prompt.edtPassword->nextInFocusChain(), prompt.edtConfirm);
                             QCOMPARE(prompt.edtConfirm->nextInFocusChain(), prompt.chkEncrypt);
                             QCOMPARE(prompt.chkEncrypt->nextInFocusChain(), prompt.chkRecoveryKey);
                             prompt.chkEncrypt->setFocus();
                             QTest::keyClick(prompt.chkEncrypt, Qt::Key_Space);
                             prompt.chkRecoveryKey->setFocus();
                             QTest::keyClick(prompt.chkRecoveryKey, Qt::Key_Space);
                             QVERIFY(prompt.chkEncrypt->isChecked());
                             QVERIFY(prompt.chkRecoveryKey->isChecked());
                             QTest::keyClick(prompt.edtPassword, Qt::Key_Return);
                           }))
          // The key printed, saved as a text file and copied, then Close.
          .Then(WindowStep(QStringLiteral("frmRecoveryKey"),
                           [&](QWidget* window) {
                             auto& dialog = *qobject_cast<TfrmRecoveryKey*>(window);
                             keyText = dialog.edtKey->text();
                             QTest::mouseClick(dialog.btnPrint, Qt::LeftButton);
                             QCOMPARE(dialog.lblDone->text(),
                                      QStringLiteral("The recovery key was printed."));
                             QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
                             QVERIFY(dialog.lblDone->text().contains(keyFile));
                             QTest::mouseClick(dialog.btnCopy, Qt::LeftButton);
                             QTest::keyClick(window, Qt::Key_Escape);
                           }))
          .Then(FileDialogStep(keyFile));
      QTest::mouseClick(Window().btnPassword, Qt::LeftButton);
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
      QVERIFY2(warning.contains(QStringLiteral("If you lose the password, the data is lost")),
               qPrintable(warning));
    }
    const QRegularExpressionMatch key =
        QRegularExpression(QStringLiteral("[0-9A-Z]{6}(-[0-9A-Z]{6}){7}")).match(keyText);
    QVERIFY2(key.hasMatch(), qPrintable(keyText));
    // On paper and in the file: the key and what it opens.
    const std::string paper = PdfText(printed.toStdString());
    QVERIFY2(paper.find(key.captured(0).toStdString()) != std::string::npos, paper.c_str());
    QVERIFY2(paper.find("recovery key opens the encrypted data") != std::string::npos,
             paper.c_str());
    const QString saved = QString::fromUtf8(ReadBytes(keyFile));
    QVERIFY2(saved.contains(key.captured(0)), qPrintable(saved));
    QVERIFY2(saved.contains(QStringLiteral("recovery key opens the encrypted data file \"%1\"")
                                .arg(Program_->DataFile())),
             qPrintable(saved));
    QCOMPARE(QGuiApplication::clipboard()->text(), key.captured(0));
    QVERIFY(Window().pnlNotice->isVisible());
    QVERIFY(Window().pnlNotice->lblNotice->text().contains(QStringLiteral("now encrypted")));
    QVERIFY(IsEnvelope(ReadBytes(Program_->DataFile()).toStdString()));
    Program_->Stop();
    const QByteArray sealed = ReadBytes(Program_->DataFile());
    QVERIFY(!sealed.contains("Cheque"));

    {
      TModalScript wrong;
      wrong.Then(PasswordStep(QStringLiteral("S3cret"))).Then(AskedAgainStep(true, {}));
      QVERIFY(!Program_->Start());
      QVERIFY2(wrong.Finished(), qPrintable(wrong.Report()));
      QVERIFY(!Window().InFailureState());
      Program_->Stop();
      QCOMPARE(ReadBytes(Program_->DataFile()), sealed);
    }
    for (const QString& entry : {QStringLiteral("s3cret"), key.captured(0)}) {
      TModalScript reopen;
      reopen.Then(PasswordStep(entry));
      // Opened with the key: a new password is offered, here not taken.
      if (entry != QStringLiteral("s3cret"))
        reopen.Then(
            MessageStep(QStringLiteral("opened with its recovery key"), QStringLiteral("Not Now")));
      QVERIFY(Program_->Start());
      QVERIFY2(WaitFor([&] { return reopen.Finished(); }), qPrintable(reopen.Report()));
      QVERIFY(!Window().InFailureState());
      const auto* page =
          qobject_cast<TfrmTransactionViewer*>(Window().Page(TfrmMain::tabTransactions));
      QCOMPARE(page->grdAccounts->model()->index(0, 0).data().toString(), QStringLiteral("Cheque"));
      Program_->Stop();
    }
    QVERIFY(IsEnvelope(ReadBytes(Program_->DataFile()).toStdString()));
  }

  // At start a wrong entry is asked again; the recovery key typed in the
  // same box opens the file and a new password is offered. "Setup Password"
  // then refuses blanks and two entries that differ, each said in the
  // dialog, and takes the same password typed twice.
  void theRecoveryKeyAtStartLeadsToANewPasswordTypedTwice() {
    SetKeyCostForNewFiles({1, 8});
    const auto restoreCost = qScopeGuard([] { SetKeyCostForNewFiles(DefaultKeyCost()); });
    const QString key = QString::fromStdString(Global().SetUpPassword({"s3cret", true, true}));
    Program_->Stop();
    QStringList problems;
    {
      TModalScript script;
      script.Then(PasswordStep(QStringLiteral("guess")))
          .Then(AskedAgainStep(true, key))
          .Then(MessageStep(QStringLiteral("opened with its recovery key"),
                            QStringLiteral("Set New Password...")))
          .Then(WindowStep(QStringLiteral("frmPasswordPrompt"), [&](QWidget* window) {
            auto& prompt = *qobject_cast<TfrmPasswordPrompt*>(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
            const auto typeBoth = [&](const QString& first, const QString& second) {
              prompt.edtPassword->setFocus();
              prompt.edtPassword->selectAll();
              QTest::keyClicks(prompt.edtPassword, first);
              QTest::keyClick(prompt.edtPassword, Qt::Key_Tab);
              QCOMPARE(prompt.focusWidget(), prompt.edtConfirm);
              prompt.edtConfirm->selectAll();  // as Tab does in an active window
              QTest::keyClicks(prompt.edtConfirm, second);
              QTest::keyClick(prompt.edtConfirm, Qt::Key_Return);
            };
            typeBoth(QStringLiteral("   "), QStringLiteral("   "));
            QVERIFY(prompt.isVisible());
            QVERIFY(!prompt.chkEncrypt->isEnabled());
            problems << prompt.lblProblem->text();
            typeBoth(QStringLiteral("n3w pass"), QStringLiteral("n3w pas"));
            QVERIFY(prompt.isVisible());
            QVERIFY(prompt.lblProblem->isVisible());
            problems << prompt.lblProblem->text();
            QCOMPARE(prompt.focusWidget(), prompt.edtConfirm);  // where the mistake is
            QTest::keyClicks(prompt.edtConfirm, QStringLiteral("n3w pass"));
            QTest::keyClick(prompt.edtConfirm, Qt::Key_Return);
          }));
      QVERIFY2(Program_->Start(), qPrintable(script.Report()));
      QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    }
    QCOMPARE(problems, QStringList({QString::fromStdString(UnusablePasswordMessage()),
                                    QStringLiteral("The two passwords differ: type the same "
                                                   "password in both boxes.")}));
    QVERIFY(WaitFor([&] {
      return Window().pnlNotice->lblNotice->text().startsWith(
          QStringLiteral("The password was changed; the data file stays encrypted."));
    }));
    Program_->Stop();
    QVERIFY(IsEnvelope(ReadBytes(Program_->DataFile()).toStdString()));

    TModalScript again;
    again.Then(PasswordStep(QStringLiteral("n3w pass")));
    QVERIFY2(Program_->Start(), qPrintable(again.Report()));
    QVERIFY2(again.Finished(), qPrintable(again.Report()));
    QVERIFY(!Window().InFailureState());
    QVERIFY(!Global().OpenedWithRecoveryKey());
  }

  // "Create Backup" as OFX of an encrypted data file says first that the
  // statements are plain text: "No" writes nothing, "Yes" writes them.
  void anOfxBackupOfAnEncryptedFileAsksFirst() {
    SetKeyCostForNewFiles({1, 8});
    const auto restoreCost = qScopeGuard([] { SetKeyCostForNewFiles(DefaultKeyCost()); });
    Global().SetUpPassword({"s3cret", true, false});
    const QString chosen = Program_->PathOf(QStringLiteral("All Accounts Here.ofx"));
    const QString ofxFilter = QStringLiteral("Open Financial Exchange");
    const QString plain = QStringLiteral("OFX statements are written as plain text");
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("frmSettings"),
                         [](QWidget* window) {
                           Press(window, QStringLiteral("Create Backup"));
                           Press(window, QStringLiteral("Create Backup"));
                           Press(window, QStringLiteral("Close"));
                         }))
        .Then(FileDialogStep(chosen, ofxFilter))
        .Then(MessageStep(plain, QStringLiteral("No")))
        .Then(CancelFileDialogStep())
        .Then(FileDialogStep(chosen, ofxFilter))
        .Then(MessageStep(plain, QStringLiteral("Yes")));
    const auto statements = [&] {
      return QDir(Program_->Folder()).entryList({QStringLiteral("*.ofx")}).size();
    };
    QTest::mouseClick(Window().btnMoreSettings, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(statements(), 1);
  }

  // Cancel on "Setup Password" keeps the file without a password.
  void cancelledPasswordChangesNothing() {
    TModalScript script;
    script.Then(PasswordStep({}));
    QTest::mouseClick(Window().btnPassword, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    Program_->Stop();
    QCOMPARE(StoredListField(Program_->DataFile(), TAccount::lfPassword), std::string());
  }

  // The settings dialog: a backup through its save dialog, the backups
  // folder and the home page handed to the desktop, the separators (the
  // sample and the preference follow), the category editor (a new category
  // stored), the getting-started tips shown again, Close.
  void settingsDialogButtons() {
    TDesktopOpens opens;
    const QString backup = Program_->PathOf(QStringLiteral("my-backup.tfold"));
    QString sample;
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("frmSettings"),
                         [&](QWidget* window) {
                           auto& settings = *qobject_cast<TfrmSettings*>(window);
                           Press(window, QStringLiteral("Create Backup"));
                           QTest::mouseClick(settings.lblCompany, Qt::LeftButton);
                           QTest::mouseClick(settings.btnOpenBackups, Qt::LeftButton);
                           settings.cbxThousands->setFocus();
                           settings.cbxThousands->setCurrentText(QStringLiteral(" "));
                           settings.cbxDecimals->setCurrentText(QStringLiteral(","));
                           sample = settings.lblSampleFormat->text();
                           Press(window, QStringLiteral("Manage Categories"));
                           Press(window, QStringLiteral("Show Getting Started Tips"));
                           Press(window, QStringLiteral("Close"));
                         }))
        .Then(FileDialogStep(backup))
        .Then(WindowStep(QStringLiteral("frmCategoryManagement"),
                         [](QWidget* window) {
                           QTest::mouseClick(ButtonByCaption(window, QStringLiteral("Add")),
                                             Qt::LeftButton);
                           Press(window, QStringLiteral("Ok"));
                         }))
        .Then(InputStep(QStringLiteral("Pets")));
    QTest::mouseClick(Window().btnMoreSettings, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));

    // The backup is a data file that opens, with the account in it.
    TAccount copy(nullptr, TBoneKind::List);
    copy.LoadFromFile(backup.toStdString(), "");
    QCOMPARE(copy.RowCount(), 1);
    QCOMPARE(opens.Urls().size(), 2);
    QVERIFY(opens.Urls().at(0).scheme().startsWith(QStringLiteral("http")));
    QVERIFY(QFileInfo(opens.Urls().at(1).toLocalFile()).isDir());
    QVERIFY2(sample.contains(QStringLiteral(" ")) && sample.contains(QStringLiteral(",")),
             qPrintable(sample));
    QCOMPARE(Global().NumberFormat().GetDecimalSeparator(), std::string(","));
    const auto* page =
        qobject_cast<TfrmTransactionViewer*>(Window().Page(TfrmMain::tabTransactions));
    QVERIFY(page->pnlAccountHelp->isVisible());
    Program_->Stop();
    QVERIFY(
        QString::fromStdString(StoredListField(Program_->DataFile(), TAccount::lfCustomCategories))
            .contains(QStringLiteral("Pets")));
  }

  // On a first start (no accounts yet) the tips show with the data file's
  // place; Escape and the close button hide them for now only, F1 brings
  // them back whatever has the keyboard, "Open Folder" opens the data folder.
  void firstStartTips() {
    Program_.reset();  // one program at a time: they share the context
    TJourneyProgram fresh;
    QVERIFY(fresh.Start());
    TDesktopOpens opens;
    auto* page =
        qobject_cast<TfrmTransactionViewer*>(fresh.Window().Page(TfrmMain::tabTransactions));
    THelpPanel& tips = *page->pnlAccountHelp;
    QTRY_VERIFY(tips.isVisible());
    QVERIFY(tips.lblDataFile->toolTip().endsWith(QStringLiteral("journey.tfold")));
    QTest::mouseClick(tips.btnOpenDataFolder, Qt::LeftButton);
    QCOMPARE(opens.Urls().size(), 1);
    QCOMPARE(QDir(opens.Urls().at(0).toLocalFile()), QDir(fresh.Folder()));

    QTest::keyClick(&fresh.Window(), Qt::Key_Escape);
    QVERIFY(!tips.isVisible());
    QTest::keyClick(&fresh.Window(), Qt::Key_F1);
    QVERIFY(tips.isVisible());
    QTest::mouseClick(tips.btnHide, Qt::LeftButton);
    QVERIFY(!tips.isVisible());
    // Closed for now, not for ever: the next start shows them again.
    fresh.Stop();
    QVERIFY(fresh.Start());
    auto* again =
        qobject_cast<TfrmTransactionViewer*>(fresh.Window().Page(TfrmMain::tabTransactions));
    QTRY_VERIFY(again->pnlAccountHelp->isVisible());
  }

  // The settings dialog says where the data file is and opens its folder.
  void settingsShowTheDataFile() {
    TDesktopOpens opens;
    QString shown;
    TModalScript script;
    script.Then(WindowStep(QStringLiteral("frmSettings"), [&](QWidget* window) {
      auto& settings = *qobject_cast<TfrmSettings*>(window);
      shown = settings.lblDataFile->text();
      QTest::mouseClick(settings.btnOpenDataFolder, Qt::LeftButton);
      QTest::keyClick(window, Qt::Key_Escape);
    }));
    QTest::mouseClick(Window().btnMoreSettings, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QCOMPARE(shown, QStringLiteral("Data file: ") + QDir::toNativeSeparators(Program_->DataFile()));
    QCOMPARE(opens.Urls().size(), 1);
    QCOMPARE(QDir(opens.Urls().at(0).toLocalFile()), QDir(Program_->Folder()));
  }

  // Tab runs through each page row by row, left to right, and every stop
  // shows that it has the keyboard: it looks otherwise than without it.
  void tabRunsInReadingOrderAndShowsItsFocus_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("transactions") << int(TfrmMain::tabTransactions);
    QTest::newRow("budgets") << int(TfrmMain::tabBudgets);
    QTest::newRow("reports") << int(TfrmMain::tabReports);
    QTest::newRow("calculators") << int(TfrmMain::tabCalculators);
  }

  void tabRunsInReadingOrderAndShowsItsFocus() {
    QFETCH(int, tab);
    Program_ = std::make_unique<TJourneyProgram>(HouseholdFile);
    QVERIFY(Program_->Start());
    QTest::mouseClick(Window().tcMain, Qt::LeftButton, {}, Window().tcMain->tabRect(tab).center());
    QWidget* page = Window().Page(tab);
    QTRY_VERIFY(page->isVisible());
    page->setFocus();
    std::vector<QWidget*> stops;
    for (int presses = 0; presses < 80; ++presses) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      if (focus == nullptr || !page->isAncestorOf(focus)) break;
      // A date box takes Tab from section to section first.
      if (stops.empty() || stops.back() != focus) stops.push_back(focus);
    }
    QVERIFY(stops.size() >= 3);
    const auto where = [this](QWidget* stop) {
      return QRect(stop->mapTo(&Window(), QPoint(0, 0)), stop->size());
    };
    for (std::size_t i = 1; i < stops.size(); ++i) {
      const QRect before = where(stops[i - 1]), after = where(stops[i]);
      const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
      const bool inOrder = sameRow ? after.left() > before.left() : after.top() >= before.top();
      QVERIFY2(inOrder,
               qPrintable(QStringLiteral("%1 then %2")
                              .arg(QString::fromLatin1(stops[i - 1]->metaObject()->className()),
                                   QString::fromLatin1(stops[i]->metaObject()->className()))));
    }
    for (QWidget* stop : stops) {
      stop->setFocus();
      QTRY_VERIFY(stop->hasFocus());
      const QImage focused = stop->grab().toImage();
      Window().btnPassword->setFocus();
      QTRY_VERIFY(!stop->hasFocus());
      QVERIFY2(stop->grab().toImage() != focused,
               qPrintable(QString::fromLatin1(stop->metaObject()->className()) + " " +
                          stop->objectName() + " shows no focus"));
    }
  }

  // At the smallest window the four tabs keep their width, with nothing to
  // scroll, and Undo, Redo, "Setup Password" and the settings button follow
  // them in a row; Tab goes from one to the next.
  void stripFitsTheSmallestWindow() {
    TfrmMain& window = Window();
    window.resize(window.minimumSize());
    QTRY_COMPARE(window.size(), window.minimumSize());
    QTabBar& tabs = *window.tcMain;
    QTRY_VERIFY(tabs.tabRect(TfrmMain::tabCalculators).right() < tabs.width());
    for (const QToolButton* scroll : tabs.findChildren<QToolButton*>())
      QVERIFY(!scroll->isVisible());
    int left = tabs.geometry().right();
    for (QPushButton* button :
         {window.btnUndo, window.btnRedo, window.btnPassword, window.btnMoreSettings}) {
      QVERIFY(button->isVisible());
      QVERIFY2(button->geometry().left() > left, qPrintable(button->toolTip()));
      QVERIFY(button->geometry().right() < window.pnlTabStrip->width());
      left = button->geometry().right();
    }
    QCOMPARE(window.btnUndo->accessibleName(), QStringLiteral("Undo"));
    QCOMPARE(window.btnPassword->previousInFocusChain(), window.btnRedo);
    QCOMPARE(window.btnRedo->previousInFocusChain(), window.btnUndo);
  }

  // Escape leaves the settings dialog; the category editor's Cancel stores nothing.
  void settingsLeftByEscape() {
    TModalScript script;
    script
        .Then(WindowStep(QStringLiteral("frmSettings"),
                         [](QWidget* window) {
                           Press(window, QStringLiteral("Manage Categories"));
                           QTest::keyClick(window, Qt::Key_Escape);
                         }))
        .Then(WindowStep(QStringLiteral("frmCategoryManagement"),
                         [](QWidget* window) {
                           QTest::mouseClick(ButtonByCaption(window, QStringLiteral("Add")),
                                             Qt::LeftButton);
                           Press(window, QStringLiteral("Cancel"));
                         }))
        .Then(InputStep(QStringLiteral("Hobbies")));
    QTest::mouseClick(Window().btnMoreSettings, Qt::LeftButton);
    QVERIFY2(WaitFor([&] { return script.Finished(); }), qPrintable(script.Report()));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    Program_->Stop();
    QVERIFY(
        !QString::fromStdString(StoredListField(Program_->DataFile(), TAccount::lfCustomCategories))
             .contains(QStringLiteral("Hobbies")));
  }
};

TF_JOURNEY_TEST_MAIN(ShellJourneyTest)
#include "ShellJourneyTest.moc"
