#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The money hub: the month's income and expenses and the bank balance.
void BuildMoneyScreens(ui::Root& root, Managers& m);

}  // namespace orv
