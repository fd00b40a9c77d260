// dump and resave: the data file read through the store and shown or written
// back, so files can be checked without the window.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliData.h"
#include "CommandLine.h"
#include "model/Account.h"
#include "store/DataFile.h"
#include "store/Envelope.h"
#include "store/FileLock.h"
#include "store/TreeDump.h"

namespace tf::cli {
namespace {

const std::string kDumpUsage = std::string("usage: tallyfold-cli dump FILE|--data FILE ") +
                               "[--password-file FILE | --password TEXT]\n";
const std::string kResaveUsage = "usage: tallyfold-cli resave IN OUT\n";

void Dump(const std::vector<std::string>& files, TDataOptions data) {
  if (files.size() + (data.DataFile ? 1 : 0) != 1)
    throw ECliUsage("name one data file, as FILE or with --data FILE");
  if (!data.DataFile) data.DataFile = files.front();
  // The stored tree is printed as read, after the password check (and, for
  // an encrypted file, with its key), so a protected file is shown to its
  // owner only.
  std::cout << DumpTreeJson(ReadDataFile(data)) << '\n';
}

void Resave(const std::vector<std::string>& files) {
  if (files.size() != 2) throw ECliUsage("name IN and OUT");
  // resave writes what the store reads, plain: an encrypted IN would come
  // out readable by anyone, so it is left to decrypt, which asks the password.
  if (IsEnvelope(ReadWholeFile(files[0])))
    throw EFileError("\"" + files[0] +
                     "\" is encrypted; resave reads plain data files only. Decrypt it first "
                     "with tallyfold-cli decrypt --data \"" +
                     files[0] + "\".");
  TAccount root;
  root.LoadFromFile(files[0], true);
  // OUT may be a data file the window or an import holds: like every
  // writer, resave takes its lock first (EFileLocked ends in exit 3).
  const TDataFileLock lock(files[1], "tallyfold-cli resave");
  root.SaveToFile(files[1], true);
}

}  // namespace

void AddDumpCommand(TCommandLine& line) {
  const auto files = std::make_shared<std::vector<std::string>>();
  line.AddCommand("dump", {kDumpUsage}, [files, &line] { Dump(*files, line.Data()); })
      .add_option("FILE", *files);
}

void AddResaveCommand(TCommandLine& line) {
  const auto files = std::make_shared<std::vector<std::string>>();
  line.AddCommand("resave", {kResaveUsage, false}, [files] { Resave(*files); })
      .add_option("FILE", *files);
}

}  // namespace tf::cli
