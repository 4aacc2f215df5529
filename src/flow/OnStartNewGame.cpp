#include "flow/OnStartNewGame.h"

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
  // 1. The player.
  p.NumberofLifes += 1;
  m_.saves.lifeInPlay = true;
  p.PlayerName = NewName;
  c.MainCharcter = avatar;
  c.MainSxPrefer = sXPrefer;
  p.age = 18;
  p.Birthdate = m_.random.Int(1, 28);
  p.BirthMonth = m_.random.Int(1, 12);
  p.Health = 100;
  p.DisableAllSickness();
  p.drivingLicense = false;
  p.IsHomeLess = false;
  p.IsFoodless = false;
  p.AdTimeBoost = false;
  p.RoomLess = false;
  p.StartTimeSpeed = 1.0f;
  p.HappinessFromFriends = 0;
  // 2. The clock.
  TimeCode& tc = m_.timeCode;
  tc.speed = 1.0f;
  tc.date = 1;
  tc.month = 1;
  tc.year = tc.StartingYear;
  tc.isPaused = false;
  tc.UpdateTextOfDate();
  p.lastCoinedYear = tc.StartingYear;
  // 3. Stats.
  p.Fitness = m_.random.Int(60, 100);
  p.BornSmart = m_.random.Int(5, 15);
  p.Smart = m_.random.Int(10, 30);
  p.BornLooks = m_.random.Int(5, 20);
  p.Looks = m_.random.Int(5, 30);
  p.Happy = m_.random.Int(60, 100);
  // 4, 5. Courses and jobs.
  m_.education.ActiveCourse.clear();
  m_.education.itsGraduated.assign(m_.education.courseList.size(), false);
  m_.jobs.ActiveJobs.clear();
  m_.jobs.Experiance.assign(m_.jobs.JobList.size(), 0);
  // 6. Contacts.
  c.ContactID.clear();
  c.AvatarList.clear();
  c.CharacterNames.clear();
  c.partnerPrefrence.clear();
  c.Age.clear();
  c.Strength.clear();
  c.CharacterHour.clear();
  c.Occupation.clear();
  c.relationType.clear();
  c.MonthInRelation.clear();
  c.NatureDescription.clear();
  c.OutOfContacts.clear();
  c.MakeLovePerMonth.clear();
  c.BirthMonths.clear();
  c.BirthDates.clear();
  c.MonthlyExpCost.clear();
  c.PregnentCountDown.clear();
  c.PurposedForRelationship.clear();
  c.PurposedForMarriage.clear();
  c.CheapGifted.clear();
  c.ExpensiveGifted.clear();
  c.totalCharacterHour = 0;
  c.partnerID = -1;
  c.PlayerIsMarried = false;
  c.MaxAdoptBabyCountPerMonth = 5;
  c.TotalCharacterExpenses = 0.0f;
  c.PlayerIsPregnent = 0;
  c.TryingForChild = false;
  c.PartnerFoundedCheatedOnYou = false;
  // 7. Money.
  m_.finance.BankBalance = p.StartCash > 20000.0f ? p.StartCash : 20000.0f;
  // 8. Vehicles.
  m_.vehicles.MyVehicleList.clear();
  m_.vehicles.ActiveAndRunning.clear();
  std::fill(m_.vehicles.vehicleAge.begin(), m_.vehicles.vehicleAge.end(), 0);
  m_.vehicles.totalTimeBoost = 0;
  // 9. Home: the homes join with the property screens; until then the player has none.
  m_.property.Level = 0;
  m_.property.propertyAge = 0;
  m_.property.TotalGarageSpace = 0;
  // 10. Plans.
  m_.actions.ResetPlans();
  // 11. Loans.
  m_.loans.LeftOverDebt = 0.0f;
  m_.loans.MonthyPaymentAmount = 0.0f;
  m_.loans.MonthLeft = 0;
  m_.loans.InterestRate = 0;
  // 12. Businesses join with their issue (each business's figures live in its data).
  m_.business.CurrentEarningPerMonth = 0.0f;
  m_.business.TotalBusinessWeekTime = 0;
  // 13. Crime.
  m_.crime.LockPicks = 0;
  m_.crime.JailedTime = 0;
  m_.crime.LastJailedYear = 0;
  // 14. The last time played joins with the idle replay.
  // 15. The main screen.
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
  // 16. The contact list and child care join with the roster's screens.
  // 17. Close the creation screen. A game-over panel still waiting out its second would
  // hold the new life's clock at speed 0: it goes now.
  m_.dialogs.ShowCharacterCustomiztionMenu(0);
  if (m_.dialogs.GameOverPanel) m_.dialogs.GameOverPanel->Hide();
}

}  // namespace orv
