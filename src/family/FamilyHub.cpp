/*
 * Builds the panels and dialogs for relations under the UI root and stores their behaviours in
 * Managers, where functions such as showDivorceDialogBox look them up. Panels are reached through
 * the button map, while the dialogs are opened for a slot. BuildFamilyDialogs connects the
 * children list only if Managers already holds one, so that list must be created before it runs.
 */
#include "family/FamilyHub.h"

#include "family/ChildScreens.h"
#include "family/ContactScreens.h"
#include "family/DivorceDialog.h"
#include "family/GiftPanel.h"
#include "family/ProfileScreen.h"
#include "family/SearchScreen.h"
#include "game/Managers.h"

namespace orv {

void BuildFamilyScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& hub = AddPanel(root, map, "FamilyHub", "Relations", Panel::FamilyHub);
  {
    auto& line = hub.Add<ui::Label>("FriendsPartInHappy", "", ui::TextStyle::Caption);
    line.Attach<FriendsPartInHappy>(line, m);
    auto& grid = hub.Add<ui::Group>("Relations", ui::Layout::TileGrid);
    grid.columns = 2;
    PanelButton(grid, "OpenContacts", "Contacts", "person", map, Panel::ContactList);
    PanelButton(grid, "OpenMeetPeople", "Meet people", "heart", map, Panel::MeetPeople);
    PanelButton(grid, "OpenChildren", "Children", "house", map, Panel::ChildrenList);
    PanelButton(grid, "OpenAdoption", "Adoption", "heart", map, Panel::Adoption);
    BackButton(hub, map, Panel::MainScreen);
  }
  auto& contacts = AddPanel(root, map, "ContactList", "Contacts", Panel::ContactList);
  m.contactList = &contacts.Attach<ContactList>(contacts, m);
  auto& profile = AddPanel(root, map, "CharacterShowProfile", "Profile", Panel::Profile);
  m.profile = &profile.Attach<CharacterShowProfile>(profile, m);
  auto& search = AddPanel(root, map, "CharacterSearchCase", "Meet people", Panel::MeetPeople);
  m.search = &search.Attach<CharacterSearchCase>(search, m);
}

void BuildFamilyDialogs(ui::Root& root, Managers& m) {
  // Children get small things, teenagers a little more, adults everything (the ring only for
  // a partner).
  const struct {
    const char* name;
    std::vector<int> gifts;
  } panels[] = {{"GiftSelectionPanel", {1, 2, 3, 4, 5, 6}},
                {"GiftSelectionPanelTeen", {1, 2, 3, 4}},
                {"GiftSelectionPanelKid", {1, 2, 4}}};
  // The index is the one that ShowGiftSelectionPanel (0), ShowGiftSelectionPanelTeen (1) and
  // ShowGiftSelectionPanelKid (2) read, so the order of the table must stay as it is.
  for (int i = 0; i < 3; ++i) {
    auto& d = AddDialog(root, panels[i].name, "Gift");
    m.giftPanels[i] = &d.Attach<GiftSelectionPanel>(d, m, panels[i].gifts);
  }
  auto& time = AddDialog(root, "SpendTimeWithCharacterDialog", "Time together");
  m.timeDialog = &time.Attach<SpendTimeWithCharacterDialog>(time, m);
  auto& divorce = AddDialog(root, "DivorceDialog", "Divorce");
  m.divorceDialog = &divorce.Attach<DivorceDialog>(divorce, m);

  // The child rows open the same time dialog, and the gift panel of the child's age.
  if (m.childrenList) {
    // Both callbacks keep a reference to m, so Managers must outlive their use by the children
    // list.
    m.childrenList->spendTime = [&m](int id) { ShowSpendTimeWithCharacterDialog(m, id); };
    m.childrenList->gift = [&m](int id) {
      // Has guards the Age lookup, and a slot it rejects opens nothing. A child of 12 gets the
      // teenagers' panel.
      if (m.characters.Has(id))
        ShowGiftSelectionPanelForAge(m, id, m.characters.Age[static_cast<std::size_t>(id)]);
    };
  }
}

}  // namespace orv
