#pragma once

#include <string>
#include <vector>

namespace orv {

// Opens a web or store page outside the game.
class Links {
 public:
  virtual ~Links() = default;
  // Returns false when the page could not be handed to the system.
  virtual bool Open(const std::string& url) = 0;
};

// Hands the address to xdg-open as its one argument; no shell ever sees it.
class DesktopLinks final : public Links {
 public:
  bool Open(const std::string& url) override;
};

// Remembers what was opened; for tests, the console and headless runs.
class RecordingLinks final : public Links {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace orv
