/*
 * Builds the life-coin and daily bonus screens with their dialogs, attaches the behaviours and
 * records the results in Managers. BuildRewardScreens needs the main screen's panel in the button
 * map already, because it dereferences that lookup. The reminder values are registered as
 * callbacks over the recorder, not as copies.
 */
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

  // Both as tiles of the main screen's grid of hubs, where the player looks first.
  ui::Screen& main = *map.PanelScreen(Panel::MainScreen);
  // Without a Hubs widget the tile goes straight onto the main screen.
  ui::Widget* hubs = main.Find("Hubs");
  ui::Widget& tiles = hubs ? *hubs : main;
  PanelButton(tiles, "OpenOptions", "Life-Coins", "gear", map, Panel::Options);
  // Always shown, so that it sees the main screen come into view whatever the button is.
  auto& holder = main.Add<ui::Group>("ClaimBonusButtonPlayer");
  m.bonusButton = &holder.Attach<ClaimBonusButtonPlayer>(tiles, m);
}

void BuildRewardDialogs(ui::Root& root, Managers& m) {
  auto& cash = AddDialog(root, "BuyCashMenu");
  cash.Attach<BuyCashMenu>(cash, m);
  m.dialogs.OptionBuyMoneyDialog = &cash;
  auto& course = AddDialog(root, "BuyEducationMenu");
  course.Attach<BuyEducationMenu>(course, m);
  m.dialogs.OptionBuyEducationDialog = &course;
}

// Both callbacks capture recorded by reference, so it must outlive their use by the registry.
void RegisterRecordedReminders(Registry& r, const RecordingNotifications& recorded) {
  r.Computed("Reminders.Pending",
             [&recorded] { return Value::Of(static_cast<int>(recorded.pending.size())); });
  r.Computed("Reminders.FireTime", [&recorded] {
    // No pending reminder gives an empty string, as front() needs a non-empty list.
    return Value::Of(recorded.pending.empty()
                         ? std::string()
                         : recorded.pending.front().notification.fireTime.ToString());
  });
}

}  // namespace orv
