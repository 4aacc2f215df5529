#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The assets hub (panel 22) and the home screens: the property shop (18) and my home (32).
// The hub also leads to the vehicle shop (21) and my vehicles (19).
void BuildAssetsScreens(ui::Root& root, Managers& m);

}  // namespace orv
