/*
 * Connects the calendar's events to the work of the managers. Start subscribes the handlers and
 * fills a table of steps; each new month then walks that table from first to last, and each new
 * year runs the single yearly step. Until Start has run the table is empty, so both calls do
 * nothing.
 */
#include "core/MainCode.h"

#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

const char* MainCode::StepName(Step s) {
  // The names must stay in the order of the Step enum, which is their index.
  static const char* const kNames[StepCount] = {
      "WeekManager.AnUpdate",
      "TimeCode.ItsBirthdayMonth",
      "Player.StatsController",
      "CharacterHolder.AutoDecreaseStrength",
      "CharacterHolder.RelationTimer",
      "BusinessHolder.businessScriptPerMonth",
      "LoanManager.DeductFromLoanMonthly",
      "JobHolder.RandomCurrentListGenerate",
      "CharacterHolder.UpdateAge",
      "CharacterHolder.RecheckChildCare",
      "CharacterHolder.CheckRoomForChildrens",
      "CharacterHolder.TryingForChildPerMonth",
      "CharacterHolder.PregnancyCountDown",
      "IdleManager.MonthlyLastYearUpdates",
      "SaveManager.SaveGame (timer)",
  };
  return s >= 0 && s < StepCount ? kNames[s] : "";
}

MainCode::MainCode(Managers& m) : m_(m) { m_.app.debugLogEnabled = false; }

// Call this once: a second call would subscribe the handlers again, and each month would then run
// its steps twice. The handlers capture this, so the object must outlive the events that may still
// be raised.
void MainCode::Start() {
  GameEvents& ev = m_.events;
  ev.OnNewMonth.Subscribe("MainCode.NewMonth", [this] { NewMonth(); });
  ev.OnNewYear.Subscribe("MainCode.NewYear", [this] { NewYear(); });
  ev.OnMarchIntake.Subscribe("MainCode.March", [this] { March(); });
  ev.OnseptemberIntake.Subscribe("MainCode.septembet", [this] { septembet(); });
  ev.OnNewDay.Subscribe("MainCode.ItsNewDay", [this] { ItsNewDay(); });
  m_.app.targetFrameRate = 60;

  // Each subsystem's monthly step joins here when the subsystem is part of the game.
  steps[WeekUpdate] = [this] { m_.week.AnUpdate(); };
  steps[BirthdayMonth] = [this] { m_.timeCode.ItsBirthdayMonth(); };
  steps[PlayerStats] = [this] { m_.player.StatsController(); };
  // Slots are filled by enum value, so the order of these lines does not matter: this step still
  // runs after BusinessMonth. The balance is looked up when the step runs, not here.
  steps[LoanInstalment] = [this] { m_.loans.DeductFromLoanMonthly(m_.finance.BankBalance); };
  steps[BusinessMonth] = [this] { m_.business.businessScriptPerMonth(); };
  steps[DecreaseStrength] = [this] { m_.characters.AutoDecreaseStrength(); };
  steps[RelationTimer] = [this] { m_.characters.RelationTimer(); };
  steps[JobOffers] = [this] { m_.jobs.RandomCurrentListGenerate(); };
  steps[ContactBirthdays] = [this] { m_.characters.UpdateAge(); };
  steps[ChildCare] = [this] { m_.characters.RecheckChildCare(); };
  steps[RoomsForChildren] = [this] { m_.characters.CheckRoomForChildrens(); };
  steps[TryingForChild] = [this] { m_.characters.TryingForChildPerMonth(); };
  steps[Pregnancies] = [this] { m_.characters.PregnancyCountDown(); };
  steps[LastPlayed] = [this] { m_.idle.MonthlyLastYearUpdates(); };
  // Saved half a second later, in a frame of its own.
  steps[SaveTimer] = [this] { m_.clock.After(0.5, [this] { m_.saves.SaveGame(); }); };
  yearly = [this] { m_.player.thirdYearLSPoints(); };
}

void MainCode::NewMonth() {
  for (const auto& step : steps) {
    // The test is needed because calling an empty std::function throws.
    if (step) step();
  }
}

void MainCode::NewYear() {
  if (yearly) yearly();
}

void MainCode::Register(Registry& r) {
  r.Op("MainCode.NewMonth", [this] { NewMonth(); });
  r.Op("MainCode.NewYear", [this] { NewYear(); });
  r.Computed("MainCode.steps", [this] {
    std::vector<Value> names;
    for (int i = 0; i < StepCount; ++i) {
      // Only filled slots are listed, so the result shows which steps a month will run, in order.
      if (steps[static_cast<std::size_t>(i)])
        names.push_back(Value::Of(StepName(static_cast<Step>(i))));
    }
    return Value::Array(std::move(names));
  });
}

}  // namespace orv
