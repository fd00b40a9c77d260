#include "CommandLine.h"

#include <cctype>
#include <iostream>
#include <utility>

#include "CliValues.h"
#include "store/FileLock.h"

namespace tf::cli {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// "--colour" or "-x"; "-5" is a negative number, "-" a file name.
bool IsOption(const std::string& word) {
  return word.size() > 1 && word[0] == '-' &&
         (word[1] == '-' || !std::isdigit(static_cast<unsigned char>(word[1])));
}

// The option's name as written, without a value joined to it by "=".
std::string OptionName(const std::string& word) {
  return word.substr(0, word.find('='));
}

// Runs a command's body: ECliUsage prints the message and the usage and gives
// 2, a value the command cannot accept (ECliValue) or a wrong password
// (EWrongPassword) its message and 2, a data file held by another process
// (EFileLocked) its message and 3, any other error its message and 1. 0 when
// the body ends and everything reached stdout.
int RunGuarded(const TCommandForm& form, const std::function<void()>& body) {
  try {
    body();
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
  } catch (const ECliUsage& error) {
    std::cerr << "tallyfold-cli: " << error.what() << '\n' << form.Usage;
    return 2;
  } catch (const ECliValue& error) {
    std::cerr << "tallyfold-cli: " << error.what() << '\n';
    return 2;
  } catch (const EWrongPassword& error) {
    std::cerr << "tallyfold-cli: " << error.what() << '\n';
    return 2;
  } catch (const EFileLocked& error) {
    std::cerr << "tallyfold-cli: "
              << JoinSentences(error.what(),
                               "Nothing was changed; try again once it is closed there.")
              << '\n';
    return 3;
  } catch (const std::exception& error) {
    std::cerr << "tallyfold-cli: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

TCommandLine::TCommandLine(std::string help)
    : Help_(std::move(help)), Program_("", "tallyfold-cli") {
  Program_.set_help_flag("-h,--help");
  // A command's options it does not know go to the program, which knows the
  // data-file options; only one command is read, so later words are its own.
  Program_.fallthrough();
  Program_.require_subcommand(0, 1);
  Program_.add_option("--data", Data_.DataFile);
  Program_.add_option("--password-file", Data_.PasswordFile);
  Program_.add_option("--password", Data_.Password);
  Program_.add_option("--recovery-key", Data_.RecoveryKey);
  // "tallyfold-cli help" shows the command list, whatever follows.
  CLI::App* helpCommand = Program_.add_subcommand("help");
  helpCommand->fallthrough(false);
  helpCommand->allow_extras();
  HelpCommand_ = helpCommand;
}

CLI::App& TCommandLine::Add(CLI::App& parent, const std::string& name, TCommand command) {
  CLI::App* app = parent.add_subcommand(name);
  Commands_.emplace(app, std::move(command));
  return *app;
}

CLI::App& TCommandLine::AddCommand(const std::string& name, TCommandForm form, TRun run) {
  CLI::App& command = Add(Program_, name, {std::move(form), std::move(run), nullptr});
  // A word the program placed nowhere before the command was meant as the
  // command; the words after it are the command's.
  command.preparse_callback(
      [this](std::size_t) { StraysBeforeCommand_ = Program_.remaining_size(); });
  return command;
}

CLI::App& TCommandLine::AddCommand(CLI::App& group, const std::string& name, TCommandForm form,
                                   TRun run) {
  return Add(group, name, {std::move(form), std::move(run), nullptr});
}

CLI::App& TCommandLine::AddGroup(const std::string& name, TCommandForm form, TUnknown unknown) {
  CLI::App& group = AddCommand(name, std::move(form), [unknown] { throw ECliUsage(unknown("")); });
  Commands_.at(&group).Unknown = std::move(unknown);
  group.require_subcommand(0, 1);
  return group;
}

const TCommandForm& TCommandLine::FormOf(const CLI::App& command) const {
  return Commands_.at(&command).Form;
}

std::vector<const CLI::App*> TCommandLine::ChosenPath() const {
  std::vector<const CLI::App*> path{&Program_};
  for (std::vector<CLI::App*> chosen = Program_.get_subcommands(); !chosen.empty();
       chosen = chosen.front()->get_subcommands())
    path.push_back(chosen.front());
  return path;
}

const TCommandLine::TCommand* TCommandLine::Chosen() const {
  const auto found = Commands_.find(ChosenPath().back());
  return found == Commands_.end() ? nullptr : &found->second;
}

// The first word CLI11 could place nowhere: an option no command on the path
// knows, a command the program or a group does not have, or one word too many.
std::string TCommandLine::ExtraMessage(const TCommand* chosen) const {
  const std::vector<std::string> extras = Program_.remaining(true);
  const std::string word = extras.empty() ? std::string() : extras.front();
  if (IsOption(word)) return "unknown option " + Quoted(OptionName(word));
  if (chosen == nullptr) return "unknown command " + Quoted(word);
  if (chosen->Unknown) return chosen->Unknown(word);
  return "unexpected argument " + Quoted(word);
}

// CLI11's mistakes in the sentences the program has always used. The option
// at fault is found from what was read, not from CLI11's wording.
std::string TCommandLine::MistakeMessage(const CLI::ParseError& error, const std::string& lastWord,
                                         const TCommand* chosen) const {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return ExtraMessage(chosen);
  const std::vector<const CLI::App*> path = ChosenPath();
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    for (const CLI::App* app : path)
      for (const CLI::Option* option : app->get_options())
        if (option->get_required() && option->count() == 0)
          return Quoted(option->get_name()) + " is missing";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    for (const CLI::App* app : path)
      for (const CLI::Option* option : app->get_options())
        if (!option->get_positional() &&
            option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw &&
            option->count() > 1)
          return Quoted(option->get_name()) + " is given twice";
    // Otherwise an option ended the line without its value.
    return Quoted(OptionName(lastWord)) + " needs a value";
  }
  return error.what();
}

int TCommandLine::Mistake(const std::string& message, const TCommand* chosen) const {
  std::cerr << "tallyfold-cli: " << message << '\n' << (chosen ? chosen->Form.Usage : Help_);
  return 2;
}

void TCommandLine::CheckDataOptions(const TCommandForm& form) const {
  const std::pair<const char*, bool> given[] = {{"--data", Data_.DataFile.has_value()},
                                                {"--password-file", Data_.PasswordFile.has_value()},
                                                {"--password", Data_.Password.has_value()},
                                                {"--recovery-key", Data_.RecoveryKey.has_value()}};
  if (!form.OnDataFile)
    for (const auto& [name, present] : given)
      if (present) throw ECliUsage("unknown option " + Quoted(name));
  if (Data_.Password && Data_.PasswordFile)
    throw ECliUsage("give the password with --password-file or --password, not both");
  if (Data_.RecoveryKey && (Data_.Password || Data_.PasswordFile))
    throw ECliUsage("give the password or the recovery key, not both");
}

int TCommandLine::Run(int argc, const char* const* argv) {
  if (argc < 2) {
    std::cerr << Help_;
    return 2;
  }
  try {
    Program_.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    const TCommand* chosen = Chosen();
    std::cout << (chosen ? chosen->Form.Usage : Help_);
    return 0;
  } catch (const CLI::ParseError& error) {
    // A stray word before the command is told as the program's mistake.
    const bool stray =
        StraysBeforeCommand_ > 0 && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
    const TCommand* chosen = stray ? nullptr : Chosen();
    return Mistake(MistakeMessage(error, argv[argc - 1], chosen), chosen);
  }
  if (ChosenPath().back() == HelpCommand_) {
    std::cout << Help_;
    return 0;
  }
  const TCommand* chosen = Chosen();
  if (chosen == nullptr) return Mistake("no command given", nullptr);
  return RunGuarded(chosen->Form, [&] {
    CheckDataOptions(chosen->Form);
    chosen->Run();
  });
}

CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value) {
  return command.add_flag(name, value)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

const std::string& OnlyOne(const std::vector<std::string>& words, const std::string& mistake) {
  if (words.size() != 1) throw ECliUsage(mistake);
  return words.front();
}

}  // namespace tf::cli
