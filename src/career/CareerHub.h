#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The career hub and its panels: the job board, a field's job list, education, the resume
// and the licence office.
void BuildCareerScreens(ui::Root& root, Managers& m);

}  // namespace orv
