#pragma once

#include <string>
#include <vector>

namespace orv {

class Registry;

enum class RelationType {
  Friend = 1,
  InRelationShip = 2,
  InOpenRelationShip = 3,
  Ex = 4,
  LifePartner = 5,
  ExLifePartner = 6,
  Chiild = 7,
};
enum class PartnerPrefrence { Heterosexual = 1, Homosexual = 2, Bisexual = 3 };
enum class CharacterNature { Happy = 1, Sad = 2, Angry = 3 };

// Everyone the player knows, in parallel arrays indexed by slot. The roster's rules join
// with the relationships; for now it is the record the save carries.
class CharacterHolder {
 public:
  void Register(Registry& r);

  int MainCharcter = 0;  // the player's avatar, a CharacterID
  int MainSxPrefer = 1;
  int ChildCount = 0;
  std::vector<int> ContactID;
  std::vector<int> AvatarList;  // CharacterIDs
  std::vector<std::string> CharacterNames;
  std::vector<PartnerPrefrence> partnerPrefrence;
  std::vector<int> BirthMonths;
  std::vector<int> BirthDates;
  std::vector<int> PregnentCountDown;
  std::vector<int> Age;
  std::vector<int> Strength;
  std::vector<int> CharacterHour;
  int totalCharacterHour = 0;
  float TotalCharacterExpenses = 0.0f;
  std::vector<int> Occupation;  // JobIDs
  int partnerID = -1;
  bool PartnerFoundedCheatedOnYou = false;
  bool PlayerIsMarried = false;
  int PlayerIsPregnent = 0;
  bool TryingForChild = false;
  std::vector<float> MonthlyExpCost;
  std::vector<RelationType> relationType;
  std::vector<int> MonthInRelation;
  std::vector<CharacterNature> NatureDescription;
  std::vector<bool> OutOfContacts;
  int MaxAdoptBabyCountPerMonth = 5;
  std::vector<int> MakeLovePerMonth;
  int MaxFriendSearchPerMonth = 10;
  std::vector<bool> PurposedForRelationship;
  std::vector<bool> PurposedForMarriage;
  std::vector<bool> CheapGifted;
  std::vector<bool> ExpensiveGifted;
  std::vector<int> BirthCharThisMonth;
};

}  // namespace orv
