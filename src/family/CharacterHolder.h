#pragma once

#include <string>
#include <vector>

#include "core/FieldList.h"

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
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("CharacterHolder.MainCharcter", MainCharcter, Saved("CharacterAvatarID"));
    v("CharacterHolder.MainSxPrefer", MainSxPrefer, Saved("MainSxPrefer"));
    v("CharacterHolder.ChildCount", ChildCount, Saved("ChildCount"));
    v("CharacterHolder.ContactID", ContactID, Reset(Empty), Saved("ContactID"));
    v("CharacterHolder.AvatarList", AvatarList, Reset(Empty), Saved("AvtarIDOfCharacters"));
    v("CharacterHolder.CharacterNames", CharacterNames, Reset(Empty), Saved("CharacterNames"));
    v("CharacterHolder.partnerPrefrence", partnerPrefrence, Reset(Empty),
      Saved("partnerPrefrence"));
    v("CharacterHolder.BirthMonths", BirthMonths, Reset(Empty), Saved("BirthMonths"));
    v("CharacterHolder.BirthDates", BirthDates, Reset(Empty), Saved("BirthDates"));
    v("CharacterHolder.PregnentCountDown", PregnentCountDown, Reset(Empty),
      Saved("PregnentCountDown"));
    v("CharacterHolder.Age", Age, Reset(Empty), Saved("Age"));
    v("CharacterHolder.Strength", Strength, Reset(Empty), Saved("Strength"));
    v("CharacterHolder.CharacterHour", CharacterHour, Reset(Empty), Saved("CharacterHour"));
    v("CharacterHolder.totalCharacterHour", totalCharacterHour, Reset(0),
      Saved("totalCharacterHour"));
    v("CharacterHolder.TotalCharacterExpenses", TotalCharacterExpenses, Reset(0.0f),
      Saved("TotalCharacterExpenses"));
    v("CharacterHolder.Occupation", Occupation, Reset(Empty), Saved("OccupationID"));
    v("CharacterHolder.partnerID", partnerID, Reset(-1), Saved("partnerID"));
    v("CharacterHolder.PartnerFoundedCheatedOnYou", PartnerFoundedCheatedOnYou, Reset(false),
      Saved("PartnerFoundedCheatedOnYou"));
    v("CharacterHolder.PlayerIsMarried", PlayerIsMarried, Reset(false), Saved("PlayerIsMarried"));
    v("CharacterHolder.PlayerIsPregnent", PlayerIsPregnent, Reset(0), Saved("PlayerIsPregnent"));
    v("CharacterHolder.TryingForChild", TryingForChild, Reset(false), Saved("TryingForChild"));
    v("CharacterHolder.MonthlyExpCost", MonthlyExpCost, Reset(Empty), Saved("MonthlyExpCost"));
    v("CharacterHolder.relationType", relationType, Reset(Empty), Saved("relationType"));
    v("CharacterHolder.MonthInRelation", MonthInRelation, Reset(Empty), Saved("MonthInRelation"));
    v("CharacterHolder.NatureDescription", NatureDescription, Reset(Empty),
      Saved("NatureDescription"));
    v("CharacterHolder.OutOfContacts", OutOfContacts, Reset(Empty), Saved("OutOfContacts"));
    v("CharacterHolder.MaxAdoptBabyCountPerMonth", MaxAdoptBabyCountPerMonth, Reset(5),
      Saved("MaxAdoptChildPerMonth"));
    v("CharacterHolder.MakeLovePerMonth", MakeLovePerMonth, Reset(Empty),
      Saved("MakeLovePerMonth"));
    v("CharacterHolder.MaxFriendSearchPerMonth", MaxFriendSearchPerMonth,
      Saved("MaxFriendSearchPerMonth"));
    v("CharacterHolder.PurposedForRelationship", PurposedForRelationship, Reset(Empty),
      Saved("PurposedForRelationship"));
    v("CharacterHolder.PurposedForMarriage", PurposedForMarriage, Reset(Empty),
      Saved("PurposedForMarriage"));
    v("CharacterHolder.CheapGifted", CheapGifted, Reset(Empty), Saved("CheapGifted"));
    v("CharacterHolder.ExpensiveGifted", ExpensiveGifted, Reset(Empty), Saved("ExpensiveGifted"));
    v("CharacterHolder.BirthCharThisMonth", BirthCharThisMonth, Saved("BirthCharThisMonth"));
  }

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
