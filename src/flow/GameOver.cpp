#include "flow/GameOver.h"

#include "flow/LifeSummary.h"
#include "game/Managers.h"
#include "player/StatScreens.h"

namespace orv {

GameOverPanel::GameOverPanel(ui::Screen& panel, Managers& m) : panel_(panel), m_(m) {
  panel.title = "Game over";
  imageHolder = &panel.Add<ui::Image>("imageHolder");
  panel.Add<ui::Label>("Title", "Your life has ended", ui::TextStyle::Title);
  Summary = &panel.Add<ui::Label>("Summary");
  figures.Build(panel.Add<ui::Group>("Figures", ui::Layout::Card));
  auto& answers = panel.Add<ui::Group>("Answers", ui::Layout::Row);
  answers.Add<ui::Button>("ShowPastLives", "Past lives", [&m] { m.pastLives->ShowAfterDeath(); })
      .role = ui::ButtonRole::Secondary;
  answers.Add<ui::Button>("StartNewLifeButton", "Start New Life", [this] { StartNewLifeButton(); });
}

void GameOverPanel::OnShow() {
  const int avatar = m_.characters.MainCharcter;
  const auto& avatars = m_.data.AllCharacterAvatars;
  const bool female = avatar >= 0 && static_cast<std::size_t>(avatar) < avatars.size() &&
                      avatars[static_cast<std::size_t>(avatar)].IsFemale;
  LastAge = m_.player.age;
  imageHolder->sprite =
      "avatar/" + std::to_string(avatar) + "/" + std::to_string(FaceStage(LastAge, female));
  Summary->text = m_.player.PlayerName + " lived to " + std::to_string(LastAge) + ".";
  m_.buttonMap.ActivatePanel(Panel::MainScreen);
  // Held from the moment the panel opens, not only from its first frame.
  m_.timeSpeed.Hold();
  // The life is kept as it ended, before the game can close: nothing is saved after its end,
  // and the month's own save comes half a second later, if the life ended in a month at all.
  // A birth still waiting comes first, as no calendar will run for it again.
  m_.characters.BirthsDueNow();
  if (m_.saves.lifeInPlay) m_.saves.SaveGame();
  // A life mostly ends in the stat step of a new month, whose booking follows it: the
  // summary waits for the panel's first frame, so that it tells the month as it was booked.
  // A life whose row is kept already (the panel opened again, a relaunch) shows it at once.
  const auto& kept = m_.lives.Current();
  const Player& p = m_.player;
  if (kept && kept->ended && kept->life == p.NumberofLifes && kept->name == p.PlayerName) {
    ShowSummary();
  } else {
    summaryDue_ = true;
  }
}

void GameOverPanel::Update() {
  m_.timeSpeed.Hold();
  if (summaryDue_) ShowSummary();
}

void GameOverPanel::ShowSummary() {
  summaryDue_ = false;
  // The last look at the life, then its row: once, however often the panel opens on it, and
  // shown as it was kept.
  const Player& p = m_.player;
  m_.lives.Follow(p.NumberofLifes, p.PlayerName, LifeNowOf(m_));
  figures.Show(m_.lives.EndLife(p.NumberofLifes, p.PlayerName, SummaryOf(m_, *m_.lives.Current())));
}

void GameOverPanel::StartNewLifeButton() {
  m_.dialogs.ShowCharacterCustomiztionMenu(1);
  // The panel goes only after a delay, once the menu has been asked for. The callback keeps this,
  // so the panel object must still exist then.
  m_.clock.After(1.0, [this] { panel_.Hide(); });
}

StartNewLifePrompt::StartNewLifePrompt(ui::Screen& prompt, Managers& m) : prompt_(prompt), m_(m) {
  prompt.title = "A new life?";
  prompt.Add<ui::Label>("Question", "Leave this life behind and start again at 18?");
  auto& row = prompt.Add<ui::Group>("Answers", ui::Layout::Row);
  prompt.cancel = &row.Add<ui::Button>("CancleButton", "Cancel", [this] { CancleButton(); });
  prompt.cancel->role = ui::ButtonRole::Cancel;
  row.Add<ui::Button>("StartLifeButton", "Start Life", [this] { StartLifeButton(); });
}

// Hides the prompt at once, with no delay, and does not call EndLife itself.
void StartNewLifePrompt::StartLifeButton() {
  m_.dialogs.ShowCharacterCustomiztionMenu(1);
  prompt_.Hide();
}

}  // namespace orv
