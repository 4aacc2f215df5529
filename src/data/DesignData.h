#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/Property.h"
#include "business/BusinessData.h"
#include "assets/Vehicles.h"
#include "career/Catalogue.h"
#include "crime/heist/HeistData.h"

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

// The casino table's data.
struct CasinoSettings {
  // The stakes offered, in order; empty: the table's own list.
  std::vector<float> eligableBetAmounts;
  // The rank each card index shows, the same in every suit.
  std::array<std::string, 13> CardFaces = {"K", "A", "2", "3",  "4", "5", "6",
                                           "7", "8", "9", "10", "J", "Q"};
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
  // properties.json: the homes, in shop order; entry 0 is the rental every life starts in
  std::vector<Property> properties;
  // businesses.json
  BusinessSettings business;
  // vehicles.json
  VehicleData vehicles;
  // heists.json: the stealth maps, one drawn for each heist
  HeistData heists;
  // casino.json
  CasinoSettings casino;
};

// What a data file may hold, so that no file, however made, can stall the game, exhaust its
// memory or give it a save its own reader refuses.
struct DataLimits {
  // Every file, checked before it is read: the largest shipped file is a few kilobytes.
  static constexpr std::size_t kFileBytes = 1u << 20;
  // Lists and objects inside one another, the file's own object counting as the first.
  static constexpr int kDepth = 64;
  // The guide is paged through one page at a time.
  static constexpr std::size_t kGuidePages = 100;
  // Each course and job has a slot in the save; the job list counts its empty slots too.
  static constexpr std::size_t kCatalogueRecords = 4096;
  // One pad each on the new-life screen.
  static constexpr std::size_t kAvatars = 256;
  // Written into the save for every type of the game.
  static constexpr std::size_t kLibraryNameBytes = 256;
  // A drawn name goes into the name field and the save: as many characters as the field takes.
  static constexpr std::size_t kNameCharacters = 20;
  // A business's figures: its capacity with the staff upgrade and five branches stays inside
  // the counts a save keeps, and the money made from them stays a plain float.
  static constexpr int kBusinessCustomers = 100000;
  static constexpr float kBusinessPrice = 1e9f;
  static constexpr float kProfitPerCustomer = 100000.0f;
  // Percent off a price; more than all of it would pay the customers.
  static constexpr float kDiscountPercent = 100.0f;
  static constexpr float kAdvertiseLevel = 1000.0f;
  // Each vehicle has an age slot in the save; a garage holds fewer.
  static constexpr std::size_t kVehicles = 1024;
  // A boost longer than a day of play is no boost.
  static constexpr int kBoostSeconds = 86400;
  // The stake list is stepped through one amount at a time; a stake is a bank amount.
  static constexpr std::size_t kStakes = 100;
  static constexpr float kStake = 1e12f;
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
