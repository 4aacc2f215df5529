#pragma once

#include <array>
#include <functional>
#include <string>

namespace orv {

struct Managers;
class Registry;

// The monthly cycle: on each new month it runs every manager's monthly step in one fixed
// order; on each new year it awards the yearly life coin.
class MainCode {
 public:
  // The fan-out, in the order it runs. A step whose owner is not part of the game yet is
  // left empty and skipped.
  enum Step {
    WeekUpdate,        // WeekManager.AnUpdate
    BirthdayMonth,     // TimeCode.ItsBirthdayMonth
    PlayerStats,       // Player.StatsController
    DecreaseStrength,  // CharacterHolder.AutoDecreaseStrength
    RelationTimer,     // CharacterHolder.RelationTimer
    BusinessMonth,     // BusinessHolder.businessScriptPerMonth
    LoanInstalment,    // LoanManager.DeductFromLoanMonthly
    JobOffers,         // JobHolder.RandomCurrentListGenerate
    ContactBirthdays,  // CharacterHolder.UpdateAge
    ChildCare,         // CharacterHolder.RecheckChildCare
    RoomsForChildren,  // CharacterHolder.CheckRoomForChildrens
    TryingForChild,    // CharacterHolder.TryingForChildPerMonth
    Pregnancies,       // CharacterHolder.PregnancyCountDown
    LastPlayed,        // IdleManager.MonthlyLastYearUpdates
    SaveTimer,         // 0.5 s later SaveManager.SaveGame
    StepCount
  };
  static const char* StepName(Step s);

  // Switches the debug logger off, as the cycle does when it is created.
  explicit MainCode(Managers& m);

  // Subscribes the handlers and sets the target frame rate; fills the fan-out.
  void Start();

  void NewMonth();
  void NewYear();
  void March() {}
  void septembet() {}
  void ItsNewDay() {}

  std::array<std::function<void()>, StepCount> steps;
  // Yearly step, empty until its owner exists.
  std::function<void()> yearly;

  void Register(Registry& r);

 private:
  Managers& m_;
};

}  // namespace orv
