#pragma once

#include <map>
#include <string>

#include "engine/device/Storage.h"

namespace orv {

// Storage that keeps its files in memory, for headless runs that need none on disk. Every
// write is whole (there is no half-written state to leave behind), names are plain keys, and
// nothing but regular files exists.
class MemoryStorage : public Storage {
 public:
  MemoryStorage() : Storage("memory") {}

  Status EnsureDir() const override { return {}; }
  bool Exists(std::string_view fileName) const override;
  bool Occupied(std::string_view fileName) const override { return Exists(fileName); }
  Result<std::string> Read(std::string_view fileName) const override;
  Result<std::string> Read(std::string_view fileName, std::size_t maxBytes) const override;
  Status WriteAtomic(std::string_view fileName, std::string_view content) const override;
  Status Append(std::string_view fileName, std::string_view content) const override;
  Status Remove(std::string_view fileName) const override;
  Result<std::string> MoveToFreeName(std::string_view fileName,
                                     std::string_view base) const override;
  Result<std::string> CopyToFreeName(std::string_view fileName,
                                     std::string_view base) const override;
  int RemoveStaleTemporaries(std::string_view) const override { return 0; }

  // How many writes succeeded so far.
  long long Writes() const { return writes_; }

 private:
  Result<std::string> FreeName(std::string_view base) const;

  // The storage is used through const references like the file-backed one; its files are
  // its state.
  mutable std::map<std::string, std::string, std::less<>> files_;
  mutable long long writes_ = 0;
};

}  // namespace orv
