/*
 * Pins down how a new month spreads through the game: days are run on a whole test game, and the
 * month's steps, replaced by recorders or left real, show what ran and in which order. The
 * subscription test ties handler names to events, because a name is also the key by which a
 * handler is removed. The tests on a bare event fix the rules underneath: handlers run in
 * subscription order, and a raise works on the handlers present when it began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

TEST(MonthlyCycle, FanOutRunsEveryStepInItsFixedOrderOncePerMonth) {
  TestGame t;
  auto& mc = t.m().mainCode;
  std::vector<int> order;
  // Recorders take the place of the real steps, so the log holds the step indices in the order
  // they ran.
  for (int i = 0; i < MainCode::StepCount; ++i) {
    mc.steps[static_cast<std::size_t>(i)] = [&order, i] { order.push_back(i); };
  }
  mc.steps[MainCode::LoanInstalment] = nullptr;  // a subsystem not in the game is skipped
  t.Days(30);                                    // January goes on: no month yet
  EXPECT_TRUE(order.empty());
  t.Days(1);  // 1 February
  std::vector<int> expected;
  for (int i = 0; i < MainCode::StepCount; ++i) {
    if (i != MainCode::LoanInstalment) expected.push_back(i);
  }
  EXPECT_EQ(order, expected);
  // Twenty-seven days lead from 1 to 28 February, so the month has not changed again.
  t.Days(27);
  EXPECT_EQ(order.size(), expected.size());
  t.Days(1);  // 1 March
  EXPECT_EQ(order.size(), 2 * expected.size());
}

TEST(MonthlyCycle, SubscribesFirstAndSetsTheProcessSettings) {
  TestGame t;
  auto& ev = t.m().events;
  // Just the front is compared for the month, so other handlers may follow it; the lists below
  // must match whole.
  EXPECT_EQ(ev.OnNewMonth.HandlerNames().front(), "MainCode.NewMonth");
  EXPECT_EQ(ev.OnNewYear.HandlerNames(), std::vector<std::string>{"MainCode.NewYear"});
  EXPECT_EQ(ev.OnMarchIntake.HandlerNames(), std::vector<std::string>{"MainCode.March"});
  EXPECT_EQ(ev.OnseptemberIntake.HandlerNames(), std::vector<std::string>{"MainCode.septembet"});
  EXPECT_EQ(ev.OnNewDay.HandlerNames(), std::vector<std::string>{"MainCode.ItsNewDay"});
  EXPECT_EQ(t.game->App().targetFrameRate, 60);
  EXPECT_FALSE(t.game->App().debugLogEnabled);
}

TEST(MonthlyCycle, TheBirthdayStepRunsInsideTheMonth) {
  TestGame t;
  t.m().player.BirthMonth = 2;
  t.Days(30);
  EXPECT_FALSE(t.m().timeCode.itsBirthdayMonth);
  t.Days(1);  // 1 February
  EXPECT_TRUE(t.m().timeCode.itsBirthdayMonth);
}

TEST(GameEvent, HandlersRunInSubscriptionOrderAndUnsubscribeTakesTheLatest) {
  GameEvent e;
  std::string log;
  e.Subscribe("a", [&] { log += "a"; });
  e.Subscribe("b", [&] { log += "b"; });
  e.Subscribe("a", [&] { log += "A"; });
  e.Raise();
  EXPECT_EQ(log, "abA");
  // Two handlers share this name; the later one, which logs the capital letter, goes.
  e.Unsubscribe("a");
  e.Unsubscribe("missing");
  log.clear();
  e.Raise();
  EXPECT_EQ(log, "ab");
  EXPECT_EQ(e.RaisedCount(), 2u);
}

TEST(GameEvent, ARaiseRunsTheHandlersSubscribedWhenItBegan) {
  GameEvent e;
  std::string log;
  e.Subscribe("first", [&] {
    log += "1";
    e.Unsubscribe("second");
    e.Subscribe("third", [&] { log += "3"; });
  });
  e.Subscribe("second", [&] { log += "2"; });
  e.Raise();
  EXPECT_EQ(log, "12");
  log.clear();
  e.Raise();
  EXPECT_EQ(log, "13");
  EXPECT_EQ(e.HandlerCount(), 3u);  // each raise subscribed another "third"
}

TEST(GameEvent, RaisingWithoutHandlersDoesNothing) {
  GameEvents hub;
  hub.NewMonth();
  hub.NewDay();
  EXPECT_EQ(hub.OnNewMonth.RaisedCount(), 1u);
}

TEST(GameEvents, TheRunningGameIsTheInstance) {
  {
    TestGame t;
    EXPECT_EQ(GameEvents::Instance, &t.m().events);
  }
  EXPECT_EQ(GameEvents::Instance, nullptr);
}

}  // namespace
}  // namespace orv
