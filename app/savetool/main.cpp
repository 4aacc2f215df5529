// orvanta-save: looks into a save file with the same reader the game uses.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "data/DesignData.h"
#include "save/SaveChecks.h"
#include "save/SaveData.h"
#include "save/nrbf/Nrbf.h"

namespace {

// Within the reader's own size limit, looked at before anything is read.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path through ec instead of throwing,
  // so main can print its own message and exit with 2.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > orv::nrbf::Limits{}.maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Walks SaveMembers() and d.At(i) with the same index, so the two must keep the same order.
// ordered_json keeps keys in insertion order, so the dump lists members as SaveMembers() does, not
// alphabetically.
nlohmann::ordered_json ToJson(const orv::SaveData& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  const auto members = orv::SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          // A member that holds no value still gets its key, with null, so it shows up in the
          // dump.
          if constexpr (std::is_same_v<V, std::monostate>) {
            j[members[i].name] = nullptr;
          } else if constexpr (std::is_same_v<V, orv::SaveData::Strings>) {
            // Strings in the list may be null. Each is tested before it is dereferenced, and a
            // null one becomes a JSON null, so later entries keep their index.
            auto a = nlohmann::json::array();
            for (const auto& x : value)
              a.push_back(x ? nlohmann::json(*x) : nlohmann::json(nullptr));
            j[members[i].name] = a;
          } else {
            j[members[i].name] = value;
          }
        },
        d.At(i));
  }
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"orvanta-save: dump or check a save file"};
  std::string file;
  auto* dump = app.add_subcommand("dump", "print every member of the save as JSON");
  dump->add_option("FILE", file, "the save file")->required();
  auto* check = app.add_subcommand(
      "check", "exit 0 for a save this game can load, else print the first error");
  check->add_option("FILE", file, "the save file")->required();
  std::string dataDir;
  check->add_option("--data", dataDir, "check against the design data in this directory");
  // Exactly one subcommand must be given, so past the dump branch below the command can only be
  // check. That is also why both can share the one file variable.
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);

  auto bytes = ReadFile(file);
  if (!bytes) {
    std::cerr << file << ": cannot open the file, or it is larger than a save can be\n";
    return 2;
  }
  // Dumping only decodes, so it needs no design data and can print a save that check would reject.
  if (*dump) {
    auto decoded = orv::DecodeSaveData(*bytes);
    if (!decoded) {
      std::cerr << file << ": " << decoded.error() << "\n";
      return 1;
    }
    std::cout << ToJson(*decoded).dump(2) << "\n";
    return 0;
  }
  // Without --data the directory stays empty and nullopt is passed. A failed load exits with 2,
  // like an unreadable file, which leaves 1 for errors in the save itself.
  auto data = orv::LoadDesignData(dataDir.empty() ? std::nullopt
                                                  : std::optional<std::filesystem::path>(dataDir));
  if (!data.data) {
    std::cerr << "orvanta-save: " << data.error << "\n";
    return 2;
  }
  // The game's own load path: what passes here is what the game restores.
  auto read = orv::ReadSaveForGame(*bytes, data.data->catalogue);
  if (!read) {
    std::cerr << file << ": " << read.error() << "\n";
    return 1;
  }
  std::cout << file << ": a valid save\n";
  return 0;
}
