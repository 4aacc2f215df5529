/*
 * Keeps whole files as strings in a map from name to content, with no disk behind it. Failures
 * come back as error texts naming the file, as a missing file does for reading, appending, moving
 * or copying. The move and copy calls first ask FreeName for an unused name and return the one
 * chosen. writes_ counts successful WriteAtomic and Append calls, not moves, copies or removals.
 */
#include "engine/device/MemoryStorage.h"

namespace orv {

namespace {
// As many names as the file-backed storage tries.
constexpr int kFreeNames = 1000;
}  // namespace

bool MemoryStorage::Exists(std::string_view fileName) const {
  return files_.find(fileName) != files_.end();
}

Result<std::string> MemoryStorage::Read(std::string_view fileName) const {
  auto it = files_.find(fileName);
  if (it == files_.end()) return Fail("cannot open " + std::string(fileName) + ": no such file");
  return it->second;
}

Result<std::string> MemoryStorage::Read(std::string_view fileName, std::size_t maxBytes) const {
  auto it = files_.find(fileName);
  if (it == files_.end()) return Fail("cannot open " + std::string(fileName) + ": no such file");
  // A file of exactly maxBytes is still returned; the size is checked before the content is
  // copied.
  if (it->second.size() > maxBytes) {
    return Fail(std::string(fileName) + " holds " + std::to_string(it->second.size()) +
                " bytes, more than the " + std::to_string(maxBytes) + " allowed");
  }
  return it->second;
}

Status MemoryStorage::WriteAtomic(std::string_view fileName, std::string_view content) const {
  auto it = files_.find(fileName);
  if (it == files_.end()) {
    files_.emplace(std::string(fileName), std::string(content));
  } else {
    it->second.assign(content);  // reuses the buffer of the last write
  }
  ++writes_;
  return {};
}

// Unlike WriteAtomic, this never creates the file.
Status MemoryStorage::Append(std::string_view fileName, std::string_view content) const {
  auto it = files_.find(fileName);
  if (it == files_.end())
    return Fail("cannot append to " + std::string(fileName) + ": no such file");
  it->second.append(content);
  ++writes_;
  return {};
}

// Removing a name that is not there also succeeds.
Status MemoryStorage::Remove(std::string_view fileName) const {
  if (auto it = files_.find(fileName); it != files_.end()) files_.erase(it);
  return {};
}

Result<std::string> MemoryStorage::FreeName(std::string_view base) const {
  // Candidates 0 to 999 are tried in order and the first unused one wins. Nothing is reserved: the
  // name stays free until a caller stores under it.
  for (int n = 0; n < kFreeNames; ++n) {
    std::string name = FreeNameCandidate(base, n);
    if (!Exists(name)) return name;
  }
  return Fail("no free name after " + std::string(base));
}

Result<std::string> MemoryStorage::MoveToFreeName(std::string_view fileName,
                                                  std::string_view base) const {
  auto it = files_.find(fileName);
  if (it == files_.end()) return Fail("cannot move " + std::string(fileName) + ": no such file");
  // Chosen while the old entry still exists, so the file's present name counts as taken, and a
  // failure here leaves the file where it was.
  auto name = FreeName(base);
  if (!name) return name;
  // The content has to be taken out before the erase, which destroys the entry holding it.
  std::string content = std::move(it->second);
  files_.erase(it);
  files_.emplace(*name, std::move(content));
  return name;
}

Result<std::string> MemoryStorage::CopyToFreeName(std::string_view fileName,
                                                  std::string_view base) const {
  auto it = files_.find(fileName);
  if (it == files_.end()) return Fail("cannot copy " + std::string(fileName) + ": no such file");
  auto name = FreeName(base);
  if (!name) return name;
  std::string content = it->second;
  files_.emplace(*name, std::move(content));
  return name;
}

}  // namespace orv
