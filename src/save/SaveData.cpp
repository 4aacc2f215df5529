#include "save/SaveData.h"

#include <algorithm>

#include "game/Managers.h"
#include "save/nrbf/Nrbf.h"

namespace orv {

namespace {

using Kind = SaveMember::Kind;

const SaveMember kMembers[] = {
    {"NumberofLifes", Kind::Int, nullptr, &SaveData::NumberofLifes},
    {"AskedForReview", Kind::Bool, nullptr, &SaveData::AskedForReview},
    {"AgeVerified", Kind::Bool, nullptr, &SaveData::AgeVerified},
    {"PrivacyPolicyAccepted", Kind::Bool, nullptr, &SaveData::PrivacyPolicyAccepted},
    {"playerName", Kind::String, nullptr, &SaveData::playerName},
    {"age", Kind::Int, nullptr, &SaveData::age},
    {"StartCash", Kind::Float, nullptr, &SaveData::StartCash},
    {"lastCoinedYear", Kind::Int, nullptr, &SaveData::lastCoinedYear},
    {"LifeCoins", Kind::Int, nullptr, &SaveData::LifeCoins},
    {"RoomLess", Kind::Bool, nullptr, &SaveData::RoomLess},
    {"Birthdate", Kind::Int, nullptr, &SaveData::Birthdate},
    {"BirthMonth", Kind::Int, nullptr, &SaveData::BirthMonth},
    {"BirthYear", Kind::Int, nullptr, &SaveData::BirthYear},
    {"Health", Kind::Int, nullptr, &SaveData::Health},
    {"Fitness", Kind::Int, nullptr, &SaveData::Fitness},
    {"Happy", Kind::Int, nullptr, &SaveData::Happy},
    {"Smart", Kind::Int, nullptr, &SaveData::Smart},
    {"Looks", Kind::Int, nullptr, &SaveData::Looks},
    {"StartTimeSpeed", Kind::Float, nullptr, &SaveData::StartTimeSpeed},
    {"drivingLicense", Kind::Bool, nullptr, &SaveData::drivingLicense},
    {"IsFoodless", Kind::Bool, nullptr, &SaveData::IsFoodless},
    {"IsHomeLess", Kind::Bool, nullptr, &SaveData::IsHomeLess},
    {"depression", Kind::Bool, nullptr, &SaveData::depression},
    {"Obesity", Kind::Bool, nullptr, &SaveData::Obesity},
    {"Fever", Kind::Bool, nullptr, &SaveData::Fever},
    {"Viral", Kind::Bool, nullptr, &SaveData::Viral},
    {"Bacterial", Kind::Bool, nullptr, &SaveData::Bacterial},
    {"CharacterAvatarID", Kind::Int, nullptr, &SaveData::CharacterAvatarID},
    {"MainSxPrefer", Kind::Enum, "PartnerPrefrence", &SaveData::MainSxPrefer},
    {"ChildCount", Kind::Int, nullptr, &SaveData::ChildCount},
    {"ContactID", Kind::IntArray, nullptr, &SaveData::ContactID},
    {"AvtarIDOfCharacters", Kind::IntArray, nullptr, &SaveData::AvtarIDOfCharacters},
    {"CharacterNames", Kind::StringArray, nullptr, &SaveData::CharacterNames},
    {"partnerPrefrence", Kind::EnumArray, "PartnerPrefrence", &SaveData::partnerPrefrence},
    {"BirthMonths", Kind::IntArray, nullptr, &SaveData::BirthMonths},
    {"BirthDates", Kind::IntArray, nullptr, &SaveData::BirthDates},
    {"PregnentCountDown", Kind::IntArray, nullptr, &SaveData::PregnentCountDown},
    {"Age", Kind::IntArray, nullptr, &SaveData::Age},
    {"Strength", Kind::IntArray, nullptr, &SaveData::Strength},
    {"CharacterHour", Kind::IntArray, nullptr, &SaveData::CharacterHour},
    {"totalCharacterHour", Kind::Int, nullptr, &SaveData::totalCharacterHour},
    {"TotalCharacterExpenses", Kind::Float, nullptr, &SaveData::TotalCharacterExpenses},
    {"OccupationID", Kind::IntArray, nullptr, &SaveData::OccupationID},
    {"partnerID", Kind::Int, nullptr, &SaveData::partnerID},
    {"PartnerFoundedCheatedOnYou", Kind::Bool, nullptr, &SaveData::PartnerFoundedCheatedOnYou},
    {"PlayerIsMarried", Kind::Bool, nullptr, &SaveData::PlayerIsMarried},
    {"PlayerIsPregnent", Kind::Int, nullptr, &SaveData::PlayerIsPregnent},
    {"TryingForChild", Kind::Bool, nullptr, &SaveData::TryingForChild},
    {"MonthlyExpCost", Kind::FloatArray, nullptr, &SaveData::MonthlyExpCost},
    {"relationType", Kind::EnumArray, "RelationType", &SaveData::relationType},
    {"MonthInRelation", Kind::IntArray, nullptr, &SaveData::MonthInRelation},
    {"NatureDescription", Kind::EnumArray, "CharacterNature", &SaveData::NatureDescription},
    {"OutOfContacts", Kind::BoolArray, nullptr, &SaveData::OutOfContacts},
    {"MaxAdoptChildPerMonth", Kind::Int, nullptr, &SaveData::MaxAdoptChildPerMonth},
    {"MakeLovePerMonth", Kind::IntArray, nullptr, &SaveData::MakeLovePerMonth},
    {"MaxFriendSearchPerMonth", Kind::Int, nullptr, &SaveData::MaxFriendSearchPerMonth},
    {"PurposedForRelationship", Kind::BoolArray, nullptr, &SaveData::PurposedForRelationship},
    {"PurposedForMarriage", Kind::BoolArray, nullptr, &SaveData::PurposedForMarriage},
    {"CheapGifted", Kind::BoolArray, nullptr, &SaveData::CheapGifted},
    {"ExpensiveGifted", Kind::BoolArray, nullptr, &SaveData::ExpensiveGifted},
    {"BirthCharThisMonth", Kind::IntList, nullptr, &SaveData::BirthCharThisMonth},
    {"gymCost", Kind::Float, nullptr, &SaveData::gymCost},
    {"gymHour", Kind::Int, nullptr, &SaveData::gymHour},
    {"gymFit", Kind::Int, nullptr, &SaveData::gymFit},
    {"FoodCost", Kind::Float, nullptr, &SaveData::FoodCost},
    {"FoodFit", Kind::Int, nullptr, &SaveData::FoodFit},
    {"FoodHappy", Kind::Int, nullptr, &SaveData::FoodHappy},
    {"LibraryCost", Kind::Float, nullptr, &SaveData::LibraryCost},
    {"LibraryHour", Kind::Int, nullptr, &SaveData::LibraryHour},
    {"LibraryIntelligence", Kind::Int, nullptr, &SaveData::LibraryIntelligence},
    {"SalonCost", Kind::Float, nullptr, &SaveData::SalonCost},
    {"SalonHour", Kind::Int, nullptr, &SaveData::SalonHour},
    {"SalonLooks", Kind::Int, nullptr, &SaveData::SalonLooks},
    {"date", Kind::Int, nullptr, &SaveData::date},
    {"month", Kind::Int, nullptr, &SaveData::month},
    {"year", Kind::Int, nullptr, &SaveData::year},
    {"itsFriendsBirthdate", Kind::Bool, nullptr, &SaveData::itsFriendsBirthdate},
    {"myPropertyID", Kind::Int, nullptr, &SaveData::myPropertyID},
    {"Level", Kind::Int, nullptr, &SaveData::Level},
    {"itsRented", Kind::Bool, nullptr, &SaveData::itsRented},
    {"propertyAge", Kind::Int, nullptr, &SaveData::propertyAge},
    {"TotalGarageSpace", Kind::Int, nullptr, &SaveData::TotalGarageSpace},
    {"UpgradeCosts", Kind::FloatArray, nullptr, &SaveData::UpgradeCosts},
    {"MyVehicleListIDs", Kind::IntArray, nullptr, &SaveData::MyVehicleListIDs},
    {"ActiveAndRunning", Kind::BoolArray, nullptr, &SaveData::ActiveAndRunning},
    {"vehicleAge", Kind::IntArray, nullptr, &SaveData::vehicleAge},
    {"totalTimeBoost", Kind::Int, nullptr, &SaveData::totalTimeBoost},
    {"BankBalance", Kind::Float, nullptr, &SaveData::BankBalance},
    {"elegibaleLoanAmount", Kind::Float, nullptr, &SaveData::elegibaleLoanAmount},
    {"LeftOverDebt", Kind::Float, nullptr, &SaveData::LeftOverDebt},
    {"MonthyPaymentAmount", Kind::Float, nullptr, &SaveData::MonthyPaymentAmount},
    {"InterestRate", Kind::Int, nullptr, &SaveData::InterestRate},
    {"MonthLeft", Kind::Int, nullptr, &SaveData::MonthLeft},
    {"IncremenatLoanAmount", Kind::Float, nullptr, &SaveData::IncremenatLoanAmount},
    {"ActiveCourseIds", Kind::IntArray, nullptr, &SaveData::ActiveCourseIds},
    {"TimeLeft", Kind::IntArray, nullptr, &SaveData::TimeLeft},
    {"itsGraduated", Kind::BoolArray, nullptr, &SaveData::itsGraduated},
    {"ActiveJobIds", Kind::IntArray, nullptr, &SaveData::ActiveJobIds},
    {"Experiance", Kind::IntArray, nullptr, &SaveData::Experiance},
    {"CurrentEarningPerMonth", Kind::Float, nullptr, &SaveData::CurrentEarningPerMonth},
    {"TotalBusinessWeekTime", Kind::Int, nullptr, &SaveData::TotalBusinessWeekTime},
    {"BusinessIsActive", Kind::BoolArray, nullptr, &SaveData::BusinessIsActive},
    {"BusinessPassiveMode", Kind::BoolArray, nullptr, &SaveData::BusinessPassiveMode},
    {"BranchesCount", Kind::IntArray, nullptr, &SaveData::BranchesCount},
    {"StaffUpgraded", Kind::BoolArray, nullptr, &SaveData::StaffUpgraded},
    {"MonthlyCustomersAllowed", Kind::IntArray, nullptr, &SaveData::MonthlyCustomersAllowed},
    {"MonthlyCustomersCurrent", Kind::IntArray, nullptr, &SaveData::MonthlyCustomersCurrent},
    {"CustomerGrwothRate", Kind::IntArray, nullptr, &SaveData::CustomerGrwothRate},
    {"NegativeGrowthRate", Kind::IntArray, nullptr, &SaveData::NegativeGrowthRate},
    {"ProfitPerCustomer", Kind::AlwaysNull, nullptr, std::monostate{}},
    {"TotalProfit", Kind::FloatArray, nullptr, &SaveData::TotalProfit},
    {"BusinessPopularity", Kind::IntArray, nullptr, &SaveData::BusinessPopularity},
    {"BusinessPopularityBooster", Kind::IntArray, nullptr, &SaveData::BusinessPopularityBooster},
    {"BusinessDiscounts", Kind::IntArray, nullptr, &SaveData::BusinessDiscounts},
    {"AdvertisementBudget", Kind::FloatArray, nullptr, &SaveData::AdvertisementBudget},
    {"BusinessIsShutdown", Kind::BoolArray, nullptr, &SaveData::BusinessIsShutdown},
    {"MaxRealMinutes", Kind::Int, nullptr, &SaveData::MaxRealMinutes},
    {"NumberOfDaysBonused", Kind::Int, nullptr, &SaveData::NumberOfDaysBonused},
    {"LastYear", Kind::Int, nullptr, &SaveData::LastYear},
    {"LastMonth", Kind::Int, nullptr, &SaveData::LastMonth},
    {"LastDate", Kind::Int, nullptr, &SaveData::LastDate},
    {"LastHour", Kind::Int, nullptr, &SaveData::LastHour},
    {"LastMin", Kind::Int, nullptr, &SaveData::LastMin},
    {"LastSec", Kind::Int, nullptr, &SaveData::LastSec},
    {"LastClaimYear", Kind::Int, nullptr, &SaveData::LastClaimYear},
    {"LastClaimMonth", Kind::Int, nullptr, &SaveData::LastClaimMonth},
    {"LastClaimDate", Kind::Int, nullptr, &SaveData::LastClaimDate},
    {"LastClaimHour", Kind::Int, nullptr, &SaveData::LastClaimHour},
    {"LastClaimMin", Kind::Int, nullptr, &SaveData::LastClaimMin},
    {"LastClaimSec", Kind::Int, nullptr, &SaveData::LastClaimSec},
    {"LockPicks", Kind::Int, nullptr, &SaveData::LockPicks},
    {"LastJailedYear", Kind::Int, nullptr, &SaveData::LastJailedYear},
    {"JailedTime", Kind::Int, nullptr, &SaveData::JailedTime},
};
static_assert(sizeof(kMembers) / sizeof(kMembers[0]) == 133);

template <class E>
std::vector<int> EnumInts(const std::vector<E>& v) {
  std::vector<int> out;
  out.reserve(v.size());
  for (E e : v) out.push_back(static_cast<int>(e));
  return out;
}

template <class E>
std::vector<E> IntEnums(const std::vector<int>& v) {
  std::vector<E> out;
  out.reserve(v.size());
  for (int i : v) out.push_back(static_cast<E>(i));
  return out;
}

nrbf::MemberType TypeOf(const SaveMember& s) {
  using nrbf::PrimitiveType;
  switch (s.kind) {
    case Kind::Int:
      return nrbf::PrimitiveMember(PrimitiveType::Int32);
    case Kind::Float:
      return nrbf::PrimitiveMember(PrimitiveType::Single);
    case Kind::Bool:
      return nrbf::PrimitiveMember(PrimitiveType::Boolean);
    case Kind::String:
      return nrbf::StringMember();
    case Kind::IntArray:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Int32);
    case Kind::FloatArray:
    case Kind::AlwaysNull:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Single);
    case Kind::BoolArray:
      return nrbf::PrimitiveArrayMember(PrimitiveType::Boolean);
    case Kind::StringArray:
      return nrbf::StringArrayMember();
    case Kind::IntList:
      return nrbf::SystemClassMember(nrbf::kInt32ListClass);
    case Kind::Enum:
      return nrbf::ClassMember(s.enumClass);
    case Kind::EnumArray:
      return nrbf::ClassMember(std::string(s.enumClass) + "[]");
  }
  return {};
}

nrbf::ObjectRef ValueOf(const SaveMember& s, const SaveData& d, const std::string& library) {
  switch (s.kind) {
    case Kind::Int:
      return nrbf::MakeInt32(d.*std::get<int SaveData::*>(s.field));
    case Kind::Float:
      return nrbf::MakeSingle(d.*std::get<float SaveData::*>(s.field));
    case Kind::Bool:
      return nrbf::MakeBoolean(d.*std::get<bool SaveData::*>(s.field));
    case Kind::String:
      return nrbf::MakeString(d.*std::get<std::string SaveData::*>(s.field));
    case Kind::IntArray:
      return nrbf::MakeInt32Array(d.*std::get<std::vector<int> SaveData::*>(s.field));
    case Kind::FloatArray:
      return nrbf::MakeSingleArray(d.*std::get<std::vector<float> SaveData::*>(s.field));
    case Kind::BoolArray:
      return nrbf::MakeBooleanArray(d.*std::get<std::vector<bool> SaveData::*>(s.field));
    case Kind::StringArray:
      return nrbf::MakeStringArray(
          d.*std::get<std::vector<std::optional<std::string>> SaveData::*>(s.field));
    case Kind::IntList:
      return nrbf::MakeInt32List(d.*std::get<std::vector<int> SaveData::*>(s.field));
    case Kind::Enum:
      return nrbf::MakeEnum(s.enumClass, library, d.*std::get<int SaveData::*>(s.field));
    case Kind::EnumArray:
      return nrbf::MakeEnumArray(s.enumClass, library,
                                 d.*std::get<std::vector<int> SaveData::*>(s.field));
    case Kind::AlwaysNull:
      return nrbf::MakeNull();
  }
  return nrbf::MakeNull();
}

// Reading members back. A member may be missing (it keeps its default) or null where an
// array is expected (it reads as empty); anything else of the wrong shape is an error.
bool ReadPrimitive(const nrbf::Object& o, nrbf::PrimitiveType t, nrbf::Primitive& out) {
  if (o.kind != nrbf::Object::Kind::Primitive || o.primitive.type != t) return false;
  out = o.primitive;
  return true;
}

bool ReadPrimitiveArray(const nrbf::Object& o, nrbf::PrimitiveType t,
                        std::vector<nrbf::Primitive>& out) {
  if (o.kind == nrbf::Object::Kind::Null) {
    out.clear();
    return true;
  }
  if (o.kind != nrbf::Object::Kind::PrimitiveArray || o.elementType != t) return false;
  out = o.primitives;
  return true;
}

// The Int32 held by an enumeration value.
bool ReadEnumValue(const nrbf::Object& o, int& out) {
  if (o.kind == nrbf::Object::Kind::Primitive && o.primitive.type == nrbf::PrimitiveType::Int32) {
    out = static_cast<int>(o.primitive.i);
    return true;
  }
  if (o.kind != nrbf::Object::Kind::Class) return false;
  const nrbf::Member* v = o.Find("value__");
  nrbf::Primitive p;
  if (!v || !ReadPrimitive(*v->value, nrbf::PrimitiveType::Int32, p)) return false;
  out = static_cast<int>(p.i);
  return true;
}

std::string ReadMember(const SaveMember& s, const nrbf::Object& o, SaveData& d) {
  using nrbf::PrimitiveType;
  const std::string bad = std::string("member ") + s.name + " has the wrong type";
  nrbf::Primitive p;
  std::vector<nrbf::Primitive> list;
  switch (s.kind) {
    case Kind::Int:
      if (!ReadPrimitive(o, PrimitiveType::Int32, p)) return bad;
      d.*std::get<int SaveData::*>(s.field) = static_cast<int>(p.i);
      return {};
    case Kind::Float:
      if (!ReadPrimitive(o, PrimitiveType::Single, p)) return bad;
      d.*std::get<float SaveData::*>(s.field) = static_cast<float>(p.d);
      return {};
    case Kind::Bool:
      if (!ReadPrimitive(o, PrimitiveType::Boolean, p)) return bad;
      d.*std::get<bool SaveData::*>(s.field) = p.b;
      return {};
    case Kind::String:
      if (o.kind == nrbf::Object::Kind::Null) {
        (d.*std::get<std::string SaveData::*>(s.field)).clear();
        return {};
      }
      if (o.kind != nrbf::Object::Kind::String) return bad;
      d.*std::get<std::string SaveData::*>(s.field) = o.text;
      return {};
    case Kind::IntArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Int32, list)) return bad;
      auto& v = d.*std::get<std::vector<int> SaveData::*>(s.field);
      v.clear();
      for (const auto& x : list) v.push_back(static_cast<int>(x.i));
      return {};
    }
    case Kind::FloatArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Single, list)) return bad;
      auto& v = d.*std::get<std::vector<float> SaveData::*>(s.field);
      v.clear();
      for (const auto& x : list) v.push_back(static_cast<float>(x.d));
      return {};
    }
    case Kind::BoolArray: {
      if (!ReadPrimitiveArray(o, PrimitiveType::Boolean, list)) return bad;
      auto& v = d.*std::get<std::vector<bool> SaveData::*>(s.field);
      v.clear();
      for (const auto& x : list) v.push_back(x.b);
      return {};
    }
    case Kind::StringArray: {
      auto& v = d.*std::get<std::vector<std::optional<std::string>> SaveData::*>(s.field);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      if (o.kind != nrbf::Object::Kind::StringArray && o.kind != nrbf::Object::Kind::ObjectArray) {
        return bad;
      }
      for (const auto& e : o.elements) {
        if (e->kind == nrbf::Object::Kind::Null) {
          v.emplace_back(std::nullopt);
        } else if (e->kind == nrbf::Object::Kind::String) {
          v.emplace_back(e->text);
        } else {
          return bad;
        }
      }
      return {};
    }
    case Kind::IntList: {
      auto& v = d.*std::get<std::vector<int> SaveData::*>(s.field);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      if (o.kind != nrbf::Object::Kind::Class) return bad;
      const nrbf::Member* items = o.Find("_items");
      const nrbf::Member* size = o.Find("_size");
      if (!items || !size || !ReadPrimitive(*size->value, PrimitiveType::Int32, p) ||
          !ReadPrimitiveArray(*items->value, PrimitiveType::Int32, list) || p.i < 0 ||
          static_cast<std::size_t>(p.i) > list.size()) {
        return bad;
      }
      for (std::int64_t k = 0; k < p.i; ++k)
        v.push_back(static_cast<int>(list[static_cast<std::size_t>(k)].i));
      return {};
    }
    case Kind::Enum: {
      int value = 0;
      if (!ReadEnumValue(o, value)) return bad;
      d.*std::get<int SaveData::*>(s.field) = value;
      return {};
    }
    case Kind::EnumArray: {
      auto& v = d.*std::get<std::vector<int> SaveData::*>(s.field);
      v.clear();
      if (o.kind == nrbf::Object::Kind::Null) return {};
      if (o.kind != nrbf::Object::Kind::ObjectArray) return bad;
      for (const auto& e : o.elements) {
        int value = 0;
        if (!ReadEnumValue(*e, value)) return bad;
        v.push_back(value);
      }
      return {};
    }
    case Kind::AlwaysNull:
      return {};
  }
  return bad;
}

std::vector<std::optional<std::string>> Optional(const std::vector<std::string>& v) {
  return {v.begin(), v.end()};
}

}  // namespace

std::span<const SaveMember> SaveMembers() { return kMembers; }

SaveData SaveData::FromGame(const Managers& m) {
  SaveData d;
  // Player.
  const Player& p = m.player;
  d.NumberofLifes = p.NumberofLifes;
  d.AskedForReview = p.AskedForReview;
  d.AgeVerified = p.AgeVerified;
  d.PrivacyPolicyAccepted = p.PrivacyPolicyAccepted;
  d.playerName = p.PlayerName;
  d.age = p.age;
  d.StartCash = p.StartCash;
  d.lastCoinedYear = p.lastCoinedYear;
  d.LifeCoins = p.LifeCoins;
  d.RoomLess = p.RoomLess;
  d.Birthdate = p.Birthdate;
  d.BirthMonth = p.BirthMonth;
  d.BirthYear = p.BirthYear;
  d.Health = p.Health;
  d.Fitness = p.Fitness;
  d.Happy = p.Happy;
  d.Smart = p.Smart;
  d.Looks = p.Looks;
  d.StartTimeSpeed = p.StartTimeSpeed;
  d.drivingLicense = p.drivingLicense;
  d.IsFoodless = p.IsFoodless;
  d.IsHomeLess = p.IsHomeLess;
  d.depression = p.depression;
  d.Obesity = p.Obesity;
  d.Fever = p.Fever;
  d.Viral = p.Viral;
  d.Bacterial = p.Bacterial;
  // Contacts.
  const CharacterHolder& c = m.characters;
  d.CharacterAvatarID = c.MainCharcter;
  d.MainSxPrefer = c.MainSxPrefer;
  d.ChildCount = c.ChildCount;
  d.ContactID = c.ContactID;
  d.AvtarIDOfCharacters = c.AvatarList;
  d.CharacterNames = Optional(c.CharacterNames);
  d.partnerPrefrence = EnumInts(c.partnerPrefrence);
  d.BirthMonths = c.BirthMonths;
  d.BirthDates = c.BirthDates;
  d.PregnentCountDown = c.PregnentCountDown;
  d.Age = c.Age;
  d.Strength = c.Strength;
  d.CharacterHour = c.CharacterHour;
  d.totalCharacterHour = c.totalCharacterHour;
  d.TotalCharacterExpenses = c.TotalCharacterExpenses;
  d.OccupationID = c.Occupation;
  d.partnerID = c.partnerID;
  d.PartnerFoundedCheatedOnYou = c.PartnerFoundedCheatedOnYou;
  d.PlayerIsMarried = c.PlayerIsMarried;
  d.PlayerIsPregnent = c.PlayerIsPregnent;
  d.TryingForChild = c.TryingForChild;
  d.MonthlyExpCost = c.MonthlyExpCost;
  d.relationType = EnumInts(c.relationType);
  d.MonthInRelation = c.MonthInRelation;
  d.NatureDescription = EnumInts(c.NatureDescription);
  d.OutOfContacts = c.OutOfContacts;
  d.MaxAdoptChildPerMonth = c.MaxAdoptBabyCountPerMonth;
  d.MakeLovePerMonth = c.MakeLovePerMonth;
  d.MaxFriendSearchPerMonth = c.MaxFriendSearchPerMonth;
  d.PurposedForRelationship = c.PurposedForRelationship;
  d.PurposedForMarriage = c.PurposedForMarriage;
  d.CheapGifted = c.CheapGifted;
  d.ExpensiveGifted = c.ExpensiveGifted;
  d.BirthCharThisMonth = c.BirthCharThisMonth;
  // Activity plans.
  const ActionManager& a = m.actions;
  d.gymCost = a.gymCost;
  d.gymHour = a.gymHour;
  d.gymFit = a.gymFit;
  d.FoodCost = a.FoodCost;
  d.FoodFit = a.FoodFit;
  d.FoodHappy = a.FoodHappy;
  d.LibraryCost = a.LibraryCost;
  d.LibraryHour = a.LibraryHour;
  d.LibraryIntelligence = a.LibraryIntelligence;
  d.SalonCost = a.SalonCost;
  d.SalonHour = a.SalonHour;
  d.SalonLooks = a.SalonLooks;
  // Calendar.
  d.date = m.timeCode.date;
  d.month = m.timeCode.month;
  d.year = m.timeCode.year;
  d.itsFriendsBirthdate = m.timeCode.itsFriendsBirthdate;
  // Home.
  d.myPropertyID = m.property.HasHome() ? m.property.myProperty : PropertyHolder::kNoHome;
  d.Level = m.property.Level;
  d.itsRented = m.property.itsRented;
  d.propertyAge = m.property.propertyAge;
  d.TotalGarageSpace = m.property.TotalGarageSpace;
  d.UpgradeCosts = m.property.UpgradeCosts;
  // Vehicles.
  d.MyVehicleListIDs = m.vehicles.MyVehicleList;
  d.ActiveAndRunning = m.vehicles.ActiveAndRunning;
  d.vehicleAge = m.vehicles.vehicleAge;
  d.totalTimeBoost = m.vehicles.totalTimeBoost;
  // Bank balance and loans.
  d.BankBalance = m.finance.BankBalance;
  d.elegibaleLoanAmount = m.loans.elegibaleLoanAmount;
  d.LeftOverDebt = m.loans.LeftOverDebt;
  d.MonthyPaymentAmount = m.loans.MonthyPaymentAmount;
  d.InterestRate = m.loans.InterestRate;
  d.MonthLeft = m.loans.MonthLeft;
  d.IncremenatLoanAmount = m.loans.IncremenatLoanAmount;
  // Courses and jobs.
  d.ActiveCourseIds = m.education.ActiveCourse;
  d.TimeLeft = m.education.TimeLeft;
  d.itsGraduated = m.education.itsGraduated;
  d.ActiveJobIds = m.jobs.ActiveJobs;
  d.Experiance = m.jobs.Experiance;
  // Businesses.
  const BusinessHolder& b = m.business;
  d.CurrentEarningPerMonth = b.CurrentEarningPerMonth;
  d.TotalBusinessWeekTime = b.TotalBusinessWeekTime;
  d.BusinessIsActive = b.BusinessIsActive;
  d.BusinessPassiveMode = b.BusinessPassiveMode;
  d.BranchesCount = b.BranchesCount;
  d.StaffUpgraded = b.StaffUpgraded;
  d.MonthlyCustomersAllowed = b.MonthlyCustomersAllowed;
  d.MonthlyCustomersCurrent = b.MonthlyCustomersCurrent;
  d.CustomerGrwothRate = b.CustomerGrwothRate;
  d.NegativeGrowthRate = b.NegativeGrowthRate;
  d.TotalProfit = b.TotalProfit;
  d.BusinessPopularity = b.BusinessPopularity;
  d.BusinessPopularityBooster = b.BusinessPopularityBooster;
  d.BusinessDiscounts = b.BusinessDiscounts;
  d.AdvertisementBudget = b.AdvertisementBudget;
  d.BusinessIsShutdown = b.BusinessIsShutdown;
  // Crime.
  d.LockPicks = m.crime.LockPicks;
  d.LastJailedYear = m.crime.LastJailedYear;
  d.JailedTime = m.crime.JailedTime;
  // Idle and bonus times.
  const IdleManager& i = m.idle;
  d.MaxRealMinutes = i.MaxRealMinutes;
  d.NumberOfDaysBonused = i.NumberOfDaysBonused;
  d.LastYear = i.LastYear;
  d.LastMonth = i.LastMonth;
  d.LastDate = i.LastDate;
  d.LastHour = i.LastHour;
  d.LastMin = i.LastMin;
  d.LastSec = i.LastSec;
  d.LastClaimYear = i.LastClaimYear;
  d.LastClaimMonth = i.LastClaimMonth;
  d.LastClaimDate = i.LastClaimDate;
  d.LastClaimHour = i.LastClaimHour;
  d.LastClaimMin = i.LastClaimMin;
  d.LastClaimSec = i.LastClaimSec;
  return d;
}

std::vector<std::uint8_t> EncodeSaveData(const SaveData& d, const std::string& library) {
  nrbf::Object root;
  root.kind = nrbf::Object::Kind::Class;
  root.className = "SaveData";
  root.libraryName = library;
  root.members.reserve(133);
  for (const SaveMember& s : kMembers)
    root.members.push_back({s.name, TypeOf(s), ValueOf(s, d, library)});
  return nrbf::Write(root);
}

std::variant<SaveData, std::string> DecodeSaveData(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::Read(bytes);
  if (auto* e = std::get_if<nrbf::Error>(&read)) return e->ToString();
  const nrbf::Object& root = *std::get<nrbf::ObjectRef>(read);
  if (root.kind != nrbf::Object::Kind::Class || root.className != "SaveData") {
    return std::string("the file does not hold a SaveData record");
  }
  SaveData d;
  for (const SaveMember& s : kMembers) {
    const nrbf::Member* m = root.Find(s.name);
    if (!m) continue;  // a member this file does not have keeps its default
    std::string error = ReadMember(s, *m->value, d);
    if (!error.empty()) return error;
  }
  return d;
}

void RestoreSaveData(const SaveData& d, Managers& m) {
  // Player.
  Player& p = m.player;
  p.NumberofLifes = d.NumberofLifes;
  p.AskedForReview = d.AskedForReview;
  p.AgeVerified = d.AgeVerified;
  p.PrivacyPolicyAccepted = d.PrivacyPolicyAccepted;
  p.PlayerName = d.playerName;
  p.age = d.age;
  p.StartCash = d.StartCash < 20000.0f ? 20000.0f : d.StartCash;
  p.lastCoinedYear = d.lastCoinedYear;
  p.LifeCoins = d.LifeCoins;
  p.RoomLess = d.RoomLess;
  p.Birthdate = d.Birthdate;
  p.BirthMonth = d.BirthMonth;
  p.BirthYear = d.BirthYear;
  p.Health = d.Health;
  p.Fitness = d.Fitness;
  p.Happy = d.Happy;
  p.Smart = d.Smart;
  p.Looks = d.Looks;
  p.StartTimeSpeed = d.StartTimeSpeed;
  p.drivingLicense = d.drivingLicense;
  p.IsFoodless = d.IsFoodless;
  p.IsHomeLess = d.IsHomeLess;
  p.depression = d.depression;
  p.Obesity = d.Obesity;
  p.Fever = d.Fever;
  p.Viral = d.Viral;
  p.Bacterial = d.Bacterial;
  // Contacts.
  CharacterHolder& c = m.characters;
  c.MainCharcter = d.CharacterAvatarID;
  c.MainSxPrefer = d.MainSxPrefer;
  c.ChildCount = d.ChildCount;
  c.ContactID = d.ContactID;
  c.AvatarList = d.AvtarIDOfCharacters;
  c.CharacterNames.clear();
  for (const auto& name : d.CharacterNames) c.CharacterNames.push_back(name.value_or(""));
  c.partnerPrefrence = IntEnums<PartnerPrefrence>(d.partnerPrefrence);
  c.BirthMonths = d.BirthMonths;
  c.BirthDates = d.BirthDates;
  c.PregnentCountDown = d.PregnentCountDown;
  c.Age = d.Age;
  c.Strength = d.Strength;
  c.CharacterHour = d.CharacterHour;
  c.totalCharacterHour = d.totalCharacterHour;
  c.TotalCharacterExpenses = d.TotalCharacterExpenses;
  c.Occupation = d.OccupationID;
  c.partnerID = d.partnerID;
  c.PartnerFoundedCheatedOnYou = d.PartnerFoundedCheatedOnYou;
  c.PlayerIsMarried = d.PlayerIsMarried;
  c.PlayerIsPregnent = d.PlayerIsPregnent;
  c.TryingForChild = d.TryingForChild;
  c.MonthlyExpCost = d.MonthlyExpCost;
  c.relationType = IntEnums<RelationType>(d.relationType);
  c.MonthInRelation = d.MonthInRelation;
  c.NatureDescription = IntEnums<CharacterNature>(d.NatureDescription);
  c.OutOfContacts = d.OutOfContacts;
  c.MaxAdoptBabyCountPerMonth = d.MaxAdoptChildPerMonth;
  c.MakeLovePerMonth = d.MakeLovePerMonth;
  c.MaxFriendSearchPerMonth = d.MaxFriendSearchPerMonth;
  c.PurposedForRelationship = d.PurposedForRelationship;
  c.PurposedForMarriage = d.PurposedForMarriage;
  c.CheapGifted = d.CheapGifted;
  c.ExpensiveGifted = d.ExpensiveGifted;
  c.BirthCharThisMonth = d.BirthCharThisMonth;
  // Activity plans.
  ActionManager& a = m.actions;
  a.gymCost = d.gymCost;
  a.gymHour = d.gymHour;
  a.gymFit = d.gymFit;
  a.FoodCost = d.FoodCost;
  a.FoodFit = d.FoodFit;
  a.FoodHappy = d.FoodHappy;
  a.LibraryCost = d.LibraryCost;
  a.LibraryHour = d.LibraryHour;
  a.LibraryIntelligence = d.LibraryIntelligence;
  a.SalonCost = d.SalonCost;
  a.SalonHour = d.SalonHour;
  a.SalonLooks = d.SalonLooks;
  // Calendar.
  m.timeCode.date = d.date;
  m.timeCode.month = d.month;
  m.timeCode.year = d.year;
  m.timeCode.itsFriendsBirthdate = d.itsFriendsBirthdate;
  // Home: a negative id is no home.
  m.property.myProperty = d.myPropertyID < 0 ? PropertyHolder::kNoHome : d.myPropertyID;
  m.property.Level = d.Level;
  m.property.itsRented = d.itsRented;
  m.property.propertyAge = d.propertyAge;
  m.property.TotalGarageSpace = d.TotalGarageSpace;
  m.property.UpgradeCosts = d.UpgradeCosts;
  // Vehicles.
  m.vehicles.MyVehicleList = d.MyVehicleListIDs;
  m.vehicles.ActiveAndRunning = d.ActiveAndRunning;
  m.vehicles.vehicleAge = d.vehicleAge;
  m.vehicles.totalTimeBoost = d.totalTimeBoost;
  // Bank balance and loans.
  m.finance.BankBalance = d.BankBalance;
  m.loans.elegibaleLoanAmount = d.elegibaleLoanAmount;
  m.loans.LeftOverDebt = d.LeftOverDebt;
  m.loans.MonthyPaymentAmount = d.MonthyPaymentAmount;
  m.loans.InterestRate = d.InterestRate;
  m.loans.MonthLeft = d.MonthLeft;
  m.loans.IncremenatLoanAmount = d.IncremenatLoanAmount;
  // Courses and jobs.
  m.education.ActiveCourse = d.ActiveCourseIds;
  m.education.TimeLeft = d.TimeLeft;
  m.education.itsGraduated = d.itsGraduated;
  m.jobs.ActiveJobs = d.ActiveJobIds;
  m.jobs.Experiance = d.Experiance;
  // Businesses (ProfitPerCustomer is never read).
  BusinessHolder& b = m.business;
  b.CurrentEarningPerMonth = d.CurrentEarningPerMonth;
  b.TotalBusinessWeekTime = d.TotalBusinessWeekTime;
  b.BusinessIsActive = d.BusinessIsActive;
  b.BusinessPassiveMode = d.BusinessPassiveMode;
  b.BranchesCount = d.BranchesCount;
  b.StaffUpgraded = d.StaffUpgraded;
  b.MonthlyCustomersAllowed = d.MonthlyCustomersAllowed;
  b.MonthlyCustomersCurrent = d.MonthlyCustomersCurrent;
  b.CustomerGrwothRate = d.CustomerGrwothRate;
  b.NegativeGrowthRate = d.NegativeGrowthRate;
  b.TotalProfit = d.TotalProfit;
  b.BusinessPopularity = d.BusinessPopularity;
  b.BusinessPopularityBooster = d.BusinessPopularityBooster;
  b.BusinessDiscounts = d.BusinessDiscounts;
  b.AdvertisementBudget = d.AdvertisementBudget;
  b.BusinessIsShutdown = d.BusinessIsShutdown;
  // Idle and bonus times.
  IdleManager& i = m.idle;
  i.MaxRealMinutes = d.MaxRealMinutes >= 60 && d.MaxRealMinutes < 1500 ? d.MaxRealMinutes : 60;
  i.NumberOfDaysBonused = d.NumberOfDaysBonused;
  i.LastYear = d.LastYear;
  i.LastMonth = d.LastMonth;
  i.LastDate = d.LastDate;
  i.LastHour = d.LastHour;
  i.LastMin = d.LastMin;
  i.LastSec = d.LastSec;
  i.LastClaimYear = d.LastClaimYear;
  i.LastClaimMonth = d.LastClaimMonth;
  i.LastClaimDate = d.LastClaimDate;
  i.LastClaimHour = d.LastClaimHour;
  i.LastClaimMin = d.LastClaimMin;
  i.LastClaimSec = d.LastClaimSec;
  // Crime.
  m.crime.LockPicks = d.LockPicks;
  m.crime.LastJailedYear = d.LastJailedYear;
  m.crime.JailedTime = d.JailedTime;
}

}  // namespace orv
