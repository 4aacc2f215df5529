#include "data/DesignData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/DataReader.h"
#include "data/EmbeddedData.h"

namespace orv {

namespace {

using nlohmann::json;

// Parses one file; on failure fills error and returns a discarded value.
json ParseFile(const std::string& name, const std::optional<std::string>& text,
               std::string& error) {
  if (!text) {
    error = "data/" + name + ": file is missing";
    return json::value_t::discarded;
  }
  json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    // Parse again to learn where it broke.
    try {
      json again = json::parse(*text);
      (void)again;
    } catch (const json::parse_error& e) {
      error = "data/" + name + ": not valid JSON: " + e.what();
    }
    if (error.empty()) error = "data/" + name + ": not valid JSON";
  } else if (!j.is_object()) {
    error = "data/" + name + ": must hold one JSON object";
    j = json::value_t::discarded;
  }
  return j;
}

void ReadCalendar(const json& j, DesignData& d, DataReader& r) {
  d.StartingYear = r.Int(j, "StartingYear", 1000, 9999);
  d.StartSpeed = r.Float(j, "StartSpeed", 0.0f, 1000.0f);
}

void ReadPlayer(const json& j, DesignData& d, DataReader& r) {
  d.player.HealthThrushhold = r.Int(j, "HealthThrushhold", 1, 100);
  d.player.MinimumFitnesByAge = r.Int(j, "MinimumFitnesByAge", 0, 100);
}

GuidePage ReadPage(const json& j, DataReader& r) {
  return {r.String(j, "title"), r.String(j, "text")};
}

void ReadGuide(const json& j, DesignData& d, DataReader& r) {
  if (const json* pages = r.Array(j, "pages", 1)) {
    for (std::size_t i = 0; i < pages->size() && r.Ok(); ++i) {
      DataReader pr = r.For("pages[" + std::to_string(i) + "]");
      d.guidePages.push_back(ReadPage((*pages)[i], pr));
      r.Absorb(pr);
    }
  }
  if (const json* e = r.Object(j, "stateExplain")) {
    DataReader er = r.For("stateExplain");
    d.stateExplain = ReadPage(*e, er);
    r.Absorb(er);
  }
}

}  // namespace

DesignDataResult ParseDesignData(
    const std::function<std::optional<std::string>(const std::string&)>& fileText) {
  struct Loader {
    const char* file;
    void (*read)(const json&, DesignData&, DataReader&);
  };
  static const Loader kLoaders[] = {
      {"calendar.json", ReadCalendar},
      {"guide.json", ReadGuide},
      {"player.json", ReadPlayer},
  };
  DesignData d;
  for (const auto& l : kLoaders) {
    std::string error;
    json j = ParseFile(l.file, fileText(l.file), error);
    if (!error.empty()) return {std::nullopt, error};
    DataReader r(std::string("data/") + l.file, "");
    l.read(j, d, r);
    if (!r.Ok()) return {std::nullopt, r.Error()};
  }
  return {std::move(d), {}};
}

DesignDataResult LoadDesignData(const std::optional<std::filesystem::path>& dir) {
  if (!dir) {
    return ParseDesignData([](const std::string& name) -> std::optional<std::string> {
      for (const auto& f : EmbeddedDataFiles()) {
        if (name == f.name) return std::string(f.bytes);
      }
      return std::nullopt;
    });
  }
  return ParseDesignData([&](const std::string& name) -> std::optional<std::string> {
    std::ifstream in(*dir / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
  });
}

}  // namespace orv
