#include "game/Game.h"

#include "ads/AdManager.h"
#include "ads/Consent.h"
#include "assets/AssetsHub.h"
#include "assets/VehicleScreens.h"
#include "business/BusinessScreens.h"
#include "career/CareerHub.h"
#include "casino/BlackJack.h"
#include "crime/CrimeRules.h"
#include "crime/CrimeScreens.h"
#include "crime/heist/HeistGame.h"
#include "family/ChildScreens.h"
#include "family/FamilyHub.h"
#include "family/RosterWiring.h"
#include "flow/GameOver.h"
#include "flow/PastLives.h"
#include "flow/PlayerCreation.h"
#include "flow/StartUp.h"
#include "log/LifeLogScreen.h"
#include "money/FinanceReport.h"
#include "money/MoneyScreens.h"
#include "player/LifeScreens.h"
#include "player/SelfCareHub.h"
#include "player/StatScreens.h"
#include "rewards/RewardScreens.h"
#include "ui/HubTabs.h"
#include "ui/QuickGuide.h"

namespace orv {

// Wraps the folder in a Storage and hands everything on, so that both ways of creating a game
// share one start-up path.
Game::Game(DesignData data, Random& random, WallClock& wallClock, std::filesystem::path dataDir,
           Links* links, Notifications* notifications, DisplayScale* displayScale)
    : Game(std::move(data), random, wallClock, std::make_unique<Storage>(std::move(dataDir)), links,
           notifications, displayScale) {}

Game::Game(DesignData data, Random& random, WallClock& wallClock, std::unique_ptr<Storage> storage,
           Links* links, Notifications* notifications, DisplayScale* displayScale)
    : storage_(std::move(storage)), data_(std::move(data)) {
  // Managers keeps references to clock_, storage_, data_, ui_ and app_. All five are declared
  // before m_, so they exist before it and are destroyed after it. A null link, notification or
  // display argument is replaced by the game's own member, so the managers have a real object to
  // refer to either way.
  m_ = std::make_unique<Managers>(clock_, random, wallClock, *storage_, data_, ui_, app_,
                                  links ? *links : recorded_,
                                  notifications ? *notifications : recordedNotifications_,
                                  displayScale ? *displayScale : keptScale_);
  // Set before any screen is built or manager started, so that code run in those steps can already
  // use the global pointers. A second game takes both pointers over.
  GameEvents::Instance = &m_->events;
  FinanceManager::Instance = &m_->finance;
  BuildScreens();
  StartManagers();
  RegisterAll();
}

Game::~Game() {
  // Pending writes go out here, while the managers and the storage they write to are still alive.
  m_->saves.Flush();
  m_->lives.Flush(true);
  m_->lifeLog.Flush();
  // Cleared only when they still point into this game. If a newer game was built before this one
  // went away, its pointers stay in place.
  if (GameEvents::Instance == &m_->events) GameEvents::Instance = nullptr;
  if (FinanceManager::Instance == &m_->finance) FinanceManager::Instance = nullptr;
}

void Game::BuildScreens() {
  Managers& m = *m_;
  GameButtonMap& map = m.buttonMap;
  // Tree order is drawing order: full panels, the status bar, dialogs, the info box, bars.
  BuildLifeScreens(ui_, m);
  BuildSelfCareScreens(ui_, m);
  BuildCareerScreens(ui_, m);
  BuildFamilyScreens(ui_, m);

  m.week.Build(ui_);
  map.SetPanel(Panel::WeekSchedule, m.week.screen);
  BackButton(*m.week.screen, map, Panel::MainScreen);

  BuildMoneyScreens(ui_, m);
  BuildCrimeScreens(ui_, m);
  // The heist itself (panel 41), on the maps the set-up screen draws from.
  {
    auto finish = [&m] {
      CrimeDesk d = CrimeDeskOf(m);
      FinishMiniGame(d);
    };
    auto caught = [&m] {
      CrimeDesk d = CrimeDeskOf(m);
      CaughtInMiniGame(d);
    };
    HeistMiniGame& heist = BuildHeistScreen(ui_, map, data_.heists.maps,
                                            HeistEnv{m.crime, m.random, m.clock, finish, caught});
    m.crime.MiniGameMaps = &heist.Game();
  }
  BuildAssetsScreens(ui_, m);
  BuildBusinessScreens(ui_, m);
  BuildChildScreens(ui_, m);
  BuildVehicleScreens(ui_, m);
  BuildCasinoScreens(ui_, m);
  BuildLifeLogScreen(ui_, m);
  // The boost button under the main screen's tiles.
  m.ads.Build(*map.PanelScreen(Panel::MainScreen));
  BuildRewardScreens(ui_, m);
  BuildPastLivesScreen(ui_, m);

  m.topPanel.Build(ui_, [&m] { m.timeCode.PausedResume(); });

  // The hubs, one tap away from anywhere.
  auto& tabs = ui_.Add<ui::Screen>("TabBar", ui::Layout::TabBar);
  {
    auto& row = tabs.Add<ui::Group>("Tabs", ui::Layout::Row);
    auto& marks = row.Attach<HubTabs>(map);
    marks.AddTab(PanelButton(row, "TabLife", "Life", "house", map, Panel::MainScreen),
                 {Panel::MainScreen, Panel::LifeLog});
    marks.AddTab(
        PanelButton(row, "TabActivities", "Self-care", "dumbbell", map, Panel::ActivitiesHub),
        {Panel::ActivitiesHub, Panel::Gym, Panel::Food, Panel::Library, Panel::Salon,
         Panel::Hospital});
    marks.AddTab(PanelButton(row, "TabCareer", "Career", "briefcase", map, Panel::CareerHub),
                 {Panel::CareerHub, Panel::JobBoard, Panel::Education, Panel::Resume,
                  Panel::LicenceOffice, Panel::JobList});
    marks.AddTab(PanelButton(row, "TabFamily", "Relations", "heart", map, Panel::FamilyHub),
                 {Panel::FamilyHub, Panel::ContactList, Panel::Profile, Panel::MeetPeople,
                  Panel::ChildrenList, Panel::Adoption});
    marks.AddTab(
        PanelButton(row, "TabMoney", "Money", "coin", map, Panel::MoneyHub),
        {Panel::MoneyHub, Panel::LoanOverview, Panel::LoanApplication, Panel::FinanceReport,
         Panel::BusinessHome, Panel::BusinessDetail, Panel::HeistSetUp, Panel::Casino});
    marks.AddTab(PanelButton(row, "TabAssets", "Assets", "house", map, Panel::AssetsHub),
                 {Panel::AssetsHub, Panel::PropertyShop, Panel::MyHome, Panel::VehicleShop,
                  Panel::MyVehicles});
    marks.AddTab(PanelButton(row, "TabWeek", "Week", "calendar", map, Panel::WeekSchedule),
                 {Panel::WeekSchedule});
  }
  m.hud.TopPanelWeekTime = m.topPanel.WeekTime;
  m.hud.AgeText = m.topPanel.Age;
  m.hud.IncomeText = m.topPanel.MonthlyIncome;
  m.hud.ExpenseText = m.topPanel.MonthlyExpenses;
  m.hud.profitText = m.topPanel.MonthlyProfit;
  m.hud.BankBalanceText = m.topPanel.BankBalance;
  m.hud.PausePlayTxt = m.topPanel.PausePlay;

  BuildFlowScreens();
  BuildAdScreens(ui_, m);
  BuildPrivacyPolicyDialog(ui_, m);

  auto& details = ui_.Add<ui::Screen>("StatFullDetails", ui::Layout::Dialog);
  m.statDetails = &details.Attach<StatFullDetails>(details, m);
  details.Hide();
  m.dialogs.StatFullDetailsBox = &details;

  auto& guide = AddDialog(ui_, "QuickGuide");
  m.quickGuide = &guide.Attach<QuickGuide>(guide, m.timeCode, data_.guidePages);
  m.dialogs.HelpDialogBox = &guide;

  BuildBusinessDialogs(ui_, m);
  BuildFamilyDialogs(ui_, m);
  BuildCrimeOverlays(ui_, m);
  BuildRewardDialogs(ui_, m);
  m.dialogs.Build(ui_);

  // The loading overlay covers everything until start-up is over.
  auto& overlay = ui_.Add<ui::Screen>("OnStartLoading", ui::Layout::Overlay);
  overlay.Hide();
  m.startLoading = &overlay.Attach<OnStartLoading>(overlay, m);
}

// Called after the tab bar and before the ad screens and later dialogs, so these screens draw over
// the tabs but under the loading overlay. Each of the three full screens is hidden as soon as it
// is added, before its behaviour is attached.
void Game::BuildFlowScreens() {
  Managers& m = *m_;
  auto& start = ui_.Add<ui::Screen>("StartPanel", ui::Layout::Splash);
  start.Hide();
  m.startPanel = &start.Attach<StartPanel>(start, m);
  auto& first = ui_.Add<ui::Screen>("FirstScreenOnStart", ui::Layout::Splash);
  first.Hide();
  // No pointer to this controller is kept in Managers, unlike the two screens around it.
  first.Attach<FirstScreenOnStart>(first, m);
  auto& creation = ui_.Add<ui::Screen>("PlayerCreation", ui::Layout::FullScreen);
  creation.Hide();
  m.playerCreation = &creation.Attach<PlayerCreation>(creation, m);
  m.dialogs.CharacterCreatorMenu = &creation;
  auto& over = AddDialog(ui_, "GameOverPanel");
  m.gameOver = &over.Attach<GameOverPanel>(over, m);
  m.dialogs.GameOverPanel = &over;
  auto& prompt = AddDialog(ui_, "StartNewLifePrompt");
  prompt.Attach<StartNewLifePrompt>(prompt, m);
  m.dialogs.StartnewLifePrompt = &prompt;
  auto& rating = AddDialog(ui_, "AskForRating");
  rating.Attach<AskForRating>(rating, m);
  m.dialogs.AskForReviewDialog = &rating;
}

void Game::SkipStartUp() {
  Managers& m = *m_;
  m.startLoading->StopLoading();
  m.startLoading->removed = true;
  ui_.Find("OnStartLoading")->Hide();
  // StartManagers has already shown the start panel. A load still waiting there would otherwise
  // bring a saved life in over the state set here.
  m.startPanel->CancelLoad();
  ui_.Find("StartPanel")->Hide();
  m.buttonMap.ActivatePanel(Panel::MainScreen);
  m.timeCode.isPaused = false;
  // From here on the life log accepts lines and SaveOnQuit may save; both test this flag.
  m.saves.lifeInPlay = true;
}

bool Game::SaveOnQuit() {
  Managers& m = *m_;
  if (!m.saves.lifeInPlay || m.player.Health <= 0) return false;
  if (m.dialogs.LifeEnded()) return false;
  // A birth still waiting out its delay (or the paused clock) comes before the life is kept.
  m.characters.BirthsDueNow();
  m.saves.SaveGame();
  return true;
}

// Start-up order. It fixes the order of the event subscriptions: the monthly cycle
// subscribes to the new-month event before the ledger does, so on every new month the whole
// fan-out runs first and the ledger's handlers after it.
void Game::StartManagers() {
  Managers& m = *m_;
  m.saves.RemoveStaleTemporaries();
  m.lives.Load();
  m.dialogs.tap = &m.lifeLog;
  m.lifeLog.Start();
  // A save written between frames takes the life as it is then: the log notes the changes
  // and writes them first, as the end of a frame does before its save.
  m.saves.beforeWrite = [&m] { m.lifeLog.EndFrame(); };
  m.timeCode.Start();
  BindRoster(m);
  m.mainCode.Start();
  m.jobs.Start();
  m.education.Start();
  m.player.Start();
  m.vehicles.Start();
  m.timeSpeed.Start();
  m.finance.Start();
  m.hud.Start();
  // Claims schedule the reminder; those already shown leave the tray at every start.
  m.idle.SetReminders(&m.reminders);
  m.reminders.ClearDelivered();
  m.buttonMap.ActivatePanel(Panel::MainScreen);
  m.timeCode.UpdateTextOfDate();
  // A launch: the start panel underneath, the loading overlay above it.
  ui_.Find("StartPanel")->Show();
  ui_.Find("OnStartLoading")->Show();
}

// Runs last because it needs the heist screen, quickGuide and blackJack, which exist only after
// BuildScreens. The operations hold references into Managers; registry_ is declared after m_ and
// so is destroyed before it.
void Game::RegisterAll() {
  Managers& m = *m_;
  m.timeCode.Register(registry_);
  m.mainCode.Register(registry_);
  m.player.Register(registry_);
  m.actions.Register(registry_);
  m.week.Register(registry_);
  m.jobs.Register(registry_);
  m.education.Register(registry_);
  m.crime.Register(registry_);
  RegisterCrime(registry_, m);
  // Managers has no pointer for the heist controller, so it is found through the tree. A behaviour
  // of another type is passed over.
  if (auto* heist = dynamic_cast<HeistMiniGame*>(ui_.Find("HeistMiniGame")->GetBehaviour())) {
    heist->Register(registry_);
  }
  m.characters.Register(registry_);
  m.property.Register(registry_);
  m.vehicles.Register(registry_);
  m.ads.Register(registry_);
  m.loans.Register(registry_, m.finance);
  m.business.Register(registry_);
  m.idle.Register(registry_);
  registry_.Op("SaveManager.SaveGame", [&m] { m.saves.SaveGame(); });
  registry_.Op("SaveManager.LoadGame", [&m] { return m.saves.LoadGame(); });
  registry_.Op("SaveManager.DestroyOldSave", [&m] { m.saves.DestroyOldSave(); });
  registry_.Computed("SaveManager.SaveExists", [&m] { return Value::Of(m.saves.SaveExists()); });
  m.lifeLog.Register(registry_);
  m.hud.Register(registry_);
  m.finance.Register(registry_);
  m.dialogs.Register(registry_);
  m.buttonMap.Register(registry_);
  m.quickGuide->Register(registry_);
  RegisterRecordedReminders(registry_, recordedNotifications_);
  m.blackJack->Register(registry_);
}

void Game::Frame(double dt) {
  // Day count and speed are noted before the timers run, so a change made by a timer or by a
  // manager counts as part of this frame.
  const std::uint64_t daysBefore = m_->timeCode.DaysPassed();
  const float speedBefore = m_->timeCode.speed;
  m_->saves.BeginFrame();
  clock_.Frame(dt);
  clock_.FireDue();
  // A heist on screen holds the calendar before a day can begin.
  UpdateHeistRunning(*m_);
  m_->timeCode.Tick();
  // Runs before player.Update, so it sees IsHomeLess as it stood before the player's own update in
  // this frame.
  m_->property.Update(m_->player.IsHomeLess);
  m_->player.Update();
  m_->ads.Update(dt);
  m_->vehicles.Update();
  m_->week.Update();
  // The report's refresher keeps two of the ledger's inputs: it runs before the ledger.
  if (m_->financeReport) m_->financeReport->detailer.Update();
  m_->finance.Update();
  m_->hud.Update();
  FollowLife(*m_);
  ui_.UpdateTree();
  ui_.Collect();
  // Placed after the managers and screens, so that the log compares the state this frame ends
  // with, including what a tap or timer changed.
  m_->lifeLog.EndFrame();
  m_->saves.EndFrame();
  m_->lives.Flush();
  // The wait Tick began in this frame lasts 1/speed from this frame's end. A frame that took
  // no time and changed no speed (clicks between days) leaves the wait as it was.
  const TimeCode& tc = m_->timeCode;
  const bool running = !tc.CallNow && tc.speed > 0.0f;
  if (tc.DaysPassed() != daysBefore) {
    // With speed 0.5 the next day takes 1/0.5 = 2 seconds, so dayFrame_ becomes 2.0; at speed 4 it
    // is 0.25. If the calendar stopped on the new day it is zero, which also avoids dividing by a
    // zero speed.
    dayFrame_ = running ? 1.0 / static_cast<double>(tc.speed) : 0.0;
  } else if (dt > 0.0 || tc.speed != speedBefore || !running) {
    // A frame of 0.1 seconds that passes no day has used up part of the wait, so the full 1/speed
    // no longer fits and the known length is dropped.
    dayFrame_ = 0.0;
  }
}

}  // namespace orv
