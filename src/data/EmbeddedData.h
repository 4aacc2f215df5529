#pragma once

#include <span>
#include <string_view>

namespace orv {

struct EmbeddedFile {
  const char* name;
  std::string_view bytes;
};

// The data/*.json files as they were when the game was built, sorted by name.
std::span<const EmbeddedFile> EmbeddedDataFiles();

}  // namespace orv
