#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The Life hub: the main screen with the player's card, the badges and the hubs.
void BuildLifeScreens(ui::Root& root, Managers& m);

}  // namespace orv
