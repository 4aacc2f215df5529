#pragma once

#include <cstddef>

#include "engine/ui/Widget.h"

namespace orv {

struct LifeSummary;
struct Managers;

// The figures of a life, each under its caption: built on the game-over panel and on every
// row of the past lives.
struct LifeFigures {
  void Build(ui::Widget& parent);
  void Show(const LifeSummary& s);

  ui::Label* Age = nullptr;
  ui::Label* BestJob = nullptr;
  ui::Label* Degrees = nullptr;
  ui::Label* MoneyAtDeath = nullptr;
  ui::Label* HomesOwned = nullptr;
  ui::Label* Family = nullptr;
  ui::Label* YearsInJail = nullptr;
  ui::Label* LifeCoinsEarned = nullptr;
};

// Each frame of a life in play, the life-so-far record follows it; a notice about a past
// lives file that had to be set aside is told once the life is on screen.
void FollowLife(Managers& m);

// The past lives, newest first (panel 35). Opened from the game-over panel, it stands in for
// that panel, which comes back however the list is left.
class PastLives : public ui::Behaviour {
 public:
  PastLives(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void OnHide() override;
  // From the game-over panel: the panel is put aside while the list is up.
  void ShowAfterDeath();

  ui::List* Lives;
  ui::Label* NoLives;

 private:
  void Refresh();
  Managers& m_;
  std::size_t shownRevision_ = 0;
  bool afterDeath_ = false;
};

void BuildPastLivesScreen(ui::Root& root, Managers& m);

}  // namespace orv
