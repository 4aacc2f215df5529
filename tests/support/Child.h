#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace orv::testing {

// How a child process ended, and what it wrote on its standard output and error.
struct ChildRun {
  bool ended = false;  // false: still running at the deadline, and killed
  int status = -1;     // the exit status; 128 + N when killed by signal N
  std::string output;
};

// Runs body in a child process (it exits with what body returns, or body execs a program),
// with input on its standard input. A child still running at the deadline is killed: a test of
// something that must never hang fails instead of stalling the suite.
inline ChildRun RunChild(const std::function<int()>& body, const std::string& input,
                         std::chrono::seconds deadline) {
  ChildRun run;
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::_exit(body());
  }
  ::close(in[0]);
  ::close(out[1]);
  // Small enough for the pipe's buffer: written whether or not the child ever reads.
  if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    run.output = "<the input could not be written>";
  }
  ::close(in[1]);
  const auto end = std::chrono::steady_clock::now() + deadline;
  auto left = [&] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end - std::chrono::steady_clock::now())
                        .count();
    return ms > 0 ? static_cast<int>(ms) : 0;
  };
  // The output until it closes (the child and anything it started ended) or the deadline.
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, left()) <= 0) break;
    char buf[4096];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    run.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      run.ended = true;
      break;
    }
    if (left() == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    ::usleep(20 * 1000);
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace orv::testing
