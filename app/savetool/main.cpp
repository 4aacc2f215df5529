// orvanta-save: looks into a save file with the same reader the game uses.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "data/DesignData.h"
#include "save/SaveData.h"

namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

nlohmann::ordered_json ToJson(const orv::SaveData& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const orv::SaveMember& s : orv::SaveMembers()) {
    std::visit(
        [&](auto field) {
          using F = decltype(field);
          if constexpr (std::is_same_v<F, std::monostate>) {
            j[s.name] = nullptr;
          } else if constexpr (std::is_same_v<
                                   F, std::vector<std::optional<std::string>> orv::SaveData::*>) {
            auto a = nlohmann::json::array();
            for (const auto& x : d.*field)
              a.push_back(x ? nlohmann::json(*x) : nlohmann::json(nullptr));
            j[s.name] = a;
          } else {
            j[s.name] = d.*field;
          }
        },
        s.field);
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
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);

  auto bytes = ReadFile(file);
  if (!bytes) {
    std::cerr << file << ": cannot open the file\n";
    return 2;
  }
  auto decoded = orv::DecodeSaveData(*bytes);
  if (auto* error = std::get_if<std::string>(&decoded)) {
    std::cerr << file << ": " << *error << "\n";
    return 1;
  }
  const orv::SaveData& d = std::get<orv::SaveData>(decoded);
  if (*dump) {
    std::cout << ToJson(d).dump(2) << "\n";
    return 0;
  }
  auto data = orv::LoadDesignData();
  if (!data.data) {
    std::cerr << "orvanta-save: " << data.error << "\n";
    return 2;
  }
  const std::string problem = orv::CheckSaveAgainstCatalogue(d, data.data->catalogue);
  if (!problem.empty()) {
    std::cerr << file << ": " << problem << "\n";
    return 1;
  }
  std::cout << file << ": a valid save\n";
  return 0;
}
