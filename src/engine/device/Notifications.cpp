/*
 * Imitates a notification service with plain vectors: Schedule adds to pending, Status looks ids
 * up there and CancelAll empties it, while each method also logs its call as text.
 */
#include "engine/device/Notifications.h"

#include <algorithm>

namespace orv {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
  calls.push_back("register " + channel.id);
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // Registering again replaces the channel, as the services do.
  auto it = std::find_if(channels.begin(), channels.end(), same);
  if (it != channels.end()) {
    *it = channel;
  } else {
    channels.push_back(channel);
  }
}

int RecordingNotifications::Schedule(const std::string& channelId, const LocalNotification& n) {
  // Ids start at 1 and keep rising after CancelAll, so a cancelled id is not handed out again.
  const int id = nextId_++;
  calls.push_back("schedule " + std::to_string(id) + " " + n.fireTime.ToString());
  pending.push_back({id, channelId, n});
  return id;
}

NotificationStatus RecordingNotifications::Status(int id) {
  calls.push_back("status " + std::to_string(id));
  const bool held =
      std::any_of(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
  // Delivered is never the answer, because fireTime is not compared with a clock.
  return held ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void RecordingNotifications::CancelAll() {
  calls.push_back("cancel-all");
  pending.clear();
}

void RecordingNotifications::ClearDelivered() { calls.push_back("clear-delivered"); }

}  // namespace orv
