#pragma once

#include <string>
#include <vector>

#include "engine/device/WallClock.h"

namespace orv {

// A group of notifications the player can tell apart (and silence) on the device.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the service's default
};

// One local notification, shown at fireTime (device local time) even when the game is closed.
struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  CivilTime fireTime;
};

enum class NotificationStatus {
  Unknown,    // never scheduled, cancelled, or the service cannot tell
  Scheduled,  // waiting for its time
  Delivered,  // shown
};

// The device's local notification service.
class Notifications {
 public:
  virtual ~Notifications() = default;
  // False when this device cannot show notifications at all; every call then does nothing.
  virtual bool Available() const = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules on a registered channel; returns the notification's id, or -1 when the
  // service refused it.
  virtual int Schedule(const std::string& channelId, const LocalNotification& n) = 0;
  virtual NotificationStatus Status(int id) = 0;
  virtual void CancelAll() = 0;
  // Takes the notifications already shown out of the tray.
  virtual void ClearDelivered() = 0;
};

// Keeps every call, in order, and behaves as a service that holds what is scheduled until
// it is cancelled; for tests, the console and headless runs.
class RecordingNotifications final : public Notifications {
 public:
  struct Pending {
    int id;
    std::string channelId;
    LocalNotification notification;
  };

  bool Available() const override { return true; }
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& channelId, const LocalNotification& n) override;
  NotificationStatus Status(int id) override;
  void CancelAll() override;
  void ClearDelivered() override;

  // Each call as one line: "register channel_id", "schedule 3 2026-01-03 10:00:00",
  // "status 3", "cancel-all", "clear-delivered".
  std::vector<std::string> calls;
  std::vector<NotificationChannel> channels;
  std::vector<Pending> pending;

 private:
  int nextId_ = 1;
};

}  // namespace orv
