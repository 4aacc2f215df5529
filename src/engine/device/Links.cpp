#include "engine/device/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace orv {

bool DesktopLinks::Open(const std::string& url) {
  // Only web addresses, and nothing a terminal or the opener could take as an option.
  if (url.rfind("https://", 0) != 0) return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp reports a program that cannot be found or run; it does not wait for it.
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  running_.push_back(pid);
  return true;
}

int DesktopLinks::Reap() {
  int failed = 0;
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    // Only our own openers, never any other child of the program.
    const pid_t r = ::waitpid(*it, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    // Collected, or already gone (children ignored by the process): either way it is done.
    if (r == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failed;
    it = running_.erase(it);
  }
  return failed;
}

}  // namespace orv
