// The desktop program as main() runs it: the row editors and the error
// reporter wired to the application context, the main window with the
// program's own pages and the settings dialog behind its button. The
// journey tests drive the same object, so that what they run is what the
// user runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/app/ErrorReporter.h"

namespace tf {

class TApplication;
class TfrmMain;
class TGlobal;

class TDesktopProgram {
 public:
  // The context must be initialised; it outlives the program object.
  TDesktopProgram(TApplication& app, TGlobal& global);
  ~TDesktopProgram();

  // The main window on the command line's data file arguments; false when
  // creating it raised (the error window has said why).
  bool Create(const std::vector<std::string>& arguments);
  // Opens the data file; true when the window is to be shown and the event
  // loop run (not after "Quit" or a close-down from the error window).
  bool Start();
  // Purge and final save, then the window and its pages go.
  void ShutDown();

  TfrmMain* Window() const { return Window_.get(); }
  TErrorReporter& Reporter() { return Reporter_; }

 private:
  TApplication& App_;
  TGlobal& Global_;
  TErrorReporter Reporter_;
  std::unique_ptr<TfrmMain> Window_;
};

}  // namespace tf
