#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/FieldList.h"
#include "engine/clock/Scheduler.h"
#include "engine/device/WallClock.h"
#include "rewards/IdleRules.h"

namespace orv {

class Registry;
struct Managers;

// The daily bonus reminders, as the idle clock drives them. The notification service
// implements it; without one nothing is scheduled.
struct Reminders {
  virtual ~Reminders() = default;
  // Schedules the reminder for the next claim.
  virtual void SetNotification() {}
  // Cancels every scheduled reminder.
  virtual void CancelAllNotification() {}
};

// Time away and the daily bonus. The wall-clock stamps live in the save; on load the
// minutes since the last month step become game months (ten real minutes each, up to the
// cap), replayed by a reduced monthly step, and summed up in a welcome-back text.
class IdleManager {
 public:
  explicit IdleManager(Managers& m) : m_(m) {}
  void Register(Registry& r);

  // The longest time away that is replayed: a saved one outside 60..1499 is the hour.
  static int KeptRealMinutes(int minutes) { return minutes >= 60 && minutes < 1500 ? minutes : 60; }
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("IdleManager.MaxRealMinutes", MaxRealMinutes,
      Saved("MaxRealMinutes").Loaded(KeptRealMinutes));
    v("IdleManager.NumberOfDaysBonused", NumberOfDaysBonused, Saved("NumberOfDaysBonused"));
    v("IdleManager.LastYear", LastYear, Saved("LastYear"));
    v("IdleManager.LastMonth", LastMonth, Saved("LastMonth"));
    v("IdleManager.LastDate", LastDate, Saved("LastDate"));
    v("IdleManager.LastHour", LastHour, Saved("LastHour"));
    v("IdleManager.LastMin", LastMin, Saved("LastMin"));
    v("IdleManager.LastSec", LastSec, Saved("LastSec"));
    v("IdleManager.LastClaimYear", LastClaimYear, Saved("LastClaimYear"));
    v("IdleManager.LastClaimMonth", LastClaimMonth, Saved("LastClaimMonth"));
    v("IdleManager.LastClaimDate", LastClaimDate, Saved("LastClaimDate"));
    v("IdleManager.LastClaimHour", LastClaimHour, Saved("LastClaimHour"));
    v("IdleManager.LastClaimMin", LastClaimMin, Saved("LastClaimMin"));
    v("IdleManager.LastClaimSec", LastClaimSec, Saved("LastClaimSec"));
  }

  // The streak lapses when more than this has passed since the last claim.
  static constexpr long long MaxTsSeconds = idle::kStreakLapseSeconds;
  // Life coins of streak day `day` (0..9): 5 x 2^day; any other day pays nothing.
  static int BonusCoins(int day);

  // Called by the loader once the saved fields are back: rebuilds the two clocks (invalid
  // stamps are replaced) and runs GetDataWhileInIdle one second later.
  void RestoreDataFromSaveGame();
  // Replays the months spent away and builds SData; a life that has ended replays nothing
  // and leaves SData empty. No more months are replayed than MonthsLeftToLive, and the
  // stop request, when set, is asked before each month.
  void GetDataWhileInIdle();
  // The months before the player's age reaches the oldest a life can be.
  int MonthsLeftToLive() const;
  // Asked before each replayed month: true stops the replay (a host that is quitting).
  void SetStopRequest(std::function<bool()> stop) { stopRequested_ = std::move(stop); }
  // Runs a replay that RestoreDataFromSaveGame has scheduled and that has not run yet.
  void FinishPendingReplay();
  // min(MaxRealMinutes, realMinutes) / 10; negative minutes give a negative count.
  int CalculateMonthsWithidleTime(int realMinutes) const;
  // One month of the reduced simulation (December only turns the year).
  void SimulateIdleMonth();
  // Shows SData in the info box; an empty text shows nothing.
  void ShowIdleUpdatesDialog();
  // Stamps the last-played fields with the real local time now.
  void MonthlyLastYearUpdates();
  // Reads the real local time into CurrentPlayTime, stamps it as last played and returns it.
  CivilTime GetSystemCurrentTime();

  // True when at least 24 hours have passed since the last claim.
  bool BonusAvailableCheck();
  // More than two days since the last claim resets the streak (and saves).
  void CheckIfItsTooLate();
  // Pays day `DayNumber`'s coins, stamps the claim, advances the streak, arranges the
  // reminders, goes to the main screen and saves.
  void ClaimBonus(int DayNumber);
  // Stamps the last claim with the real local time now.
  void UpdateLastClaimedTime();
  void ClaimLifeCoins(int Coins);
  void NewPermanentStartCash(float value);
  void IncreaseMaxRealMinutesIdle(int mins);
  // Saves the game half a second later.
  void SaveGameNow();

  // The reminders hook; null means none (the default does nothing).
  void SetReminders(Reminders* reminders) { reminders_ = reminders ? reminders : &none_; }
  Reminders& reminders() { return *reminders_; }

  int MaxRealMinutes = 60;
  int NumberOfDaysBonused = 0;
  int LastYear = 0, LastMonth = 0, LastDate = 0, LastHour = 0, LastMin = 0, LastSec = 0;
  int LastClaimYear = 0, LastClaimMonth = 0, LastClaimDate = 0, LastClaimHour = 0, LastClaimMin = 0,
      LastClaimSec = 0;

  // Not saved.
  CivilTime CurrentPlayTime;
  CivilTime LastPlayTime;
  CivilTime LastBonusClaimedTime = idle::kNoClaimYet;
  std::string SData;

 private:
  // The six claim fields the save keeps, from a time.
  void StoreClaimStamp(const CivilTime& t);
  idle::Snapshot Snap() const;

  Managers& m_;
  TimerId replayTimer_ = 0;
  Reminders none_;
  Reminders* reminders_ = &none_;
  std::function<bool()> stopRequested_;
};

}  // namespace orv
