/*
 * Turns the client's settings into a small JSON file and back. Loading starts from the defaults,
 * overlays the fields that hold usable numbers, and passes the result through the same range check
 * that saving applies before it writes. Failures come back as text: a message beside default
 * settings when loading, a reason string when saving. File access goes through a Storage opened on
 * the file's parent directory.
 */
#include "desktop/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "desktop/WindowSize.h"
#include "engine/device/Storage.h"

namespace orv::desktop {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A settings file is a few lines; anything much bigger is not one.
constexpr std::size_t kMaxBytes = 64 * 1024;
}  // namespace

Settings Clamped(Settings s) {
  s.scale = ClampDisplayScale(s.scale);
  s.width = std::clamp(s.width, kMinSide, kMaxSide);
  s.height = std::clamp(s.height, kMinSide, kMaxSide);
  // Sizes are pulled to the nearest limit, but a position is dropped: x = 20000 becomes none, not
  // 16384, which could put the window off the screen.
  auto place = [](std::optional<int>& p) {
    if (p && (*p < -kMaxPosition || *p > kMaxPosition)) p.reset();
  };
  place(s.x);
  place(s.y);
  // Half a place is no place: the system centres the window.
  if (!s.x || !s.y) s.x.reset(), s.y.reset();
  return s;
}

std::optional<fs::path> DefaultSettingsFile() {
  // An unset, empty or relative value falls through to HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "orvanta" / "settings.json";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".config" / "orvanta" / "settings.json";
  }
  return std::nullopt;
}

LoadedSettings LoadSettings(const fs::path& file) {
  LoadedSettings out;
  Storage storage(file.parent_path());
  const std::string name = file.filename().string();
  if (!storage.Occupied(name)) return out;
  std::string why;
  json j;
  if (auto text = storage.Read(name, kMaxBytes); !text) {
    why = text.error();
  } else {
    // With exceptions turned off, bad JSON yields a discarded value, tested before the object
    // check.
    j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
      why = "it is not JSON";
    } else if (!j.is_object()) {
      why = "it holds no settings";
    }
  }
  if (!why.empty()) {
    auto moved = storage.MoveToFreeName(name, name + ".damaged");
    out.message = "orvanta: the settings in " + file.string() + " could not be read (" + why +
                  "); " +
                  (moved ? "the file was kept as " + (file.parent_path() / *moved).string()
                         : "it could not be moved aside (" + moved.error() + ")") +
                  " and the default settings are used";
    return out;
  }
  Settings s;
  auto number = [&j](const char* key, auto& into) {
    const auto it = j.find(key);
    // A missing key or wrong type leaves the default already in the field.
    if (it == j.end() || !it->is_number()) return;
    const double v = it->template get<double>();
    if (!std::isfinite(v)) return;
    using T = std::remove_reference_t<decltype(into)>;
    if constexpr (std::is_same_v<T, float>) {
      into = static_cast<float>(std::clamp(v, -1e6, 1e6));
    } else {
      // Clamped before the conversion: a huge number is out of range, not wrapped.
      into = static_cast<int>(std::clamp(v, -1e9, 1e9));
    }
  };
  auto position = [&j](const char* key, std::optional<int>& into) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    const double v = it->get<double>();
    // The limit only keeps the conversion within int. An x of 1e12 becomes 1000000000, which
    // Clamped then drops together with y.
    if (std::isfinite(v)) into = static_cast<int>(std::clamp(v, -1e9, 1e9));
  };
  number("scale", s.scale);
  number("width", s.width);
  number("height", s.height);
  position("x", s.x);
  position("y", s.y);
  out.settings = Clamped(s);
  return out;
}

std::string SaveSettings(const fs::path& file, const Settings& given) {
  const Settings s = Clamped(given);
  // The scale as the tenths it is on, not the float's nearest binary value.
  json j = {{"scale", std::round(static_cast<double>(s.scale) * 10.0) / 10.0},
            {"width", s.width},
            {"height", s.height}};
  // Clamped leaves both coordinates or neither. Without them the keys are left out, so the next
  // load finds no position and the window is centred.
  if (s.x && s.y) {
    j["x"] = *s.x;
    j["y"] = *s.y;
  }
  Storage storage(file.parent_path());
  // The directory has to exist before the file can be written into it.
  if (auto made = storage.EnsureDir(); !made) return made.error();
  auto written = storage.WriteAtomic(file.filename().string(), j.dump(2) + "\n");
  return written ? std::string() : written.error();
}

}  // namespace orv::desktop
