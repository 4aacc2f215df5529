// The roster's monthly child steps and the birth.
#include <algorithm>

#include "engine/random/Random.h"
#include "family/CharacterHolder.h"
#include "family/ChildRules.h"
#include "family/NameList.h"
#include "ui/MessageSink.h"

namespace orv {

namespace {
std::size_t At(int id) { return static_cast<std::size_t>(id); }
// The bounds of the random wait, in real seconds, between the end of a pregnancy and the birth.
constexpr float kMinBirthDelay = 1.0f;
constexpr float kMaxBirthDelay = 40.0f;
}  // namespace

// Without the qualifier the name would find this method itself instead of the shared rule.
void CharacterHolder::RecheckChildCare() { orv::RecheckChildCare(*this); }

// Uses ChildCount as the last recount left it. Two children in three rooms pass; two in two rooms
// set roomLess, and every child and life partner loses 5 strength. A negative room count, also
// used when no hook is set, sets roomLess but costs no strength.
void CharacterHolder::CheckRoomForChildrens() {
  const int rooms = links_.homeRooms ? links_.homeRooms() : -1;
  // Stands in when no flag is linked, so the code below can write through roomLess either way.
  bool local = false;
  bool& roomLess = links_.roomLess ? *links_.roomLess : local;
  if (rooms < 0) {
    roomLess = true;
    return;
  }
  // n children need n + 1 rooms.
  if (ChildCount < rooms) {
    roomLess = false;
    return;
  }
  const int n = std::min(Count(), static_cast<int>(relationType.size()));
  for (int i = 0; i < n; ++i) {
    const RelationType r = relationType[At(i)];
    if (r == RelationType::Chiild || r == RelationType::LifePartner) {
      DecreaseRelationshipStrength(i, 5);
    }
  }
  roomLess = true;
}

// Ages 20 and 24 make a couple age of 32 and a chance of 40, so a draw of 55 ends the step and
// trying goes on next month. Without a random source the draw is 0, which is never above the
// chance.
void CharacterHolder::TryingForChildPerMonth() {
  if (!TryingForChild || !Has(partnerID)) return;
  const int playerAge = links_.playerAge ? *links_.playerAge : 18;
  const int partnerAge = At(partnerID) < Age.size() ? Age[At(partnerID)] : 0;
  const int chance = GetChanceOfPregnent(CoupleAge(playerAge, partnerAge));
  const int r = links_.random ? links_.random->Int(0, 100) : 0;
  if (r > chance) return;
  const bool playerFemale = links_.avatars && MainCharcter >= 0 &&
                            At(MainCharcter) < links_.avatars->size() &&
                            (*links_.avatars)[At(MainCharcter)].IsFemale;
  const bool partnerFemale = IsFemale(partnerID);
  // A pregnancy starts only when exactly one of the two is female, and that one carries it. Trying
  // is switched off afterwards in either case.
  if (partnerFemale && !playerFemale) {
    // The countdown list may be shorter than the roster, so it is grown before the partner's slot
    // is written.
    PregnentCountDown.resize(At(Count()), 0);
    PregnentCountDown[At(partnerID)] = 9;
    Info("Your Life Partner " + CharacterNames[At(partnerID)] + " Is Pregnent");
  } else if (!partnerFemale && playerFemale) {
    PlayerIsPregnent = 9;
    Info("You Are Pregnent");
  }
  TryingForChild = false;
}

// A countdown set to 9 reaches 1 after eight calls, and the ninth clears it and starts the birth.
// Clearing it first means one pregnancy brings one birth.
void CharacterHolder::PregnancyCountDown() {
  auto delay = [this] {
    return links_.random ? links_.random->Float(kMinBirthDelay, kMaxBirthDelay) : kMinBirthDelay;
  };
  for (int& c : PregnentCountDown) {
    if (c > 1) {
      c -= 1;
    } else if (c == 1) {
      c = 0;
      NewChildBornCode(delay());
    }
  }
  if (PlayerIsPregnent > 1) {
    PlayerIsPregnent -= 1;
  } else if (PlayerIsPregnent == 1) {
    PlayerIsPregnent = 0;
    NewChildBornCode(delay());
  }
}

void CharacterHolder::Born() {
  Mini("New Child Born");
  ChildCode();
}

// Without a timer the child is born at once. Otherwise the birth is counted as pending and the
// callback carries the round it was started in, which lets BirthsDueNow and StartNewLife cancel it
// by moving the round on.
void CharacterHolder::NewChildBornCode(double sec) {
  // An ended life's calendar never runs again: its births do not wait for it.
  if (!links_.afterRealSeconds || (links_.lifeEnded && links_.lifeEnded())) {
    Born();
    return;
  }
  ++pendingBirths_;
  const int round = birthRound_;
  links_.afterRealSeconds(sec, [this, round] {
    if (round != birthRound_) return;  // it came already
    // Taken off before the pause test, because waiting again goes back through NewChildBornCode,
    // which counts the birth anew.
    --pendingBirths_;
    const bool stopped =
        (links_.speed && *links_.speed <= 0.0f) || (links_.paused && *links_.paused);
    if (stopped) {
      NewChildBornCode(links_.random ? links_.random->Float(kMinBirthDelay, kMaxBirthDelay)
                                     : kMinBirthDelay);
      return;
    }
    Born();
  });
}

// Brings every waiting birth now. With two pending, the round moves on, both children are born
// here, and their two timers later see an old round and return without touching the new count.
int CharacterHolder::BirthsDueNow() {
  const int due = pendingBirths_;
  if (due == 0) return 0;
  ++birthRound_;
  pendingBirths_ = 0;
  for (int k = 0; k < due; ++k) Born();
  return due;
}

// Draws picture, name and orientation for a newborn and adds it at age 0, returning its slot. With
// no random source the orientation stays heterosexual.
int CharacterHolder::ChildCode() {
  const int avatarCount = links_.avatars ? static_cast<int>(links_.avatars->size()) : 0;
  profileImageID = links_.random ? links_.random->Int(0, avatarCount) : 0;
  const bool female = links_.avatars && profileImageID < avatarCount &&
                      (*links_.avatars)[At(profileImageID)].IsFemale;
  int index = links_.random ? static_cast<int>(links_.random->Float(0.0f, 20.0f)) : 0;
  index = std::clamp(index, 0, NameList::kDrawnNames - 1);
  currentName =
      std::string(female ? NameList::FemaleName[At(index)] : NameList::maleName[At(index)]);
  // With no partner set at the birth (the partner left during the pregnancy) the draw is
  // made as for a heterosexual partner.
  PartnerPrefrence partner = PartnerPrefrence::Heterosexual;
  if (Has(partnerID) && At(partnerID) < partnerPrefrence.size()) {
    partner = partnerPrefrence[At(partnerID)];
  }
  currentSxOrient = static_cast<int>(PartnerPrefrence::Heterosexual);
  if (links_.random) {
    currentSxOrient = static_cast<int>(
        NewbornOrientation(static_cast<PartnerPrefrence>(MainSxPrefer), partner, *links_.random));
  }
  const int slot = AddNewChild(profileImageID, currentName, currentSxOrient, 0, 35,
                               kChildOccupation, static_cast<int>(CharacterNature::Happy));
  ContributionCalc();
  return slot;
}

void CharacterHolder::StartNewLife() {
  // Timers left from the life before carry the old round, so they bring no child into the new one.
  ++birthRound_;
  pendingBirths_ = 0;
  BirthCharThisMonth.clear();
  ResumeBirthdayCheck();
  // Drops the totals remembered from the previous life, which RecheckChildCare would otherwise
  // compare with the new family's.
  childCare = ChildCare{};
}

}  // namespace orv
