#include "engine/device/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orv {

namespace fs = std::filesystem;

namespace {
std::string Describe(const std::string& what, const fs::path& p, int err) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

std::optional<fs::path> Storage::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "orvanta";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "orvanta";
  }
  return std::nullopt;
}

bool Storage::EnsureDir(std::string* error) const {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec || !fs::is_directory(dir_)) {
    if (error) *error = "cannot create data directory " + dir_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool Storage::Exists(std::string_view fileName) const {
  std::error_code ec;
  return fs::is_regular_file(PathOf(fileName), ec);
}

std::optional<std::string> Storage::Read(std::string_view fileName, std::string* error) const {
  const fs::path p = PathOf(fileName);
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (error) *error = Describe("cannot open", p, errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = Describe("cannot read", p, errno);
    return std::nullopt;
  }
  return std::move(ss).str();
}

bool Storage::WriteAtomic(std::string_view fileName, std::string_view content,
                          std::string* error) const {
  if (!EnsureDir(error)) return false;
  const fs::path target = PathOf(fileName);
  // Built by appending: GCC 12 misreports operator+ chains at -O3 (-Wrestrict).
  std::string tmpName(".");
  tmpName.append(fileName).append(".XXXXXX");
  std::string tmpl = (dir_ / tmpName).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    if (error) *error = Describe("cannot create a temporary file in", dir_, errno);
    return false;
  }
  auto fail = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    if (error) *error = Describe(what, target, err);
    return false;
  };
  if (!WriteAll(fd, content)) return fail("cannot write");
  if (::fsync(fd) != 0) return fail("cannot sync");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    if (error) *error = Describe("cannot close", target, err);
    return false;
  }
  if (::rename(tmpl.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    if (error) *error = Describe("cannot replace", target, err);
    return false;
  }
  // Make the rename itself durable.
  if (int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Storage::Remove(std::string_view fileName, std::string* error) const {
  std::error_code ec;
  fs::remove(PathOf(fileName), ec);
  if (ec) {
    if (error) *error = "cannot remove " + PathOf(fileName).string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace orv
