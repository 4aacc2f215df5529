/*
 * Keeps the people the player knows as slots in parallel arrays, where the length of Strength
 * decides how many slots exist and one index means the same person throughout. People enter
 * through Append, which evens out the arrays before adding to them, and leave through
 * LeaveContact, which only sets a flag, so an id stays valid. Strength then moves by monthly
 * decay, by booked hours and by direct changes, and ContributionCalc turns it into the player's
 * happiness from friends. Birthdays take two steps: UpdateAge lists the month's birthdays, and a
 * daily handler raises the ages. Outside effects go through links_, and each link is tested before
 * it is used.
 */
#include "family/CharacterHolder.h"

#include <algorithm>

#include "core/FieldVisitors.h"
#include "core/GameEvents.h"
#include "core/PlayLimits.h"
#include "engine/random/Random.h"
#include "engine/registry/Registry.h"
#include "ui/MessageSink.h"

namespace orv {

namespace {

// The key for both subscribing and unsubscribing the daily check. The two calls must pass the same
// text, or the handler could not be found again for removal.
constexpr const char* kBirthdayHandler = "CharacterHolder.CheckBirthListThisMonth";

// Converts a slot id to an index without checking it. A negative id would become a huge index, so
// callers test Has or the sign first.
std::size_t At(int id) { return static_cast<std::size_t>(id); }

// Both bounds are allowed values. A strength of 120 against 0 to 100 gives "the strength 120 is
// outside 0 to 100".
Status InRange(const char* what, int v, int lo, int hi) {
  if (v >= lo && v <= hi) return {};
  return Fail(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
              " to " + std::to_string(hi));
}

// The happiness a relation gives per 100 strength.
int HappinessWeight(RelationType r) {
  switch (r) {
    case RelationType::Friend:
      return 10;
    case RelationType::InRelationShip:
      return 15;
    case RelationType::LifePartner:
    case RelationType::Chiild:
      return 20;
    // Exes and open relationships land here: they may still be in contact but add nothing to
    // happiness.
    default:
      return 0;
  }
}

// What a relation loses a month while its strength is above 10.
int MonthlyLoss(RelationType r) {
  switch (r) {
    case RelationType::Friend:
    case RelationType::LifePartner:
      return 2;
    case RelationType::InRelationShip:
      return 4;
    case RelationType::Ex:
      return 5;
    case RelationType::Chiild:
      return 1;
    // InOpenRelationShip and ExLifePartner do not decay, so their strength stays where other
    // changes leave it.
    default:
      return 0;
  }
}

// Strength gained a month per weekly hour spent together.
int HourFactor(RelationType r) {
  switch (r) {
    case RelationType::Friend:
    case RelationType::Ex:
      return 1;
    case RelationType::InRelationShip:
      return 2;
    case RelationType::LifePartner:
      return 3;
    case RelationType::Chiild:
      return 5;
    // A factor of 0 does not mean no gain: RelationTimer still adds its flat 2 when hours are
    // booked.
    default:
      return 0;
  }
}

}  // namespace

const char* RelationTypeName(RelationType r) {
  switch (r) {
    case RelationType::Friend:
      return "Friend";
    case RelationType::InRelationShip:
      return "InRelationShip";
    case RelationType::InOpenRelationShip:
      return "InOpenRelationShip";
    case RelationType::Ex:
      return "Ex";
    case RelationType::LifePartner:
      return "LifePartner";
    case RelationType::ExLifePartner:
      return "ExLifePartner";
    case RelationType::Chiild:
      return "Chiild";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "";
}

const char* PartnerPrefrenceName(PartnerPrefrence p) {
  switch (p) {
    case PartnerPrefrence::Heterosexual:
      return "Heterosexual";
    case PartnerPrefrence::Homosexual:
      return "Homosexual";
    case PartnerPrefrence::Bisexual:
      return "Bisexual";
  }
  return "";
}

const char* CharacterNatureName(CharacterNature n) {
  switch (n) {
    case CharacterNature::Happy:
      return "Happy";
    case CharacterNature::Sad:
      return "Sad";
    case CharacterNature::Angry:
      return "Angry";
  }
  return "";
}

std::string birthMonthShow(int month) {
  static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
  // Tested before the subtraction below, so month 0 or 13 never indexes outside the table.
  if (month < 1 || month > 12) return kMonths[0];
  return kMonths[month - 1];
}

int PortraitStage(int age, bool isFemale) {
  if (age <= 37) return 0;
  if (age <= 59) return 1;
  // Only ages above 59 get here. At 80 a woman stays at stage 2, while a man goes on to stage 3.
  if (age <= 79 || isFemale) return 2;
  return 3;
}

// The operations capture this, so the holder must stay alive and at the same address for as long
// as the registry can call them.
void CharacterHolder::Register(Registry& r) {
  const std::string p = "CharacterHolder.";
  BindFields(r, *this);
  r.Range(p + "Age", limits::kMinAge, limits::kMaxAge);
  // Bound by hand because it is not listed in Fields, which also means it has no save member
  // there.
  r.Bind(p + "ChacterInteractID", ChacterInteractID);
  r.Op(p + "AutoDecreaseStrength", [this] { AutoDecreaseStrength(); });
  r.Op(p + "RelationTimer", [this] { RelationTimer(); });
  r.Op(p + "UpdateAge", [this] { UpdateAge(); });
  r.Op(p + "CheckBirthListThisMonth", [this] { CheckBirthListThisMonth(); });
  r.Op(p + "ContributionCalc", [this] { return ContributionCalc(); });
  r.Op(p + "TotalcharacterHourCalc", [this] { return TotalcharacterHourCalc(); });
  r.Op(p + "UpdateContactList", [this] { UpdateContactList(); });
  r.Op(p + "GetStrength", [this](int id) { return GetStrength(id); });
  // A script reaches the roster with any numbers; what the game never makes is refused, so
  // that the life stays one the save keeps and the next launch reads.
  r.Op(p + "IncrementRelationshipStrength", [this](int id, int v) -> Result<Value> {
    // Negative amounts are refused, so a script cannot use an increase to lower a strength or,
    // below, a decrease to raise one.
    if (Status ok = InRange("the value", v, 0, limits::kMaxCount); !ok) return Fail(ok.error());
    IncrementRelationshipStrength(id, v);
    return Value::None();
  });
  r.Op(p + "DecreaseRelationshipStrength", [this](int id, int v) -> Result<Value> {
    if (Status ok = InRange("the value", v, 0, limits::kMaxCount); !ok) return Fail(ok.error());
    DecreaseRelationshipStrength(id, v);
    return Value::None();
  });
  // Needs no check of its own: SetStrengthValue ignores an unknown slot or a value outside 0 to
  // 100.
  r.Op(p + "SetStrengthValue", [this](int id, int v) { SetStrengthValue(id, v); });
  r.Op(p + "GetinRelationship", [this](bool active, int id, bool spouse) -> Result<Value> {
    // Only starting a relationship needs a real slot. Ending one ignores the id, so any number is
    // accepted then.
    if (active && !Has(id)) {
      return Fail("the partner " + std::to_string(id) + " is not a contact (0 to " +
                  std::to_string(Count() - 1) + ")");
    }
    GetinRelationship(active, id, spouse);
    return Value::None();
  });
  r.Op(p + "AddNewCharacter",
       [this](int avatar, std::string name, int sx, int age, int strength, int job, int type,
              int nature) -> Result<Value> {
         if (Status ok = ScriptedContact(avatar, sx, age, strength, job, type, nature); !ok)
           return Fail(ok.error());
         return Value::Of(AddNewCharacter(avatar, name, sx, age, strength, job, type, nature));
       });
  // A script gives neither job nor relation here; both are fixed to the child's values. They still
  // pass through ScriptedContact, so the child's job must exist in a linked catalogue.
  r.Op(p + "AddNewChild",
       [this](int avatar, std::string name, int sx, int age, int strength,
              int nature) -> Result<Value> {
         const int type = static_cast<int>(RelationType::Chiild);
         if (Status ok = ScriptedContact(avatar, sx, age, strength, kChildOccupation, type, nature);
             !ok)
           return Fail(ok.error());
         return Value::Of(AddNewChild(avatar, name, sx, age, strength, kChildOccupation, nature));
       });
  r.Op(p + "RecheckChildCare", [this] { RecheckChildCare(); });
  r.Op(p + "CheckRoomForChildrens", [this] { CheckRoomForChildrens(); });
  r.Op(p + "TryingForChildPerMonth", [this] { TryingForChildPerMonth(); });
  r.Op(p + "PregnancyCountDown", [this] { PregnancyCountDown(); });
  r.Op(p + "ChildCode", [this] { return ChildCode(); });
  r.Computed(p + "PendingBirths", [this] { return Value::Of(pendingBirths_); });
  r.Computed(p + "Count", [this] { return Value::Of(Count()); });
  r.Computed(p + "BirthdayCheckSubscribed", [this] { return Value::Of(birthdaySubscribed_); });
}

Status CharacterHolder::ScriptedContact(int avatar, int sxPrefer, int age, int strength, int job,
                                        int type, int nature) const {
  // Without a linked catalogue the only upper limit is kMaxCount - 1. With an empty one the upper
  // bound is -1, so every id is refused.
  const int avatars = links_.avatars ? static_cast<int>(links_.avatars->size()) : limits::kMaxCount;
  const int jobs = links_.jobs ? static_cast<int>(links_.jobs->size()) : limits::kMaxCount;
  // All seven checks are evaluated first, then the first failure in this order is reported. The
  // ranges 1 to 3 and 1 to 7 match the enums in the header, so the casts made later in Append
  // yield named values.
  for (Status s :
       {InRange("the avatar", avatar, 0, avatars - 1), InRange("the preference", sxPrefer, 1, 3),
        InRange("the age", age, limits::kMinAge, limits::kMaxAge),
        InRange("the strength", strength, 0, 100), InRange("the job", job, 0, jobs - 1),
        InRange("the relation", type, 1, 7), InRange("the nature", nature, 1, 3)}) {
    if (!s) return s;
  }
  return {};
}

bool CharacterHolder::InContact(int id) const {
  if (!Has(id)) return false;
  // A slot beyond the end of the flags counts as in contact, which lets a short array from a save
  // work before it is resized.
  return At(id) >= OutOfContacts.size() || !OutOfContacts[At(id)];
}

void CharacterHolder::LeaveContact(int id) {
  if (!Has(id)) return;
  // The flags may be shorter than the roster, so they are brought to its length before being
  // indexed. Existing marks are kept and new entries mean in contact.
  if (OutOfContacts.size() != Strength.size()) OutOfContacts.resize(Strength.size(), false);
  OutOfContacts[At(id)] = true;
  if (At(id) < CharacterHour.size()) CharacterHour[At(id)] = 0;
  TotalcharacterHourCalc();
}

void CharacterHolder::FreeHoursOfThoseGone() {
  // Slots without a flag count as in contact and keep their hours, so the shorter length is
  // enough.
  const std::size_t n = std::min(OutOfContacts.size(), CharacterHour.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (OutOfContacts[i]) CharacterHour[i] = 0;
  }
  TotalcharacterHourCalc();
}

void CharacterHolder::Mini(const std::string& text) const {
  if (links_.messages) links_.messages->ShowMiniDialog(text);
}

void CharacterHolder::Info(const std::string& text) const {
  if (links_.messages) links_.messages->ShowLowInfoBox(text);
}

// Strength sets the new slot's index and is therefore the one array not resized first. A new
// per-contact array that the rules index by slot needs both a fit and a push_back here, or its
// entries drift away from the others.
int CharacterHolder::Append(int avatar, const std::string& name, int sxPrefer, int age,
                            int strength, int job, RelationType type, int nature, int birthMonth,
                            int birthDate) {
  // An older save may hold flag arrays of another length; every array is brought to the
  // roster's length first, so the new slot lands at the same index in all of them.
  const std::size_t n = Strength.size();
  // Cuts an array that is too long and pads one that is too short with a neutral value, for
  // example job -1 or month 1.
  auto fit = [n](auto& a, auto fill) { a.resize(n, fill); };
  fit(ContactID, 0);
  fit(AvatarList, 0);
  fit(CharacterNames, std::string());
  fit(partnerPrefrence, PartnerPrefrence::Heterosexual);
  fit(BirthMonths, 1);
  fit(BirthDates, 1);
  fit(PregnentCountDown, 0);
  fit(Age, 0);
  fit(CharacterHour, 0);
  fit(Occupation, -1);
  fit(MonthlyExpCost, 0.0f);
  fit(relationType, RelationType::Friend);
  fit(MonthInRelation, 0);
  fit(NatureDescription, CharacterNature::Happy);
  fit(OutOfContacts, false);
  fit(MakeLovePerMonth, 0);

  ContactID.push_back(static_cast<int>(n));
  AvatarList.push_back(avatar);
  CharacterNames.push_back(name);
  partnerPrefrence.push_back(static_cast<PartnerPrefrence>(sxPrefer));
  BirthMonths.push_back(birthMonth);
  BirthDates.push_back(birthDate);
  PregnentCountDown.push_back(0);
  Age.push_back(age);
  Strength.push_back(strength);
  CharacterHour.push_back(0);
  Occupation.push_back(job);
  MonthlyExpCost.push_back(0.0f);
  relationType.push_back(type);
  MonthInRelation.push_back(0);
  NatureDescription.push_back(static_cast<CharacterNature>(nature));
  OutOfContacts.push_back(false);
  MakeLovePerMonth.push_back(0);
  TotalcharacterHourCalc();
  // Must come after all the pushes. UpdateContactList clears every out-of-contact mark when the
  // flag array and Strength differ in length.
  UpdateContactList();
  return static_cast<int>(n);
}

int CharacterHolder::AddNewCharacter(int selectAvatar, const std::string& NewName, int sxPrefer,
                                     int NewAge, int NewStrenght, int NewOccupation,
                                     int NewRelationType, int natureMood) {
  // Adults are never born in December, nor after the 27th.
  int month = 1;
  int day = 1;
  if (links_.random) {
    month = links_.random->Int(1, 12);
    day = links_.random->Int(1, 28);
  }
  return Append(selectAvatar, NewName, sxPrefer, NewAge, NewStrenght, NewOccupation,
                static_cast<RelationType>(NewRelationType), natureMood, month, day);
}

int CharacterHolder::AddNewChild(int selectAvatar, const std::string& NewName, int sxPrefer,
                                 int NewAge, int NewStrenght, int NewOccupation, int natureMood) {
  // Without a calendar the birthday falls back to 1 January.
  const int month = links_.month ? *links_.month : 1;
  const int day = links_.date ? *links_.date : 1;
  return Append(selectAvatar, NewName, sxPrefer, NewAge, NewStrenght, NewOccupation,
                RelationType::Chiild, natureMood, month, day);
}

int CharacterHolder::GetStrength(int ID) const { return Has(ID) ? Strength[At(ID)] : 0; }

void CharacterHolder::IncrementRelationshipStrength(int ID, int ValueToAdd) {
  if (Has(ID)) {
    int& s = Strength[At(ID)];
    // The first branch pins a strength already at or above 100 without adding to it. Otherwise the
    // sum is capped: 95 plus 10 gives 100.
    s = s >= 100 ? 100 : std::min(100, s + ValueToAdd);
    const std::string name = At(ID) < CharacterNames.size() ? CharacterNames[At(ID)] : "";
    Mini(name + " Relation : +" + std::to_string(ValueToAdd));
  }
  // Runs even for an unknown slot, so the happiness total is refreshed by every call.
  ContributionCalc();
}

void CharacterHolder::DecreaseRelationshipStrength(int ID, int ValueToDeduct) {
  if (Has(ID) && Strength[At(ID)] >= 0) {
    int& s = Strength[At(ID)];
    // Stops at 0: taking 10 from 4 leaves 0, not -6.
    s = std::max(0, s - ValueToDeduct);
    const std::string name = At(ID) < CharacterNames.size() ? CharacterNames[At(ID)] : "";
    Mini(name + " Relation : -" + std::to_string(ValueToDeduct));
  }
  ContributionCalc();
}

void CharacterHolder::SetStrengthValue(int Id, int value) {
  // A value out of range is dropped, not clamped, and the old strength stays.
  if (Has(Id) && value >= 0 && value <= 100) Strength[At(Id)] = value;
  ContributionCalc();
}

int CharacterHolder::ContributionCalc() {
  int total = 0;
  const std::size_t n = std::min(Strength.size(), relationType.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!InContact(static_cast<int>(i))) continue;
    // The division drops the fraction for each contact separately, not once for the sum. A friend
    // at 55 gives 550 / 100 = 5 and a life partner at 80 gives 16, so together they add 21.
    total += Strength[i] * HappinessWeight(relationType[i]) / 100;
  }
  if (links_.happinessFromFriends) *links_.happinessFromFriends = total;
  return total;
}

int CharacterHolder::TotalcharacterHourCalc() {
  int total = 0;
  // Sums every slot without looking at the flags. That is why leaving contact must zero the hours
  // of the slot first.
  for (int h : CharacterHour) total += h;
  totalCharacterHour = total;
  return total;
}

void CharacterHolder::GetinRelationship(bool RelationIsActive, int ID, bool ItsSpouse) {
  // Ending clears the partner and the marriage but leaves the slot's relationType alone. A caller
  // that wants an Ex sets that itself, as AutoDecreaseStrength does.
  if (!RelationIsActive) {
    partnerID = -1;
    PlayerIsMarried = false;
    return;
  }
  partnerID = ID;
  PlayerIsMarried = ItsSpouse;
  if (ID >= 0 && At(ID) < relationType.size()) {
    relationType[At(ID)] = ItsSpouse ? RelationType::LifePartner : RelationType::InRelationShip;
  }
}

bool CharacterHolder::IsFemale(int id) const {
  if (!Has(id) || At(id) >= AvatarList.size() || !links_.avatars) return false;
  const int avatar = AvatarList[At(id)];
  // The avatar id is used directly as the catalogue index. An id outside it reads as not female,
  // which lets PortraitStage reach stage 3.
  if (avatar < 0 || At(avatar) >= links_.avatars->size()) return false;
  return (*links_.avatars)[At(avatar)].IsFemale;
}

std::string CharacterHolder::GetCurrentAvatar(int id) const {
  if (!Has(id) || At(id) >= AvatarList.size()) return "";
  // A missing age counts as 0, which selects the youngest portrait. Avatar 12 for a man of 65
  // gives "avatar/12/2".
  const int age = At(id) < Age.size() ? Age[At(id)] : 0;
  return "avatar/" + std::to_string(AvatarList[At(id)]) + "/" +
         std::to_string(PortraitStage(age, IsFemale(id)));
}

void CharacterHolder::UpdateContactList() {
  const std::size_t n = Strength.size();
  ContactID.resize(n);
  // A contact's id is its slot index, so the list can be rebuilt from the length alone, whatever
  // it held before.
  for (std::size_t i = 0; i < n; ++i) ContactID[i] = static_cast<int>(i);
  // An older save's flags of another length start afresh, all in contact.
  if (OutOfContacts.size() != n) OutOfContacts.assign(n, false);
  if (links_.listsChanged) links_.listsChanged();
}

// Above 10 a relation only decays; at 10 or below it may break. A friend or child at that level
// simply stays there, while a partner becomes an Ex and an Ex leaves contact.
void CharacterHolder::AutoDecreaseStrength() {
  const std::size_t n = std::min(Strength.size(), relationType.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int id = static_cast<int>(i);
    if (Strength[i] > 10) {
      // Cannot go below 0: the strength is at least 11 and the largest loss is 5, so the lowest
      // result is 6. The break, if any, waits for the next monthly call.
      Strength[i] -= MonthlyLoss(relationType[i]);
      continue;
    }
    // Kept because relationType changes below, and the message must still depend on what the
    // relation was.
    const RelationType was = relationType[i];
    if (was == RelationType::LifePartner || was == RelationType::InRelationShip) {
      PlayerIsMarried = false;
      partnerID = -1;
      if (i < CharacterHour.size()) CharacterHour[i] = 0;
      TotalcharacterHourCalc();
      // The 10 points usually keep the new Ex in contact for now: 7 becomes 17, so the test below
      // fails. From 0 the result is exactly 10, and the Ex leaves in this same pass.
      IncrementRelationshipStrength(id, 10);
      Info(was == RelationType::LifePartner ? "Your spouse don't want to stay with you"
                                            : "You partner left you");
      relationType[i] = RelationType::Ex;
    }
    // Reads relationType again instead of was, so it covers both an old Ex and one made just
    // above. InContact keeps the message from repeating every month for someone who has already
    // left.
    if (relationType[i] == RelationType::Ex && Strength[i] <= 10 && InContact(id)) {
      Info("Your Ex don't want see you again");
      LeaveContact(id);
      if (links_.activatePanel) links_.activatePanel(2);
    }
  }
  // The upper bound of Int is not included, so this draws 1 to 5. Without a random source it is 5.
  MaxAdoptBabyCountPerMonth = links_.random ? links_.random->Int(1, 6) : 5;
  // Needed after the loop: the decay changes strengths directly, and the call made while a partner
  // was breaking up still saw the old relation type.
  ContributionCalc();
}

void CharacterHolder::RelationTimer() {
  for (int& m : MonthInRelation) m += 1;
  for (int& m : MakeLovePerMonth) m = 0;
  // Raises the allowance to at least 10 and leaves a higher one untouched.
  if (MaxFriendSearchPerMonth < 10) MaxFriendSearchPerMonth = 10;
  const std::size_t n = std::min({Strength.size(), relationType.size(), CharacterHour.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const int h = CharacterHour[i];
    // People out of contact are skipped here without a flag test, because leaving sets their hours
    // to 0.
    if (h <= 0) continue;
    // Five hours with a life partner give 5 * 3 + 2 = 17; five with a friend give 7.
    const int gain = h * HourFactor(relationType[i]) + 2;
    if (Strength[i] < 60) {
      IncrementRelationshipStrength(static_cast<int>(i), gain);
    } else {
      // From 60 upwards the gain is added without a message. This path has no cap of its own, so
      // the min below is what holds it to 100.
      Strength[i] += gain;
    }
    Strength[i] = std::min(Strength[i], 100);
  }
}

void CharacterHolder::SubscribeBirthdayCheck() {
  // The flag prevents a second subscription, which could raise an age twice on one birthday. The
  // handler captures this, so it must be removed before the holder goes away.
  if (birthdaySubscribed_ || !links_.newDay) return;
  links_.newDay->Subscribe(kBirthdayHandler, [this] { CheckBirthListThisMonth(); });
  birthdaySubscribed_ = true;
}

void CharacterHolder::UnsubscribeBirthdayCheck() {
  if (!birthdaySubscribed_ || !links_.newDay) return;
  links_.newDay->Unsubscribe(kBirthdayHandler);
  birthdaySubscribed_ = false;
}

// Changes no age itself: it rebuilds the list of slots born this month and switches the daily
// check on or off to match. If the check is already on and the new month also has birthdays, it
// simply carries on with the new list.
void CharacterHolder::UpdateAge() {
  const int month = links_.month ? *links_.month : 1;
  BirthCharThisMonth.clear();
  for (std::size_t i = 0; i < BirthMonths.size(); ++i) {
    if (BirthMonths[i] == month) BirthCharThisMonth.push_back(static_cast<int>(i));
  }
  bool local = birthdaySubscribed_;
  // Refers to the calendar's own flag when linked, so the writes below reach it. Otherwise a copy
  // of birthdaySubscribed_ stands in, and the subscribe calls keep the real state.
  bool& flag = links_.itsFriendsBirthdate ? *links_.itsFriendsBirthdate : local;
  if (!BirthCharThisMonth.empty() && !flag) {
    flag = true;
    SubscribeBirthdayCheck();
  } else if (BirthCharThisMonth.empty() && flag) {
    flag = false;
    UnsubscribeBirthdayCheck();
  }
}

void CharacterHolder::ResumeBirthdayCheck() {
  // The calendar keeps its flag in the save but not the subscription: a month with
  // birthdays gets its daily check back, so a contact's birthday still counts.
  bool local = false;
  bool& flag = links_.itsFriendsBirthdate ? *links_.itsFriendsBirthdate : local;
  // Decides by the saved list, not by the flag. A loaded flag may already be true with no
  // subscription behind it, and UpdateAge would then see nothing to do.
  if (BirthCharThisMonth.empty()) {
    flag = false;
    UnsubscribeBirthdayCheck();
    return;
  }
  flag = true;
  SubscribeBirthdayCheck();
}

// Adds a year on each call whose date matches, so it must run once per day. A contact added during
// the month is not in the list until UpdateAge runs again, so a newborn does not age on the day it
// is born.
void CharacterHolder::CheckBirthListThisMonth() {
  const int date = links_.date ? *links_.date : 1;
  for (int id : BirthCharThisMonth) {
    // The list comes from the save as well as from UpdateAge, so an id outside either array is
    // passed over.
    if (id < 0 || At(id) >= BirthDates.size() || At(id) >= Age.size()) continue;
    if (BirthDates[At(id)] == date) Age[At(id)] += 1;
  }
}

}  // namespace orv
