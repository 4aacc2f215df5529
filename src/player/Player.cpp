#include "player/Player.h"

#include "engine/registry/Registry.h"

namespace orv {

void Player::Register(Registry& r) {
  r.Bind("Player.PlayerName", PlayerName);
  r.Bind("Player.age", age);
  r.Bind("Player.RoomLess", RoomLess);
  r.Bind("Player.Birthdate", Birthdate);
  r.Bind("Player.BirthMonth", BirthMonth);
  r.Bind("Player.IsFoodless", IsFoodless);
  r.Bind("Player.IsHomeLess", IsHomeLess);
  r.Bind("Player.depression", depression);
  r.Bind("Player.Obesity", Obesity);
  r.Bind("Player.Viral", Viral);
  r.Bind("Player.Bacterial", Bacterial);
  r.Bind("Player.Fever", Fever);
}

}  // namespace orv
