/*
 * Drives a scheduler by hand: Frame moves a frame clock and a real clock forward, and FireDue runs
 * the callbacks that have come due. No real waiting is involved, so the outcomes are repeatable.
 * Most tests append to a log string, which makes the order of firing visible. Callbacks hold the
 * test's locals by reference, and some start or cancel timers while FireDue is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock/Scheduler.h"

namespace orv {
namespace {

TEST(Scheduler, FrameAdvancesBothClocksAndFiresNothing) {
  Scheduler s;
  bool fired = false;
  s.After(0.0, [&] { fired = true; });
  s.Frame(0.5);
  s.Frame(0.25);
  EXPECT_DOUBLE_EQ(s.FrameTime(), 0.75);
  EXPECT_DOUBLE_EQ(s.RealTime(), 0.75);
  EXPECT_EQ(s.FrameCount(), 2u);
  EXPECT_FALSE(fired);

  // A frame that reports no time (or a clock that went backwards) still counts as a frame.
  s.Frame(0.0);
  s.Frame(-1.0);
  EXPECT_DOUBLE_EQ(s.FrameTime(), 0.75);
  EXPECT_DOUBLE_EQ(s.RealTime(), 0.75);
  EXPECT_EQ(s.FrameCount(), 4u);

  s.FireDue();
  EXPECT_TRUE(fired);
}

// At time 4.0, b, d and f were all due at 1.0 and run in start order although d uses the other
// clock; c (2.0) and a (3.0) follow.
TEST(Scheduler, FiresDueTimersEarliestFirstAndTiesInStartOrder) {
  Scheduler s;
  std::string log;
  s.After(3.0, [&] { log += "a"; });
  s.After(1.0, [&] { log += "b"; });
  s.After(
      2.0, [&] { log += "c"; }, TimeBase::Real);
  s.After(
      1.0, [&] { log += "d"; }, TimeBase::Real);
  s.After(-5.0, [&] { log += "e"; });  // a negative delay means "as soon as possible"
  s.After(1.0, [&] { log += "f"; });
  const TimerId late = s.After(5.0, [&] { log += "g"; });

  s.Frame(0.5);
  s.FireDue();
  EXPECT_EQ(log, "e");

  s.Frame(3.5);
  s.FireDue();
  EXPECT_EQ(log, "ebdfca");
  EXPECT_TRUE(s.IsPending(late));
  EXPECT_EQ(s.PendingCount(), 1u);

  s.FireDue();  // nothing newly due
  EXPECT_EQ(log, "ebdfca");
  // Both clocks now stand at exactly 5.0, and a timer is due when its time is reached, not only
  // once it has passed.
  s.Frame(1.0);
  s.FireDue();
  EXPECT_EQ(log, "ebdfcag");
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(Scheduler, ATimerStartedByAFiringOperationWaitsForTheNextCall) {
  Scheduler s;
  std::string log;
  // One FireDue call must leave timers started during it for the next call; otherwise a callback
  // that restarts itself with no delay would keep the call from ending.
  s.After(1.0, [&] {
    log += "outer ";
    s.After(0.0, [&] {
      log += "inner ";
      s.After(0.0, [&] { log += "innermost "; });
    });
  });
  s.After(1.0, [&] { log += "sibling "; });

  s.Frame(1.0);
  s.FireDue();
  EXPECT_EQ(log, "outer sibling ");
  EXPECT_EQ(s.PendingCount(), 1u);
  s.FireDue();
  EXPECT_EQ(log, "outer sibling inner ");
  s.FireDue();
  EXPECT_EQ(log, "outer sibling inner innermost ");
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(Scheduler, CancelledTimersNeverFire) {
  Scheduler s;
  std::string log;
  const TimerId a = s.After(1.0, [&] { log += "a"; });
  // Declared before the callback that cancels it and filled in afterwards; the callback sees the
  // final id because it captures by reference.
  TimerId b = 0;
  s.After(0.5, [&] {
    log += "x";
    s.Cancel(b);  // cancelled from inside FireDue while itself due
  });
  b = s.After(1.0, [&] { log += "b"; });
  const TimerId c = s.After(2.0, [&] { log += "c"; });

  s.Cancel(c);
  EXPECT_FALSE(s.IsPending(c));
  EXPECT_TRUE(s.IsPending(a));

  s.Frame(3.0);
  s.FireDue();
  EXPECT_EQ(log, "xa");
  EXPECT_EQ(s.PendingCount(), 0u);

  // Cancelling a fired, an already cancelled or an unknown timer does nothing.
  const TimerId d = s.After(1.0, [&] { log += "d"; });
  s.Cancel(a);
  s.Cancel(c);
  s.Cancel(9999);
  EXPECT_TRUE(s.IsPending(d));
  s.Frame(1.0);
  s.FireDue();
  EXPECT_EQ(log, "xad");
}

struct FrameRun {
  int framesPerSecond;
  long long framesBefore;  // frames already run when the timer starts
  TimeBase base;
};

TEST(Scheduler, WholeSecondsOfFramesMakeATimerDueOnTheLastFrame) {
  const FrameRun runs[] = {
      {60, 0, TimeBase::Frame},           {60, 0, TimeBase::Real},   {60, 7, TimeBase::Frame},
      {30, 0, TimeBase::Frame},           {144, 13, TimeBase::Real}, {60, 60 * 60, TimeBase::Frame},
      {60, 60 * 60 * 60, TimeBase::Real},
  };
  for (const FrameRun& r : runs) {
    SCOPED_TRACE(testing::Message() << r.framesPerSecond << " fps after " << r.framesBefore
                                    << " frames, base " << static_cast<int>(r.base));
    // 1/60 has no exact binary form, so sixty steps may add up to slightly less than 1.0. The due
    // check must absorb that drift, even after an hour of frames, without firing a frame early.
    const double dt = 1.0 / r.framesPerSecond;
    Scheduler s;
    for (long long i = 0; i < r.framesBefore; ++i) s.Frame(dt);
    int firedOnFrame = 0;
    int frame = 0;
    s.After(
        1.0, [&] { firedOnFrame = frame; }, r.base);
    // Frames count from 1 because 0 means "not fired yet". The limit of two seconds ends the loop
    // if the timer never fires.
    for (frame = 1; frame <= 2 * r.framesPerSecond && firedOnFrame == 0; ++frame) {
      s.Frame(dt);
      s.FireDue();
    }
    EXPECT_EQ(firedOnFrame, r.framesPerSecond);
  }
}

}  // namespace
}  // namespace orv
