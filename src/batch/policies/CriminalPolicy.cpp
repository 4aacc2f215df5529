#include <algorithm>
#include <cmath>

#include "batch/policies/Plays.h"
#include "batch/policies/Policies.h"
#include "crime/CrimeRules.h"
#include "engine/random/Random.h"
#include "game/Managers.h"

namespace orv::batch {

namespace {

// Works the crime field's jobs (studying for the ones that ask a course or a licence) and
// plans a heist every so often, once fit and clever enough for the set-up screen to raise no
// warning: sets it up, buys the unlockers, and plays it.
//
// The heist is not walked through the physics. The policy stands in for a player's simple
// route: from the start it goes for the nearest items one after another, each costing a gate
// or two, and leaves by the exit once it holds about 60 % of the items. Each item reached is
// a chance of being seen of 4 % per guard, divided by the figure's walking factor, plus
// 3 % divided by the gate rate (both as the mini-game sets them from fitness and IQ). The
// loot carried is the map's loot shared equally among its items (about 9000 each, the mean
// of the values an item draws). The outcome ends the heist through the mini-game's own two
// ends: the exit banks the loot, a guard jails the player for the loot carried.
class CriminalPolicy final : public Policy {
 public:
  void Act(LifeContext& life) override {
    Managers& m = life.m;
    plays::SeeDoctorWhenIll(life);
    // Fit enough to walk fast in a heist, as the set-up screen advises.
    plays::KeepWell(life, kHappiness, kHeistFitness);
    plays::Read(life);
    plays::Work(life, fields_);
    plays::Study(life, {plays::kCrimeField}, plays::Reserve(m, 4));
    Heist(life);
    // After a term the rented home is gone: a roof again at once.
    plays::Home(life, plays::Reserve(m, 12));
  }

 private:
  static constexpr int kHappiness = 35;
  static constexpr int kHeistFitness = 60;
  static constexpr int kMonthsBetweenHeists = 24;
  static constexpr int kLastHeistAge = 55;
  static constexpr float kMeanItemValue = 9000.0f;
  static constexpr float kShareAimedAt = 0.6f;

  void Heist(LifeContext& life) {
    Managers& m = life.m;
    CrimeDesk d = CrimeDeskOf(m);
    if (planned_) {
      // The map's loot is known a second after the set-up: the heist is played a month on.
      planned_ = false;
      if (m.crime.MaxLoot > 0.0f && PlayHeist(d).ok) Play(life, d);
      return;
    }
    if (m.player.age > kLastHeistAge || life.month - lastHeist_ < kMonthsBetweenHeists) return;
    // Not before the set-up screen's warning about fitness and IQ has gone.
    if (HeistAbilityWarning(m.player.Fitness, m.player.Smart)) return;
    const int picksWanted = std::max(kMinLockPicks - m.crime.LockPicks, 0);
    const float cost = kHeistSetUpCost + static_cast<float>(picksWanted) * kLockPickPrice;
    if (m.finance.BankBalance - cost < plays::Reserve(m, 12)) return;
    if (!SetUpNewHeist(d).ok) return;
    if (picksWanted > 0) BuyLockPicks(d, std::min(picksWanted, kMaxLockPickBatch));
    planned_ = true;
    lastHeist_ = life.month;
  }

  void Play(LifeContext& life, CrimeDesk& d) {
    CrimeManager& c = d.crime;
    TimeCode& calendar = d.calendar;
    // As the heist screen does while it is up: the calendar is held.
    HeistRunningState(c, calendar.isPaused, true);
    const int items = std::max(1, static_cast<int>(std::lround(c.MaxLoot / kMeanItemValue)));
    const int aim = std::max(1, static_cast<int>(std::ceil(kShareAimedAt * items)));
    const float speed = std::max(c.PlayerSpeed, 1.0f);
    const float gates = std::max(c.PlayerLockPickSpeed, 0.2f);
    const float risk =
        std::clamp(0.04f * static_cast<float>(c.TotalGuards) / speed + 0.03f / gates, 0.02f, 0.6f);
    const float perItem = c.MaxLoot / static_cast<float>(items);
    bool seen = false;
    int carried = 0;
    while (carried < aim) {
      if (life.rng.Float(0.0f, 1.0f) < risk) {
        seen = true;
        break;
      }
      ++carried;
    }
    // The items' pickups are what the mini-game counts as the loot carried.
    c.MiniGameLoot = perItem * static_cast<float>(carried);
    if (seen) {
      // The catch resumes the calendar itself.
      CaughtInMiniGame(d);
    } else {
      FinishMiniGame(d);
      if (calendar.isPaused) calendar.PausedResume();  // the top panel's button
    }
    HeistRunningState(c, calendar.isPaused, false);
  }

  // The crime field first; honest work while it pays too little to live on.
  const std::vector<int> fields_ = {plays::kCrimeField, 0, 1, 2, 3, 4, 5, 6};
  bool planned_ = false;
  int lastHeist_ = -kMonthsBetweenHeists;
};

}  // namespace

std::unique_ptr<Policy> MakeCriminalPolicy() { return std::make_unique<CriminalPolicy>(); }

}  // namespace orv::batch
