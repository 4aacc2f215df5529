#include "rewards/RewardScreens.h"

#include "engine/device/Notifications.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "rewards/BonusScreens.h"
#include "rewards/OptionsScreens.h"

namespace orv {

void BuildRewardScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& options = AddPanel(root, map, "OptionsMenu", "Options", Panel::Options);
  m.options = &options.Attach<OptionsMenu>(options, m);
  auto& bonus = AddPanel(root, map, "DailyBonusScreen", "Daily Bonus", Panel::DailyBonus);
  m.dailyBonus = &bonus.Attach<DailyBonusScreen>(bonus, m);

  ui::Screen& main = *map.PanelScreen(Panel::MainScreen);
  auto& row = main.Add<ui::Group>("Rewards", ui::Layout::Row);
  auto& holder = row.Add<ui::Group>("ClaimBonusButtonPlayer");
  m.bonusButton = &holder.Attach<ClaimBonusButtonPlayer>(holder, m);
  PanelButton(row, "OpenOptions", "Life-Coins", "gear", map, Panel::Options).role =
      ui::ButtonRole::Secondary;
}

void BuildRewardDialogs(ui::Root& root, Managers& m) {
  auto& cash = root.Add<ui::Screen>("BuyCashMenu", ui::Layout::Dialog);
  cash.Hide();
  cash.Attach<BuyCashMenu>(cash, m);
  m.dialogs.OptionBuyMoneyDialog = &cash;
  auto& course = root.Add<ui::Screen>("BuyEducationMenu", ui::Layout::Dialog);
  course.Hide();
  course.Attach<BuyEducationMenu>(course, m);
  m.dialogs.OptionBuyEducationDialog = &course;
}

void RegisterRecordedReminders(Registry& r, const RecordingNotifications& recorded) {
  r.Computed("Reminders.Pending",
             [&recorded] { return Value::Of(static_cast<int>(recorded.pending.size())); });
  r.Computed("Reminders.FireTime", [&recorded] {
    return Value::Of(recorded.pending.empty()
                         ? std::string()
                         : recorded.pending.front().notification.fireTime.ToString());
  });
}

}  // namespace orv
