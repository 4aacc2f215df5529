#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace orv {

// What is at path when it is something other than a regular file (links followed): "a
// directory", "a FIFO", "a character device", "a block device", "a socket"; empty for a
// regular file and for nothing at all.
std::string SpecialKind(const std::filesystem::path& path);

// The one way the game reads a file it is given or finds: only a regular file is read. It is
// opened without waiting (a FIFO with no writer would hold the open for good) and its kind
// checked on the open file, so that no FIFO, device or directory is ever read from, whatever
// is put in the file's place meanwhile; the error names the file and what it is. A file of more
// than maxBytes is refused from its size alone, without reading it.
Result<std::string> ReadRegularFile(const std::filesystem::path& path,
                                    std::size_t maxBytes = SIZE_MAX);

// The application's persistent data directory and the file operations the game needs.
// The operations are virtual so that a run without files can hold its saves in memory
// (MemoryStorage); this file-backed one is the default.
class Storage {
 public:
  explicit Storage(std::filesystem::path dataDir);
  virtual ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // $XDG_DATA_HOME/orvanta when that is an absolute path, else $HOME/.local/share/orvanta;
  // nullopt when neither variable is usable.
  static std::optional<std::filesystem::path> DefaultDataDir();

  const std::filesystem::path& DataDir() const { return dir_; }
  std::filesystem::path PathOf(std::string_view fileName) const { return dir_ / fileName; }

  // Creates the data directory if needed. Writing does this itself, only when the directory
  // is missing (first save, or it vanished since).
  virtual Status EnsureDir() const;
  // True for a regular file of that name.
  virtual bool Exists(std::string_view fileName) const;
  // True when anything at all has that name (a file, a directory, a dangling link).
  virtual bool Occupied(std::string_view fileName) const;
  // Reads a regular file (ReadRegularFile): anything else is refused.
  virtual Result<std::string> Read(std::string_view fileName) const;
  // The same, of at most maxBytes; a bigger one is refused from its size alone, without
  // reading it.
  virtual Result<std::string> Read(std::string_view fileName, std::size_t maxBytes) const;
  // Writes the whole content or nothing: a temporary file in the same directory is written,
  // flushed and synced, then renamed over the target, and the directory is synced. On any
  // failure the previous file is left as it was and the temporary file is removed. A FIFO, a
  // device or a directory in the file's place is refused, never replaced. The
  // directory stays open between writes, so that a write walks no path.
  virtual Status WriteAtomic(std::string_view fileName, std::string_view content) const;
  // Adds content at the end of the existing regular file fileName in one write, synced like
  // a whole write. A failure can leave part of content there: the caller's format must
  // tolerate a last line cut short, and write the file whole next. A missing file is an
  // error (the first write of a file is a whole one).
  virtual Status Append(std::string_view fileName, std::string_view content) const;
  virtual Status Remove(std::string_view fileName) const;

  // Names to keep something aside under: base, then base.1, base.2, ...
  static std::string FreeNameCandidate(std::string_view base, int n);
  // Renames fileName (whatever it is) to the first free name after base, never replacing
  // anything. Returns the name it now has.
  virtual Result<std::string> MoveToFreeName(std::string_view fileName,
                                             std::string_view base) const;
  // Copies the bytes of the regular file fileName to a new file at the first free name after
  // base (synced before it counts). Returns that name; a partial copy is removed again.
  virtual Result<std::string> CopyToFreeName(std::string_view fileName,
                                             std::string_view base) const;
  // Removes the temporary files WriteAtomic(fileName, ...) leaves when the program dies
  // mid-write (".NAME.XXXXXX", regular files only) and returns how many went.
  virtual int RemoveStaleTemporaries(std::string_view fileName) const;

 private:
  // The data directory, opened by the first write and held open (-1 with errno set when it
  // cannot be opened). A write that finds it removed makes it again and opens it anew.
  int OpenDir() const;
  void CloseDir() const;
  // Creates a new temporary file for fileName in the open directory: its name goes to name.
  int CreateTemporary(int dirFd, std::string_view fileName, std::string& name) const;

  std::filesystem::path dir_;
  // Written by const operations: holding the directory is no part of what the storage holds.
  mutable int dirFd_ = -1;
  // The open directory is on a file system in memory (tmpfs, ramfs), where syncs do nothing.
  mutable bool inMemory_ = false;
  mutable std::uint64_t nameState_;
};

}  // namespace orv
