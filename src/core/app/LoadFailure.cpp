#include "app/LoadFailure.h"

namespace tf {

std::string LoadFailureMessage(const std::string& dataFilePath) {
  static constexpr const char* kIndent = "\t\t";
  // Said plainly: it was the password. The file is whole, and nothing here
  // may suggest deleting it.
  static constexpr const char* kLines[] = {
      "Nothing was read from the file and nothing will be written to it. Close Tallyfold",
      "and start it again to type the password or the recovery key once more.",
      "The data file is located here ",
  };
  std::string text =
      "The data file was not opened: the password that opens it was not given.\r\n\r\n";
  for (const char* line : kLines) text += std::string(kIndent) + line + "\r\n";
  return text + kIndent + "   " + dataFilePath;
}

}  // namespace tf
