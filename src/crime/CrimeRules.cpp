/*
 * Applies the rules of heists and jail to one life, reached through a CrimeDesk of references and
 * callbacks instead of the managers themselves. A heist is set up by paying for a map and checked
 * before its start; it ends either in FinishMiniGame, which banks the loot, or in
 * CaughtInMiniGame, which turns the share carried into years and hands them to Getjailed.
 * Getjailed applies the whole term in one call, to calendar, player, work, belongings, relations
 * and plans. RegisterCrime offers some of these operations to the registry, building a desk for
 * each call that needs one.
 */
#include "crime/CrimeRules.h"

#include <algorithm>
#include <cmath>

#include "assets/PropertyRules.h"
#include "core/PlayLimits.h"
#include "core/Saturate.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

CrimeDesk CrimeDeskOf(Managers& m) {
  // The members follow CrimeDesk's declaration order. balance is bound by reference, so a rule
  // reading it after pay or receive sees the current figure. The callbacks hold m by reference, so
  // the managers must outlive the desk.
  return CrimeDesk{m.crime,
                   m.timeCode,
                   m.player,
                   m.jobs,
                   m.education,
                   m.vehicles,
                   m.property,
                   m.characters,
                   m.actions,
                   m.random,
                   m.dialogs,
                   m.finance.BankBalance,
                   [&m](float amount) { m.finance.DeductThisAmount(amount); },
                   [&m](float amount) { m.finance.BankBalance += amount; },
                   [&m] { m.saves.SaveGame(); },
                   [&m] { m.dialogs.ShowLifePassingInPrison(); },
                   [&m](float delaySeconds) {
                     if (delaySeconds <= 0.0f) {
                       m.buttonMap.ActivatePanel(Panel::MainScreen);
                       return;
                     }
                     // The timer captures m, not the desk, so a desk built for a single call may
                     // be gone when the switch happens.
                     m.clock.After(delaySeconds,
                                   [&m] { m.buttonMap.ActivatePanel(Panel::MainScreen); });
                   },
                   [&m](bool caught, float loot) { m.lifeLog.HeistOver(caught, loot); }};
}

float PlayerSpeedFor(int fitness) {
  if (fitness <= 30) return 2.0f;
  return static_cast<float>(fitness / 25);
}

float LockPickSpeedFor(int smart) {
  // The floor meets the slope at 10, since 10 / 50 is also 0.2; an IQ of 40 gives 0.8.
  if (smart <= 10) return 0.2f;
  return static_cast<float>(smart) / 50.0f;
}

int JailTermFor(float loot, float maxLoot) {
  // An empty map (or one whose loot is not known yet) cannot be shared out.
  if (!(maxLoot > 0.0f)) return 2;
  // The share in tenths of the map's loot: 4500 of 10000 gives 4.5, cut to 4 years below. The
  // negated comparison also sends a NaN to the minimum term.
  const float share = loot * 100.0f / maxLoot * 10.0f / 100.0f;
  if (!(share >= 3.0f)) return 2;
  // No more than the map holds can be carried.
  if (share >= 10.0f) return 10;
  return static_cast<int>(share);
}

void SetMiniPlayerSettings(CrimeDesk& d) {
  d.crime.PlayerSpeed = PlayerSpeedFor(d.player.Fitness);
  d.crime.PlayerLockPickSpeed = LockPickSpeedFor(d.player.Smart);
}

namespace {
// The maps are null until the heist game is built, and an ending called without them must still
// run.
void HideEveryMap(CrimeManager& c) {
  if (c.MiniGameMaps) c.MiniGameMaps->HideAll();
}

// How far a strong tie of `months` falls, upper bound excluded.
struct Drop {
  int lo, hi;
};
// An older tie falls less: 35 months lose 60 to 79, 36 months 40 to 59, and 60 months 20 to 29.
Drop StrongTieDrop(int months) {
  if (months < 36) return {60, 80};
  if (months < 60) return {40, 60};
  return {20, 30};
}
}  // namespace

void FinishMiniGame(CrimeDesk& d) {
  CrimeManager& c = d.crime;
  HideEveryMap(c);
  // Banked as it is; the next save carries it.
  if (c.MiniGameLoot > 0.0f) d.receive(c.MiniGameLoot);
  // heistOver may be left empty; the desk's other callbacks are called unchecked, so they must be
  // set.
  if (d.heistOver) d.heistOver(false, c.MiniGameLoot);
  d.messages.ShowLowInfoBox("Loot Amount : " + MoneyForamt(c.MiniGameLoot));
  c.MaxLoot = 0.0f;
  c.TotalGuards = 0;
  d.goToMainScreen(0.0f);
}

void CaughtInMiniGame(CrimeDesk& d) {
  CrimeManager& c = d.crime;
  // Copied before the maps are hidden, so the term and the report rest on the figures at the
  // moment of the catch.
  const float loot = c.MiniGameLoot;
  const float maxLoot = c.MaxLoot;
  HideEveryMap(c);
  // The running state pauses the calendar again on the next frame.
  d.calendar.PausedResume();
  // Told before Getjailed moves the year and clears the jobs.
  if (d.heistOver) d.heistOver(true, loot);
  Getjailed(d, JailTermFor(loot, maxLoot));
  d.goToMainScreen(2.0f);
  d.showPrison();
}

void Getjailed(CrimeDesk& d, int Years) {
  CrimeManager& c = d.crime;
  Years = std::clamp(Years, 0, limits::kMaxAge);
  // Set before the overlay opens, because the overlay reads the years as it is shown.
  c.CurrentYearPassing = Years;
  d.showPrison();

  TimeCode& cal = d.calendar;
  // Only the year moves, and the calendar's lastYear stays behind: the next event check raises
  // NewYear once, however many years were served.
  cal.year = std::min(SaturatingAdd(cal.year, Years), limits::kMaxYear);
  c.LastJailedYear = cal.year;
  c.JailedTime = SaturatingAdd(c.JailedTime, Years);
  cal.UpdateTextOfDate();

  Player& p = d.player;
  p.age = std::min(SaturatingAdd(p.age, Years), limits::kMaxAge);
  // The four abilities are drawn afresh, not lowered, so a very low one can rise.
  p.Happy = d.random.Int(15, 30);
  p.Fitness = d.random.Int(15, 30);
  p.Smart = d.random.Int(10, 20);
  p.Looks = d.random.Int(15, 25);

  d.jobs.ActiveJobs.clear();
  d.education.ActiveCourse.clear();

  // Five years become 60 months; the same capped count ages the vehicles, an owned home and the
  // relations.
  const int months = std::min(12 * Years, limits::kMaxMonths);
  d.vehicles.AgeOwned(months);

  PropertyHolder& home = d.property;
  if (home.HasHome() && home.itsRented) {
    home.myProperty = PropertyHolder::kNoHome;
    home.Level = 0;
    home.propertyAge = 0;
    home.itsRented = false;
  } else {
    // One step per month. This branch is also taken when there is no home.
    for (int i = 0; i < months; ++i) AgeHome(home);
  }

  CharacterHolder& r = d.characters;
  const std::size_t slots = r.Strength.size();
  for (std::size_t i = 0; i < slots; ++i) {
    // Strength sets the number of contacts and the other lists may be shorter, hence the size
    // checks. A missing type counts as Friend, so LifePartner proves that relationType has entry
    // i.
    const RelationType rel = i < r.relationType.size() ? r.relationType[i] : RelationType::Friend;
    int& s = r.Strength[i];
    if (rel != RelationType::LifePartner) {
      if (s < 90) {
        // The draw is a ceiling: a strength of 20 stays 20 when 25 is drawn. Children below 90
        // fall this way too, while from 90 up they lose nothing.
        s = std::min(s, d.random.Int(1, 30));
      } else if (rel != RelationType::Chiild) {
        // Read before the term's months are added below, so the drop follows the length of the tie
        // at arrest: 95 after 40 months ends between 36 and 55.
        const int inRelation = i < r.MonthInRelation.size() ? r.MonthInRelation[i] : 0;
        const Drop drop = StrongTieDrop(inRelation);
        s -= d.random.Int(drop.lo, drop.hi);
      }
    } else if (d.balance < 1000000.0f && s <= 79) {
      // A divorce: the marriage ends with the relation, as when a spouse walks out.
      r.relationType[i] = RelationType::ExLifePartner;
      r.GetinRelationship(false, static_cast<int>(i), false);
      // Cleared before the total is worked out again, so the former partner's hours are no longer
      // in it.
      if (i < r.CharacterHour.size()) r.CharacterHour[i] = 0;
      r.TotalcharacterHourCalc();
    }
    if (i < r.MonthInRelation.size()) {
      r.MonthInRelation[i] = std::min(r.MonthInRelation[i] + months, limits::kMaxMonths);
    }
    if (i < r.Age.size()) r.Age[i] = std::min(r.Age[i] + Years, limits::kMaxAge);
  }

  ActionManager& plans = d.plans;
  plans.FoodCost = 400.0f;
  plans.FoodFit = 35;
  plans.FoodHappy = 5;
  plans.gymCost = 0.0f;
  plans.gymHour = 0;
  plans.gymFit = 0;
  plans.LibraryCost = 0.0f;
  plans.LibraryHour = 0;
  plans.LibraryIntelligence = 0;
  plans.SalonCost = 0.0f;
  plans.SalonHour = 0;
  plans.SalonLooks = 0;
}

bool HeistRunningState(CrimeManager& c, bool& calendarPaused, bool heistScreenShown) {
  c.MiniHeistIsRunning = heistScreenShown;
  if (heistScreenShown && !calendarPaused) calendarPaused = true;
  return heistScreenShown;
}

Verdict SetUpNewHeist(CrimeDesk& d) {
  // Both refusals come before HideAll, so a refused set-up leaves the present map active. A
  // balance of exactly the cost is enough.
  if (d.balance < kHeistSetUpCost) return Verdict::No("Insufficient Funds");
  HeistMaps* maps = d.crime.MiniGameMaps;
  if (!maps || maps->Count() < 1) return Verdict::No();
  maps->HideAll();
  d.pay(kHeistSetUpCost);
  maps->Activate(d.random.Int(0, maps->Count()));
  return Verdict::Yes();
}

Verdict PlayHeist(CrimeDesk& d) {
  // Taken before the checks, so even a refused start refreshes both speeds.
  SetMiniPlayerSettings(d);
  const HeistMaps* maps = d.crime.MiniGameMaps;
  if (!maps || maps->Active() < 0) return Verdict::No();
  if (d.crime.LockPicks < kMinLockPicks) {
    // The 6 is written into the text and must be changed together with kMinLockPicks.
    return Verdict::No("Digital Door Unlocker's \nAre Too Low!\nMinimum Requirement : 6");
  }
  return Verdict::Yes();
}

int NextLockPickBatch(int batch, bool increment) {
  // A batch outside the range is caught at the wrap: up from 15 gives 1, down from 0 gives 10.
  if (increment) return batch >= kMaxLockPickBatch ? 1 : batch + 1;
  return batch <= 1 ? kMaxLockPickBatch : batch - 1;
}

std::string LockPickBatchText(int batch) {
  return std::to_string(batch) + "\n(" + MoneyForamt(static_cast<float>(batch) * kLockPickPrice) +
         ")";
}

Verdict BuyLockPicks(CrimeDesk& d, int batch) {
  const float price = static_cast<float>(batch) * kLockPickPrice;
  if (d.balance < price) return Verdict::No();
  d.pay(price);
  d.crime.LockPicks += batch;
  // The ledger's save in pay comes before the unlockers are added; this one records them.
  d.save();
  return Verdict::Yes();
}

// Advice only, as PlayHeist does not ask it. Fitness 60 with IQ 40 gives no warning.
std::optional<std::string> HeistAbilityWarning(int fitness, int smart) {
  const bool lowFitness = fitness < 60;
  const bool lowIQ = smart < 40;
  if (!lowFitness && !lowIQ) return std::nullopt;
  std::string text;
  if (lowFitness) {
    text += "Low Fitness\nFitness : " + std::to_string(fitness) +
            "%\nMoving speed will be slower\nMinimum Recommended Fitness: 60%";
  }
  if (lowFitness && lowIQ) text += "\n___________________\n";
  if (lowIQ) {
    text += "Low IQ\nIQ : " + std::to_string(smart) +
            "%\nDoor unlocking speed will be slower\nMinimum Recommended IQ: 40%";
  }
  return text;
}

namespace {
// 33 is Low, 34 to 66 Mid, 67 High.
const char* Band(int value) {
  if (value > 66) return "High";
  if (value >= 34) return "Mid";
  return "Low";
}
}  // namespace

std::string HeistBandText(int fitness, int smart) {
  return std::string("Fitness : ") + Band(fitness) + "\nIQ : " + Band(smart);
}

// The operations keep m by reference, so the managers must live as long as the registry can call
// them.
void RegisterCrime(Registry& r, Managers& m) {
  r.Op("CrimeManager.SetMiniPlayerSettings", [&m] {
    CrimeDesk d = CrimeDeskOf(m);
    SetMiniPlayerSettings(d);
  });
  r.Op("CrimeManager.FinishMiniGame", [&m] {
    CrimeDesk d = CrimeDeskOf(m);
    FinishMiniGame(d);
  });
  r.Op("CrimeManager.CaughtInMiniGame", [&m] {
    CrimeDesk d = CrimeDeskOf(m);
    CaughtInMiniGame(d);
  });
  r.Op("CrimeManager.Getjailed", [&m](int Years) {
    CrimeDesk d = CrimeDeskOf(m);
    Getjailed(d, Years);
  });
  r.Op("CrimeManager.GoToMainScreen", [&m] { m.buttonMap.ActivatePanel(Panel::MainScreen); });
  r.Op("CrimeManager.SaveGameAfterLockPicks", [&m] { m.saves.SaveGame(); });
  r.Op("CrimeManager.GetFtnessLevel", [&m] { return m.player.Fitness; });
  r.Op("CrimeManager.GetIQLevel", [&m] { return m.player.Smart; });
}

}  // namespace orv
