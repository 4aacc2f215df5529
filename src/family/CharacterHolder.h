#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/FieldList.h"
#include "data/DesignData.h"
#include "engine/base/Result.h"

namespace orv {

class Registry;
class MessageSink;
class Random;
class GameEvent;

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
// Which interactions a profile offers.
enum class RelationSense {
  NonRomantic = 0,
  RomanticPosible = 1,
  InRelationship = 2,
  XRelation = 3,
  Spouse = 4,
  Child = 5,
};

// The member names are what the player reads ("Friend", "Bisexual", "Angry").
const char* RelationTypeName(RelationType r);
const char* PartnerPrefrenceName(PartnerPrefrence p);
const char* CharacterNatureName(CharacterNature n);

// "January".."December"; any other number gives "January".
std::string birthMonthShow(int month);
// A portrait's life stage by age: 0 up to 37, 1 to 59, 2 to 79, then 3 for a man and 2 for
// a woman (women have three portraits).
int PortraitStage(int age, bool isFemale);

// What the roster reaches outside itself. Each link may be absent (tests, a roster on its
// own): then that effect is skipped.
struct RosterLinks {
  MessageSink* messages = nullptr;
  int* happinessFromFriends = nullptr;  // Player.HappinessFromFriends
  Random* random = nullptr;
  const std::vector<Character>* avatars = nullptr;  // AllCharacterAvatars, by CharacterID
  const std::vector<Job>* jobs = nullptr;           // the job catalogue, by JobID
  const int* month = nullptr;                       // the calendar's month and day
  const int* date = nullptr;
  bool* itsFriendsBirthdate = nullptr;  // the calendar's flag: the daily check is subscribed
  GameEvent* newDay = nullptr;
  std::function<void(int)> activatePanel;
  std::function<void()> listsChanged;  // the contact and child lists rebuild their rows
  const int* playerAge = nullptr;
  bool* roomLess = nullptr;        // Player.RoomLess
  std::function<int()> homeRooms;  // rooms of the player's home; negative: no home
  const float* speed = nullptr;    // the calendar's; 0 while it is stopped
  const bool* paused = nullptr;    // the pause button's: stopped as well
  // The life is over: its calendar will not run again.
  std::function<bool()> lifeEnded;
  // Runs an operation after some real seconds.
  std::function<void(double, std::function<void()>)> afterRealSeconds;
};

// The child-care recount's memory of the last recount; not saved, 0 at each start.
struct ChildCare {
  int LastTotalAge = 0;
  int LastOutofContactChilds = 0;
  int lastTotalChildCount = 0;
};

// Everyone the player knows, in parallel arrays indexed by slot. A slot is never freed or
// reused: someone who leaves the player's life is only marked out of contacts.
class CharacterHolder {
 public:
  // The job every child holds, as births and adoptions give it.
  static constexpr int kChildOccupation = 1;

  void Register(Registry& r);
  void Bind(RosterLinks links) { links_ = std::move(links); }
  const RosterLinks& Links() const { return links_; }

  // Number of slots ever added.
  int Count() const { return static_cast<int>(Strength.size()); }
  bool Has(int id) const { return id >= 0 && id < Count(); }
  // An unused flag array as the save writes it: cut or padded (false) to the roster's length.
  std::vector<bool> FittedFlags(const std::vector<bool>& flags) const {
    std::vector<bool> out = flags;
    out.resize(Strength.size(), false);
    return out;
  }
  bool InContact(int id) const;
  // The one way someone leaves the player's life: the slot is marked out of contacts and the
  // weekly hours booked with them are freed (nobody meets the player any more who has left),
  // the total recounted. The callers add what their own way of parting does besides.
  void LeaveContact(int id);
  // After a load: hours a save still books with someone out of contacts are freed, as
  // leaving would have freed them.
  void FreeHoursOfThoseGone();

  // Appends an adult; the birthday is drawn (month 1..11, day 1..27). Returns its slot.
  int AddNewCharacter(int selectAvatar, const std::string& NewName, int sxPrefer, int NewAge,
                      int NewStrenght, int NewOccupation, int NewRelationType, int natureMood);
  // Appends a child born or adopted today: today's date is its birthday. Returns its slot.
  int AddNewChild(int selectAvatar, const std::string& NewName, int sxPrefer, int NewAge,
                  int NewStrenght, int NewOccupation, int natureMood);

  int GetStrength(int ID) const;
  // The short messages name the value asked for, not what was actually gained or lost.
  void IncrementRelationshipStrength(int ID, int ValueToAdd);
  void DecreaseRelationshipStrength(int ID, int ValueToDeduct);
  void SetStrengthValue(int Id, int value);
  // Player.HappinessFromFriends from the strengths of everyone in contact.
  int ContributionCalc();
  int TotalcharacterHourCalc();
  void GetinRelationship(bool RelationIsActive, int ID, bool ItsSpouse);
  // The slot's sprite for its current age ("avatar/<id>/<stage>"); empty for no slot.
  std::string GetCurrentAvatar(int id) const;
  bool IsFemale(int id) const;
  void UpdateContactList();

  // Monthly steps.
  void AutoDecreaseStrength();
  void RelationTimer();
  void UpdateAge();
  // Daily, in months with birthdays.
  void CheckBirthListThisMonth();
  // After a load: a month with birthdays has its daily check again.
  void ResumeBirthdayCheck();
  bool BirthdayCheckSubscribed() const { return birthdaySubscribed_; }

  // Children: the monthly steps after the birthdays, in their order.
  void RecheckChildCare();
  void CheckRoomForChildrens();
  void TryingForChildPerMonth();
  void PregnancyCountDown();
  // A birth: after `sec` real seconds, "New Child Born" and the newborn, or, while the
  // calendar is stopped, another wait.
  void NewChildBornCode(double sec);
  // Draws and adds the newborn. Returns its slot.
  int ChildCode();
  // Births waiting out their delay.
  int PendingBirths() const { return pendingBirths_; }
  // Every waiting birth comes now, whatever the calendar does: the game is closing, or the
  // life is ending or giving way to another, and a pregnancy that has run its course is
  // never lost. Returns how many came.
  int BirthsDueNow();
  // A new life: this month's birthdays belong to the old one (its waiting births came before).
  void StartNewLife();

  ChildCare childCare;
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
    // No rule uses these four; the roster keeps them as they were loaded, but the file
    // holds every contact array at the roster's length, as a save is checked on loading.
    const auto fitted = [this](const std::vector<bool>& flags) { return FittedFlags(flags); };
    v("CharacterHolder.PurposedForRelationship", PurposedForRelationship, Reset(Empty),
      Saved("PurposedForRelationship").Stored(fitted));
    v("CharacterHolder.PurposedForMarriage", PurposedForMarriage, Reset(Empty),
      Saved("PurposedForMarriage").Stored(fitted));
    v("CharacterHolder.CheapGifted", CheapGifted, Reset(Empty),
      Saved("CheapGifted").Stored(fitted));
    v("CharacterHolder.ExpensiveGifted", ExpensiveGifted, Reset(Empty),
      Saved("ExpensiveGifted").Stored(fitted));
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
  int ChacterInteractID = -1;
  // The newborn being drawn.
  int profileImageID = 0;
  std::string currentName;
  int currentSxOrient = 1;

 private:
  int Append(int avatar, const std::string& name, int sxPrefer, int age, int strength, int job,
             RelationType type, int nature, int birthMonth, int birthDate);
  // Refuses what a script asks the roster to add or point at when the game itself never makes
  // it (an avatar or a job outside its catalogue, a preference, relation or nature that is
  // none of them, a strength beyond 0..100): the life must stay one the save keeps.
  Status ScriptedContact(int avatar, int sxPrefer, int age, int strength, int job, int type,
                         int nature) const;
  void Mini(const std::string& text) const;
  // "New Child Born" and the newborn.
  void Born();
  void Info(const std::string& text) const;
  void SubscribeBirthdayCheck();
  void UnsubscribeBirthdayCheck();

  RosterLinks links_;
  bool birthdaySubscribed_ = false;
  int pendingBirths_ = 0;
  // Which round of waits a waiting birth belongs to: a new life, or the births made to come
  // at once, leave the waits begun before with nothing to do.
  int birthRound_ = 0;
};

}  // namespace orv
