/*
 * Runs the built program through the CliFixture on sample trees saved into the test's own folder
 * and checks its exit status, stdout and stderr. The help listing must name every command in one
 * aligned column, and dump must print the stored tree as JSON in stored order. resave must put an
 * extra column after the defined ones and give the same bytes when run again. It must also respect
 * another holder's data file lock and write nothing when its input cannot be read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "CliFixture.h"
#include "StoreFixtures.h"
#include "store/DataFile.h"
#include "store/FileLock.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using namespace tf::testing;

struct CliTest : CliFixture {};

TEST_F(CliTest, HelpListsEveryCommandInOneColumnLayout) {
  const TRun run = Run("--help");
  EXPECT_EQ(run.Status, 0);
  // Each command's line: two blanks, the usage, the summary from column 40.
  std::map<std::string, std::string> lines;
  std::istringstream text(run.Out);
  for (std::string line; std::getline(text, line);) {
    // Only the command lines of the help start with two blanks; headings and other text are
    // skipped.
    if (line.rfind("  ", 0) != 0) continue;
    // The key is the first word after the indent, so "  dump FILE ..." files under "dump"; a
    // repeated word would keep only its last line.
    lines[line.substr(2, line.find(' ', 2) - 2)] = line;
    EXPECT_GT(line.size(), 40u) << line;
    // The first double blank after the usage ends it, and the summary's first character must then
    // sit at column 40 for every command alike.
    EXPECT_EQ(line.find_first_not_of(' ', line.find("  ", 2)), 40u) << line;
  }
  for (const char* command :
       {"accounts", "backup", "budget", "categories", "dump", "import", "invest", "loan", "parse",
        "recognise", "report", "resave", "transactions", "--help"})
    EXPECT_EQ(lines.count(command), 1u) << command;
  EXPECT_NE(run.Out.find("--password-file FILE"), std::string::npos);
  // An unknown command is a command line mistake, so it exits 2 rather than 1.
  EXPECT_EQ(Run("frobnicate").Status, 2);
}

TEST_F(CliTest, DumpPrintsTheTreeInStoredOrder) {
  TAccount root;
  FillSampleTree(root);
  root.SaveToFile(Path("data.tfold"), true);
  const TRun run = Run("dump " + Quoted(Path("data.tfold")) + " --password secret");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string& json = run.Out;
  // The root must be the first thing printed, opening with its own header and then AccountID as
  // its first field, which pins both the JSON layout and the field order.
  EXPECT_EQ(
      json.rfind("{\"name\":\"Account\",\"kind\":\"list\",\"deleted\":false,\"modified\":false,"
                 "\"template\":\"AccountName ( AccountType "
                 ")\",\"fields\":[[\"AccountID\",\"string\",\"\"],",
                 0),
      0u)
      << json.substr(0, 200);
  EXPECT_NE(json.find("[\"Password\",\"string\",\"secret\"]"), std::string::npos);
  EXPECT_NE(json.find("[\"Amount\",\"money\",\"-12.34\"]"), std::string::npos);
  // The name's UTF-8 bytes must pass through unescaped, and the quotes inside Categories must come
  // out escaped.
  EXPECT_NE(json.find("[\"AccountName\",\"string\",\"Caf\xC3\xA9 card\"]"), std::string::npos);
  EXPECT_NE(json.find("[\"Categories\",\"string\",\"Food,\\\"Home - rent\\\"\"]"),
            std::string::npos);
  EXPECT_NE(json.find("\"kind\":\"single\",\"deleted\":true"), std::string::npos);
  // Transactions appearing before Budget shows the children are printed in their stored order, not
  // sorted.
  EXPECT_LT(json.find("\"Transactions\""), json.find("\"Budget\""));
}

TEST_F(CliTest, ResaveMovesAnExtraColumnAfterTheDefinedOnes) {
  TAccount root;
  FillSampleTree(root);
  for (int r = 0; r < 2; ++r) {
    TTransactions* row = root.AccountAt(0)->TransactionsTable()->TransactionAt(r);
    TBoneField* memo = row->Fields().AddField();
    memo->Define("Memo", "Memo", "", 0, true, TVariant::String(""), TBoneFieldKind::String);
    memo->SetValue(TVariant::String("note " + std::to_string(r)));
    // Moving the appended Memo to index 3 shifts each defined field from there on one place later,
    // so the Delete below drops LockedForAutoMatching and the row looks like one from an older
    // file.
    row->MoveField(11, 3);
    row->Fields().Delete(TTransactions::fLockedForAutoMatching + 1);  // an older file's rows
  }
  root.SaveToFile(Path("in.tfold"), true);
  const TRun run = Run("resave " + Quoted(Path("in.tfold")) + " " + Quoted(Path("out.tfold")));
  ASSERT_EQ(run.Status, 0) << run.Err;
  TAccount back;
  back.LoadFromFile(Path("out.tfold"), true);
  TTransactions* row = back.AccountAt(0)->TransactionsTable()->TransactionAt(1);
  // Eleven defined fields plus Memo: resave restores the missing column with false and moves Memo
  // to the end.
  ASSERT_EQ(row->Fields().Count(), 12);
  EXPECT_EQ(row->FieldAt(3)->FieldName(), "Category");
  EXPECT_EQ(row->FieldAt(10)->FieldName(), "LockedForAutoMatching");
  EXPECT_EQ(row->FieldAt(10)->GetValue(), TVariant::Bool(false));
  EXPECT_EQ(row->FieldAt(11)->FieldName(), "Memo");
  EXPECT_EQ(row->FieldAt(11)->AsString(), "note 1");
  // Resaving our own output changes nothing.
  ASSERT_EQ(Run("resave " + Quoted(Path("out.tfold")) + " " + Quoted(Path("again.tfold"))).Status,
            0);
  // A second resave must be byte-identical, so resave is stable on its own output.
  EXPECT_TRUE(SameBytes(ReadWholeFile(Path("again.tfold")), ReadWholeFile(Path("out.tfold"))));
}

// OUT held by the window or an import: exit 3, OUT as it was.
TEST_F(CliTest, ResaveTakesTheLockOfWhatItWrites) {
  TAccount root;
  FillSampleTree(root);
  root.SaveToFile(Path("in.tfold"), true);
  WriteFileAtomically(Path("held.tfold"), "the window's file");
  const std::string before = ReadWholeFile(Path("held.tfold"));
  {
    // The lock lives only to the end of this block; resave of the same target after it must
    // succeed and leave no .lock file behind.
    const TDataFileLock held(Path("held.tfold"), "Tallyfold");
    const TRun run = Run("resave " + Quoted(Path("in.tfold")) + " " + Quoted(Path("held.tfold")));
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_NE(run.Err.find("is in use by"), std::string::npos) << run.Err;
    EXPECT_TRUE(SameBytes(ReadWholeFile(Path("held.tfold")), before));
  }
  EXPECT_EQ(Run("resave " + Quoted(Path("in.tfold")) + " " + Quoted(Path("held.tfold"))).Status, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("held.tfold") + ".lock"));
}

TEST_F(CliTest, UnreadableFilesFailWithAMessageAndWriteNothing) {
  TAccount root;
  FillSampleTree(root);
  root.SaveToFile(Path("good.tfold"), true);
  const std::string good = ReadWholeFile(Path("good.tfold"));
  // Dropping the last 9 bytes gives a truncated file, beside plain text and a path that does not
  // exist.
  std::ofstream(Path("cut.tfold"), std::ios::binary) << good.substr(0, good.size() - 9);
  std::ofstream(Path("text.tfold"), std::ios::binary) << "not a data file";
  for (const char* name : {"cut.tfold", "text.tfold", "absent.tfold"}) {
    const TRun dump = Run(std::string("dump ") + Quoted(Path(name)));
    EXPECT_EQ(dump.Status, 1) << name;
    EXPECT_TRUE(dump.Out.empty()) << name;
    EXPECT_NE(dump.Err.find(Path(name)), std::string::npos) << dump.Err;
    const TRun resave =
        Run(std::string("resave ") + Quoted(Path(name)) + " " + Quoted(Path("out.tfold")));
    EXPECT_EQ(resave.Status, 1) << name;
    // out.tfold must stay absent after each failed resave, so no case may leave a partial output
    // behind.
    EXPECT_FALSE(fs::exists(Path("out.tfold"))) << name;
  }
}

}  // namespace
}  // namespace tf
