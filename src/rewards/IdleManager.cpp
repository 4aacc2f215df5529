#include "rewards/IdleManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {

CivilTime FromFields(int year, int month, int day, int hour, int minute, int second) {
  return CivilTime{year, month, day, hour, minute, second};
}

// Whole hours and minutes between two local times; a later `from` gives a negative span.
std::int64_t SecondsBetween(const CivilTime& from, const CivilTime& to) {
  return to.ToSeconds() - from.ToSeconds();
}

}  // namespace

void IdleManager::Register(Registry& r) {
  BindFields(r, *this);
  r.Computed("IdleManager.SData", [this] { return Value::Of(SData); });
  r.Computed("IdleManager.LastPlayTime", [this] { return Value::Of(LastPlayTime.ToString()); });
  r.Computed("IdleManager.LastBonusClaimedTime",
             [this] { return Value::Of(LastBonusClaimedTime.ToString()); });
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

int IdleManager::BonusCoins(int day) { return day >= 0 && day <= 9 ? 5 << day : 0; }

void IdleManager::RestoreDataFromSaveGame() {
  const bool invalid = LastYear <= 0 || LastMonth <= 0 || LastDate <= 0 || LastHour > 23 ||
                       LastClaimYear <= 2000 || LastClaimMonth <= 0 || LastClaimDate <= 0 ||
                       LastClaimHour > 23;
  if (invalid) {
    LastPlayTime = GetSystemCurrentTime();
    LastBonusClaimedTime = CivilTime{2021, 1, 1, 0, 0, 0};
  } else {
    LastPlayTime = FromFields(LastYear, LastMonth, LastDate, LastHour, LastMin, LastSec);
    LastBonusClaimedTime = FromFields(LastClaimYear, LastClaimMonth, LastClaimDate, LastClaimHour,
                                      LastClaimMin, LastClaimSec);
  }
  m_.clock.After(
      1.0, [this] { GetDataWhileInIdle(); }, TimeBase::Real);
}

int IdleManager::CalculateMonthsWithidleTime(int realMinutes) const {
  return std::min(MaxRealMinutes, realMinutes) / 10;
}

void IdleManager::GetDataWhileInIdle() {
  const CivilTime now = GetSystemCurrentTime();
  const std::int64_t seconds = SecondsBetween(LastPlayTime, now);
  // Truncated toward zero, as a span's whole minutes are.
  const std::int64_t minutes64 = seconds / 60;
  const int minutes =
      static_cast<int>(std::clamp<std::int64_t>(minutes64, -1000000000LL, 1000000000LL));
  const int months = CalculateMonthsWithidleTime(minutes);

  const float balanceBefore = m_.finance.BankBalance;
  const Player& p = m_.player;
  const int fitness = p.Fitness, happy = p.Happy, smart = p.Smart, looks = p.Looks;

  for (int i = 0; i < months; ++i) SimulateIdleMonth();

  if (months <= 0) {
    SData = "Welcome Back\n";
    return;
  }
  std::string text = "Welcome Back\n" + std::to_string(months) + " Months passed\n";
  const float balanceNow = m_.finance.BankBalance;
  if (balanceNow >= balanceBefore)
    text += "Profit : " + MoneyForamt(balanceNow - balanceBefore);
  else
    text += "Loss : " + MoneyForamt(balanceBefore - balanceNow);
  const auto change = [&text](const char* name, int before, int now) {
    if (now == before) return;
    text += std::string("\n") + name + (now > before ? " increased by " : " decreased by ") +
            std::to_string(std::abs(now - before)) + "%";
  };
  change("Fitness", fitness, p.Fitness);
  change("Happiness", happy, p.Happy);
  change("IQ", smart, p.Smart);
  change("Look's", looks, p.Looks);
  SData = std::move(text);
}

void IdleManager::SimulateIdleMonth() {
  TimeCode& t = m_.timeCode;
  if (t.month < 1 || t.month > 11) {
    // December (or a calendar out of range) is never replayed: it only turns the year.
    if (t.month >= 12) t.year += 1;
    t.month = 1;
    return;
  }
  const int month = t.month;
  if (m_.player.BirthMonth == month) m_.player.age += 1;
  CharacterHolder& roster = m_.characters;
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
  t.month += 1;
}

void IdleManager::ShowIdleUpdatesDialog() {
  if (SData.empty()) return;
  m_.dialogs.ShowLowInfoBox(SData);
}

CivilTime IdleManager::GetSystemCurrentTime() {
  CurrentPlayTime = m_.wallClock.LocalNow();
  LastYear = CurrentPlayTime.year;
  LastMonth = CurrentPlayTime.month;
  LastDate = CurrentPlayTime.day;
  LastHour = CurrentPlayTime.hour;
  LastMin = CurrentPlayTime.minute;
  LastSec = CurrentPlayTime.second;
  return CurrentPlayTime;
}

void IdleManager::MonthlyLastYearUpdates() { GetSystemCurrentTime(); }

bool IdleManager::BonusAvailableCheck() {
  CurrentPlayTime = m_.wallClock.LocalNow();
  return SecondsBetween(LastBonusClaimedTime, CurrentPlayTime) >= 24LL * 60 * 60;
}

void IdleManager::CheckIfItsTooLate() {
  CurrentPlayTime = m_.wallClock.LocalNow();
  if (SecondsBetween(LastBonusClaimedTime, CurrentPlayTime) > MaxTsSeconds) {
    NumberOfDaysBonused = 0;
    SaveGameNow();
  }
}

void IdleManager::ClaimBonus(int DayNumber) {
  ClaimLifeCoins(BonusCoins(DayNumber));
  UpdateLastClaimedTime();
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
  LastClaimYear = LastBonusClaimedTime.year;
  LastClaimMonth = LastBonusClaimedTime.month;
  LastClaimDate = LastBonusClaimedTime.day;
  LastClaimHour = LastBonusClaimedTime.hour;
  LastClaimMin = LastBonusClaimedTime.minute;
  LastClaimSec = LastBonusClaimedTime.second;
}

void IdleManager::ClaimLifeCoins(int Coins) { m_.player.LifeCoins += Coins; }

void IdleManager::NewPermanentStartCash(float value) { m_.player.StartCash = value; }

void IdleManager::IncreaseMaxRealMinutesIdle(int mins) { MaxRealMinutes = mins; }

void IdleManager::SaveGameNow() {
  m_.clock.After(0.5, [this] { m_.saves.SaveGame(); });
}

}  // namespace orv
