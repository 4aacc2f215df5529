#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "career/Catalogue.h"

namespace orv {

struct Managers;

// Everything that survives closing the game or dying, as one record of 133 members in this
// order. Catalogue records are held as their ids.
struct SaveData {
  int NumberofLifes = 0;
  bool AskedForReview = false;
  bool AgeVerified = false;
  bool PrivacyPolicyAccepted = false;
  std::string playerName;
  int age = 0;
  float StartCash = 0.0f;
  int lastCoinedYear = 0;
  int LifeCoins = 0;
  bool RoomLess = false;
  int Birthdate = 0;
  int BirthMonth = 0;
  int BirthYear = 0;
  int Health = 0;
  int Fitness = 0;
  int Happy = 0;
  int Smart = 0;
  int Looks = 0;
  float StartTimeSpeed = 0.0f;
  bool drivingLicense = false;
  bool IsFoodless = false;
  bool IsHomeLess = false;
  bool depression = false;
  bool Obesity = false;
  bool Fever = false;
  bool Viral = false;
  bool Bacterial = false;
  int CharacterAvatarID = 0;
  int MainSxPrefer = 0;
  int ChildCount = 0;
  std::vector<int> ContactID;
  std::vector<int> AvtarIDOfCharacters;
  std::vector<std::optional<std::string>> CharacterNames;
  std::vector<int> partnerPrefrence;
  std::vector<int> BirthMonths;
  std::vector<int> BirthDates;
  std::vector<int> PregnentCountDown;
  std::vector<int> Age;
  std::vector<int> Strength;
  std::vector<int> CharacterHour;
  int totalCharacterHour = 0;
  float TotalCharacterExpenses = 0.0f;
  std::vector<int> OccupationID;
  int partnerID = -1;
  bool PartnerFoundedCheatedOnYou = false;
  bool PlayerIsMarried = false;
  int PlayerIsPregnent = 0;
  bool TryingForChild = false;
  std::vector<float> MonthlyExpCost;
  std::vector<int> relationType;
  std::vector<int> MonthInRelation;
  std::vector<int> NatureDescription;
  std::vector<bool> OutOfContacts;
  int MaxAdoptChildPerMonth = 0;
  std::vector<int> MakeLovePerMonth;
  int MaxFriendSearchPerMonth = 0;
  std::vector<bool> PurposedForRelationship;
  std::vector<bool> PurposedForMarriage;
  std::vector<bool> CheapGifted;
  std::vector<bool> ExpensiveGifted;
  std::vector<int> BirthCharThisMonth;
  float gymCost = 0.0f;
  int gymHour = 0;
  int gymFit = 0;
  float FoodCost = 0.0f;
  int FoodFit = 0;
  int FoodHappy = 0;
  float LibraryCost = 0.0f;
  int LibraryHour = 0;
  int LibraryIntelligence = 0;
  float SalonCost = 0.0f;
  int SalonHour = 0;
  int SalonLooks = 0;
  int date = 0;
  int month = 0;
  int year = 0;
  bool itsFriendsBirthdate = false;
  int myPropertyID = -100;
  int Level = 0;
  bool itsRented = false;
  int propertyAge = 0;
  int TotalGarageSpace = 0;
  std::vector<float> UpgradeCosts;
  std::vector<int> MyVehicleListIDs;
  std::vector<bool> ActiveAndRunning;
  std::vector<int> vehicleAge;
  int totalTimeBoost = 0;
  float BankBalance = 0.0f;
  float elegibaleLoanAmount = 0.0f;
  float LeftOverDebt = 0.0f;
  float MonthyPaymentAmount = 0.0f;
  int InterestRate = 0;
  int MonthLeft = 0;
  float IncremenatLoanAmount = 0.0f;
  std::vector<int> ActiveCourseIds;
  std::vector<int> TimeLeft;
  std::vector<bool> itsGraduated;
  std::vector<int> ActiveJobIds;
  std::vector<int> Experiance;
  float CurrentEarningPerMonth = 0.0f;
  int TotalBusinessWeekTime = 0;
  std::vector<bool> BusinessIsActive;
  std::vector<bool> BusinessPassiveMode;
  std::vector<int> BranchesCount;
  std::vector<bool> StaffUpgraded;
  std::vector<int> MonthlyCustomersAllowed;
  std::vector<int> MonthlyCustomersCurrent;
  std::vector<int> CustomerGrwothRate;
  std::vector<int> NegativeGrowthRate;
  std::vector<float> TotalProfit;
  std::vector<int> BusinessPopularity;
  std::vector<int> BusinessPopularityBooster;
  std::vector<int> BusinessDiscounts;
  std::vector<float> AdvertisementBudget;
  std::vector<bool> BusinessIsShutdown;
  int MaxRealMinutes = 0;
  int NumberOfDaysBonused = 0;
  int LastYear = 0;
  int LastMonth = 0;
  int LastDate = 0;
  int LastHour = 0;
  int LastMin = 0;
  int LastSec = 0;
  int LastClaimYear = 0;
  int LastClaimMonth = 0;
  int LastClaimDate = 0;
  int LastClaimHour = 0;
  int LastClaimMin = 0;
  int LastClaimSec = 0;
  int LockPicks = 0;
  int LastJailedYear = 0;
  int JailedTime = 0;

  // Copies the managers' state, group by group in the save order.
  static SaveData FromGame(const Managers& m);
  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// The kind of one member as the file describes it.
struct SaveMember {
  enum class Kind {
    Int,
    Float,
    Bool,
    String,
    IntArray,
    FloatArray,
    BoolArray,
    StringArray,
    IntList,
    Enum,
    EnumArray,
    AlwaysNull
  };
  using Field = std::variant<std::monostate, int SaveData::*, float SaveData::*, bool SaveData::*,
                             std::string SaveData::*, std::vector<int> SaveData::*,
                             std::vector<float> SaveData::*, std::vector<bool> SaveData::*,
                             std::vector<std::optional<std::string>> SaveData::*>;
  const char* name;
  Kind kind;
  const char* enumClass;  // Enum and EnumArray
  Field field;
};
// The 133 members in declared order.
std::span<const SaveMember> SaveMembers();

// The record as MS-NRBF bytes; `library` is the name recorded for the game's types.
std::vector<std::uint8_t> EncodeSaveData(const SaveData& d, const std::string& library);
// Reads a record; an error names the first problem.
std::variant<SaveData, std::string> DecodeSaveData(std::span<const std::uint8_t> bytes);
// The first reason the record cannot be restored with these catalogues, or empty (see
// FitSaveToCatalogue in SaveChecks.h, which also pads the arrays).
std::string CheckSaveAgainstCatalogue(const SaveData& d, const Catalogue& c);
// Copies the record back into the managers, in the load order.
void RestoreSaveData(const SaveData& d, Managers& m);

}  // namespace orv
