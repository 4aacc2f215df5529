#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;
class RecordingNotifications;

// The options screen (life coins), the daily bonus screen, and on the main screen the bonus
// button and the way to the options.
void BuildRewardScreens(ui::Root& root, Managers& m);
// The cash-pack and course dialogs, above the panels.
void BuildRewardDialogs(ui::Root& root, Managers& m);
// What a headless run can ask of the recorded reminders: how many are pending and when the
// first is due.
void RegisterRecordedReminders(Registry& r, const RecordingNotifications& recorded);

}  // namespace orv
