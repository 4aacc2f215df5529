#pragma once

#include <array>
#include <string>

#include "engine/ui/Widget.h"
#include "player/StatRules.h"

namespace orv {

struct Managers;

// The five stat bars of the main screen and the minimum-fitness line. Each bar carries its
// stat's trend: the target marked on it, the monthly change, and a warning where the
// course leads into an illness.
class PlayerStatsUIUpdater : public ui::Behaviour {
 public:
  PlayerStatsUIUpdater(ui::Widget& card, Managers& m);
  void OnShow() override;
  void Update() override;

  ui::Slider* FitnessSlider;
  ui::Slider* HappySlider;
  ui::Slider* smartSlider;
  ui::Slider* LooksSlider;
  ui::Slider* Health;
  ui::Label* MinimumFitness;

 private:
  Managers& m_;
  std::array<int, 5> last_{};
  std::array<stats::Trend, 5> lastTrend_{};
  int lastMinimum_ = -1;
  bool dirty_ = true;
};

// The face stage for an age: 0 young, 1 adult, 2 old, 3 very old (men only).
int FaceStage(int age, bool isFemale);

// The player's face on the main screen, ageing with the player.
class PlayerFaceAnimation : public ui::Behaviour {
 public:
  PlayerFaceAnimation(ui::Widget& card, Managers& m);
  void OnShow() override { lastAge_ = -1; }
  void Update() override;

  ui::Image* Face;
  std::array<std::string, 4> FacePictures;

 private:
  Managers& m_;
  int lastAvatar_ = -2;
  int lastAge_ = -1;
};

// The stat detail dialog: what a stat's target is made of and which way the stat moves.
class StatFullDetails : public ui::Behaviour {
 public:
  StatFullDetails(ui::Screen& dialog, Managers& m);
  void OnShow() override { SelectStateNow(1); }
  void Update() override;
  // 1 fitness, 2 happiness, 3 IQ, 4 looks.
  void SelectStateNow(int StateNumber);
  void CloseDialog() { dialog_.Hide(); }

  ui::Label* TitleMain;
  ui::Label* TitleValue;
  ui::Label* ValuesOfStats;
  ui::Label* SecondryTitle;
  ui::Label* SliderLable;
  ui::Label* SliderLableUpper;
  ui::Label* upperHelp;
  ui::Label* lowerHelp;
  // The bar of the chosen tab (one of StatBars, the only one shown).
  ui::Slider* MainSliderValue;
  // One bar per tab, each of the kind of the main screen's bar for that stat (named as it
  // is), so that the client draws it in that stat's colour.
  std::array<ui::Slider*, 4> StatBars{};
  std::array<ui::Button*, 4> TabButtons{};
  ui::Label* SliderPersentageValueShow;
  int MaxThushHoldValue = 0;
  int SelectedState = 1;

 private:
  stats::Makeup Current() const;
  bool Falling(const stats::Makeup& p) const;
  void DrawBar(const stats::Makeup& p);

  ui::Screen& dialog_;
  Managers& m_;
  int lastCurrent_ = 0;
};

}  // namespace orv
