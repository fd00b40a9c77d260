// tallyfold: the desktop program. Wires the application context to the
// desktop services, runs start-up, the event loop and shutdown; every window
// lives in the tallyfold_gui library.
#include <QPointer>

#include "app/Global.h"
#include "gui/app/Application.h"
#include "gui/app/CommandLine.h"
#include "gui/app/DesktopGlobalServices.h"
#include "gui/app/DesktopProgram.h"
#include "gui/app/FormLook.h"
#include "gui/app/FrmMain.h"
#include "gui/app/ShownProbe.h"
#include "platform/LocaleNumberFormat.h"
#include "platform/TerminationSignals.h"

int main(int argc, char** argv) {
  tf::TApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
  QCoreApplication::setApplicationName(QStringLiteral("Tallyfold"));
  QApplication::setFont(tf::FormFont());
  QApplication::setWindowIcon(tf::ProgramIcon());
  tf::LoadSystemNumberFormat();

  tf::TGlobal& global = tf::Global();
  global.Initialise(tf::DesktopGlobalServices());
  int result = 0;
  {
    tf::TDesktopProgram program(app, global);
    if (!program.Create(tf::DataFileArguments(app.arguments()))) return 1;
    tf::TfrmMain& window = *program.Window();
    // A signal during shutdown finds the window gone.
    tf::CloseOnTerminationSignals([guard = QPointer<tf::TfrmMain>(&window)] {
      if (guard) guard->close();
    });
    if (program.Start()) {
      tf::CloseWhenShownIfAsked(window);
      window.show();
      result = app.exec();
    }
    // After the event loop: purge and save, then the pages go with the window.
    program.ShutDown();
  }
  global.LeaveDataToExit();
  return result;
}
