/*
 * Reads and writes the data file as whole byte strings through POSIX calls, and inflates its zlib
 * stream piece by piece for the stream reader. A save first follows `path` through its links to
 * the file it replaces and checks that file. It then writes a mkstemp temporary beside it with the
 * old owner and mode, syncs it, renames it over the target and syncs the folder.
 * RemoveStaleTemporaries deletes leftovers by the same "<name>.tmp-XXXXXX" pattern. TInflateSource
 * feeds inflate from one buffer in memory, keeps its own Adler-32 of the output for the trailer
 * check, and reports deflate block ends to an optional TBlockHarvest. The rename hook is one
 * process-wide atomic pointer.
 */
#include "store/DataFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "store/Adler32.h"
#include "store/BlockDeflater.h"
#include "store/StoreError.h"

namespace tf {
namespace {

// Loaded once per save, so one save calls the same hook before and after its rename even if it is
// changed meanwhile.
std::atomic<TRenameHook> RenameHook{nullptr};

// Callers pass errno taken right after the failing call, before a close or unlink can overwrite
// it.
std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason) {
  throw EFileError("Cannot create file \"" + path + "\". " + reason);
}

// Examples: "data.tf" gives ".", "/data.tf" gives "/", "a/b/data.tf" gives "a/b".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked, so the rest is written again until none is left. EINTR is
// retried; any other error returns false with write's errno still set.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Closes the descriptor however the function ends.
class TFileDescriptor {
 public:
  // Takes ownership of `fd`; a negative value owns nothing and is not closed. Errors from close
  // are not reported.
  explicit TFileDescriptor(int fd) : Fd_(fd) {}
  ~TFileDescriptor() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return Fd_; }

 private:
  int Fd_;
};

// Only for messages. Callers reach it after a stat that follows links, so a symbolic link is never
// the kind named.
std::string KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

std::string NotRegular(mode_t mode) {
  return "It is " + KindName(mode) + ", not a regular file.";
}

// Rounds up to whole mebibytes: 1 byte gives "1 MiB", 1,048,577 bytes give "2 MiB".
std::string Mebibytes(off_t size) {
  return std::to_string((static_cast<unsigned long long>(size) + (1u << 20) - 1) >> 20) + " MiB";
}

// Appends until read returns 0. A file that grows while it is read is therefore read to its new
// end, and the reserved size is only a hint. std::bad_alloc from append reaches the caller.
void ReadInto(std::string& bytes, int fd, const std::string& path) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EFileError("Cannot read file \"" + path + "\". " + Reason(errno));
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// readlink neither adds a terminator nor reports truncation, so a result that fills the buffer is
// retried with twice the room (256, 512, ...). An empty result means readlink failed, with its
// errno left for the caller.
std::string ReadLink(const std::string& link) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < target.size())
      return target.substr(0, static_cast<std::size_t>(n));
    target.resize(target.size() * 2);
  }
}

// "a/b/data.tf" gives "data.tf"; a path without a slash is its own base name.
std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refuses to replace what is not a plain, writable file; a missing file is fine.
void CheckReplaceable(const std::string& path, const std::string& target) {
  // stat follows links, but `target` is already the end of the chain. A file that cannot be
  // stat'ed, such as a missing one, is left for mkstemp and rename to accept or refuse.
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return;
  if (!S_ISREG(old.st_mode)) CannotCreate(path, NotRegular(old.st_mode));
  // The mode bits first: the superuser passes every access check.
  if ((old.st_mode & 0222) == 0) CannotCreate(path, "The file is read-only.");
  // access checks the real user and group, not the effective ones; its errno (permission denied,
  // say) becomes the reason.
  if (::access(target.c_str(), W_OK) != 0) CannotCreate(path, Reason(errno));
}

// The superuser (sudo, say) saving a user's file must leave it the user's:
// a new file of root's would lock its owner out of their own data.
bool OwnedAsBefore(int fd, const struct stat& old) {
  // Any other process cannot pick an owner, so its new file stays its own and counts as owned as
  // before.
  if (::geteuid() != 0) return true;
  struct stat now {};
  // The temporary belongs to whoever made it; fchown runs only when uid or gid differ. On failure
  // it returns false with fchown's errno.
  if (::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The umask can only be read by setting it, so it is set to 0 and restored at once. With umask 022
// the result is 0644; with 077 it is 0600.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  // Opening without blocking: a named pipe with no writer would wait forever.
  const TFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) throw EFileError("Cannot open file \"" + path + "\". " + Reason(errno));
  // fstat on the open descriptor, not stat on the path, so the file checked is the one that is
  // then read.
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0)
    throw EFileError("Cannot open file \"" + path + "\". " + Reason(errno));
  if (!S_ISREG(info.st_mode))
    throw EFileError("Cannot open file \"" + path + "\". " + NotRegular(info.st_mode));
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  try {
    std::string bytes;
    // Both the reserve and the appends in ReadInto can throw std::bad_alloc. Either one becomes
    // the size message below.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    ReadInto(bytes, fd.Get(), path);
    return bytes;
  } catch (const std::bad_alloc&) {
    throw EFileError("Cannot read file \"" + path + "\". At " + Mebibytes(info.st_size) +
                     " it is too large for the memory available.");
  }
}

// lstat is used so each link is seen itself. A path that is missing or no link ends the walk, so a
// link whose target is missing yields that target, and a save creates it there. A relative target
// counts from the link's folder: "d/link" pointing to "x.tf" gives "d/x.tf". After 40 hops the
// save fails with ELOOP.
std::string ResolveSavePath(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target = ReadLink(current);
    // ReadLink is empty only when readlink failed, and its errno is still set here.
    if (target.empty()) CannotCreate(path, Reason(errno));
    if (target.front() != '/') target = FolderOf(current) + "/" + target;
    current = std::move(target);
  }
  CannotCreate(path, Reason(ELOOP));
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveSavePath(path);
  CheckReplaceable(path, target);
  // mkstemp fills in the six X's in place and creates the file exclusively. Because it sits in the
  // target's folder, the rename below stays within one file system.
  std::string temp = target + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) CannotCreate(path, Reason(errno));
  struct stat old {};
  // `replacing` decides both the owner step and which mode the new file gets. When it is false (no
  // old file), the process's default mode is used.
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && !OwnedAsBefore(fd, old)) {
    // Saved before close and unlink can change errno.
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    CannotCreate(path, "It could not be given to its owner (user " + std::to_string(old.st_uid) +
                           "). " + Reason(error));
  }
  // Keep the permissions the user gave the old file (after the owner: a
  // change of owner clears the set-id bits).
  ::fchmod(fd, replacing ? old.st_mode & 07777 : NewFileMode());
  // fsync comes before the rename, so the name never points at content not yet on disk. When write
  // fails, fsync is skipped by the short-circuit.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // errno from the failed write or fsync, kept for the message. When those succeeded but close
  // fails, close's own errno is used instead.
  const int error = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    CannotCreate(path, Reason(written ? errno : error));
  }
  const TRenameHook hook = RenameHook.load();
  if (hook != nullptr) hook(target, false);
  // rename replaces the target in one step. On failure the temporary is removed and the old file
  // stays as it was.
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp.c_str());
    CannotCreate(path, Reason(renameError));
  }
  if (hook != nullptr) hook(target, true);
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void SetRenameHookForTests(TRenameHook hook) {
  RenameHook = hook;
}

// stat follows links on `like`, while lstat and lchown act on `path` itself, so a link made at
// `path` is given away rather than its target. Nothing happens when either file cannot be stat'ed.
void KeepOwnerOf(const std::string& path, const std::string& like) {
  if (::geteuid() != 0) return;
  struct stat model {
  }, now{};
  if (::stat(like.c_str(), &model) != 0 || ::lstat(path.c_str(), &now) != 0) return;
  if (now.st_uid == model.st_uid && now.st_gid == model.st_gid) return;
  if (::lchown(path.c_str(), model.st_uid, model.st_gid) != 0)
    CannotCreate(path, "It could not be given to the owner of \"" + like + "\". " + Reason(errno));
}

// Matches only names of exactly the prefix plus six characters, such as "data.tf.tmp-a1B2c3". Only
// regular files are removed; lstat keeps links from being followed, and a failed unlink is not
// counted. An unreadable folder counts as none removed.
int RemoveStaleTemporaries(const std::string& path) {
  const std::string target = ResolveSavePath(path);
  const std::string folder = FolderOf(target);
  const std::string prefix = BaseNameOf(target) + ".tmp-";
  constexpr std::size_t kSuffixLength = 6;  // mkstemp's XXXXXX
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string stale = folder + "/" + name;
    struct stat info {};
    if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(stale.c_str()) == 0)
      ++removed;
  }
  ::closedir(dir);
  return removed;
}

std::string DeflateContent(std::string_view content) {
  return TBlockDeflater::Deflate(content);
}

// The harvest exists only when TBlockHarvest::Enabled() says so. Window bits 15 make inflate
// expect a zlib header and trailer. Input past UINT_MAX bytes is not given to inflate. zlib does
// not write through next_in, so the const_cast only fits its declaration.
TInflateSource::TInflateSource(std::string_view compressed)
    : Harvest_(TBlockHarvest::Enabled() ? std::make_unique<TBlockHarvest>(compressed) : nullptr) {
  if (inflateInit2(&Stream_, 15) != Z_OK) throw EStoreError("Decompression error");
  // The checksum is ours (Read): zlib's own loop costs as much as inflating.
  inflateValidate(&Stream_, 0);
  Stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  Stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size(), UINT_MAX));
  // The start of the input, from which CheckTrailer and the block offsets measure how far inflate
  // has read.
  Begin_ = Stream_.next_in;
}

TInflateSource::~TInflateSource() {
  inflateEnd(&Stream_);
}

// After Z_STREAM_END, next_in points just past the trailer, so the four bytes before it are the
// stored Adler-32. The length check keeps end[-4] inside the input.
void TInflateSource::CheckTrailer() const {
  // zlib has read the stream's last four bytes, the Adler-32 of the content
  // (most significant byte first), without comparing them.
  const Bytef* end = Stream_.next_in;
  if (end - Begin_ < 4)
    throw EStoreError("Decompression error: the data ends before the compressed stream does");
  const std::uint32_t stored = static_cast<std::uint32_t>(end[-4]) << 24 |
                               static_cast<std::uint32_t>(end[-3]) << 16 |
                               static_cast<std::uint32_t>(end[-2]) << 8 | end[-1];
  if (stored != Adler_) throw EStoreError("Decompression error: incorrect data check");
}

// Returns the number of bytes written into `buffer`, and 0 once the stream has ended or when `max`
// is 0. Each inflate call's output is added to the running Adler-32 and to the harvest before any
// error is raised, so the trailer is compared against all the content.
std::size_t TInflateSource::Read(std::uint8_t* buffer, std::size_t max) {
  if (Finished_ || max == 0) return 0;
  Stream_.next_out = buffer;
  Stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(max, UINT_MAX));
  // Stopping at every deflate block lets the harvest see where blocks end;
  // the buffer is still filled whole, so a fault found further on is met
  // before its content is handed out, as without the stops.
  while (Stream_.avail_out != 0) {
    const Bytef* produced = Stream_.next_out;
    const int result = inflate(&Stream_, Z_BLOCK);
    const auto size = static_cast<std::size_t>(Stream_.next_out - produced);
    Adler_ = Adler32(Adler_, produced, size);
    if (Harvest_) Harvest_->AddContent(produced, size);
    if (result == Z_STREAM_END) {
      CheckTrailer();
      Finished_ = true;
      if (Harvest_) Harvest_->Finish();
      break;
    }
    // Z_BUF_ERROR means inflate could make no progress. Z_OK with all input used and room left
    // over means the same: the input ended mid-stream.
    if (result == Z_BUF_ERROR ||
        (result == Z_OK && Stream_.avail_in == 0 && Stream_.avail_out != 0)) {
      throw EStoreError("Decompression error: the data ends before the compressed stream does");
    }
    // Any other result, such as Z_DATA_ERROR, uses zlib's message when it set one.
    if (result != Z_OK) {
      throw EStoreError(std::string("Decompression error: ") +
                        (Stream_.msg ? Stream_.msg : "the data is not a zlib stream"));
    }
    // Between two blocks (128), not in the last one (64), no bits left over.
    if (Harvest_ && (Stream_.data_type & (256 | 128 | 64 | 63)) == 128)
      Harvest_->AtBlockBoundary(static_cast<std::size_t>(Stream_.next_in - Begin_));
  }
  // Less than `max` only when the stream ended during this call.
  return static_cast<std::size_t>(Stream_.next_out - buffer);
}

}  // namespace tf
