#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/device/Notifications.h"

namespace orv {

// Starts a program with its arguments as a list (never through a shell) and waits for it.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // argv[0] is looked up on PATH. Returns the exit status, or -1 when the program could not
  // be started or did not end normally.
  virtual int Run(const std::vector<std::string>& argv) = 0;
};

// Runs programs with posix_spawnp; their output goes nowhere, so it never reaches the
// player's terminal.
class SpawnedProcesses final : public ProcessRunner {
 public:
  int Run(const std::vector<std::string>& argv) override;
};

// Reminders on a desktop with a user service manager: each reminder is a transient user
// timer that runs notify-send at its time, so it fires even when the game is closed. The
// desktop has no channels: a channel only gives the urgency of what is shown on it.
// Delivered notifications cannot be taken back: the desktop lets only the program that showed
// one close it, and that program is the timer's, long gone. ClearDelivered does nothing.
class DesktopNotifications final : public Notifications {
 public:
  // available: whether the desktop can do this (see UserServiceManagerPresent); when false,
  // every call does nothing. launchTag tells this run's timers apart from an earlier run's
  // (the wall clock's seconds at launch will do).
  DesktopNotifications(ProcessRunner& runner, bool available, std::int64_t launchTag);

  // A user service manager is running (its private socket is in $XDG_RUNTIME_DIR) and
  // systemd-run, systemctl and notify-send are on PATH. Looked at once, by the caller.
  static bool UserServiceManagerPresent();

  bool Available() const override { return available_; }
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const std::string& channelId, const LocalNotification& n) override;
  NotificationStatus Status(int id) override;
  void CancelAll() override;
  void ClearDelivered() override {}

  // The unit every reminder's timer and service are named after: "orvanta-reminder-" + tag.
  static constexpr const char* kUnitPrefix = "orvanta-reminder-";

 private:
  ProcessRunner& runner_;
  bool available_;
  std::int64_t launchTag_;
  int nextId_ = 1;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, std::string> units_;  // id -> unit name, while it may still be scheduled
};

}  // namespace orv
