#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orv {

// Opens a web or store page outside the game.
class Links {
 public:
  virtual ~Links() = default;
  // Returns false when the page could not be handed to the system. Never waits for the
  // program that shows the page.
  virtual bool Open(const std::string& url) = 0;
  // Opens a page installed with the game (share/orvanta/NAME); false when it is not there or
  // could not be handed to the system.
  virtual bool OpenInstalledPage(const std::string& name) = 0;
  // Called once a frame: collects the openers that have finished and returns how many of
  // them failed to show their page since the last call.
  virtual int Reap() { return 0; }
};

// Hands the address to xdg-open as its one argument; no shell ever sees it. The opener runs
// on its own (it may stay until the browser closes); Reap collects it when it ends, so
// none is left a zombie.
class DesktopLinks final : public Links {
 public:
  // Installed pages are looked for in these directories, in order.
  explicit DesktopLinks(std::vector<std::filesystem::path> pageDirs = InstalledPageDirs())
      : pageDirs_(std::move(pageDirs)) {}
  // share/orvanta beside the program (the build directory's copy) and in the prefix it is
  // installed under (PREFIX/bin/orvanta finds PREFIX/share/orvanta).
  static std::vector<std::filesystem::path> InstalledPageDirs();
  // A local file as a file:// address, every byte but the unreserved ones and '/' escaped.
  static std::string FileUrl(const std::filesystem::path& absolute);

  bool Open(const std::string& url) override;
  bool OpenInstalledPage(const std::string& name) override;
  int Reap() override;
  // Openers started and not yet collected.
  std::size_t Running() const { return running_.size(); }

 private:
  bool Spawn(const std::string& argument);
  std::vector<std::filesystem::path> pageDirs_;
  std::vector<pid_t> running_;
};

// Remembers what was opened; for tests, the console and headless runs.
class RecordingLinks final : public Links {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  // Recorded as "installed:NAME".
  bool OpenInstalledPage(const std::string& name) override {
    opened.push_back("installed:" + name);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace orv
