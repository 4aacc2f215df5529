#pragma once

namespace orv {

struct Managers;

// Gives the roster its collaborators in the running game: the dialogs, the player's
// happiness share, chance, the avatar catalogue, the calendar and the panel switcher.
void BindRoster(Managers& m);
// The rooms of the player's home; negative without a home.
int HomeRooms(const Managers& m);

}  // namespace orv
