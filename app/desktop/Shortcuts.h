#pragma once

#include "engine/ui/Widget.h"

namespace orv::desktop {

// The keyboard's ways round the screens, found by layout and role like everything the client
// draws. Each returns true when it pressed something.

// The n-th tab of the bottom bar (from 1, in the bar's order), while the bar is drawn and no
// dialog is open.
bool PressTab(ui::Root& root, int n);

// The Back button of the switcher's panel on the screen (its shown, enabled button that steps
// back), while no dialog is open; a panel without one, or a screen of its own, is left alone.
bool PressBack(ui::Root& root);

}  // namespace orv::desktop
