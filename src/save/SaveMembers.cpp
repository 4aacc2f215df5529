/*
 * Describes the saved record as a constant table: each row gives a member's name, its kind and,
 * where needed, an enumeration class or a default. Callers either walk the whole table in wire
 * order or turn a name into a position and use that position to index the same table. The name
 * lookup goes through a hash map derived from the table on first use, so the rows are the single
 * source for both routes. A second small table puts into words how a member that no manager field
 * holds is written. Nothing here changes after it is built.
 */
#include "save/SaveMembers.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace orv {

namespace {

using Kind = SaveMember::Kind;

// A row's position is the member's place in the file, and its name is the lookup key, compared
// exactly. Odd spellings and letter case therefore have to stay: "age" is position 5 and "Age" is
// position 37, two different members. The values fill SaveMember in the order name, kind,
// enumClass, intDefault, so a row that needs only a default puts nullptr in the third place, as
// partnerID (-1) and myPropertyID (-100) do. Int rows without a fourth value default to 0.
const SaveMember kMembers[] = {
    {"NumberofLifes", Kind::Int},
    {"AskedForReview", Kind::Bool},
    {"AgeVerified", Kind::Bool},
    {"PrivacyPolicyAccepted", Kind::Bool},
    {"playerName", Kind::String},
    {"age", Kind::Int},
    {"StartCash", Kind::Float},
    {"lastCoinedYear", Kind::Int},
    {"LifeCoins", Kind::Int},
    {"RoomLess", Kind::Bool},
    {"Birthdate", Kind::Int},
    {"BirthMonth", Kind::Int},
    {"BirthYear", Kind::Int},
    {"Health", Kind::Int},
    {"Fitness", Kind::Int},
    {"Happy", Kind::Int},
    {"Smart", Kind::Int},
    {"Looks", Kind::Int},
    {"StartTimeSpeed", Kind::Float},
    {"drivingLicense", Kind::Bool},
    {"IsFoodless", Kind::Bool},
    {"IsHomeLess", Kind::Bool},
    {"depression", Kind::Bool},
    {"Obesity", Kind::Bool},
    {"Fever", Kind::Bool},
    {"Viral", Kind::Bool},
    {"Bacterial", Kind::Bool},
    {"CharacterAvatarID", Kind::Int},
    {"MainSxPrefer", Kind::Enum, "PartnerPrefrence"},
    {"ChildCount", Kind::Int},
    {"ContactID", Kind::IntArray},
    {"AvtarIDOfCharacters", Kind::IntArray},
    {"CharacterNames", Kind::StringArray},
    {"partnerPrefrence", Kind::EnumArray, "PartnerPrefrence"},
    {"BirthMonths", Kind::IntArray},
    {"BirthDates", Kind::IntArray},
    {"PregnentCountDown", Kind::IntArray},
    {"Age", Kind::IntArray},
    {"Strength", Kind::IntArray},
    {"CharacterHour", Kind::IntArray},
    {"totalCharacterHour", Kind::Int},
    {"TotalCharacterExpenses", Kind::Float},
    {"OccupationID", Kind::IntArray},
    {"partnerID", Kind::Int, nullptr, -1},
    {"PartnerFoundedCheatedOnYou", Kind::Bool},
    {"PlayerIsMarried", Kind::Bool},
    {"PlayerIsPregnent", Kind::Int},
    {"TryingForChild", Kind::Bool},
    {"MonthlyExpCost", Kind::FloatArray},
    {"relationType", Kind::EnumArray, "RelationType"},
    {"MonthInRelation", Kind::IntArray},
    {"NatureDescription", Kind::EnumArray, "CharacterNature"},
    {"OutOfContacts", Kind::BoolArray},
    {"MaxAdoptChildPerMonth", Kind::Int},
    {"MakeLovePerMonth", Kind::IntArray},
    {"MaxFriendSearchPerMonth", Kind::Int},
    {"PurposedForRelationship", Kind::BoolArray},
    {"PurposedForMarriage", Kind::BoolArray},
    {"CheapGifted", Kind::BoolArray},
    {"ExpensiveGifted", Kind::BoolArray},
    {"BirthCharThisMonth", Kind::IntList},
    {"gymCost", Kind::Float},
    {"gymHour", Kind::Int},
    {"gymFit", Kind::Int},
    {"FoodCost", Kind::Float},
    {"FoodFit", Kind::Int},
    {"FoodHappy", Kind::Int},
    {"LibraryCost", Kind::Float},
    {"LibraryHour", Kind::Int},
    {"LibraryIntelligence", Kind::Int},
    {"SalonCost", Kind::Float},
    {"SalonHour", Kind::Int},
    {"SalonLooks", Kind::Int},
    {"date", Kind::Int},
    {"month", Kind::Int},
    {"year", Kind::Int},
    {"itsFriendsBirthdate", Kind::Bool},
    {"myPropertyID", Kind::Int, nullptr, -100},
    {"Level", Kind::Int},
    {"itsRented", Kind::Bool},
    {"propertyAge", Kind::Int},
    {"TotalGarageSpace", Kind::Int},
    {"UpgradeCosts", Kind::FloatArray},
    {"MyVehicleListIDs", Kind::IntArray},
    {"ActiveAndRunning", Kind::BoolArray},
    {"vehicleAge", Kind::IntArray},
    {"totalTimeBoost", Kind::Int},
    {"BankBalance", Kind::Float},
    {"elegibaleLoanAmount", Kind::Float},
    {"LeftOverDebt", Kind::Float},
    {"MonthyPaymentAmount", Kind::Float},
    {"InterestRate", Kind::Int},
    {"MonthLeft", Kind::Int},
    {"IncremenatLoanAmount", Kind::Float},
    {"ActiveCourseIds", Kind::IntArray},
    {"TimeLeft", Kind::IntArray},
    {"itsGraduated", Kind::BoolArray},
    {"ActiveJobIds", Kind::IntArray},
    {"Experiance", Kind::IntArray},
    {"CurrentEarningPerMonth", Kind::Float},
    {"TotalBusinessWeekTime", Kind::Int},
    {"BusinessIsActive", Kind::BoolArray},
    {"BusinessPassiveMode", Kind::BoolArray},
    {"BranchesCount", Kind::IntArray},
    {"StaffUpgraded", Kind::BoolArray},
    {"MonthlyCustomersAllowed", Kind::IntArray},
    {"MonthlyCustomersCurrent", Kind::IntArray},
    {"CustomerGrwothRate", Kind::IntArray},
    {"NegativeGrowthRate", Kind::IntArray},
    {"ProfitPerCustomer", Kind::AlwaysNull},
    {"TotalProfit", Kind::FloatArray},
    {"BusinessPopularity", Kind::IntArray},
    {"BusinessPopularityBooster", Kind::IntArray},
    {"BusinessDiscounts", Kind::IntArray},
    {"AdvertisementBudget", Kind::FloatArray},
    {"BusinessIsShutdown", Kind::BoolArray},
    {"MaxRealMinutes", Kind::Int},
    {"NumberOfDaysBonused", Kind::Int},
    {"LastYear", Kind::Int},
    {"LastMonth", Kind::Int},
    {"LastDate", Kind::Int},
    {"LastHour", Kind::Int},
    {"LastMin", Kind::Int},
    {"LastSec", Kind::Int},
    {"LastClaimYear", Kind::Int},
    {"LastClaimMonth", Kind::Int},
    {"LastClaimDate", Kind::Int},
    {"LastClaimHour", Kind::Int},
    {"LastClaimMin", Kind::Int},
    {"LastClaimSec", Kind::Int},
    {"LockPicks", Kind::Int},
    {"LastJailedYear", Kind::Int},
    {"JailedTime", Kind::Int},
};
// Stops the build when a row is added or dropped without changing kSaveMemberCount, which the
// index loop below uses as its bound. It compares the count only; swapped rows or a repeated name
// pass it.
static_assert(std::size(kMembers) == kSaveMemberCount);

// These rows are descriptions for callers, not behaviour. The member keeps its own row in
// kMembers, where Kind::AlwaysNull marks it and holds its place in the wire order.
const SaveMemberRule kRules[] = {
    // The profit per customer is a figure of the business data, never of the save.
    {"ProfitPerCustomer", "always written as null and never read"},
};

}  // namespace

// The span views the static table without copying, so it stays valid for the whole run, and a
// result of SaveMemberIndex can be used directly as its subscript.
std::span<const SaveMember> SaveMembers() { return kMembers; }

// An unknown name gives nullopt, so a caller has to test the result before using it as a
// subscript. Position 0 is a real answer, that of "NumberofLifes".
std::optional<std::size_t> SaveMemberIndex(std::string_view name) {
  // Built once: every save looks up every member by name.
  static const auto byName = [] {
    // The keys are views of the string literals in kMembers, which outlive the map, so no name is
    // copied.
    std::unordered_map<std::string_view, std::size_t> index;
    // Room for twice the members, 266, means the inserts below never rehash.
    index.reserve(kSaveMemberCount * 2);
    // emplace keeps the first entry for a key, so with a repeated name the later row could not be
    // found by name.
    for (std::size_t i = 0; i < kSaveMemberCount; ++i) index.emplace(kMembers[i].name, i);
    return index;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

std::span<const SaveMemberRule> SaveMemberRules() { return kRules; }

}  // namespace orv
