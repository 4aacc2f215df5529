#include "engine/device/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace orv {

std::vector<std::filesystem::path> DesktopLinks::InstalledPageDirs() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::filesystem::path bin = exe.parent_path();
  return {bin / "share" / "orvanta", bin.parent_path() / "share" / "orvanta"};
}

std::string DesktopLinks::FileUrl(const std::filesystem::path& absolute) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char ch : absolute.string()) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += ch;
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

bool DesktopLinks::Open(const std::string& url) {
  // Only web addresses, and nothing a terminal or the opener could take as an option.
  if (url.rfind("https://", 0) != 0) return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return Spawn(url);
}

bool DesktopLinks::OpenInstalledPage(const std::string& name) {
  // A plain file name: nothing that climbs out of the pages' directory.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    return false;
  }
  for (const std::filesystem::path& dir : pageDirs_) {
    std::error_code ec;
    const std::filesystem::path page = std::filesystem::absolute(dir / name, ec);
    if (!ec && std::filesystem::is_regular_file(page, ec)) return Spawn(FileUrl(page));
  }
  return false;
}

bool DesktopLinks::Spawn(const std::string& url) {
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
