/*
 * Drives the real desktop program through its modal windows for end-to-end tests. TModalScript
 * looks for the active modal widget on a short timer and hands it to the front queued step whose
 * matcher accepts it. Any modal window no step expects is recorded and closed, as is one still
 * open long after its answer, and Report lists unmet steps and unexpected windows. The step
 * builders pair a description, a matcher and an action that clicks or types as a user would.
 * TDesktopOpens catches file, web and mail URL opens while it lives, and TJourneyProgram writes a
 * data file, starts the program on it and shuts it down.
 */
#include "JourneySupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "app/Global.h"
#include "gui/app/Application.h"
#include "gui/app/DesktopGlobalServices.h"
#include "gui/app/FrmMain.h"

namespace tf::test {
namespace {

// This interval is used both for the script's looks and for WaitFor's polling.
constexpr int kPollMs = 5;
// Long enough for a slow import under the sanitizers on a busy machine.
constexpr int kStuckMs = 60000;

// Rejecting a dialog ends its exec loop; any other window is simply closed.
void Close(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

// Removes the '&' mnemonic markers, so "&Save" compares equal to "Save".
QString Plain(QString caption) {
  return caption.remove(QLatin1Char('&'));
}

// A window matches by object name, by full class name, or by the part after the last "::", so
// "TfrmMain" also matches "tf::TfrmMain".
bool IsWindowNamed(QWidget* window, const QString& name) {
  if (window->objectName() == name) return true;
  const QString className = QString::fromLatin1(window->metaObject()->className());
  return className == name || className.endsWith(QStringLiteral("::") + name);
}

// Escape where the window's keyboard focus is, as the user presses it.
void PressEscape(QWidget* window) {
  // When nothing inside has focus, the key goes to the window itself.
  QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
  QTest::keyClick(focus, Qt::Key_Escape);
}

}  // namespace

TModalScript::TModalScript() {
  // The first look waits for the event loop. After that, each Tick schedules the next one.
  QTimer::singleShot(kPollMs, this, &TModalScript::Tick);
}

TModalScript::~TModalScript() {
  // Tick returns at once while this flag is false.
  Running_ = false;
}

// Steps are answered in the order added, and returning *this lets calls chain.
TModalScript& TModalScript::Then(TStep step) {
  Steps_.push_back(std::move(step));
  return *this;
}

QString TModalScript::Report() const {
  QStringList lines;
  // Steps still queued never met a window that matched them.
  for (const TStep& step : Steps_) lines << QStringLiteral("never came up: ") + step.Expect;
  for (const QString& text : Unexpected_) lines << QStringLiteral("unexpected: ") + text;
  return lines.join(QLatin1Char('\n'));
}

void TModalScript::Tick() {
  if (!Running_) return;
  // The next look is due before this one acts: an answer that opens a
  // nested modal window blocks here, and the next look answers that one.
  QTimer::singleShot(kPollMs, this, &TModalScript::Tick);
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  // This is the window answered last, still on its way to closing. It is recorded and forced shut
  // only after kStuckMs.
  if (modal == Answered_) {
    // An answer that did not close its window would hang the test.
    if (SinceAnswer_.elapsed() > kStuckMs) {
      Unexpected_ << QStringLiteral("still open after its answer: ") +
                         QString::fromLatin1(modal->metaObject()->className());
      Close(modal);
      Answered_ = nullptr;
    }
    return;
  }
  const bool hasStep = !Steps_.empty() && Steps_.front().Matches(modal);
  // A window answered earlier is at the front again with no step for it, for instance after a
  // nested modal child closed. It counts as still under that earlier answer, not as unexpected,
  // and the stuck clock restarts.
  if (!hasStep && AnsweredBefore_.contains(modal)) {
    Answered_ = modal;
    SinceAnswer_.start();
    return;
  }
  Answered_ = modal;
  SinceAnswer_.start();
  // The text of every message box seen is kept, whether a step answers it or not.
  if (auto* box = qobject_cast<QMessageBox*>(modal)) Messages_ << box->text();
  if (!hasStep) {
    QString what = QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" \"") +
                   modal->windowTitle() + QLatin1Char('"');
    if (auto* box = qobject_cast<QMessageBox*>(modal)) what += QStringLiteral(": ") + box->text();
    if (!Steps_.empty()) what += QStringLiteral(" (expected ") + Steps_.front().Expect + ')';
    Unexpected_ << what;
    // Closing the unexpected window lets the program go on. The front step stays queued for a
    // later window.
    Close(modal);
    return;
  }
  // The step leaves the queue before it acts. If Act blocks in a nested modal loop, the later
  // Ticks running there already see the next step.
  TStep step = std::move(Steps_.front());
  Steps_.pop_front();
  AnsweredBefore_ << modal;
  step.Act(modal);
}

namespace {
// These are the URL schemes routed to this object while it exists.
const char* const kSchemes[] = {"file", "http", "https", "mailto"};
}

TDesktopOpens::TDesktopOpens() {
  // QDesktopServices::openUrl calls the Open slot on this object with the URL for these schemes,
  // instead of handing the URL to the desktop.
  for (const char* scheme : kSchemes)
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

TDesktopOpens::~TDesktopOpens() {
  // The handlers are removed so later opens do not reach a destroyed object.
  for (const char* scheme : kSchemes)
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TModalScript::TStep FileDialogStep(const QString& path, const QString& filter) {
  return {QStringLiteral("file dialog for ") + path,
          [](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
          [path, filter](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            // The first type whose text starts with `filter` is selected, and activated is emitted
            // so the dialog reacts as to a user's choice.
            if (!filter.isEmpty()) {
              auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
              for (int i = 0; types != nullptr && i < types->count(); ++i)
                if (types->itemText(i).startsWith(filter)) {
                  types->setCurrentIndex(i);
                  emit types->activated(i);
                  break;
                }
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            // Typed at once: key by key, the completer takes each "/" as a
            // move to that folder.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
          }};
}

// Matches any file dialog and presses its "Cancel" button.
TModalScript::TStep CancelFileDialogStep() {
  return {QStringLiteral("file dialog, cancelled"),
          [](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
          [](QWidget* window) { Press(window, QStringLiteral("Cancel")); }};
}

TModalScript::TStep MessageStep(const QString& text, const QString& caption) {
  return {QStringLiteral("message \"") + text + QStringLiteral("\" answered ") + caption,
          [text](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            return box != nullptr &&
                   (box->text().contains(text) || box->informativeText().contains(text) ||
                    box->windowTitle().contains(text));
          },
          [caption](QWidget* window) { Press(window, caption); }};
}

TModalScript::TStep InputStep(const QString& answer) {
  return {QStringLiteral("input box answered \"") + answer + '"',
          [](QWidget* window) { return qobject_cast<QInputDialog*>(window) != nullptr; },
          [answer](QWidget* window) {
            // The line edit's content is selected so the typed answer replaces it. The answer is
            // typed key by key, then Return is pressed.
            auto* edit = window->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClicks(edit, answer);
            QTest::keyClick(edit, Qt::Key_Return);
          }};
}

TModalScript::TStep WindowStep(const QString& objectName, std::function<void(QWidget*)> act) {
  return {QStringLiteral("window ") + objectName,
          [objectName](QWidget* window) { return IsWindowNamed(window, objectName); },
          std::move(act)};
}

TModalScript::TStep EscapeStep(const QString& objectName) {
  // Escape is sent where the matched window's focus is, as the user would press it.
  return WindowStep(objectName, PressEscape);
}

QAbstractButton* ButtonByCaption(QWidget* root, const QString& caption) {
  // Returns the first visible, enabled button whose caption without '&' equals `caption`, or null
  // when there is none.
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() && Plain(button->text()) == caption)
      return button;
  return nullptr;
}

void Press(QWidget* root, const QString& caption) {
  QAbstractButton* button = ButtonByCaption(root, caption);
  if (button == nullptr) {
    // The failure is recorded for the running test, and nothing is clicked.
    QTest::qFail(
        qPrintable(QStringLiteral("no button \"%1\" in %2")
                       .arg(caption, QString::fromLatin1(root->metaObject()->className()))),
        __FILE__, __LINE__);
    return;
  }
  QTest::mouseClick(button, Qt::LeftButton);
}

QMenu* OpenPopup() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// `path` lists captions from the open popup down. Every item but the last must have a submenu,
// which Right opens and which is waited for. The last item is triggered with Return. The result is
// true only when that happens.
bool ChooseInPopup(const QStringList& path) {
  QMenu* menu = OpenPopup();
  for (int i = 0; menu != nullptr && i < path.size(); ++i) {
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (Plain(action->text()) == path.at(i)) chosen = action;
    if (chosen == nullptr || !chosen->isEnabled()) return false;
    menu->setActiveAction(chosen);
    if (i + 1 < path.size()) {
      QMenu* sub = chosen->menu();
      if (sub == nullptr) return false;
      QTest::keyClick(menu, Qt::Key_Right);
      if (!WaitFor([sub] { return sub->isVisible(); })) return false;
      menu = sub;
    } else {
      QTest::keyClick(menu, Qt::Key_Return);
      return true;
    }
  }
  return false;
}

// done is checked before the first wait, so a condition that already holds returns at once.
// Between looks, qWait keeps events processed. The result is false once the deadline passes.
bool WaitFor(const std::function<bool()>& done, int deadlineMs) {
  QDeadlineTimer deadline(deadlineMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(kPollMs);
  }
  return true;
}

void TJourneyProgram::UseTemporaryHome() {
  // One static folder serves the whole process and is deleted at exit. With the XDG variables
  // unset, Qt's standard locations follow HOME.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
    qunsetenv(name);
}

TJourneyProgram::TJourneyProgram(const std::function<void(const std::string& path)>& fill,
                                 const QString& dataFile)
    : DataFile_(dataFile.isEmpty() ? Dir_.filePath(QStringLiteral("journey.tfold")) : dataFile) {
  // Stored settings from earlier journeys are cleared before the program starts.
  QSettings().clear();
  // When fill is given it writes the data file; otherwise an empty data file is written.
  if (fill)
    fill(DataFile_.toStdString());
  else
    WriteDataFile(DataFile_, "", {});
}

TJourneyProgram::~TJourneyProgram() {
  Stop();
}

void TJourneyProgram::Stop() {
  // Returns at once when no program is running, so Stop followed by the destructor shuts down only
  // once.
  if (!Program_) return;
  if (Program_->Window() != nullptr) Program_->Window()->close();
  Program_->ShutDown();
  Program_.reset();
}

bool TJourneyProgram::Start() {
  // Global is set up with the desktop services on every start. The program is given its name and
  // the data file path as arguments.
  Global().Initialise(DesktopGlobalServices());
  auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
  Program_ = std::make_unique<TDesktopProgram>(*app, Global());
  const std::vector<std::string> arguments = {"tallyfold", DataFile_.toStdString()};
  if (!Program_->Create(arguments) || !Program_->Start()) return false;
  Program_->Window()->show();
  Program_->Window()->activateWindow();
  // Returns whether the main window came up on screen.
  return QTest::qWaitForWindowExposed(Program_->Window());
}

TfrmMain& TJourneyProgram::Window() const {
  // Only valid after a successful Start and before Stop; otherwise Program_ is null.
  return *Program_->Window();
}

QString TJourneyProgram::PathOf(const QString& name) const {
  return Dir_.filePath(name);
}

}  // namespace tf::test
