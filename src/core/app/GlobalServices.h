// What the application context needs from the operating system and the
// windows, supplied by the desktop program, the command line or a test: the
// preference store, the documents and program folders and the password prompt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/PreferenceStore.h"
#include "store/DateTime.h"

namespace tf {

// What the password setup decided: the password (empty removes it) and
// whether the data file is encrypted with it, with a new recovery key.
struct TPasswordSetup {
  std::string Password;
  bool Encrypt = false;
  bool NewRecoveryKey = false;
};

// What the prompt says when a data file is opened.
struct TPasswordRequest {
  std::string File;        // the data file's path
  bool Encrypted = false;  // its recovery key opens it as the password does
  bool Refused = false;    // the entry before did not open it
};

struct TGlobalServices {
  // The user's preferences; an empty pointer keeps them in memory only.
  std::unique_ptr<TPreferenceStore> Preferences;

  // The user's documents folder. No value: the system could not be asked
  // (the data file then lives in the working directory); empty text: the
  // system answered without a file-system path (the program folder is used).
  // An exception counts as the latter.
  std::function<std::optional<std::string>()> DocumentsFolder;

  // The folder of the program file; empty text when it is unknown.
  std::function<std::string()> ProgramFolder;

  // Shows the password prompt with `initial` in its edit box. The entry as
  // typed after "Ok", no value after "Cancel". Without a prompt every
  // request counts as cancelled.
  std::function<std::optional<std::string>(const std::string& initial)> PasswordPrompt;

  // The prompt when a data file is opened: asked again after each entry that
  // does not open the file, until one does or the user quits (no value).
  // Empty: PasswordPrompt is asked, once.
  std::function<std::optional<std::string>(const TPasswordRequest& request)> OpeningPrompt;

  // Shows the password setup with `initial` in its edit box and the data
  // file's encryption as it is: the choices after "Ok", no value after
  // "Cancel". Without it the password prompt is shown and the encryption
  // stays as it is.
  std::function<std::optional<TPasswordSetup>(const std::string& initial, bool encrypted,
                                              bool hasRecoveryKey)>
      PasswordSetup;

  // The current local date and time, which names the day's backup; empty:
  // the system clock.
  std::function<TDateTime()> Clock;
};

}  // namespace tf
