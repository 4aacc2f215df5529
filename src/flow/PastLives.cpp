/*
 * Shows the ended lives as cards and feeds the life in play to the history each frame. LifeFigures
 * creates its labels in Build and fills them in Show, so Build has to come first. PastLives reads
 * its rows straight from the history and counts them again when the revision moves. Opened after a
 * death, it raises GameOverAside on the way in, lowers it on the way out and calls the game-over
 * panel back.
 */
#include "flow/PastLives.h"

#include <memory>

#include "flow/LifeHistory.h"
#include "flow/LifeSummary.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "ui/CaptionedRows.h"

namespace orv {

namespace {

// One past life: its heading and its figures.
class PastLifeRow : public ui::Behaviour {
 public:
  explicit PastLifeRow(ui::Widget& row) {
    Heading = &row.Add<ui::Label>("Heading", "", ui::TextStyle::Title);
    figures.Build(row);
  }
  // Overwrites every text of the card, so a row bound to another life keeps nothing of the former
  // one.
  void Bind(const LifeSummary& s) {
    Heading->text = LifeHeading(s);
    figures.Show(s);
  }

  ui::Label* Heading;
  LifeFigures figures;
};

}  // namespace

void LifeFigures::Build(ui::Widget& parent) {
  Age = &CaptionedLabel(parent, "Age", "Age");
  BestJob = &CaptionedLabel(parent, "BestJob", "Best job");
  Degrees = &CaptionedLabel(parent, "Degrees", "Degrees");
  MoneyAtDeath = &CaptionedLabel(parent, "MoneyAtDeath", "Money at death");
  HomesOwned = &CaptionedLabel(parent, "HomesOwned", "Homes owned");
  Family = &CaptionedLabel(parent, "Family", "Family");
  YearsInJail = &CaptionedLabel(parent, "YearsInJail", "Years in jail");
  LifeCoinsEarned = &CaptionedLabel(parent, "LifeCoinsEarned", "Life coins earned");
}

void LifeFigures::Show(const LifeSummary& s) {
  Age->text = std::to_string(s.age);
  BestJob->text = BestJobText(s);
  Degrees->text = DegreesText(s);
  MoneyAtDeath->text = MoneyForamt(s.money);
  HomesOwned->text = std::to_string(s.homes);
  Family->text = FamilyText(s);
  YearsInJail->text = std::to_string(s.jailYears);
  LifeCoinsEarned->text = std::to_string(s.coinsEarned);
}

void FollowLife(Managers& m) {
  if (!m.saves.lifeInPlay) return;
  // Told before the tests for a life that is over, so a player who resumes a finished life hears
  // of it too. The reset keeps it from showing again next frame.
  if (m.lives.notice) {
    m.dialogs.ShowMiniDialog(*m.lives.notice);
    m.lives.notice.reset();
  }
  if (m.player.NumberofLifes < 1 || m.player.Health <= 0 || m.dialogs.LifeEnded()) return;
  m.lives.Follow(m.player.NumberofLifes, m.player.PlayerName, LifeNowOf(m));
}

PastLives::PastLives(ui::Screen& s, Managers& m) : m_(m) {
  NoLives = &s.Add<ui::Label>("NoLives", "No life has ended yet.", ui::TextStyle::Caption);
  auto row = [] {
    auto r = std::make_unique<ui::Group>("PastLife", ui::Layout::Card);
    r->Attach<PastLifeRow>(*r);
    return r;
  };
  Lives = &s.Add<ui::List>("Lives", row, 0, [this](ui::Widget& r, std::size_t i) {
    const auto& lives = m_.lives.Lives();
    // The row may outnumber the lives for a moment, and the subtraction below would then wrap
    // round. With 5 lives, row 0 shows index 4 and row 4 shows index 0.
    if (i >= lives.size()) return;
    // Newest first.
    static_cast<PastLifeRow*>(r.GetBehaviour())->Bind(lives[lives.size() - 1 - i]);
  });
  BackButton(s, m.buttonMap, Panel::MainScreen);
}

void PastLives::OnShow() { Refresh(); }

void PastLives::Update() {
  // Catches a life added while the list is up; OnShow covers changes made while it was closed.
  if (m_.lives.Revision() != shownRevision_) Refresh();
}

void PastLives::Refresh() {
  shownRevision_ = m_.lives.Revision();
  const std::size_t n = m_.lives.Lives().size();
  Lives->SetCount(n);
  NoLives->SetVisible(n == 0);
}

void PastLives::OnHide() {
  if (!afterDeath_) return;
  // Cleared at once, so a later visit from the main screen does not bring up the game-over panel.
  afterDeath_ = false;
  m_.dialogs.GameOverAside = false;
  m_.dialogs.ShowGameOverPanel();
}

void PastLives::ShowAfterDeath() {
  // Aside before the panel hides, so that the calendar is held all the while.
  m_.dialogs.GameOverAside = true;
  if (m_.dialogs.GameOverPanel) m_.dialogs.GameOverPanel->Hide();
  m_.buttonMap.ActivatePanel(Panel::PastLives);
  // Set last: an OnHide during the switch of panels would still find it false and not call the
  // game-over panel back too early.
  afterDeath_ = true;
}

void BuildPastLivesScreen(ui::Root& root, Managers& m) {
  auto& s = AddPanel(root, m.buttonMap, "PastLives", "Past lives", Panel::PastLives);
  // Hidden before the behaviour is attached, so PastLives gets no OnHide from it.
  s.Hide();
  m.pastLives = &s.Attach<PastLives>(s, m);
}

}  // namespace orv
