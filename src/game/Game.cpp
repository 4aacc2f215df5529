#include "game/Game.h"

#include "ui/MainScreenTagsShow.h"
#include "ui/QuickGuide.h"

namespace orv {

Game::Game(DesignData data, Random& random, WallClock& wallClock, std::filesystem::path dataDir)
    : storage_(std::move(dataDir)), data_(std::move(data)) {
  m_ = std::make_unique<Managers>(clock_, random, wallClock, storage_, data_, ui_, app_);
  GameEvents::Instance = &m_->events;
  BuildScreens();
  StartManagers();
  RegisterAll();
}

Game::~Game() {
  if (GameEvents::Instance == &m_->events) GameEvents::Instance = nullptr;
}

void Game::BuildScreens() {
  Managers& m = *m_;
  // Tree order is drawing order: full panels, the status bar, dialogs, the info box, bars.
  auto& main = ui_.Add<ui::Screen>("MainScreen");
  auto& badges = main.Add<ui::Group>("Badges", ui::Layout::Row);
  m.tags = &badges.Attach<MainScreenTagsShow>(badges, m.player, m.finance);
  m.buttonMap.SetPanel(2, &main);

  m.topPanel.Build(ui_);

  auto& guide = ui_.Add<ui::Screen>("QuickGuide", ui::Layout::Dialog);
  guide.Hide();
  m.quickGuide = &guide.Attach<QuickGuide>(guide, m.timeCode, data_.guidePages);

  m.dialogs.Build(ui_);
}

// Start-up order. It fixes the order of the event subscriptions: the monthly cycle
// subscribes to the new-month event before the ledger does, so on every new month the whole
// fan-out runs first and the ledger's handlers after it.
void Game::StartManagers() {
  Managers& m = *m_;
  m.timeCode.Start();
  m.mainCode.Start();
  m.timeCode.UpdateTextOfDate();
  m.buttonMap.ActivatePanel(2);
}

void Game::RegisterAll() {
  Managers& m = *m_;
  m.timeCode.Register(registry_);
  m.mainCode.Register(registry_);
  m.player.Register(registry_);
  m.finance.Register(registry_);
  m.dialogs.Register(registry_);
  m.buttonMap.Register(registry_);
  m.quickGuide->Register(registry_);
}

void Game::Frame(double dt) {
  clock_.Frame(dt);
  clock_.FireDue();
  m_->timeCode.Tick();
  ui_.UpdateTree();
  ui_.Collect();
}

}  // namespace orv
