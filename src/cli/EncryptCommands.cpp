// encrypt and decrypt: the data file sealed with its password (and, when
// asked, a new recovery key printed once), or written plain again.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "CliCommand.h"
#include "CliData.h"
#include "CliValues.h"
#include "CommandLine.h"
#include "app/Global.h"
#include "app/PasswordRules.h"
#include "store/DataFile.h"
#include "store/Envelope.h"

namespace tf::cli {
namespace {

const std::string kEncryptUsage =
    std::string("usage: tallyfold-cli encrypt [--new-recovery-key] ") + kDataOptionsUsage +
    "\n  Encrypts the data file with its password; a file without one takes the password\n"
    "  given as the new password. --new-recovery-key prints a recovery key, once.\n"
    "  A lost password (and recovery key) means the data is lost.\n";
const std::string kDecryptUsage = std::string("usage: tallyfold-cli decrypt ") + kDataOptionsUsage +
                                  "\n  Writes the data file plain again; it keeps its password.\n";

// A test run may make keys cheap ("passes,KiB"): the file records its cost,
// so it still opens with the full cost.
void TakeKeyCostFromEnvironment() {
  const char* cost = std::getenv("TALLYFOLD_KEY_COST");
  if (cost == nullptr) return;
  char* end = nullptr;
  const unsigned long passes = std::strtoul(cost, &end, 10);
  if (*end != ',') return;
  const unsigned long memory = std::strtoul(end + 1, nullptr, 10);
  SetKeyCostForNewFiles({static_cast<std::uint32_t>(passes), static_cast<std::uint32_t>(memory)});
}

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

void Encrypt(const TDataOptions& data, bool newRecoveryKey) {
  TakeKeyCostFromEnvironment();
  TGlobal& global = OpenDataFileForWriting(data, "encrypt");
  const std::string path = global.DataFilePath();
  if (global.Encrypted() && !newRecoveryKey) {
    std::cout << Quoted(path) << " is encrypted already.\n";
    return;
  }
  std::string password = global.Password();
  // A stored password of blanks only is none: the file opened without one.
  if (!IsUsablePassword(password)) {
    const std::optional<std::string> given = NewPasswordFrom(data);
    if (!given || given->empty())
      throw ECliUsage(
          "the data file has no password: give the one to encrypt it with, with "
          "--password TEXT or --password-file FILE, or type or pipe it");
    // Trimmed to nothing, it would leave the file plain under an "Encrypted".
    if (!IsUsablePassword(*given))
      throw ECliValue(UnusablePasswordMessage() + " Nothing was changed in " + Quoted(path) + ".");
    password = *given;
  }
  const std::string recoveryKey = global.SetUpPassword({password, true, newRecoveryKey});
  // Said only of what the disk holds.
  if (!IsEnvelope(ReadWholeFile(path)))
    throw std::runtime_error("The data file " + Quoted(path) +
                             " was not encrypted: it is still written plain.");
  std::cout << "Encrypted " << Quoted(path)
            << ". Keep the password safe: without it the data cannot be opened.\n";
  if (!recoveryKey.empty())
    std::cout << "Recovery key (shown only now; it opens the file as the password does):\n"
              << recoveryKey << '\n';
  // A plain backup that could not be sealed (and was removed, or not).
  const std::string warning = global.TakeBackupWarning();
  if (!warning.empty()) std::cerr << "Warning: " << warning << '\n';
}

void Decrypt(const TDataOptions& data) {
  TGlobal& global = OpenDataFileForWriting(data, "decrypt");
  const std::string path = global.DataFilePath();
  if (!global.Encrypted()) {
    std::cout << Quoted(path) << " is not encrypted.\n";
    return;
  }
  global.SetUpPassword({global.Password(), false, false});
  std::cout << "Decrypted " << Quoted(path) << "; it still asks for its password when opened.\n";
}

}  // namespace

void AddEncryptCommand(TCommandLine& line) {
  const auto newRecoveryKey = std::make_shared<bool>(false);
  line.AddCommand("encrypt", {kEncryptUsage},
                  [newRecoveryKey, &line] { Encrypt(line.Data(), *newRecoveryKey); })
      .add_flag("--new-recovery-key", *newRecoveryKey);
}

void AddDecryptCommand(TCommandLine& line) {
  line.AddCommand("decrypt", {kDecryptUsage}, [&line] { Decrypt(line.Data()); });
}

}  // namespace tf::cli
