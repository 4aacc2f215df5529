#pragma once

#include <array>
#include <streambuf>

namespace orv::console {

// The console's standard input as a stream that ends as soon as a quit signal is noted: it
// waits for input a short while at a time and looks at the note in between, so a signal
// that comes just before a read cannot leave the console waiting for a line that never comes.
class TerminalInput : public std::streambuf {
 public:
  explicit TerminalInput(int fd = 0) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::array<char, 4096> buf_{};
};

}  // namespace orv::console
