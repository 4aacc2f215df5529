/*
 * Drives the stat bars, the player's face and the stat details dialog. Each behaviour compares the
 * current values with the ones it last drew and writes to its widgets when they differ. Targets
 * and trends come from the stats functions, so the screens hold no drift rules of their own. In
 * the dialog, SelectStateNow chooses the stat and draws everything, and Update then redraws as
 * that stat moves.
 */
#include "player/StatScreens.h"

#include <algorithm>

#include "game/Managers.h"
#include "ui/CaptionedRows.h"

namespace orv {

PlayerStatsUIUpdater::PlayerStatsUIUpdater(ui::Widget& card, Managers& m) : m_(m) {
  auto bar = [&card](const char* name, const char* caption, ui::StatKind stat) {
    return &CaptionedStatBar(card, name, caption, stat);
  };
  // Health is created first on the card, though Update keeps it last in its arrays.
  Health = bar("Health", "Health", ui::StatKind::Health);
  FitnessSlider = bar("FitnessSlider", "Fitness", ui::StatKind::Fitness);
  HappySlider = bar("HappySlider", "Happiness", ui::StatKind::Happiness);
  smartSlider = bar("smartSlider", "IQ", ui::StatKind::IQ);
  LooksSlider = bar("LooksSlider", "Looks", ui::StatKind::Looks);
  MinimumFitness = &card.Add<ui::Label>("MinimumFitness", "", ui::TextStyle::Caption);
}

// Makes the next Update rewrite the bars and trends even where the values equal the last ones
// drawn.
void PlayerStatsUIUpdater::OnShow() { dirty_ = true; }

void PlayerStatsUIUpdater::Update() {
  const Player& p = m_.player;
  // now, bars and trends share one index, so their orders must agree: the four drifting stats in
  // tab order, then health.
  const std::array<int, 5> now{p.Fitness, p.Happy, p.Smart, p.Looks, p.Health};
  ui::Slider* bars[] = {FitnessSlider, HappySlider, smartSlider, LooksSlider, Health};
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != last_[i] || dirty_) {
      last_[i] = now[i];
      bars[i]->SetValue(static_cast<float>(now[i]));
    }
  }
  // The trends follow everything their targets read (plans, friends, illness, home), so
  // they are worked out every frame and written only when one changed.
  std::array<stats::Trend, 5> trends{};
  // Stat numbers start at 1 and array slots at 0, so fitness (1) lands in slot 0 and looks (4) in
  // slot 3, leaving slot 4 for health.
  for (int stat = stats::kFitness; stat <= stats::kLooks; ++stat) {
    trends[static_cast<std::size_t>(stat - 1)] = stats::DriftTrendOf(stat, p, m_.actions);
  }
  // BodyOf needs the non-const player because Body holds references to it, so p cannot be passed.
  // HealthTrend only reads the result.
  trends[4] = stats::HealthTrend(stats::BodyOf(m_.player));
  for (std::size_t i = 0; i < trends.size(); ++i) {
    if (trends[i] == lastTrend_[i] && !dirty_) continue;
    lastTrend_[i] = trends[i];
    bars[i]->trend = {true, static_cast<float>(trends[i].target), trends[i].perMonth,
                      stats::PerMonthText(trends[i].perMonth), trends[i].warning};
  }
  // Rewritten only when the age's minimum changes; dirty_ plays no part here.
  if (p.MinimumFitnesByAge != lastMinimum_) {
    lastMinimum_ = p.MinimumFitnesByAge;
    MinimumFitness->text =
        "Minimum fitness\nRecommendation as per age\nFitness : " + std::to_string(lastMinimum_) +
        "%";
  }
  // Cleared only after both loops have read it; clearing it earlier would skip the forced redraw
  // of the trends.
  dirty_ = false;
}

// Each limit belongs to the later stage: 37 gives 0, 38 gives 1, 60 gives 2, and 80 gives 3 for a
// man but 2 for a woman. The result is used as an index into FacePictures.
int FaceStage(int age, bool isFemale) {
  if (age < 38) return 0;
  if (age < 60) return 1;
  if (age < 80 || isFemale) return 2;
  return 3;
}

PlayerFaceAnimation::PlayerFaceAnimation(ui::Widget& card, Managers& m) : m_(m) {
  Face = &card.Add<ui::Image>("Face");
}

void PlayerFaceAnimation::Update() {
  const int avatar = m_.characters.MainCharcter;
  const auto& avatars = m_.data.AllCharacterAvatars;
  // Checked before the avatar list is indexed. An avatar outside the list counts as not female and
  // as having four stages.
  const bool known = avatar >= 0 && static_cast<std::size_t>(avatar) < avatars.size();
  const bool isFemale = known && avatars[static_cast<std::size_t>(avatar)].IsFemale;
  if (avatar != lastAvatar_) {
    lastAvatar_ = avatar;
    // As many stages as the avatar has; a woman's last face is her third.
    const std::size_t stages =
        known ? avatars[static_cast<std::size_t>(avatar)].FaceStageSprites.size() : 4;
    // An avatar with fewer stages repeats its last picture: with three sprites, slots 0, 1, 2 and
    // 3 use pictures 0, 1, 2 and 2.
    for (std::size_t i = 0; i < FacePictures.size(); ++i) {
      FacePictures[i] =
          "avatar/" + std::to_string(avatar) + "/" + std::to_string(std::min(i, stages - 1));
    }
    // Forces the face to be set again below; otherwise a new avatar of the same age would keep the
    // old picture.
    lastAge_ = -1;
  }
  const int age = m_.player.age;
  if (age == lastAge_) return;
  lastAge_ = age;
  Face->sprite = FacePictures[static_cast<std::size_t>(FaceStage(age, isFemale))];
}

StatFullDetails::StatFullDetails(ui::Screen& dialog, Managers& m) : dialog_(dialog), m_(m) {
  dialog.title = "Stats";
  auto& tabs = dialog.Add<ui::Group>("Tabs", ui::Layout::Row);
  const char* names[] = {"Fitness", "Happiness", "IQ", "Looks"};
  // i runs from 1 because SelectStateNow takes the stat's number. The handler captures it by
  // value, so each button keeps its own.
  for (int i = 1; i <= 4; ++i) {
    TabButtons[static_cast<std::size_t>(i - 1)] = &tabs.Add<ui::Button>(
        "SelectStateNow" + std::to_string(i), names[i - 1], [this, i] { SelectStateNow(i); });
  }
  TitleMain = &dialog.Add<ui::Label>("TitleMain", "", ui::TextStyle::Title);
  auto& values = dialog.Add<ui::Group>("Values", ui::Layout::Row);
  TitleValue = &values.Add<ui::Label>("TitleValue");
  ValuesOfStats = &values.Add<ui::Label>("ValuesOfStats");
  SecondryTitle = &dialog.Add<ui::Label>("SecondryTitle", "", ui::TextStyle::Caption);
  SliderLable = &dialog.Add<ui::Label>("SliderLable", "", ui::TextStyle::Caption);
  SliderLableUpper = &dialog.Add<ui::Label>("SliderLableUpper", "", ui::TextStyle::Caption);
  // The main screen's bars of the same stats, in tab order.
  const char* bars[] = {"FitnessSlider", "HappySlider", "smartSlider", "LooksSlider"};
  const ui::StatKind stats[] = {ui::StatKind::Fitness, ui::StatKind::Happiness, ui::StatKind::IQ,
                                ui::StatKind::Looks};
  // All four bars exist from the start and only one is visible; changing tabs switches visibility
  // instead of building a new bar.
  for (std::size_t i = 0; i < StatBars.size(); ++i) {
    StatBars[i] = &dialog.Add<ui::Slider>(bars[i], 0.0f, 100.0f);
    StatBars[i]->stat = stats[i];
    StatBars[i]->interactable = false;
    StatBars[i]->SetVisible(i == 0);
  }
  // The pointer and the highlighted tab must match the one visible bar. SelectStateNow later moves
  // all three together.
  MainSliderValue = StatBars[0];
  TabButtons[0]->selected = true;
  SliderPersentageValueShow = &dialog.Add<ui::Label>("SliderPersentageValueShow");
  upperHelp = &dialog.Add<ui::Label>("upperHelp", "", ui::TextStyle::Caption);
  lowerHelp = &dialog.Add<ui::Label>("lowerHelp", "", ui::TextStyle::Caption);
  dialog.cancel = &dialog.Add<ui::Button>("CloseDialog", "Close", [this] { CloseDialog(); });
  dialog.cancel->role = ui::ButtonRole::Cancel;
}

stats::Makeup StatFullDetails::Current() const {
  return stats::MakeupOf(SelectedState, m_.player, m_.actions);
}

// A stat exactly at its target has a change of 0, so it does not count as falling and the dialog
// shows +2 for it.
bool StatFullDetails::Falling(const stats::Makeup& p) const {
  return stats::DriftTrend(SelectedState, p.current, p.target, m_.player.MinimumFitnesByAge)
             .perMonth < 0;
}

void StatFullDetails::DrawBar(const stats::Makeup& p) {
  // The scale grows past 100 when needed: current 90 with target 110 gives 110, while 60 with
  // target 80 keeps 100. It is set before SetValue so that the value is placed on the new scale.
  MainSliderValue->maxValue =
      static_cast<float>(std::max(p.target, p.current) > 100 ? std::max(p.target, p.current) : 100);
  MainSliderValue->SetValue(static_cast<float>(p.current));
  MaxThushHoldValue = p.target;
  // The text reads the bar, which stops at 0 for a stat that fell below it.
  SliderPersentageValueShow->text =
      std::to_string(static_cast<int>(MainSliderValue->Value())) + " / " + std::to_string(p.target);
}

void StatFullDetails::SelectStateNow(int StateNumber) {
  struct Tab {
    const char *main, *values, *secondary, *slider, *upper, *lower;
  };
  // Rows are in stat number order. The lines of each values text must match the numbers built
  // below: one per component in MakeupOf's order, then the target, then the growth rate.
  static const Tab kTabs[] = {
      {"FITNESS", "Food\nGym\nTarget Fitness\nFitness Growth Rate", "CURRENT FITNESS STATUS",
       "Current Fitness / Target Fitness", "Food + Gym = Target Fitness",
       "Current fitness follows the target fitness at the speed of FITNESS GROWTH RATE per Month"},
      {"HAPPINESS", "Food\nRelationships\nTarget Happiness\nHappiness Growth Rate",
       "CURRENT HAPPINESS STATUS", "Current Happiness / Target Happiness",
       "Food + Relationships = Target Happiness",
       "Current happiness follows the target happiness at the speed of HAPPINESS GROWTH RATE per "
       "Month"},
      {"IQ", "+18 Age\nEducation\nLibrary\nTarget IQ\nIQ Growth Rate", "CURRENT IQ STATUS",
       "Current IQ / Target IQ", "+18 Age + Education + Library = Target IQ",
       "Current IQ follows the target IQ at the speed of IQ GROWTH RATE per Month"},
      {"LOOK's", "Genetics\nFitness\nSalon\nTarget Look's\nLooks's Growth Rate",
       "CURRENT LOOK's STATUS", "Current Looks / Target Looks",
       "Genetics + Fitness + Salon = Target Look's",
       "Current Look's follows the target Look's at the speed of LOOK's GROWTH RATE per Month"},
  };
  // Keeps the indexes into the tab and bar arrays in range; any other number leaves the present
  // tab as it is.
  if (StateNumber < 1 || StateNumber > 4) return;
  SelectedState = StateNumber;
  const auto chosen = static_cast<std::size_t>(StateNumber - 1);
  for (std::size_t i = 0; i < StatBars.size(); ++i) {
    StatBars[i]->SetVisible(i == chosen);
    TabButtons[i]->selected = i == chosen;
  }
  MainSliderValue = StatBars[chosen];
  const Tab& t = kTabs[StateNumber - 1];
  TitleMain->text = t.main;
  TitleValue->text = t.values;
  SecondryTitle->text = t.secondary;
  SliderLable->text = t.slider;
  upperHelp->text = t.upper;
  lowerHelp->text = t.lower;

  // Read after SelectedState is set, because Current depends on it. With 35 from food, 25 from the
  // gym and fitness at 40, the column reads 35, 25, 60 and +2/Month, beside Food, Gym, Target
  // Fitness and Fitness Growth Rate.
  const stats::Makeup p = Current();
  std::string v;
  for (int i = 0; i < p.count; ++i)
    v += std::to_string(p.components[static_cast<std::size_t>(i)]) + "% Boost\n";
  v += std::to_string(p.target) + "% Max\n";
  const bool falling = Falling(p);
  v += falling ? "-2/Month" : "+2/Month";
  ValuesOfStats->text = v;
  SliderLableUpper->text = falling ? "-2 Per Month" : "+2 Per Month";
  DrawBar(p);
  // Remembers what was drawn so that the next Update does not rebuild the same text.
  lastCurrent_ = p.current;
}

void StatFullDetails::Update() {
  const stats::Makeup p = Current();
  // Runs on every update, so it stops early while the selected stat's current value is the one
  // last drawn.
  if (p.current == lastCurrent_) return;
  lastCurrent_ = p.current;
  std::string v;
  for (int i = 0; i < p.count; ++i)
    v += std::to_string(p.components[static_cast<std::size_t>(i)]) + "% Boost\n";
  v += std::to_string(p.target) + "% Max\n";
  // Fitness and happiness carry a growth line here; IQ and looks do not.
  if (SelectedState <= 2) v += Falling(p) ? "-2/Months" : "+2/Months";
  ValuesOfStats->text = v;
  // The scale is worked out again along with the value, since the stat may have moved past 100 or
  // back under it.
  DrawBar(p);
}

}  // namespace orv
