// A data file whose tables stand out of place reaches the command line as a
// refusal naming the file, and no command writes it or a copy of it shifted.
#include <memory>

#include "CliFixture.h"
#include "model/Budget.h"

namespace tf::testing {
namespace {

struct TableOrderTest : CliFixture {
  std::string before;

  // A budget line, and an unknown table in front of the known ones.
  void SetUp() override {
    CliFixture::SetUp();
    TAccount root;
    NamedAccount(root, "{A}", "Cheque");
    root.BudgetTable()
        ->NewBudget()
        ->FieldAt(TBudget::fCategoryName)
        ->SetValue(TVariant::String("Food"));
    TBone* unknown = root.AddChild(std::make_unique<TBone>(&root, TBoneKind::List));
    unknown->SetName("Notes");
    root.MoveChild(root.ChildCount() - 1, 0);
    SaveData(root);
    before = ReadWholeFile(Data());
  }
};

TEST_F(TableOrderTest, EveryCommandRefusesTheFileNamingItAndLeavesItAsItWas) {
  const std::string statement = std::string(TALLYFOLD_TEST_DATA) + "/import/absa.csv";
  const std::string commands[] = {
      "accounts",
      "recognise",
      "import --format 1 --account Cheque " + Quoted(statement),
      "resave " + Quoted(Data()) + " " + Quoted(Path("out.tfold")),
      "dump " + Quoted(Data()),
      "backup " + Quoted(Path("copy.tfold")),
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const bool resaveOrDump = command.rfind("resave", 0) == 0 || command.rfind("dump", 0) == 0;
    const TRun run = Run(resaveOrDump ? command : DataArg() + command);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Cannot read file \"" + Data() +
                           "\". Its tables are not in the order "
                           "this version knows: the table \"Notes\" stands where \"Transactions\" "
                           "belongs. The file was not opened and will not be changed."),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(ReadWholeFile(Data()), before);
  }
  EXPECT_FALSE(fs::exists(Path("out.tfold")));
  EXPECT_FALSE(fs::exists(Path("copy.tfold")));
  EXPECT_FALSE(fs::exists(Path("backups")));
}

}  // namespace
}  // namespace tf::testing
