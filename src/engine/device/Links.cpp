#include "engine/device/Links.h"

#include <spawn.h>
#include <sys/wait.h>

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
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands over to the browser and returns at once; reap it so no zombie stays.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace orv
