// The application context: opening the data file with its password, saving,
// purging, the command line, the password change and the trace log.
#include <gtest/gtest.h>

#include "GlobalFixture.h"
#include "app/Backup.h"
#include "app/Global.h"
#include "model/Budget.h"
#include "model/ImportSettings.h"
#include "store/StoreError.h"
#include "workspace/UndoHistory.h"

namespace tf {
namespace {

using namespace tf::testing;

// Builds the category list the context falls back to when a file holds none, so tests compare
// against its entries or comma text without hard-coding them.
TCategoryList DefaultCategories() {
  TCategoryList list;
  list.LoadDefaultCategories();
  return list;
}

// SetUp has already started the context on an empty Documents folder, so opening succeeds without
// any prompt and loads the 50 default categories; nothing reaches disk until ShutDown, which
// creates the file with the default list in its categories field.
TEST_F(GlobalTest, FirstStartBeginsAnEmptyDataSetAndCreatesTheFileAtShutdown) {
  EXPECT_EQ(Global().DataFilePath(), DataFile());
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_TRUE(Global().FileLoaded());
  EXPECT_TRUE(prompt.InitialTexts.empty());
  EXPECT_EQ(Global().Categories.Count(), 50u);
  EXPECT_EQ(Global().Accounts.RowCount(), 0);
  // Opening alone must not create the file; only the shutdown save below does.
  EXPECT_FALSE(fs::exists(DataFile()));

  Global().ShutDown();
  TAccount saved(nullptr, TBoneKind::List);
  saved.LoadFromFile(DataFile(), true);
  EXPECT_EQ(saved.ListFieldAt(TAccount::lfCategories)->AsString(), DefaultCategories().CommaText());
}

// A blank or all-space stored password opens without asking, while a set one is compared after
// trimming both sides, so "  Secret\t" matches "Secret" but "secret", an empty entry or Cancel do
// not.
TEST_F(GlobalTest, PasswordIsTrimmedAndComparedWithLetterCase) {
  struct TCase {
    const char* Stored;
    std::optional<std::string> Entry;  // no value: "Cancel"
    bool Prompted, Opens;
  };
  const TCase cases[] = {
      {"", std::nullopt, false, true},    {"   ", std::nullopt, false, true},
      {"Secret", "Secret", true, true},   {"Secret", "  Secret\t", true, true},
      {" Secret ", "Secret", true, true}, {"Secret", "secret", true, false},
      {"Secret", "", true, false},        {"Secret", std::nullopt, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.Stored + "\" entry " +
                 (c.Entry ? "\"" + *c.Entry + "\"" : "cancelled"));
    // Start re-initialises the context on the same temporary folders, and prompt is cleared after
    // it so InitialTexts counts only this case's prompts.
    Start();
    prompt = {};
    // An entry with no value makes the scripted PasswordPrompt return nullopt, the same as an
    // empty Answers queue.
    prompt.Answers.push_back(c.Entry);
    WriteDataFile(DataFile(), c.Stored, "Food");

    EXPECT_EQ(Global().OpenDataFile(), c.Opens);
    EXPECT_EQ(Global().FileLoaded(), c.Opens);
    EXPECT_EQ(prompt.InitialTexts.size(), c.Prompted ? 1u : 0u);
    if (c.Prompted) {
      // The opening prompt gets an empty initial text, so the stored password is never shown back.
      EXPECT_EQ(prompt.InitialTexts[0], "");
    }
    // A refused file leaves no accounts and no categories: both counts fall to zero rather than to
    // the defaults.
    EXPECT_EQ(Global().Accounts.RowCount(), c.Opens ? 1 : 0);
    EXPECT_EQ(Global().Categories.Count(), c.Opens ? 1u : 0u);
  }
}

// An empty or blank categories field falls back to the defaults; otherwise the comma text is split
// with quoted entries kept whole, so "Home - rent" stays one entry.
TEST_F(GlobalTest, CategoriesComeFromTheFileOrTheDefaults) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Food,\"Home - rent\"", {"Food", "Home - rent"}},
      {"", DefaultCategories().Entries()},
      {"   ", DefaultCategories().Entries()},
  };
  for (const auto& [stored, expected] : cases) {
    Start();
    WriteDataFile(DataFile(), "", stored);
    ASSERT_TRUE(Global().OpenDataFile());
    EXPECT_EQ(Global().Categories.Entries(), expected) << '"' << stored << '"';
  }
}

// After a refused password every write path leaves the file alone: SaveFile and the ShutDown save
// do nothing, and CreateBackup throws EFileError and leaves no copy.
TEST_F(GlobalTest, AWrongPasswordLeavesTheFileByteForByteAsItWas) {
  WriteDataFile(DataFile(), "Secret", "Food");
  const std::string before = ReadWholeFile(DataFile());
  prompt.Answers.push_back("wrong");
  ASSERT_FALSE(Global().OpenDataFile());

  // Adding an account makes the data differ from the file, so an unchanged file proves the save
  // was skipped rather than rewritten with the same bytes.
  Global().Accounts.NewAccount();
  Global().SaveFile("");
  Global().ShutDown();
  EXPECT_THROW(Global().CreateBackup(Path("copy.tfold"), kBackupDataFile), EFileError);
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
  EXPECT_FALSE(fs::exists(Path("copy.tfold")));
}

// The first open reads the file to get its password, and the failed check must then clear the
// tree; the second scripted answer opens it normally.
TEST_F(GlobalTest, ARefusedFileLeavesNothingOfItInMemoryAndOpensOnTheNextTry) {
  WriteDataFile(DataFile(), "Secret", "Food");
  prompt.Answers = {std::string("wrong"), std::string("Secret")};
  ASSERT_FALSE(Global().OpenDataFile());
  // The tree was read for its password, then emptied: nothing of it is left
  // for a page to show or a later save to write.
  EXPECT_EQ(Global().Accounts.RowCount(), 0);
  EXPECT_EQ(Global().Password(), "");
  // The categories field inside the tree is cleared as well as the parsed Categories list, so a
  // later save could not write the refused file's list.
  EXPECT_EQ(Global().Accounts.ListFieldAt(TAccount::lfCategories)->AsString(), "");
  EXPECT_EQ(Global().Categories.Count(), 0u);

  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(Global().Accounts.RowCount(), 1);
  EXPECT_EQ(Global().Password(), "Secret");
  EXPECT_EQ(Global().Categories.Entries(), std::vector<std::string>{"Food"});
}

// LeaveDataToExit drops the loaded state and the lock taken by LockDataFile, so later SaveFile and
// ShutDown calls leave the file as it was even with a change noted.
TEST_F(GlobalTest, NothingIsSavedAfterTheDataWasLeftToTheExit) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string before = ReadWholeFile(DataFile());
  ASSERT_TRUE(Global().OpenDataFile());
  Global().LockDataFile("Tallyfold");
  Global().Accounts.NewAccount();
  Global().NoteChange();
  Global().LeaveDataToExit();
  EXPECT_FALSE(Global().FileLoaded());
  EXPECT_FALSE(Global().HoldsLock());
  Global().SaveFile("");
  Global().ShutDown();
  EXPECT_EQ(ReadWholeFile(DataFile()), before);
}

// SetDataFilePath alone is enough: the message is built from the path without opening anything,
// with CRLF line ends and two leading tabs on each following line.
TEST_F(GlobalTest, TheFailureTextEndsWithTheDataFilePath) {
  Global().SetDataFilePath("/home/ann/Documents/Tallyfold/data.tfold");
  EXPECT_EQ(Global().LoadFailureMessage(),
            "The data file was not opened: the password that opens it was not given.\r\n"
            "\r\n"
            "\t\tNothing was read from the file and nothing will be written to it. Close "
            "Tallyfold\r\n"
            "\t\tand start it again to type the password or the recovery key once more.\r\n"
            "\t\tThe data file is located here \r\n"
            "\t\t   /home/ann/Documents/Tallyfold/data.tfold");
  // It was the password: nothing may advise deleting the file.
  EXPECT_EQ(Global().LoadFailureMessage().find("delete"), std::string::npos);
}

// Garbage text, a half-length copy of a valid file and an empty file each have to throw an
// EStoreError whose text contains the path, leave nothing loaded, and keep their bytes through a
// ShutDown.
TEST_F(GlobalTest, ADamagedFileRaisesANamedErrorAndIsNeverWritten) {
  WriteDataFile(DataFile(), "", "Food");
  const std::string valid = ReadWholeFile(DataFile());
  const std::string damaged[] = {"not a data file", valid.substr(0, valid.size() / 2), ""};
  for (const std::string& bytes : damaged) {
    Start();
    WriteFileAtomically(DataFile(), bytes);
    try {
      Global().OpenDataFile();
      ADD_FAILURE() << "a damaged file was opened";
    } catch (const EStoreError& error) {
      EXPECT_NE(std::string(error.what()).find(DataFile()), std::string::npos) << error.what();
    }
    // Nothing is loaded, so the account added next would make a ShutDown save tempting, and the
    // byte compare shows none happened.
    EXPECT_FALSE(Global().FileLoaded());
    EXPECT_EQ(Global().Accounts.RowCount(), 0);
    Global().Accounts.NewAccount();
    Global().ShutDown();
    EXPECT_EQ(ReadWholeFile(DataFile()), bytes);
  }
}

// A plain file named as the parent folder makes the save path unreachable, so SaveFile throws
// EFileError naming that path; the account stays in memory and the next save to the default path
// writes it.
TEST_F(GlobalTest, AFailedSaveNamesTheFileAndKeepsTheDataForTheNextSave) {
  ASSERT_TRUE(Global().OpenDataFile());
  Global()
      .Accounts.NewAccount()
      ->FieldAt(TAccount::fAccountName)
      ->SetValue(TVariant::String("Cheque"));
  WriteFileAtomically(Path("blocker"), "a file where a folder should be");
  const std::string unreachable = Path("blocker") + "/data.tfold";
  try {
    Global().SaveFile(unreachable);
    ADD_FAILURE() << "the save reported no error";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find(unreachable), std::string::npos) << error.what();
  }
  ASSERT_EQ(Global().Accounts.RowCount(), 1);
  Global().SaveFile("");
  // Restarting and reopening reads back from disk, so the name found there came from the second
  // save.
  Start();
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(Global().Accounts.AccountAt(0)->FieldAt(TAccount::fAccountName)->AsString(), "Cheque");
}

// LoadFile reads or starts the data but does not mark it accepted; until OpenDataFile does, saves
// to either path are refused.
TEST_F(GlobalTest, NothingIsSavedBeforeTheFileWasOpened) {
  ASSERT_TRUE(Global().LoadFile(""));  // read, but start-up has not accepted it yet
  Global().SaveFile("");
  Global().SaveFile(Path("other.tfold"));
  EXPECT_FALSE(fs::exists(DataFile()));
  EXPECT_FALSE(fs::exists(Path("other.tfold")));
}

// The list is written sorted with entries containing spaces quoted: adding "Other" then "Food -
// pets" gives "\"Food - pets\",Other".
TEST_F(GlobalTest, SavingWritesTheCategoryListIntoTheFile) {
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Categories.Clear();
  Global().Categories.Add("Other");
  Global().Categories.Add("Food - pets");
  Global().SaveFile("");
  EXPECT_EQ(Global().Accounts.ListFieldAt(TAccount::lfCategories)->AsString(),
            "\"Food - pets\",Other");
  Start();
  ASSERT_TRUE(Global().OpenDataFile());
  EXPECT_EQ(Global().Categories.Entries(), (std::vector<std::string>{"Food - pets", "Other"}));
}

// Only exactly two arguments, the program and then an existing file, replace the data file path;
// no arguments, the file alone, a missing file, a folder or a repeated file leave the default
// path.
TEST_F(GlobalTest, TheCommandLineNamesTheDataFileOnlyInItsOneForm) {
  const std::string existing = Path("elsewhere.tfold");
  WriteDataFile(existing, "", "Food");
  const std::string program = Path("program/tallyfold");
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{}, false},
      {{existing}, false},
      {{program, Path("missing.tfold")}, false},
      {{program, Path("program")}, false},
      {{program, existing, existing}, false},
      {{program, existing}, true},
  };
  for (const auto& [args, taken] : cases) {
    Start();
    EXPECT_EQ(Global().TakeCommandLine(args), taken) << args.size() << " arguments";
    EXPECT_EQ(Global().DataFilePath(), taken ? existing : DataFile());
  }
}

// Once the command line names a file, ShutDown saves there and the Documents file is never
// created; the saved tree holds the original account plus the added one.
TEST_F(GlobalTest, AFileNamedOnTheCommandLineReceivesEverySave) {
  const std::string existing = Path("elsewhere.tfold");
  WriteDataFile(existing, "", "Food");
  ASSERT_TRUE(Global().TakeCommandLine({Path("program/tallyfold"), existing}));
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.NewAccount();
  Global().ShutDown();
  EXPECT_FALSE(fs::exists(DataFile()));
  TAccount saved(nullptr, TBoneKind::List);
  saved.LoadFromFile(existing, true);
  EXPECT_EQ(saved.RowCount(), 2);
}

// The written file holds two transactions of raw -125000, one marked Deleted, and no stored
// balance, so a balance of -125000 shows it was recalculated on open without the deleted row.
TEST_F(GlobalTest, OpeningBringsTheBalancesUpToDate) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  const TAccount* account = Global().Accounts.AccountAt(0);
  EXPECT_EQ(account->FieldAt(TAccount::fBalance)->GetValue().CurrencyValue().Raw, -125000);
}

// Accounts: the middle of three is marked; transactions: the even-indexed two of four; budgets:
// all but the middle; patterns: the last. The purge at ShutDown must leave 2 accounts of 2
// transactions, 1 budget and 2 patterns.
TEST_F(GlobalTest, PurgeRemovesMarkedRowsEverywhereAndShutdownSavesTheRest) {
  ASSERT_TRUE(Global().OpenDataFile());
  TAccount& accounts = Global().Accounts;
  for (int a = 0; a < 3; ++a) {
    TAccount* account = accounts.NewAccount();
    account->Deleted = a == 1;
    for (int t = 0; t < 4; ++t)
      account->TransactionsTable()->NewTransaction()->Deleted = t % 2 == 0;
  }
  for (int i = 0; i < 3; ++i) {
    accounts.BudgetTable()->NewBudget()->Deleted = i != 1;
    accounts.PatternTable()->NewPattern()->Deleted = i == 2;
  }
  Global().ShutDown();

  TAccount saved(nullptr, TBoneKind::List);
  saved.LoadFromFile(DataFile(), true);
  // The same checks run on the in-memory tree and on the tree reloaded from disk, so the purge
  // changes the live data as well as what is written.
  const TAccount* trees[] = {&accounts, &saved};
  for (const TAccount* tree : trees) {
    ASSERT_EQ(tree->RowCount(), 2);
    for (int a = 0; a < 2; ++a) {
      EXPECT_FALSE(tree->AccountAt(a)->Deleted);
      EXPECT_EQ(tree->AccountAt(a)->TransactionsTable()->RowCount(), 2);
      EXPECT_EQ(tree->AccountAt(a)->TransactionsTable()->LiveRowCount(), 2);
    }
    EXPECT_EQ(tree->BudgetTable()->RowCount(), 1);
    EXPECT_EQ(tree->PatternTable()->RowCount(), 2);
    EXPECT_EQ(tree->PatternTable()->LiveRowCount(), 2);
  }
}

// The change prompt opens showing the current password; a given entry is trimmed and stored, even
// when empty, and ChangePassword returns true, while Cancel returns false and keeps "old".
TEST_F(GlobalTest, ChangePasswordStoresTheTrimmedEntryAndCancelKeepsThePassword) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {"New One", "New One"}, {"  padded\t", "padded"}, {"old", "old"}, {"", ""},
      {std::nullopt, "old"},
  };
  for (const auto& [entry, expected] : cases) {
    Start();
    prompt = {};
    WriteDataFile(DataFile(), "old", "Food");
    prompt.Answers.push_back("old");
    ASSERT_TRUE(Global().OpenDataFile());
    prompt.Answers.push_back(entry);

    EXPECT_EQ(Global().ChangePassword(), entry.has_value());
    ASSERT_EQ(prompt.InitialTexts.size(), 2u);
    EXPECT_EQ(prompt.InitialTexts[1], "old");
    EXPECT_EQ(Global().Password(), expected);
    // ChangePassword changes memory only; the file keeps the old password until SaveFile writes
    // it.
    EXPECT_EQ(ReadPassword(DataFile()), "old");  // memory only until the next save
    Global().SaveFile("");
    EXPECT_EQ(ReadPassword(DataFile()), expected);
  }
}

// Trace puts each line at the front and drops the oldest past 100, so after 150 lines the log runs
// from "150" down to "51".
TEST_F(GlobalTest, TheTraceKeepsTheNewestHundredNewestFirst) {
  for (int i = 1; i <= 150; ++i) Global().Trace(std::to_string(i));
  const TTraceLog& log = Global().TraceLog();
  ASSERT_EQ(log.Count(), 100u);
  EXPECT_EQ(log[0], "150");
  EXPECT_EQ(log[99], "51");
  // TraceError prefixes "ERROR - " and counts toward the same limit, pushing out "51".
  Global().TraceError("Disk full");
  EXPECT_EQ(log[0], "ERROR - Disk full");
  EXPECT_EQ(log.Count(), 100u);
  // Text joins the entries newest first with CRLF between them.
  EXPECT_EQ(log.Text().substr(0, 23), "ERROR - Disk full\r\n150\r");
}

// LoadFile records numbered steps newest first: with no file it passes 1 then 2b; with a file and
// the right password, 1, 2a, 3, 4 and 5.
TEST_F(GlobalTest, EachWayThroughLoadFileLeavesItsSteps) {
  using TSteps = std::vector<std::string>;
  auto steps = [] {
    const auto& entries = Global().TraceLog().Entries();
    return TSteps(entries.begin(), entries.end());
  };
  ASSERT_TRUE(Global().LoadFile(""));
  EXPECT_EQ(steps(), (TSteps{"global - Load File - 2b", "global - Load File - 1"}));

  WriteDataFile(DataFile(), "pw", "");
  Start();
  prompt.Answers = {std::string("pw")};
  ASSERT_TRUE(Global().LoadFile(""));
  EXPECT_EQ(steps(),
            (TSteps{"global - Load File - 5", "global - Load File - 4", "global - Load File - 3",
                    "global - Load File - 2a", "global - Load File - 1"}));

  // The one scripted answer was used above and prompt is not refilled, so the prompt cancels and
  // loading stops after step 3.
  Start();
  ASSERT_FALSE(Global().LoadFile(""));
  EXPECT_EQ(steps(), (TSteps{"global - Load File - 3", "global - Load File - 2a",
                             "global - Load File - 1"}));
}

// Reset returns the context to its state before Initialise: with no services the data path is the
// bare file name, and the tree keeps its 3 children but no rows.
TEST_F(GlobalTest, ResetRestoresTheStartingState) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  Global().Accounts.ListFieldAt(TAccount::lfPassword)->SetValue(TVariant::String("pw"));
  Global().Trace("step");
  Global().Reset();
  EXPECT_FALSE(Global().FileLoaded());
  EXPECT_EQ(Global().Accounts.RowCount(), 0);
  EXPECT_EQ(Global().Accounts.ChildCount(), 3);
  EXPECT_EQ(Global().Password(), "");
  EXPECT_TRUE(Global().Categories.Empty());
  EXPECT_EQ(Global().TraceLog().Count(), 0u);
  EXPECT_EQ(Global().DataFilePath(), "data.tfold");  // no documents folder without services
  EXPECT_FALSE(Global().NumberFormatLoaded());
}

// Separators come from the injected preference store: thousands "." and decimal "," format
// 123456.78 as "123.456,78" and raw currency -50000 as "-5,00"; setting one separator writes only
// that setting back.
TEST_F(GlobalTest, FormatsAndPreferencesGoThroughTheGivenStore) {
  preferences->WriteSetting("thousands", ".");
  preferences->WriteSetting("decimal", ",");
  EXPECT_EQ(Global().FormatAmount(123456.78), "123.456,78");
  Global().SetThousandSeparator(" ");
  EXPECT_EQ(preferences->ReadSetting("thousands"), " ");
  EXPECT_EQ(preferences->ReadSetting("decimal"), ",");
  EXPECT_EQ(Global().FormatAmount(TCurrency{-50000}), "-5,00");

  // With nothing stored the import file index reads as 5; the setter stores its number as text and
  // SetShowHelp(false) stores "no". A parser is created for index 2 but not for 8.
  EXPECT_EQ(Global().GetImportFileIndex(), 5);
  Global().SetImportFileIndex(2);
  Global().SetShowHelp(false);
  EXPECT_EQ(preferences->ReadSetting("importfileindex"), "2");
  EXPECT_EQ(Global().ReadSetting("showhelp"), "no");
  EXPECT_NE(Global().CreateStatementParser(2), nullptr);
  EXPECT_EQ(Global().CreateStatementParser(8), nullptr);
}

// With undo enabled, each NameStep followed by a change and NoteChange becomes its own step even
// before any save, giving steps "Note a" and "Note b".
TEST_F(GlobalTest, EachCommandIsAStepOfItsOwnAndShowingTheDataKeepsRedo) {
  WriteDataFile(DataFile(), "", "Food");
  ASSERT_TRUE(Global().OpenDataFile());
  Global().EnableUndo();
  TAccount& account = *Global().Accounts.AccountAt(0);
  const auto note = [&](const std::string& name, const std::string& text) {
    Global().NameStep(name);
    account.FieldAt(TAccount::fNotes)->SetValue(TVariant::String(text));
    Global().NoteChange();  // the save comes later, as after a menu command
  };
  note("Note a", "a");
  note("Note b", "b");
  const TUndoHistory& history = *Global().UndoHistory();
  EXPECT_EQ(history.Count(), 2u) << "two commands before one save are two steps";
  EXPECT_EQ(Global().TakeNamedStep(), "Note b");

  ASSERT_EQ(Global().UndoStep(), "Note b");
  // SaveAfterUndo writes the undone state; the account type set next stands for a page writing a
  // shown figure, and redo must still work after it.
  Global().SaveAfterUndo();
  // A page shown between the undo and the redo writes a figure of its own.
  account.FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Shown"));
  ASSERT_EQ(Global().RedoStep(), "Note b");
  EXPECT_EQ(account.FieldAt(TAccount::fNotes)->AsString(), "b");

  ASSERT_EQ(Global().UndoStep(), "Note b");
  account.FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Shown again"));
  // Naming a step and changing only a shown figure keeps redo; the first real change, saved by
  // SaveFile, drops the undone "Note b" for "Note c", so the count stays at 2.
  Global().NameStep("Note c");
  EXPECT_TRUE(history.CanRedo()) << "no command has changed anything yet";
  account.FieldAt(TAccount::fNotes)->SetValue(TVariant::String("c"));
  Global().SaveFile();
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoName(), "Note c");
  EXPECT_EQ(history.Count(), 2u);

  // A dialog's changes, each named, saved once when it closes.
  for (const char* text : {"d", "e"}) {
    // Two named changes saved once at the end still make two steps, and undoing the last brings
    // the note back to "d".
    Global().NameStep(std::string("Note ") + text);
    account.FieldAt(TAccount::fNotes)->SetValue(TVariant::String(text));
  }
  Global().SaveFile();
  EXPECT_EQ(history.Count(), 4u);
  ASSERT_EQ(Global().UndoStep(), "Note e");
  EXPECT_EQ(account.FieldAt(TAccount::fNotes)->AsString(), "d");
}

}  // namespace
}  // namespace tf
