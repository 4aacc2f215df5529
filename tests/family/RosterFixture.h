#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "data/DesignData.h"
#include "engine/random/Random.h"
#include "family/CharacterHolder.h"
#include "ui/MessageSink.h"

namespace orv::testing {

// A roster on its own: recorded messages, a scripted chance, a calendar day and two
// avatars (0 a woman, 1 a man).
struct Roster {
  Roster() {
    avatars.resize(2);
    avatars[0].CharacterID = 0;
    avatars[0].IsFemale = true;
    avatars[1].CharacterID = 1;
    avatars[1].IsFemale = false;
    RosterLinks l;
    l.messages = &messages;
    l.happinessFromFriends = &happiness;
    l.random = &random;
    l.avatars = &avatars;
    l.month = &month;
    l.date = &date;
    l.itsFriendsBirthdate = &birthdayFlag;
    l.newDay = &newDay;
    l.activatePanel = [this](int p) { panels.push_back(p); };
    l.playerAge = &playerAge;
    l.roomLess = &roomLess;
    l.homeRooms = [this] { return rooms; };
    l.speed = &speed;
    r.Bind(std::move(l));
  }
  // An adult of the given relation and strength; birthdays drawn as in play.
  int Add(RelationType type, int strength, int avatar = 0, std::string name = "Emma",
          int age = 30) {
    return r.AddNewCharacter(avatar, name, 1, age, strength, 3, static_cast<int>(type), 1);
  }
  int AddChild(int age, int avatar = 1, std::string name = "Tom") {
    return r.AddNewChild(avatar, name, 1, age, 35, 1, 1);
  }

  CharacterHolder r;
  RecordedMessages messages;
  ScriptedRandom random{7};
  std::vector<Character> avatars;
  GameEvent newDay;
  std::vector<int> panels;
  int happiness = -1;
  int month = 3;
  int date = 5;
  bool birthdayFlag = false;
  int playerAge = 30;
  bool roomLess = false;
  int rooms = -1;
  float speed = 1.0f;
};

}  // namespace orv::testing
