/*
 * Turns each reminder into a systemd user timer by running command-line tools through the injected
 * runner. Schedule builds a unit name, has systemd-run create the timer and keeps the name in
 * units_ under the returned id; Status looks that name up to ask systemctl about it. Channels have
 * to be registered before they are scheduled on, since their importance is read at that moment.
 * When the desktop was found unavailable, no call runs a program.
 */
#include "engine/device/DesktopNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace orv {

namespace {

// Tries each colon-separated PATH entry in turn. Empty entries are skipped, so "/usr/bin::/bin"
// gives just two directories to look in.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    // The last entry has no colon after it, so this test has to follow the lookup or that entry
    // would be missed.
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

const char* Urgency(int importance) {
  if (importance <= 2) return "--urgency=low";
  if (importance >= 4) return "--urgency=critical";
  return "--urgency=normal";
}

}  // namespace

int SpawnedProcesses::Run(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  // The spawn call wants writable char pointers, so the arguments are copied. raw points into
  // args, which must stay alive and unchanged until the call returns.
  std::vector<std::string> args = argv;
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  pid_t r = 0;
  // A signal can interrupt the wait, which is then taken up again so the child is still collected.
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

DesktopNotifications::DesktopNotifications(ProcessRunner& runner, bool available,
                                           std::int64_t launchTag)
    : runner_(runner), available_(available), launchTag_(launchTag) {}

bool DesktopNotifications::UserServiceManagerPresent() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  const std::string socket = std::string(runtime) + "/systemd/private";
  if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  return OnPath("systemd-run") && OnPath("systemctl") && OnPath("notify-send");
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (!available_) return;
  channels_[channel.id] = channel;
}

int DesktopNotifications::Schedule(const std::string& channelId, const LocalNotification& n) {
  if (!available_) return -1;
  const auto channel = channels_.find(channelId);
  // An unregistered channel counts as importance 3, which gives normal urgency.
  const int importance = channel == channels_.end() ? 3 : channel->second.importance;
  // The id is used up even when systemd-run fails, so no later reminder of this run gets the same
  // unit name. With tag 50 the first unit is "orvanta-reminder-50-1".
  const int id = nextId_++;
  const std::string unit =
      std::string(kUnitPrefix) + std::to_string(launchTag_) + "-" + std::to_string(id);
  // --collect: a reminder whose notify-send failed leaves no unit behind. "--" ends
  // notify-send's options, so no text is ever taken for one.
  const std::vector<std::string> argv = {"systemd-run",
                                         "--user",
                                         "--on-calendar=" + n.fireTime.ToString(),
                                         "--unit=" + unit,
                                         "--timer-property=AccuracySec=1s",
                                         "--collect",
                                         "notify-send",
                                         "--app-name=Orvanta",
                                         Urgency(importance),
                                         "--",
                                         n.title,
                                         n.text};
  if (runner_.Run(argv) != 0) return -1;
  units_[id] = unit;
  return id;
}

NotificationStatus DesktopNotifications::Status(int id) {
  const auto it = units_.find(id);
  if (!available_ || it == units_.end()) return NotificationStatus::Unknown;
  // is-active exits with 0 while the timer is active; any other status, or -1 from the runner,
  // gives Unknown.
  const int active =
      runner_.Run({"systemctl", "--user", "--quiet", "is-active", it->second + ".timer"});
  return active == 0 ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

// The pattern leaves out the launch tag, so timers left by earlier runs are stopped too. nextId_
// keeps counting, so old ids stay unknown afterwards.
void DesktopNotifications::CancelAll() {
  if (!available_) return;
  // systemctl matches the pattern itself against the loaded units; no shell expands it.
  runner_.Run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
  units_.clear();
}

}  // namespace orv
