#include "family/CharacterHolder.h"

#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"

namespace orv {

void CharacterHolder::Register(Registry& r) {
  const std::string p = "CharacterHolder.";
  r.Bind(p + "MainCharcter", MainCharcter);
  r.Bind(p + "MainSxPrefer", MainSxPrefer);
  r.Bind(p + "ChildCount", ChildCount);
  r.Bind(p + "ContactID", ContactID);
  r.Bind(p + "AvatarList", AvatarList);
  r.Bind(p + "CharacterNames", CharacterNames);
  r.Bind(p + "partnerPrefrence", partnerPrefrence);
  r.Bind(p + "BirthMonths", BirthMonths);
  r.Bind(p + "BirthDates", BirthDates);
  r.Bind(p + "PregnentCountDown", PregnentCountDown);
  r.Bind(p + "Age", Age);
  r.Bind(p + "Strength", Strength);
  r.Bind(p + "CharacterHour", CharacterHour);
  r.Bind(p + "totalCharacterHour", totalCharacterHour);
  r.Bind(p + "TotalCharacterExpenses", TotalCharacterExpenses);
  r.Bind(p + "Occupation", Occupation);
  r.Bind(p + "partnerID", partnerID);
  r.Bind(p + "PartnerFoundedCheatedOnYou", PartnerFoundedCheatedOnYou);
  r.Bind(p + "PlayerIsMarried", PlayerIsMarried);
  r.Bind(p + "PlayerIsPregnent", PlayerIsPregnent);
  r.Bind(p + "TryingForChild", TryingForChild);
  r.Bind(p + "MonthlyExpCost", MonthlyExpCost);
  r.Bind(p + "relationType", relationType);
  r.Bind(p + "MonthInRelation", MonthInRelation);
  r.Bind(p + "NatureDescription", NatureDescription);
  r.Bind(p + "OutOfContacts", OutOfContacts);
  r.Bind(p + "MaxAdoptBabyCountPerMonth", MaxAdoptBabyCountPerMonth);
  r.Bind(p + "MakeLovePerMonth", MakeLovePerMonth);
  r.Bind(p + "MaxFriendSearchPerMonth", MaxFriendSearchPerMonth);
  r.Bind(p + "PurposedForRelationship", PurposedForRelationship);
  r.Bind(p + "PurposedForMarriage", PurposedForMarriage);
  r.Bind(p + "CheapGifted", CheapGifted);
  r.Bind(p + "ExpensiveGifted", ExpensiveGifted);
  r.Bind(p + "BirthCharThisMonth", BirthCharThisMonth);
  r.Range(p + "Age", limits::kMinAge, limits::kMaxAge);
}

}  // namespace orv
