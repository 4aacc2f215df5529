#include "flow/OnStartNewGame.h"

#include "core/FieldVisitors.h"
#include "flow/LifeSummary.h"
#include "game/Managers.h"

namespace orv {

std::string RandomName(Managers& m, bool female) {
  const auto& pool = female ? m.data.femaleNames : m.data.maleNames;
  if (pool.empty()) return "Alex";
  return pool[static_cast<std::size_t>(m.random.Int(0, static_cast<int>(pool.size())))];
}

void OnStartNewGame::OnStartFreshGame(const std::string& NewName, int avatar, int sXPrefer) {
  Player& p = m_.player;
  CharacterHolder& c = m_.characters;
  // A birth the old life still waited for comes in that life, before it goes.
  c.BirthsDueNow();
  // 1. The player.
  p.NumberofLifes += 1;
  m_.saves.lifeInPlay = true;
  p.PlayerName = NewName;
  c.MainCharcter = avatar;
  c.MainSxPrefer = sXPrefer;
  ResetForNewLife(p);
  p.Birthdate = m_.random.Int(1, 28);
  p.BirthMonth = m_.random.Int(1, 12);
  p.DisableAllSickness();
  // 2. The clock.
  TimeCode& tc = m_.timeCode;
  ResetForNewLife(tc);
  m_.timeSpeed.NewLife();
  tc.year = tc.StartingYear;
  p.lastCoinedYear = tc.StartingYear;
  // 3. Stats.
  p.Fitness = m_.random.Int(60, 100);
  p.BornSmart = m_.random.Int(5, 15);
  p.Smart = m_.random.Int(10, 30);
  p.BornLooks = m_.random.Int(5, 20);
  p.Looks = m_.random.Int(5, 30);
  p.Happy = m_.random.Int(60, 100);
  // 4, 5. Courses and jobs.
  ResetForNewLife(m_.education);
  m_.education.itsGraduated.assign(m_.education.courseList.size(), false);
  ResetForNewLife(m_.jobs);
  m_.jobs.Experiance.assign(m_.jobs.JobList.size(), 0);
  // 6. Contacts.
  ResetForNewLife(c);
  c.StartNewLife();
  // The life begins on its first day as if it had entered it: no month is raised on the
  // next day for a month it did not enter, and this January's birthday check is in place.
  tc.ResumeAt();
  // 7. Money.
  ResetForNewLife(m_.finance);
  m_.finance.BankBalance = p.StartCash > 20000.0f ? p.StartCash : 20000.0f;
  // 8. Vehicles.
  ResetForNewLife(m_.vehicles);
  m_.vehicles.vehicleAge.assign(m_.vehicles.vehicleList.size(), 0);
  // 9. Home: renting the first home of the catalogue, level 0, age 0, garage space 0.
  m_.property.StartNewLife();
  // 10. Plans.
  m_.actions.ResetPlans();
  // 11. Loans.
  ResetForNewLife(m_.loans);
  // 12. Businesses (each business's capacity comes back to its base from its data).
  ResetForNewLife(m_.business);
  // 13. Crime.
  ResetForNewLife(m_.crime);
  // 14. The last time played.
  m_.idle.MonthlyLastYearUpdates();
  // 15. The main screen.
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
  // 16. The contact list and child care.
  c.UpdateContactList();
  c.RecheckChildCare();
  // 17. Close the creation screen. A game-over panel still waiting out its second would
  // hold the new life's clock at speed 0: it goes now.
  m_.dialogs.ShowCharacterCustomiztionMenu(0);
  if (m_.dialogs.GameOverPanel) m_.dialogs.GameOverPanel->Hide();
  m_.dialogs.GameOverAside = false;
  // 18. What the save does not keep of the life is followed from its first day.
  m_.lives.NewLife(p.NumberofLifes, p.PlayerName, LifeNowOf(m_));
  // 19. The life log starts this life's part.
  m_.lifeLog.NewLife();
}

}  // namespace orv
