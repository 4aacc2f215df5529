#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/DesignData.h"
#include "data/EmbeddedData.h"

namespace orv::testing {

// Design data files by name, as the loader reads them.
using Files = std::map<std::string, std::string>;

// The design files as compiled into the game.
inline Files BuiltInFiles() {
  Files files;
  for (const EmbeddedFile& f : EmbeddedDataFiles()) files[f.name] = std::string(f.bytes);
  return files;
}

// Loads the files as the game loads its data.
inline DesignDataResult Parse(const Files& files) {
  return ParseDesignData([&files](const std::string& name) -> std::optional<std::string> {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
}

// The built-in files with one JSON document changed.
inline Files Edited(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
  Files files = BuiltInFiles();
  nlohmann::json j = nlohmann::json::parse(files.at(file));
  edit(j);
  files[file] = j.dump(2);
  return files;
}

}  // namespace orv::testing
