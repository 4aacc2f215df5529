#pragma once

#include "engine/device/Notifications.h"
#include "engine/device/WallClock.h"
#include "rewards/IdleManager.h"

namespace orv {

// The daily bonus reminder: one local notification, due two hours before the streak would
// lapse. Holds no state of its own; the device service keeps what is scheduled.
class NotificationManager final : public Reminders {
 public:
  NotificationManager(Notifications& service, const WallClock& clock)
      : service_(service), clock_(clock) {}

  // Clears the tray, registers the channel and schedules the one reminder, 46 hours on.
  void SetNotification() override;
  void CancelAllNotification() override { service_.CancelAll(); }
  // At every start of the game: reminders already shown leave the tray.
  void ClearDelivered() { service_.ClearDelivered(); }
  bool Available() const { return service_.Available(); }

  static constexpr int kReminderHours = 46;

 private:
  Notifications& service_;
  const WallClock& clock_;
};

}  // namespace orv
