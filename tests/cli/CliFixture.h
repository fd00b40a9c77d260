// Runs the built tallyfold-cli in a folder of its own: a home folder there,
// so the user's documents and settings stay out of reach, and stdin from a
// given text (or empty), so no test ever waits at a password prompt.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "model/Account.h"
#include "model/Transactions.h"
#include "store/DataFile.h"

namespace tf::testing {

namespace fs = std::filesystem;

struct TRun {
  int Status;
  std::string Out, Err;
};

// The text in single quotes for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A new account of `root` with only its id and name set.
inline TAccount* NamedAccount(TAccount& root, const std::string& id, const std::string& name) {
  TAccount* account = root.NewAccount();
  account->FieldAt(TAccount::fAccountID)->SetValue(TVariant::String(id));
  account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
  return account;
}

// A transaction of a hand-made data file.
struct TTransactionRow {
  const char* Date;
  const char* Description;
  const char* Category;
  std::int64_t Cents;
  int Type;
  bool Deleted = false;
};

inline void AddTransactionRows(TAccount& account, std::initializer_list<TTransactionRow> rows) {
  for (const TTransactionRow& r : rows) {
    TTransactions* t = account.TransactionsTable()->NewTransaction();
    t->FieldAt(TTransactions::fDate)->SetValue(TVariant::String(r.Date));
    t->FieldAt(TTransactions::fDescription)->SetValue(TVariant::String(r.Description));
    t->FieldAt(TTransactions::fCategory)->SetValue(TVariant::String(r.Category));
    t->FieldAt(TTransactions::fAmount)->SetValue(TVariant::Currency(TCurrency{r.Cents * 100}));
    t->SetTransactionType(r.Type);
    t->Deleted = r.Deleted;
  }
}

struct CliFixture : ::testing::Test {
  fs::path dir;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("tallyfold-cli-" + std::string(test->test_suite_name()) +
                                       "-" + test->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // The test's data file, and the option that names it to a command.
  std::string Data() const { return Path("data.tfold"); }
  std::string DataArg() const { return "--data " + Quoted(Data()) + " "; }
  void SaveData(const TAccount& root) const { root.SaveToFile(Data(), true); }

  TRun Run(const std::string& args, const std::string& input = "") {
    return RunAfter("", args, input);
  }

  // As Run, after the shell commands `setup` (such as a limit on file sizes).
  TRun RunAfter(const std::string& setup, const std::string& args, const std::string& input = "") {
    const std::string in = Path("stdin"), out = Path("stdout"), err = Path("stderr");
    WriteFileAtomically(in, input);
    const std::string command = setup + " HOME=" + Quoted(dir.string()) +
                                " XDG_CONFIG_HOME=" + Quoted(Path("config")) + " " + TALLYFOLD_CLI +
                                " " + args + " <" + Quoted(in) + " >" + Quoted(out) + " 2>" +
                                Quoted(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
  }
};

}  // namespace tf::testing
