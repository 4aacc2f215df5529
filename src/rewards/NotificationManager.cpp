#include "rewards/NotificationManager.h"

namespace orv {

void NotificationManager::SetNotification() {
  service_.ClearDelivered();
  service_.RegisterChannel(
      {"channel_id", "Daily Reward", "Collect Your Daily Reward", /*importance=*/3});
  LocalNotification reminder;
  reminder.title = "Hurry! Last Chance to Claim Your Daily Reward!";
  reminder.text = "Play Orvanta Now!";
  reminder.smallIcon = "iconsmall";
  reminder.largeIcon = "iconlarge";
  reminder.fireTime =
      CivilTime::FromSeconds(clock_.LocalNow().ToSeconds() + std::int64_t{kReminderHours} * 3600);
  const int id = service_.Schedule("channel_id", reminder);
  // A reminder left from before would still be pending beside the new one: start over so
  // that exactly one is.
  if (service_.Status(id) == NotificationStatus::Scheduled) {
    service_.CancelAll();
    service_.Schedule("channel_id", reminder);
  }
}

}  // namespace orv
