/*
 * Carries out file operations on one data directory, so that a crash or a failed call leaves
 * either the old file or the new one when a file is replaced. Reads go through ReadRegularFile,
 * which settles what it has on the open descriptor rather than on the path. WriteAtomic and Append
 * share a directory descriptor that OpenDir opens once and keeps, together with a flag saying
 * whether syncing is worth doing there. The move and copy operations work from full paths and
 * claim a new name without overwriting what already has it. Failures come back as text built from
 * errno, so errno is taken before cleanup calls can change it.
 */
#include "engine/device/Storage.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace orv {

namespace fs = std::filesystem;

namespace {
// Takes the error as a value, so a caller can save errno, clean up and still report the first
// failure.
std::string Describe(const std::string& what, const fs::path& p, int err) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

// What a file of this mode is, when it is no regular file.
std::string KindOf(mode_t mode) {
  // Empty is the signal for a regular file; SpecialKind passes it on and ReadRegularFile tests for
  // it.
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotAFile(const fs::path& p, const std::string& kind) {
  return p.string() + " is " + kind + ", not a regular file";
}

// Loops because write may take only part: of 10 bytes with 4 taken, p moves on by 4 and 6 are
// left. Empty content succeeds without a call. On false, errno is still that of the failed write,
// and what was written before it stays in the file.
bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

Storage::Storage(fs::path dataDir) : dir_(std::move(dataDir)) {
  // Temporary names differ between storages and between runs.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The shifts spread seconds, nanoseconds and process id over different bits; the object's
  // address separates two storages made in one process at the same moment.
  nameState_ = static_cast<std::uint64_t>(now.tv_nsec) ^
               (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
               (static_cast<std::uint64_t>(::getpid()) << 40) ^
               static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
}

Storage::~Storage() { CloseDir(); }

std::optional<fs::path> Storage::DefaultDataDir() {
  // An unset, empty or relative value falls through to HOME, which only has to be non-empty.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "orvanta";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "orvanta";
  }
  return std::nullopt;
}

Status Storage::EnsureDir() const {
  std::error_code ec;
  // A directory that already exists is no error here, so calling this again is harmless.
  fs::create_directories(dir_, ec);
  if (ec || !fs::is_directory(dir_)) {
    return Fail("cannot create data directory " + dir_.string() + ": " + ec.message());
  }
  return {};
}

bool Storage::Exists(std::string_view fileName) const {
  std::error_code ec;
  // Follows links, so a link to a regular file counts; a failed lookup gives false instead of
  // throwing.
  return fs::is_regular_file(PathOf(fileName), ec);
}

bool Storage::Occupied(std::string_view fileName) const {
  std::error_code ec;
  // symlink_status looks at the link itself, which is why a link to nothing still counts as
  // occupying the name.
  return fs::exists(fs::symlink_status(PathOf(fileName), ec));
}

std::string SpecialKind(const fs::path& path) {
  struct stat st {};
  // A path that cannot be examined gives the same empty answer as a regular file; ReadRegularFile
  // then goes on to open it, and the open reports the real reason.
  if (::stat(path.c_str(), &st) != 0) return {};
  return KindOf(st.st_mode);
}

Result<std::string> ReadRegularFile(const fs::path& p, std::size_t maxBytes) {
  // Known before opening: a device is not even opened (opening some does something).
  if (const std::string kind = SpecialKind(p); !kind.empty()) return Fail(NotAFile(p, kind));
  // Without waiting: a FIFO put in the file's place since would hold a plain open for good.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(Describe("cannot open", p, errno));
  // The message is built complete, errno included, before this runs, so the close cannot alter the
  // reported error.
  auto fail = [&](std::string message) -> Result<std::string> {
    ::close(fd);
    return Fail(std::move(message));
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(Describe("cannot read", p, errno));
  // This check decides: the path may have changed since the first one, but the descriptor stays on
  // the file that was opened.
  if (!S_ISREG(st.st_mode)) return fail(NotAFile(p, KindOf(st.st_mode)));
  // A regular file waits for nothing; reads go on as usual.
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // A file of exactly maxBytes is accepted. The test comes before the resize, so an oversized file
  // costs no memory.
  if (size > maxBytes) {
    return fail(p.string() + " holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed");
  }
  std::string content;
  content.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < content.size()) {
    const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(Describe("cannot read", p, errno));
    }
    if (n == 0) break;  // shrank while being read
    got += static_cast<std::size_t>(n);
  }
  // Drops the unused tail when the file shrank: with size 100 and 60 bytes read, 60 are returned.
  content.resize(got);
  if (maxBytes == SIZE_MAX) {
    // No bound: what was added while being read is read too.
    char buf[1 << 14];
    // Runs only if the first loop got the full size, and then reads to the end of the file. A file
    // that reports size 0 yet has content, as many under /proc do, is read entirely here.
    for (ssize_t n; got == size && (n = ::read(fd, buf, sizeof buf)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(Describe("cannot read", p, errno));
      }
      content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
  }
  // Grown while being read: what is there now is more than was allowed.
  char extra = 0;
  if (got == size && ::read(fd, &extra, 1) > 0) {
    return fail(p.string() + " grew while being read, beyond the " + std::to_string(maxBytes) +
                " bytes allowed");
  }
  ::close(fd);
  return content;
}

Result<std::string> Storage::Read(std::string_view fileName, std::size_t maxBytes) const {
  return ReadRegularFile(PathOf(fileName), maxBytes);
}

Result<std::string> Storage::Read(std::string_view fileName) const {
  return ReadRegularFile(PathOf(fileName));
}

int Storage::OpenDir() const {
  // The descriptor is reused for as long as it is held, even if the path has since been removed or
  // now leads elsewhere.
  if (dirFd_ >= 0) return dirFd_;
  dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory in memory keeps nothing over a restart of the machine: syncing there is a
  // system call that does nothing.
  struct statfs fsInfo {};
  // After a failed open the first test stops the rest, so errno still tells the caller why the
  // open failed.
  inMemory_ = dirFd_ >= 0 && ::fstatfs(dirFd_, &fsInfo) == 0 &&
              (fsInfo.f_type == TMPFS_MAGIC || fsInfo.f_type == RAMFS_MAGIC);
  return dirFd_;
}

// Resetting to -1 makes the next OpenDir walk the path again; with nothing open this does nothing.
void Storage::CloseDir() const {
  if (dirFd_ >= 0) ::close(dirFd_);
  dirFd_ = -1;
}

int Storage::CreateTemporary(int dirFd, std::string_view fileName, std::string& name) const {
  // ".NAME." and six letters or digits, as mkstemp would make them.
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The six placeholders only reserve the length; the loop overwrites them on each attempt. For
  // "save" the name starts as ".save.XXXXXX".
  name.assign(".").append(fileName).append(".XXXXXX");
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // splitmix64: cheap, and a clash only costs another attempt.
    std::uint64_t z = (nameState_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
      // Takes base-62 digits of z, lowest first: 3909 would give D (3), B (1), B (1), then A for
      // each remaining zero, "DBBAAA".
      name[i] = kChars[z % 62];
      z /= 62;
    }
    // O_EXCL makes the creation itself the test for a free name, so an existing file or link is
    // never opened. RemoveStaleTemporaries recognises leftovers by this same name pattern, so the
    // two must change together.
    const int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Only a clash is worth another name; any other error would repeat, so it goes back with errno
    // set. WriteAtomic looks for ENOENT among these.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The steps must stay in this order: write, sync, close, rename, sync the directory. The target is
// untouched until the rename, so every earlier failure only has the temporary file to remove.
Status Storage::WriteAtomic(std::string_view fileName, std::string_view content) const {
  const fs::path target = PathOf(fileName);
  int dfd = OpenDir();
  if (dfd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    // The directory is made when a write finds it missing, not before every write.
    if (Status dir = EnsureDir(); !dir) return dir;
    dfd = OpenDir();
  }
  if (dfd < 0) return Fail(Describe("cannot create a temporary file in", dir_, errno));
  const std::string name(fileName);
  // A FIFO, a device or a directory in the file's place is the player's, not a file of the
  // game's to replace.
  if (struct stat there {}; ::fstatat(dfd, name.c_str(), &there, 0) == 0 &&
                            !S_ISREG(there.st_mode)) {
    return Fail("cannot replace " + NotAFile(target, KindOf(there.st_mode)));
  }
  std::string tmp;
  int fd = CreateTemporary(dfd, fileName, tmp);
  if (fd < 0 && errno == ENOENT) {
    // The directory held open was removed since: make it again where it belongs.
    CloseDir();
    if (Status dir = EnsureDir(); !dir) return dir;
    // dfd has to be replaced as well, because the cleanup and the rename below work relative to
    // it.
    dfd = OpenDir();
    if (dfd < 0) return Fail(Describe("cannot create a temporary file in", dir_, errno));
    fd = CreateTemporary(dfd, fileName, tmp);
  }
  if (fd < 0) return Fail(Describe("cannot create a temporary file in", dir_, errno));
  auto fail = [&](const char* what) -> Status {
    // Saved first, since close and unlinkat may both set errno.
    const int err = errno;
    ::close(fd);
    ::unlinkat(dfd, tmp.c_str(), 0);
    return Fail(Describe(what, target, err));
  };
  if (!WriteAll(fd, content)) return fail("cannot write");
  // The bytes must be on disk before the rename; otherwise a power loss could leave the target's
  // name on an incomplete file.
  if (!inMemory_ && ::fsync(fd) != 0) return fail("cannot sync");
  // Closing can still report a write error. The descriptor is given up even then, so fail, which
  // would close it a second time, is not used.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlinkat(dfd, tmp.c_str(), 0);
    return Fail(Describe("cannot close", target, err));
  }
  // Both names are in one directory and so on one file system, which lets the rename replace the
  // target in a single step.
  if (::renameat(dfd, tmp.c_str(), dfd, name.c_str()) != 0) {
    const int err = errno;
    ::unlinkat(dfd, tmp.c_str(), 0);
    return Fail(Describe("cannot replace", target, err));
  }
  // Make the rename itself durable.
  if (!inMemory_) ::fsync(dfd);
  return {};
}

Status Storage::Append(std::string_view fileName, std::string_view content) const {
  const fs::path target = PathOf(fileName);
  const int dfd = OpenDir();
  if (dfd < 0) return Fail(Describe("cannot open the directory of", target, errno));
  const std::string name(fileName);
  // Without O_CREAT a missing file fails with ENOENT, and O_NOFOLLOW refuses a link in the file's
  // place. O_APPEND puts each write at the current end, also when WriteAll needs several.
  const int fd = ::openat(dfd, name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Fail(Describe("cannot open", target, errno));
  auto fail = [&](const char* what) -> Status {
    const int err = errno;
    ::close(fd);
    return Fail(Describe(what, target, err));
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail("cannot read the kind of");
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail("cannot append to " + target.string() + ": not a regular file");
  }
  if (!WriteAll(fd, content)) return fail("cannot write");
  if (!inMemory_ && ::fsync(fd) != 0) return fail("cannot sync");
  if (::close(fd) != 0) return Fail(Describe("cannot close", target, errno));
  return {};
}

Status Storage::Remove(std::string_view fileName) const {
  std::error_code ec;
  // Removing a name that does not exist sets no error, so it counts as success.
  fs::remove(PathOf(fileName), ec);
  if (ec) return Fail("cannot remove " + PathOf(fileName).string() + ": " + ec.message());
  return {};
}

std::string Storage::FreeNameCandidate(std::string_view base, int n) {
  // With base "old", n = 0 gives "old" and n = 2 gives "old.2".
  std::string name(base);
  if (n > 0) name.append(".").append(std::to_string(n));
  return name;
}

namespace {
// Enough names for any number of unreadable saves a player could gather; bounds the search.
constexpr int kFreeNames = 1000;
}  // namespace

Result<std::string> Storage::MoveToFreeName(std::string_view fileName,
                                            std::string_view base) const {
  const fs::path from = PathOf(fileName);
  for (int n = 0; n < kFreeNames; ++n) {
    const std::string name = FreeNameCandidate(base, n);
    const fs::path to = PathOf(name);
    // RENAME_NOREPLACE joins the check for a free name and the move in one system call, so a file
    // created in between cannot be overwritten. EEXIST means trying the next number; other errors
    // end the search.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      // Syncs the directory so that the new name lasts through a power loss. The file has already
      // moved, so a failure here does not change the result.
      if (int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
      }
      return name;
    }
    if (errno == EEXIST) continue;
    return Fail(Describe("cannot move", from, errno) + " to " + name);
  }
  return Fail("no free name to move " + from.string() + " to");
}

Result<std::string> Storage::CopyToFreeName(std::string_view fileName,
                                            std::string_view base) const {
  const fs::path from = PathOf(fileName);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(Describe("cannot open", from, errno));
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return Fail(from.string() + " is not a file that can be copied");
  }
  int out = -1;
  std::string name;
  for (int n = 0; n < kFreeNames && out < 0; ++n) {
    name = FreeNameCandidate(base, n);
    // Creating with O_EXCL claims the name at once; on success the loop ends with name holding the
    // one that was claimed.
    out = ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0 && errno != EEXIST) break;
  }
  if (out < 0) {
    const int err = errno;
    ::close(in);
    return Fail(Describe("cannot make a copy of", from, err));
  }
  const fs::path to = PathOf(name);
  // Usable only while both descriptors are open. It removes the partial copy, so the name becomes
  // free again.
  auto fail = [&](const char* what) -> Result<std::string> {
    const int err = errno;
    ::close(in);
    ::close(out);
    ::unlink(to.c_str());
    return Fail(Describe(what, to, err));
  };
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read the original for");
    }
    if (n == 0) break;
    if (!WriteAll(out, std::string_view(buf, static_cast<std::size_t>(n)))) {
      return fail("cannot write");
    }
  }
  if (::fsync(out) != 0) return fail("cannot sync");
  ::close(in);
  // in is already closed and out is given up by this call, so the cleanup is written out here
  // instead of going through fail.
  if (::close(out) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    return Fail(Describe("cannot close", to, err));
  }
  if (int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return name;
}

// A temporary file still being written looks the same as a leftover, so this must not run during a
// WriteAtomic of the same file, whose rename would then fail.
int Storage::RemoveStaleTemporaries(std::string_view fileName) const {
  // Exactly the names mkstemp makes from WriteAtomic's template.
  const std::string prefix = std::string(".").append(fileName).append(".");
  auto isTemporary = [&](const std::string& name) {
    // The exact length keeps other files' temporaries out: for "save" the prefix ".save." has 6
    // characters, so only names of 12 qualify, and ".save.bak.Ab12Cd" with 16 does not.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
      return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
      const char c = name[i];
      const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!alnum) return false;
    }
    return true;
  };
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(dir_, ec);
  // A directory that is missing or cannot be read counts as having nothing to remove.
  if (ec) return 0;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& e = *it;
    if (!isTemporary(e.path().filename().string())) continue;
    std::error_code sec;
    // The link test is needed because is_regular_file follows links. Only files actually unlinked
    // are counted; one that cannot be removed is passed over.
    if (!e.is_symlink(sec) && e.is_regular_file(sec) && ::unlink(e.path().c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace orv
