/*
 * Keeps one backup per day of the data file in a "backups" folder beside it, with the day stored
 * only in each file name. KeepDailyBackup makes today's backup as a hard link or a copy, then
 * prunes the list that ListDailyBackups builds by parsing names through BackupDay. Other functions
 * work on that same newest-first list: they find the newest backup that still reads, encrypt plain
 * backups in place, and clear leftover temporaries. The damaged data file itself is renamed aside.
 */
#include "app/DailyBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "model/Account.h"
#include "store/DataFile.h"
#include "store/EncryptedFile.h"
#include "store/Envelope.h"
#include "store/StoreError.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// The date part is exactly ten characters long; BackupDay uses this to cut the date out of a name.
constexpr std::size_t kDateLength = 10;  // YYYY-MM-DD

// Dates are zero-padded, so year 2026, month 3, day 7 gives "2026-03-07".
std::string DateText(TDateTime day) {
  int year = 0, month = 0, dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
  return text;
}

// Only ten-character text with dashes in both separator places gets as far as TryEncodeDate, which
// decides whether the numbers make a real date.
std::optional<TDateTime> DayOfText(const std::string& text) {
  int year = 0, month = 0, day = 0;
  char dash1 = 0, dash2 = 0;
  if (text.size() != kDateLength ||
      std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &year, &dash1, &month, &dash2, &day) != 5 ||
      dash1 != '-' || dash2 != '-')
    return std::nullopt;
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) return std::nullopt;
  return date;
}

// The day a file name of the backups folder stands for, when it is one of
// this data file's backups.
std::optional<TDateTime> BackupDay(const fs::path& dataFile, const std::string& name) {
  // For "data.tfold", the stem is "data-" and the extension is ".tfold", so a match needs 5+10+6 =
  // 21 characters; "data-2026-03-07.tfold" gives 7 March 2026.
  const std::string stem = dataFile.stem().string() + "-";
  const std::string extension = dataFile.extension().string();
  if (name.size() != stem.size() + kDateLength + extension.size()) return std::nullopt;
  if (name.compare(0, stem.size(), stem) != 0) return std::nullopt;
  if (name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return std::nullopt;
  return DayOfText(name.substr(stem.size(), kDateLength));
}

// EEXIST means the backup name is already taken, and that file is left untouched. Any other link
// failure falls back to a full copy, and errors from that copy propagate to the caller.
void LinkOrCopy(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return;
  if (errno == EEXIST) return;
  WriteFileAtomically(to, ReadWholeFile(from));
  // The copy is the user's as a link would be: their owner, their permissions.
  KeepOwnerOf(to, from);
  // A copy whose mode cannot be set is still kept.
  std::error_code error;
  fs::permissions(to, fs::status(from, error).permissions(), error);
}

// Whether the file begins as an encrypted one, from its first bytes only: a
// save of an encrypted file checks every backup.
bool BeginsSealed(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a special file. A file that cannot be read counts as
  // not sealed, so SealDailyBackups then meets the failure on its full read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char head[16];
  const ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  return got > 0 && IsEnvelope(std::string_view(head, static_cast<std::size_t>(got)));
}

// Because the list is newest first, every index from `kept` on is older. With 16 backups and kept
// 14, indexes 14 and 15 go; a negative `kept` removes all. Removal failures are ignored.
void RemoveOldest(const std::string& dataPath, int kept) {
  const std::vector<TDailyBackup> backups = ListDailyBackups(dataPath);
  for (std::size_t i = static_cast<std::size_t>(std::max(kept, 0)); i < backups.size(); ++i) {
    std::error_code error;
    fs::remove(backups[i].Path, error);
  }
}

}  // namespace

std::string DailyBackupFolder(const std::string& dataPath) {
  return (fs::path(ResolveSavePath(dataPath)).parent_path() / "backups").string();
}

std::string DailyBackupPath(const std::string& dataPath, TDateTime day) {
  const fs::path file = fs::path(ResolveSavePath(dataPath)).filename();
  return (fs::path(DailyBackupFolder(dataPath)) /
          (file.stem().string() + "-" + DateText(day) + file.extension().string()))
      .string();
}

// Pruning runs only after a new backup is made, so a day that already has one prunes nothing. A
// folder created just now takes the data file's owner.
bool KeepDailyBackup(const std::string& dataPath, TDateTime today, int kept) {
  const std::string file = ResolveSavePath(dataPath);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return false;
  const std::string backup = DailyBackupPath(dataPath, today);
  if (fs::exists(backup, error)) return false;
  const bool madeFolder = fs::create_directories(DailyBackupFolder(dataPath), error);
  if (error) throw EFileError("Cannot create file \"" + backup + "\". " + error.message());
  if (madeFolder) KeepOwnerOf(DailyBackupFolder(dataPath), file);
  LinkOrCopy(file, backup);
  RemoveOldest(dataPath, kept);
  return true;
}

std::vector<TDailyBackup> ListDailyBackups(const std::string& dataPath) {
  const fs::path file = fs::path(ResolveSavePath(dataPath)).filename();
  std::vector<TDailyBackup> backups;
  std::error_code error;
  // Iteration stops quietly at the first error; a missing folder gives an empty list.
  for (fs::directory_iterator entry(DailyBackupFolder(dataPath), error), end;
       !error && entry != end; entry.increment(error)) {
    const std::optional<TDateTime> day = BackupDay(file, entry->path().filename().string());
    std::error_code kindError;
    // An entry whose type cannot be read is skipped.
    if (day && entry->is_regular_file(kindError)) backups.push_back({entry->path().string(), *day});
  }
  // Other functions rely on this newest-first order.
  std::sort(backups.begin(), backups.end(),
            [](const TDailyBackup& a, const TDailyBackup& b) { return a.Day > b.Day; });
  return backups;
}

// Any failure other than EStoreError leaves this function instead of moving on to an older backup.
std::optional<TDailyBackup> NewestReadableBackup(const std::string& dataPath) {
  for (const TDailyBackup& backup : ListDailyBackups(dataPath)) {
    try {
      const std::string bytes = ReadWholeFile(backup.Path);
      if (IsEnvelope(bytes)) {
        CheckEnvelopeHeader(bytes, backup.Path);
        return backup;
      }
      TAccount probe(nullptr, TBoneKind::List);
      LoadRootFromCompressed(probe, bytes, backup.Path);
      return backup;
    } catch (const EStoreError&) {
      // A damaged backup: the one before may still read.
    }
  }
  return std::nullopt;
}

std::string KeepDamagedFile(const std::string& dataPath, TDateTime now) {
  const fs::path file = ResolveSavePath(dataPath);
  // At 14:29:05 on 7 March 2026, "data.tfold" becomes "data-damaged-2026-03-07-142905.tfold".
  int hour = 0, minute = 0, second = 0, msec = 0;
  DecodeTime(now, hour, minute, second, msec);
  char time[16];
  std::snprintf(time, sizeof time, "-%02d%02d%02d", hour, minute, second);
  const fs::path kept = file.parent_path() / (file.stem().string() + "-damaged-" + DateText(now) +
                                              time + file.extension().string());
  if (::rename(file.c_str(), kept.c_str()) != 0)
    throw EFileError("Cannot create file \"" + kept.string() + "\". " + std::strerror(errno));
  return kept.string();
}

// Only the first failure's message is kept. The throw comes after every backup was tried, so the
// count of sealed backups is lost in that case.
int SealDailyBackups(const std::string& dataPath, const TEnvelopeKey& key) {
  int sealed = 0;
  std::string trouble;
  for (const TDailyBackup& backup : ListDailyBackups(dataPath)) {
    // This is a cheap check of the first bytes; the full read below checks again.
    if (BeginsSealed(backup.Path)) continue;
    try {
      const std::string bytes = ReadWholeFile(backup.Path);
      if (IsEnvelope(bytes)) continue;
      // Replaced, not written through: the backup may still be a hard link
      // to the plain data file.
      WriteFileAtomically(backup.Path, key.Seal(bytes));
      ++sealed;
    } catch (const EStoreError& error) {
      // A readable copy must not outlive the encryption: one that cannot be
      // sealed goes.
      std::error_code removeError;
      fs::remove(backup.Path, removeError);
      if (trouble.empty())
        trouble = std::string(error.what()) +
                  (removeError ? " It could not be removed either: " + removeError.message() + "."
                               : " It was removed instead, so that no readable copy stays.");
    }
  }
  if (!trouble.empty()) throw EFileError(trouble);
  return sealed;
}

int RemoveStaleBackupTemporaries(const std::string& dataPath) {
  const fs::path file = fs::path(ResolveSavePath(dataPath)).filename();
  // Only the length and the leading ".tmp-" of this pattern are compared; the six characters after
  // it may be anything. An example match is "data-2026-03-07.tfold.tmp-a1b2c3".
  static constexpr std::string_view kTemporary = ".tmp-XXXXXX";
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator entry(DailyBackupFolder(dataPath), error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() <= kTemporary.size()) continue;
    const std::size_t at = name.size() - kTemporary.size();
    if (name.compare(at, 5, kTemporary.substr(0, 5)) != 0 || !BackupDay(file, name.substr(0, at)))
      continue;
    std::error_code kindError;
    // Symbolic links and anything that is not a regular file are left in place.
    if (entry->is_symlink(kindError) || !entry->is_regular_file(kindError)) continue;
    std::error_code removeError;
    if (fs::remove(entry->path(), removeError)) ++removed;
  }
  return removed;
}

std::string BackupDayText(const TDailyBackup& backup) {
  return FormatDayMonthYear(backup.Day);
}

}  // namespace tf
