#pragma once

#include <functional>
#include <optional>
#include <string>

#include "crime/CrimeManager.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
class Registry;
class Random;
class TimeCode;
class Player;
class JobHolder;
class EducationHolder;
class VehicleHolder;
class PropertyHolder;
class CharacterHolder;
class ActionManager;

// The heist maps as the crime rules see them: at most one is active at a time. Activating a
// map draws its guard count at once (TotalGuards) and makes its loot known a second later
// (MaxLoot).
struct HeistMaps {
  virtual ~HeistMaps() = default;
  virtual int Count() const = 0;
  // The active map's index, or -1 when none is.
  virtual int Active() const = 0;
  virtual void HideAll() = 0;
  // Activates map i (0 <= i < Count()), hiding any other.
  virtual void Activate(int i) = 0;
};

// What the crime rules read and change of one life, by reference, so that a rule runs the
// same from a screen, a test or a life without screens.
struct CrimeDesk {
  CrimeManager& crime;
  TimeCode& calendar;
  Player& player;
  JobHolder& jobs;
  EducationHolder& education;
  VehicleHolder& vehicles;
  PropertyHolder& property;
  CharacterHolder& characters;
  ActionManager& plans;
  Random& random;
  MessageSink& messages;
  const float& balance;
  std::function<void(float)> pay;      // takes money from the balance (the ledger saves)
  std::function<void(float)> receive;  // pays money into the balance, without a save
  std::function<void()> save;          // saves the game
  // Opens the prison overlay ("N Years Later"), restarting its display.
  std::function<void()> showPrison;
  // Switches to the main screen after `delaySeconds` (0: at once).
  std::function<void(float delaySeconds)> goToMainScreen;
  // Told when a heist ends: caught, or away with the loot.
  std::function<void(bool caught, float loot)> heistOver;
};

// The desk of the game in play.
CrimeDesk CrimeDeskOf(Managers& m);

// The heist abilities: walking factor by fitness, gate rate by IQ.
float PlayerSpeedFor(int fitness);
float LockPickSpeedFor(int smart);
// Years for being caught with `loot` of `maxLoot`: a year per tenth carried, at least 2.
int JailTermFor(float loot, float maxLoot);

// Sets PlayerSpeed and PlayerLockPickSpeed from the player's fitness and IQ.
void SetMiniPlayerSettings(CrimeDesk& d);
// The figure reached the exit: the loot is banked and the game returns to the main screen.
void FinishMiniGame(CrimeDesk& d);
// The figure touched a guard: the loot is lost and the term is served.
void CaughtInMiniGame(CrimeDesk& d);
// Serves a jail term of `Years`: the years pass at once, with what they take.
void Getjailed(CrimeDesk& d, int Years);

// While the heist screen is shown the calendar is held and the heist runs; it is not resumed
// when the screen goes. Returns whether the input blocker is to be shown.
bool HeistRunningState(CrimeManager& c, bool& calendarPaused, bool heistScreenShown);

// The heist set-up.
inline constexpr float kHeistSetUpCost = 2500.0f;
inline constexpr float kLockPickPrice = 500.0f;
inline constexpr int kMinLockPicks = 6;
inline constexpr int kMaxLockPickBatch = 10;

// Pays for a heist and activates a map drawn at random, replacing any set up before;
// "Insufficient Funds" below the cost. Without maps nothing is paid.
Verdict SetUpNewHeist(CrimeDesk& d);
// Whether the heist set up may start (the abilities are taken now): a map must be active
// (else nothing is said) and at least kMinLockPicks held.
Verdict PlayHeist(CrimeDesk& d);
// The next batch size: up from 10 wraps to 1, down from 1 to 10.
int NextLockPickBatch(int batch, bool increment);
// The purchase label: the batch, then its price on a line of its own in brackets.
std::string LockPickBatchText(int batch);
// Buys a batch when the balance covers it, and saves; silent otherwise.
Verdict BuyLockPicks(CrimeDesk& d, int batch);
// The warning about low fitness or IQ, absent when both are high enough.
std::optional<std::string> HeistAbilityWarning(int fitness, int smart);
// The fitness and IQ bands, "Fitness : High\nIQ : Low" and the like.
std::string HeistBandText(int fitness, int smart);

// The crime operations under their names, for scripts and the console.
void RegisterCrime(Registry& r, Managers& m);

}  // namespace orv
