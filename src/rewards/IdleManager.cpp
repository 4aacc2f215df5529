#include "rewards/IdleManager.h"

#include <algorithm>
#include <cstdint>

#include "core/FieldVisitors.h"
#include "core/PlayLimits.h"
#include "core/Saturate.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "rewards/IdleRules.h"

namespace orv {

void IdleManager::Register(Registry& r) {
  BindFields(r, *this);
  r.Computed("IdleManager.SData", [this] { return Value::Of(SData); });
  r.Computed("IdleManager.LastPlayTime", [this] { return Value::Of(LastPlayTime.ToString()); });
  r.Computed("IdleManager.LastBonusClaimedTime",
             [this] { return Value::Of(LastBonusClaimedTime.ToString()); });
  // Worked out on each read, against the wall clock at that moment.
  r.Computed("IdleManager.BonusAvailable", [this] { return Value::Of(BonusAvailableCheck()); });
  r.Op("IdleManager.RestoreDataFromSaveGame", [this] { RestoreDataFromSaveGame(); });
  r.Op("IdleManager.GetDataWhileInIdle", [this] { GetDataWhileInIdle(); });
  r.Op("IdleManager.ShowIdleUpdatesDialog", [this] { ShowIdleUpdatesDialog(); });
  r.Op("IdleManager.MonthlyLastYearUpdates", [this] { MonthlyLastYearUpdates(); });
  r.Op("IdleManager.CheckIfItsTooLate", [this] { CheckIfItsTooLate(); });
  r.Op("IdleManager.ClaimBonus", [this](int day) { ClaimBonus(day); });
  r.Op("IdleManager.UpdateLastClaimedTime", [this] { UpdateLastClaimedTime(); });
  r.Op("IdleManager.ClaimLifeCoins", [this](int coins) { ClaimLifeCoins(coins); });
  r.Op("IdleManager.IncreaseMaxRealMinutesIdle",
       [this](int mins) { IncreaseMaxRealMinutesIdle(mins); });
}

int IdleManager::BonusCoins(int day) { return idle::BonusCoins(day); }

void IdleManager::RestoreDataFromSaveGame() {
  // Filled by position, so the order must stay that of idle::Stamps: twelve ints in the wrong
  // order would still compile.
  const idle::Stamps saved{LastYear,      LastMonth,     LastDate,      LastHour,
                           LastMin,       LastSec,       LastClaimYear, LastClaimMonth,
                           LastClaimDate, LastClaimHour, LastClaimMin,  LastClaimSec};
  if (idle::StampsValid(saved)) {
    LastPlayTime = idle::LastPlayed(saved);
    LastBonusClaimedTime = idle::LastClaim(saved);
  } else {
    // This call also rewrites the saved last-played fields. The replay a second later then finds
    // zero minutes away and steps no months.
    LastPlayTime = GetSystemCurrentTime();
    LastBonusClaimedTime = idle::kNoClaimYet;
    // Kept in the claim's fields too, so that the next load finds real stamps: a life that
    // never claims a bonus would otherwise never have its time away replayed.
    StoreClaimStamp(idle::kNoClaimYet);
  }
  // A second load within the same second replaces the first timer, so the months are not replayed
  // twice.
  m_.clock.Cancel(replayTimer_);
  replayTimer_ = m_.clock.After(
      1.0, [this] { GetDataWhileInIdle(); }, TimeBase::Real);
}

void IdleManager::FinishPendingReplay() {
  // Once the timer has fired or been cancelled there is nothing to bring forward, and a second
  // call does nothing.
  if (!m_.clock.IsPending(replayTimer_)) return;
  m_.clock.Cancel(replayTimer_);
  GetDataWhileInIdle();
}

int IdleManager::CalculateMonthsWithidleTime(int realMinutes) const {
  return idle::MonthsAway(MaxRealMinutes, realMinutes);
}

idle::Snapshot IdleManager::Snap() const {
  const Player& p = m_.player;
  return {m_.finance.BankBalance, p.Fitness, p.Happy, p.Smart, p.Looks};
}

void IdleManager::GetDataWhileInIdle() {
  const CivilTime now = GetSystemCurrentTime();
  // A life that has ended (quit on its game-over panel) lives no months while away, and
  // there is no one to welcome back.
  if (m_.player.Health <= 0) {
    SData.clear();
    return;
  }
  const int away = CalculateMonthsWithidleTime(idle::MinutesBetween(LastPlayTime, now));
  // However long the time away, the life lives no more months than it has left.
  const int due = std::min(away, MonthsLeftToLive());
  const idle::Snapshot before = Snap();
  int months = 0;
  // A host that is quitting stops the replay between two months; the months lived so far
  // stay lived and are summed up. The replay also stops at the calendar's last month: the
  // year after it cannot be kept.
  while (months < due && !(stopRequested_ && stopRequested_())) {
    if (m_.timeCode.InLastMonth()) break;
    SimulateIdleMonth();
    ++months;
  }
  // The date on the top panel follows the months lived away.
  if (months > 0) m_.timeCode.UpdateTextOfDate();
  SData = idle::Summary(months, before, Snap());
}

int IdleManager::MonthsLeftToLive() const {
  // Every twelve replayed months hold one birthday at most; an age never passes the oldest.
  const std::int64_t years = std::clamp<std::int64_t>(std::int64_t{limits::kMaxAge} - m_.player.age,
                                                      0, limits::kMaxAge - limits::kMinAge);
  return static_cast<int>(years * 12);
}

void IdleManager::SimulateIdleMonth() {
  TimeCode& t = m_.timeCode;
  // The turn of the year uses up one of the counted months. Three months from November live
  // November, turn December into January of the next year, then live January.
  if (t.month < 1 || t.month > 11) {
    // December (or a calendar out of range) is never replayed: it only turns the year.
    if (t.month >= 12) t.year += 1;
    t.month = 1;
    return;
  }
  const int month = t.month;
  if (m_.player.BirthMonth == month) m_.player.age += 1;
  CharacterHolder& roster = m_.characters;
  // The two lists run in parallel; stopping at the shorter keeps the index valid in both.
  const std::size_t n = std::min(roster.BirthMonths.size(), roster.Age.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (roster.BirthMonths[i] == month) roster.Age[i] += 1;
  }
  roster.RelationTimer();
  m_.player.IdleStateUpdates();
  m_.week.AnUpdate();
  m_.business.businessScriptPerMonth();
  m_.finance.IdleTimeBackCalculation();
  m_.loans.DeductFromLoanMonthly(m_.finance.BankBalance);
  // Moved on last, so the steps above run while the calendar still shows the month being lived.
  t.month += 1;
}

void IdleManager::ShowIdleUpdatesDialog() {
  if (SData.empty()) return;
  m_.dialogs.ShowLowInfoBox(SData);
}

namespace {
// A moment written into the six saved fields of one stamp.
void Store(const CivilTime& t, int& year, int& month, int& day, int& hour, int& minute,
           int& second) {
  year = t.year;
  month = t.month;
  day = t.day;
  hour = t.hour;
  minute = t.minute;
  second = t.second;
}
}  // namespace

CivilTime IdleManager::GetSystemCurrentTime() {
  CurrentPlayTime = m_.wallClock.LocalNow();
  Store(CurrentPlayTime, LastYear, LastMonth, LastDate, LastHour, LastMin, LastSec);
  return CurrentPlayTime;
}

void IdleManager::MonthlyLastYearUpdates() { GetSystemCurrentTime(); }

bool IdleManager::BonusAvailableCheck() {
  // Reads the clock directly because the bonus tile asks on its updates, and GetSystemCurrentTime
  // would restamp the last-played fields each time.
  CurrentPlayTime = m_.wallClock.LocalNow();
  return CurrentPlayTime.ToSeconds() - LastBonusClaimedTime.ToSeconds() >= idle::kBonusEverySeconds;
}

void IdleManager::CheckIfItsTooLate() {
  CurrentPlayTime = m_.wallClock.LocalNow();
  // Strictly more than 48 hours: a claim exactly two days after the last one still continues the
  // streak.
  if (CurrentPlayTime.ToSeconds() - LastBonusClaimedTime.ToSeconds() > idle::kStreakLapseSeconds) {
    NumberOfDaysBonused = 0;
    SaveGameNow();
  }
}

// Expects the caller to have checked the day and that the bonus is due, as
// ClaimBonusPanel::ClaimButton does.
void IdleManager::ClaimBonus(int DayNumber) {
  ClaimLifeCoins(BonusCoins(DayNumber));
  UpdateLastClaimedTime();
  // The count is also the index of the next day to claim. Claiming day 9 raises it from 9 to 10,
  // which ends the streak, so the reminders are cancelled instead of renewed.
  if (NumberOfDaysBonused > 9) {
    reminders_->CancelAllNotification();
  } else {
    NumberOfDaysBonused += 1;
    if (NumberOfDaysBonused > 9)
      reminders_->CancelAllNotification();
    else
      reminders_->SetNotification();
  }
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
  SaveGameNow();
}

void IdleManager::UpdateLastClaimedTime() {
  LastBonusClaimedTime = m_.wallClock.LocalNow();
  StoreClaimStamp(LastBonusClaimedTime);
}

void IdleManager::StoreClaimStamp(const CivilTime& t) {
  Store(t, LastClaimYear, LastClaimMonth, LastClaimDate, LastClaimHour, LastClaimMin, LastClaimSec);
}

void IdleManager::ClaimLifeCoins(int Coins) {
  m_.player.LifeCoins = SaturatingAdd(m_.player.LifeCoins, Coins);
}

void IdleManager::NewPermanentStartCash(float value) { m_.player.StartCash = value; }

// Replaces the cap instead of adding to it: 120 makes it 120 whatever it was. A value outside
// 60..1499 comes back as 60 after a load.
void IdleManager::IncreaseMaxRealMinutesIdle(int mins) { MaxRealMinutes = mins; }

void IdleManager::SaveGameNow() {
  // The save is written when the timer fires, so it holds the state of that moment, not of the
  // call.
  m_.clock.After(0.5, [this] { m_.saves.SaveGame(); });
}

}  // namespace orv
