#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The application's persistent data directory and the file operations the game needs.
class Storage {
 public:
  explicit Storage(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

  // $XDG_DATA_HOME/orvanta when that is an absolute path, else $HOME/.local/share/orvanta;
  // nullopt when neither variable is usable.
  static std::optional<std::filesystem::path> DefaultDataDir();

  const std::filesystem::path& DataDir() const { return dir_; }
  std::filesystem::path PathOf(std::string_view fileName) const { return dir_ / fileName; }

  // Creates the data directory if needed. Returns false and sets error on failure.
  bool EnsureDir(std::string* error) const;
  bool Exists(std::string_view fileName) const;
  std::optional<std::string> Read(std::string_view fileName, std::string* error) const;
  // Writes the whole content or nothing: a temporary file in the same directory is written,
  // flushed and synced, then renamed over the target, and the directory is synced. On any
  // failure the previous file is left as it was and the temporary file is removed.
  bool WriteAtomic(std::string_view fileName, std::string_view content, std::string* error) const;
  bool Remove(std::string_view fileName, std::string* error) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace orv
