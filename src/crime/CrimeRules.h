#pragma once

#include <functional>

#include "crime/CrimeManager.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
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

}  // namespace orv
