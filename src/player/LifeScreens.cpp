/*
 * Builds the main screen as one widget tree: the player's card with its status lines and stat
 * bars, then the badges, then the grid of hub buttons. The status labels start without text and
 * their addresses go into m.hud, which keeps them current afterwards. The face, stat bars and
 * badges are behaviours attached to their own groups, with their addresses kept in m. The hud's
 * label pointers are null until they are set here, so the build has to come before any code that
 * draws through them.
 */
#include "player/LifeScreens.h"

#include "ads/Consent.h"
#include "game/Managers.h"
#include "player/StatScreens.h"
#include "ui/MainScreenTagsShow.h"

namespace orv {

void BuildLifeScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& main = AddPanel(root, map, "MainScreen", "Life", Panel::MainScreen);
  {
    auto& card = main.Add<ui::Group>("PlayerCard", ui::Layout::Card);
    auto& who = card.Add<ui::Group>("Who", ui::Layout::Row);
    // Attached before the text lines are added, so whatever the behaviour puts into the row when
    // constructed comes ahead of them.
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
    // The handler keeps m by reference and reaches m.dialogs at the press, so m has to outlive the
    // widgets.
    card.Add<ui::Button>("ShowStatFullDetails", "Stat details",
                         [&m] { m.dialogs.ShowStatFullDetails(); });
  }
  auto& badges = main.Add<ui::Group>("Badges", ui::Layout::Row);
  m.tags = &badges.Attach<MainScreenTagsShow>(badges, m.player, m.finance);
  {
    auto& hubs = main.Add<ui::Group>("Hubs", ui::Layout::TileGrid);
    hubs.columns = 2;
    PanelButton(hubs, "OpenActivities", "Activities", "dumbbell", map, Panel::ActivitiesHub);
    PanelButton(hubs, "OpenCareer", "Career", "briefcase", map, Panel::CareerHub);
    PanelButton(hubs, "OpenWeek", "Week", "calendar", map, Panel::WeekSchedule);
    PanelButton(hubs, "OpenMoney", "Money", "coin", map, Panel::MoneyHub);
    hubs.Add<ui::Button>("ShowStateExplainDialog", "Conditions",
                         [&m] { m.dialogs.ShowStateExplainDialog(); })
        .icon = "heart";
    // The quick guide again, whenever the player wants it.
    hubs.Add<ui::Button>("ShowHelpDialog", "Help", [&m] { m.dialogs.ShowHelpDialog(); }).icon =
        "book";
    // What happened in this life, newest first.
    PanelButton(hubs, "OpenLifeLog", "Life log", "calendar", map, Panel::LifeLog);
    PanelButton(hubs, "OpenPastLives", "Past lives", "clock", map, Panel::PastLives);
    hubs.Add<ui::Button>("showStartNewLifePrompt", "New life",
                         [&m] { m.dialogs.showStartNewLifePrompt(); })
        .icon = "person";
    // Offered only where the store is set: without it there is no page to go to.
    auto& more =
        hubs.Add<ui::Button>("LinktoHomeAd", "More games", [&m] { HomeAd::LinktoHomeAd(m); });
    more.icon = "cards";
    // Asked once, during the build: the button is in the tree either way, and a later change in
    // the answer does not reach it through this line.
    more.SetVisible(HomeAd::Offered(m));
  }
}

}  // namespace orv
