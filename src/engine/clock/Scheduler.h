#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace orv {

// Which clock a timer counts on. The game never scales its frame clock, so both advance by
// the frame's dt; they are kept apart because the rules name them apart (the start panel's
// load delays count unscaled real time) and a host may one day pause one of them.
enum class TimeBase { Frame, Real };

using TimerId = std::uint64_t;

// Frame clock and main-loop timers. A timer calls its operation once after a delay; due
// timers fire between frames (FireDue), earliest first, ties in the order they were started.
class Scheduler {
 public:
  // Advances both clocks by dt seconds. Does not fire anything.
  void Frame(double dt);

  // Fires every timer that is due now and that existed when the call began; a timer started
  // by a firing operation waits at least until the next call.
  void FireDue();

  TimerId After(double delaySeconds, std::function<void()> operation,
                TimeBase base = TimeBase::Frame);
  // Cancelling an unknown, fired or already cancelled timer does nothing.
  void Cancel(TimerId id);
  bool IsPending(TimerId id) const;
  std::size_t PendingCount() const { return timers_.size(); }

  double FrameTime() const { return frameTime_; }
  double RealTime() const { return realTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }

 private:
  struct Timer {
    TimerId id;
    TimeBase base;
    double due;
    std::function<void()> operation;
  };
  double Now(TimeBase base) const { return base == TimeBase::Frame ? frameTime_ : realTime_; }

  std::vector<Timer> timers_;
  TimerId nextId_ = 1;
  double frameTime_ = 0.0;
  double realTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace orv
