// The command line of tallyfold-cli, read by CLI11: one subcommand per
// command, the data-file options before or after it, and CLI11's mistakes
// told in the program's own sentences with the command's usage.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliData.h"

namespace tf::cli {

// A mistake in the command line itself; the command shows its usage.
class ECliUsage : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// How a command shows itself.
struct TCommandForm {
  std::string Usage;       // for --help, and after a mistake
  bool OnDataFile = true;  // takes --data, --password-file and --password
};

class TCommandLine {
 public:
  using TRun = std::function<void()>;
  // What to say of `word`, which names none of a group's commands (empty
  // when no word was given).
  using TUnknown = std::function<std::string(const std::string& word)>;

  // `help` is the command list that --help prints.
  explicit TCommandLine(std::string help);
  TCommandLine(const TCommandLine&) = delete;
  TCommandLine& operator=(const TCommandLine&) = delete;

  // A command; `run` does its work once the whole line has been read.
  CLI::App& AddCommand(const std::string& name, TCommandForm form, TRun run);
  // A command within a group, such as "report monthly".
  CLI::App& AddCommand(CLI::App& group, const std::string& name, TCommandForm form, TRun run);
  // A command that only names a group of commands, such as "report".
  CLI::App& AddGroup(const std::string& name, TCommandForm form, TUnknown unknown);
  const TCommandForm& FormOf(const CLI::App& command) const;

  // --data, --password-file and --password, wherever they stood.
  const TDataOptions& Data() const { return Data_; }

  // Reads the line and runs the command chosen. Exit status: 0 done, 1
  // failed, 2 a mistake in the line (a value it cannot accept included) or a
  // wrong password, 3 the data file is held by another program.
  int Run(int argc, const char* const* argv);

 private:
  struct TCommand {
    TCommandForm Form;
    TRun Run;
    TUnknown Unknown;  // groups only
  };

  CLI::App& Add(CLI::App& parent, const std::string& name, TCommand command);
  std::vector<const CLI::App*> ChosenPath() const;
  const TCommand* Chosen() const;
  std::string MistakeMessage(const CLI::ParseError& error, const std::string& lastWord,
                             const TCommand* chosen) const;
  std::string ExtraMessage(const TCommand* chosen) const;
  int Mistake(const std::string& message, const TCommand* chosen) const;
  void CheckDataOptions(const TCommandForm& form) const;

  std::string Help_;
  TDataOptions Data_;
  CLI::App Program_;
  const CLI::App* HelpCommand_ = nullptr;
  std::size_t StraysBeforeCommand_ = 0;  // words placed nowhere before the command
  std::map<const CLI::App*, TCommand> Commands_;
};

// A flag such as --monthly. Given twice it is a mistake, as a value option is.
CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value);

// The one word of a positional list; ECliUsage saying `mistake` for none or
// more than one.
const std::string& OnlyOne(const std::vector<std::string>& words, const std::string& mistake);

}  // namespace tf::cli
