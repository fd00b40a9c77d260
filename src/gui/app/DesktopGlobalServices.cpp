/*
 * Fills the desktop's global services: Qt-backed preferences, the user's documents folder, the
 * program folder and the three password dialogs. Each dialog is parented to whatever window is
 * active at the moment it is asked.
 */
#include "gui/app/DesktopGlobalServices.h"

#include <QApplication>

#include "gui/app/FrmPasswordPrompt.h"
#include "platform/DocumentsFolder.h"
#include "platform/QtPreferenceStore.h"

namespace tf {

TGlobalServices DesktopGlobalServices() {
  TGlobalServices services;
  services.Preferences = std::make_unique<TQtPreferenceStore>();
  services.DocumentsFolder = []() -> std::optional<std::string> {
    std::string folder = UserDocumentsFolder();
    // An empty folder from the platform becomes nullopt, so callers see "no documents folder"
    // rather than an empty path.
    if (folder.empty()) return std::nullopt;
    return folder;
  };
  services.ProgramFolder = [] { return QCoreApplication::applicationDirPath().toStdString(); };
  services.PasswordPrompt = [](const std::string& initial) {
    return TfrmPasswordPrompt::Ask(QApplication::activeWindow(), initial);
  };
  services.OpeningPrompt = [](const TPasswordRequest& request) {
    return TfrmPasswordPrompt::AskOpening(QApplication::activeWindow(), request);
  };
  services.PasswordSetup = [](const std::string& initial, bool encrypted, bool hasRecoveryKey) {
    return TfrmPasswordPrompt::AskSetup(QApplication::activeWindow(), initial,
                                        {encrypted, hasRecoveryKey});
  };
  return services;
}

}  // namespace tf
