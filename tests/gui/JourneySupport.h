// What the journey tests share: the whole desktop program as main() wires
// it (real pages, row editors, desktop dialogs and services) on a data file
// of their own, and a script that answers the real modal windows as they
// come up, the way a user would: typing a file name, pressing a button by
// its caption, Escape.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/app/Application.h"
#include "gui/app/DesktopProgram.h"

class QAbstractButton;
class QMenu;
class QWidget;

namespace tf {
class TfrmMain;
}

// The journey programs' main: a temporary home before the application
// exists, the program's names (its settings live under them) and Qt's own
// dialogs rather than the desktop's.
#define TF_JOURNEY_TEST_MAIN(TestClass)                                 \
  int main(int argc, char** argv) {                                     \
    tf::test::TJourneyProgram::UseTemporaryHome();                      \
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);        \
    tf::TApplication app(argc, argv);                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);                            \
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmere")); \
    QCoreApplication::setApplicationName(QStringLiteral("Tallyfold"));  \
    TestClass test;                                                     \
    return QTest::qExec(&test, argc, argv);                             \
  }

namespace tf::test {

// Answers modal windows in order. Each step names what it expects; a modal
// window that is not the next step's is recorded as unexpected and closed,
// so that a journey that goes wrong fails instead of hanging.
class TModalScript : public QObject {
  Q_OBJECT

 public:
  struct TStep {
    QString Expect;                         // for the failure message
    std::function<bool(QWidget*)> Matches;  // the window this step answers
    std::function<void(QWidget*)> Act;      // what the user does in it
  };

  TModalScript();
  ~TModalScript() override;

  TModalScript& Then(TStep step);
  // Every step answered and nothing unexpected came up.
  bool Finished() const { return Steps_.empty() && Unexpected_.isEmpty(); }
  // What is left or went wrong, for QVERIFY2.
  QString Report() const;
  // The texts of the message boxes answered so far, in order.
  const QStringList& Messages() const { return Messages_; }
  void NoteMessage(const QString& text) { Messages_ << text; }

 private:
  void Tick();

  std::deque<TStep> Steps_;
  QPointer<QWidget> Answered_;
  // Every window a step answered: one that comes up again with no step of
  // its own (a dialog showing its progress after a nested message) is
  // watched like the last answered one, not taken for an unexpected window.
  QList<QPointer<QWidget>> AnsweredBefore_;
  QElapsedTimer SinceAnswer_;
  QStringList Unexpected_;
  QStringList Messages_;
  bool Running_ = true;
};

// What the program hands to the desktop (QDesktopServices::openUrl) while
// this object lives: documents, folders, mail; recorded instead of opened.
class TDesktopOpens : public QObject {
  Q_OBJECT

 public:
  TDesktopOpens();
  ~TDesktopOpens() override;
  const QList<QUrl>& Urls() const { return Urls_; }

 public slots:
  void Open(const QUrl& url) { Urls_ << url; }

 private:
  QList<QUrl> Urls_;
};

// Steps for the windows the program puts up.
// A file dialog: `path` typed in the name box and accepted; with a filter
// caption, that filter chosen first (its start, such as "CSV").
TModalScript::TStep FileDialogStep(const QString& path, const QString& filter = {});
// The file dialog left with Cancel.
TModalScript::TStep CancelFileDialogStep();
// A message box whose text contains `text`, answered with the button `caption`.
TModalScript::TStep MessageStep(const QString& text, const QString& caption);
// An input box: `answer` typed and Ok pressed.
TModalScript::TStep InputStep(const QString& answer);
// A window of class `Dialog` (by object name), answered by `act`.
TModalScript::TStep WindowStep(const QString& objectName, std::function<void(QWidget*)> act);
// Any modal window of the given object name, left with Escape.
TModalScript::TStep EscapeStep(const QString& objectName);

// The user's hand.
// The visible, enabled button of `root` with this caption (& ignored).
QAbstractButton* ButtonByCaption(QWidget* root, const QString& caption);
// Clicks it; fails the test when there is none.
void Press(QWidget* root, const QString& caption);
// The popup menu that is open now, or null.
QMenu* OpenPopup();
// Chooses `path` ("Assign to.../Food/groceries") in the open popup menu by
// the keyboard: each entry made current, Right into a sub-menu, Return.
bool ChooseInPopup(const QStringList& path);
// Waits (on the event loop) until `done` holds; false after the deadline.
bool WaitFor(const std::function<bool()>& done, int deadlineMs = 30000);

// The desktop program on a data file of its own: HOME is a temporary
// folder (documents, settings), the file is named on the command line.
class TJourneyProgram {
 public:
  // Before the QApplication: the process's home moves to a temporary folder.
  static void UseTemporaryHome();

  // A data file written by `fill`; without one, a data file with nothing
  // in it yet. The file is "journey.tfold" in Folder() unless `dataFile`
  // names another place (a small disk of its own, say).
  explicit TJourneyProgram(const std::function<void(const std::string& path)>& fill = {},
                           const QString& dataFile = {});
  ~TJourneyProgram();

  // Creates and starts the program, shows the window at its default size.
  // False when the window is not to be shown (the user quit, or start-up
  // raised); the failure screen after a wrong password is shown.
  bool Start();
  // Closes the program as the user does: the final save, the window gone.
  // Start() runs it again on the same data file.
  void Stop();
  TfrmMain& Window() const;
  QString Folder() const { return Dir_.path(); }
  QString DataFile() const { return DataFile_; }
  QString PathOf(const QString& name) const;

 private:
  QTemporaryDir Dir_;
  QString DataFile_;
  std::unique_ptr<TDesktopProgram> Program_;
};

}  // namespace tf::test
