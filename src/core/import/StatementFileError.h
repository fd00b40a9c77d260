// The error a user meets when a statement file cannot be opened or read; the
// message names the file and what went wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace tf {

class TStatementFileError : public std::runtime_error {
 public:
  TStatementFileError(const std::string& fileName, const std::string& message)
      : std::runtime_error(message), FileName(fileName) {}

  std::string FileName;
};

// What the user reads when a statement's rows do not fit into the memory
// there is: `what` is the step ("reading its rows", "importing its rows").
inline std::string StatementTooLargeMessage(const std::string& what, const std::string& fileName) {
  return "The statement is too large to import: " + what + " of \"" + fileName +
         "\" needs more memory than there is.";
}

}  // namespace tf
