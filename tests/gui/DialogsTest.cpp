// The settings dialog (separators with their rule and sample, identity,
// backup), the backup's save dialog, the folder save dialogs open in, the
// password prompt and the date picker.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "GuiTestSupport.h"
#include "app/Backup.h"
#include "app/Global.h"
#include "app/PasswordRules.h"
#include "base/Formats.h"
#include "gui/app/BackupFileDialog.h"
#include "gui/app/DateConversion.h"
#include "gui/app/ErrorReporter.h"
#include "gui/app/FrmDatePicker.h"
#include "gui/app/FrmPasswordPrompt.h"
#include "gui/app/FrmSettings.h"
#include "gui/app/LinkLabel.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "gui/workspace/FrmCategoryManagement.h"
#include "model/Account.h"
#include "platform/DocumentsFolder.h"

using namespace tf;
using namespace tf::test;

namespace {

// Runs `answer` on the modal dialog as soon as the event loop shows it.
template <class TDialog>
void AnswerNextDialog(std::function<void(TDialog&)> answer) {
  // The zero-delay timer fires only once the event loop runs, and for a modal dialog that loop is
  // inside the dialog's own exec. So this call must come before the call that opens the dialog.
  // The answer then works on whatever widget is the active modal one. A failed QVERIFY inside the
  // lambda returns from the lambda only.
  QTimer::singleShot(0, [answer] {
    // qobject_cast gives null when there is no modal widget or it is of another type, and the
    // check below turns that into a failure.
    auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    answer(*dialog);
  });
}

// findText matches the whole item text exactly and case-sensitively. setCurrentIndex emits the
// change signals but not activated, and the separator tests rely on the dialog reacting to that.
// Choosing the entry that is already current emits nothing.
void Choose(QComboBox& box, const QString& text) {
  const int index = box.findText(text);
  QVERIFY(index >= 0);
  box.setCurrentIndex(index);
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private:
  // Each test gets its own temporary home, made in init. The next init replaces it, and the old
  // folder is deleted with its QTemporaryDir.
  std::unique_ptr<QTemporaryDir> Home_;

  // This is where the regular data file lands under the temporary home. The backup tests use it to
  // see whether the regular file was written.
  QString DataFile() const { return Home_->path() + QStringLiteral("/Tallyfold/data.tfold"); }

 private slots:
  // Qt Test runs init before every test function, so each test starts with a fresh home and a
  // freshly initialised Global with a new prompt script.
  void init() {
    Home_ = std::make_unique<QTemporaryDir>();
    Global().Initialise(TestServices(Home_->path(), std::make_shared<TPromptScript>()));
  }

  void settingsShowsTheProgramsIdentity() {
    TfrmSettings settings(Global());
    settings.show();
    QVERIFY(QTest::qWaitForWindowActive(&settings));
    QCOMPARE(settings.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(settings.lblAppTitle->text(), QStringLiteral("Tallyfold"));
    QCOMPARE(settings.lblVersion->text(), QStringLiteral(TALLYFOLD_VERSION));
    QCOMPARE(settings.lblCompany->text(), QStringLiteral(" by Quillmere"));
    QCOMPARE(settings.size(), QSize(446, 350));
    QCOMPARE(settings.btnCreateBackup->text(), QStringLiteral("Create Backup"));
    QCOMPARE(settings.btnCats->text(), QStringLiteral("Manage Categories"));
    // The window was waited on until active, so focus starting on the backup button is what the
    // user sees first.
    QCOMPARE(QApplication::focusWidget(), settings.btnCreateBackup);
    // Return presses the focused button, and "Close" everywhere else.
    settings.cbxDecimals->setFocus();
    QVERIFY(settings.btnClose->isDefault());
    // There are three thousands choices, the third a single blank, and two decimal choices.
    QCOMPARE(settings.cbxThousands->count(), 3);
    QCOMPARE(settings.cbxThousands->itemText(2), QStringLiteral(" "));
    QCOMPARE(settings.cbxDecimals->count(), 2);
  }

  void manageCategoriesOpensTheCategoryEditorOverTheSettings() {
    QString caption;
    QWidget* owner = nullptr;
    TfrmSettings* shown = nullptr;
    // The outer answer runs inside ShowSettings' modal loop. It schedules the inner answer before
    // clicking btnCats, so the inner timer fires inside the category editor's own loop. The click
    // on btnCats only returns after the editor is cancelled, and then btnClose ends the settings
    // dialog.
    AnswerNextDialog<TfrmSettings>([&](TfrmSettings& settings) {
      shown = &settings;
      AnswerNextDialog<TfrmCategoryManagement>([&](TfrmCategoryManagement& editor) {
        caption = editor.windowTitle();
        owner = editor.parentWidget();
        QTest::mouseClick(editor.btnCancel, Qt::LeftButton);
      });
      QTest::mouseClick(settings.btnCats, Qt::LeftButton);
      QTest::mouseClick(settings.btnClose, Qt::LeftButton);
    });
    // This call blocks until the scripted close, so the values captured by the answers can be
    // checked after it.
    TfrmSettings::ShowSettings(Global(), nullptr);
    QCOMPARE(caption, QStringLiteral("Category Management"));
    // The editor's parent is the settings dialog, not the null owner given to ShowSettings, so it
    // was opened over the settings.
    QCOMPARE(owner, shown);
  }

  // Each row gives the stored thousands and decimal strings, the index each list should show, and
  // the sample. Empty strings select comma and point (indexes 0 and 1). An apostrophe, which is
  // not offered, leaves no thousands entry selected (-1), yet the sample still uses it:
  // 123'456.78.
  void settingsSelectsTheStoredSeparators_data() {
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<int>("thousandsIndex");
    QTest::addColumn<int>("decimalIndex");
    QTest::addColumn<QString>("sample");
    QTest::newRow("none stored") << ""
                                 << "" << 0 << 1 << "123,456.78";
    QTest::newRow("european") << "."
                              << "," << 1 << 0 << "123.456,78";
    QTest::newRow("blank") << " "
                           << "," << 2 << 0 << "123 456,78";
    QTest::newRow("not offered") << "'"
                                 << "." << -1 << 1 << "123'456.78";
  }

  void settingsSelectsTheStoredSeparators() {
    QFETCH(QString, thousands);
    QFETCH(QString, decimal);
    QFETCH(int, thousandsIndex);
    QFETCH(int, decimalIndex);
    QFETCH(QString, sample);
    // The settings are written before the dialog is built, so its constructor reads them.
    Global().WriteSetting("thousands", thousands.toStdString());
    Global().WriteSetting("decimal", decimal.toStdString());
    TfrmSettings settings(Global());
    QCOMPARE(settings.cbxThousands->currentIndex(), thousandsIndex);
    QCOMPARE(settings.cbxDecimals->currentIndex(), decimalIndex);
    QCOMPARE(settings.lblSampleFormat->text(), sample);
  }

  // Each row stores `before`, then picks the decimal entry and then the thousands entry. In "point
  // on point" the decimal is already "." and emits nothing; the thousands pick "." then clashes,
  // and the stored pair comes out as "," and ".". In "blank and comma" the decimal pick clashes
  // first, and the later blank thousands pick stores " " and ",".
  void changingASeparatorStoresBothAndEqualOnesFallBack_data() {
    QTest::addColumn<QString>("before");  // stored thousands and decimal, as two characters
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("storedThousands");
    QTest::addColumn<QString>("storedDecimal");
    QTest::addColumn<QString>("sample");
    QTest::newRow("point on point") << ",."
                                    << "."
                                    << "."
                                    << ","
                                    << "."
                                    << "123,456.78";
    QTest::newRow("comma on comma") << ",."
                                    << ","
                                    << ","
                                    << ","
                                    << "."
                                    << "123,456.78";
    QTest::newRow("blank and comma") << ",."
                                     << " "
                                     << ","
                                     << " "
                                     << ","
                                     << "123 456,78";
    QTest::newRow("point and comma") << ",."
                                     << "."
                                     << ","
                                     << "."
                                     << ","
                                     << "123.456,78";
    QTest::newRow("back to the defaults") << ".,"
                                          << ","
                                          << "."
                                          << ","
                                          << "."
                                          << "123,456.78";
  }

  void changingASeparatorStoresBothAndEqualOnesFallBack() {
    QFETCH(QString, before);
    QFETCH(QString, thousands);
    QFETCH(QString, decimal);
    QFETCH(QString, storedThousands);
    QFETCH(QString, storedDecimal);
    QFETCH(QString, sample);
    // The first character of `before` is the thousands separator and the second is the decimal.
    Global().SetThousandSeparator(before.left(1).toStdString());
    Global().SetDecimalSeparator(before.mid(1).toStdString());
    TfrmSettings settings(Global());
    Choose(*settings.cbxDecimals, decimal);
    Choose(*settings.cbxThousands, thousands);
    QCOMPARE(QString::fromStdString(Global().ReadSetting("thousands")), storedThousands);
    QCOMPARE(QString::fromStdString(Global().ReadSetting("decimal")), storedDecimal);
    QCOMPARE(settings.lblSampleFormat->text(), sample);
    // The lists keep showing what the user chose.
    QCOMPARE(settings.cbxThousands->currentText(), thousands);
    QCOMPARE(settings.cbxDecimals->currentText(), decimal);
    // FormatAmount follows the stored decimal separator, so "," gives "-5,00".
    QCOMPARE(QString::fromStdString(Global().FormatAmount(-5.0)),
             QStringLiteral("-5") + storedDecimal + QStringLiteral("00"));
  }

  void aDataFileBackupIsACompleteCopyUnderTheTfoldName() {
    // OpenDataFile alone writes no file, as aCancelledBackupWritesNothing checks. The regular file
    // found afterwards therefore comes from the backup.
    QVERIFY(Global().OpenDataFile());
    // One account with an id, so the copy must hold exactly one row when loaded back.
    Global().Accounts.NewAccount()->AssignNewId();
    // The chosen name ends in .txt. The copy keeps the base name but gets .tfold, and nothing is
    // written at the chosen path.
    const QString chosen = Home_->filePath(QStringLiteral("my backup.txt"));
    TfrmSettings settings(Global(), [chosen](QWidget*) {
      return std::optional<TBackupChoice>(TBackupChoice{chosen.toStdString(), kBackupDataFile});
    });
    QTest::mouseClick(settings.btnCreateBackup, Qt::LeftButton);
    const QString copy = Home_->filePath(QStringLiteral("my backup.tfold"));
    QVERIFY(QFile::exists(copy));
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(QFile::exists(DataFile()));  // the regular file first
    // Loading the copy into a fresh list account and counting rows checks its contents, not just
    // that a file exists.
    TAccount stored(nullptr, TBoneKind::List);
    stored.LoadFromFile(copy.toStdString(), true);
    QCOMPARE(stored.RowCount(), 1);
    QVERIFY(settings.lblBackupResult->text().contains(QStringLiteral("my backup.tfold")));
  }

  void anOfxBackupWritesOneStatementPerAccountBesideTheChosenName() {
    QVERIFY(Global().OpenDataFile());
    // There are two named accounts, so two statements are expected.
    for (const char* name : {"Cheque", "Visa"}) {
      TAccount* account = Global().Accounts.NewAccount();
      account->AssignNewId();
      account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
    }
    // The folder exists before the backup, and the chosen name has no extension. Only the .ofx
    // files in that folder are counted.
    QDir().mkpath(Home_->filePath(QStringLiteral("ofx")));
    const QString chosen = Home_->filePath(QStringLiteral("ofx/All Accounts Here"));
    TfrmSettings settings(Global(), [chosen](QWidget*) {
      return std::optional<TBackupChoice>(TBackupChoice{chosen.toStdString(), kBackupOfx});
    });
    QTest::mouseClick(settings.btnCreateBackup, Qt::LeftButton);
    const QStringList written =
        QDir(Home_->filePath(QStringLiteral("ofx"))).entryList({QStringLiteral("*.ofx")});
    QCOMPARE(written.size(), 2);
  }

  void aCancelledBackupWritesNothing() {
    QVERIFY(Global().OpenDataFile());
    // A chooser that returns an empty optional stands for the user cancelling. Then no file and no
    // result message may appear.
    TfrmSettings settings(Global(), [](QWidget*) { return std::optional<TBackupChoice>(); });
    QTest::mouseClick(settings.btnCreateBackup, Qt::LeftButton);
    QVERIFY(!QFile::exists(DataFile()));
    QVERIFY(settings.lblBackupResult->text().isEmpty());
  }

  void aBackupOfAFileThatWasNotOpenedIsAnErrorNotASilentSuccess() {
    QStringList reports;
    // There is no OpenDataFile call in this test. The callback collects each report and returns
    // false.
    TErrorReporter reporter(Global(), [&reports](const QString& report) {
      reports << report;
      return false;
    });
    auto* app = static_cast<TApplication*>(qApp);
    // The lambda holds the local reporter by reference, so the handler is cleared right after the
    // click, before the reporter goes away.
    app->SetErrorHandler([&reporter](const std::string& message) { reporter.Report(message); });
    const QString chosen = Home_->filePath(QStringLiteral("copy.tfold"));
    TfrmSettings settings(Global(), [chosen](QWidget*) {
      return std::optional<TBackupChoice>(TBackupChoice{chosen.toStdString(), kBackupDataFile});
    });
    QTest::mouseClick(settings.btnCreateBackup, Qt::LeftButton);
    app->SetErrorHandler({});
    QCOMPARE(reports.size(), 1);
    // Exactly one report comes, and its second line must start with "ERROR - ".
    QVERIFY(reports.front().split(QLatin1Char('\n')).at(1).startsWith(QStringLiteral("ERROR - ")));
    QVERIFY(!QFile::exists(chosen));
  }

  void theBackupDialogProposesANameForEachType() {
    // The dialog opens on the data-file type with today's date as the proposed name.
    TBackupFileDialog dialog;
    QCOMPARE(dialog.nameFilters(),
             (QStringList{QStringLiteral("Tallyfold Data File (*.tfold)"),
                          QStringLiteral("Open Financial Exchange (*.ofx)")}));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(name && types);
    const QString today = QString::fromStdString(FormatDayMonthYear(Today()));
    QCOMPARE(name->text(), today);
    QCOMPARE(dialog.SelectedFileType(), int(kBackupDataFile));
    // Down moves the type list to the second filter, the OFX one, which swaps the proposed name.
    QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(name->text(), QStringLiteral("All Accounts Here"));
    QCOMPARE(dialog.SelectedFileType(), int(kBackupOfx));
    QTest::keyClick(types, Qt::Key_Up);
    QCOMPARE(name->text(), today);
    QCOMPARE(dialog.SelectedFileType(), int(kBackupDataFile));
    // A typed extension of the other type picks it, whichever type is shown.
    name->setText(QStringLiteral("statements.OFX"));
    QCOMPARE(dialog.SelectedFileType(), int(kBackupOfx));
    // With the OFX type shown, a typed .tfold name still selects the data-file type.
    QTest::keyClick(types, Qt::Key_Down);
    name->setText(QStringLiteral("copy.tfold"));
    QCOMPARE(dialog.SelectedFileType(), int(kBackupDataFile));
  }

  // A save dialog given no folder opens in the documents folder, never in
  // the working directory; the next one of its kind where the last file
  // went. Driven through the report windows' real dialog.
  void aSaveDialogOpensWhereTheLastFileOfItsKindWent() {
    // canonicalPath returns an empty string for a folder that does not exist, so the documents
    // folder is created before any comparison.
    const QString documents = QString::fromStdString(UserDocumentsFolder());
    QVERIFY(!documents.isEmpty());
    QVERIFY(QDir().mkpath(documents));
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.path() + QStringLiteral("/reports");
    QVERIFY(QDir().mkpath(folder));
    const QString title = QStringLiteral("Save the Test Report");
    const QStringList filters = {QStringLiteral("HTML File (*.htm)")};
    // save answers the next file dialog by recording the folder it opened in and the proposed
    // name, then typing the full path inside `folder` and pressing Return. It returns
    // "opened|proposed", or a fixed message when nothing was chosen or the file went elsewhere, so
    // one QCOMPARE checks every part.
    const auto save = [&](const QString& dialogTitle, const QString& name) {
      QString opened, proposed;
      AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        // Both sides are compared in canonical form, with links resolved, so a temporary folder
        // reached through a link still matches.
        opened = QDir(dialog.directory()).canonicalPath();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit != nullptr);
        proposed = edit->text();
        edit->setText(QDir(folder).filePath(name));
        QTest::keyClick(edit, Qt::Key_Return);
      });
      const auto chosen =
          DesktopReportWindowDialogs().ChooseSaveFile(nullptr, dialogTitle, filters, name);
      if (!chosen || QFileInfo(chosen->Path).absolutePath() != QDir(folder).absolutePath())
        return QStringLiteral("not saved in the folder chosen");
      return opened + QLatin1Char('|') + proposed;
    };
    const QString inDocuments = QDir(documents).canonicalPath();
    const QString inFolder = QDir(folder).canonicalPath();
    // The first dialog with this title opens in the documents folder. dec.htm is saved into
    // `folder`, so the next dialog with the same title opens there.
    QCOMPARE(save(title, QStringLiteral("dec.htm")), inDocuments + QStringLiteral("|dec.htm"));
    QCOMPARE(save(title, QStringLiteral("jan.htm")), inFolder + QStringLiteral("|jan.htm"));
    // A dialog of another kind has saved nothing yet.
    QCOMPARE(save(QStringLiteral("Save Another Report"), QStringLiteral("feb.htm")),
             inDocuments + QStringLiteral("|feb.htm"));
    // The folder remembered for the title is kept as an absolute path, not a canonical one.
    QCOMPARE(SaveDialogFolder(title), QDir(folder).absolutePath());
  }

  void thePasswordPromptReturnsTheEntryOrNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answered");
    // The "Ok" row has leading and trailing blanks, and the check below expects them returned as
    // typed.
    QTest::newRow("Ok") << " typed entry "
                        << "ok" << true;
    QTest::newRow("Return") << "secret"
                            << "return" << true;
    QTest::newRow("Cancel") << "secret"
                            << "cancel" << false;
    QTest::newRow("Esc") << "secret"
                         << "escape" << false;
  }

  void thePasswordPromptReturnsTheEntryOrNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, answered);
    QString shownInitial, caption;
    bool masked = false;
    AnswerNextDialog<TfrmPasswordPrompt>([&](TfrmPasswordPrompt& prompt) {
      shownInitial = prompt.edtPassword->text();
      caption = prompt.windowTitle();
      // The answer reads the prompt's initial text, caption and echo mode before overwriting the
      // text.
      masked = prompt.edtPassword->echoMode() == QLineEdit::Password;
      prompt.edtPassword->setText(typed);
      if (how == QLatin1String("ok")) QTest::mouseClick(prompt.btnOk, Qt::LeftButton);
      if (how == QLatin1String("cancel")) QTest::mouseClick(prompt.btnCancel, Qt::LeftButton);
      if (how == QLatin1String("return")) QTest::keyClick(prompt.edtPassword, Qt::Key_Return);
      if (how == QLatin1String("escape")) QTest::keyClick(prompt.edtPassword, Qt::Key_Escape);
    });
    // Ask blocks until the scripted answer closes the prompt. Ok and Return give the entry; Cancel
    // and Escape give no value.
    const std::optional<std::string> entry = TfrmPasswordPrompt::Ask(nullptr, "current");
    QCOMPARE(shownInitial, QStringLiteral("current"));
    QCOMPARE(caption, QStringLiteral("Password"));
    QVERIFY(masked);
    QCOMPARE(entry.has_value(), answered);
    // Only an answered prompt has an entry to compare.
    if (answered) QCOMPARE(QString::fromStdString(*entry), typed);
  }

  // "Setup Password" keeps a password of only blanks or control characters
  // from ever being stored (it would be trimmed to none and leave the file
  // plain): "Ok" says why and the dialog stays; encryption cannot be ticked.
  // An emptied box still removes the password.
  void theSetupRefusesABlankPassword_data() {
    // Each row is a password made only of whitespace or control characters, including no-break and
    // ideographic spaces.
    QTest::addColumn<QString>("typed");
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("tab") << QStringLiteral("\t");
    QTest::newRow("control character") << QStringLiteral("\x01\x7f");
    QTest::newRow("no-break and wide spaces") << QStringLiteral("\u00a0\u3000");
  }

  void theSetupRefusesABlankPassword() {
    QFETCH(QString, typed);
    // The prompt has no current password and no parent. It is shown without exec, so result() and
    // visibility can be checked after each key.
    TfrmPasswordPrompt prompt(QString(), TfrmPasswordPrompt::TSetupState{}, nullptr);
    prompt.show();
    prompt.edtPassword->setText(typed);
    prompt.edtConfirm->setText(typed);
    // Encryption stays unavailable while the entry is unusable.
    QVERIFY(!prompt.chkEncrypt->isEnabled());
    QTest::keyClick(prompt.edtPassword, Qt::Key_Return);
    QVERIFY(prompt.isVisible());
    // Return neither accepted nor closed the dialog, so the result is still Rejected.
    QCOMPARE(prompt.result(), int(QDialog::Rejected));
    QVERIFY(prompt.lblProblem->isVisibleTo(&prompt));
    QCOMPARE(prompt.lblProblem->text(), QString::fromStdString(UnusablePasswordMessage()));
    // Typing again takes the refusal away; a real password goes through.
    QTest::keyClicks(prompt.edtPassword, QStringLiteral("x"));
    QVERIFY(!prompt.lblProblem->isVisibleTo(&prompt));
    prompt.edtPassword->setText(QStringLiteral("pw"));
    prompt.edtConfirm->setText(QStringLiteral("pw"));
    QVERIFY(prompt.chkEncrypt->isEnabled());
    QTest::mouseClick(prompt.btnOk, Qt::LeftButton);
    QCOMPARE(prompt.result(), int(QDialog::Accepted));

    // The prompt starts with "old". Emptying the box and pressing Ok accepts with an empty Entry,
    // which removes the password.
    TfrmPasswordPrompt removal(QStringLiteral("old"), TfrmPasswordPrompt::TSetupState{}, nullptr);
    removal.show();
    removal.edtPassword->clear();
    QTest::mouseClick(removal.btnOk, Qt::LeftButton);
    QCOMPARE(removal.result(), int(QDialog::Accepted));
    QCOMPARE(removal.Entry(), QString());
  }

  void theDatePickerShowsTheDateInItsCaption() {
    TfrmDatePicker picker(EncodeDate(2008, 1, 5));
    // The caption is "Date Picker", two spaces, then the date as dd MMM yyyy. It follows the
    // calendar selection.
    QCOMPARE(picker.windowTitle(), QStringLiteral("Date Picker  05 Jan 2008"));
    picker.MonthCalendar->setSelectedDate(QDate(2008, 2, 29));
    QCOMPARE(picker.windowTitle(), QStringLiteral("Date Picker  29 Feb 2008"));
    QCOMPARE(picker.SelectedDate(), EncodeDate(2008, 2, 29));
    QCOMPARE(picker.MonthCalendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);

    // A date of zero opens the picker on today.
    TfrmDatePicker today(0);
    QCOMPARE(today.SelectedDate(), Today());
  }

  void pickDateReturnsTheChosenDateOrZero_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("expected");
    // Qt::Key_unknown and Qt::Key_Cancel only mark the rows that click Ok or Cancel. The other two
    // rows press real keys.
    QTest::newRow("Ok") << int(Qt::Key_unknown) << EncodeDate(2010, 3, 14);
    QTest::newRow("Cancel") << int(Qt::Key_Cancel) << 0.0;
    // Enter in the calendar, where the focus is: the day is chosen.
    QTest::newRow("Enter") << int(Qt::Key_Return) << EncodeDate(2010, 3, 14);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0.0;
  }

  void pickDateReturnsTheChosenDateOrZero() {
    QFETCH(int, answer);
    QFETCH(double, expected);
    AnswerNextDialog<TfrmDatePicker>([answer](TfrmDatePicker& picker) {
      picker.MonthCalendar->setSelectedDate(QDate(2010, 3, 14));
      // Button rows return right after the click, which closes the dialog.
      if (answer == Qt::Key_unknown || answer == Qt::Key_Cancel) {
        QTest::mouseClick(answer == Qt::Key_unknown ? picker.btnOk : picker.btnCancel,
                          Qt::LeftButton);
        return;
      }
      const bool active = QTest::qWaitForWindowActive(&picker);
      QWidget* focused = QApplication::focusWidget();
      // The dialog is rejected before QFAIL so that PickDate returns and the test ends rather than
      // waiting.
      if (!active || focused == nullptr || !picker.MonthCalendar->isAncestorOf(focused)) {
        picker.reject();
        QFAIL("the calendar does not have the focus");
      }
      QTest::keyClick(focused, Qt::Key(answer));
      // A key the dialog ignores must fail the test, not leave it waiting.
      QTimer::singleShot(0, &picker, [&picker] { picker.reject(); });
    });
    // The picker opens on 1 Mar 2010 plus half a day. The result is compared exactly with
    // EncodeDate(2010, 3, 14), so the half day is not carried into the chosen date; a cancel gives
    // 0.
    QCOMPARE(TfrmDatePicker::PickDate(nullptr, EncodeDate(2010, 3, 1) + 0.5), expected);
  }
};

TF_GUI_TEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
