#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/DisplayScale.h"

namespace orv::desktop {

// The client's own choices, kept between runs: the interface scale and where the window was.
// Nothing of the life is here (that is in the save).
struct Settings {
  float scale = 1.0f;  // the player's zoom over the fitted canvas (see DisplayScale)
  int width = 450;     // the window's size in window coordinates
  int height = 900;
  std::optional<int> x;  // its position; none lets the system centre it
  std::optional<int> y;
};

// A window placed further out than this is taken as a stale place, not kept.
inline constexpr int kMaxPosition = 16384;

// The values brought into their ranges (a position out of range is dropped).
Settings Clamped(Settings s);

// The game's view of the zoom: the options screen's scale row and the Ctrl keys change the
// same value, the one kept in these settings.
class SettingsDisplayScale final : public DisplayScale {
 public:
  explicit SettingsDisplayScale(Settings& s) : s_(s) {}
  float Get() const override { return s_.scale; }
  void Set(float scale) override { s_.scale = ClampDisplayScale(scale); }

 private:
  Settings& s_;
};

// $XDG_CONFIG_HOME/orvanta/settings.json when that is an absolute path, else
// $HOME/.config/orvanta/settings.json; none when neither is usable.
std::optional<std::filesystem::path> DefaultSettingsFile();

struct LoadedSettings {
  Settings settings;
  // Set when the file could not be used: what happened to it, for the player to read.
  std::string message;
};

// Reads the file. A missing file gives the defaults quietly; a damaged one is moved aside
// (settings.json.damaged, .1, ...) and gives the defaults with a message; values out of
// range are clamped; a field of the wrong type keeps its default.
LoadedSettings LoadSettings(const std::filesystem::path& file);

// Writes the whole file or nothing (the directory is made when missing). Returns the reason
// on failure, empty on success.
std::string SaveSettings(const std::filesystem::path& file, const Settings& s);

}  // namespace orv::desktop
