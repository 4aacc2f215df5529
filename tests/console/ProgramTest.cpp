// The built console as a player runs it: a child process on a data directory, fed through a
// pipe. However it ends, a job taken in the middle of a month is in the save afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "console/Script.h"
#include "support/TestGame.h"

namespace orv::console {
namespace {

namespace fs = std::filesystem;
using orv::testing::BuiltInData;
using orv::testing::TempDir;

// The console binary the build put next to the test folder (ORVANTA_SIM says otherwise).
fs::path ConsoleBinary() {
  if (const char* env = std::getenv("ORVANTA_SIM")) return env;
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "orvanta-sim";
}

// orvanta-sim --data-dir DIR with its standard input and output on pipes.
class Console {
 public:
  explicit Console(const fs::path& dataDir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      const std::string bin = ConsoleBinary().string();
      const std::string dir = dataDir.string();
      // The child's own leaks are not what this test is about.
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      ::execl(bin.c_str(), bin.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~Console() {
    CloseInput();
    if (fromChild_ >= 0) ::close(fromChild_);
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  void Write(const std::string& text) {
    ASSERT_EQ(::write(toChild_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
  }
  // Reads until a line equal to `line` has come (true) or the output ends (false).
  bool ReadUntilLine(const std::string& line) {
    for (;;) {
      const auto end = output_.find(line + "\n", scanned_);
      if (end != std::string::npos && (end == 0 || output_[end - 1] == '\n')) {
        scanned_ = end + line.size() + 1;
        return true;
      }
      char buf[4096];
      const ssize_t n = ::read(fromChild_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<std::size_t>(n));
    }
  }
  void Signal(int sig) { ::kill(pid_, sig); }
  // Waits for the end (killing the child after a generous while, so a hang fails instead of
  // stalling the suite) and returns its exit status, or -1 when it did not exit by itself.
  int Wait() {
    for (int i = 0; i < 1200; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        ReadRest();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }
  const std::string& Output() const { return output_; }

 private:
  void ReadRest() {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fromChild_, buf, sizeof buf)) > 0)
      output_.append(buf, static_cast<std::size_t>(n));
  }

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  bool exited_ = false;
  std::string output_;
  std::size_t scanned_ = 0;
};

// What the next launch on dir finds, through the start panel's Continue.
std::string SavedJobs(const fs::path& dir) {
  Session s(BuiltInData(), dir);
  std::ostringstream out;
  ScriptRunner run(s, out);
  std::string error;
  for (const char* line : {"run 6", "click StartPanel/Resume", "get JobHolder.ActiveJobs"}) {
    if (!run.Execute(line, error)) return line + (": " + error);
  }
  return out.str();
}

TEST(ConsoleQuit, AJobTakenMidMonthIsSavedHoweverTheConsoleEnds) {
  ASSERT_TRUE(fs::exists(ConsoleBinary())) << ConsoleBinary();
  struct Case {
    const char* name;
    const char* before;  // sent after the job is taken; "" for none
    const char* wait;    // a line to wait for before ending; "" for none
    enum { Quit, EndOfInput, Signal } end;
    int signal;
    int status;
    const char* said;  // in the output at the end
  } cases[] = {
      {"quit", "quit\n", "", Case::Quit, 0, 0, "The life is saved."},
      {"end of input", "", "", Case::EndOfInput, 0, 0, "The life is saved."},
      {"SIGTERM at the prompt", "", "", Case::Signal, SIGTERM, 128 + SIGTERM, "The life is saved."},
      {"SIGINT at the prompt", "", "", Case::Signal, SIGINT, 128 + SIGINT, "The life is saved."},
      // The frames do not move the clock, so the loop runs until the signal stops it.
      {"SIGTERM inside frames", "print looping\nframes 5000000 0\n", "looping", Case::Signal,
       SIGTERM, 128 + SIGTERM, "error: stopped: the console is quitting\nThe life is saved."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      Console console(dir.path);
      console.Write(
          "newlife Ada 0 1\n"
          "days 3\n"
          "show 13\n"
          "frames 1 0.016\n"
          "click JobBoard/jobInternship[0]/OnClickApply\n"
          "print ready\n");
      ASSERT_TRUE(console.ReadUntilLine("ready")) << console.Output();
      EXPECT_NE(console.Output().find("info: \"You got the job\""), std::string::npos)
          << console.Output();
      console.Write(c.before);
      if (*c.wait) {
        ASSERT_TRUE(console.ReadUntilLine(c.wait)) << console.Output();
        // The next command begins right after the line; give a loaded machine time to be
        // inside it, so that the signal finds the loop and not the prompt.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
      if (c.end == Case::EndOfInput || c.end == Case::Quit) console.CloseInput();
      if (c.end == Case::Signal) console.Signal(c.signal);
      EXPECT_EQ(console.Wait(), c.status) << console.Output();
      EXPECT_NE(console.Output().find(c.said), std::string::npos) << console.Output();
    }
    EXPECT_EQ(SavedJobs(dir.path), "JobHolder.ActiveJobs = [0]\n");
  }
}

TEST(ConsoleQuit, NothingIsWrittenBeforeALifeExists) {
  TempDir dir;
  const fs::path data = dir.path / "life";
  Console console(data);
  console.Write("run 3\nhelp\nquit\n");
  EXPECT_EQ(console.Wait(), 0) << console.Output();
  EXPECT_EQ(console.Output().find("The life is saved."), std::string::npos) << console.Output();
  EXPECT_FALSE(fs::exists(data));
}

// orvanta-sim run FILE: its output and exit status.
std::pair<std::string, int> RunProgram(const std::string& args) {
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 " + ConsoleBinary().string() + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {"cannot start " + command, -1};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ConsoleRun, SaysWhatPassedOrWhereItFailed) {
  TempDir dir;
  const fs::path good = dir.path / "good.scn";
  const fs::path bad = dir.path / "bad.scn";
  std::ofstream(good) << "skip-start\nexpect TimeCode.month == 1\nmonths 2\nexpect TimeCode.month "
                         "== 3\nexpect-no-info\n";
  std::ofstream(bad) << "skip-start\nrun 1.5e17\n";

  auto [out, status] = RunProgram("run " + good.string());
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "3 checks passed in 2 months of play\n");

  std::tie(out, status) = RunProgram("run " + bad.string());
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(out,
            bad.string() + ":2: run: SECONDS must be a number from 0 to 86400, got \"1.5e17\"\n");
}

}  // namespace
}  // namespace orv::console
