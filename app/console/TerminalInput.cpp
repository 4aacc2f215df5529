/*
 * Feeds a stream from a file descriptor one read at a time, turning end of file, read errors and a
 * quit request alike into end of stream.
 */
#include "console/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/QuitSignal.h"

namespace orv::console {

TerminalInput::int_type TerminalInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!QuitRequested()) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, 100);
    if (ready < 0 && errno != EINTR) return traits_type::eof();
    // A timeout or an interrupted poll goes back to the quit check.
    if (ready <= 0) continue;
    const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return traits_type::eof();
    setg(buf_.data(), buf_.data(), buf_.data() + n);
    return traits_type::to_int_type(*gptr());
  }
  return traits_type::eof();
}

}  // namespace orv::console
