#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The activities hub and its self-care panels: gym, food, library, salon, hospital.
void BuildSelfCareScreens(ui::Root& root, Managers& m);

}  // namespace orv
