/*
 * Runs the program's Qt application with a guard around event handling and any other work it is
 * given. An exception that escapes is reduced to its message and passed to the installed error
 * handler, or to qCritical when no handler is set.
 */
#include "gui/app/Application.h"

#include <exception>

#include "gui/app/DialogKeys.h"

namespace tf {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  TDialogKeys::Install(*this);
}

// True when work returned normally. False after it threw, once the handler has seen the message;
// the exception itself never leaves this method.
bool TApplication::RunGuarded(const std::function<void()>& work) {
  std::string message;
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "An unknown error occurred.";
  }
  // Reported outside the handler: the error window runs an event loop.
  HandleError(message);
  return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void TApplication::HandleError(const std::string& message) {
  if (Handler_) {
    Handler_(message);
  } else {
    qCritical("Tallyfold: unhandled error: %s", message.c_str());
  }
}

}  // namespace tf
