/*
 * Connects the character roster to the rest of the running game by filling one set of links with
 * pointers and callbacks into Managers, which must therefore outlive the roster's use of them.
 */
#include "family/RosterWiring.h"

#include "family/ChildScreens.h"
#include "game/Managers.h"

namespace orv {

int HomeRooms(const Managers& m) {
  if (!m.property.HasHome()) return -1;
  return m.property.CurrentHomeRooms();
}

void BindRoster(Managers& m) {
  RosterLinks l;
  l.messages = &m.dialogs;
  l.happinessFromFriends = &m.player.HappinessFromFriends;
  l.random = &m.random;
  l.avatars = &m.data.AllCharacterAvatars;
  l.jobs = &m.data.catalogue.jobs;
  l.month = &m.timeCode.month;
  l.date = &m.timeCode.date;
  l.itsFriendsBirthdate = &m.timeCode.itsFriendsBirthdate;
  l.newDay = &m.events.OnNewDay;
  l.activatePanel = [&m](int panel) { m.buttonMap.ActivatePanel(panel); };
  l.listsChanged = [&m] {
    // Tested at each call, not when bound, so the list may be created later.
    if (m.childrenList) m.childrenList->Refresh();
  };
  l.playerAge = &m.player.age;
  l.roomLess = &m.player.RoomLess;
  l.homeRooms = [&m] { return HomeRooms(m); };
  l.speed = &m.timeCode.speed;
  l.paused = &m.timeCode.isPaused;
  l.lifeEnded = [&m] { return m.dialogs.LifeEnded(); };
  l.afterRealSeconds = [&m](double sec, std::function<void()> fn) {
    m.clock.After(sec, std::move(fn), TimeBase::Real);
  };
  // Binding comes first, so that both calls below run with the links in place.
  m.characters.Bind(std::move(l));
  m.characters.TotalcharacterHourCalc();
  m.characters.UpdateContactList();
}

}  // namespace orv
