#include "game/Game.h"

#include "ads/Consent.h"
#include "career/CareerScreens.h"
#include "flow/GameOver.h"
#include "flow/PlayerCreation.h"
#include "flow/StartUp.h"
#include "player/Hospital.h"
#include "player/SelfCareScreens.h"
#include "player/StatScreens.h"
#include "ui/HubTabs.h"
#include "ui/MainScreenTagsShow.h"
#include "ui/QuickGuide.h"

namespace orv {

Game::Game(DesignData data, Random& random, WallClock& wallClock, std::filesystem::path dataDir,
           Links* links)
    : storage_(std::move(dataDir)), data_(std::move(data)) {
  m_ = std::make_unique<Managers>(clock_, random, wallClock, storage_, data_, ui_, app_,
                                  links ? *links : recorded_);
  GameEvents::Instance = &m_->events;
  FinanceManager::Instance = &m_->finance;
  BuildScreens();
  StartManagers();
  RegisterAll();
}

Game::~Game() {
  if (GameEvents::Instance == &m_->events) GameEvents::Instance = nullptr;
  if (FinanceManager::Instance == &m_->finance) FinanceManager::Instance = nullptr;
}

namespace {
// A button that switches to another full panel.
ui::Button& PanelButton(ui::Widget& parent, const std::string& name, const std::string& text,
                        const char* icon, Managers& m, int panel) {
  auto& b = parent.Add<ui::Button>(name, text, [&m, panel] { m.buttonMap.ActivatePanel(panel); });
  b.icon = icon;
  return b;
}

ui::Screen& Panel(ui::Root& root, Managers& m, const char* name, const char* title, int number) {
  auto& s = root.Add<ui::Screen>(name);
  s.title = title;
  m.buttonMap.SetPanel(number, &s);
  return s;
}
}  // namespace

void Game::BuildScreens() {
  Managers& m = *m_;
  // Tree order is drawing order: full panels, the status bar, dialogs, the info box, bars.
  auto& main = Panel(ui_, m, "MainScreen", "Life", 2);
  {
    auto& card = main.Add<ui::Group>("PlayerCard", ui::Layout::Card);
    auto& who = card.Add<ui::Group>("Who", ui::Layout::Row);
    m.face = &who.Attach<PlayerFaceAnimation>(who, m);
    auto& lines = who.Add<ui::Group>("Lines");
    m.hud.PlayerNameText = &lines.Add<ui::Label>("PlayerNameText", "", ui::TextStyle::Title);
    m.hud.MainScreenAgeText = &lines.Add<ui::Label>("MainScreenAgeText");
    m.hud.DobTxt = &lines.Add<ui::Label>("DobTxt", "", ui::TextStyle::Caption);
    m.hud.MainScreenProperty =
        &lines.Add<ui::Label>("MainScreenProperty", "", ui::TextStyle::Caption);
    m.hud.RelationshipStatusTxt =
        &lines.Add<ui::Label>("RelationshipStatusTxt", "", ui::TextStyle::Caption);
    m.hud.MainPanelWeekTime =
        &lines.Add<ui::Label>("MainPanelWeekTime", "", ui::TextStyle::Caption);
    auto& bars = card.Add<ui::Group>("StatBars");
    m.statBars = &bars.Attach<PlayerStatsUIUpdater>(bars, m);
    card.Add<ui::Button>("ShowStatFullDetails", "Stat details",
                         [&m] { m.dialogs.ShowStatFullDetails(); });
  }
  auto& badges = main.Add<ui::Group>("Badges", ui::Layout::Row);
  m.tags = &badges.Attach<MainScreenTagsShow>(badges, m.player, m.finance);
  {
    auto& hubs = main.Add<ui::Group>("Hubs", ui::Layout::Grid);
    hubs.columns = 2;
    PanelButton(hubs, "OpenActivities", "Activities", "dumbbell", m, 1);
    PanelButton(hubs, "OpenCareer", "Career", "briefcase", m, 23);
    PanelButton(hubs, "OpenWeek", "Week", "calendar", m, 29);
    PanelButton(hubs, "OpenMoney", "Money", "coin", m, 33);
    hubs.Add<ui::Button>("ShowStateExplainDialog", "Conditions",
                         [&m] { m.dialogs.ShowStateExplainDialog(); })
        .icon = "heart";
    hubs.Add<ui::Button>("showStartNewLifePrompt", "New life",
                         [&m] { m.dialogs.showStartNewLifePrompt(); })
        .icon = "person";
    hubs.Add<ui::Button>("LinktoHomeAd", "More games", [&m] { HomeAd::LinktoHomeAd(m); }).icon =
        "cards";
  }

  auto& activities = Panel(ui_, m, "ActivitiesHub", "Activities", 1);
  {
    auto& grid = activities.Add<ui::Group>("Activities", ui::Layout::Grid);
    grid.columns = 2;
    PanelButton(grid, "OpenGym", "Gym", "dumbbell", m, 5);
    PanelButton(grid, "OpenFood", "Food", "bowl", m, 6);
    PanelButton(grid, "OpenLibrary", "Library", "book", m, 9);
    PanelButton(grid, "OpenSalon", "Salon", "scissors", m, 10);
    PanelButton(grid, "OpenHospital", "Hospital", "stethoscope", m, 11);
    PanelButton(activities, "Back", "Back", "", m, 2);
  }
  auto& gym = Panel(ui_, m, "Gym", "Gym", 5);
  m.gym = &gym.Attach<Gym>(gym, m);
  auto& food = Panel(ui_, m, "Food", "Food", 6);
  m.food = &food.Attach<Food>(food, m);
  auto& library = Panel(ui_, m, "Library", "Library", 9);
  m.library = &library.Attach<Library>(library, m);
  auto& salon = Panel(ui_, m, "Salon", "Salon", 10);
  m.salon = &salon.Attach<Salon>(salon, m);
  auto& hospital = Panel(ui_, m, "Hospital", "Hospital", 11);
  m.hospital = &hospital.Attach<Hospital>(hospital, m);

  BuildCareerScreens();

  m.week.Build(ui_);
  m.buttonMap.SetPanel(29, m.week.screen);
  PanelButton(*m.week.screen, "Back", "Back", "", m, 2);

  auto& money = Panel(ui_, m, "MoneyHub", "Money", 33);
  {
    auto& card = money.Add<ui::Group>("Summary", ui::Layout::Card);
    card.Add<ui::Label>("IncomeCaption", "Monthly income", ui::TextStyle::Caption);
    m.hud.DIncomeText = &card.Add<ui::Label>("DIncomeText");
    card.Add<ui::Label>("ExpenseCaption", "Monthly expenses", ui::TextStyle::Caption);
    m.hud.DExpenseText = &card.Add<ui::Label>("DExpenseText");
    card.Add<ui::Label>("BalanceCaption", "Bank balance", ui::TextStyle::Caption);
    m.hud.DBankBalanceText = &card.Add<ui::Label>("DBankBalanceText", "", ui::TextStyle::Balance);
    PanelButton(money, "Back", "Back", "", m, 2);
  }

  m.topPanel.Build(ui_, [&m] { m.timeCode.PausedResume(); });

  // The hubs, one tap away from anywhere.
  auto& tabs = ui_.Add<ui::Screen>("TabBar", ui::Layout::TabBar);
  {
    auto& row = tabs.Add<ui::Group>("Tabs", ui::Layout::Row);
    auto& marks = row.Attach<HubTabs>(m.buttonMap);
    marks.AddTab(PanelButton(row, "TabLife", "Life", "house", m, 2), {2});
    marks.AddTab(PanelButton(row, "TabActivities", "Self-care", "dumbbell", m, 1),
                 {1, 5, 6, 9, 10, 11});
    marks.AddTab(PanelButton(row, "TabCareer", "Career", "briefcase", m, 23),
                 {23, 13, 12, 14, 17, 20});
    marks.AddTab(PanelButton(row, "TabMoney", "Money", "coin", m, 33), {33});
    marks.AddTab(PanelButton(row, "TabWeek", "Week", "calendar", m, 29), {29});
  }
  m.hud.TopPanelWeekTime = m.topPanel.WeekTime;
  m.hud.AgeText = m.topPanel.Age;
  m.hud.IncomeText = m.topPanel.MonthlyIncome;
  m.hud.ExpenseText = m.topPanel.MonthlyExpenses;
  m.hud.profitText = m.topPanel.MonthlyProfit;
  m.hud.BankBalanceText = m.topPanel.BankBalance;
  m.hud.PausePlayTxt = m.topPanel.PausePlay;

  BuildFlowScreens();

  auto& details = ui_.Add<ui::Screen>("StatFullDetails", ui::Layout::Dialog);
  m.statDetails = &details.Attach<StatFullDetails>(details, m);
  details.Hide();
  m.dialogs.StatFullDetailsBox = &details;

  auto& guide = ui_.Add<ui::Screen>("QuickGuide", ui::Layout::Dialog);
  guide.Hide();
  m.quickGuide = &guide.Attach<QuickGuide>(guide, m.timeCode, data_.guidePages);
  m.dialogs.HelpDialogBox = &guide;

  m.dialogs.Build(ui_);

  // The loading overlay covers everything until start-up is over.
  auto& overlay = ui_.Add<ui::Screen>("OnStartLoading", ui::Layout::Overlay);
  overlay.Hide();
  m.startLoading = &overlay.Attach<OnStartLoading>(overlay, m);
}

void Game::BuildFlowScreens() {
  Managers& m = *m_;
  auto& start = ui_.Add<ui::Screen>("StartPanel", ui::Layout::Panel);
  start.Hide();
  m.startPanel = &start.Attach<StartPanel>(start, m);
  auto& first = ui_.Add<ui::Screen>("FirstScreenOnStart", ui::Layout::Panel);
  first.Hide();
  first.Attach<FirstScreenOnStart>(first, m);
  auto& creation = ui_.Add<ui::Screen>("PlayerCreation", ui::Layout::Panel);
  creation.Hide();
  m.playerCreation = &creation.Attach<PlayerCreation>(creation, m);
  m.dialogs.CharacterCreatorMenu = &creation;
  auto& over = ui_.Add<ui::Screen>("GameOverPanel", ui::Layout::Dialog);
  over.Hide();
  m.gameOver = &over.Attach<GameOverPanel>(over, m);
  m.dialogs.GameOverPanel = &over;
  auto& prompt = ui_.Add<ui::Screen>("StartNewLifePrompt", ui::Layout::Dialog);
  prompt.Hide();
  prompt.Attach<StartNewLifePrompt>(prompt, m);
  m.dialogs.StartnewLifePrompt = &prompt;
  auto& rating = ui_.Add<ui::Screen>("AskForRating", ui::Layout::Dialog);
  rating.Hide();
  rating.Attach<AskForRating>(rating, m);
  m.dialogs.AskForReviewDialog = &rating;
}

void Game::SkipStartUp() {
  Managers& m = *m_;
  m.startLoading->StopLoading();
  m.startLoading->removed = true;
  ui_.Find("OnStartLoading")->Hide();
  m.startPanel->CancelLoad();
  ui_.Find("StartPanel")->Hide();
  m.buttonMap.ActivatePanel(2);
  m.timeCode.isPaused = false;
  m.saves.lifeInPlay = true;
}

bool Game::SaveOnQuit() {
  Managers& m = *m_;
  if (!m.saves.lifeInPlay || m.player.Health <= 0) return false;
  if (m.dialogs.GameOverPanel && m.dialogs.GameOverPanel->Visible()) return false;
  m.saves.SaveGame();
  return true;
}

void Game::BuildCareerScreens() {
  Managers& m = *m_;
  auto& hub = Panel(ui_, m, "CareerHub", "Career", 23);
  {
    auto& grid = hub.Add<ui::Group>("Career", ui::Layout::Grid);
    grid.columns = 2;
    PanelButton(grid, "OpenJobBoard", "Job board", "briefcase", m, 13);
    PanelButton(grid, "OpenEducation", "Education", "cap", m, 12);
    PanelButton(grid, "OpenResume", "Resume", "book", m, 14);
    PanelButton(grid, "OpenLicenseCenter", "Licence office", "car", m, 17);
    PanelButton(grid, "OpenWeek", "Week", "calendar", m, 29);
    PanelButton(hub, "Back", "Back", "", m, 2);
  }

  auto& board = Panel(ui_, m, "JobBoard", "Job board", 13);
  {
    board.Add<ui::Label>("FieldsTitle", "This month's offers", ui::TextStyle::Title);
    auto& fields = board.Add<ui::Group>("Fields", ui::Layout::Grid);
    fields.columns = 2;
    for (int i = 0; i < 8; ++i) {
      fields
          .Add<ui::Button>("openjobPortal" + std::to_string(i), kJobFieldNames[i],
                           [&m, i] { m.jobs.currentAvailableJobs.openjobPortal(i); })
          .icon = kJobFieldIcons[i];
    }
    // Every job of the catalogue, by working pattern.
    board.Add<ui::Label>("InternshipTitle", "Internships", ui::TextStyle::Title);
    auto& internship = board.Add<ui::List>("jobInternship", TaskCardFactory(m));
    board.Add<ui::Label>("PartTimeTitle", "Part-time jobs", ui::TextStyle::Title);
    auto& partTime = board.Add<ui::List>("jobPartTime", TaskCardFactory(m));
    board.Add<ui::Label>("FullTimeTitle", "Full-time jobs", ui::TextStyle::Title);
    auto& junior = board.Add<ui::List>("jobJunior", TaskCardFactory(m));
    for (const Job& job : data_.catalogue.jobs) {
      ui::List& into = job.Category == JobType::FullTIme   ? junior
                       : job.Category == JobType::PartTime ? partTime
                                                           : internship;
      AddTaskCard(into, m, job.JobID, true);
    }
    PanelButton(board, "Back", "Back", "", m, 23);
  }

  auto& list = Panel(ui_, m, "JobCategory", "Jobs", 20);
  m.jobCategory = &list.Attach<JobCategory>(list, m);

  auto& education = Panel(ui_, m, "EducationHolder", "Education", 12);
  {
    struct Section {
      const char* name;
      const char* title;
    } sections[] = {{"College", "Bachelor degrees"},
                    {"University", "Master degrees"},
                    {"LongCourses", "Diplomas"},
                    {"ShortCourses", "Certificates"},
                    {"Training", "Training"}};
    ui::List* lists[5];
    for (int i = 0; i < 5; ++i) {
      education.Add<ui::Label>(std::string(sections[i].name) + "Title", sections[i].title,
                               ui::TextStyle::Title);
      lists[i] = &education.Add<ui::List>(sections[i].name, TaskCardFactory(m));
    }
    for (const Education& course : data_.catalogue.courses) {
      const int kind = static_cast<int>(course.Category);
      AddTaskCard(*lists[kind >= 1 && kind <= 4 ? kind - 1 : 4], m, course.CourseID, false);
    }
    PanelButton(education, "Back", "Back", "", m, 23);
  }

  auto& resume = Panel(ui_, m, "ResumeShow", "Resume", 14);
  m.resume = &resume.Attach<ResumeShow>(resume, m);
  auto& licence = Panel(ui_, m, "LicenseCenter", "Licence office", 17);
  m.licenseCenter = &licence.Attach<LicenseCenter>(licence, m);
}

// Start-up order. It fixes the order of the event subscriptions: the monthly cycle
// subscribes to the new-month event before the ledger does, so on every new month the whole
// fan-out runs first and the ledger's handlers after it.
void Game::StartManagers() {
  Managers& m = *m_;
  m.saves.RemoveStaleTemporaries();
  m.timeCode.Start();
  m.mainCode.Start();
  m.jobs.Start();
  m.education.Start();
  m.player.Start();
  m.finance.Start();
  m.hud.Start();
  m.buttonMap.ActivatePanel(2);
  m.timeCode.UpdateTextOfDate();
  // A launch: the start panel underneath, the loading overlay above it.
  ui_.Find("StartPanel")->Show();
  ui_.Find("OnStartLoading")->Show();
}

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
  m.characters.Register(registry_);
  m.property.Register(registry_);
  m.vehicles.Register(registry_);
  m.loans.Register(registry_);
  m.business.Register(registry_);
  m.idle.Register(registry_);
  registry_.Op("SaveManager.SaveGame", [&m] { m.saves.SaveGame(); });
  registry_.Op("SaveManager.LoadGame", [&m] { return m.saves.LoadGame(); });
  registry_.Op("SaveManager.DestroyOldSave", [&m] { m.saves.DestroyOldSave(); });
  registry_.Computed("SaveManager.SaveExists", [&m] { return Value::Of(m.saves.SaveExists()); });
  m.hud.Register(registry_);
  m.finance.Register(registry_);
  m.dialogs.Register(registry_);
  m.buttonMap.Register(registry_);
  m.quickGuide->Register(registry_);
}

void Game::Frame(double dt) {
  clock_.Frame(dt);
  clock_.FireDue();
  m_->timeCode.Tick();
  m_->player.Update();
  m_->week.Update();
  m_->finance.Update();
  m_->hud.Update();
  ui_.UpdateTree();
  ui_.Collect();
}

}  // namespace orv
