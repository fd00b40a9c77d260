/*
 * Builds, starts and shuts down the main window around the application and the global context.
 * Each step runs through RunGuarded, so an exception reaches the error reporter's window. The
 * calls go Create, Start and ShutDown; ShutDown does nothing once the window is gone. The
 * destructor calls ShutDown itself and then drops the error handler, which captures this object.
 */
#include "gui/app/DesktopProgram.h"

#include <QMessageBox>

#include "app/Global.h"
#include "gui/app/Application.h"
#include "gui/app/FrmMain.h"
#include "gui/app/FrmSettings.h"
#include "gui/app/MainPages.h"
#include "gui/workspace/RowEditors.h"

namespace tf {

TDesktopProgram::TDesktopProgram(TApplication& app, TGlobal& global)
    : App_(app), Global_(global), Reporter_(global) {
  // Edit and EditList of the model rows open the page's dialogs.
  RegisterRowEditors(global);
  App_.SetErrorHandler([this](const std::string& message) { Reporter_.Report(message); });
}

TDesktopProgram::~TDesktopProgram() {
  ShutDown();
  // The handler points here; errors after this go to the default path.
  App_.SetErrorHandler({});
}

bool TDesktopProgram::Create(const std::vector<std::string>& arguments) {
  return App_.RunGuarded([&] {
    TStartDialogs dialogs;
    dialogs.OpenBackup = [this](const std::string& message, const std::string& day,
                                const std::string& path) {
      return Reporter_.OfferBackup(message, day, path);
    };
    dialogs.CannotRead = [](QWidget* parent, const QString& message) {
      QMessageBox::critical(parent, QStringLiteral("Data File Cannot Be Read"), message);
    };
    Window_ = std::make_unique<TfrmMain>(Global_, DefaultMainPages(Global_), arguments, dialogs);
    TfrmMain* window = Window_.get();
    QObject::connect(window, &TfrmMain::settingsRequested, window,
                     [this, window] { TfrmSettings::ShowSettings(Global_, window); });
  });
}

bool TDesktopProgram::Start() {
  App_.RunGuarded([this] { Window_->Start(); });
  // The guarded run's own result is not used: a failure inside Start has already been reported.
  // What decides is whether the error window asked to close down or the window asked to quit.
  return !Reporter_.CloseDownRequested() && !Window_->QuitRequested();
}

void TDesktopProgram::ShutDown() {
  if (!Window_) return;
  App_.RunGuarded([this] { Window_->ShutDown(); });
  Window_.reset();
}

}  // namespace tf
