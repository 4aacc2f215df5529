#include "family/RosterWiring.h"

#include "game/Managers.h"

namespace orv {

void BindRoster(Managers& m) {
  RosterLinks l;
  l.messages = &m.dialogs;
  l.happinessFromFriends = &m.player.HappinessFromFriends;
  l.random = &m.random;
  l.avatars = &m.data.AllCharacterAvatars;
  l.month = &m.timeCode.month;
  l.date = &m.timeCode.date;
  l.itsFriendsBirthdate = &m.timeCode.itsFriendsBirthdate;
  l.newDay = &m.events.OnNewDay;
  l.activatePanel = [&m](int panel) { m.buttonMap.ActivatePanel(panel); };
  m.characters.Bind(std::move(l));
  m.characters.TotalcharacterHourCalc();
  m.characters.UpdateContactList();
}

}  // namespace orv
