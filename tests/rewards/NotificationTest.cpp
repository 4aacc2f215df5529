/*
 * These tests check reminders at two levels. DesktopNotifications is checked by the exact command
 * lines it hands to a process runner, and NotificationManager by the calls it makes on a recording
 * service under a fake clock. The last test joins the two, so one claim is followed from the clock
 * down to the commands. FakeProcesses only records, so no timer is started and no notification is
 * shown. One test changes XDG_RUNTIME_DIR for the whole process and must put it back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopNotifications.h"
#include "engine/device/Notifications.h"
#include "engine/device/WallClock.h"
#include "rewards/NotificationManager.h"
#include "support/ScratchDir.h"

namespace orv {
namespace {

using Argv = std::vector<std::string>;

// Answers each program with the exit status it is told (0 otherwise) and keeps every
// command line.
struct FakeProcesses final : ProcessRunner {
  // The command line is kept before its status is looked up, so a command told to fail still shows
  // in runs. Only the program name picks the status, so all systemctl calls share one.
  int Run(const Argv& argv) override {
    runs.push_back(argv);
    const auto it = exitOf.find(argv.empty() ? "" : argv[0]);
    return it == exitOf.end() ? 0 : it->second;
  }
  std::vector<Argv> runs;
  std::map<std::string, int> exitOf;
};

// The single-digit month, day, hour and minute show the zero padding: 2026, 3, 9, 8, 5, 0 must
// come out as 2026-03-09 08:05:00.
const LocalNotification kReminder{"Hurry! Last Chance to Claim Your Daily Reward!",
                                  "Play Orvanta Now!", "iconsmall", "iconlarge",
                                  CivilTime{2026, 3, 9, 8, 5, 0}};

TEST(DesktopNotifications, SchedulesATransientUserTimerThatRunsNotifySend) {
  FakeProcesses processes;
  // The last argument becomes part of the unit names, followed by a counter that starts at 1.
  DesktopNotifications desktop(processes, true, 1700000000);
  desktop.RegisterChannel({"channel_id", "Daily Reward", "Collect Your Daily Reward", 3});
  const int id = desktop.Schedule("channel_id", kReminder);
  ASSERT_NE(id, -1);
  // One run after two calls: registering a channel starts no process. The check is fatal because
  // the next line indexes runs.
  ASSERT_EQ(processes.runs.size(), 1u);
  // Title and text are one element each, and the channel's importance of 3 comes out as normal
  // urgency. The two icons are not passed on.
  EXPECT_EQ(processes.runs[0],
            (Argv{"systemd-run", "--user", "--on-calendar=2026-03-09 08:05:00",
                  "--unit=orvanta-reminder-1700000000-1", "--timer-property=AccuracySec=1s",
                  "--collect", "notify-send", "--app-name=Orvanta", "--urgency=normal", "--",
                  "Hurry! Last Chance to Claim Your Daily Reward!", "Play Orvanta Now!"}));
  // A second reminder gets a unit of its own.
  desktop.Schedule("channel_id", kReminder);
  EXPECT_EQ(processes.runs[1][3], "--unit=orvanta-reminder-1700000000-2");
}

TEST(DesktopNotifications, TextsThatLookLikeOptionsStayTexts) {
  FakeProcesses processes;
  DesktopNotifications desktop(processes, true, 7);
  LocalNotification odd = kReminder;
  odd.title = "--help";
  // The shell syntax must arrive unchanged as a single argument, not expanded or split.
  odd.text = "$(rm -rf ~); `id`";
  // This channel was never registered, and the reminder is scheduled all the same.
  desktop.Schedule("unregistered", odd);
  const Argv& argv = processes.runs.at(0);
  ASSERT_GE(argv.size(), 3u);
  // The last three arguments are the separator, the title and the text. Without the separator
  // notify-send would read a title of --help as its own option.
  EXPECT_EQ(argv[argv.size() - 3], "--");
  EXPECT_EQ(argv[argv.size() - 2], "--help");
  EXPECT_EQ(argv.back(), "$(rm -rf ~); `id`");
}

TEST(DesktopNotifications, StatusAsksTheTimerAndCancelStopsEveryReminderTimer) {
  struct Case {
    int isActiveExit;
    NotificationStatus expected;
  };
  // Exit status 0 from is-active means the timer is still waiting. Status 3, which systemctl gives
  // for an inactive unit, and -1 both come out as Unknown.
  for (const Case c : {Case{0, NotificationStatus::Scheduled}, Case{3, NotificationStatus::Unknown},
                       Case{-1, NotificationStatus::Unknown}}) {
    SCOPED_TRACE(c.isActiveExit);
    FakeProcesses processes;
    DesktopNotifications desktop(processes, true, 42);
    const int id = desktop.Schedule("channel_id", kReminder);
    // Set only after scheduling, and only for systemctl, so the timer itself was accepted with
    // status 0.
    processes.exitOf["systemctl"] = c.isActiveExit;
    EXPECT_EQ(desktop.Status(id), c.expected);
    EXPECT_EQ(processes.runs.back(),
              (Argv{"systemctl", "--user", "--quiet", "is-active", "orvanta-reminder-42-1.timer"}));
    processes.exitOf.clear();
    desktop.CancelAll();
    // The pattern leaves out the 42, so it also matches reminder timers that were named with
    // another number.
    EXPECT_EQ(processes.runs.back(),
              (Argv{"systemctl", "--user", "stop", "orvanta-reminder-*.timer"}));
    // A cancelled reminder is no longer asked about.
    const std::size_t before = processes.runs.size();
    EXPECT_EQ(desktop.Status(id), NotificationStatus::Unknown);
    EXPECT_EQ(processes.runs.size(), before);
  }
}

TEST(DesktopNotifications, ARefusedTimerIsNoReminderAndAnUnavailableDesktopRunsNothing) {
  FakeProcesses refused;
  // A nonzero status from systemd-run must give -1, not an id for a timer that does not exist.
  refused.exitOf["systemd-run"] = 1;
  DesktopNotifications desktop(refused, true, 1);
  EXPECT_EQ(desktop.Schedule("channel_id", kReminder), -1);

  FakeProcesses none;
  DesktopNotifications absent(none, false, 1);
  EXPECT_FALSE(absent.Available());
  // Each call from here on must return without reaching the runner; the empty list at the end
  // covers them together.
  absent.RegisterChannel({"channel_id", "Daily Reward", "", 3});
  EXPECT_EQ(absent.Schedule("channel_id", kReminder), -1);
  EXPECT_EQ(absent.Status(1), NotificationStatus::Unknown);
  absent.CancelAll();
  absent.ClearDelivered();
  EXPECT_TRUE(none.runs.empty());
}

TEST(DesktopNotifications, NoUserServiceManagerWithoutItsSocket) {
  const char* was = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv and unsetenv may invalidate the pointer that getenv
  // returned.
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  testing::TempDir runtime;
  // The directory exists from the start, so the "no socket" case fails for want of the file alone.
  std::filesystem::create_directories(runtime.path / "systemd");
  struct Case {
    const char* what;
    std::optional<std::string> dir;
    bool plainFile;
  };
  // The order matters: the plain file written for the last case stays on disk, so "no socket" has
  // to come before it.
  for (const Case& c : {Case{"unset", std::nullopt, false}, Case{"empty", std::string(), false},
                        Case{"no socket", runtime.path.string(), false},
                        Case{"a plain file", runtime.path.string(), true}}) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // check.
    if (c.plainFile) std::ofstream(runtime.path / "systemd" / "private") << "not a socket";
    if (c.dir) {
      ::setenv("XDG_RUNTIME_DIR", c.dir->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerPresent());
  }
  // The loop uses only non-fatal checks, so this restore is reached even when a case fails. A
  // variable that was unset is unset again, not left empty.
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST(NotificationManager, SchedulesOneReminderFortySixHoursOnOnTheDailyRewardChannel) {
  RecordingNotifications service;
  // 27 February 10:00 plus 46 hours is 1 March 08:00, as 2026 has no 29 February, so the sum
  // crosses a month end.
  FakeWallClock clock(CivilTime{2026, 2, 27, 10, 0, 0});
  NotificationManager reminders(service, clock);
  reminders.SetNotification();
  ASSERT_EQ(service.channels.size(), 1u);
  EXPECT_EQ(service.channels[0].id, "channel_id");
  EXPECT_EQ(service.channels[0].name, "Daily Reward");
  EXPECT_EQ(service.channels[0].description, "Collect Your Daily Reward");
  EXPECT_EQ(service.channels[0].importance, 3);
  // Clear, register, schedule, ask; the service holds it, so it starts over once.
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"clear-delivered", "register channel_id",
                                      "schedule 1 2026-03-01 08:00:00", "status 1", "cancel-all",
                                      "schedule 2 2026-03-01 08:00:00"}));
  // Two reminders were scheduled, but the cancel between them leaves only the second.
  ASSERT_EQ(service.pending.size(), 1u);
  const LocalNotification& n = service.pending[0].notification;
  EXPECT_EQ(service.pending[0].channelId, "channel_id");
  EXPECT_EQ(n.title, "Hurry! Last Chance to Claim Your Daily Reward!");
  EXPECT_EQ(n.text, "Play Orvanta Now!");
  EXPECT_EQ(n.smallIcon, "iconsmall");
  EXPECT_EQ(n.largeIcon, "iconlarge");

  // A day later the next claim replaces it: still exactly one, due 46 hours on.
  clock.Advance(24 * 3600);
  // The clock now stands at 28 February 10:00, which puts the new reminder at 2 March 08:00.
  reminders.SetNotification();
  ASSERT_EQ(service.pending.size(), 1u);
  EXPECT_EQ(service.pending[0].notification.fireTime, (CivilTime{2026, 3, 2, 8, 0, 0}));
  reminders.CancelAllNotification();
  EXPECT_TRUE(service.pending.empty());
}

TEST(NotificationManager, OnTheDesktopTheRepeatedReminderStopsTheFirstTimer) {
  FakeProcesses processes;
  DesktopNotifications desktop(processes, true, 5);
  FakeWallClock clock(CivilTime{2026, 12, 31, 23, 30, 0});
  NotificationManager reminders(desktop, clock);
  reminders.SetNotification();
  // Schedule, ask, stop, schedule. The fake answers is-active with 0, so the first timer counts as
  // held and is replaced. Clearing and registering run no command.
  ASSERT_EQ(processes.runs.size(), 4u);
  // 31 December 23:30 plus 46 hours crosses the year end to 2 January 21:30.
  EXPECT_EQ(processes.runs[0][2], "--on-calendar=2027-01-02 21:30:00");
  EXPECT_EQ(processes.runs[1][3], "is-active");
  EXPECT_EQ(processes.runs[2][2], "stop");
  EXPECT_EQ(processes.runs[3][3], "--unit=orvanta-reminder-5-2");
}

}  // namespace
}  // namespace orv
