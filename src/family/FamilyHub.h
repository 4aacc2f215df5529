#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The relations hub and its full panels: the contact list, a profile, meeting people.
void BuildFamilyScreens(ui::Root& root, Managers& m);
// The dialogs opened from profiles and child rows: three gift panels, time together, divorce.
void BuildFamilyDialogs(ui::Root& root, Managers& m);

}  // namespace orv
