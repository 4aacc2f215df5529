#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "career/Catalogue.h"

namespace orv {

struct GuidePage {
  std::string title;
  std::string text;
};

struct PlayerSettings {
  int HealthThrushhold = 100;
  int MinimumFitnesByAge = 30;  // until the first target recomputation
};

// One face of an avatar at one life stage, as the client draws it.
struct AvatarFace {
  std::string hair;   // colour "#RRGGBB"
  int wrinkles = 0;   // 0..3
  float grey = 0.0f;  // 0..1
};

// An avatar of the catalogue: its id is its index.
struct Character {
  int CharacterID = 0;
  bool IsFemale = false;
  std::string skin;
  std::string hairStyle;
  std::vector<AvatarFace> FaceStageSprites;  // 0..2 for everyone, 3 for men too
};

// Where the game's outside pages live.
struct LinkSettings {
  std::string PrivacyPolicyHost;
  std::string StoreHost;
  std::string AppPackage;
  std::string PromotedPackage;
};

// Everything a designer tunes, loaded and checked once at start-up.
struct DesignData {
  // player.json
  PlayerSettings player;
  // calendar.json
  int StartingYear = 2030;
  float StartSpeed = 1.0f;
  // guide.json
  std::vector<GuidePage> guidePages;
  GuidePage stateExplain;
  // courses.json and jobs.json
  Catalogue catalogue;
  // save.json: the library name the save file records for the game's types
  std::string saveLibrary;
  // avatars.json and names.json
  std::vector<Character> AllCharacterAvatars;
  std::vector<std::string> femaleNames;
  std::vector<std::string> maleNames;
  // links.json
  LinkSettings links;
};

struct DesignDataResult {
  std::optional<DesignData> data;
  std::string error;  // set when data is empty: one message naming file, record and field
};

// Loads the data compiled into the game, or, when dir is given, the JSON files in dir.
DesignDataResult LoadDesignData(const std::optional<std::filesystem::path>& dir = std::nullopt);

// Loads from named texts (file name -> JSON text); used by the two entry points and tests.
DesignDataResult ParseDesignData(
    const std::function<std::optional<std::string>(const std::string&)>& fileText);

}  // namespace orv
